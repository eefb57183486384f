#include "app/leaving.h"

#include <signal.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "engine/app.h"
#include "engine/node.h"
#include "engine/sdl/sdl_backend.h"
#include "player/save_system.h"
#include "run/leave_confirm.h"
#include "shell/scene_ids.h"

namespace {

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

bool save_on_leaving(engine::App& app, bool windowed) {
    if (存档系统::已加载() && app.scenes().active_index() == 场景编号::洞府) 存档系统::保存游戏();
    if (!存档系统::有未保存进度()) return true;
    const std::string text =
        "存档写入失败，本次游戏的进度没有保存。\n请腾出磁盘空间或检查存档文件夹后重试：\n" +
        存档系统::存档路径();
    std::fprintf(stderr, "xuanming: %s\n", text.c_str());
    // Only a player at the window can free the disk and try again.
    while (windowed && 存档系统::已加载()) {
        if (engine::ask_in_message_box("玄溟行记", text, {"重试保存", "不保存退出"}) != 0) break;
        if (存档系统::保存游戏()) return true;
    }
    return false;
}
