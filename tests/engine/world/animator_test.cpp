/*
 * Checks that an Animator plays clips on its parent node and the parent's children. A clip has a
 * name, a length in seconds and tracks, and a track moves one property of a node between two
 * values, where an empty path means the animator's parent. Clips start as the default on enabling,
 * through a bound trigger or by play(), and advance with App::step(), so the tests step by hand
 * and compare the values reached.
 */
#include "engine/world/animator.h"

#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;

// The black cover of a scene switch: darkens as it is made, brightens on a trigger.
engine::Animator& make_cover(engine::Node& parent) {
    auto& cover = parent.add_child<engine::CanvasGroup>("黑幕");
    auto& black = cover.add_child<engine::Image>("黑");
    black.set_color(engine::Color::black());
    // Set up completely before adopt() puts it in the tree: the default clip starts on enabling,
    // so it must be known by then. adopt() takes over ownership, hence the reference for the
    // caller.
    auto animator = std::make_unique<engine::Animator>("anim");
    animator->add_clip({"darken", 0.4f, {{"", AnimatedProperty::group_alpha, 0, 1}}});
    animator->add_clip({"brighten",
                        0.4f,
                        {{"", AnimatedProperty::group_alpha, 1, 0},
                         {"黑", AnimatedProperty::color_alpha, 1, 0.5f}}});
    animator->set_default_clip("darken");
    animator->bind_trigger("淡出", "brighten");
    auto& a = static_cast<engine::Animator&>(cover.adopt(std::move(animator)));
    return a;
}

TEST(Animator, DefaultClipOnEnableAndClipsOnTriggers) {
    engine::App app;
    auto& anim = make_cover(app.scene_root());
    auto& cover = static_cast<engine::CanvasGroup&>(*anim.parent());
    auto& black = static_cast<engine::Image&>(*cover.find("黑"));
    EXPECT_EQ(anim.current_clip(), "darken");
    // No step has run yet: the clip's first values are applied as soon as it starts, so the cover
    // does not show a frame at its old alpha.
    EXPECT_FLOAT_EQ(cover.alpha(), 0);
    for (int i = 0; i < 4; ++i)
        app.step(0.1f);
    EXPECT_FLOAT_EQ(cover.alpha(), 1);
    EXPECT_FALSE(anim.playing());

    std::vector<std::string> done;
    // Added after the default clip has ended, so the list should hold the triggered clip alone.
    anim.on_clip_finished.add_listener([&](const std::string& c) { done.push_back(c); });
    anim.set_trigger("淡出");
    // Halfway through 0.4 seconds: the group goes from 1 to 0 and reads 0.5, the image goes from 1
    // to 0.5 and reads 0.75.
    app.step(0.2f);
    EXPECT_FLOAT_EQ(cover.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(black.alpha(), 0.75f);
    app.step(0.2f);
    // Runs past the clip's end, where the finished event must not fire a second time.
    app.step(0.2f);
    EXPECT_FLOAT_EQ(cover.alpha(), 0);
    EXPECT_EQ(done, (std::vector<std::string>{"brighten"}));

    // Enabled again, the default clip starts over.
    cover.set_active(false);
    cover.set_active(true);
    EXPECT_EQ(anim.current_clip(), "darken");
    EXPECT_FLOAT_EQ(cover.alpha(), 0);
}

TEST(Animator, AWipeMovesFillScaleAndPosition) {
    engine::App app;
    auto& stage = app.scene_root().add_child<engine::Widget>("过场");
    auto& wipe = stage.add_child<engine::Image>("幕");
    wipe.set_type(engine::ImageType::filled);
    auto& anim = stage.add_child<engine::Animator>("anim");
    anim.add_clip({"进入战斗",
                   1,
                   {{"幕", AnimatedProperty::fill_amount, 0, 1},
                    {"幕", AnimatedProperty::position_x, -100, 100},
                    {"幕", AnimatedProperty::position_y, 10, 10},
                    {"", AnimatedProperty::scale, 1, 2}}});
    anim.play("进入战斗");
    // Half of the one-second clip: x is midway between -100 and 100, so 0, y holds 10 because both
    // its ends are equal, and the single scale track sets both axes to 1.5.
    app.step(0.5f);
    EXPECT_FLOAT_EQ(wipe.fill_amount(), 0.5f);
    EXPECT_EQ(wipe.anchored_position(), (engine::Vec2{0, 10}));
    EXPECT_EQ(stage.local_scale(), (engine::Vec2{1.5f, 1.5f}));
}

TEST(Animator, UnknownTriggersAreLoggedAndIgnored) {
    engine::App app;
    auto& anim = make_cover(app.scene_root());
    // Has to exist before the trigger is set, as it is what the warning is looked up in.
    engine::log::Capture capture;
    anim.set_trigger("不存在");
    EXPECT_TRUE(capture.contains(engine::log::Level::warning, "no trigger \"不存在\""));
    EXPECT_EQ(anim.current_clip(), "darken");
}

}  // namespace
