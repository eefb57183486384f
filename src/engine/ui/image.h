#pragma once
// A picture (or, without a sprite, a plain rectangle of its colour): simple, nine-slice
// sliced, or filled (cut horizontally, vertically or radially by fill_amount).
#include "engine/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Image : public Graphic {
  public:
    explicit Image(std::string name = {}) : Graphic(std::move(name), true) {}

    const SpriteRef& sprite() const { return sprite_; }
    void set_sprite(SpriteRef sprite) { set_placement(sprite_, sprite); }
    ImageType type() const { return type_; }
    void set_type(ImageType type) { set_placement(type_, type); }
    FillMethod fill_method() const { return fill_method_; }
    void set_fill_method(FillMethod method) { fill_method_ = method; }
    // See FillMethod for what each origin means.
    int fill_origin() const { return fill_origin_; }
    void set_fill_origin(int origin) { fill_origin_ = origin; }
    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float amount) { fill_amount_ = std::clamp(amount, 0.0f, 1.0f); }
    bool fill_clockwise() const { return fill_clockwise_; }
    void set_fill_clockwise(bool on) { fill_clockwise_ = on; }
    // Shows the whole sprite at its own aspect inside the rect (placed by the pivot).
    bool preserve_aspect() const { return preserve_aspect_; }
    void set_preserve_aspect(bool on) { set_placement(preserve_aspect_, on); }
    // When above 0, a raycast stops here only where the sprite's alpha reaches it.
    float alpha_hit_threshold() const { return alpha_hit_threshold_; }
    void set_alpha_hit_threshold(float t) { set_placement(alpha_hit_threshold_, t); }

    // Sizes the rect to the sprite's pixels.
    void set_native_size();
    // The part of `rect` the picture covers (preserve aspect applied).
    Rect drawn_rect(const Rect& rect) const;

    bool raycast_hit(Vec2 local, const Rect& rect) const override;
    void draw(const WidgetFrame& frame, float alpha, std::vector<DrawCommand>& out) const override;

  private:
    // The sprite's region in texture pixels (the whole texture when its rect is empty).
    Rect sprite_pixels() const;

    SpriteRef sprite_;
    ImageType type_ = ImageType::simple;
    FillMethod fill_method_ = FillMethod::horizontal;
    int fill_origin_ = 0;
    float fill_amount_ = 1;
    bool fill_clockwise_ = true;
    bool preserve_aspect_ = false;
    float alpha_hit_threshold_ = 0;
};

// The quad, unrotated rect and rotation of `rect` (own units) drawn through `to_screen`.
struct ScreenPlacement {
    Quad corners;
    Rect rect;
    float rotation = 0;
};
ScreenPlacement place_on_screen(const Affine& to_screen, const Rect& rect);

}  // namespace engine
