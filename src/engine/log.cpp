#include "engine/log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace engine::log {
namespace {

// What XUANMING_LOG asks the terminal to show; a player sees warnings and errors.
Level terminal_level_from_environment() {
    const char* asked = std::getenv("XUANMING_LOG");
    // An unset variable comes back as null, which a string_view cannot be built from, so it
    // becomes empty text. That, like an unknown name, ends at warning.
    const std::string_view name = asked ? asked : "";
    if (name == "info") return Level::info;
    if (name == "error") return Level::error;
    return Level::warning;
}

// The log file and its older generations (path.1, path.2): none grows past this.
constexpr std::uintmax_t kLargestFile = 4 * 1024 * 1024;
constexpr int kOlderFiles = 2;

// Shared by every thread that logs: the advertising callbacks write from their own threads.
struct Sink {
    std::mutex mutex;
    std::ofstream file;
    std::string path;
    std::uintmax_t size = 0;
    bool quiet = false;
    Level terminal_level = terminal_level_from_environment();
    std::vector<Capture*> captures;
};

Sink& sink() {
    // Built on the first call, so logging from another file's static initializers works; the
    // environment is read then and not again.
    static Sink instance;
    return instance;
}

std::string_view prefix(Level level) {
    switch (level) {
        case Level::info:
            return "[info] ";
        case Level::warning:
            return "[warning] ";
        case Level::error:
            return "[error] ";
    }
    return "";
}

// A line as the file and the terminal get it. Text from outside (a name in the save) must
// neither forge a line nor reach the terminal as a control sequence: a line break inside
// it continues the line indented, other control characters (C0, DEL, C1) are written as
// \xNN.
std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c == '\n') {
            out += "\n    ";
        } else if ((c < 0x20 && c != '\t') || c == 0x7F || c1) {
            const unsigned code = c1 ? static_cast<unsigned char>(text[++i]) : c;
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", code);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// path → path.1 → path.2, the oldest dropped; then a fresh path. Under the sink's lock.
void rotate(Sink& s) {
    s.file.close();
    std::error_code ignored;
    for (int i = kOlderFiles; i > 0; --i) {
        const std::string older = s.path + "." + std::to_string(i);
        const std::string newer = i == 1 ? s.path : s.path + "." + std::to_string(i - 1);
        std::filesystem::rename(newer, older, ignored);
    }
    s.file.clear();
    s.file.open(s.path, std::ios::app | std::ios::binary);
    s.size = 0;
}

}  // namespace

void info(std::string_view text) {
    write(Level::info, text);
}
void warning(std::string_view text) {
    write(Level::warning, text);
}
void error(std::string_view text) {
    write(Level::error, text);
}

void write(Level level, std::string_view text) {
    std::string line(prefix(level));
    line.append(printable(text)).push_back('\n');

    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    if (!s.quiet && level >= s.terminal_level) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
    if (s.file.is_open()) {
        if (s.size + line.size() > kLargestFile) rotate(s);
        s.file.write(line.data(), std::streamsize(line.size())).flush();
        s.size += line.size();
    }
    for (Capture* capture : s.captures)
        capture->lines_.push_back({level, std::string(text)});
}

void set_file(const std::string& path) {
    bool opened = true;
    {
        Sink& s = sink();
        std::lock_guard lock(s.mutex);
        s.file.close();
        if (path.empty()) return;
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
        s.path = path;
        s.size = std::filesystem::file_size(path, ignored);
        if (ignored) s.size = 0;
        s.file.clear();
        s.file.open(path, std::ios::app | std::ios::binary);
        opened = s.file.is_open();
    }
    // Written after the lock is released: write() takes it again.
    if (!opened) warning("Cannot open the log file " + path);
}

void set_terminal_level(Level lowest) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.terminal_level = lowest;
}

void set_quiet(bool quiet) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

Capture::Capture() {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

Capture::~Capture() {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    // Removed by address, so captures may end in any order.
    std::erase(s.captures, this);
}

bool Capture::contains(std::string_view text) const {
    for (const Line& line : lines_)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

bool Capture::contains(Level level, std::string_view text) const {
    for (const Line& line : lines_)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

std::vector<std::string> Capture::texts(Level level) const {
    std::vector<std::string> result;
    for (const Line& line : lines_)
        if (line.level == level) result.push_back(line.text);
    return result;
}

}  // namespace engine::log
