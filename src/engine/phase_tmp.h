/*
 * When XM_PHASE is set, prints a line to stderr with the monotonic time in nanoseconds, the
 * resident size and the heap figures; for the phase "run" it also copies /proc/self/smaps to the
 * file XM_SMAPS names.
 */
#pragma once
#include <cstdio>
#include <string_view>
#include <cstdlib>
#include <time.h>
#include <unistd.h>
#include <malloc.h>
inline void phase(const char* what) {
    /* Looked up once, on the first call. */
    static bool on = std::getenv("XM_PHASE") != nullptr;
    if (!on) return;
    timespec t; clock_gettime(CLOCK_MONOTONIC, &t);
    long size = 0, rss = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) { if (std::fscanf(f, "%ld %ld", &size, &rss) != 2) rss = 0; std::fclose(f); }
    if (const char* out = std::getenv("XM_SMAPS"); out && std::string_view(what) == "run") {
        FILE* in = std::fopen("/proc/self/smaps", "r"); FILE* o = std::fopen(out, "w"); char buf[4096]; size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) std::fwrite(buf, 1, n, o); std::fclose(in); std::fclose(o);
    }
    struct mallinfo2 mi = mallinfo2();
    /* statm counts pages, so rss * 4 is in KiB where pages are 4 KiB. */
    std::fprintf(stderr, "PHASE %ld %s %ld inuse=%zu arena=%zu mmap=%zu\n", t.tv_sec * 1000000000L + t.tv_nsec, what, rss * 4, mi.uordblks/1024, mi.arena/1024, mi.hblkhd/1024);
}
