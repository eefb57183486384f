#pragma once
// The settings panel "设置面板": the music and effect volumes with their percentages, the
// UI scale (80–120 %, kept in the stored settings and applied to every canvas when the
// slider is let go, so the panel does not grow under the finger), saving (at home) or
// going back to the title (in a realm), starting the guide again, the list of mods, and deleting
// the save. The two steps that cannot be undone, deleting and leaving a realm, ask first.
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/widget.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

class 设置面板逻辑 : public engine::Widget {
  public:
    explicit 设置面板逻辑(std::string name = "设置面板逻辑");

    engine::Slider* 音乐音量滑块 = nullptr;
    engine::Slider* 音效音量滑块 = nullptr;
    engine::Text* 音乐音量大小 = nullptr;
    engine::Text* 音效音量大小 = nullptr;
    engine::Slider* 界面缩放滑块 = nullptr;
    engine::Text* 界面缩放大小 = nullptr;
    engine::Button* 保存按钮 = nullptr;
    engine::Button* 返回按钮 = nullptr;

    void 设置音乐音量(float 音量);
    void 设置音效音量(float 音量);
    void 更新音量显示();
    void 设置界面缩放(float 缩放);
    void 保存();
    void 关闭面板();
    void 删除存档();
    // "重新引导": the guide's hints start again from the first.
    void 重新引导();
    // "模组": the mods found at this start, each with whether it loaded.
    void 显示模组();
    static std::string 模组文本();
    void 返回首页();

    // The label of a volume: percent rounded to the nearest, halves to the even neighbour.
    static std::string 音量文本(float 音量);
    // The stored UI scale, in steps of 5 % (1 when none is stored); applied at start too.
    static float 已存界面缩放();

  protected:
    void awake() override;
    void on_enable() override;
    void update(float dt) override;

  private:
    void 询问(const std::string& 问题, std::function<void()> 确定后);

    engine::Widget* 确认框_ = nullptr;
    engine::Widget* 说明页_ = nullptr;  // 玩法说明
    engine::Widget* 模组框_ = nullptr;
    engine::Text* 确认文本_ = nullptr;
    std::function<void()> 确定后_;
    std::optional<float> 待用缩放_;  // chosen on the slider, applied once it is let go
};
