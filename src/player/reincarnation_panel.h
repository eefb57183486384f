#pragma once
// The reincarnation panel "转世面板": character creation on a new save, rebirth later. The
// player places destiny points on seven attributes and confirms the new life; until then
// the plan lives only in the panel. Character creation cannot be left half-way (no close
// button, and the back key is refused); a rebirth can be called off with 返回 or the back
// key, which drops the plan and leaves the old life whole. Its advertisement button
// (广告按钮4, a rewarded viewing for ten destiny points) belongs to the ad rewards.
#include <array>
#include <optional>
#include <string>

#include "data/panel_door.h"
#include "engine/ui/widget.h"
#include "player/reincarnation.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class 加点按钮;

class 转世面板逻辑 : public engine::Widget, public 返回键守卫 {
  public:
    explicit 转世面板逻辑(std::string name = "转世面板逻辑");

    // The value texts by attribute code 1..7 (灵根值, 体魄值, 寿命值, 悟性值, 福缘值,
    // 丹毒值, 神识值) and the points left.
    std::array<engine::Text*, 新一世推演::属性数> 属性值{};
    engine::Text* 剩余点 = nullptr;
    engine::Text* 标题 = nullptr;
    engine::Text* 说明 = nullptr;  // the panel's line, or what the attribute last changed does
    engine::Button* 前世按钮 = nullptr;
    engine::Button* 放弃按钮 = nullptr;  // a rebirth only: leaves the old life as it was
    engine::Widget* 前世面板 = nullptr;  // the summary of the life that is ending
    engine::Text* 前世文本 = nullptr;

    // The rebirth of the character panel: the plan starts from the life that is ending.
    void 开始转世();
    void 增加属性(int 属性类型);
    // Takes back a point placed on the attribute in this plan (none below nothing).
    void 减少属性(int 属性类型);
    void 重置所有加点();
    // Confirms the new life, closes the panel and saves.
    void 保存属性点();
    // Calls a rebirth off: the plan is dropped and the panel closes.
    void 放弃转世();
    void 刷新显示();

    const std::optional<新一世推演>& 推演() const { return 推演_; }
    bool 可用返回键关闭() const override { return !推演_ || 推演_->方式() == 转世方式::转世重修; }

  protected:
    void awake() override;
    void on_enable() override;
    // A plan never outlives the panel: closed half-way, the rebirth is called off.
    void on_disable() override { 推演_.reset(); }
    void update(float dt) override;

  private:
    void 初始化();
    void 说明属性(int 属性类型);

    std::optional<新一世推演> 推演_;
};
