#pragma once
// Large pictures that have held still for a while, kept with everything under them: the
// frame's pixels inside such a picture right after it is painted. A changed part of the
// frame inside one is painted from those pixels (one opaque copy) and the commands above
// it, not from black up, so a see-through panel is not blended again under every text
// that changes on it.
//
// A backdrop is right while its picture and every command under it that meets it are
// painted as they were; anything under it that changes drops it, and it is taken again
// once everything has held still for half a second.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/sdl/frame_damage.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Backdrops {
  public:
    static constexpr std::size_t kNone = FrameDamage::kUnpaired;

    explicit Backdrops(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~Backdrops();
    Backdrops(const Backdrops&) = delete;
    Backdrops& operator=(const Backdrops&) = delete;

    // Follows the backdrops to this frame's commands, as `damage` paired them with the
    // last frame's; `bounds` are this frame's commands' and `large` says which may have
    // a backdrop. Returns where to paint again next frame so backdrops can be taken.
    std::vector<PixelRect> follow(const FrameDamage& damage, const std::vector<PixelRect>& bounds,
                                  const std::vector<bool>& large);
    // The backdrop meeting `area` that lies highest (its command's index), or kNone.
    std::size_t under(const PixelRect& area) const;
    PixelRect bounds(std::size_t command) const { return bounds_[command]; }
    // Copies the backdrop's pixels inside `piece` to the renderer's target.
    void lay(std::size_t command, const PixelRect& piece);
    // The command has just been painted in a pass over `area`: a settled one without a
    // backdrop takes the frame's pixels inside it as its backdrop.
    void painted(std::size_t command, const PixelRect& area);
    // Drops every backdrop (the next frame, painted whole, takes those settled again).
    void forget();

  private:
    struct Kept {
        std::size_t at;  // its command, in this frame
        SDL_Texture* pixels;
        long area;
    };
    bool disturbed(std::size_t command, const FrameDamage& damage,
                   const std::vector<std::size_t>& fresh) const;
    const Kept* find(std::size_t command) const;

    SDL_Renderer* renderer_;
    std::vector<Kept> kept_;
    std::vector<PixelRect> bounds_;
    std::vector<int> settled_;  // per command: frames it and what is under it held still
    std::vector<std::size_t> settled_wanting_;  // settled long enough, without a backdrop
    long kept_pixels_ = 0;
};

}  // namespace engine
