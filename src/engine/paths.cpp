#include "engine/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace engine::paths {
namespace {

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string home() {
    std::string dir = env("HOME");
    if (dir.empty())
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) dir = entry->pw_dir;
    return dir;
}

// $XUANMING_DATA_DIR, else $<xdg_variable>/xuanming, else ~/<fallback>/xuanming.
std::string folder(const char* xdg_variable, const char* fallback) {
    if (std::string dir = env("XUANMING_DATA_DIR"); !dir.empty()) return dir;
    // XDG base directories must be absolute; a relative value is ignored.
    if (std::string dir = env(xdg_variable); !dir.empty() && dir[0] == '/')
        return join(dir, "xuanming");
    return join(join(home(), fallback), "xuanming");
}

}  // namespace

std::string persistent_data() {
    return folder("XDG_DATA_HOME", ".local/share");
}
std::string settings_dir() {
    return folder("XDG_CONFIG_HOME", ".config");
}
std::string log_dir() {
    return folder("XDG_STATE_HOME", ".local/state");
}
std::string cache_dir() {
    if (std::string dir = env("XUANMING_DATA_DIR"); !dir.empty()) return join(dir, "cache");
    return folder("XDG_CACHE_HOME", ".cache");
}

std::string shipped_cache() {
    static const std::string beside_binary = [] {
        std::error_code ec;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) return std::string(XUANMING_SHIPPED_CACHE_DIR);
        const auto installed = exe.parent_path().parent_path() / "share/xuanming/cache";
        return std::filesystem::is_directory(installed, ec)
                   ? installed.string()
                   : std::string(XUANMING_SHIPPED_CACHE_DIR);
    }();
    return beside_binary;
}

std::string content() {
    // Absolute, whatever the variable says: a picture path is joined to it and then taken
    // as relative to the content folder unless it starts with '/', so a relative folder
    // would be prefixed twice.
    if (std::string dir = env("XUANMING_CONTENT_DIR"); !dir.empty()) {
        std::error_code ec;
        const auto absolute = std::filesystem::absolute(dir, ec);
        return ec ? dir : absolute.lexically_normal().string();
    }
    // An installed game finds its content beside the binary: <prefix>/share/xuanming/content.
    // The binary does not move while it runs, so this is looked up once (it is asked for
    // every file the game reads).
    static const std::string beside_binary = [] {
        std::error_code ec;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) return std::string(XUANMING_CONTENT_DIR);
        const auto installed = exe.parent_path().parent_path() / "share/xuanming/content";
        return std::filesystem::is_directory(installed, ec) ? installed.string()
                                                            : std::string(XUANMING_CONTENT_DIR);
    }();
    return beside_binary;
}

std::string content_file(const std::string& path) {
    return !path.empty() && path.front() == '/' ? path : join(content(), path);
}

std::string join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const std::size_t a_end = a.find_last_not_of('/');
    const std::size_t b_start = b.find_first_not_of('/');
    const std::string head = a_end == std::string::npos ? "" : a.substr(0, a_end + 1);
    const std::string tail = b_start == std::string::npos ? "" : b.substr(b_start);
    return head + "/" + tail;
}

}  // namespace engine::paths
