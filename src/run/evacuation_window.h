#pragma once
// The window of an evacuation point: what the run has gained so far, and the way out. The
// point's name decides its condition: "常规撤离" always lets the player go, "击杀撤离" only
// after enough kills, "倒计时撤离" only while enough time is left.
#include <string>

#include "run/event_window.h"

namespace engine {
class Button;
}

class 成功撤离面板 : public 事件窗口 {
  public:
    explicit 成功撤离面板(std::string name = "成功撤离面板") : 事件窗口(std::move(name)) {}

    engine::Text* 本轮收获 = nullptr;
    engine::Text* 本轮击杀 = nullptr;
    engine::Text* 本轮搜刮 = nullptr;
    engine::Button* 撤离按钮 = nullptr;

    static constexpr int 撤离所需击杀 = 15;
    static constexpr float 撤离点关闭时间 = 150;  // seconds left below which it closes

    void 返回按钮();
    void 击杀撤离();
    void 倒计时撤离();
    // The evacuation this point offers, by its name.
    void 撤离();

  protected:
    void awake() override;
    void update(float dt) override;
};
