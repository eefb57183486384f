#pragma once
// How big a text is. The built-in measure is an approximation good enough for headless
// runs (a CJK character is `size` wide, any other 0.55 × size, a line 1.2 × size high);
// the window backend installs one that asks the real fonts.
#include <memory>
#include <string_view>

#include "engine/math.h"
#include "engine/ui/ui_types.h"

namespace engine {

class TextMetrics {
  public:
    virtual ~TextMetrics() = default;

    // Width and height of plain text (no tags) at a font size; lines wrap at wrap_width
    // when it is positive, and break at '\n' always.
    virtual Vec2 measure(std::string_view plain_text, FontFace face, float size,
                         float wrap_width) const;

    // Replaces the measure used everywhere; nullptr restores the built-in one.
    static void install(std::unique_ptr<TextMetrics> metrics);
    static const TextMetrics& current();
};

// True for characters drawn a full em wide (CJK ideographs, kana, hangul, full-width
// forms and punctuation).
bool is_wide_char(char32_t c);

}  // namespace engine
