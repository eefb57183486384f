#include "app/leaving.h"

#include <signal.h>

#include <csignal>

#include "engine/app.h"
#include "engine/node.h"
#include "player/save_system.h"
#include "run/leave_confirm.h"

namespace {

constexpr int home_scene = 1;

volatile std::sig_atomic_t stop_asked = 0;

extern "C" void ask_to_stop(int) {
    stop_asked = 1;
}

// Turns a stop signal into an ordinary quit on the main thread.
class StopWatcher : public engine::Node {
  public:
    StopWatcher() : Node("StopWatcher") {}
    void update(float) override {
        if (!stop_asked) return;
        stop_asked = 0;
        if (engine::App* app = engine::App::current()) app->request_quit();
    }
};

}  // namespace

void quit_on_stop_signals(engine::App& app) {
    app.kept_root().add_child<StopWatcher>();
    // In a run a player at the window is asked first; without one the run is booked.
    app.set_quit_handler([&app] { return 接管离开请求(app.backend().real_time()); });
    struct sigaction action {};
    action.sa_handler = ask_to_stop;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT})
        sigaction(signal, &action, nullptr);
}

void save_on_leaving(engine::App& app) {
    if (存档系统::已加载() && app.scenes().active_index() == home_scene) 存档系统::保存游戏();
}
