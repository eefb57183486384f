/*
 * Keeps a list of the enabled cameras and converts between world units and screen pixels. The
 * conversions share one scale, pixels_per_unit, and pin the camera's position to the centre of its
 * viewport; the camera's own rotation and scale are not applied.
 */
#include "engine/world/camera.h"

#include <algorithm>
#include <vector>

#include "engine/screen.h"

namespace engine {

namespace {
// Holds cameras in the order they were enabled, so disabling and re-enabling one moves it to the
// back.
std::vector<Camera*>& enabled_cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::main() {
    auto& cameras = enabled_cameras();
    for (Camera* c : cameras)
        if (c->tag() == "MainCamera") return c;
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::on_enable() {
    enabled_cameras().push_back(this);
}

void Camera::on_disable() {
    std::erase(enabled_cameras(), this);
}

Rect Camera::pixel_rect() const {
    return pixel_rect(Screen::size());
}

Rect Camera::pixel_rect(Vec2 s) const {
    return {viewport_.x * s.x, viewport_.y * s.y, viewport_.w * s.x, viewport_.h * s.y};
}

float Camera::aspect() const {
    return aspect(Screen::size());
}

float Camera::aspect(Vec2 s) const {
    Rect r = pixel_rect(s);
    return r.h > 0 ? r.w / r.h : 1;
}

float Camera::pixels_per_unit(Vec2 s) const {
    // A viewport 1080 pixels high with orthographic size 5 shows 10 units, so 108 pixels each.
    return orthographic_size_ > 0 ? pixel_rect(s).h / (2 * orthographic_size_) : 0;
}

Vec2 Camera::world_to_screen(Vec2 world) const {
    return world_to_screen(world, Screen::size());
}

Vec2 Camera::world_to_screen(Vec2 world, Vec2 s) const {
    return pixel_rect(s).center() + (world - world_position()) * pixels_per_unit(s);
}

Vec2 Camera::screen_to_world(Vec2 screen) const {
    return screen_to_world(screen, Screen::size());
}

Vec2 Camera::screen_to_world(Vec2 screen, Vec2 s) const {
    float ppu = pixels_per_unit(s);
    // Without a positive scale there is nothing to divide by, so each point maps to the camera's
    // position.
    if (ppu <= 0) return world_position();
    return world_position() + (screen - pixel_rect(s).center()) / ppu;
}

}  // namespace engine
