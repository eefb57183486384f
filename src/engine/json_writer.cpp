/*
 * Writes indented JSON straight into one string, without building a value first. Begin, key and
 * value calls pass through before_item, which places the comma, line break and indent. A stack
 * holds one flag for each open container, telling whether it is still empty, and its size is the
 * current depth. Callers must pair begins with ends and give a key before each member's value;
 * take then hands over the text and resets the writer.
 */
#include "engine/json_writer.h"

#include <array>
#include <charconv>

#include "engine/json.h"

namespace engine::json {
namespace {

// The same width as dump in json.cpp uses, so both lay text out alike.
constexpr std::size_t indent_step = 4;

// The length of the well-formed UTF-8 sequence starting at p (lead byte ≥ 0x80), or 0
// for none: no overlong forms, surrogates or values past U+10FFFF, as the JSON library
// checks them.
std::size_t utf8_length(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = *p;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        // E0 and ED narrow the second byte's range to shut out overlong forms and surrogates.
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length test comes first, so the bytes read after it lie within the text.
    if (std::size_t(end - p) < length || p[1] < low || p[1] > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return length;
}

// The bytes a string cannot copy as they are: controls, the quote, the backslash, and
// every byte of a multi-byte sequence (to be checked).
constexpr auto special = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x20; ++c)
        table[std::size_t(c)] = true;
    for (int c = 0x80; c < 0x100; ++c)
        table[std::size_t(c)] = true;
    table['"'] = table['\\'] = true;
    return table;
}();

}  // namespace

void PrettyWriter::indent(std::size_t depth) {
    out_.append(depth * indent_step, ' ');
}

void PrettyWriter::before_item() {
    // A value after its key stays on the key's line, and the key has already placed the comma and
    // indent.
    if (after_key_) {
        after_key_ = false;
        return;
    }
    // No container is open, so a top-level value gets no separator.
    if (empty_.empty()) return;
    // In [1, 2] the 1 gets just a line break and clears the flag; the 2 then gets a comma first.
    out_.append(empty_.back() ? "\n" : ",\n");
    empty_.back() = false;
    indent(empty_.size());
}

void PrettyWriter::begin_object() {
    before_item();
    out_.push_back('{');
    empty_.push_back(true);
}

void PrettyWriter::begin_array() {
    before_item();
    out_.push_back('[');
    empty_.push_back(true);
}

void PrettyWriter::close(char bracket) {
    const bool was_empty = empty_.back();
    // Popped before indenting, so the bracket lines up with the line that opened the container. An
    // empty one closes at once, as [] or {}.
    empty_.pop_back();
    if (!was_empty) {
        out_.push_back('\n');
        indent(empty_.size());
    }
    out_.push_back(bracket);
}

void PrettyWriter::end_object() {
    close('}');
}

void PrettyWriter::end_array() {
    close(']');
}

void PrettyWriter::key(std::string_view name) {
    before_item();
    // Keys are escaped like any other text.
    string(name);
    out_.append(": ");
    after_key_ = true;
}

void PrettyWriter::value(int number) {
    before_item();
    // Room enough for a 32-bit int: -2147483648 takes 11 characters. to_chars adds no terminator,
    // so its end pointer gives the length.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out_.append(digits, end);
}

void PrettyWriter::value(bool truth) {
    before_item();
    out_.append(truth ? "true" : "false");
}

void PrettyWriter::value(std::string_view text) {
    before_item();
    string(text);
}

void PrettyWriter::string(std::string_view text) {
    // Remembered so that a string with invalid UTF-8 can be cut back and written afresh.
    const std::size_t restart = out_.size();
    out_.push_back('"');
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = begin + text.size();
    const auto* plain = begin;  // start of the run of bytes copied as they are
    for (const auto* p = begin; p < end;) {
        if (!special[*p]) {
            ++p;
            continue;
        }
        if (*p >= 0x80) {
            const std::size_t length = utf8_length(p, end);
            if (length == 0) {
                // Rare enough to leave the replacement to the library, byte for byte.
                out_.resize(restart);
                // The library's text brings its own quotes and covers the whole string, including
                // the part already written before the cut.
                out_.append(Json(std::string(text))
                                .dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace));
                return;
            }
            // A valid sequence stays in the plain run and is copied with it.
            p += length;
            continue;
        }
        // The run must go out before the escape to keep the order. For a"b this appends a, then
        // the escaped quote, and the b follows after the loop.
        out_.append(reinterpret_cast<const char*>(plain), std::size_t(p - plain));
        const unsigned char c = *p++;
        plain = p;
        switch (c) {
            case '"':
                out_.append("\\\"");
                break;
            case '\\':
                out_.append("\\\\");
                break;
            case '\b':
                out_.append("\\b");
                break;
            case '\t':
                out_.append("\\t");
                break;
            case '\n':
                out_.append("\\n");
                break;
            case '\f':
                out_.append("\\f");
                break;
            case '\r':
                out_.append("\\r");
                break;
            default: {
                constexpr char hex[] = "0123456789abcdef";
                out_.append("\\u00");
                out_.push_back(hex[c >> 4]);
                out_.push_back(hex[c & 0xF]);
            }
        }
    }
    out_.append(reinterpret_cast<const char*>(plain), std::size_t(end - plain));
    out_.push_back('"');
}

std::string PrettyWriter::take() {
    // Clearing the nesting state along with the text lets the writer start a new document.
    empty_.clear();
    after_key_ = false;
    return std::exchange(out_, {});
}

}  // namespace engine::json
