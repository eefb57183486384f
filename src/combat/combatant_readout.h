#pragma once
// One side on the battle screen: name, portrait, health, mana and divine-sense bars, the
// shield, the buff icons, and the portrait's hit effects. It is what that combatant shows
// beyond the log (战斗表现).
#include <memory>

#include "combat/combat_view.h"
#include "engine/ui/widget.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class 战斗人物属性;
class 头像抖动效果;

class 战斗人物UI逻辑 : public engine::Widget, public 战斗表现 {
  public:
    explicit 战斗人物UI逻辑(std::string name = "战斗人物UI逻辑");

    战斗人物属性* 人物数据 = nullptr;
    engine::Text* 人物名称 = nullptr;
    engine::Image* 人物头像 = nullptr;
    engine::Text* 人物血量 = nullptr;
    engine::Image* 人物血条UI = nullptr;
    engine::Text* 人物法力 = nullptr;
    engine::Image* 人物法力条UI = nullptr;
    engine::Text* 人物神识 = nullptr;
    engine::Image* 人物神识条UI = nullptr;
    engine::Text* 人物护体 = nullptr;
    engine::Widget* buff栏 = nullptr;
    头像抖动效果* 抖动 = nullptr;
    // The buff panel: a tap on the buff row lists each kind of buff with what it does.
    engine::Image* buff面板 = nullptr;
    engine::Text* buff介绍 = nullptr;

    // Shows this combatant; the readout becomes its 表现.
    void 绑定(战斗人物属性& 人物);
    // The portrait for a battle (the picture path under content/).
    void 显示头像(const std::string& 图片);
    // Shows or hides the buff panel; shown, it lists the first buff of each name in list
    // order as "名称：描述".
    void 切换buff面板();
    static std::string buff说明(const 战斗人物属性& 人物);

    void 清空buff格子() override;
    void 生成BuffUI(const std::shared_ptr<buff实例>& buff) override;
    void 触发护盾受击效果() override;
    void 触发血量受击效果() override;

  protected:
    void awake() override;
    void update(float dt) override;
    void on_destroy() override;

  private:
    void 绑定元素();

    std::string 头像图片_;
};
