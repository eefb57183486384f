/*
 * Builds small scenes of widgets and world nodes and checks the flat list of draw commands that
 * build_draw_list makes from them. Each test sets up a ui_test::Screen, sets the properties,
 * builds the list and then checks the order, pixel rects, texture coordinates or colours of the
 * commands. World nodes come first, inside a clip pair, followed by the canvases from back to
 * front. The last test also runs the list through drop_hidden, which shortens it in place.
 * Commands that draw something point back to their source node, whose name is used to find and
 * label them.
 */
#include "engine/ui/draw_list.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "engine/world/line_node.h"
#include "engine/world/sprite_node.h"
#include "ui_test_support.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::Rect;
using engine::Vec2;
using ui_test::place;

// Turns a command into a short label so that a whole list can be compared at once. std::visit
// needs an overload for each alternative of DrawCommand, so a new kind of command will not compile
// until it has a label here.
std::string describe(const DrawCommand& c) {
    struct {
        std::string operator()(const engine::ImageDraw& d) { return "image " + d.source->name(); }
        std::string operator()(const engine::TextDraw& d) { return "text " + d.source->name(); }
        std::string operator()(const engine::WorldSpriteDraw& d) {
            return "sprite " + d.source->name();
        }
        std::string operator()(const engine::WorldLineDraw& d) {
            return "line " + d.source->name();
        }
        std::string operator()(const engine::ClipPush&) { return "clip"; }
        std::string operator()(const engine::ClipPop&) { return "pop"; }
    } visitor;
    return std::visit(visitor, c);
}

// Returns the first command of kind T whose source has the given name; T needs a source member.
// The reference points into the list, so the list must outlive it. A missing command throws, which
// fails the test at once instead of letting it read something empty.
template <class T>
const T& find(const std::vector<DrawCommand>& list, const std::string& name) {
    for (auto& c : list)
        if (auto* d = std::get_if<T>(&c); d && d->source->name() == name) return *d;
    throw std::runtime_error("no command for " + name);
}

TEST(UiDrawList, WorldFirstThenCanvasesInSortOrderDepthFirst) {
    ui_test::Screen s;
    auto& root = s.app.scene_root();
    auto& cam = root.add_child<engine::Camera>("cam");
    cam.set_orthographic_size(9.6f);  // 100 pixels per unit on a 1920 px tall screen
    auto texture = std::make_shared<engine::Texture>(100, 100);
    auto& far = root.add_child<engine::SpriteNode>("远山");
    far.set_sprite(engine::Sprite::whole(texture));
    far.set_sort_order(2);
    auto& near = root.add_child<engine::SpriteNode>("近树");
    near.set_sprite(engine::Sprite::whole(texture));
    near.set_sort_order(1);
    near.set_position({1, 0});
    auto& path = root.add_child<engine::LineNode>("路");
    path.set_points({0, 0}, {2, 0});
    path.set_widths(0.1f, 0.2f);
    path.set_sort_order(3);

    auto& back = root.add_child<engine::Canvas>("后层");
    back.set_sort_order(-1);
    place<engine::Image>(back, "底图", {0, 0, 1080, 1920});
    auto& group = place<engine::CanvasGroup>(s.canvas, "组", {0, 0, 1080, 1920});
    group.set_alpha(0.5f);
    auto& box = place<engine::Image>(group, "框", {10, 10, 100, 100});
    box.set_color({1, 0, 0, 0.8f});
    auto& label = place<engine::Text>(box, "字", {0, 0, 100, 50});
    label.set_text("得<color=red>火</color>");
    auto& list = place<engine::ScrollView>(s.canvas, "列表", {500, 500, 200, 200});
    place<engine::Image>(list.content(), "项", {0, -100, 200, 100});
    place<engine::Image>(s.canvas, "最上", {0, 0, 10, 10});

    auto commands = engine::build_draw_list(s.app);
    std::vector<std::string> order;
    for (auto& c : commands)
        order.push_back(describe(c));
    // The sprites were added as far, then near, but come out by sort order: 1, 2, then the line
    // with 3. The canvas with order -1 precedes the screen's own canvas although it was added
    // later. The scroll view wraps its content in a clip and a pop, while the group has no command
    // of its own.
    EXPECT_EQ(order, (std::vector<std::string>{"clip", "sprite 近树", "sprite 远山", "line 路",
                                               "pop", "image 底图", "image 框", "text 字", "clip",
                                               "image 项", "pop", "image 最上"}));

    EXPECT_EQ(std::get<engine::ClipPush>(commands[0]).rect, (Rect{0, 0, 1080, 1920}));
    auto& tree = find<engine::WorldSpriteDraw>(commands, "近树");
    // The world origin is at the screen centre (540, 960). One unit is 100 px, so the tree's
    // centre is at x = 640, and taking off half of its 100 px size gives the corner (590, 910).
    EXPECT_EQ(tree.rect, (Rect{540 + 100 - 50, 960 - 50, 100, 100}));
    auto& line = find<engine::WorldLineDraw>(commands, "路");
    EXPECT_EQ(line.from, (Vec2{540, 960}));
    EXPECT_EQ(line.to, (Vec2{740, 960}));
    // Widths scale like positions: 0.2 units at 100 px per unit make 20 px.
    EXPECT_FLOAT_EQ(line.to_width, 20);

    auto& image = find<engine::ImageDraw>(commands, "框");
    EXPECT_EQ(image.color, (Color{1, 0, 0, 0.4f})) << "colour × group alpha";
    EXPECT_EQ(image.rect, (Rect{10, 10, 100, 100}));
    auto& text = find<engine::TextDraw>(commands, "字");
    ASSERT_EQ(text.runs.size(), 2u);
    EXPECT_EQ(text.runs[1].text, "火");
    // Opaque red times the group's alpha of 0.5. The label is a child of the box, yet the box's
    // own alpha of 0.8 does not reach it, or this would be 0.4.
    EXPECT_FLOAT_EQ(text.runs[1].color.a, 0.5f);
    EXPECT_EQ(std::get<engine::ClipPush>(commands[8]).rect, (Rect{500, 500, 200, 200}));
}

// The screen is half of 1080 × 1920 each way, so canvas units are halved on their way to pixels.
TEST(UiDrawList, ScaledCanvasesScaleTextAndBorders) {
    ui_test::Screen s({540, 960});
    auto texture = std::make_shared<engine::Texture>(64, 32);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texture;
    sprite->rect = {0, 0, 32, 32};
    sprite->border = {8, 8, 8, 8};
    auto& frame = place<engine::Image>(s.canvas, "框", {0, 0, 400, 200});
    frame.set_sprite(sprite);
    frame.set_type(engine::ImageType::sliced);
    auto& label = place<engine::Text>(s.canvas, "字", {0, 0, 400, 200});
    label.set_text("道");
    label.set_font_size(40);
    label.set_rotation(90);

    auto commands = engine::build_draw_list(s.app);
    auto& image = find<engine::ImageDraw>(commands, "框");
    EXPECT_EQ(image.rect, (Rect{0, 0, 200, 100}));
    // The sprite covers the left 32 of 64 texels and the full height of 32, hence 0.5 by 1.
    EXPECT_EQ(image.uv, (Rect{0, 0, 0.5f, 1}));
    EXPECT_EQ(image.border_px, (Rect{4, 4, 4, 4}));
    // Texture borders ignore the canvas scale and are fractions of the whole texture, not of the
    // sprite's rect: 8 of 64 across, but 8 of 32 = 0.25 down. The border on screen does scale,
    // from 8 to 4 px.
    EXPECT_EQ(image.border_uv, (Rect{8 / 64.0f, 0.25f, 8 / 64.0f, 0.25f}));
    auto& text = find<engine::TextDraw>(commands, "字");
    EXPECT_FLOAT_EQ(text.size, 20);
    EXPECT_NEAR(text.rotation, 90, 1e-3);
}

TEST(UiDrawList, PreserveAspectAndHiddenWidgets) {
    ui_test::Screen s;
    auto& portrait = place<engine::Image>(s.canvas, "像", {0, 0, 400, 200});
    portrait.set_sprite(engine::Sprite::whole(std::make_shared<engine::Texture>(50, 100)));
    portrait.set_preserve_aspect(true);
    place<engine::Image>(s.canvas, "隐", {0, 0, 10, 10}).set_active(false);
    place<engine::Image>(s.canvas, "透", {0, 0, 10, 10}).set_color(Color::clear());
    auto commands = engine::build_draw_list(s.app);
    // An inactive image and one with a fully clear colour leave no command at all, so only the
    // portrait remains. The assertion stops the test here on a wrong count, before the list is
    // indexed.
    ASSERT_EQ(commands.size(), 1u);
    // Half as wide as tall, centred by the pivot (0, 0 here: kept at the left).
    EXPECT_EQ(std::get<engine::ImageDraw>(commands[0]).rect, (Rect{0, 0, 100, 200}));
}

}  // namespace

namespace {

// An opaque plain rectangle over the whole screen hides what was drawn before it; a
// translucent one does not.
TEST(UiDrawList, AnOpaqueFullScreenBackdropDropsWhatLiesBeneath) {
    ui_test::Screen s;
    place<engine::Image>(s.canvas, "below", {10, 10, 100, 100});
    auto& cover = place<engine::Image>(s.canvas, "cover", {0, 0, 1080, 1920});
    place<engine::Image>(s.canvas, "above", {10, 10, 100, 100});
    // Builds the list afresh on each call, so the second call picks up the changed colour of the
    // cover.
    auto names = [&] {
        std::vector<std::string> out;
        auto commands = engine::build_draw_list(s.app);
        engine::drop_hidden(commands, {1080, 1920});
        for (const auto& c : commands)
            out.push_back(describe(c));
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"image cover", "image above"}));
    cover.set_color(Color{0, 0, 0, 0.5f});
    EXPECT_EQ(names().size(), 3u);
}

}  // namespace
