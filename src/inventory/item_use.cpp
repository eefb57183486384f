#include "inventory/item_use.h"

#include "player/codex.h"

#include <algorithm>
#include <memory>

#include "data/item_instance.h"
#include "data/recipe_definition.h"
#include "data/technique_definition.h"
#include "data/toast_sink.h"
#include "inventory/grid_model.h"
#include "player/player_state.h"
#include "player/progression.h"

namespace 物品使用 {

namespace {

// True when the tablet was learned (and has to leave its grid).
bool 学习功法(玩家数据& 玩家, const 功法玉简& 玉简) {
    if (!玉简.功法) return false;
    const bool 已习得 = std::any_of(玩家.已习得功法.begin(), 玩家.已习得功法.end(),
                                    [&](const auto& 功法) { return 功法->功法数据 == 玉简.功法; });
    if (已习得) {
        提示::显示("已习得该功法");
        return false;
    }
    auto 功法 = std::make_shared<功法实例>(玉简.功法);
    玩家.已习得功法.push_back(功法);
    记入图鉴(玩家.图鉴, 图鉴功法, 玉简.功法->名称, "研读玉简");
    提示::显示("习得功法：" + 玉简.功法->名称);
    自动装配(玩家, 功法);
    return true;
}

// True when the book taught at least one recipe.
bool 研读配方(玩家数据& 玩家, const 配方物品& 书) {
    // A book with one known and one new recipe teaches the new one and is used up; a book with
    // nothing new is kept.
    bool 学到 = false;
    for (const 配方数据* 配方 : 书.可学配方) {
        if (!配方) continue;
        auto& 已解锁 = 玩家.已解锁配方;
        if (std::find(已解锁.begin(), 已解锁.end(), 配方) != 已解锁.end()) {
            提示::显示("已习得该配方");
            continue;
        }
        已解锁.push_back(配方);
        提示::显示("习得" + 配方->配方名称);
        学到 = true;
    }
    return 学到;
}

void 食用(玩家数据& 玩家, const 食物数据& 食物) {
    玩家.改变属性(食物.影响属性, 食物.数值);
    玩家.食物BUFF = &食物;
    提示::显示("获得灵食BUFF");
}

}  // namespace

void 使用(玩家数据& 玩家, 物品实例& 物品, 网格模型& 容器) {
    const 物品数据* 定义 = 物品.数据;
    if (!定义) return;
    if (const auto* 丹 = dynamic_cast<const 丹药数据*>(定义)) {
        // The item and its grid are handed on, and the return keeps pills away from the removal at
        // the end.
        使用丹药(玩家, 丹->影响属性, 丹->数值, 物品, 容器);
        return;
    }
    bool 用掉 = false;
    if (const auto* 玉简 = dynamic_cast<const 功法玉简*>(定义))
        用掉 = 学习功法(玩家, *玉简);
    else if (const auto* 食物 = dynamic_cast<const 食物数据*>(定义)) {
        食用(玩家, *食物);
        用掉 = true;
    } else if (const auto* 书 = dynamic_cast<const 配方物品*>(定义))
        用掉 = 研读配方(玩家, *书);
    if (用掉) 容器.删除物品(物品);
}

bool 出售需确认(int 最高品阶, int 总价) {
    return 最高品阶 >= 出售确认品阶 || 总价 > 出售确认灵石;
}

bool 卖出(玩家数据& 玩家, 物品实例& 物品, 网格模型& 容器) {
    if (物品.已锁定) {
        提示::显示(锁定不可出售);
        return false;
    }
    std::unique_ptr<物品实例> 取出 = 容器.删除物品(物品);
    if (!取出) return false;
    const int 价值 = 取出->物品价值;
    账单 单{.目 = 账目::出售, .收支 = 价值, .提示 = {"卖出物品获得灵石" + std::to_string(价值)}};
    单.交出.push_back(std::move(取出));
    return 玩家.总账.办理(std::move(单));
}

}  // namespace 物品使用
