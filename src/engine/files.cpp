#include "engine/files.h"

#include <fcntl.h>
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

std::atomic<bool> crash_pending{false};

std::string last_error() {
    return std::error_code(errno, std::generic_category()).message();
}

bool fail(const std::string& what, const std::string& path, const std::string& why) {
    log::warning("Cannot " + what + " " + path + ": " + why);
    return false;
}

std::string folder_of(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

bool write_all(int fd, const std::string& text) {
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
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return last_error();
    std::string why;
    if (!write_all(fd, text) || ::fsync(fd) != 0) why = last_error();
    if (::close(fd) != 0 && why.empty()) why = last_error();
    return why;
}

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

}  // namespace

bool exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::string> read_text(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> text;
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        text.emplace();
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) text.reset();
            if (n <= 0) break;
            text->append(buffer, std::size_t(n));
        }
    }
    ::close(fd);
    return text;
}

bool write_text(const std::string& path, const std::string& text) {
    const std::string folder = folder_of(path);
    if (!make_dirs(folder)) return fail("write", path, "its folder cannot be created");
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    if (std::string why = write_synced(temp, text); !why.empty()) {
        ::unlink(temp.c_str());
        return fail("write", path, why);
    }
    if (crash_pending.exchange(false)) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = last_error();
        ::unlink(temp.c_str());
        return fail("write", path, why);
    }
    // The new text is in place by now; only its survival of a power cut is in doubt.
    if (!sync_folder(folder)) log::warning("Cannot flush the folder of " + path);
    return true;
}

bool remove(const std::string& path) {
    if (::remove(path.c_str()) == 0 || errno == ENOENT) return true;
    return fail("delete", path, last_error());
}

bool move(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    return fail("move", from, last_error() + " (to " + to + ")");
}

std::optional<std::string> move_aside(const std::string& path) {
    const std::string base = path + ".broken-" + timestamp();
    std::string target = base;
    for (int n = 2; exists(target); ++n)
        target = base + "-" + std::to_string(n);
    if (!move(path, target)) return std::nullopt;
    return target;
}

bool make_dirs(const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return std::filesystem::is_directory(path, ignored);
}

bool writable_dir(const std::string& path) {
    if (!make_dirs(path)) return false;
    std::string probe = paths::join(path, ".write-test-XXXXXX");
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
}  // namespace testing

}  // namespace engine::files
