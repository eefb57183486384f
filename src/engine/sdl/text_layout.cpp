/*
 * Sets text at a moving pen, one paragraph between '\n' characters at a time. Each paragraph is
 * cut into pieces that should stay whole, and a piece that would pass the limit starts a new line.
 * Widths come from the caller's advance function, so positions, line widths and wrap_width share
 * one unit.
 */
#include "engine/sdl/text_layout.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/text_metrics.h"

namespace engine {
namespace {

bool closing_punctuation(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、；：！？）》」』】〉”’…—,.;:!?)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool opening_punctuation(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（《「『【〈“‘([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

// A piece stays on one line: a Latin word, one space, or one CJK character with the
// punctuation that clings to it.
struct Piece {
    std::size_t begin, end;  // into the paragraph
    float width = 0;
    bool space = false;
};

std::vector<Piece> pieces(std::span<const LayoutChar> text, const std::vector<float>& widths) {
    std::vector<Piece> out;
    bool in_word = false, glue_next = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i].c;
        const bool wide = is_wide_char(c), space = c == ' ';
        const bool clings = !out.empty() && !out.back().space && closing_punctuation(c);
        // A new piece starts unless the character clings to the one before, follows opening
        // punctuation or continues a word. "ab, c" gives "ab,", " " and "c".
        if (!(clings || glue_next || (in_word && !wide && !space))) out.push_back({i, i, 0, space});
        out.back().end = i + 1;
        out.back().width += widths[i];
        // A narrow closing mark leaves in_word set, so "3.14" stays one piece.
        in_word = !wide && !space;
        glue_next = opening_punctuation(c);
    }
    return out;
}

}  // namespace

float TextLayout::width() const {
    return line_widths.empty() ? 0 : *std::max_element(line_widths.begin(), line_widths.end());
}

TextLayout lay_out_text(std::span<const LayoutChar> text, float wrap_width,
                        const std::function<float(char32_t)>& advance) {
    TextLayout layout;
    // Rounding between canvas units and pixels must not wrap a text measured to fit.
    const float limit = wrap_width > 0 ? wrap_width * 1.001f + 0.01f : 0;
    int line = 0;
    float pen = 0, inked = 0;  // inked: the width up to the last non-space
    auto new_line = [&] {
        layout.line_widths.push_back(inked);
        ++line;
        pen = inked = 0;
    };
    auto place = [&](std::span<const LayoutChar> chars, const std::vector<float>& widths,
                     std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            if (chars[i].c == '\r') continue;  // "\r\n" breaks once, and CR draws nothing
            layout.glyphs.push_back({chars[i].c, chars[i].run, line, pen});
            pen += widths[i];
            // The pen moves past spaces but inked does not, which keeps trailing spaces out of the
            // line's width.
            if (chars[i].c != ' ') inked = pen;
        }
    };

    std::size_t start = 0;
    // The test is <= so that the end of the text still yields a line: "" gives one empty line and
    // "a\n" gives two.
    while (start <= text.size()) {
        std::size_t stop = start;
        while (stop < text.size() && text[stop].c != '\n')
            ++stop;
        const auto paragraph = text.subspan(start, stop - start);
        // Indexed from the paragraph's start, as the offsets in Piece are.
        std::vector<float> widths(paragraph.size());
        for (std::size_t i = 0; i < paragraph.size(); ++i)
            widths[i] = paragraph[i].c == '\r' ? 0 : advance(paragraph[i].c);
        for (const Piece& p : pieces(paragraph, widths)) {
            // A limit of 0 means no wrapping. For wrap_width 100 the limit is 100.11, so with the
            // pen at 60 a piece of 40 stays and one of 41 breaks.
            if (limit <= 0 || pen + p.width <= limit) {
                place(paragraph, widths, p.begin, p.end);
            } else if (p.space) {
                if (pen > 0) new_line();  // the space is swallowed by the break
            } else {
                if (pen > 0) new_line();
                for (std::size_t i = p.begin; i < p.end; ++i) {
                    // A piece that fits an empty line passes through here unbroken; a longer one
                    // breaks between characters. The pen > 0 test lets a single glyph wider than
                    // the limit stand on its own line instead of leaving an empty line before it.
                    if (pen > 0 && pen + widths[i] > limit) new_line();
                    place(paragraph, widths, i, i + 1);
                }
            }
        }
        new_line();
        start = stop + 1;
    }
    return layout;
}

}  // namespace engine
