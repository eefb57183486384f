// The shipped content keeps at least one technique for every named effect and every kind
// of passive condition, so the battle screen can show each of them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "combat/combat_content_check.h"
#include "combat/combatant.h"
#include "data/item_registry.h"

namespace {

TEST(ShippedCombatContentTest, EveryNamedEffectAndConditionKindIsCarriedByATechnique) {
    ASSERT_TRUE(物品数据管理器::实例().初始化().empty());
    const 定义库& 库 = 物品数据管理器::实例().定义();
    std::set<std::string> 可施展效果;
    std::set<触发类型> 条件种类;
    for (const 功法数据* 功法 : 库.功法.全部()) {
        for (const buff效果& 附加 : 功法->buff数据)
            可施展效果.insert(附加.附加buff->buff效果);
        for (const 被动效果* 被动 : 功法->被动效果)
            条件种类.insert(被动->触发类型);
    }
    for (const std::string& 名称 : 战斗人物属性::功法效果名称()) {
        EXPECT_TRUE(可施展效果.contains(名称)) << "no technique carries the effect " << 名称;
    }
    for (触发类型 种类 :
         {触发类型::无条件, 触发类型::buff层数, 触发类型::属性值触发, 触发类型::概率触发}) {
        EXPECT_TRUE(条件种类.contains(种类)) << "no passive of kind " << static_cast<int>(种类);
    }
}

// The query raises an error for a name it does not know, and a passive asks it in the
// middle of a battle: every attribute condition must name an attribute a combatant has.
TEST(ShippedCombatContentTest, EveryAttributeConditionNamesAQueryableAttribute) {
    ASSERT_TRUE(物品数据管理器::实例().初始化().empty());
    for (const auto& 问题 : 检查战斗内容(物品数据管理器::实例().定义().被动.全部()))
        ADD_FAILURE() << 问题.文本();
}

TEST(ShippedCombatContentTest, TheStartUpCheckNamesAPassiveWhoseAttributeNoBattleKnows) {
    被动效果 好, 坏, 无关;
    好.触发类型 = 坏.触发类型 = 触发类型::属性值触发;
    好.触发属性 = "当前气血";
    坏.资源名 = "错字被动";
    坏.触发属性 = "当前气雪";
    无关.触发属性 = "当前气雪";  // not an attribute condition: never asked
    const 被动效果* 列表[] = {&好, &坏, &无关};
    const auto 问题 = 检查战斗内容(列表);
    ASSERT_EQ(问题.size(), 1u);
    EXPECT_EQ(问题[0].记录, "错字被动");
    EXPECT_EQ(问题[0].位置, "/触发属性");
}

}  // namespace
