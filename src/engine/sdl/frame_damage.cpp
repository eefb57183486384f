#include "engine/sdl/frame_damage.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// How far ahead in last frame's commands one of this frame's is looked for: far enough
// to step over a closed tooltip or a dropped log line, short enough to stay cheap.
constexpr std::size_t kLookAhead = 64;
// Pixels two damaged rectangles may waste by being painted as the box round both.
constexpr long kMergeSlack = 4096;
// More rectangles than this are painted as the box round them all.
constexpr std::size_t kMostRects = 24;
// Rectangles merged pair by pair at most (merging costs the square of their number).
constexpr std::size_t kMostMerged = 256;

bool same(const Painted& a, const Painted& b) {
    return a.look == b.look && a.bounds == b.bounds;
}

// Merges rectangles that overlap or lie close, until no pair is worth merging.
void merge(std::vector<PixelRect>& rects) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const PixelRect both = rects[i].union_with(rects[j]);
                const long covered =
                    rects[i].area() + rects[j].area() - rects[i].intersection(rects[j]).area();
                if (both.area() - covered > kMergeSlack) continue;
                rects[i] = both;
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                j = i;  // rects[i] grew: look at every other one again
            }
    }
}

}  // namespace

PixelRect PixelRect::intersection(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::union_with(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    const int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<PixelRect> PixelRect::minus(const PixelRect& o) const {
    const PixelRect cut = intersection(o);
    if (cut.empty()) return {*this};
    std::vector<PixelRect> left;
    auto keep = [&](PixelRect r) {
        if (!r.empty()) left.push_back(r);
    };
    keep({x, y, w, cut.y - y});                                    // above
    keep({x, cut.y + cut.h, w, y + h - (cut.y + cut.h)});          // below
    keep({x, cut.y, cut.x - x, cut.h});                            // left
    keep({cut.x + cut.w, cut.y, x + w - (cut.x + cut.w), cut.h});  // right
    return left;
}

std::vector<PixelRect> FrameDamage::changed(std::vector<Painted> now, const PixelRect& screen) {
    std::vector<PixelRect> damaged = std::exchange(owed_, {});
    const bool whole = whole_ || screen != screen_;
    // Pair this frame's commands with last frame's in order; whatever is left unpaired
    // on either side is damage.
    paired_.assign(now.size(), kUnpaired);
    gone_.clear();
    std::size_t next = 0;                        // first of last frame's not yet paired or passed
    if (screen != screen_) next = last_.size();  // nothing is where it was
    for (std::size_t i = 0; i < now.size(); ++i) {
        const std::size_t end = std::min(last_.size(), next + kLookAhead);
        std::size_t found = next;
        while (found < end && !same(last_[found], now[i]))
            ++found;
        if (found == end) {
            damaged.push_back(now[i].bounds);
            continue;
        }
        for (; next < found; ++next)
            gone_.push_back({next, last_[next].bounds});
        paired_[i] = found;
        next = found + 1;
    }
    for (; next < last_.size(); ++next)
        gone_.push_back({next, last_[next].bounds});
    for (const Gone& g : gone_)
        damaged.push_back(g.bounds);
    last_ = std::move(now);
    screen_ = screen;
    whole_ = false;
    if (whole) return {screen};

    long area = 0;
    for (PixelRect& r : damaged) {
        r = r.intersection(screen);
        area += r.area();
    }
    std::erase_if(damaged, [](const PixelRect& r) { return r.empty(); });
    if (area >= 2 * screen.area()) return {screen};  // no need to merge them to know
    if (damaged.size() <= kMostMerged) merge(damaged);
    if (damaged.size() > kMostRects) {
        PixelRect box;
        for (const PixelRect& r : damaged)
            box = box.union_with(r);
        damaged = {box};
    }
    area = 0;
    for (const PixelRect& r : damaged)
        area += r.area();
    // Painting most of the screen in parts costs more than painting it whole.
    if (area * 4 >= screen.area() * 3) return {screen};
    return damaged;
}

}  // namespace engine
