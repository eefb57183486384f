/*
 * Checks how world nodes pass position, scale and rotation down to their children, using a
 * sprite's bounds and a line's end point. The nodes are built directly, without an App, and the
 * parent owns the children that the references point to.
 */
#include "engine/world/sprite_node.h"

#include <gtest/gtest.h>

#include "engine/world/line_node.h"

namespace {

using engine::Vec2;

TEST(SpriteNode, WorldBoundsFollowParentsAndPivot) {
    engine::WorldNode map("map");
    map.set_position({10, 0});
    map.set_scale({2, 2});
    auto& marker = map.add_child<engine::SpriteNode>("marker");
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = std::make_shared<engine::Texture>(200, 100);
    sprite->rect = {0, 0, 200, 100};
    sprite->pivot = {0, 0};
    sprite->pixels_per_unit = 100;
    marker.set_sprite(sprite);
    marker.set_position({1, 1});
    auto b = marker.world_bounds();
    // 2 × 1 units from its pivot at the bottom-left, doubled by the map.
    EXPECT_EQ(b.center, (Vec2{14, 3}));
    EXPECT_EQ(b.extents, (Vec2{2, 1}));
    EXPECT_EQ(marker.world_position(), (Vec2{12, 2}));

    map.set_rotation(90);
    // The bounds stay aligned to the axes, so a quarter turn swaps the extents from (2, 1) to (1,
    // 2).
    b = marker.world_bounds();
    EXPECT_NEAR(b.center.x, 10 - 4 + 1, 1e-4);  // (2, 2) + half the (2, 4) box, turned
    EXPECT_NEAR(b.extents.x, 1, 1e-4);
    EXPECT_NEAR(b.extents.y, 2, 1e-4);

    // Has to undo the parent's transform: (0, 0) is (-10, 0) from the map, (0, 10) once turned
    // back, and (0, 5) after halving for the scale.
    marker.set_world_position({0, 0});
    EXPECT_NEAR(marker.world_position().x, 0, 1e-4);
    EXPECT_NEAR(marker.world_position().y, 0, 1e-4);
}

TEST(SpriteNode, LinesInLocalSpaceMoveWithTheirNode) {
    engine::WorldNode map("map");
    map.set_position({5, 5});
    auto& line = map.add_child<engine::LineNode>("line");
    line.set_points({0, 0}, {1, 0});
    // Points count as world coordinates by default, so the map's offset is ignored. Switching the
    // mode reinterprets the same points: (1, 0) becomes (6, 5).
    EXPECT_EQ(line.world_end(), (Vec2{1, 0}));
    line.set_use_world_space(false);
    EXPECT_EQ(line.world_end(), (Vec2{6, 5}));
}

}  // namespace
