#pragma once
// Line breaking for drawn and measured text alike: lines break at '\n' always and, when a
// wrap width is given, between any two CJK characters, at spaces between Latin words,
// and inside a word only when it is longer than the line. Closing punctuation never
// starts a line and opening punctuation never ends one. A space where a line breaks is
// swallowed.
#include <functional>
#include <span>
#include <vector>

namespace engine {

struct LayoutChar {
    char32_t c;
    int run = 0;  // which colour run it belongs to
};

struct LaidGlyph {
    char32_t c;
    int run;
    int line;
    float x;  // pen position from the line's start
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;   // line breaks and swallowed spaces left out
    std::vector<float> line_widths;  // trailing spaces not counted
    float width() const;
};

TextLayout lay_out_text(std::span<const LayoutChar> text, float wrap_width,
                        const std::function<float(char32_t)>& advance);

}  // namespace engine
