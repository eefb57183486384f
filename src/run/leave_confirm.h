#pragma once
// Leaving the game during a run counts as failing it, as leaving from the settings panel
// does, so quitting never dodges the rule that only the life casket comes home. With a
// window the player is asked first, in the window; without one (headless, a stop signal
// to the process) the run is booked as failed at once.
#include <string>

#include "engine/ui/widget.h"

// What a request to close the game does during a run. True: the player is being asked
// (the game goes on); false: the game may quit now (a run under way has been booked).
bool 接管离开请求(bool 可询问);

class 离开确认框 : public engine::Widget {
  public:
    explicit 离开确认框(std::string name = "离开确认框") : Widget(std::move(name)) {}
    static constexpr const char* 预制体 = "ui/run/leave_confirm.json";

    // Books the run as failed and ends the game.
    void 确定();
    void 取消() { destroy(); }

  protected:
    void awake() override;
};
