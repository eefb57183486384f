#pragma once
// The guided first life: while the save's 新手引导中 holds, the first step of the scene
// whose moment has come (its 出现 conditions hold) shows one hint, in the senior's words,
// and a soft glow on the control to press next. Doing the step (any of its 完成
// conditions) or a tap on the hint marks it done in the save's 已完成引导, so it never
// shows again; the first step's hint carries 跳过引导, which ends the guide. A step only
// completes once its hint has shown: a later step that happens early (opening the
// warehouse before the first run) does not use up its hint. A step already done when its
// moment comes passes silently.
//
// The hint and the glow stand on a canvas of their own above the scenes and take no
// touch but the hint's own, placed by each step clear of the controls it points at; the
// guide changes nothing in the game but its own keys. Made with the first scene and kept
// for the process, like the achievement tracker.
#include <map>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/single_instance.h"
#include "meta/guide_steps.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Text;
class Widget;
}  // namespace engine

class 新手引导 : public engine::Node, public engine::SingleInstance<新手引导> {
  public:
    explicit 新手引导(std::vector<引导步骤> 步骤);
    ~新手引导() override;

    static 新手引导* Instance() { return live_instance(); }

    // The step whose hint shows, or nullptr.
    const 引导步骤* 当前步骤() const { return 当前_; }
    // The glowing control, or nullptr.
    const engine::Widget* 高亮控件() const;

    // "重新引导": the guide starts again from its first step, and the realm's entry notice
    // shows again. Works on the player state alone, so the settings panel may call it
    // with no guide alive.
    static void 重新引导();
    // "跳过引导": the guide ends for this save.
    void 跳过();
    // A tap on the hint: its step counts as done.
    void 收起();

  protected:
    void awake() override;
    void update(float dt) override;
    void on_destroy() override;

  private:
    struct 出现记录 {
        std::map<std::string, int> 基线;  // the counts when the hint first showed
        bool 点了高亮 = false;
    };

    bool 成立(const 引导条件& 条件, const 出现记录* 记录) const;
    bool 已完成(const 引导步骤& 步骤) const;
    void 完成(const 引导步骤& 步骤);
    const 引导步骤* 该显示的步骤();
    void 显示(const 引导步骤* 步骤);
    void 摆放光晕(float dt);
    void 记下点按();
    engine::Widget* 找控件(const std::string& 名称) const;
    int 计数(const std::string& 名称) const;

    std::vector<引导步骤> 步骤_;
    std::map<std::string, 出现记录> 已出现_;  // this session's shown steps, by id
    const 引导步骤* 当前_ = nullptr;
    float 光晕时间_ = 0;

    engine::Canvas* 层_ = nullptr;
    engine::Widget* 提示框_ = nullptr;
    engine::Text* 提示文字_ = nullptr;
    engine::Button* 跳过按钮_ = nullptr;
    engine::Image* 光晕_ = nullptr;
};
