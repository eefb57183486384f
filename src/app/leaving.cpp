#include "app/leaving.h"

#include <signal.h>

#include <csignal>

#include "engine/app.h"
#include "engine/node.h"
#include "player/save_system.h"
#include "run/leave_confirm.h"

namespace {

constexpr int home_scene = 1;

volatile std::sig_atomic_t interrupts = 0;  // Ctrl+C presses not yet taken
volatile std::sig_atomic_t ending = 0;      // SIGTERM or SIGHUP: the session is going away
bool asked_once = false;                    // the first Ctrl+C has asked

extern "C" void on_interrupt(int) {
    interrupts = 1;
}

extern "C" void on_ending(int) {
    ending = 1;
}

// Turns the stop signals into a quit on the main thread.
class StopWatcher : public engine::Node {
  public:
    StopWatcher() : Node("StopWatcher") {}
    void update(float) override {
        engine::App* app = engine::App::current();
        if (!app) return;
        switch (take_stop_request()) {
            case StopRequest::none:
                break;
            case StopRequest::ask:
                app->request_quit();
                break;
            case StopRequest::leave:
                接管离开请求(false);  // books a run under way as failed
                app->quit();
                break;
        }
    }
};

}  // namespace

StopRequest take_stop_request() {
    if (ending) return StopRequest::leave;
    if (!interrupts) return StopRequest::none;
    interrupts = 0;
    if (asked_once) return StopRequest::leave;
    asked_once = true;
    return StopRequest::ask;
}

void catch_stop_signals() {
    struct sigaction interrupt {};
    interrupt.sa_handler = on_interrupt;
    sigemptyset(&interrupt.sa_mask);
    sigaction(SIGINT, &interrupt, nullptr);
    struct sigaction end = interrupt;
    end.sa_handler = on_ending;
    for (int signal : {SIGTERM, SIGHUP})
        sigaction(signal, &end, nullptr);
}

void quit_on_stop_signals(engine::App& app) {
    app.kept_root().add_child<StopWatcher>();
    // In a run a player at the window is asked first; without one the run is booked.
    app.set_quit_handler([&app] { return 接管离开请求(app.backend().real_time()); });
    catch_stop_signals();
}

void save_on_leaving(engine::App& app) {
    if (存档系统::已加载() && app.scenes().active_index() == home_scene) 存档系统::保存游戏();
}
