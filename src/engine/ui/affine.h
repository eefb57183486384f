#pragma once
// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty. Widgets and world nodes
// compose these from translation, rotation (degrees, counter-clockwise) and scale.
#include <cmath>
#include <optional>

#include "engine/math.h"

namespace engine {

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Scale, then rotate, then translate.
    static Affine trs(Vec2 t, float degrees, Vec2 s) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 apply_vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this ∘ o: applies o first.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    std::optional<Affine> inverse() const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return std::nullopt;
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return Affine{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // The rotation of the x axis, in degrees.
    float rotation_degrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
    // Lengths of the transformed unit axes.
    Vec2 axis_scale() const { return {std::hypot(a, b), std::hypot(c, d)}; }
};

}  // namespace engine
