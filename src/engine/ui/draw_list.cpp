#include "engine/ui/draw_list.h"

#include <algorithm>

#include "engine/app.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tree.h"
#include "engine/world/camera.h"
#include "engine/world/line_node.h"
#include "engine/world/sprite_node.h"

namespace engine {

namespace {
struct World {
    std::vector<const Camera*> cameras;
    std::vector<const WorldNode*> drawn;  // sprites and lines, in tree order
};

void collect_world(const Node& n, World& w) {
    if (!n.active_self() || n.destroy_pending()) return;
    if (!n.as_widget()) {  // a widget is never a camera nor drawn in the world
        if (auto* c = dynamic_cast<const Camera*>(&n)) w.cameras.push_back(c);
        if (dynamic_cast<const SpriteNode*>(&n) || dynamic_cast<const LineNode*>(&n))
            w.drawn.push_back(static_cast<const WorldNode*>(&n));
    }
    for (std::size_t i = 0; i < n.child_count(); ++i)
        collect_world(n.child(i), w);
}

int sort_order_of(const WorldNode* n) {
    if (auto* s = dynamic_cast<const SpriteNode*>(n)) return s->sort_order();
    return static_cast<const LineNode*>(n)->sort_order();
}

WorldSpriteDraw sprite_command(const SpriteNode& s, const Camera& cam, Vec2 screen) {
    WorldSpriteDraw d;
    Quad q = s.world_corners();
    for (auto& p : q)
        p = cam.world_to_screen(p, screen);
    d.corners = q;
    // Opposite corners average to the centre, and the side lengths are measured along the edges,
    // so they hold for a turned quad, where an upright bounding box would be too large.
    Vec2 centre = (q[0] + q[2]) / 2;
    float w = distance(q[0], q[3]), h = distance(q[0], q[1]);
    d.rect = {centre.x - w / 2, centre.y - h / 2, w, h};
    d.rotation = s.world_transform().rotation_degrees();
    d.sprite = s.sprite();
    if (auto& sp = s.sprite(); sp && sp->texture) {
        float tw = static_cast<float>(sp->texture->width());
        float th = static_cast<float>(sp->texture->height());
        // An empty rect means the whole texture, so uv keeps its default of 0, 0, 1, 1. Otherwise
        // a rect of 64, 0, 64, 128 in a 256 × 128 texture gives 0.25, 0, 0.25, 1.
        if (sp->rect.w > 0 && sp->rect.h > 0)
            d.uv = {sp->rect.x / tw, sp->rect.y / th, sp->rect.w / tw, sp->rect.h / th};
    }
    d.color = s.color();
    d.sort_order = s.sort_order();
    d.source = &s;
    return d;
}

WorldLineDraw line_command(const LineNode& l, const Camera& cam, Vec2 screen) {
    // Line widths are in world units, so they are scaled by this camera's pixels per unit and
    // differ between cameras.
    float ppu = cam.pixels_per_unit(screen);
    return {cam.world_to_screen(l.world_start(), screen),
            cam.world_to_screen(l.world_end(), screen),
            l.start_width() * ppu,
            l.end_width() * ppu,
            l.color(),
            l.sort_order(),
            &l};
}

void draw_world(std::span<Node* const> roots, Vec2 screen, std::vector<DrawCommand>& out) {
    World w;
    for (Node* r : roots)
        if (r) collect_world(*r, w);
    // Without a camera the world adds no commands; the canvases are still drawn by the caller.
    if (w.cameras.empty()) return;
    // Cameras of greater depth paint later, over the others. The stable sorts keep tree order
    // among equals, so overlapping sprites with the same order do not swap from frame to frame.
    std::stable_sort(w.cameras.begin(), w.cameras.end(),
                     [](auto* a, auto* b) { return a->depth() < b->depth(); });
    std::stable_sort(w.drawn.begin(), w.drawn.end(),
                     [](auto* a, auto* b) { return sort_order_of(a) < sort_order_of(b); });
    for (const Camera* cam : w.cameras) {
        out.emplace_back(ClipPush{cam->pixel_rect(screen)});
        for (const WorldNode* n : w.drawn) {
            if (auto* s = dynamic_cast<const SpriteNode*>(n)) {
                if (s->sprite() && s->color().a > 0)
                    out.emplace_back(sprite_command(*s, *cam, screen));
            } else {
                out.emplace_back(line_command(*static_cast<const LineNode*>(n), *cam, screen));
            }
        }
        out.emplace_back(ClipPop{});
    }
}
}  // namespace

std::vector<DrawCommand> build_draw_list(App& app) {
    // The kept tree is walked first, so at equal sort order its sprites and lines are painted
    // beneath the scene's.
    Node* roots[] = {&app.kept_root(), &app.scene_root()};
    return build_draw_list(roots, app.backend().screen_size());
}

std::vector<DrawCommand> build_draw_list(std::span<Node* const> roots, Vec2 screen) {
    std::vector<DrawCommand> out;
    draw_world(roots, screen, out);
    auto layers = ui_tree::layers(roots);
    ui_tree::refresh_layouts(layers);
    for (const Canvas* layer : layers)
        ui_tree::draw_layer(*layer, screen, out);
    return out;
}

// A full-screen panel with an opaque plain backdrop hides everything drawn before it (the
// map under the storage screen): the software renderer is spared painting it. Only a cover
// outside every clip counts, so the clips stay paired.
void drop_hidden(std::vector<DrawCommand>& commands, Vec2 screen) {
    // Rotation must be 0 because rect describes the unrotated shape and matches the real quad only
    // then. A partly filled image leaves some of the screen uncovered, so it does not count.
    const auto covers = [screen](const DrawCommand& c) {
        const auto* image = std::get_if<ImageDraw>(&c);
        return image && !image->sprite && image->color.a >= 1 && image->rotation == 0 &&
               (image->type != ImageType::filled || image->fill_amount >= 1) &&
               image->rect.x <= 0 && image->rect.y <= 0 &&
               image->rect.x + image->rect.w >= screen.x &&
               image->rect.y + image->rect.h >= screen.y;
    };
    std::size_t cover = 0;
    int clips = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (std::holds_alternative<ClipPush>(commands[i])) ++clips;
        if (std::holds_alternative<ClipPop>(commands[i])) --clips;
        if (clips == 0 && covers(commands[i])) cover = i;
    }
    // The cover itself stays as the first command. For push, sprite, pop, cover, text, the cover
    // is at index 3 and two commands remain. With no cover found the index is 0 and nothing is
    // erased.
    commands.erase(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(cover));
}

}  // namespace engine
