/*
 * Turns each message into one prefixed line and hands it to stderr, the log file and the live
 * captures, all inside write(), which info(), warning() and error() call. A single Sink keeps the
 * settings and destinations under one mutex, which the setters and Capture's constructor and
 * destructor take too. That mutex is not recursive, so code holding it must not log.
 */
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

// Shared by every thread that logs: the advertising callbacks write from their own threads.
struct Sink {
    std::mutex mutex;
    std::ofstream file;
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
    std::string line;
    // The longest prefix has 10 characters and the newline adds one, so 12 spare bytes hold the
    // line without regrowth.
    line.reserve(text.size() + 12);
    line.append(prefix(level)).append(text).push_back('\n');

    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    // Levels compare in declaration order: with the default of warning, info stays off the
    // terminal.
    if (!s.quiet && level >= s.terminal_level) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
    if (s.file.is_open()) s.file.write(line.data(), std::streamsize(line.size())).flush();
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
        // A failure is ignored here because the open below shows whether the path can be used.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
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
