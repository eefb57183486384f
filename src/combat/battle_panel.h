#pragma once
// The battle screen, the panel "战斗面板": both sides' readouts and treasure slots, the
// progress track, the player's spell buttons, the scrolling log, the floating status
// texts, the choices (skip, escape, items), "自动" with its pill threshold, the battle
// speeds and the end-of-battle panel. Keys: 1–6 cast the spells in their order, Space
// skips (or leaves the end panel), E escapes, I shows the items, A turns "自动". The battle
// controller inside it keeps what happens as records; the screen turns new records into
// widgets each frame.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/ui/widget.h"
#include "shell/ui_manager.h"

namespace engine {
class Button;
class Image;
class ScrollView;
class Text;
}  // namespace engine
class 战斗管理器;
class 战斗人物UI逻辑;
class 战斗进度条逻辑;
class 战斗中物品栏逻辑;
class 状态文本逻辑;

class 战斗面板逻辑 : public engine::Widget, public 返回键守卫 {
  public:
    explicit 战斗面板逻辑(std::string name = "战斗面板逻辑");

    // A battle is left through its own ways (escape, the end panel), never the back key.
    bool 可用返回键关闭() const override { return false; }

    // The most log lines kept on screen; older ones scroll away for good.
    static constexpr std::size_t 日志显示上限 = 24;

    战斗管理器* 管理器 = nullptr;
    战斗人物UI逻辑* 玩家信息 = nullptr;
    战斗人物UI逻辑* 敌人信息 = nullptr;
    engine::Image* 立绘 = nullptr;
    战斗进度条逻辑* 进度 = nullptr;
    engine::Widget* 术法栏 = nullptr;
    engine::ScrollView* 日志视图 = nullptr;
    engine::Widget* 日志内容 = nullptr;
    engine::Widget* 结束面板 = nullptr;
    engine::Text* 结束文本 = nullptr;
    engine::Text* 剩余时间 = nullptr;      // the run's clock, empty outside a run
    engine::Widget* 胜负特效位 = nullptr;  // where "胜 利" and "败 北" rise, clear of the end panel
    engine::Button* 跳过按钮 = nullptr;
    engine::Button* 逃脱按钮 = nullptr;
    战斗中物品栏逻辑* 物品栏 = nullptr;
    engine::Button* 自动按钮 = nullptr;
    engine::Button* 服药按钮 = nullptr;
    engine::Text* 服药文字 = nullptr;
    std::vector<std::pair<int, engine::Button*>> 倍速按钮组;  // the speed and its button

    // "自动" on or off, the next pill threshold, a speed: kept in the player state.
    void 切换自动();
    void 切换服药();
    void 设置倍速(int 倍速);

  protected:
    void awake() override;
    void update(float dt) override;

  private:
    void 重建();
    void 读按键();
    void 显示选项();
    void 同步日志();
    void 同步状态文本();
    void 安放状态文本(状态文本逻辑& 字, engine::Vec2 偏移) const;
    void 同步特效();

    int 已建序号_ = 0;
    std::size_t 已显示日志_ = 0;
    std::size_t 已显示状态文本_ = 0;
    std::size_t 已显示特效_ = 0;
    std::string 立绘图片_;
};
