#pragma once
// The development log: info, warning and error lines to xuanming.log in the log folder;
// the terminal (stderr) shows the warnings and errors only, unless asked for more. Tests
// read what was written during a call through log::Capture.
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { info, warning, error };

struct Line {
    Level level;
    std::string text;
};

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(Level level, std::string_view text);

// Sends the log to a file as well as stderr (appending). An empty path stops the file.
// The file never grows past 4 MB: it then becomes path.1 (path.1 becomes path.2, the
// oldest goes) and a fresh file begins. A line break inside a text continues its line
// indented, other control characters are written as \xNN (in the file and on the
// terminal; captures get the text as it was).
void set_file(const std::string& path);
// The lowest level echoed to stderr: warning by default, or what XUANMING_LOG names
// ("info", "warning", "error"). The file and captures receive every line regardless.
void set_terminal_level(Level lowest);
// Silences stderr altogether (the file and captures still receive every line).
void set_quiet(bool quiet);

// Collects every line written while it lives; captures nest (each sees every line).
class Capture {
  public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // True when some line of this level (any level when omitted) contains `text`.
    bool contains(std::string_view text) const;
    bool contains(Level level, std::string_view text) const;
    // Lines of one level, text only, in order.
    std::vector<std::string> texts(Level level) const;
    void clear() { lines_.clear(); }

  private:
    friend void write(Level, std::string_view);
    std::vector<Line> lines_;
};

}  // namespace engine::log
