#pragma once
// What a frame shows, as a flat list of commands in paint order, for the window backend:
// first every camera's world (sprites and lines by sort order), then the canvases by sort
// order, each one's widgets depth-first in sibling order (later siblings in front).
//
// Everything is in screen pixels with the origin at the BOTTOM-LEFT and y up; a backend
// drawing top-down flips y (y_sdl = screen_height - y). Colours are final: the widget's
// colour times its tint times the alpha of its canvas groups.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"
#include "engine/ui/ui_types.h"

namespace engine {

class App;
class Node;

// Corner order everywhere: bottom-left, top-left, top-right, bottom-right (of the
// unrotated rectangle, after rotation).
using Quad = std::array<Vec2, 4>;

// The smallest upright rectangle holding the quad.
inline Rect bounds_of(const Quad& q) {
    Vec2 lo = q[0], hi = q[0];
    for (Vec2 p : q) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

struct ImageDraw {
    Quad corners;         // the exact quad on screen
    Rect rect;            // the same quad unrotated: centred where the quad is centred
    float rotation = 0;   // degrees counter-clockwise about the rect's centre
    SpriteRef sprite;     // nullptr: a plain rectangle of `color`
    Rect uv{0, 0, 1, 1};  // sprite region in normalised texture coordinates, v = 0 at bottom
    Color color;
    ImageType type = ImageType::simple;
    FillMethod fill_method = FillMethod::horizontal;
    int fill_origin = 0;
    float fill_amount = 1;
    bool fill_clockwise = true;  // radial fills
    // Nine-slice insets (type sliced): on screen in pixels and in the texture as fractions
    // of its size; x = left, y = bottom, w = right, h = top.
    Rect border_px;
    Rect border_uv;
    const Node* source = nullptr;  // the widget drawn (for debugging and screenshots)
};

struct TextRun {
    std::string text;  // plain UTF-8, tags removed
    Color color;       // final colour of this run
};

struct TextDraw {
    Quad corners;
    Rect rect;           // unrotated, as for images
    float rotation = 0;  // degrees counter-clockwise about the rect's centre
    std::vector<TextRun> runs;
    FontFace face = FontFace::body;
    float size = 0;  // font size in screen pixels (canvas scale applied)
    TextAnchor alignment = TextAnchor::upper_left;
    bool wrap = true;
    float line_spacing = 1;  // multiple of the font's line height
    Color color;             // the text's base colour × alpha (runs carry their own)
    const Node* source = nullptr;
};

struct WorldSpriteDraw {
    Quad corners;  // on screen, after the camera
    Rect rect;
    float rotation = 0;
    SpriteRef sprite;
    Rect uv{0, 0, 1, 1};
    Color color;
    int sort_order = 0;
    const Node* source = nullptr;
};

struct WorldLineDraw {
    Vec2 from, to;                       // on screen
    float from_width = 1, to_width = 1;  // pixels
    Color color;
    int sort_order = 0;
    const Node* source = nullptr;
};

// Clips what follows to `rect` (already intersected with any enclosing clip) until the
// matching pop, which restores the enclosing clip.
struct ClipPush {
    Rect rect;
};
struct ClipPop {};

using DrawCommand =
    std::variant<ImageDraw, TextDraw, WorldSpriteDraw, WorldLineDraw, ClipPush, ClipPop>;

// The running App's frame: its kept nodes and its scene.
std::vector<DrawCommand> build_draw_list(App& app);
// The frame made by these trees on a screen of this size.
std::vector<DrawCommand> build_draw_list(std::span<Node* const> roots, Vec2 screen_size);
// Removes the commands hidden under the last opaque plain rectangle covering the screen.
void drop_hidden(std::vector<DrawCommand>& commands, Vec2 screen);

}  // namespace engine
