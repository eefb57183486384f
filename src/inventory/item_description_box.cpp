#include "inventory/item_description_box.h"

#include "data/item_definition.h"
#include "data/static_tools.h"
#include "data/technique_definition.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_error.h"
#include "engine/ui/text.h"

物品描述框::物品描述框(std::string name) : Image(std::move(name)) {}

void 物品描述框::绑定元素() {
    if (描述) return;
    名称 = bind<engine::Text>("名称");
    描述 = bind<engine::Text>("描述");
    用途 = bind<engine::Text>("用途");
}

void 物品描述框::初始化(const 物品数据& 定义) {
    绑定元素();
    wp = &定义;
    名称->set_text(静态工具::品阶颜色的物品名称(定义.品阶, 定义.物品名));
    描述->set_text(定义.描述);
    用途->set_text(用途说明(定义));
}

namespace {

// Where a usable item may be used: "战斗中、幻境中".
std::string 可用场合(const 物品数据& 定义) {
    std::string 场合;
    for (const auto& [可用, 名] : {std::pair{定义.战斗中使用, "战斗中"},
                                   {定义.摸金中使用, "幻境中"},
                                   {定义.洞府中使用, "洞府中"}})
        if (可用) 场合 += (场合.empty() ? "" : "、") + std::string(名);
    return 场合;
}

}  // namespace

std::string 物品描述框::用途说明(const 物品数据& 定义) {
    const std::string 场合 = 可用场合(定义);
    if (const auto* 玉简 = dynamic_cast<const 功法玉简*>(&定义); 玉简 && 玉简->功法)
        return "用途：使用后习得「" + 玉简->功法->名称 + "」";
    if (const auto* 宝 = dynamic_cast<const 法宝数据*>(&定义))
        return "用途：放入法宝袋，战斗中自行施展" +
               (宝->术法 ? "「" + 宝->术法->名称 + "」" : std::string());
    if (const auto* 方 = dynamic_cast<const 配方物品*>(&定义); 方 && !方->可学配方.empty())
        return "用途：使用后学会" + std::to_string(方->可学配方.size()) + "张配方";
    if (const auto* 食 = dynamic_cast<const 食物数据*>(&定义))
        return "用途：食用后本轮得「" + 食->buff.名称 + "」" +
               (场合.empty() ? "" : "，" + 场合 + "可用");
    if (dynamic_cast<const 丹药数据*>(&定义))
        return "用途：服用" + (场合.empty() ? "" : "，" + 场合 + "可用");
    if (定义.物品类型 == 物品类别::信物) return "用途：开启幻境中的封印之路，须放在背包中";
    if (定义.物品类型 == 物品类别::材料) return "用途：炼制所需的材料，也可卖出换取灵石";
    if (!场合.empty()) return "用途：" + 场合 + "使用";
    return "用途：卖出换取灵石";
}

void 物品描述框::放在(engine::Vec2 屏幕点, engine::Vec2 偏移) {
    auto* 父 = dynamic_cast<engine::Widget*>(parent());
    if (!父) return;
    set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    set_pivot({0.5f, 0.5f});
    engine::Vec2 局部;
    父->screen_to_local(屏幕点, 局部);
    // Local (300, 200), centre (100, 50) and offset (0, 80) give (200, 230).
    set_anchored_position(局部 - 父->rect().center() + 偏移);
}

物品描述框* 物品描述框::创建(const std::string& 布局, engine::Widget& 父, const 物品数据& 定义) {
    try {
        auto& 框 = engine::Layouts::instantiate_as<物品描述框>(布局, 父);
        框.初始化(定义);
        return &框;
    } catch (const engine::LayoutError& e) {
        engine::log::error(e.what());
        return nullptr;
    }
}

void 物品描述框::update(float) {
    const engine::Input& 输入 = engine::Input::current();
    const bool 触摸 = 输入.touch_count() > 0;
    const bool 按下 = 触摸 ? 输入.touch(0).phase == engine::TouchPhase::began : 输入.button_down();
    if (!按下) return;
    const engine::Vec2 位置 = 触摸 ? 输入.touch(0).position : 输入.pointer_position();
    if (!contains_screen_point(位置)) destroy();
}
