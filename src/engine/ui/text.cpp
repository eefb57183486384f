#include "engine/ui/text.h"

#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_metrics.h"

namespace engine {

Text::Text(std::string name, std::string text)
    : Graphic(std::move(name), false), text_(std::move(text)) {
    set_color({0.196f, 0.196f, 0.196f, 1});
}

std::string Text::plain_text() const {
    return rich_text_ ? strip_rich_text(text_) : text_;
}

std::vector<TextRun> Text::runs(float alpha) const {
    Color c = final_color(alpha);
    if (!rich_text_) return {{text_, c}};
    return parse_rich_text(text_, c);
}

Vec2 Text::preferred_size_at(Vec2 size) const {
    float wrap_width = wrap_ ? size.x : 0;
    if (!measured_ || measured_->text != text_ || measured_->font != font_ ||
        measured_->size != font_size_ || measured_->wrap_width != wrap_width) {
        Vec2 m = TextMetrics::current().measure(plain_text(), font_, font_size_, wrap_width);
        measured_ = Measured{text_, font_, font_size_, wrap_width, m};
    }
    Vec2 m = measured_->result;
    return {m.x, m.y * line_spacing_};
}

void Text::draw(const WidgetFrame& frame, float alpha, std::vector<DrawCommand>& out) const {
    if (text_.empty() || final_color(alpha).a <= 0) return;
    ScreenPlacement at = place_on_screen(frame.to_screen, frame.rect);
    TextDraw d;
    d.corners = at.corners;
    d.rect = at.rect;
    d.rotation = at.rotation;
    d.runs = runs(alpha);
    d.face = font_;
    // The font size follows the vertical screen scale, so text grows with its widget.
    d.size = font_size_ * frame.to_screen.axis_scale().y;
    d.alignment = alignment_;
    d.wrap = wrap_;
    d.line_spacing = line_spacing_;
    d.color = final_color(alpha);
    d.source = this;
    out.emplace_back(std::move(d));
}

void fit_font_size(Text& text, float largest, float smallest) {
    const Vec2 room = text.size();
    for (float size = largest;; size -= 1) {
        text.set_font_size(size);
        const Vec2 need = text.preferred_size();
        // Going from 20 to 17 tries 20, 19, 18 and 17, then stops because 16 is below the limit,
        // even if 17 still does not fit.
        if ((need.x <= room.x && need.y <= room.y) || size - 1 < smallest) return;
    }
}

}  // namespace engine
