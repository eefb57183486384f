/*
 * Decodes the text, breaks it into lines with the font's own advances, and returns the layout's
 * width with a height of line count times line height.
 */
#include "engine/sdl/font_metrics.h"

#include "engine/sdl/text_layout.h"
#include "engine/ui/utf8.h"

namespace engine {

Vec2 FontMetrics::measure(std::string_view plain_text, FontFace face, float size,
                          float wrap_width) const {
    std::vector<LayoutChar> chars;
    for (char32_t c : utf8::decode(plain_text))
        chars.push_back({c, 0});
    const TextLayout layout =
        lay_out_text(chars, wrap_width, [&](char32_t c) { return fonts_.advance(face, c, size); });
    // Three lines at a line height of 20 measure 60 high.
    return {layout.width(),
            static_cast<float>(layout.line_widths.size()) * fonts_.line_height(face, size)};
}

}  // namespace engine
