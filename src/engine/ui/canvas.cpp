#include "engine/ui/canvas.h"

#include "engine/log.h"
#include "engine/screen.h"

namespace engine {

namespace {
float g_ui_scale = 1;
}  // namespace

Canvas::Canvas(std::string name) : Widget(std::move(name)) {}

float Canvas::ui_scale() {
    return g_ui_scale;
}

void Canvas::set_ui_scale(float scale) {
    if (!(scale > 0)) {
        log::warning("UI scale must be positive; kept " + std::to_string(g_ui_scale));
        return;
    }
    g_ui_scale = scale;
    layout_changed();
}

float Canvas::scale_factor() const {
    return scale_factor_on(Screen::size());
}

float Canvas::scale_factor_on(Vec2 screen) const {
    if (reference_.x <= 0 || reference_.y <= 0) return g_ui_scale;
    return std::min(screen.x / reference_.x, screen.y / reference_.y) * g_ui_scale;
}

bool Canvas::is_layer() const {
    return override_sorting_ || !(parent() && parent()->as_widget());
}

WidgetFrame Canvas::place(const WidgetFrame* parent, Vec2 screen_size) const {
    if (parent) return Widget::place(parent, screen_size);
    float s = scale_factor_on(screen_size);
    // At UI scale 1.25, 1080 × 1920 becomes 864 × 1536 units, each drawn 1.25 times larger, so the
    // canvas covers the same pixels.
    Vec2 units = reference_ / g_ui_scale;
    return {Affine::translate(screen_size / 2) * Affine::scale({s, s}),
            {-units.x / 2, -units.y / 2, units.x, units.y}};
}

}  // namespace engine
