#pragma once
// The game's two faces (found by font_files.h): AR PL UKai (brush script) for titles and
// names, WenQuanYi Micro Hei for body text. A character missing from one face is taken
// from the other.
//
// Layout metrics come from one reference size scaled linearly, so a text measures the
// same in canvas units and on screen at any zoom; glyph pictures are rendered at the
// whole pixel size they are shown.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/ui_types.h"

struct SDL_Surface;
struct _TTF_Font;

namespace engine {

// Which families to look for (tests ask for ones that do not exist).
struct FontChoice {
    std::string title_family = "AR PL UKai CN";
    std::string body_family = "WenQuanYi Micro Hei";
};

class FontLibrary {
  public:
    // Finds the faces. When neither family is installed, logs one error naming the two
    // Debian packages and returns nullptr; when only one is, it serves both faces.
    static std::unique_ptr<FontLibrary> find(const FontChoice& choice = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Pen advance of a character, in pixels at font size `size`.
    float advance(FontFace face, char32_t c, float size) const;
    // Distance between baselines, and from the top of a line to its baseline.
    float line_height(FontFace face, float size) const;
    float ascent(FontFace face, float size) const;

    // A character drawn white (alpha = coverage) at a whole pixel size, and where the
    // picture's top-left corner lies from the pen on the baseline (pixels, y down).
    // nullptr for characters with nothing to draw. The caller frees the surface.
    struct GlyphImage {
        SDL_Surface* surface = nullptr;
        int left = 0, top = 0;
    };
    GlyphImage render(FontFace face, int pixel_size, char32_t c) const;

    const std::string& file(FontFace face) const { return faces_[index(face)].file; }
    // Names this pair of faces' files in the cache folder (see font_cache.h).
    const std::string& cache_key() const { return cache_key_; }

  private:
    struct Face {
        std::string file;
        long index = 0;
        mutable std::map<int, _TTF_Font*> sizes;
        mutable std::unordered_map<char32_t, float> advances;  // per pixel of font size
    };
    FontLibrary() = default;
    static int index(FontFace face) { return face == FontFace::title ? 1 : 0; }
    _TTF_Font* font(int face, int pixel_size) const;
    // The face that has the character (the asked one, else the other).
    int face_for(FontFace face, char32_t c) const;

    // The advances measured at earlier starts, and those measured now kept for later ones.
    void read_advances();
    void keep_advances() const;

    Face faces_[2];  // body, title
    bool ttf_ready_ = false;
    std::string cache_key_;
    mutable bool advances_added_ = false;
};

}  // namespace engine
