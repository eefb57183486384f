/*
 * Loads widget trees from JSON layouts and checks the built widgets, the animation that fades a
 * panel, and the error texts. Loading or parsing yields a template that collects its problems,
 * while instantiating turns it into widgets and throws LayoutError if the template is broken. A
 * panel class has its parts bound by name when it wakes, so a missing part also shows up as a
 * LayoutError from instantiate. Messages are compared word for word in most cases, because they
 * have to lead to the file and the element at fault.
 */
#include "engine/ui/layout.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/world/animator.h"
#include "support/test_paths.h"
#include "ui_test_support.h"

namespace {

using engine::LayoutError;
using engine::Layouts;
using engine::Vec2;

// The path is handed over as it stands, and layout_source and the error messages begin with the
// same text, so the tests build their expected strings from it.
const std::string kFixtures = fixtures_folder() + "/ui/";

// A game panel: behaviour only, its parts bound by name once it wakes.
class TestPanel : public engine::CanvasGroup {
  public:
    // Null until awake has run. Both pointers refer to widgets inside the panel's own tree and do
    // not own them.
    engine::Text* title = nullptr;
    engine::ScrollView* list = nullptr;

  protected:
    // bind throws a LayoutError if the name is absent or belongs to another type, so waking either
    // fills both pointers or fails.
    void awake() override {
        title = bind<engine::Text>("标题");
        list = bind<engine::ScrollView>("列表");
    }
};

class UiLayoutFile : public ::testing::Test {
  protected:
    // The class has to be registered before a layout that uses it is instantiated. This runs
    // before each test, so registering the same name again must be harmless. Clearing the cache
    // keeps templates loaded by one test from reaching the next.
    void SetUp() override {
        engine::register_type<TestPanel>("测试面板类");
        Layouts::clear_cache();
    }
    ui_test::Screen s;
};

// The result can be dereferenced unchecked because bind throws instead of returning null.
template <class T>
T& part(engine::Widget& root, const char* name) {
    return *root.bind<T>(name);
}

TEST_F(UiLayoutFile, BuildsTheTreeWithEveryProperty) {
    auto& panel = Layouts::instantiate_as<TestPanel>(kFixtures + "test_panel.json", s.canvas);
    ASSERT_NE(panel.title, nullptr) << "the panel bound its parts when it woke";
    EXPECT_EQ(panel.tag(), "面板");
    EXPECT_EQ(panel.layout_source(), kFixtures + "test_panel.json");

    auto& title = *panel.title;
    EXPECT_EQ(title.text(), "<color=#B62F2F>储物</color>袋");
    EXPECT_EQ(title.font(), engine::FontFace::title);
    EXPECT_EQ(title.font_size(), 48);
    EXPECT_EQ(title.color(), engine::Color::hex(0x2B2B2B));
    EXPECT_EQ(title.alignment(), engine::TextAnchor::middle_center);
    EXPECT_EQ(title.screen_rect(), (engine::Rect{0, 1820, 1080, 80}));

    // Binding by name finds the mask even though it is switched off.
    auto& mask = part<engine::CanvasGroup>(panel, "遮罩");
    EXPECT_FALSE(mask.active_self());
    EXPECT_FLOAT_EQ(mask.alpha(), 0.5f);

    auto& content = part<engine::VerticalLayout>(panel, "内容");
    EXPECT_EQ(&panel.list->content(), &content) << "the named child became the content";
    // The content takes its size from its rows only when the layout runs, so a frame has to pass
    // before sizes are read.
    s.frames();
    EXPECT_EQ(content.size(), (Vec2{1040, 620})) << "fits two rows, spacing and padding";
    auto& second = part<engine::Image>(panel, "行二");
    EXPECT_EQ(second.tag(), "行");
    EXPECT_FLOAT_EQ(second.color().a, 0xCC / 255.0f);
    EXPECT_EQ(second.size(), (Vec2{1040, 300}));

    auto& easy = part<engine::Toggle>(panel, "简单");
    auto& hard = part<engine::Toggle>(panel, "困难");
    EXPECT_TRUE(easy.is_on());
    EXPECT_EQ(hard.group(), &part<engine::ToggleGroup>(panel, "难度"));
    // Both toggles share one group, so switching one on must switch the other off.
    hard.set_is_on(true);
    EXPECT_FALSE(easy.is_on());

    auto& volume = part<engine::Slider>(panel, "音量");
    EXPECT_EQ(volume.min_value(), -10);
    EXPECT_EQ(volume.max_value(), -5);
    EXPECT_EQ(volume.value(), -7);

    EXPECT_EQ(part<engine::Dropdown>(panel, "选择").caption().text(), "乙");
    EXPECT_EQ(part<engine::InputField>(panel, "道号").text(), "青云") << "kept to its limit";
    EXPECT_EQ(part<engine::InputField>(panel, "道号").placeholder().text(), "请输入");
}

// The opening fade takes half a second, so alpha is 0.5 after 0.25 s and 1 after 0.5 s. The one
// set off by the trigger takes a full second back to 0.
TEST_F(UiLayoutFile, TheAnimatorFadesThePanel) {
    auto& panel = Layouts::instantiate_as<TestPanel>(kFixtures + "test_panel.json", s.canvas);
    auto* animator = panel.find_in_children<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(panel.alpha(), 0) << "darkening starts as soon as it is enabled";
    s.app.step(0.25f);
    EXPECT_FLOAT_EQ(panel.alpha(), 0.5f);
    s.app.step(0.25f);
    EXPECT_FLOAT_EQ(panel.alpha(), 1);
    std::vector<std::string> finished;
    // Listening starts after the opening fade has reached its end, so just the clip started by the
    // trigger is expected in the log.
    animator->on_clip_finished.add_listener([&](const std::string& c) { finished.push_back(c); });
    animator->set_trigger("淡出");
    s.app.step(0.5f);
    EXPECT_FLOAT_EQ(panel.alpha(), 0.5f);
    s.app.step(0.5f);
    EXPECT_FLOAT_EQ(panel.alpha(), 0);
    EXPECT_EQ(finished, (std::vector<std::string>{"变亮"}));
}

// One load reports all eight problems together instead of stopping at the first. An element is
// given as the path of names from the root, and one without a name by its index among its
// siblings, counted from 0.
TEST_F(UiLayoutFile, EveryProblemIsCollectedWithFileAndElement) {
    const std::string file = kFixtures + "broken_panel.json";
    auto t = Layouts::load(file);
    std::vector<std::string> want = {
        file + ": 坏面板/图: \"type\": unknown element type \"Imagee\"",
        file +
            ": 坏面板/底: \"colour\": expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got "
            "\"#12345\"",
        file + ": 坏面板/标题: \"fill_amount\": does not apply to a Text",
        file + ": 坏面板/标题: \"size\": expected a number, got \"big\"",
        file + ": 坏面板/标题: \"name\": another element is already named \"标题\"",
        file + ": 坏面板/标题: \"sparkle\": unknown property",
        file + ": 坏面板/#5: \"rect.pos\": expected 2 numbers, got [1]",
        file + ": 坏面板/开关: \"group\": no element is named \"无此组\"",
    };
    // The whole list is compared, so the order of the problems and the absence of further ones
    // count too.
    EXPECT_EQ(t->errors(), want);
    try {
        // Loading only collected the problems; instantiating throws, with all of them in a single
        // message, and must leave the canvas without children.
        Layouts::instantiate(file, s.canvas);
        FAIL() << "a broken layout must not instantiate";
    } catch (const LayoutError& e) {
        std::string message = e.what();
        for (auto& line : want)
            EXPECT_NE(message.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(s.canvas.child_count(), 0u);
}

TEST_F(UiLayoutFile, UnreadableFilesAreProblemsToo) {
    // A file that cannot be read still gives a template, with the failure as its only error, so
    // callers handle it like a faulty layout.
    auto missing = Layouts::load(kFixtures + "no_such_panel.json");
    ASSERT_EQ(missing->errors().size(), 1u);
    EXPECT_NE(missing->errors()[0].find("no_such_panel.json: the layout file cannot be read"),
              std::string::npos);
    auto garbled = engine::LayoutTemplate::parse("{\"name\": ", "乱.json", nullptr);
    ASSERT_EQ(garbled->errors().size(), 1u);
    // rfind with position 0 tests for a prefix; whatever the message says after it is left open.
    EXPECT_EQ(garbled->errors()[0].rfind("乱.json: not valid JSON", 0), 0u);
    // Animator is a known element type, but a layout has to begin with a widget that can be placed
    // on a canvas. The root has no name here, so the message calls it (root).
    auto not_widget = engine::LayoutTemplate::parse(R"({"type": "Animator"})", "动.json", nullptr);
    EXPECT_EQ(
        not_widget->errors(),
        (std::vector<std::string>{"动.json: (root): the root must be a widget, not a Animator"}));
}

// A name that exists with the wrong type and a name that does not exist give different messages.
// Both state the wanted type, and the first also the type found.
TEST_F(UiLayoutFile, BindNamesTheFileTheElementAndTheTypes) {
    auto root = Layouts::instantiate(kFixtures + "test_panel.json");
    const std::string file = kFixtures + "test_panel.json";
    try {
        root->bind<engine::Image>("标题");
        FAIL();
    } catch (const LayoutError& e) {
        EXPECT_EQ(std::string(e.what()), file + ": element \"标题\" is Text, wanted Image");
    }
    try {
        root->bind<engine::Text>("物品名称");
        FAIL();
    } catch (const LayoutError& e) {
        EXPECT_EQ(std::string(e.what()), file + ": element \"物品名称\" not found (wanted Text)");
    }
}

// The layout itself is valid; the failure comes from the bind in TestPanel's awake and passes out
// through instantiate.
TEST_F(UiLayoutFile, APanelMissingAnElementFailsWhenItWakes) {
    const std::string file = kFixtures + "panel_without_title.json";
    try {
        Layouts::instantiate(file, s.canvas);
        FAIL();
    } catch (const LayoutError& e) {
        EXPECT_EQ(std::string(e.what()), file + ": element \"标题\" not found (wanted Text)");
    }
    EXPECT_EQ(s.canvas.child_count(), 0u) << "the half-made panel is taken out again";
    // Running on after the failure checks that nothing left of the panel upsets a later frame.
    s.frames();
}

TEST_F(UiLayoutFile, PicturesComeThroughTheLoaderOnce) {
    int loads = 0;
    auto loader = [&](const std::string& path) -> engine::TextureRef {
        ++loads;
        // A null texture is how the loader reports failure; the template turns it into an error
        // that names the element and the picture.
        if (path != "art/frame.svg") return nullptr;
        return std::make_shared<engine::Texture>(40, 20);
    };
    auto t = engine::LayoutTemplate::parse(R"({"type": "Image", "picture": "art/frame.svg",
        "slice_border": [4, 5, 6, 7], "image_type": "sliced", "children": [
        {"type": "Image", "picture": "art/none.svg"}]})",
                                           "图.json", loader);
    EXPECT_EQ(
        t->errors(),
        (std::vector<std::string>{
            "图.json: (root)/#0: \"picture\": picture \"art/none.svg\" could not be loaded"}));
    auto ok = engine::LayoutTemplate::parse(
        R"({"type": "Image", "picture": "art/frame.svg", "slice_border": [4, 5, 6, 7], "native_size": true})",
        "图.json", loader);
    ASSERT_TRUE(ok->ok());
    auto a = ok->instantiate();
    auto b = ok->instantiate();
    // The first parse asks for two pictures and the second for one. Instantiating twice adds no
    // loads, because the pictures were fetched during parsing.
    EXPECT_EQ(loads, 3);
    auto& image = dynamic_cast<engine::Image&>(*a);
    ASSERT_TRUE(image.sprite());
    EXPECT_EQ(image.sprite()->border, (engine::Rect{4, 5, 6, 7}));
    // The native size comes from the 40 × 20 texture, as the layout gives no size.
    EXPECT_EQ(image.size(), (Vec2{40, 20}));
    // Pointers are compared here: both instances share one texture.
    EXPECT_EQ(image.sprite()->texture, dynamic_cast<engine::Image&>(*b).sprite()->texture);
}

}  // namespace
