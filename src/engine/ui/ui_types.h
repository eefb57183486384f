#pragma once
// Small enums shared by the widgets, the draw list and the layouts.
namespace engine {

enum class FontFace { body, title };

// Where a text sits in its rectangle.
enum class TextAnchor {
    upper_left,
    upper_center,
    upper_right,
    middle_left,
    middle_center,
    middle_right,
    lower_left,
    lower_center,
    lower_right,
};

enum class ImageType { simple, sliced, filled };

// How a filled image is cut. fill_origin counts, per method:
//   horizontal: 0 left, 1 right;  vertical: 0 bottom, 1 top;
//   radial360: 0 bottom, 1 right, 2 top, 3 left (where the sweep starts).
enum class FillMethod { horizontal, vertical, radial360 };

}  // namespace engine
