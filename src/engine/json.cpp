#include "engine/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <type_traits>

#include "engine/files.h"
#include "engine/ui/utf8.h"

namespace engine::json {
namespace {

// nlohmann's message starts with its own tag ("[json.exception.parse_error.101] ").
std::string without_tag(const std::string& message) {
    const std::size_t end = message.find("] ");
    return message.front() == '[' && end != std::string::npos ? message.substr(end + 2) : message;
}

// A template because Json and OrderedJson are distinct types. The false argument keeps non-ASCII
// characters as they are instead of escaping them.
template <class Value>
std::string pretty(const Value& value) {
    // Invalid UTF-8 in a string becomes U+FFFD instead of throwing halfway through a save.
    return value.dump(4, ' ', false, nlohmann::detail::error_handler_t::replace);
}

// A reader for well-formed documents, several times faster than nlohmann's lexer on the
// start's 800 KB of content. It builds exactly the value nlohmann would (integers without
// a sign as unsigned, the last of repeated keys kept) and gives up on anything it is not
// sure of — a fault, a byte-order mark, a number out of range, very deep nesting — so
// nlohmann then reads the text again and gives its verdict and its message.
class FastReader {
  public:
    // Only pointers into the text are kept, so the text must outlive the reader.
    explicit FastReader(std::string_view text)
        : at_(text.data()), end_(text.data() + text.size()) {}

    // Anything but white space after the value fails the document, so "1 2" is refused.
    std::optional<Json> document() {
        Json value;
        skip_space();
        if (!read(value, 0)) return std::nullopt;
        skip_space();
        if (at_ != end_) return std::nullopt;
        return value;
    }

  private:
    // Arrays and objects recurse through read, so this limit bounds stack use. The outermost value
    // has depth 0.
    static constexpr int kDeepest = 256;
    // Moves only forward and not past end_. After a failure its position has no meaning, as the
    // whole read is abandoned.
    const char* at_;
    const char* end_;

    void skip_space() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t'))
            ++at_;
    }

    // Leading white space is consumed even when the character does not match.
    bool take(char c) {
        skip_space();
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }

    // Skips no white space, which the second half of a surrogate pair relies on. What follows the
    // word is not checked here: in "truex" the word matches, and the caller then fails on the x.
    bool word(std::string_view w) {
        if (static_cast<std::size_t>(end_ - at_) < w.size() || std::string_view(at_, w.size()) != w)
            return false;
        at_ += w.size();
        return true;
    }

    // Expects at_ on the first character of the value, so callers skip white space first. On
    // failure out may already hold part of a value.
    bool read(Json& out, int depth) {
        if (at_ == end_ || depth > kDeepest) return false;
        switch (*at_) {
            case '{':
                return read_object(out, depth);
            case '[':
                return read_array(out, depth);
            case '"': {
                std::string s;
                if (!read_string(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                out = true;
                return word("true");
            case 'f':
                out = false;
                return word("false");
            case 'n':
                out = nullptr;
                return word("null");
            default:
                return read_number(out);
        }
    }

    bool read_object(Json& out, int depth) {
        ++at_;
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        if (take('}')) return true;
        do {
            skip_space();
            std::string key;
            // A quote is required after each comma as well, so {"a":1,} fails here.
            if (at_ == end_ || *at_ != '"' || !read_string(key) || !take(':')) return false;
            skip_space();
            Json value;
            if (!read(value, depth + 1)) return false;
            // {"a":1,"a":2} ends with a = 2; a plain insert would keep the 1.
            members.insert_or_assign(std::move(key), std::move(value));
        } while (take(','));
        return take('}');
    }

    bool read_array(Json& out, int depth) {
        ++at_;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        if (take(']')) return true;
        do {
            skip_space();
            // The element is read in place. Its reference stays valid because nested reads grow
            // their own arrays, and this one grows again only after the element is finished.
            if (!read(items.emplace_back(), depth + 1)) return false;
        } while (take(','));
        return take(']');
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Reads four hex digits, and moves at_ only when all four are good. "00e9" gives 14 * 16 + 9 =
    // 233.
    bool code_unit(unsigned& unit) {
        if (end_ - at_ < 4) return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hex(at_[i]);
            if (digit < 0) return false;
            unit = unit * 16 + static_cast<unsigned>(digit);
        }
        at_ += 4;
        return true;
    }

    // After the backslash of a \u escape: one code point, a surrogate pair taken whole.
    bool read_unicode(std::string& out) {
        unsigned code = 0;
        if (!code_unit(code) || (code >= 0xDC00 && code <= 0xDFFF)) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (!word("\\u") || !code_unit(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        utf8::append(out, code);
        return true;
    }

    // The length of the well-formed UTF-8 sequence starting at `at_`, or 0.
    std::size_t utf8_length() const {
        // Past the end this yields 0, which lies outside each range tested below, so a truncated
        // sequence fails without a separate length check.
        const auto byte = [this](std::ptrdiff_t i) {
            return i < end_ - at_ ? static_cast<unsigned char>(at_[i]) : 0u;
        };
        const auto in = [](unsigned b, unsigned low, unsigned high) {
            return b >= low && b <= high;
        };
        const unsigned lead = byte(0);
        // C0 and C1 are left out because they could only begin overlong forms.
        if (in(lead, 0xC2, 0xDF)) return in(byte(1), 0x80, 0xBF) ? 2 : 0;
        if (in(lead, 0xE0, 0xEF)) {
            // The second byte has a narrower range after two leads: E0 would otherwise allow
            // overlong forms, and ED would allow surrogates.
            const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
            return in(byte(1), low, high) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
        }
        if (in(lead, 0xF0, 0xF4)) {
            // Likewise, F0 excludes overlong forms and F4 excludes values past U+10FFFF.
            const unsigned low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
            return in(byte(1), low, high) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4
                                                                                                : 0;
        }
        return 0;
    }

    // Starts on the opening quote and ends just after the closing one. Stretches without escapes
    // are appended in one piece; only escapes are handled singly.
    bool read_string(std::string& out) {
        ++at_;
        while (true) {
            const char* run = at_;
            while (at_ != end_ && *at_ != '"' && *at_ != '\\' &&
                   static_cast<unsigned char>(*at_) >= 0x20) {
                if (static_cast<unsigned char>(*at_) < 0x80) {
                    ++at_;
                } else if (const std::size_t n = utf8_length()) {
                    at_ += n;
                } else {
                    return false;
                }
            }
            out.append(run, at_);
            // The run stopped at the end of the text, a raw control character, a quote or a
            // backslash. The first two are errors in JSON.
            if (at_ == end_ || static_cast<unsigned char>(*at_) < 0x20) return false;
            // The increment happens for a backslash as well, so at_ is then on the escape letter.
            if (*at_++ == '"') return true;
            if (at_ == end_) return false;
            switch (*at_++) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u':
                    if (!read_unicode(out)) return false;
                    break;
                default:
                    return false;
            }
        }
    }

    bool digits() {
        const char* from = at_;
        while (at_ != end_ && *at_ >= '0' && *at_ <= '9')
            ++at_;
        return at_ != from;
    }

    bool read_number(Json& out) {
        const char* from = at_;
        const bool negative = *at_ == '-';
        if (negative) ++at_;
        if (at_ == end_ || *at_ < '0' || *at_ > '9') return false;
        // A leading zero stands alone: in "012" the number ends after the 0, and the caller fails
        // on the 1.
        if (*at_ == '0')
            ++at_;
        else
            digits();
        bool whole = true;
        if (at_ != end_ && *at_ == '.') {
            ++at_;
            whole = false;
            if (!digits()) return false;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            whole = false;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (!digits()) return false;
        }
        // The spelling chooses the stored type: -5 is signed, 5 unsigned, and 5.0 or 5e0 a double.
        if (whole && negative) return number<std::int64_t>(from, out);
        if (whole) return number<std::uint64_t>(from, out);
        return number<double>(from, out);
    }

    // Out of range (a whole number too long, a float overflowing or underflowing) is left
    // to nlohmann, which keeps such numbers its own way.
    template <class T>
    bool number(const char* from, Json& out) {
        T value{};
        const auto [end, error] = std::from_chars(from, at_, value);
        // 18446744073709551616 is one more than 64 unsigned bits can hold, so it is refused here.
        // The end check makes sure that the conversion used every character scanned.
        if (error != std::errc() || end != at_) return false;
        if constexpr (std::is_floating_point_v<T>) {
            // A tiny number that reads as zero: nlohmann keeps what strtod makes of it.
            const char* mantissa_end =
                std::find_if(from, at_, [](char c) { return c == 'e' || c == 'E'; });
            // Exponent digits do not count: 0e5 is truly zero and is kept, while 1e-400 has a
            // nonzero mantissa digit and is refused.
            if (value == 0 &&
                std::any_of(from, mantissa_end, [](char c) { return c >= '1' && c <= '9'; }))
                return false;
        }
        out = value;
        return true;
    }
};

// How deep arrays and objects nest, strings skipped; stops counting past `limit`.
int nesting(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// The text with every number beyond a double's range written as the largest double of its
// sign; nothing when there is none.
std::optional<std::string> huge_numbers_held(const std::string& text) {
    std::string out;
    bool changed = false, in_string = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (in_string || c == '"') {
            if (in_string && c == '\\') {
                out.append(text, i, 2);
                i += 2;
                continue;
            }
            if (c == '"') in_string = !in_string;
            out += c;
            ++i;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) {
            out += c;
            ++i;
            continue;
        }
        const std::size_t end = text.find_first_not_of("0123456789+-.eE", i);
        const std::string token = text.substr(i, end - i);
        char* parsed = nullptr;
        const double value = std::strtod(token.c_str(), &parsed);
        if (parsed == token.c_str() + token.size() && std::isinf(value)) {
            out += value < 0 ? "-1.7976931348623157e308" : "1.7976931348623157e308";
            changed = true;
        } else {
            out += token;
        }
        i = end == std::string::npos ? text.size() : end;
    }
    if (!changed) return std::nullopt;
    return out;
}

ParseResult parse_with_nlohmann(const std::string& text) {
    try {
        return {Json::parse(text), {}};
    } catch (const Json::exception& e) {
        return {std::nullopt, without_tag(e.what())};
    }
}

}  // namespace

ParseResult parse(const std::string& text, HugeNumbers huge) {
    if (std::optional<Json> value = FastReader(text).document()) return {std::move(value), {}};
    if (nesting(text, max_depth) > max_depth)
        return {std::nullopt, "nested deeper than " + std::to_string(max_depth) + " levels"};
    ParseResult result = parse_with_nlohmann(text);
    if (result.value || huge == HugeNumbers::fail) return result;
    if (const std::optional<std::string> held = huge_numbers_held(text)) {
        ParseResult again = parse_with_nlohmann(*held);
        if (again.value) return again;
    }
    return result;
}

ParseResult load_file(const std::string& path) {
    const std::optional<std::string> text = files::read_text(path);
    if (!text) {
        // Checked only after the read failed, to choose the wording.
        const char* why = files::exists(path) ? "cannot be read" : "does not exist";
        return {std::nullopt, path + " " + why};
    }
    ParseResult result = parse(*text);
    if (!result.error.empty()) result.error = path + ": " + result.error;
    return result;
}

std::string dump(const Json& value) {
    return pretty(value);
}
std::string dump(const OrderedJson& value) {
    return pretty(value);
}

}  // namespace engine::json
