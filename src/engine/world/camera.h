#pragma once
// An orthographic camera looking at the world from its position. orthographic_size is
// half the height it shows, in world units; the width follows the aspect of its
// viewport (a normalised rect of the screen, {0, 0, 1, 1} = all of it).
#include "engine/world/world_node.h"

namespace engine {

class Camera : public WorldNode {
  public:
    explicit Camera(std::string name = {}) : WorldNode(std::move(name)) {}

    // The first enabled camera tagged "MainCamera", else the first enabled one, else nullptr.
    static Camera* main();

    float orthographic_size() const { return orthographic_size_; }
    void set_orthographic_size(float s) { orthographic_size_ = s; }
    Rect viewport() const { return viewport_; }
    void set_viewport(Rect normalised) { viewport_ = normalised; }
    // Cameras draw in depth order, lowest first.
    int depth() const { return depth_; }
    void set_depth(int d) { depth_ = d; }
    Color background() const { return background_; }
    void set_background(Color c) { background_ = c; }

    // On the current screen, or on a screen of the given size.
    Rect pixel_rect() const;
    Rect pixel_rect(Vec2 screen_size) const;
    float aspect() const;
    float aspect(Vec2 screen_size) const;
    Vec2 world_to_screen(Vec2 world) const;
    Vec2 world_to_screen(Vec2 world, Vec2 screen_size) const;
    Vec2 screen_to_world(Vec2 screen) const;
    Vec2 screen_to_world(Vec2 screen, Vec2 screen_size) const;
    // Screen pixels per world unit.
    float pixels_per_unit(Vec2 screen_size) const;

  protected:
    void on_enable() override;
    void on_disable() override;

  private:
    float orthographic_size_ = 5;
    Rect viewport_{0, 0, 1, 1};
    int depth_ = 0;
    Color background_ = Color::black();
};

}  // namespace engine
