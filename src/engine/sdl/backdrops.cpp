#include "engine/sdl/backdrops.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

// Frames a picture and what is under it hold still before it becomes a backdrop.
constexpr int kSettle = 30;
// Frames between repaints asked for a settled picture still without its backdrop.
constexpr int kRetry = 60;
// Pixels of backdrops kept at most, in screens.
constexpr long kMostScreens = 2;

}  // namespace

Backdrops::~Backdrops() {
    forget();
}

void Backdrops::forget() {
    for (const Kept& k : kept_)
        SDL_DestroyTexture(k.pixels);
    kept_.clear();
    kept_pixels_ = 0;
}

bool Backdrops::disturbed(std::size_t command, const FrameDamage& damage,
                          const std::vector<std::size_t>& fresh) const {
    const PixelRect& b = bounds_[command];
    for (std::size_t j : fresh)
        if (j < command && bounds_[j].overlaps(b)) return true;
    const std::size_t was = damage.paired()[command];
    for (const FrameDamage::Gone& g : damage.gone())
        if (g.at < was && g.bounds.overlaps(b)) return true;
    return false;
}

std::vector<PixelRect> Backdrops::follow(const FrameDamage& damage,
                                         const std::vector<PixelRect>& bounds,
                                         const std::vector<bool>& large) {
    const std::vector<std::size_t>& paired = damage.paired();
    bounds_ = bounds;
    std::vector<std::size_t> fresh;  // this frame's commands that are new or changed
    for (std::size_t i = 0; i < paired.size(); ++i)
        if (paired[i] == kNone) fresh.push_back(i);
    std::vector<int> settled(bounds.size(), -1);
    std::vector<std::size_t> now_at(settled_.size(), kNone);  // last frame's → this one's
    std::vector<PixelRect> wanted;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        if (paired[i] != kNone && paired[i] < now_at.size()) now_at[paired[i]] = i;
        if (!large[i]) continue;
        const std::size_t was = paired[i];
        const bool held = was != kNone && was < settled_.size() && settled_[was] >= 0 &&
                          !disturbed(i, damage, fresh);
        settled[i] = held ? settled_[was] + 1 : 0;
    }
    std::erase_if(kept_, [&](Kept& k) {
        const std::size_t i = k.at < now_at.size() ? now_at[k.at] : kNone;
        if (i != kNone && settled[i] > 0) {
            k.at = i;
            return false;
        }
        kept_pixels_ -= k.area;
        SDL_DestroyTexture(k.pixels);
        return true;
    });
    settled_ = std::move(settled);
    settled_wanting_.clear();
    for (std::size_t i = 0; i < settled_.size(); ++i) {
        if (settled_[i] < kSettle || find(i)) continue;
        settled_wanting_.push_back(i);
        // Painted whole next frame, so a pass holds all of it when it is painted (and
        // again now and then, should something have cut that pass).
        if ((settled_[i] - kSettle) % kRetry == 0) wanted.push_back(bounds[i]);
    }
    return wanted;
}

std::size_t Backdrops::under(const PixelRect& area) const {
    std::size_t best = kNone;
    for (const Kept& k : kept_)
        if (bounds_[k.at].overlaps(area) && (best == kNone || k.at > best)) best = k.at;
    if (best == kNone) return best;
    // A settled picture waiting to be taken is taken only from a pass that holds all of
    // it: a lower backdrop must not cut it in two.
    for (std::size_t w : settled_wanting_) {
        const PixelRect& b = bounds_[w];
        if (w > best && area.intersection(b) == b && bounds_[best].intersection(b) != b && !find(w))
            return kNone;
    }
    return best;
}

const Backdrops::Kept* Backdrops::find(std::size_t command) const {
    for (const Kept& k : kept_)
        if (k.at == command) return &k;
    return nullptr;
}

void Backdrops::lay(std::size_t command, const PixelRect& piece) {
    const Kept* k = find(command);
    if (!k) return;
    const PixelRect& b = bounds_[command];
    const SDL_Rect from{piece.x - b.x, piece.y - b.y, piece.w, piece.h};
    const SDL_Rect to{piece.x, piece.y, piece.w, piece.h};
    SDL_RenderCopy(renderer_, k->pixels, &from, &to);
}

void Backdrops::painted(std::size_t command, const PixelRect& area) {
    if (command >= settled_.size() || settled_[command] < kSettle || find(command)) return;
    const PixelRect& b = bounds_[command];
    if (area.intersection(b) != b) return;  // only part of it was painted in this pass
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->format->BytesPerPixel != 4) return;
    if (kept_pixels_ + b.area() > kMostScreens * surface->w * surface->h) return;
    // The window's own pixel format: read and laid back as the very same bytes.
    const Uint32 format = surface->format->format;
    SDL_Texture* pixels = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, b.w, b.h);
    if (!pixels) return;
    std::vector<std::uint32_t> read(static_cast<std::size_t>(b.area()));
    const SDL_Rect rect{b.x, b.y, b.w, b.h};
    if (SDL_RenderReadPixels(renderer_, &rect, format, read.data(), b.w * 4) != 0 ||
        SDL_UpdateTexture(pixels, nullptr, read.data(), b.w * 4) != 0) {
        SDL_DestroyTexture(pixels);
        return;
    }
    SDL_SetTextureBlendMode(pixels, SDL_BLENDMODE_NONE);
    kept_.push_back({command, pixels, b.area()});
    kept_pixels_ += b.area();
}

}  // namespace engine
