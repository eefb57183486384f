// The cost of one frame of a busy screen in the window backend: a warehouse-like page of
// 50 item cells (frame + icon), panels and a two-column log of 120 lines of coloured
// text with markers (about 350 widgets), at 540 × 960
// on SDL's software renderer (offscreen). The figure to read is the median CPU time.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app.h"
#include "engine/format.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/text.h"
#include "painted_share.h"

namespace {

using namespace engine;

SpriteRef art(const char* file, float border = 0) {
    auto sprite = Sprite::whole(load_texture(std::string("art/") + file));
    sprite->border = {border, border, border, border};
    return sprite;
}

// Returns the text that changes every frame (a countdown).
Text& build_busy_screen(Node& root) {
    auto& canvas = root.add_child<Canvas>("canvas");
    auto& background = canvas.add_child<Image>("background");
    background.fill_parent();
    background.set_color(Color::hex(0xD8CDB8));

    auto& panel = place_at(canvas.add_child<Image>("panel"), 20, 20, 1040, 500);
    panel.set_sprite(art("ui/panel.svg", 28));
    panel.set_type(ImageType::sliced);
    auto& grid = place_at(panel.add_child<GridLayout>("grid"), 30, 20, 980, 460);
    grid.set_cell_size({88, 88});
    grid.set_spacing({4, 4});
    const char* icons[] = {"items/gourd.svg",     "items/pill.svg",   "items/sword.svg",
                           "items/jade_slip.svg", "items/scroll.svg", "items/spirit_stone.svg"};
    for (int i = 0; i < 50; ++i) {
        auto& cell = grid.add_child<Image>("cell");
        cell.set_sprite(art("ui/frame.svg", 14));
        cell.set_type(ImageType::sliced);
        auto& icon = cell.add_child<Image>("icon");
        icon.fill_parent(8);
        icon.set_sprite(art(icons[i % 6]));
        icon.set_preserve_aspect(true);
        if (i % 7 == 0) icon.set_rotation(90);
    }

    // A battle log in two columns: 120 lines of coloured text, each after a marker.
    auto& log = place_at(canvas.add_child<Image>("log"), 20, 540, 1040, 1340);
    log.set_sprite(art("ui/panel_dark.svg", 28));
    log.set_type(ImageType::sliced);
    const char* colours[] = {"#B62F2F", "#C9A227", "#5B8C6A", "#3B6FB6", "#9B59B6"};
    for (int i = 0; i < 120; ++i) {
        const float x = i < 60 ? 20.0f : 530.0f, y = 10 + 22.0f * static_cast<float>(i % 60);
        place_at(log.add_child<Image>("marker"), x, y + 6, 10, 10).set_color(Color::hex(0xC9A227));
        auto& line =
            place_at(log.add_child<Text>(
                         "line", format("第{0}回合 <color={1}>青玄子</color>施展"
                                        "<color={2}>御剑术</color>，造成{3}点伤害",
                                        i + 1, colours[i % 5], colours[(i + 2) % 5], 37 * i % 500)),
                     x + 16, y, 480, 22);
        line.set_font_size(20);
        line.set_wrap(false);
        line.set_color(Color::hex(0xEDE4D3));
    }
    auto& countdown = place_at(canvas.add_child<Text>("countdown"), 20, 1880, 1040, 40);
    countdown.set_font_size(30);
    return countdown;
}

void BM_BusyUiFrameSoftwareRenderer(benchmark::State& state) {
    auto backend = make_window_backend({.offscreen = true});
    if (!backend) {
        state.SkipWithError("the offscreen window did not open");
        return;
    }
    App app(std::move(backend));
    Text& countdown = build_busy_screen(app.scene_root());
    app.step(1 / 60.0f);  // glyphs and pictures are made on the first frame
    long frame = 0;
    double painted = 0;
    for (auto _ : state) {
        countdown.set_text(format("剩余时间 {0:F1} 秒", 350 - 0.1 * static_cast<double>(++frame)));
        app.step(1 / 60.0f);
        painted += painted_share(app);
    }
    state.counters["painted"] = benchmark::Counter(painted, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BusyUiFrameSoftwareRenderer)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
