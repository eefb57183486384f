#pragma once
// The text measure of the window backend: the real fonts and the same line breaking the
// renderer draws with, so a text sized to fit is drawn on the lines it was measured on.
#include "engine/sdl/font_library.h"
#include "engine/ui/text_metrics.h"

namespace engine {

class FontMetrics : public TextMetrics {
  public:
    explicit FontMetrics(const FontLibrary& fonts) : fonts_(fonts) {}
    Vec2 measure(std::string_view plain_text, FontFace face, float size,
                 float wrap_width) const override;

  private:
    const FontLibrary& fonts_;
};

}  // namespace engine
