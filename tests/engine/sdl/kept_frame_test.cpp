// The software renderer keeps its last frame and paints again only where something
// changed. Whatever changes between two frames, what it leaves must be exactly the frame
// that painting everything gives, pixel for pixel, while an unchanged frame paints nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/draw_list_renderer.h"
#include "engine/sdl/window_backend.h"
#include "engine/ui/rich_text.h"

namespace {

using namespace engine;

Quad quad(Rect r) {
    return {Vec2{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
}

// A picture with some of everything: a gradient, soft alpha and a hard edge.
TextureRef picture(int w, int h, Color tint) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x) / w, fy = static_cast<float>(y) / h;
            t->set_pixel(x, y,
                         {tint.r * fx, tint.g * fy, tint.b, x < w / 4 ? 0.0f : 0.3f + fy * 0.7f});
        }
    return t;
}

ImageDraw image(Rect r, TextureRef texture, Color colour = Color::white()) {
    ImageDraw d;
    d.rect = r;
    d.corners = quad(r);
    d.color = colour;
    if (texture) d.sprite = Sprite::whole(std::move(texture));
    return d;
}

// A battle-like screen: background, a see-through panel, a scrolled list of items under a
// clip, a turned item, a cooldown sweep, a bar, a fading status text and a log line.
struct Screen {
    TextureRef background = picture(540, 960, Color::hex(0x8899AA));
    TextureRef item = picture(48, 48, Color::hex(0xB62F2F));
    TextureRef hidden = picture(48, 48, Color::hex(0x444444));
    std::string status = "气血-1234";
    std::string log = "<color=#B62F2F>焰魔尊者</color>释放「无相斩」";
    float status_y = 600, status_alpha = 1;
    float panel_alpha = 0.88f;
    float sign_x = 300;  // a picture under the panel
    float item_x = 60;
    float scroll = 0;
    float clip_height = 200;
    float turn = 90;
    float cooldown = 0.3f;
    float bar = 0.5f;
    bool revealed = false;
    bool tooltip = false;
    bool swapped = false;

    std::vector<DrawCommand> draw() const {
        std::vector<DrawCommand> out;
        out.push_back(image({0, 0, 540, 960}, background));
        out.push_back(image({sign_x, 560, 80, 80}, item));
        out.push_back(image({20, 400, 500, 400}, nullptr, Color{0.93f, 0.89f, 0.83f, panel_alpha}));
        ImageDraw a = image({item_x, 700, 64, 64}, item),
                  b = image({item_x + 30, 710, 64, 64}, hidden);
        if (swapped) std::swap(a, b);
        out.push_back(a), out.push_back(b);
        out.push_back(ClipPush{{20, 420, 500, clip_height}});
        for (int i = 0; i < 12; ++i) {
            const float y = 420 + clip_height - 50 * static_cast<float>(i + 1) + scroll;
            out.push_back(image({40.0f + 50 * static_cast<float>(i % 4), y, 48, 48},
                                i == 5 && revealed ? item : hidden));
        }
        out.push_back(ClipPop{});
        ImageDraw turned = image({300, 650, 96, 48}, item);
        turned.rotation = turn;
        const Vec2 c = turned.rect.center();
        for (Vec2& p : turned.corners) {
            const float r = turn * 3.14159265f / 180, dx = p.x - c.x, dy = p.y - c.y;
            p = {c.x + dx * std::cos(r) - dy * std::sin(r),
                 c.y + dx * std::sin(r) + dy * std::cos(r)};
        }
        out.push_back(turned);
        ImageDraw sweep = image({420, 680, 64, 64}, nullptr, Color{0, 0, 0, 0.6f});
        sweep.type = ImageType::filled, sweep.fill_method = FillMethod::radial360;
        sweep.fill_amount = cooldown;
        out.push_back(sweep);
        ImageDraw fill = image({40, 380, 460, 14}, item);
        fill.type = ImageType::filled, fill.fill_amount = bar;
        out.push_back(fill);
        out.push_back(text({40, 450, 460, 40}, log, 24, 1));
        out.push_back(text({100, status_y, 300, 60}, status, 40, status_alpha));
        if (tooltip)
            out.push_back(image({200, 500, 200, 120}, nullptr, Color{0.1f, 0.1f, 0.1f, 0.9f}));
        return out;
    }

    static TextDraw text(Rect r, const std::string& rich, float size, float alpha) {
        TextDraw d;
        d.rect = r;
        d.corners = quad(r);
        d.color = {1, 1, 1, alpha};
        d.runs = parse_rich_text(rich, d.color);
        d.size = size;
        return d;
    }
};

class KeptFrameTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { window_ = WindowBackend::open({.offscreen = true}); }
    static void TearDownTestSuite() { window_.reset(); }
    void SetUp() override { ASSERT_NE(window_, nullptr) << "the offscreen window did not open"; }

    // Paints `before` (as many frames as asked) and then `after`; the frame left must be
    // `after` painted whole. Returns the pixels painted for `after`.
    long expect_as_if_painted_whole(const Screen& before, const Screen& after, const char* what,
                                    int frames_before = 1) {
        window_->painter().forget_frame();
        for (int i = 0; i < frames_before; ++i)
            window_->paint(before.draw());
        window_->paint(after.draw());
        const long painted = window_->painter().pixels_painted();
        const TextureRef kept = window_->capture();
        window_->painter().forget_frame();
        window_->paint(after.draw());
        const TextureRef whole = window_->capture();
        EXPECT_TRUE(kept && whole) << what;
        if (!kept || !whole) return painted;
        int wrong = 0, first_x = -1, first_y = -1;
        for (int y = 0; y < whole->height(); ++y)
            for (int x = 0; x < whole->width(); ++x)
                if (!(kept->pixel(x, y) == whole->pixel(x, y)) && wrong++ == 0)
                    first_x = x, first_y = y;
        EXPECT_EQ(wrong, 0) << what << ": first at " << first_x << ", " << first_y;
        return painted;
    }

    static inline std::unique_ptr<WindowBackend> window_;
};

TEST_F(KeptFrameTest, EveryChangeLeavesTheFrameAsIfPaintedWhole) {
    struct Case {
        const char* what;
        std::function<void(Screen&)> change;
        bool small = true;  // paints under a quarter of the screen
    };
    const Case cases[] = {
        {"a changed text", [](Screen& s) { s.status = "气血-999"; }},
        {"a new log line",
         [](Screen& s) { s.log = "<color=#5B8C6A>陆青崖</color>施展「剑光分化」"; }},
        {"a rising, fading status text",
         [](Screen& s) { s.status_y += 1.5f, s.status_alpha = 0.7f; }},
        {"a moved item", [](Screen& s) { s.item_x += 13.5f; }},
        {"two items swapping order", [](Screen& s) { s.swapped = true; }},
        {"a scrolled view", [](Screen& s) { s.scroll = 37; }},
        {"a narrower clip", [](Screen& s) { s.clip_height = 120; }},
        {"a revealed item", [](Screen& s) { s.revealed = true; }},
        {"a panel's alpha", [](Screen& s) { s.panel_alpha = 0.6f; }, false},
        {"a turned item turning on", [](Screen& s) { s.turn = 180; }},
        {"a cooldown sweeping on", [](Screen& s) { s.cooldown = 0.45f; }},
        {"a bar filling", [](Screen& s) { s.bar = 0.8f; }},
        {"a tooltip opening", [](Screen& s) { s.tooltip = true; }},
    };
    for (const Case& c : cases) {
        const Screen before;
        Screen after = before;  // the same pictures
        c.change(after);
        const long painted = expect_as_if_painted_whole(before, after, c.what);
        if (c.small) {
            EXPECT_LT(painted, 540L * 960 / 4) << c.what;
        }
        expect_as_if_painted_whole(after, before, c.what);  // and back
    }
    // A picture's pixels rewritten in place: the same picture, a new look.
    const Screen before;
    before.hidden->set_pixel(30, 30, Color::white());
    Screen after = before;
    after.hidden->set_pixel(30, 30, Color::black());
    window_->painter().forget_frame();
    window_->paint(before.draw());
    expect_as_if_painted_whole(before, after, "a picture's pixels rewritten");
}

// A panel that held still becomes a backdrop: changes on it start from its kept pixels,
// and a change under it (or to it) must drop them.
TEST_F(KeptFrameTest, ChangesOnAndUnderASettledPanelLeaveTheFrameAsIfPaintedWhole) {
    struct Case {
        const char* what;
        std::function<void(Screen&)> change;
    };
    const Case cases[] = {
        {"a text on it", [](Screen& s) { s.status = "气血-1"; }},
        {"a picture under it moving", [](Screen& s) { s.sign_x += 7; }},
        {"its alpha", [](Screen& s) { s.panel_alpha = 0.5f; }},
        {"the background's pixels",
         [](Screen& s) { s.background->set_pixel(200, 500, Color::white()); }},
    };
    for (const Case& c : cases) {
        const Screen before;
        Screen after = before;
        c.change(after);
        expect_as_if_painted_whole(before, after, c.what, 40);
        Screen later = after;  // and on it again, after the change
        later.status = "气血-77";
        expect_as_if_painted_whole(after, later, c.what, 1);
    }
}

// More new pictures than a frame makes copies of: those past the budget are drawn as
// triangles at first, and the next frame, unchanged, paints them again by their copies.
TEST_F(KeptFrameTest, PicturesDrawnAsTrianglesAtFirstArePaintedAgainByTheirCopies) {
    std::vector<DrawCommand> many;
    for (int i = 0; i < 12; ++i)
        many.push_back(image({0, 10.0f * static_cast<float>(i), 540, 700},
                             picture(90 + i, 90, Color::hex(0x5B8C6A)), Color{1, 1, 1, 0.4f}));
    window_->painter().forget_frame();
    window_->paint(many);
    window_->paint(many);  // unchanged, yet owed the pictures drawn the stand-in way
    EXPECT_GT(window_->painter().pixels_painted(), 0);
    const TextureRef kept = window_->capture();
    window_->painter().forget_frame();
    window_->paint(many);
    const TextureRef whole = window_->capture();
    ASSERT_TRUE(kept && whole);
    EXPECT_EQ(kept->rgba(), whole->rgba());
}

TEST_F(KeptFrameTest, AnUnchangedFramePaintsNothingAndALostOneAll) {
    const Screen s;
    window_->painter().forget_frame();
    window_->paint(s.draw());
    EXPECT_EQ(window_->painter().pixels_painted(), 540L * 960);
    window_->paint(s.draw());
    EXPECT_EQ(window_->painter().pixels_painted(), 0);
    window_->painter().forget_frame();  // as after the window was exposed or resized
    window_->paint(s.draw());
    EXPECT_EQ(window_->painter().pixels_painted(), 540L * 960);
}

}  // namespace
