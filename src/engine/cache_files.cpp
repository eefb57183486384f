#include "engine/cache_files.h"

#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/files.h"
#include "engine/paths.h"

namespace engine::cache_files {

std::string readable(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
    const std::string cache = paths::cache_dir() + "/";
    if (!path.starts_with(cache)) return path;
    std::string shipped = paths::join(paths::shipped_cache(), path.substr(cache.size()));
    return std::filesystem::exists(shipped, ec) ? shipped : path;
}

std::string digest(std::initializer_list<std::string_view> parts) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // The order matters for FNV-1a: first xor the byte in, then multiply, with the product
    // wrapping at 64 bits.
    auto add = [&hash](unsigned char c) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    };
    for (std::string_view part : parts) {
        for (unsigned char c : part)
            add(c);
        // Without this end mark {"ab", "c"} and {"a", "bc"} would feed the same bytes and share
        // one name.
        add(0);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the right, lowest four bits first, so a small hash keeps its leading zeros and
    // the length stays 16.
    for (int i = 15; i >= 0; --i, hash >>= 4)
        text[static_cast<std::size_t>(i)] = kHex[hash & 15];
    return text;
}

namespace {

// The GNU build-id note among the program's notes; the linker makes it from the program's
// whole contents, so any rebuild that changes the code changes it.
std::string build_id_of(const dl_phdr_info& program) {
    for (int i = 0; i < program.dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = program.dlpi_phdr[i];
        if (segment.p_type != PT_NOTE) continue;
        const std::size_t align = segment.p_align == 8 ? 8 : 4;
        // Rounds up to the note alignment: with 4, a size of 5 takes 8 bytes and a size of 20
        // takes 20.
        const auto padded = [align](std::size_t n) { return (n + align - 1) / align * align; };
        const char* at = reinterpret_cast<const char*>(program.dlpi_addr + segment.p_vaddr);
        const char* end = at + segment.p_memsz;
        // The padding of the last note may carry `at` past `end`; the signed comparison then ends
        // the loop, where an unsigned one would run on.
        while (end - at >= static_cast<std::ptrdiff_t>(sizeof(ElfW(Nhdr)))) {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof note);
            const char* name = at + sizeof note;
            const char* description = name + padded(note.n_namesz);
            if (description + note.n_descsz > end) break;
            // The name size of 4 counts the terminating zero of "GNU".
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
                std::memcmp(name, "GNU", 4) == 0) {
                static constexpr char kHex[] = "0123456789abcdef";
                std::string id;
                // Two digits a byte, high half first: 0xa7 becomes "a7".
                for (std::size_t b = 0; b < note.n_descsz; ++b) {
                    const auto byte = static_cast<unsigned char>(description[b]);
                    id += kHex[byte >> 4];
                    id += kHex[byte & 15];
                }
                return id;
            }
            at = description + padded(note.n_descsz);
        }
    }
    return {};
}

}  // namespace

const std::string& program_id() {
    static const std::string id = [] {
        std::string found;
#ifdef __EMSCRIPTEN__
        return found;  // a wasm module has no build id; its caches live in memory anyway
#endif
        // The first object listed is the program itself.
        dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void* out) {
                *static_cast<std::string*>(out) = build_id_of(*info);
                return 1;
            },
            &found);
        return found;
    }();
    return id;
}

namespace {
std::atomic<std::int64_t> g_held_until{0};  // steady clock, nanoseconds

std::int64_t steady_now() {
    return std::chrono::steady_clock::now().time_since_epoch().count();
}
}  // namespace

void hold_writes(double seconds) {
    g_held_until = steady_now() + static_cast<std::int64_t>(seconds * 1e9);
}

bool write(const std::string& path, std::string_view bytes) {
    if (steady_now() < g_held_until) return false;
    if (!files::make_dirs(std::filesystem::path(path).parent_path().string())) return false;
    const std::string part = path + ".part-" + std::to_string(getpid());
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            out.close();
            files::remove(part);
            return false;
        }
    }
    if (files::move(part, path)) return true;
    files::remove(part);
    return false;
}

std::uintmax_t trim(const std::string& folder, std::uintmax_t cap) {
    struct Kept {
        std::string path;
        std::uintmax_t size;
        std::int64_t used;  // seconds
    };
    std::vector<Kept> kept;
    std::uintmax_t total = 0;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::string path = it->path().string();
        struct stat file {};
        if (path.find(".part-") != std::string::npos || lstat(path.c_str(), &file) != 0 ||
            !S_ISREG(file.st_mode))
            continue;
        const auto size = static_cast<std::uintmax_t>(file.st_size);
        kept.push_back({path, size, std::max(file.st_atim.tv_sec, file.st_mtim.tv_sec)});
        total += size;
    }
    if (total <= cap) return total;
    std::sort(kept.begin(), kept.end(),
              [](const Kept& a, const Kept& b) { return a.used < b.used; });
    for (const Kept& file : kept) {
        if (total <= cap / 4 * 3) break;
        if (files::remove(file.path)) total -= file.size;
    }
    return total;
}

}  // namespace engine::cache_files
