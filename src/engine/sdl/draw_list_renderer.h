#pragma once
// Paints a frame's draw list with SDL_Renderer: every picture quad (rotated, filled,
// nine-sliced) as triangles through SDL_RenderGeometry, every text as one batch of glyph
// quads from the atlas, clipped where the list says. Pictures are uploaded once per
// version of their texture; a vector picture shown much larger than it was decoded is
// rasterised again at the size shown.
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/sdl/font_library.h"
#include "engine/sdl/glyph_atlas.h"
#include "engine/ui/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class DrawListRenderer {
  public:
    DrawListRenderer(SDL_Renderer* renderer, const FontLibrary& fonts);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Clears the screen to black and paints the commands in order.
    void draw(std::span<const DrawCommand> commands, Vec2 screen_size);

    const GlyphAtlas& glyphs() const { return glyphs_; }
    // Texture uploads so far (a picture counts again only when its pixels changed).
    long uploads() const { return uploads_; }

  private:
    struct Uploaded {
        std::weak_ptr<Texture> owner;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
    };
    struct Vertex {
        Vec2 screen;  // bottom-left origin
        Color color;
        Vec2 uv;  // v = 0 at the bottom
    };

    void draw_image(const ImageDraw& d);
    void draw_text(const TextDraw& d);
    void draw_world_sprite(const WorldSpriteDraw& d);
    void draw_line(const WorldLineDraw& d);
    void push_clip(const Rect& rect);
    void pop_clip();
    void apply_clip();

    // The texture to draw a sprite with: its own, or a sharper rasterisation of its SVG
    // when the whole picture would show much larger than it was decoded.
    SDL_Texture* texture_for(const SpriteRef& sprite, Vec2 whole_shown);
    SDL_Texture* upload(const TextureRef& texture);
    void forget_dead_textures();

    // Adds the part (s0..s1, t0..t1) of a quad to the batch, s across and t up, mapping
    // the quad's corners and the uv rectangle alike.
    void add_patch(const Quad& q, const Rect& uv, Color color, float s0, float t0, float s1,
                   float t1, float u0, float v0, float u1, float v1);
    void add_quad(Vertex bl, const Vertex& tl, const Vertex& tr, const Vertex& br);
    void add_triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void flush(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    GlyphAtlas glyphs_;
    const FontLibrary& fonts_;
    float screen_height_ = 0;
    std::unordered_map<const Texture*, Uploaded> textures_;
    // Vector pictures rasterised again for the size they are shown at.
    struct Sharper {
        std::weak_ptr<Texture> source;
        int w = 0, h = 0;
        TextureRef sharp;
    };
    std::unordered_map<const Texture*, Sharper> sharper_;
    std::vector<SDL_Vertex> batch_;
    std::vector<Rect> clips_;
    bool clipped_out_ = false;  // the current clip is empty: nothing shows
    long uploads_ = 0;
    long frames_ = 0;
};

}  // namespace engine
