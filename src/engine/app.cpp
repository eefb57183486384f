#include "engine/app.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/backend.h"
#include "engine/headless/headless_backend.h"
#include "engine/screen.h"
#include "engine/time.h"

namespace engine {

namespace {
App* g_current = nullptr;
// How often a hidden game looks whether it is back in sight.
constexpr double kHiddenPollSeconds = 0.05;
}  // namespace

App::App(std::unique_ptr<Backend> backend)
    : previous_(g_current),
      backend_(backend ? std::move(backend) : std::make_unique<HeadlessBackend>()),
      kept_root_(std::make_unique<Node>("kept")),
      scene_root_(std::make_unique<Node>("no scene")) {
    // Set before the roots go live, so that code run by their nodes already finds this App through
    // current().
    g_current = this;
    kept_root_->make_live_root();
    scene_root_->make_live_root();
}

App::~App() {
    // Both trees are torn down while both still exist and g_current still names this App; only
    // then are they freed.
    scene_root_->tear_down();
    kept_root_->tear_down();
    scene_root_.reset();
    kept_root_.reset();
    // Hands back to the App that was current at construction, so nested Apps must be destroyed in
    // reverse order of creation.
    g_current = previous_;
}

App* App::current() {
    return g_current;
}

Audio& App::audio() {
    return backend_->audio();
}

void App::replace_scene_root(std::unique_ptr<Node> root) {
    scene_root_->tear_down();
    scene_root_ = std::move(root);
    scene_root_->make_live_root();
}

void App::step(float dt) {
    delta_ = dt;
    since_start_ += dt;
    ++frame_count_;
    backend_->poll_events(input_);
    if (backend_->take_quit_request()) request_quit();
    input_.begin_frame();
    scenes_.process_pending();
    kept_root_->run_update(dt);
    scene_root_->run_update(dt);
    RoutineClock clock{since_start_, frame_count_};
    kept_root_->run_routines(clock);
    scene_root_->run_routines(clock);
    // Destroys wait until the updates and routines of both trees are done, so that no node
    // vanishes while a tree is being walked.
    kept_root_->run_pending_destroys();
    scene_root_->run_pending_destroys();
    backend_->render(*this);
}

int App::run(long frames) {
    double next_frame = backend_->wall_seconds();
    double last = next_frame;
    for (long i = 0; !quitting_ && (frames <= 0 || i < frames); ++i) {
        float dt = fixed_delta_;
        if (backend_->real_time()) {
            double now = backend_->wall_seconds();
            // A long stall (a breakpoint, a suspended laptop) must not jump the game ahead.
            dt = static_cast<float>(std::min(now - last, 0.1));
            last = now;
        }
        // Out of sight the game's clock stops where it is (the run's countdown, battles,
        // reveals), and the loop only listens for the window coming back.
        if (backend_->hidden()) {
            step(0);
            backend_->sleep_until(backend_->wall_seconds() + kHiddenPollSeconds);
            last = next_frame = backend_->wall_seconds();
            continue;
        }
        step(dt);
        if (backend_->real_time()) next_frame = pace(next_frame);
    }
    return exit_code_;
}

// Waits for the next frame of a real-time run, and gives its slot. While something moves,
// the next slot at the frame rate (a frame that ran late starts the count anew), unless
// vsync paces. When the last frame showed nothing new and no input waits, until the player
// does something or a routine's time comes, or at most kStillFrame: the game's updates
// still see the time pass, a few times a second, for what they count by themselves.
double App::pace(double next_frame) {
    constexpr double kStillFrame = 0.05;
    const double now = backend_->wall_seconds();
    if (still()) {
        const double wake =
            std::min(kept_root_->next_routine_wake(), scene_root_->next_routine_wake()) -
            since_start_;
        backend_->wait_for_input(now + std::clamp(wake, 0.0, kStillFrame));
        return backend_->wall_seconds();
    }
    const int fps = frame_rate();
    if (fps <= 0 || vsync_) return now;
    next_frame += 1.0 / fps;
    if (next_frame < now) return now;
    backend_->sleep_until(next_frame);
    return next_frame;
}

bool App::still() const {
    return !backend_->frame_changed() && !input_.has_pending() && !scenes_.has_pending();
}

int App::frame_rate() const {
    const int display = backend_->refresh_rate();
    return display > 0 && target_fps_ > 0 ? std::min(target_fps_, display) : target_fps_;
}

void App::request_quit() {
    if (quit_handler_ && quit_handler_()) return;
    quit();
}

void App::quit(int exit_code) {
    // The first call's exit code stands; later calls cannot change it.
    if (!quitting_) exit_code_ = exit_code;
    quitting_ = true;
}

// ---- Time and Screen read the running App ----

float Time::delta() {
    return g_current ? g_current->delta() : 0.0f;
}
double Time::since_start() {
    return g_current ? g_current->since_start() : 0.0;
}
long Time::frame_count() {
    return g_current ? g_current->frame_count() : 0;
}
int Time::target_frame_rate() {
    return g_current ? g_current->target_frame_rate() : 0;
}
void Time::set_target_frame_rate(int fps) {
    if (g_current) g_current->set_target_frame_rate(fps);
}
bool Time::vsync() {
    return g_current && g_current->vsync();
}
void Time::set_vsync(bool on) {
    if (g_current) g_current->set_vsync(on);
}

float Screen::width() {
    return g_current ? g_current->backend().screen_size().x : 0.0f;
}
float Screen::height() {
    return g_current ? g_current->backend().screen_size().y : 0.0f;
}
Rect Screen::safe_area() {
    return g_current ? g_current->backend().safe_area() : Rect{};
}
float Screen::pixel_density() {
    return g_current ? g_current->backend().pixel_density() : 1.0f;
}

}  // namespace engine
