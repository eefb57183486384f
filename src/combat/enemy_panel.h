#pragma once
// The enemy details panel, "敌人面板": opened by the fight option or an ambush, it shows
// a map enemy (everything but its name and portrait only once probed) and offers to
// probe it, to leave (not after an ambush), to flee (only after one) or to fight.
#include "engine/routine.h"
#include "engine/ui/widget.h"
#include "shell/ui_manager.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
struct 敌人状况;

class 敌人详情面板逻辑 : public engine::Widget, public 返回键守卫 {
  public:
    explicit 敌人详情面板逻辑(std::string name = "敌人详情面板逻辑");

    // The wait between the fight button and the battle: the transition plays meanwhile.
    static constexpr float 过场时间 = 0.5f;

    敌人状况* 敌人 = nullptr;
    bool 是否袭击 = false;
    engine::Text *敌人名称 = nullptr, *敌人境界 = nullptr, *敌人战力 = nullptr;
    engine::Text *敌人气血 = nullptr, *敌人法力 = nullptr, *敌人灵根 = nullptr;
    engine::Text *敌人体魄 = nullptr, *敌人护体 = nullptr, *敌人遁速 = nullptr;
    engine::Text *敌人施法威力 = nullptr, *敌人施法速度 = nullptr;
    engine::Text *敌人功法 = nullptr, *敌人术法 = nullptr, *敌人法宝 = nullptr;
    engine::Image* 敌人头像 = nullptr;
    engine::Button *探查按钮 = nullptr, *离开按钮 = nullptr, *逃离按钮 = nullptr;
    engine::Button* 战斗按钮 = nullptr;
    engine::Widget* 战斗过场 = nullptr;  // the ink that covers the panel before the battle

    void 初始化(敌人状况& 敌人, bool 袭击);
    void 探查();
    void 关闭面板();
    void 逃离();
    void 战斗();
    // True during the wait before a battle: every button is disabled.
    bool 等待中() const { return 等待中_; }

    // The enemy is answered with the panel's own buttons (leave, flee or fight): the back key
    // never dismisses it, and never skips an ambush.
    bool 可用返回键关闭() const override { return false; }

  protected:
    void awake() override;
    void on_enable() override;
    void update(float dt) override;

  private:
    void 刷新();
    void 设置按钮可用(bool 可用);
    engine::Routine 进入战斗();
    void 开战();

    bool 等待中_ = false;
    float 过场计时_ = 0;
};
