#include "engine/ui/text_metrics.h"

#include <string>
#include <vector>

#include "engine/ui/utf8.h"

namespace engine {

namespace {
std::unique_ptr<TextMetrics>& installed() {
    static std::unique_ptr<TextMetrics> metrics;
    return metrics;
}
}  // namespace

bool is_wide_char(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

namespace {
// A piece that stays on one line: a Latin word, a space, or one wide character.
struct Piece {
    float width = 0;
    bool space = false;
    std::vector<float> chars;  // widths, for breaking a word longer than a line
};

std::vector<Piece> pieces(const std::vector<char32_t>& line, float size) {
    std::vector<Piece> out;
    bool in_word = false;
    for (char32_t c : line) {
        bool wide = is_wide_char(c);
        float w = wide ? size : 0.55f * size;
        if (c == ' ' || wide || !in_word) out.push_back({0, c == ' ', {}});
        out.back().width += w;
        out.back().chars.push_back(w);
        in_word = c != ' ' && !wide;
    }
    return out;
}
}  // namespace

Vec2 TextMetrics::measure(std::string_view text, FontFace, float size, float wrap_width) const {
    float widest = 0;
    int lines = 0;
    std::vector<char32_t> paragraph;
    auto lay_out = [&] {
        float line = 0, trailing = 0;  // trailing spaces do not widen a line
        ++lines;
        auto new_line = [&] {
            widest = std::max(widest, line - trailing);
            line = trailing = 0;
            ++lines;
        };
        for (const Piece& p : pieces(paragraph, size)) {
            if (wrap_width <= 0 || line + p.width <= wrap_width) {
                line += p.width;
                trailing = p.space ? trailing + p.width : 0;
                continue;
            }
            if (p.space) {  // a space at a break is swallowed
                if (line > 0) new_line();
                continue;
            }
            if (line > 0) new_line();
            for (float w : p.chars) {  // a word longer than the line breaks anywhere
                if (line > 0 && line + w > wrap_width) new_line();
                line += w;
            }
            trailing = 0;
        }
        widest = std::max(widest, line - trailing);
        paragraph.clear();
    };
    for (char32_t c : utf8::decode(text)) {
        if (c == '\n')
            lay_out();
        else if (c != '\r')  // "\r\n" breaks once
            paragraph.push_back(c);
    }
    lay_out();
    return {widest, lines * 1.2f * size};
}

void TextMetrics::install(std::unique_ptr<TextMetrics> metrics) {
    installed() = std::move(metrics);
}

const TextMetrics& TextMetrics::current() {
    static const TextMetrics built_in;
    return installed() ? *installed() : built_in;
}

}  // namespace engine
