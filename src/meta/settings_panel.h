#pragma once
// The settings panel "设置面板": the music and effect volumes with their percentages,
// saving (at home) or going back to the title (in a realm), and deleting the save. The
// two steps that cannot be undone, deleting and leaving a realm, ask first.
#include <functional>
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
    engine::Button* 保存按钮 = nullptr;
    engine::Button* 返回按钮 = nullptr;

    void 设置音乐音量(float 音量);
    void 设置音效音量(float 音量);
    void 更新音量显示();
    void 保存();
    void 关闭面板();
    void 删除存档();
    void 返回首页();

    // The label of a volume: percent rounded to the nearest, halves to the even neighbour.
    static std::string 音量文本(float 音量);

  protected:
    void awake() override;
    void on_enable() override;

  private:
    void 询问(const std::string& 问题, std::function<void()> 确定后);

    engine::Widget* 确认框_ = nullptr;
    engine::Text* 确认文本_ = nullptr;
    std::function<void()> 确定后_;
};
