#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <optional>

#include "engine/ui/canvas.h"

namespace engine::ui_tree {

namespace {
bool shown(const Node& n) {
    return n.active_self() && !n.destroy_pending();
}

// A child drawn with its parent (a nested canvas that overrides sorting is not).
const Widget* inline_child(const Node& n) {
    if (!shown(n)) return nullptr;
    const Widget* w = n.as_widget();
    return w && !w->is_layer() ? w : nullptr;
}

void collect_layers(Node& n, std::vector<Canvas*>& out) {
    if (!shown(n)) return;
    // Only canvases are layers.
    if (auto* w = n.as_widget(); w && w->is_layer()) out.push_back(static_cast<Canvas*>(w));
    for (std::size_t i = 0; i < n.child_count(); ++i)
        collect_layers(n.child(i), out);
}

// Alpha handed to a layer by groups above it, or nullopt when an ancestor hides it.
std::optional<float> inherited_alpha(const Canvas& layer, bool for_raycast) {
    float alpha = 1;
    for (const Node* n = layer.parent(); n; n = n->parent()) {
        if (!shown(*n)) return std::nullopt;
        if (auto* w = n->as_widget()) {
            if (for_raycast && !w->group_blocks_raycasts()) return std::nullopt;
            alpha *= w->group_alpha();
        }
    }
    return alpha;
}

Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rects that do not meet give zero size, not a negative one: spans 0 to 10 and 20 to 25 give
    // x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void draw_widget(const Widget& w, const WidgetFrame& f, float alpha, std::optional<Rect> clip,
                 Vec2 screen, std::vector<DrawCommand>& out) {
    // Group alphas multiply on the way down: 0.5 inside 0.5 draws at 0.25. At zero the whole
    // subtree is skipped.
    alpha *= w.group_alpha();
    if (alpha <= 0) return;
    w.draw(f, alpha, out);
    if (w.child_count() == 0) return;
    bool clips = w.clips_children();
    if (clips) {
        // The clip starts after the widget's own draw, so it affects only the children. It is the
        // upright bounding box of the corners, even for a rotated widget.
        Rect r = bounds_of(f.corners());
        clip = clip ? intersect(*clip, r) : r;
        // The pushed rect is already cut by the outer clips. Each push needs the pop after the
        // loop.
        out.emplace_back(ClipPush{*clip});
    }
    for (std::size_t i = 0; i < w.child_count(); ++i)
        if (const Widget* c = inline_child(w.child(i))) {
            WidgetFrame cf = c->place(&f, screen);
            draw_widget(*c, cf, alpha, clip, screen, out);
        }
    if (clips) out.emplace_back(ClipPop{});
}

void hit_widget(Widget& w, const WidgetFrame& f, Vec2 screen, Vec2 point,
                std::vector<RaycastHit>& out) {
    if (!w.group_blocks_raycasts()) return;
    auto inverse = f.to_screen.inverse();
    // A transform with no inverse, such as zero scale, covers no area, so nothing below it can be
    // hit either.
    if (!inverse) return;
    Vec2 local = inverse->apply(point);
    if (w.raycast_hit(local, f.rect)) out.push_back({&w, w.tag(), point});
    if (w.clips_children() && !f.rect.contains(local)) return;
    for (std::size_t i = 0; i < w.child_count(); ++i)
        if (const Widget* c = inline_child(w.child(i))) {
            WidgetFrame cf = c->place(&f, screen);
            hit_widget(const_cast<Widget&>(*c), cf, screen, point, out);
        }
}

void refresh(Widget& w) {
    // Parents are laid out before their children, which may depend on the size they are given.
    w.refresh_layout();
    for (std::size_t i = 0; i < w.child_count(); ++i)
        if (const Widget* c = inline_child(w.child(i))) refresh(const_cast<Widget&>(*c));
}
}  // namespace

std::vector<Canvas*> layers(std::span<Node* const> roots) {
    std::vector<Canvas*> out;
    for (Node* r : roots)
        if (r) collect_layers(*r, out);
    // The sort must be stable to keep tree order between equal sort orders.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sort_order() < b->sort_order(); });
    return out;
}

void refresh_layouts(std::span<Canvas* const> layers) {
    for (Canvas* c : layers)
        refresh(*c);
}

void refresh_layouts(Widget& root) {
    refresh(root);
}

void draw_layer(const Canvas& layer, Vec2 screen, std::vector<DrawCommand>& out) {
    auto alpha = inherited_alpha(layer, false);
    if (!alpha) return;
    draw_widget(layer, layer.frame_on(screen), *alpha, std::nullopt, screen, out);
}

std::vector<RaycastHit> raycast(std::span<Canvas* const> layers, Vec2 screen, Vec2 point) {
    std::vector<RaycastHit> all;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if (!inherited_alpha(**it, true)) continue;
        std::vector<RaycastHit> in_layer;
        hit_widget(**it, (*it)->frame_on(screen), screen, point, in_layer);
        all.insert(all.end(), in_layer.rbegin(), in_layer.rend());
    }
    return all;
}

}  // namespace engine::ui_tree
