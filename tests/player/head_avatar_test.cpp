// The circular head avatar cut out of the player's portrait.
#include <gtest/gtest.h>

#include <memory>

#include "engine/log.h"
#include "engine/math.h"
#include "engine/texture.h"
#include "player/head_avatar.h"

namespace {

TEST(头像Test, TheHeadAvatarIsACircleCutAroundTheHead) {
    auto 立绘 = std::make_shared<engine::Texture>(1000, 2000);
    立绘->set_pixel(500, 1500, engine::Color{1, 0, 0, 1});  // the middle of the head
    立绘->set_pixel(41, 1041, engine::Color{0, 1, 0, 1});   // a corner of the square
    场景头像显示 头像;
    const auto 结果 = 头像.创建圆形头部头像(立绘);
    ASSERT_NE(结果, nullptr);
    ASSERT_EQ(结果->texture->width(), 920);
    ASSERT_EQ(结果->texture->height(), 920);
    EXPECT_EQ(结果->texture->pixel(460, 460), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(结果->texture->pixel(1, 1), engine::Color::clear());  // outside the circle
    EXPECT_EQ(结果->pivot, (engine::Vec2{0.5f, 0.5f}));
    engine::log::Capture 日志;
    EXPECT_EQ(头像.创建圆形头部头像(nullptr), nullptr);
    EXPECT_TRUE(日志.contains("立绘纹理为空"));
}

}  // namespace
