#pragma once
// Paints a frame's draw list with SDL_Renderer.
//
// An upright picture is drawn from a copy made once at the exact pixel size it is shown
// (nine-slice and filtering done then), and a text from a picture of the whole text
// composed once from the glyph atlas; each is then one unscaled copy per frame, which is
// what SDL's software renderer does fastest. Pictures turned by other than nothing, and
// radial fills, go through SDL_RenderGeometry as triangles. A vector picture shown much
// larger than it was decoded is rasterised again at the size shown first.
//
// On the software renderer, which paints into the window's surface, the last frame stays
// there, and only the parts where a command changed since are painted again.
#include <cstdint>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/sdl/backdrops.h"
#include "engine/sdl/font_library.h"
#include "engine/sdl/frame_damage.h"
#include "engine/sdl/glyph_atlas.h"
#include "engine/sdl/run_length_rows.h"
#include "engine/ui/draw_list.h"

struct SDL_Color;
struct SDL_Rect;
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

    // The next frame is painted whole, from black (the window's pixels may have been lost).
    void forget_frame() {
        damage_.forget();
        backdrops_.forget();
    }

    const GlyphAtlas& glyphs() const { return glyphs_; }
    // Pictures put on the renderer so far: copies at a shown size, and textures uploaded
    // for triangles (again only when their pixels changed).
    long pictures_made() const { return pictures_made_; }
    // Pixels painted for the last frame (all of them but what was kept as it was), and
    // where, when the frame is kept (the software renderer): only those need showing.
    long pixels_painted() const { return pixels_painted_; }
    const std::vector<PixelRect>& painted_areas() const { return painted_areas_; }
    bool keeps_frame() const { return keep_frame_; }
    // Text pictures composed so far (again only when a text, its size or colours change).
    long texts_made() const { return texts_made_; }

  private:
    struct Vertex {
        Vec2 screen;  // bottom-left origin
        Color color;
        Vec2 uv;  // v = 0 at the bottom
    };
    struct Made {  // a picture made for the renderer, dropped when unused for a while
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long last_used = 0;
        // Texts: where the picture's top-left lies from the text block's top-left
        // (pixels, y down), and the block's size.
        float left = 0, top = 0, block_w = 0, block_h = 0;
        // Copies: the picture they were made from (its address alone may be reused), and
        // whether every pixel is opaque (then copied without blending, which is faster).
        std::weak_ptr<Texture> owner;
        bool opaque = false;
        // Or no texture, the rows held as runs and drawn band by band (a background).
        std::shared_ptr<const RunLengthRows> kept;
    };
    struct Uploaded {
        std::weak_ptr<Texture> owner;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
    };
    struct Sharper {  // a vector picture rasterised again for the size it is shown at
        std::weak_ptr<Texture> source;
        int w = 0, h = 0;
        TextureRef sharp;
    };

    struct Rastering {  // a hidden vector picture being rasterised on a thread of its own
        std::weak_ptr<Texture> source;
        int w = 0, h = 0;
        std::future<TextureRef> sharp;
    };

    static std::size_t first_seen(std::span<const DrawCommand> commands, Vec2 screen);
    void paint_over_backdrops(std::span<const DrawCommand> commands, std::size_t seen,
                              const PixelRect& area);
    void paint(std::span<const DrawCommand> commands, std::size_t seen, const PixelRect& area,
               bool culled, std::size_t backdrop);
    bool may_be_backdrop(const DrawCommand& command, const PixelRect& bounds) const;
    std::vector<Painted> look_at(std::span<const DrawCommand> commands, std::size_t seen,
                                 std::vector<TextureRef>& shown);
    void touch_copies(std::span<const DrawCommand> commands, std::size_t seen);
    PixelRect around(const Rect& r, float margin) const;
    PixelRect clip_of(const Rect& r) const;
    static std::pair<int, int> copy_size(const ImageDraw& d);
    static ImageDraw as_image(const WorldSpriteDraw& d);
    static std::string copy_key(const ImageDraw& d, int w, int h);
    static std::pair<int, int> raster_size(const Texture& texture, Vec2 whole_shown);
    void raster_early(const ImageDraw& d);
    void draw_image(const ImageDraw& d);
    void draw_text(const TextDraw& d);
    void draw_line(const WorldLineDraw& d);
    void push_clip(const Rect& rect);
    void pop_clip();
    void apply_clip();
    PixelRect current_clip() const;

    // The copy of an upright picture at w × h pixels (nullptr when this frame's budget
    // for making copies is spent: the picture is then drawn as triangles).
    const Made* copy_at_size(const ImageDraw& d, int w, int h);
    using CopyEntry = std::unordered_map<std::string, Made>::iterator;
    const Made* finish_copy(Made& made, CopyEntry entry, const ImageDraw& d, int w, int h,
                            SDL_Texture* texture, bool opaque);
    // A picture's own pixels as a texture, written in place; `opaque` cleared when some
    // pixel lets what is under it show.
    static bool read_kept_rows(const Texture& picture, void* out, int pitch);
    bool draw_kept_rows(const RunLengthRows& kept, SDL_Color c, const SDL_Rect& part,
                        const SDL_Rect& at);
    bool band_for(int w);
    SDL_Texture* picture_as_is(const Texture& picture, bool& opaque);
    const Made* text_picture(const TextDraw& d);
    static Vec2 text_origin(const TextDraw& d, const Made& made);
    PixelRect text_bounds(const TextDraw& d);
    SDL_Texture* make_texture(int w, int h, const std::vector<std::uint32_t>& argb);

    // The pixels to draw a sprite from: its own, or a sharper rasterisation of its SVG
    // when the whole picture shows much larger than it was decoded.
    TextureRef source_for(const SpriteRef& sprite, Vec2 whole_shown);
    SDL_Texture* upload(const TextureRef& texture);
    void forget_unused();

    void draw_triangles(const ImageDraw& d);
    void add_patch(const Quad& q, const Rect& uv, Color color, float s0, float t0, float s1,
                   float t1, float u0, float v0, float u1, float v1);
    void add_quad(Vertex bl, const Vertex& tl, const Vertex& tr, const Vertex& br);
    void add_triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void flush(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    const FontLibrary& fonts_;
    GlyphAtlas glyphs_;
    float screen_height_ = 0;
    std::unordered_map<std::string, Made> copies_, texts_;
    std::unordered_map<const Texture*, Uploaded> uploaded_;
    std::unordered_map<const Texture*, Sharper> sharper_;
    std::unordered_map<const Texture*, Rastering> rastering_;
    std::vector<SDL_Vertex> batch_;
    std::vector<Rect> clips_;
    bool clipped_out_ = false;  // the current clip is empty: nothing shows
    // The software renderer keeps the last frame, and paints of it only what changed.
    bool keep_frame_ = false;
    FrameDamage damage_;
    PixelRect screen_, area_;        // the whole screen, and the part being painted
    std::vector<PixelRect> bounds_;  // per command of the frame: the pixels it may touch
    // The commands that touch any: their indices, each command's place among them, and
    // whether it may become a backdrop.
    std::vector<std::size_t> painted_at_, painted_of_;
    std::vector<bool> large_;
    Backdrops backdrops_;
    PixelRect drawing_;              // those of the command being painted
    std::vector<TextureRef> shown_;  // the pictures of the last frame's commands
    // Rows of a picture held as runs, written here as they are drawn (see draw_kept_rows).
    static constexpr int kBandRows = 64;
    SDL_Texture* band_ = nullptr;
    int band_w_ = 0;
    long copy_budget_ = 0;  // pixels of copies still to be made this frame
    long frames_ = 0;
    long pictures_made_ = 0, texts_made_ = 0;
    long pixels_painted_ = 0;
    std::vector<PixelRect> painted_areas_;
};

}  // namespace engine
