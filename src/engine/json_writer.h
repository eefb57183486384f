#pragma once
// Writes JSON text straight into a string, pretty-printed exactly as engine::json::dump
// prints a document (4-space indent, "key": value, empty containers as {} and [], UTF-8
// kept as is, invalid UTF-8 replaced by U+FFFD), without building a document first: the
// cost per value is about that of appending its bytes. For large files written often
// (the save); everything else can keep using dump().
#include <string>
#include <string_view>
#include <vector>

namespace engine::json {

class PrettyWriter {
  public:
    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    // Inside an object: the key of the value that follows.
    void key(std::string_view name);
    void value(int number);
    void value(bool truth);
    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }

    // The text written so far; the writer starts over empty.
    std::string take();
    // Room for this many bytes, to spare the string its regrowth.
    void reserve(std::size_t bytes) { out_.reserve(bytes); }

  private:
    // Whatever goes before a value or key at the current place: a comma, a new line and
    // the indent, unless it follows its key.
    void before_item();
    void close(char bracket);
    void string(std::string_view text);
    void indent(std::size_t depth);

    std::string out_;
    std::vector<char> empty_;  // per open container: nothing in it yet
    bool after_key_ = false;
};

}  // namespace engine::json
