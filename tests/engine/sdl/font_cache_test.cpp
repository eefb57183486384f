// Advances and glyph pictures kept in the cache folder: a later window measures and draws
// a text exactly as the window that rasterised it did, and a damaged file is only made
// again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/sdl/draw_list_renderer.h"
#include "engine/sdl/window_backend.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_metrics.h"
#include "support/temp_folder.h"

namespace {

using namespace engine;

TextDraw text(Rect r, const std::string& rich, float size, FontFace face) {
    TextDraw d;
    d.rect = r;
    d.corners = {Vec2{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
    d.runs = parse_rich_text(rich, Color::white());
    d.size = size;
    d.face = face;
    d.wrap = true;
    return d;
}

struct Shown {
    std::vector<std::uint8_t> pixels;
    Vec2 measured;
    long glyphs = 0;
};

// A fresh window paints the texts, is measured, and closes (keeping what it learnt).
Shown show() {
    auto window = WindowBackend::open({.offscreen = true});
    EXPECT_NE(window, nullptr);
    if (!window) return {};
    const std::vector<DrawCommand> frame = {
        text({10, 700, 500, 200}, "修仙之路漫漫，<color=#C9A227>道</color>心不改", 32,
             FontFace::body),
        text({10, 400, 300, 200}, "玄溟行记 Xuan 42", 57, FontFace::title)};
    window->paint(frame);
    Shown shown{window->capture()->rgba(), {}, window->painter().glyphs().rasterised()};
    shown.measured = TextMetrics::current().measure("山高水长，道阻且长", FontFace::title, 40, 100);
    return shown;
}

TEST(FontCacheTest, AWindowShowsWhatAnEarlierOneRasterisedExactly) {
    TempFolder folder("xuanming-fonts");
    const char* before = std::getenv("XUANMING_DATA_DIR");
    const std::string kept = before ? before : "";
    setenv("XUANMING_DATA_DIR", folder.path().c_str(), 1);

    const Shown first = show();
    const std::filesystem::path fonts = folder.file("cache/fonts");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fonts))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 3);  // the advances, and the glyphs of each face and size

    const Shown again = show();
    EXPECT_EQ(again.pixels, first.pixels);
    EXPECT_EQ(again.measured.x, first.measured.x);
    EXPECT_EQ(again.measured.y, first.measured.y);
    EXPECT_EQ(again.glyphs, first.glyphs);  // each shown once, though read, not rasterised

    for (const auto& entry : std::filesystem::directory_iterator(fonts))
        std::filesystem::resize_file(entry.path(), std::filesystem::file_size(entry.path()) / 2);
    const Shown damaged = show();
    EXPECT_EQ(damaged.pixels, first.pixels);
    EXPECT_EQ(damaged.measured.x, first.measured.x);

    if (before)
        setenv("XUANMING_DATA_DIR", kept.c_str(), 1);
    else
        unsetenv("XUANMING_DATA_DIR");
}

}  // namespace
