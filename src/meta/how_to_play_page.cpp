#include "meta/how_to_play_page.h"

#include "data/attribute_table.h"
#include "engine/format.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "run/evacuation_window.h"

玩法说明页::玩法说明页(std::string name) : Widget(std::move(name)) {}

void 玩法说明页::awake() {
    bind<engine::Text>("玩法规则")->set_text(规则文本());
    bind<engine::Button>("玩法说明关闭按钮")->on_click.add_listener([this] { set_active(false); });
}

std::string 玩法说明页::规则文本() {
    const 玩家数值 新一世 = 玩家数值::新档();
    return "【失败】时辰耗尽、斗法落败或中途离开，都算失败：背包与法宝袋里的东西尽数失去，"
           "只有命匣里的能带回。所学功法、仓库与灵石不受牵连。\n\n" +
           engine::format(
               "【撤离】走到撤离点才能回：常规撤离随时可走；倒计时撤离，余时不足{0}息"
               "即关闭；击杀撤离，须先击杀{1}个敌人。平安撤离，背包、命匣与法宝袋里的"
               "都带回洞府。\n\n",
               static_cast<int>(成功撤离面板::撤离点关闭时间), 成功撤离面板::撤离所需击杀) +
           engine::format(
               "【寿命】每入一次幻境都要耗寿，各处不同，入境前写得明白。一世之初余寿"
               "{0}年；寿尽便入不了幻境，须转世重修，物品、功法与灵石都会留下。",
               新一世.寿命 - 新一世.已用寿命);
}
