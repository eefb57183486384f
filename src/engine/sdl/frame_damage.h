#pragma once
// Which parts of a frame need painting again, found by comparing what each command of the
// frame leaves on the screen with what the last frame's commands left.
//
// Each painted command is given as its look (a digest of everything that decides its
// pixels, its clip included) and the pixels it may touch. A pixel outside the bounds of
// every command that is new, gone or changed is covered by the same commands in the same
// order as last frame, so it comes out the same: only the changed bounds are painted.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of whole pixels, top-left origin (as the renderer counts them).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
    bool empty() const { return w <= 0 || h <= 0; }
    long area() const { return empty() ? 0 : static_cast<long>(w) * h; }
    PixelRect intersection(const PixelRect& o) const;
    PixelRect union_with(const PixelRect& o) const;  // the box round both
    bool overlaps(const PixelRect& o) const { return !intersection(o).empty(); }
    std::vector<PixelRect> minus(const PixelRect& o) const;  // at most four
};

// What one command leaves on the frame.
struct Painted {
    std::uint64_t look = 0;
    PixelRect bounds;  // within its clip; a command that shows nothing is not given
};

class FrameDamage {
  public:
    // The parts of `screen` to paint again for a frame of these commands (in paint
    // order), as a few rectangles; the whole screen after forget() or a change of size.
    std::vector<PixelRect> changed(std::vector<Painted> now, const PixelRect& screen);
    // The next frame paints these pixels again whatever it holds (a picture drawn in a
    // stand-in way this frame).
    void repaint_next(const PixelRect& rect) { owed_.push_back(rect); }
    // The next frame paints everything (what was painted is gone).
    void forget() { whole_ = true; }

    // How the last changed() paired the frames: for each of its commands, the index of
    // the same command in the frame before, or kUnpaired; and those of the frame before
    // that were left unpaired (at their index there).
    static constexpr std::size_t kUnpaired = static_cast<std::size_t>(-1);
    struct Gone {
        std::size_t at;
        PixelRect bounds;
    };
    const std::vector<std::size_t>& paired() const { return paired_; }
    const std::vector<Gone>& gone() const { return gone_; }

  private:
    std::vector<Painted> last_;
    std::vector<std::size_t> paired_;
    std::vector<Gone> gone_;
    std::vector<PixelRect> owed_;
    PixelRect screen_;
    bool whole_ = true;
};

}  // namespace engine
