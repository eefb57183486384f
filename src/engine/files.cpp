/*
 * Reads, replaces and sets aside whole files through POSIX calls. A write goes to a temporary name
 * in the target's folder, is flushed, renamed over the target, and then the folder is flushed;
 * changing that order loses the crash guarantee. Temporary names carry the process id, which is
 * how remove_stale_temporaries later tells leftovers from writes in progress. Failures are mostly
 * turned into text and logged through fail, while read_file hands its reason back to the caller.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/log.h"
#include "engine/paths.h"

namespace engine::files {
namespace {

// One-shot switches set from the testing namespace; the code that honours one clears it with
// exchange, so it acts once.
std::atomic<bool> crash_pending{false};
std::atomic<int> read_error_pending{0};

std::string error_text(int error) {
    return std::error_code(error, std::generic_category()).message();
}
// Must run right after the failed call, since a later close or unlink may change errno.
std::string last_error() {
    return error_text(errno);
}

// Returns false so that callers can log and give up in one statement.
bool fail(const std::string& what, const std::string& path, const std::string& why) {
    log::warning("Cannot " + what + " " + path + ": " + why);
    return false;
}

// A bare name such as "a.txt" has an empty parent; "." stands for the current folder so that it
// can be opened and flushed.
std::string folder_of(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

// Stays in the target's folder because rename cannot cross file systems. temporary_owner parses
// this form, so the two must change together.
std::string temporary_name(const std::string& path) {
    return path + ".tmp-" + std::to_string(::getpid());
}

bool write_all(int fd, const std::string& text) {
    // write may take only part of the text, so the loop goes on from what is done; a signal before
    // any byte was written just means another try.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// Writes and flushes the whole text to a new file; empty on success, else the reason.
std::string write_synced(const std::string& path, const std::string& text) {
    constexpr int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    int fd = ::open(path.c_str(), flags, 0644);
    // The folder is made only after an open has failed for lack of it, so the usual write costs no
    // extra calls.
    if (fd < 0 && errno == ENOENT && make_dirs(folder_of(path)))
        fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) return last_error();
    std::string why;
    // The reason is taken before close, which could replace errno. A close error counts only when
    // nothing failed earlier.
    if (!write_all(fd, text) || ::fsync(fd) != 0) why = last_error();
    if (::close(fd) != 0 && why.empty()) why = last_error();
    return why;
}

// Flushing a file does not store its name; the rename is kept only once the folder itself is
// flushed.
bool sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Reads an open regular file to its end; false on an I/O error.
bool read_all(int fd, std::size_t size_hint, std::string& text) {
    // Only a hint: the loop reads until read returns 0, so a file that grew or shrank since fstat
    // is still read to its end.
    text.reserve(size_hint);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        text.append(buffer, std::size_t(n));
    }
}

// "<name>.tmp-<pid>": the pid, else 0.
long temporary_owner(const std::string& name) {
    // The last marker counts, so "a.tmp-1.tmp-42" belongs to 42. A missing number or any non-digit
    // after the marker gives 0, meaning not one of ours.
    const std::size_t at = name.rfind(".tmp-");
    if (at == std::string::npos || at + 5 == name.size()) return 0;
    long pid = 0;
    for (std::size_t i = at + 5; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9' || pid > 1'000'000'000) return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

bool process_running(long pid) {
    // Signal 0 delivers nothing and only checks that the process exists; EPERM means it does, but
    // under another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

ReadResult read_file(const std::string& path) {
    using Status = ReadResult::Status;
    ReadResult result;
    struct stat info;
    // Looked at before opening: opening a FIFO would wait for a writer, a device may act.
    if (::stat(path.c_str(), &info) != 0) {
        // ENOTDIR means a parent in the path is a file, so nothing can be there: the default
        // status, missing, stands.
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.status = Status::failed;
        result.error = last_error();
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = Status::not_regular;
        result.error = "not a regular file";
        return result;
    }
    // From here on each early return is a failure unless a later line says otherwise.
    result.status = Status::failed;
    if (const int error = read_error_pending.exchange(0)) {
        result.error = error_text(error);
        return result;
    }
    // Non-blocking, in case something else was put there since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        result.error = last_error();
        // The file went away between stat and open, which is the same as never having been there.
        if (errno == ENOENT) result = {};
        return result;
    }
    // Checks the descriptor itself, since the path may have come to name something else after the
    // first stat.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = Status::not_regular;
        result.error = "not a regular file";
    } else if (!read_all(fd, std::size_t(info.st_size), result.text)) {
        result.error = last_error();
        // Drops what was read before the error, so nobody takes half a file for the whole.
        result.text.clear();
    } else {
        result.status = Status::ok;
    }
    ::close(fd);
    return result;
}

// Follows symbolic links, so a dangling link counts as absent, as does a path that may not be
// looked up.
bool exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::string> read_text(const std::string& path) {
    ReadResult result = read_file(path);
    if (!result.ok()) return std::nullopt;
    return std::move(result.text);
}

bool write_text(const std::string& path, const std::string& text) {
    const std::string temp = temporary_name(path);
    if (std::string why = write_synced(temp, text); !why.empty()) {
        ::unlink(temp.c_str());
        return fail("write", path, why);
    }
    // Leaves the temporary file behind on purpose, as a real crash would, for
    // remove_stale_temporaries to find.
    if (crash_pending.exchange(false)) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = last_error();
        ::unlink(temp.c_str());
        return fail("write", path, why);
    }
    // The new text is in place by now; only its survival of a power cut is in doubt.
    if (!sync_folder(folder_of(path))) log::warning("Cannot flush the folder of " + path);
    return true;
}

std::optional<Stamp> stamp(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    return Stamp{std::uint64_t(info.st_dev), std::uint64_t(info.st_ino),
                 std::uint64_t(info.st_size),
                 std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

bool keep_as(const std::string& from, const std::string& to) {
    // Already two names of one file (a rename onto itself would leave the temporary name).
    if (const auto kept = stamp(to); kept && kept == stamp(from)) return true;
    // link refuses a name that exists, so the new name is made under a temporary one and renamed
    // over `to`. A leftover of that name must go first.
    const std::string temp = temporary_name(to);
    ::unlink(temp.c_str());
    if (::link(from.c_str(), temp.c_str()) == 0) {
        if (::rename(temp.c_str(), to.c_str()) == 0) return true;
        const std::string why = last_error();
        ::unlink(temp.c_str());
        return fail("keep", from, why + " (as " + to + ")");
    }
    // These errors mean that a link can't be made here though a copy may work: no support, another
    // file system, or too many links. Anything else, such as a missing source, is final.
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EXDEV &&
        errno != EMLINK)
        return fail("keep", from, last_error() + " (as " + to + ")");
    // No hard links here: copy the bytes instead.
    const ReadResult original = read_file(from);
    if (!original.ok()) return fail("keep", from, original.error + " (as " + to + ")");
    return write_text(to, original.text);
}

bool remove(const std::string& path) {
    // An entry that is already gone counts as success, so callers need not check first.
    if (::remove(path.c_str()) == 0 || errno == ENOENT) return true;
    return fail("delete", path, last_error());
}

bool move(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    return fail("move", from, last_error() + " (to " + to + ")");
}

std::string aside_name(const std::string& path) {
    const std::string base = path + ".broken-" + timestamp();
    std::string target = base;
    // Only finds a free name and does not reserve it; the second file within one second gets "-2".
    for (int n = 2; exists(target); ++n)
        target = base + "-" + std::to_string(n);
    return target;
}

std::optional<std::string> move_aside(const std::string& path) {
    const std::string target = aside_name(path);
    if (!move(path, target)) return std::nullopt;
    return target;
}

std::optional<std::string> keep_aside(const std::string& path) {
    const std::string target = aside_name(path);
    if (!keep_as(path, target)) return std::nullopt;
    return target;
}

int remove_stale_temporaries(const std::string& folder) {
    std::error_code ec;
    int removed = 0;
    // A folder that can't be opened sets ec and gives an empty loop, so the result is 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const long pid = temporary_owner(name);
        // A file with our own id is removed too, since an earlier process may have had the same
        // number. Call this while no write of this process is under way in the folder.
        if (pid <= 0 || (pid != ::getpid() && process_running(pid))) continue;
        if (!entry.is_regular_file(ec)) continue;
        if (::unlink(entry.path().c_str()) == 0) {
            log::info("Removed " + entry.path().string() + ", left by a write cut short");
            ++removed;
        }
    }
    return removed;
}

bool make_dirs(const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    // The final state decides, not the creation: a folder that was already there, or that another
    // process made meanwhile, is a success.
    return std::filesystem::is_directory(path, ignored);
}

bool writable_dir(const std::string& path) {
    if (!make_dirs(path)) return false;
    std::string probe = paths::join(path, ".write-test-XXXXXX");
    // Really creates a file, which also finds read-only file systems that permission bits would
    // not show. mkstemp replaces the X's in `probe`, so the name removed below is the one it made.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

namespace testing {
void crash_before_rename_once() {
    crash_pending = true;
}
void fail_next_read(int error) {
    read_error_pending = error;
}
}  // namespace testing

}  // namespace engine::files
