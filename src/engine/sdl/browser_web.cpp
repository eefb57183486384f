#include <emscripten.h>

#include <chrono>
#include <cmath>

#include "engine/sdl/browser.h"

namespace engine::browser {
namespace {

// JavaScript bodies: clang-format would take their "=>" apart.
// clang-format off
EM_ASYNC_JS(void, animation_frame, (), {
    await new Promise(resolve => requestAnimationFrame(resolve));
});

// The last 600 frames' work in milliseconds (from the browser's turn to the next), for the
// page and the browser test to read.
EM_JS(void, keep_frame_time, (double milliseconds), {
    const times = Module.frameTimes || (Module.frameTimes = []);
    times.push(milliseconds);
    if (times.length > 600) times.shift();
});

// The page measures CSS's env(safe-area-inset-*) (packaging/web/shell.html).
EM_JS(double, inset, (int side), {
    return Module.safeAreaInsets ? Module.safeAreaInsets()[side] : 0;
});
// clang-format on

}  // namespace

void wait_for_next_frame() {
    static double resumed = 0;
    if (resumed > 0) keep_frame_time(emscripten_get_now() - resumed);
    animation_frame();
    resumed = emscripten_get_now();
}

void sleep_until(double deadline) {
    using namespace std::chrono;
    const double now = duration<double>(steady_clock::now().time_since_epoch()).count();
    if (deadline > now) emscripten_sleep(static_cast<unsigned>(std::ceil((deadline - now) * 1000)));
}

Insets safe_area_insets() {
    const auto side = [](int which) { return static_cast<float>(inset(which)); };
    return {side(0), side(1), side(2), side(3)};
}

}  // namespace engine::browser
