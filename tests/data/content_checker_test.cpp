// The content checker: the shipped definitions load without a single problem and give the
// rules everything they look up by name.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/container_definition.h"
#include "data/enemy_template.h"
#include "data/event_definition.h"
#include "data/item_registry.h"
#include "data/map_template.h"
#include "data/technique_instance.h"
#include "engine/paths.h"

namespace {

class 发布内容Test : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        问题_ = 物品数据管理器::实例().加载(
            engine::paths::join(engine::paths::content(), "definitions"));
    }
    void SetUp() override {
        std::string 全部;
        for (const 加载问题& 一个 : 问题_)
            全部 += 一个.文本() + "\n";
        ASSERT_TRUE(问题_.empty()) << 全部;
    }
    static const 定义库& 库() { return 物品数据管理器::实例().定义(); }
    static 物品数据管理器& 注册表() { return 物品数据管理器::实例(); }

    // Every buff some technique can put on a combatant: its attachments, which also
    // serve its passives.
    static std::set<const buff数据*> 可施加的buff() {
        std::set<const buff数据*> 结果;
        for (const 功法数据* 功法 : 库().功法.全部()) {
            for (const buff效果& 效果 : 功法->buff数据)
                结果.insert(效果.附加buff);
        }
        return 结果;
    }

    static inline 加载问题列表 问题_;
};

// The attribute names both the player's and the combatant's changes understand.
const std::set<std::string> 共同属性{"遁速",     "施法威力", "施法速度", "异常命中", "异常抵抗",
                                     "施法消耗", "体魄",     "悟性",     "当前护体", "当前气血",
                                     "当前法力", "当前神识", "气血上限", "法力上限", "神识上限"};
const std::set<std::string> 玩家专有属性{"额外时间", "额外物品数量", "修为值加成", "真意值加成",
                                         "搜刮速度", "福缘",         "当前修为",   "真意值"};

// Every effect name the battle understands.
const std::set<std::string> 效果名称{
    "遁速",     "施法威力", "施法速度", "异常命中",   "异常抵抗",   "施法消耗",   "体魄",
    "悟性",     "当前护体", "当前气血", "当前法力",   "当前神识",   "气血上限",   "法力上限",
    "神识上限", "施法进度", "无法施法", "无法闪避",   "燃灵",       "嗜血",       "风驰电掣",
    "灵宝超载", "灵宝共鸣", "伤害",     "焚天怒焰劫", "五指拳心剑", "流火",       "逆流",
    "剑引苍龙", "龙卷雨击", "剑气化丝", "无相斩",     "玄天灵宝阵", "剑气雷音",   "月影风杀",
    "腐心",     "剑心通明", "天河倒倾", "乱龙拳",     "剑光分化",   "九霄雷劫",   "金尊煌元破",
    "玄冰刺",   "神念刺",   "金芒",     "净化",       "万毒噬天",   "断岳千山崩", "风刃"};

TEST_F(发布内容Test, NamesTheRulesLookUpExist) {
    for (const char* 名称 : {"筑基丹", "结金丹", "培婴丹", "化神丹"}) {
        const auto* 丹 = dynamic_cast<const 丹药数据*>(注册表().获取物品数据(名称));
        ASSERT_NE(丹, nullptr) << 名称;
        EXPECT_EQ(丹->影响属性, 名称);
    }
    const auto* 红烧肉 = dynamic_cast<const 食物数据*>(注册表().获取物品数据("红烧肉"));
    ASSERT_NE(红烧肉, nullptr);
    EXPECT_EQ(红烧肉->buff.属性, "气血上限");
    for (const char* 名称 : {"燃灵", "灼烧", "雷符", "剑气", "破灵", "中毒", "镇岳", "五指拳心剑",
                             "禁绝", "灵宝超载", "灵宝共鸣"}) {
        EXPECT_NE(注册表().获取buff数据(名称), nullptr) << 名称;
    }
    EXPECT_EQ(注册表().获取buff数据("燃灵")->buffID, 13);
    for (const buff数据* buff : 库().buff.全部()) {
        if (buff->buffID == 13) {
            EXPECT_EQ(buff->buff名称, "燃灵") << "流火 removes buffID 13";
        }
    }
    const std::pair<const char*, 功法类型> 入门功法[]{
        {"引气诀", 功法类型::功法}, {"火球术", 功法类型::攻击}, {"金刚符", 功法类型::辅助}};
    for (const auto& [名称, 类型] : 入门功法) {
        const 功法数据* 功法 = 注册表().获取功法数据(名称);
        ASSERT_NE(功法, nullptr) << 名称;
        EXPECT_EQ(功法->类型, 类型) << 名称;
        EXPECT_EQ(功法->品阶, 1) << 名称;
    }
}

TEST_F(发布内容Test, EveryPillKeyHasAPill) {
    std::set<std::string> 已有;
    for (const 物品数据* 物品 : 库().物品.全部()) {
        if (const auto* 丹 = dynamic_cast<const 丹药数据*>(物品)) 已有.insert(丹->影响属性);
    }
    for (const char* 键 :
         {"当前气血", "当前法力", "当前神识", "当前修为", "遁速",   "真意值", "福缘",   "寿命",
          "灵根",     "体魄",     "悟性",     "洗髓丹",   "塑骨丹", "五行丹", "造化丹", "开智丹",
          "菩提丹",   "培元丹",   "乾元丹",   "筑基丹",   "结金丹", "培婴丹", "化神丹"}) {
        EXPECT_TRUE(已有.contains(键)) << 键;
    }
}

// Every effect is reachable from some technique, and no buff names an effect the battle
// does not know (a typo would only show up as a warning in the middle of a fight).
TEST_F(发布内容Test, TechniquesUseEveryNamedEffectAndNoUnknownOne) {
    std::set<std::string> 用到;
    for (const buff数据* buff : 可施加的buff())
        用到.insert(buff->buff效果);
    for (const buff数据* buff : 库().buff.全部()) {
        EXPECT_TRUE(效果名称.contains(buff->buff效果)) << buff->buff名称 << ": " << buff->buff效果;
    }
    for (const std::string& 效果 : 效果名称)
        EXPECT_TRUE(用到.contains(效果)) << 效果;
}

// Adding a buff that is not stacked extends the first buff with the same effect name, so
// two such buffs sharing an effect would merge into one another in battle.
TEST_F(发布内容Test, UnstackedBuffsHaveEffectsOfTheirOwn) {
    for (const buff数据* 甲 : 库().buff.全部()) {
        if (甲->是否叠加 || 甲->一次性buff) continue;
        for (const buff数据* 乙 : 库().buff.全部()) {
            if (甲 != 乙 && !乙->一次性buff) {
                EXPECT_NE(甲->buff效果, 乙->buff效果) << 甲->buff名称 << " / " << 乙->buff名称;
            }
        }
    }
}

TEST_F(发布内容Test, PassivesCoverEveryConditionKindAndTriggerPoint) {
    std::set<触发类型> 类型;
    std::set<触发回调点> 回调点;
    for (const 功法数据* 功法 : 库().功法.全部()) {
        for (const 被动效果* 被动 : 功法->被动效果) {
            类型.insert(被动->触发类型);
            回调点.insert(被动->触发事件);
        }
    }
    EXPECT_EQ(类型.size(), 触发类型名称表.size());
    EXPECT_EQ(回调点.size(), 触发回调点名称表.size());
}

TEST_F(发布内容Test, RegistryKeysAreUniqueSoNothingIsReplaced) {
    std::set<std::string> 物品名, 功法名, buff名, 配方名;
    for (const auto* d : 库().物品.全部())
        EXPECT_TRUE(物品名.insert(d->物品名).second) << d->物品名;
    for (const auto* d : 库().功法.全部())
        EXPECT_TRUE(功法名.insert(d->名称).second) << d->名称;
    for (const auto* d : 库().buff.全部())
        EXPECT_TRUE(buff名.insert(d->buff名称).second) << d->buff名称;
    for (const auto* d : 库().配方.全部())
        EXPECT_TRUE(配方名.insert(d->配方名称).second) << d->配方名称;
}

TEST_F(发布内容Test, AttributeNamesAreUnderstoodWhereTheyAreApplied) {
    for (const 功法数据* 功法 : 库().功法.全部()) {
        for (const 功法附加属性& 属性 : 功法->附加属性) {
            EXPECT_TRUE(共同属性.contains(属性.属性名称)) << 功法->名称 << ": " << 属性.属性名称;
        }
    }
    std::set<int> 类别代码;
    for (const 物品数据* 物品 : 库().物品.全部()) {
        类别代码.insert(物品->物品类型);
        if (const auto* 法宝 = dynamic_cast<const 法宝数据*>(物品)) {
            for (const 食物Buff& 加成 : 法宝->附加属性) {
                EXPECT_TRUE(共同属性.contains(加成.属性)) << 物品->物品名 << ": " << 加成.属性;
            }
        }
        if (const auto* 食物 = dynamic_cast<const 食物数据*>(物品)) {
            for (const std::string& 属性 : {食物->buff.属性, 食物->影响属性}) {
                EXPECT_TRUE(共同属性.contains(属性) || 玩家专有属性.contains(属性))
                    << 物品->物品名 << ": " << 属性;
            }
        }
    }
    EXPECT_EQ(类别代码, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// A placeholder the description does not fill would show its braces to the player.
TEST_F(发布内容Test, TechniqueDescriptionsFillEveryPlaceholder) {
    for (const 功法数据* 功法 : 库().功法.全部()) {
        功法实例 gf(功法);
        for (gf.等级 = 0; gf.等级 <= 功法->最高等级; ++gf.等级) {
            const std::string 文本 = gf.获取功法描述();
            EXPECT_EQ(文本.find('{'), std::string::npos)
                << 功法->名称 << " 第" << gf.等级 << "级: " << 文本;
        }
    }
}

// Every technique but a treasure's own spell can be learned from a jade tablet, and every
// recipe from a recipe book.
TEST_F(发布内容Test, TechniquesAndRecipesCanBeLearned) {
    std::set<const 功法数据*> 法宝术法, 玉简功法;
    std::set<const 配方数据*> 可学;
    for (const 物品数据* 物品 : 库().物品.全部()) {
        if (const auto* 法宝 = dynamic_cast<const 法宝数据*>(物品)) 法宝术法.insert(法宝->术法);
        if (const auto* 玉简 = dynamic_cast<const 功法玉简*>(物品)) 玉简功法.insert(玉简->功法);
        if (const auto* 书 = dynamic_cast<const 配方物品*>(物品))
            可学.insert(书->可学配方.begin(), 书->可学配方.end());
    }
    for (const 功法数据* 功法 : 库().功法.全部()) {
        EXPECT_TRUE(法宝术法.contains(功法) || 玉简功法.contains(功法)) << 功法->名称;
    }
    for (const 配方数据* 配方 : 库().配方.全部())
        EXPECT_TRUE(可学.contains(配方)) << 配方->配方名称;
}

// Whether a run of the map may find the item: in its nodes' containers, its enemies' drops
// (every difficulty) and its events' rewards.
bool 可找到(const 定义库& 库, const 地图模板& 地图, const 物品数据* 物品) {
    auto 池中 = [&](const 容器数据* 容器) {
        if (!容器) return false;
        for (const 容器列表* 池 : {&容器->可随机物品, &容器->必掉物品})
            for (const 物品数据* 一个 : 池->可随机物品)
                if (一个 == 物品) return true;
        return false;
    };
    auto 掉落 = [&](const std::vector<const EnemyTemplateGroup*>& 敌人) {
        for (const EnemyTemplateGroup* 组 : 敌人)
            for (const 敌人模板* 模板 : 组->敌人组)
                if (池中(模板->敌人掉落物容器)) return true;
        return false;
    };
    for (const 地图区域定义& 区域 : 地图.区域) {
        if (掉落(区域.所有敌人)) return true;
        for (const 地图节点定义& 节点 : 区域.节点) {
            if (掉落(节点.敌人)) return true;
            for (const 容器数据* 容器 : 节点.容器)
                if (池中(容器)) return true;
        }
    }
    for (const std::string& 名称 : 地图.所有事件)
        if (const 事件数据* 事件 = 库.事件.查找(名称))
            for (const 事件选项& 选项 : 事件->事件选项组)
                if (选项.奖励物品 == 物品 || 池中(选项.奖励容器)) return true;
    return false;
}

// The 元婴 breakthrough waits on 太虚幻海, which opens only after more realm entries than a
// first life makes: its pill and book are that realm's own finds.
TEST_F(发布内容Test, OnlyTaixuHoldsTheYuanyingPillAndItsBook) {
    for (const char* 名称 : {"培婴丹", "丹方·培婴"}) {
        const 物品数据* 物品 = 注册表().获取物品数据(名称);
        ASSERT_NE(物品, nullptr) << 名称;
        for (const 地图模板* 地图 : 库().地图.全部())
            EXPECT_EQ(可找到(库(), *地图, 物品), 地图->资源名 == "太虚幻海")
                << 名称 << " in " << 地图->资源名;
    }
}

}  // namespace
