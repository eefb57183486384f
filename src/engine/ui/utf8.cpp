#include "engine/ui/utf8.h"

namespace engine::utf8 {

namespace {
// Length of the sequence starting at text[i], and its code point.
std::size_t next(std::string_view text, std::size_t i, char32_t& out) {
    auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the length; 0 marks a byte that cannot start a sequence.
    std::size_t len = b < 0x80           ? 1
                      : (b >> 5) == 0x6  ? 2
                      : (b >> 4) == 0xE  ? 3
                      : (b >> 3) == 0x1E ? 4
                                         : 0;
    if (len == 0 || i + len > text.size()) {
        out = 0xFFFD;
        // A bad or cut-off sequence uses up one byte, so callers always advance and can pick up
        // again at the next byte.
        return 1;
    }
    char32_t c = len == 1 ? b : b & (0xFF >> (len + 1));
    for (std::size_t k = 1; k < len; ++k) {
        auto cont = static_cast<unsigned char>(text[i + k]);
        if ((cont >> 6) != 0x2) {
            out = 0xFFFD;
            return 1;
        }
        // Each further byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        c = (c << 6) | (cont & 0x3F);
    }
    out = c;
    return len;
}
}  // namespace

std::vector<char32_t> decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c;
        i += next(text, i, c);
        out.push_back(c);
    }
    return out;
}

std::size_t length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) {
        char32_t c;
        i += next(text, i, c);
    }
    return n;
}

std::string prefix(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) {
        char32_t c;
        i += next(text, i, c);
    }
    return std::string(text.substr(0, i));
}

void pop_back(std::string& text) {
    std::size_t i = text.size();
    while (i > 0) {
        --i;
        // Steps back over continuation bytes to the lead byte, so a character is not cut in half.
        if ((static_cast<unsigned char>(text[i]) >> 6) != 0x2) break;
    }
    text.resize(i);
}

void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string encode(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text)
        append(out, c);
    return out;
}

}  // namespace engine::utf8
