#pragma once
// A text. The string is kept exactly as set (tags included); drawing parses its colour
// tags (see rich_text.h) unless rich text is off.
#include <optional>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Text : public Graphic {
  public:
    explicit Text(std::string name = {}, std::string text = {});

    const std::string& text() const { return text_; }
    void set_text(std::string text) {
        if (text == text_) return;
        text_ = std::move(text);
        placement_changed();  // its size may place its siblings
    }
    FontFace font() const { return font_; }
    void set_font(FontFace face) { set_placement(font_, face); }
    float font_size() const { return font_size_; }
    void set_font_size(float size) { set_placement(font_size_, size); }
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor a) { alignment_ = a; }
    bool wrap() const { return wrap_; }
    void set_wrap(bool on) { set_placement(wrap_, on); }
    float line_spacing() const { return line_spacing_; }
    void set_line_spacing(float s) { set_placement(line_spacing_, s); }
    bool rich_text() const { return rich_text_; }
    void set_rich_text(bool on) { set_placement(rich_text_, on); }

    // The text as shown (colour tags removed when rich text is on).
    std::string plain_text() const;
    // The runs drawn, each with its final colour (alpha as given).
    std::vector<TextRun> runs(float alpha = 1) const;

    // The measured size, wrapping at the current width when wrap is on.
    Vec2 preferred_size() const override { return preferred_size_at(size()); }
    Vec2 preferred_size_at(Vec2 size) const override;
    void draw(const WidgetFrame& frame, float alpha, std::vector<DrawCommand>& out) const override;

  private:
    std::string text_;
    FontFace font_ = FontFace::body;
    float font_size_ = 36;
    TextAnchor alignment_ = TextAnchor::upper_left;
    bool wrap_ = true;
    float line_spacing_ = 1;
    bool rich_text_ = true;

    struct Measured {
        std::string text;
        FontFace font;
        float size, wrap_width;
        Vec2 result;
    };
    mutable std::optional<Measured> measured_;
};

// Sets the largest font size from `largest` down to `smallest` at which the text, wrapped
// at its rect's width, fits its rect: a long title in a narrow slot shrinks instead of
// spilling over its neighbours, a short one keeps `largest`.
void fit_font_size(Text& text, float largest, float smallest);

}  // namespace engine
