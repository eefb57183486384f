// The window backend painting draw lists on SDL's offscreen surface, read back pixel by
// pixel: placement from the bottom-left, fills, nine-slices, rotation, clipping, lines,
// coloured text, and the caches that keep pictures and glyphs from being made twice.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/sdl/draw_list_renderer.h"
#include "engine/sdl/window_backend.h"
#include "engine/ui/rich_text.h"
#include "support/temp_folder.h"

namespace {

using namespace engine;

const Color kCinnabar = Color::hex(0xB62F2F);
const Color kJade = Color::hex(0x5B8C6A);
const Color kGold = Color::hex(0xC9A227);

Quad quad(Rect r) {
    return {Vec2{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
}

ImageDraw box(Rect r, Color c) {
    ImageDraw d;
    d.rect = r;
    d.corners = quad(r);
    d.color = c;
    return d;
}

TextDraw text(Rect r, std::string rich, float size, TextAnchor alignment = TextAnchor::upper_left) {
    TextDraw d;
    d.rect = r;
    d.corners = quad(r);
    d.runs = parse_rich_text(rich, Color::white());
    d.size = size;
    d.alignment = alignment;
    return d;
}

bool near(Color a, Color b, float tolerance = 0.04f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The box holding every pixel near `colour`, and how many there are.
struct Ink {
    int count = 0;
    int left = 1 << 20, right = -1, bottom = 1 << 20, top = -1;
};
Ink ink(const Texture& frame, Color colour, Rect within, float tolerance = 0.08f) {
    Ink found;
    for (int y = static_cast<int>(within.y); y < static_cast<int>(within.y + within.h); ++y)
        for (int x = static_cast<int>(within.x); x < static_cast<int>(within.x + within.w); ++x)
            if (near(frame.pixel(x, y), colour, tolerance)) {
                ++found.count;
                found.left = std::min(found.left, x), found.right = std::max(found.right, x);
                found.bottom = std::min(found.bottom, y), found.top = std::max(found.top, y);
            }
    return found;
}

class DrawListRendererTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { window_ = WindowBackend::open({.offscreen = true}); }
    static void TearDownTestSuite() { window_.reset(); }
    void SetUp() override { ASSERT_NE(window_, nullptr) << "the offscreen window did not open"; }

    TextureRef paint(const std::vector<DrawCommand>& commands) {
        window_->paint(commands);
        TextureRef frame = window_->capture();
        EXPECT_NE(frame, nullptr);
        return frame ? frame : std::make_shared<Texture>(1, 1);
    }
    static inline std::unique_ptr<WindowBackend> window_;
};

TEST_F(DrawListRendererTest, PaintsInScreenPixelsCountedFromTheBottomLeft) {
    EXPECT_EQ(window_->screen_size(), (Vec2{540, 960}));
    const auto frame = paint({box({10, 10, 50, 30}, kCinnabar)});
    EXPECT_TRUE(near(frame->pixel(20, 20), kCinnabar));
    EXPECT_TRUE(near(frame->pixel(20, 940), Color::black()));  // cleared to black
    EXPECT_TRUE(near(frame->pixel(100, 20), Color::black()));
    // Half-transparent colours blend over what is below.
    const auto blended =
        paint({box({0, 0, 100, 100}, Color::white()), box({0, 0, 100, 100}, Color{0, 0, 0, 0.5f})});
    EXPECT_NEAR(blended->pixel(50, 50).r, 0.5f, 0.03f);
}

// A background kept rasterised in the cache is copied from its file straight into the
// renderer's texture: what the file holds shows, and the picture's own pixels (which would
// be another colour here) are never made.
TEST_F(DrawListRendererTest, AKeptRasterShownWholeIsReadFromItsFile) {
    TempFolder folder("xuanming-kept");
    std::string rows = "header";
    const std::uint32_t cinnabar = 0xFFB62F2F, clear = 0;  // the texture's words
    for (int i = 0; i < 64 * 32; ++i)
        rows.append(reinterpret_cast<const char*>(i < 64 * 16 ? &cinnabar : &clear), 4);
    std::ofstream(folder.file("kept.rgba"), std::ios::binary) << rows;
    auto picture =
        std::make_shared<Texture>(64, 32, [] { return std::make_shared<Texture>(64, 32, kJade); });
    picture->set_kept_rows({folder.file("kept.rgba"), 6});
    ImageDraw image = box({100, 100, 64, 32}, Color::white());
    image.sprite = Sprite::whole(picture);
    const TextureRef frame = paint({image});
    EXPECT_TRUE(near(frame->pixel(120, 125), kCinnabar));       // the top rows, from the file
    EXPECT_TRUE(near(frame->pixel(120, 105), Color::black()));  // clear ones let black through
    EXPECT_FALSE(picture->pixels_made());
}

// Such a background is read from its file a few rows at a time as it is drawn, only the
// rows a clip lets through: each row lands where it belongs, across the bands it is read in,
// and the picture's own pixels are never made.
TEST_F(DrawListRendererTest, AKeptRasterShowsEachOfItsRowsInPlaceUnderAClip) {
    TempFolder folder("xuanming-kept-rows");
    std::string rows = "header";
    for (std::uint32_t r = 0; r < 200; ++r) {
        const std::uint32_t grey = 0xFF000000 | r << 16 | r << 8 | r;
        for (int x = 0; x < 64; ++x)
            rows.append(reinterpret_cast<const char*>(&grey), 4);
    }
    std::ofstream(folder.file("kept.rgba"), std::ios::binary) << rows;
    auto picture = std::make_shared<Texture>(
        64, 200, [] { return std::make_shared<Texture>(64, 200, kJade); });
    picture->set_kept_rows({folder.file("kept.rgba"), 6});
    ImageDraw image = box({100, 100, 64, 200}, Color::white());
    image.sprite = Sprite::whole(picture);
    const TextureRef frame = paint({ClipPush{{0, 120, 540, 160}}, image, ClipPop{}});
    // Row r of the file (top first) shows at y = 299 - r, counted from the bottom.
    for (int r : {20, 21, 83, 84, 100, 147, 148, 179})
        EXPECT_NEAR(frame->pixel(120, 299 - r).r, r / 255.0f, 0.005f) << "row " << r;
    for (int r : {10, 19, 180, 195})
        EXPECT_TRUE(near(frame->pixel(120, 299 - r), Color::black())) << "row " << r;
    EXPECT_FALSE(picture->pixels_made());
}

// A kept raster is read once, when first shown, and held in memory: its file may go while
// it shows. One whose file went before it was ever shown shows its own pixels.
TEST_F(DrawListRendererTest, AKeptRasterIsReadOnceAndShowsAfterItsFileWent) {
    TempFolder folder("xuanming-kept-gone");
    std::string rows = "header";
    const std::uint32_t cinnabar = 0xFFB62F2F;
    for (int i = 0; i < 64 * 32; ++i)
        rows.append(reinterpret_cast<const char*>(&cinnabar), 4);
    std::ofstream(folder.file("kept.rgba"), std::ios::binary) << rows;
    auto kept_picture = [&] {
        auto picture = std::make_shared<Texture>(
            64, 32, [] { return std::make_shared<Texture>(64, 32, kJade); });
        picture->set_kept_rows({folder.file("kept.rgba"), 6});
        return picture;
    };
    const auto shown = kept_picture();
    ImageDraw image = box({100, 100, 64, 32}, Color::white());
    image.sprite = Sprite::whole(shown);
    EXPECT_TRUE(near(paint({image})->pixel(120, 115), kCinnabar));
    const auto unseen = kept_picture();
    std::filesystem::remove(folder.file("kept.rgba"));
    image.corners = quad({200, 100, 64, 32});
    EXPECT_TRUE(near(paint({image})->pixel(220, 115), kCinnabar));
    EXPECT_FALSE(shown->pixels_made()) << "drawn from the runs, not from pixels made again";
    image.sprite = Sprite::whole(unseen);
    EXPECT_TRUE(near(paint({image})->pixel(220, 115), kJade));
}

TEST_F(DrawListRendererTest, FilledImagesShowOnlyTheirFilledPart) {
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        // Which quarters of the square (left-bottom, left-top, right-top, right-bottom) show.
        bool shown[4];
    };
    const Case cases[] = {
        {"half from the left", FillMethod::horizontal, 0, 0.5f, true, {true, true, false, false}},
        {"half from the right", FillMethod::horizontal, 1, 0.5f, true, {false, false, true, true}},
        {"half from the bottom", FillMethod::vertical, 0, 0.5f, true, {true, false, false, true}},
        {"half from the top", FillMethod::vertical, 1, 0.5f, true, {false, true, true, false}},
        {"quarter clockwise from the top",
         FillMethod::radial360,
         2,
         0.25f,
         true,
         {false, false, true, false}},
        {"quarter anticlockwise from the top",
         FillMethod::radial360,
         2,
         0.25f,
         false,
         {false, true, false, false}},
        {"three quarters clockwise from the bottom",
         FillMethod::radial360,
         0,
         0.75f,
         true,
         {true, true, true, false}},
        {"empty", FillMethod::radial360, 0, 0.0f, true, {false, false, false, false}},
        {"full", FillMethod::radial360, 1, 1.0f, true, {true, true, true, true}},
    };
    const Vec2 quarters[4] = {{125, 125}, {125, 175}, {175, 175}, {175, 125}};
    for (const Case& c : cases) {
        ImageDraw d = box({100, 100, 100, 100}, kJade);
        d.type = ImageType::filled;
        d.fill_method = c.method;
        d.fill_origin = c.origin;
        d.fill_amount = c.amount;
        d.fill_clockwise = c.clockwise;
        const auto frame = paint({d});
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(near(frame->pixel(int(quarters[q].x), int(quarters[q].y)), kJade), c.shown[q])
                << c.what << ", quarter " << q;
    }
}

TEST_F(DrawListRendererTest, NineSliceKeepsTheBordersAtTheirSize) {
    // 30 × 30: a 10 px cinnabar border round a jade middle.
    auto texture = std::make_shared<Texture>(30, 30, kCinnabar);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x)
            texture->set_pixel(x, y, kJade);
    ImageDraw d = box({100, 100, 300, 200}, Color::white());
    d.sprite = Sprite::whole(texture);
    d.type = ImageType::sliced;
    d.border_px = {10, 10, 10, 10};
    d.border_uv = {1 / 3.0f, 1 / 3.0f, 1 / 3.0f, 1 / 3.0f};
    const auto frame = paint({d});
    EXPECT_TRUE(near(frame->pixel(104, 200), kCinnabar));  // left border
    EXPECT_TRUE(near(frame->pixel(396, 200), kCinnabar));  // right border
    EXPECT_TRUE(near(frame->pixel(250, 104), kCinnabar));  // bottom border
    EXPECT_TRUE(near(frame->pixel(250, 296), kCinnabar));  // top border
    EXPECT_TRUE(near(frame->pixel(114, 200), kJade));      // the border did not stretch
    EXPECT_TRUE(near(frame->pixel(250, 200), kJade));
    EXPECT_TRUE(near(frame->pixel(386, 114), kJade));
}

TEST_F(DrawListRendererTest, TurnedQuadsCarryThePictureWithThem) {
    // Red on top, blue below.
    auto texture = std::make_shared<Texture>(4, 8, Color::hex(0x0000ff));
    for (int y = 4; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            texture->set_pixel(x, y, Color::hex(0xff0000));
    const Vec2 bl{100, 100}, tl{100, 300}, tr{300, 300}, br{300, 100};
    struct Case {
        float degrees;
        Quad corners;  // where the picture's own bottom-left, top-left, … corners land
        Vec2 red;      // a point inside the picture's top half
    };
    const Case cases[] = {
        {0, {bl, tl, tr, br}, {200, 270}},
        {90, {br, bl, tl, tr}, {130, 200}},
        {180, {tr, br, bl, tl}, {200, 130}},
        {270, {tl, tr, br, bl}, {270, 200}},
        {45, {Vec2{200, 59}, {59, 200}, {200, 341}, {341, 200}}, {150, 250}},
    };
    for (const Case& c : cases) {
        ImageDraw d = box({100, 100, 200, 200}, Color::white());
        d.sprite = Sprite::whole(texture);
        d.corners = c.corners;
        d.rotation = c.degrees;
        const auto frame = paint({d});
        const Vec2 blue = Vec2{400, 400} - c.red;  // mirrored through the centre
        EXPECT_GT(frame->pixel(int(c.red.x), int(c.red.y)).r, 0.8f) << c.degrees;
        EXPECT_GT(frame->pixel(int(blue.x), int(blue.y)).b, 0.8f) << c.degrees;
    }
}

TEST_F(DrawListRendererTest, ClipsHideEverythingOutsideUntilPopped) {
    const auto frame = paint({ClipPush{{100, 100, 100, 100}}, box({0, 0, 540, 960}, kJade),
                              ClipPush{{100, 100, 0, 0}},  // an empty clip hides all
                              box({0, 0, 540, 960}, kCinnabar), ClipPop{}, ClipPop{},
                              box({300, 300, 10, 10}, kGold)});
    EXPECT_TRUE(near(frame->pixel(150, 150), kJade));
    EXPECT_TRUE(near(frame->pixel(50, 50), Color::black()));
    EXPECT_TRUE(near(frame->pixel(250, 250), Color::black()));
    EXPECT_TRUE(near(frame->pixel(305, 305), kGold));
}

TEST_F(DrawListRendererTest, WorldSpritesAndLinesAreDrawn) {
    WorldSpriteDraw sprite;
    sprite.rect = {50, 600, 100, 100};
    sprite.corners = quad(sprite.rect);
    sprite.sprite = Sprite::whole(std::make_shared<Texture>(4, 4, kGold));
    WorldLineDraw line;
    line.from = {100, 500};
    line.to = {400, 500};
    line.from_width = line.to_width = 10;
    line.color = kCinnabar;
    const auto frame = paint({sprite, line});
    EXPECT_TRUE(near(frame->pixel(100, 650), kGold));
    EXPECT_TRUE(near(frame->pixel(250, 502), kCinnabar));
    EXPECT_TRUE(near(frame->pixel(250, 512), Color::black()));
}

TEST_F(DrawListRendererTest, TextRunsAppearInTheirColoursWhereAligned) {
    const Rect area{20, 700, 500, 200};
    const std::string rich = "<color=#B62F2F>红字红字</color> <color=#5B8C6A>绿字绿字</color>";
    const auto left = paint({text(area, rich, 40)});
    const Ink red = ink(*left, kCinnabar, area), green = ink(*left, kJade, area);
    EXPECT_GT(red.count, 200);
    EXPECT_GT(green.count, 200);
    EXPECT_LT(red.right, green.left);  // in reading order
    EXPECT_LT(red.left, 40);
    EXPECT_GT(red.bottom, area.y + area.h - 60);  // on the first line, at the top

    const auto right = paint({text(area, rich, 40, TextAnchor::lower_right)});
    const Ink moved = ink(*right, kJade, area);
    EXPECT_GT(moved.right, area.x + area.w - 20);
    EXPECT_LT(moved.top, area.y + 60);

    // A quarter turn stands the line on end, about the rect's centre.
    TextDraw turned = text({70, 280, 400, 400}, rich, 40, TextAnchor::middle_center);
    turned.rotation = 90;
    const auto stood = paint({turned});
    const Ink all = ink(*stood, kCinnabar, {0, 0, 540, 960});
    const Ink jade = ink(*stood, kJade, {0, 0, 540, 960});
    EXPECT_GT(all.top - all.bottom, 2 * (all.right - all.left));
    EXPECT_LT(all.top, jade.bottom);  // read from the bottom up
    EXPECT_NEAR((all.left + all.right) / 2.0, 270, 30);
}

TEST_F(DrawListRendererTest, LongTextWrapsInsideItsWidth) {
    const Rect narrow{20, 300, 200, 600};
    const auto frame = paint(
        {text(narrow,
              "<color=#C9A227>一段很长的中文文字用来检查换行 and some English words</color>", 30)});
    const Ink gold = ink(*frame, kGold, {0, 0, 540, 960});
    EXPECT_GE(gold.left, 20);
    EXPECT_LE(gold.right, 222);
    EXPECT_GT(gold.top - gold.bottom, 3 * 30);  // several lines
}

TEST_F(DrawListRendererTest, GlyphsTextsAndPicturesAreMadeOnce) {
    const auto& painter = window_->painter();
    auto picture = std::make_shared<Texture>(8, 8, kJade);
    ImageDraw image = box({0, 0, 64, 64}, Color::white());
    image.sprite = Sprite::whole(picture);
    ImageDraw turned = image;  // drawn as triangles from the uploaded texture
    turned.corners = {Vec2{100, 200}, {50, 250}, {100, 300}, {150, 250}};
    const std::vector<DrawCommand> frame = {image, turned,
                                            text({0, 100, 500, 100}, "修仙之路漫漫", 32)};
    paint(frame);
    const long glyphs = painter.glyphs().rasterised();
    const long pictures = painter.pictures_made(), texts = painter.texts_made();
    paint(frame);
    EXPECT_EQ(painter.pictures_made(), pictures);
    EXPECT_EQ(painter.texts_made(), texts);

    // A fading text is the same picture drawn fainter.
    TextDraw fading = text({0, 100, 500, 100}, "修仙之路漫漫", 32);
    fading.color.a = 0.5f;
    fading.runs = parse_rich_text("修仙之路漫漫", fading.color);
    paint({fading});
    EXPECT_EQ(painter.texts_made(), texts);

    paint({text({0, 300, 500, 100}, "漫漫修仙路", 32)});  // the same characters, a new text
    EXPECT_EQ(painter.glyphs().rasterised(), glyphs);
    EXPECT_EQ(painter.texts_made(), texts + 1);
    paint({text({0, 300, 500, 100}, "道", 32)});
    EXPECT_EQ(painter.glyphs().rasterised(), glyphs + 1);
    paint({text({0, 300, 500, 100}, "道", 48)});  // another size is another atlas
    EXPECT_EQ(painter.glyphs().rasterised(), glyphs + 2);

    picture->set_pixel(0, 0, kGold);  // changed pixels are made again, for both ways
    paint(frame);
    EXPECT_EQ(painter.pictures_made(), pictures + 2);
}

// A picture freed and another made in its place (often at the same address, with the
// same version) shows the new pixels, never the old copy.
TEST_F(DrawListRendererTest, APictureMadeWhereAFreedOneWasShowsItsOwnPixels) {
    for (const Color colour : {kCinnabar, kJade, kGold, kCinnabar, kJade}) {
        ImageDraw image = box({0, 0, 64, 64}, Color::white());
        image.sprite = Sprite::whole(std::make_shared<Texture>(8, 8, colour));
        const auto frame = paint({image});
        EXPECT_TRUE(near(frame->pixel(32, 32), colour));
    }
}

TEST_F(DrawListRendererTest, TextWithNothingToDrawIsHarmless) {
    for (const char* s : {"", "\n", "\n\n\n", "   ", "<color=red></color>"}) {
        const auto frame = paint({text({0, 0, 540, 960}, s, 30)});
        EXPECT_EQ(ink(*frame, Color::white(), {0, 0, 540, 960}, 0.5f).count, 0) << s;
    }
    TextDraw zero = text({0, 0, 100, 100}, "字", 0);
    paint({zero});
}

TEST_F(DrawListRendererTest, VectorPicturesShownLargeAreRasterisedAgain) {
    const std::string path = std::filesystem::temp_directory_path() /
                             ("xuanming_disc_" + std::to_string(getpid()) + ".svg");
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)"
                           R"(<circle cx="8" cy="8" r="8" fill="#C9A227"/></svg>)";
    ImageDraw d = box({70, 280, 400, 400}, Color::white());
    d.sprite = Sprite::whole(load_texture(path));
    ASSERT_EQ(d.sprite->texture->width(), 16);
    const auto frame = paint({d});
    // Along the diagonal the edge of a 16-pixel disc blown up 25 times would be blocks;
    // drawn from the outline at the size shown it is round to a pixel or two.
    const Vec2 centre{270, 480};
    const float r = 200, k = 0.70710678f;
    auto at = [&](float radius) {
        return frame->pixel(int(centre.x + radius * k), int(centre.y + radius * k));
    };
    EXPECT_TRUE(near(at(r - 4), kGold, 0.1f));
    EXPECT_TRUE(near(at(r + 4), Color::black(), 0.1f));
    std::filesystem::remove(path);
}

// A background drawn at half its size costs one rasterisation at that size: its own size,
// four times the pixels, is never made, and the picture keeps its shape.
TEST_F(DrawListRendererTest, LargeVectorPicturesShownSmallAreRasterisedOnlyAtTheSizeShown) {
    const std::string path = std::filesystem::temp_directory_path() /
                             ("xuanming_sun_" + std::to_string(getpid()) + ".svg");
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="800" height="800">)"
                           R"(<circle cx="400" cy="400" r="400" fill="#C9A227"/></svg>)";
    ImageDraw d = box({70, 280, 400, 400}, Color::white());
    d.sprite = Sprite::whole(load_texture(path));
    ASSERT_EQ(d.sprite->texture->width(), 800) << "the size comes from the <svg> tag";
    EXPECT_FALSE(d.sprite->texture->pixels_made());
    const auto frame = paint({d});
    EXPECT_FALSE(d.sprite->texture->pixels_made());
    const Vec2 centre{270, 480};
    const float r = 200, k = 0.70710678f;
    auto at = [&](float radius) {
        return frame->pixel(int(centre.x + radius * k), int(centre.y + radius * k));
    };
    EXPECT_TRUE(near(at(r - 2), kGold, 0.1f));
    EXPECT_TRUE(near(at(r + 2), Color::black(), 0.1f));
    EXPECT_TRUE(near(frame->pixel(270, 480), kGold));
    std::filesystem::remove(path);
}

// Under the fade at its darkest nothing is painted: a large background waiting there is
// rasterised on a thread of its own, and shows as it should once the fade lifts.
TEST_F(DrawListRendererTest, PicturesUnderAFullScreenCoverWaitForItToLift) {
    const std::string path = std::filesystem::temp_directory_path() /
                             ("xuanming_dawn_" + std::to_string(getpid()) + ".svg");
    std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920">)"
                           R"(<circle cx="540" cy="960" r="400" fill="#C9A227"/></svg>)";
    ImageDraw background = box({0, 0, 540, 960}, Color::white());
    background.sprite = Sprite::whole(load_texture(path));
    ImageDraw cover = box({-100, -100, 740, 1160}, Color::black());
    const long before = window_->painter().pictures_made();
    const auto dark = paint({background, cover});
    EXPECT_EQ(window_->painter().pictures_made(), before) << "nothing under the cover is made";
    EXPECT_TRUE(near(dark->pixel(270, 480), Color::black()));

    cover.color.a = 0.5f;  // lifting: the background shows through, drawn as without a cover
    const auto half = paint({background, cover});
    EXPECT_GT(window_->painter().pictures_made(), before);
    const Color halfway{kGold.r / 2, kGold.g / 2, kGold.b / 2, 1};
    EXPECT_TRUE(near(half->pixel(270, 480), halfway, 0.06f)) << half->pixel(270, 480).r;
    const auto lifted = paint({background});
    EXPECT_TRUE(near(lifted->pixel(270, 480), kGold));
    EXPECT_TRUE(near(lifted->pixel(270 + 230, 480), Color::black()));
    std::filesystem::remove(path);
}

}  // namespace
