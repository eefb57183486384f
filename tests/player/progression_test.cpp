#include "player/progression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/recipe_definition.h"
#include "data/static_tools.h"
#include "engine/files.h"
#include "engine/paths.h"
#include "player/growth_fixture.h"

namespace {

using P = 玩家数据;
using 字段 = int 玩家数据::*;

// One row of the breakthrough table: the state before the attempt and what must come of it. 提示 may
// be null when the row does not check the toast, but 背包丹药 must point at a string, since the loop
// reads its first character.
struct 突破用例 {
    const char* 名称;
    int 等级;
    int 修为;
    const char* 背包丹药;  // a realm pill in the backpack, or ""
    突破结局 结局;
    // A refusal can ask for a save too: in this table only the row at level 40 expects false.
    bool 需保存;
    const char* 提示;  // the first toast
};

TEST_F(成长测试, BreakthroughRefusesOrSucceedsAsTheTableSays) {
    // A named string, because a row below keeps the pointer from c_str(); a temporary would be
    // gone before the loop reads it.
    const std::string 需要筑基丹 = "需要" + 静态工具::品阶颜色的物品名称(3, "筑基丹") + "才可突破";
    // The first row is one short of the real cost: at spiritual root 5 the required 1000 shrinks
    // to 950, so 949 must fail. The other rows carry 999999, so that cultivation cannot be what
    // refuses them.
    const std::vector<突破用例> 用例{
        {"cultivation one short", 1, 949, "", 突破结局::修为不足, true, "修为不足无法突破"},
        {"no pill at 10", 10, 999999, "", 突破结局::缺少丹药, true, 需要筑基丹.c_str()},
        {"wrong pill at 20", 20, 999999, "筑基丹", 突破结局::缺少丹药, true, nullptr},
        {"no pill at 30", 30, 999999, "", 突破结局::缺少丹药, true, nullptr},
        {"at the top", 40, 999999, "", 突破结局::已达最高, false, "已达到当前最高境界!"},
        {"plain level", 5, 999999, "", 突破结局::成功, true, nullptr},
        {"pill at 10", 10, 999999, "筑基丹", 突破结局::成功, true, nullptr},
        {"pill at 30", 30, 999999, "培婴丹", 突破结局::成功, true, nullptr},
    };
    for (const 突破用例& c : 用例) {
        SCOPED_TRACE(c.名称);
        // Resetting comes before the values of the row, which it would otherwise overwrite. The
        // backpack is emptied separately, because a refused row leaves its pill there: "wrong pill
        // at 20" still holds a 筑基丹 when it ends.
        初始化境界(玩家);
        玩家.玩家背包.clear();
        提示们.clear();
        玩家.等级 = c.等级;
        玩家.当前修为 = c.修为;
        if (*c.背包丹药) 放入(玩家.玩家背包, c.背包丹药);
        const 突破结果 结果 = 尝试突破(玩家);
        EXPECT_EQ(结果.结局, c.结局);
        EXPECT_EQ(结果.需保存, c.需保存);
        if (c.提示) {
            // front() on an empty vector is undefined, so the row has to stop here if no toast
            // came.
            ASSERT_FALSE(提示们.empty());
            EXPECT_EQ(提示们.front(), c.提示);
        }
        const bool 成功 = c.结局 == 突破结局::成功;
        EXPECT_EQ(玩家.等级, 成功 ? c.等级 + 1 : c.等级);
        // Only a breakthrough that happens takes the pill (its exhaustion toast says so).
        const bool 丹药用掉 = 成功 && *c.背包丹药;
        // The backpack is empty when the pill was used or there was none to begin with. For "wrong
        // pill at 20" both are false, so the pill must still be there.
        EXPECT_EQ(玩家.玩家背包.empty(), 丹药用掉 || !*c.背包丹药);
        // A refusal must cost no cultivation; what a success pays is checked in the next test.
        if (!成功) {
            EXPECT_EQ(玩家.当前修为, c.修为);
        }
    }
}

TEST_F(成长测试, TheFirstBreakthroughPaysItsCostAndAddsTheGainsOfItsBracket) {
    玩家.当前修为 = 1000;
    // Nearly dead on purpose: the expected 160 then shows that a breakthrough fills health up to
    // the new maximum, not just by the amount the maximum grew.
    玩家.当前气血 = 1;
    const 突破结果 结果 = 尝试突破(玩家);
    ASSERT_EQ(结果.结局, 突破结局::成功);
    // Pairs of member pointer and value, so one loop can check fields of the player by name. The
    // cost is 950 of the 1000 held, which leaves 50.
    const std::vector<std::pair<字段, int>> 期望{
        {&P::当前修为, 50},  {&P::等级, 2},         {&P::升级所需修为, 1500},
        {&P::法力上限, 520}, {&P::气血上限, 160},   {&P::当前气血, 160},
        {&P::当前法力, 520}, {&P::遁速, 105},       {&P::施法速度, 105},
        {&P::丹毒上限, 11},  {&P::体魄, 1},         {&P::异常抵抗, 14},
        {&P::异常命中, 104}, {&P::施法威力, 105},   {&P::境界, 1},
        {&P::神识上限, 5},   {&P::可装配术法数, 3}, {&P::寿命, 100},
    };
    for (const auto& [f, v] : 期望)
        EXPECT_EQ(玩家.*f, v);
    EXPECT_EQ(结果.升级属性, 玩家.成长表.突破[0].升级属性文本);
    EXPECT_EQ(结果.恭喜, "恭喜！突破到" + 静态工具::境界名称(2) + "!");
}

TEST_F(成长测试, RealmBreakthroughsRaiseTheRealmSlotsAndBagOnce) {
    玩家.等级 = 10;
    玩家.当前修为 = 100000;
    // The pill lies in a warehouse, not in the backpack, so this also shows that the search
    // reaches there and takes the pill from where it was found.
    放入(玩家.三号仓库, "筑基丹");
    ASSERT_EQ(尝试突破(玩家).结局, 突破结局::成功);
    EXPECT_TRUE(玩家.三号仓库.empty());
    EXPECT_EQ(std::tie(玩家.境界, 玩家.寿命, 玩家.神识上限, 玩家.当前神识, 玩家.可装配术法数,
                       玩家.可装配核心功法数, 玩家.法宝袋等级, 玩家.升级所需修为),
              std::make_tuple(2, 200, 10, 10, 4, 2, 1, 12000));

    // From 39 to the top: the requirement has no next entry and stays.
    玩家.等级 = 39;
    玩家.升级所需修为 = 430000;
    // The full undiscounted requirement is at hand, so the result does not depend on the discount
    // of the spiritual root.
    玩家.当前修为 = 430000;
    const 突破结果 顶 = 尝试突破(玩家);
    EXPECT_EQ(顶.恭喜, "恭喜！突破到元婴大圆满!");
    EXPECT_EQ(std::tie(玩家.等级, 玩家.升级所需修为), std::make_tuple(40, 430000));
}

// Each point of spiritual root takes one percent off the requirement: root 5 turns 1000 into 950.
// The discount stops at 70, so root 100 still pays 3000 of 10000 instead of nothing.
TEST_F(成长测试, TheSpiritualRootDiscountsTheCostByAtMostSeventyPercent) {
    const std::vector<std::tuple<int, int, int>> 用例{
        {5, 1000, 950},
        {100, 10000, 3000},
        {70, 10000, 3000},
        {0, 1500, 1500},
        {33, 1000, 669}};  // single precision: 0.67 × 1000 falls just short of 670
    for (const auto& [灵根, 所需, 期望] : 用例) {
        玩家.灵根 = 灵根;
        玩家.升级所需修为 = 所需;
        EXPECT_EQ(突破所需修为(玩家), 期望) << 灵根 << " " << 所需;
    }
}

TEST_F(成长测试, ABreakthroughThatGivesItemsTakesNothingWhenTheyDoNotFit) {
    玩家.成长表.突破[0].赠送物品 = {"古玉璧"};
    // Warehouse 1 (the only one in use) full of 1 × 1 herbs.
    放入(玩家.一号仓库, "灵草", 静态工具::仓库宽 * 静态工具::仓库高);
    // Gives each herb a cell of its own, row by row. With a width of 6, herb 7 gets column 1 in
    // row 1. Left unplaced, the herbs would not describe a full grid.
    for (int i = 0; i < static_cast<int>(玩家.一号仓库.size()); ++i) {
        玩家.一号仓库[i]->起始列 = i % 静态工具::仓库宽;
        玩家.一号仓库[i]->起始行 = i / 静态工具::仓库宽;
    }
    玩家.当前修为 = 1000;
    EXPECT_EQ(尝试突破(玩家).结局, 突破结局::仓库已满);
    // The room for the gifts has to be settled before anything is paid: level and cultivation are
    // both as they were.
    EXPECT_EQ(std::tie(玩家.等级, 玩家.当前修为), std::make_tuple(1, 1000));

    玩家.一号仓库.resize(4);  // room again
    EXPECT_EQ(尝试突破(玩家).结局, 突破结局::成功);
    // The gift is appended behind the four herbs that were kept.
    EXPECT_EQ(玩家.一号仓库.back()->数据, 物品("古玉璧"));
}

// One row of the pill table. 准备 brings the freshly reset player into the state of the row, and 目标
// names the one field whose value is compared afterwards.
struct 丹药用例 {
    const char* 名称;
    const char* 丹药;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*准备)(玩家数据&);
    int 物品境界;
    bool 服下;
    字段 目标;
    int 期望;
    std::vector<std::string> 提示;
};

TEST_F(成长测试, PillsRefuseOrTakeEffectAndHalveForALowerRealm) {
    // The amounts are whole numbers after halving: 回春丹 gives 49 to a higher realm, so 100 becomes
    // 149, and 聚气丹 gives 100 of its 200. Healing stops at the maximum, while cultivation passes
    // freely from 5000 to 5200. The physique limit includes 50 itself.
    const std::vector<丹药用例> 用例{
        {"full health",
         "回春丹",
         [](P& p) { p.当前气血 = p.气血上限; },
         1,
         false,
         &P::当前气血,
         150,
         {"当前气血已满"}},
        {"heals to the maximum",
         "回春丹",
         [](P& p) { p.当前气血 = 100; },
         1,
         true,
         &P::当前气血,
         150,
         {"使用了回春丹"}},
        {"lower realm heals half of 99",
         "回春丹",
         [](P& p) {
             p.当前气血 = 100;
             // Raises the ceiling well above the result: a dose that was not halved would show as
             // 199 instead of being cut to 150.
             p.气血上限 = 300;
             p.境界 = 2;
         },
         1,
         true,
         &P::当前气血,
         149,
         {"服用低于自身境界的丹药效果减半", "使用了回春丹"}},
        {"too toxic",
         "回春丹",
         [](P& p) {
             p.当前气血 = 1;
             // With no tolerance left the pill must be refused, even though health is at 1 and
             // would profit from it.
             p.丹毒上限 = 0;
         },
         1,
         false,
         &P::当前气血,
         1,
         {"丹毒超过上限无法服用此丹药"}},
        {"cultivation has no ceiling",
         "聚气丹",
         [](P& p) { p.当前修为 = 5000; },
         1,
         true,
         &P::当前修为,
         5200,
         {"使用了聚气丹"}},
        {"cultivation halves too",
         "聚气丹",
         [](P& p) { p.境界 = 3; },
         2,
         true,
         &P::当前修为,
         100,
         {"服用低于自身境界的丹药效果减半", "使用了聚气丹"}},
        {"physique at 50",
         "洗髓丹",
         [](P& p) { p.体魄 = 50; },
         1,
         true,
         &P::体魄,
         55,
         {"使用了洗髓丹"}},
        {"physique above 50",
         "洗髓丹",
         [](P& p) { p.体魄 = 51; },
         1,
         false,
         &P::体魄,
         51,
         {"体魄少于50才可使用洗髓丹"}},
        {"realm pill outside its breakthrough",
         "筑基丹",
         [](P&) {},
         1,
         false,
         &P::境界,
         1,
         {"练气大圆满突破时才可使用筑基丹"}},
    };
    for (const 丹药用例& c : 用例) {
        SCOPED_TRACE(c.名称);
        初始化境界(玩家);
        玩家.境界 = 1;
        提示们.clear();
        // Runs after the reset and after the realm is set to 1, so a row may override either.
        c.准备(玩家);
        物品实例 丹(物品(c.丹药));
        丹.境界 = c.物品境界;
        const auto* 定义 = dynamic_cast<const 丹药数据*>(丹.数据);
        // The cast gives null when the definition is no pill, and the next line reads through the
        // pointer.
        ASSERT_NE(定义, nullptr);
        EXPECT_EQ(服用丹药(玩家, 定义->影响属性, 定义->数值, 丹), c.服下);
        EXPECT_EQ(玩家.*c.目标, c.期望);
        // Compares the whole list, so order counts: the warning about the halved effect comes
        // before the toast of use, and a refusal adds nothing further.
        EXPECT_EQ(提示们, c.提示);
    }
}

// The late realms' pills raise physique and spiritual root, each up to its ceiling; the
// refusal is known before a pill is bought.
TEST_F(成长测试, TheLateRealmsPillsStopAtTheirCeilings) {
    struct 用例 {
        const char* 丹药;
        字段 目标;
        int 之前;
        bool 服下;
        const char* 拒绝;
    };
    const 用例 表[]{
        {"虎骨丹", &P::体魄, 200, true, ""},
        {"虎骨丹", &P::体魄, 201, false, "体魄少于200才可使用虎骨丹"},
        {"归元丹", &P::灵根, 150, true, ""},
        {"归元丹", &P::灵根, 151, false, "灵根少于150才可使用归元丹"},
        {"龙骨丹", &P::体魄, 500, true, ""},
        {"龙骨丹", &P::体魄, 501, false, "体魄少于500才可使用龙骨丹"},
        {"混元丹", &P::灵根, 300, true, ""},
        {"混元丹", &P::灵根, 301, false, "灵根少于300才可使用混元丹"},
    };
    for (const 用例& c : 表) {
        SCOPED_TRACE(std::string(c.丹药) + " at " + std::to_string(c.之前));
        丹药数据 定义;
        定义.物品名 = c.丹药;
        定义.影响属性 = c.丹药;
        定义.数值 = 4;
        玩家.境界 = 4;
        玩家.丹毒上限 = 100;
        玩家.*c.目标 = c.之前;
        提示们.clear();
        EXPECT_EQ(服用拒绝(玩家, 定义.影响属性, &定义), c.拒绝);
        物品实例 丹(&定义);
        丹.境界 = 4;
        EXPECT_EQ(服用丹药(玩家, 定义.影响属性, 定义.数值, 丹), c.服下);
        EXPECT_EQ(玩家.*c.目标, c.服下 ? c.之前 + 4 : c.之前);
        EXPECT_EQ(提示们.front(), c.服下 ? "使用了" + std::string(c.丹药) : c.拒绝);
    }
}

// A grid container as far as using up a use goes.
struct 假容器 {
    物品列表 物品;
    // Matches by address, because two instances of the same item can carry equal data and only the
    // one that was used may go.
    void 删除物品(物品实例& 目标) {
        std::erase_if(物品, [&](const auto& p) { return p.get() == &目标; });
    }
};

TEST_F(成长测试, APillTakenUsesOneUseWhereItLiesAndARefusedOneKeepsIt) {
    假容器 容器;
    物品实例& 聚气 = 放入(容器.物品, "聚气丹");  // two uses
    EXPECT_TRUE(使用丹药(玩家, "当前修为", 200, 聚气, 容器));
    EXPECT_EQ(聚气.剩余使用次数, 1);
    // The list may grow and move its pointers here, but the instance behind 聚气 stays where it is,
    // so the earlier reference remains good.
    物品实例& 回春 = 放入(容器.物品, "回春丹");
    玩家.当前气血 = 玩家.气血上限;
    EXPECT_FALSE(使用丹药(玩家, "当前气血", 99.9f, 回春, 容器));
    EXPECT_EQ(容器.物品.size(), 2u);
    // This was the last use, so the container destroys the instance. The reference 聚气 must not be
    // read from here on.
    EXPECT_TRUE(使用丹药(玩家, "当前修为", 200, 聚气, 容器));
    EXPECT_EQ(容器.物品.size(), 1u);
    EXPECT_EQ(提示们.back(), "聚气丹耐久已耗尽");
}

TEST_F(成长测试, CraftingExperienceCanRaiseSeveralLevelsAndStopsAtFour) {
    struct 用例 {
        int 经验, 等级, 加, 期望经验, 期望等级;
        std::size_t 提示数;
    };
    // The first row climbs two levels: 900 + 15000 is 15900, level 0 takes 1000, level 1 takes
    // 5000 and 9900 stay. At level 4 the experience is left at 5, so the added 100000 is not
    // banked.
    for (const 用例& c : std::vector<用例>{{900, 0, 15000, 9900, 2, 2},
                                           {0, 0, 999, 999, 0, 0},
                                           {29999, 3, 1, 0, 4, 1},
                                           {5, 4, 100000, 5, 4, 0}}) {
        提示们.clear();
        int 经验 = c.经验, 等级 = c.等级;
        // Experience and level are changed in place; the copies above keep the row intact for the
        // comparison.
        处理技艺升级(玩家, 经验, 等级, c.加);
        EXPECT_EQ(std::tie(经验, 等级), std::tie(c.期望经验, c.期望等级)) << c.经验 << "+" << c.加;
        EXPECT_EQ(提示们.size(), c.提示数);
    }
    int 经验 = 900, 等级 = 0;
    提示们.clear();
    处理技艺升级(玩家, 经验, 等级, 15000);
    EXPECT_EQ(提示们, (std::vector<std::string>{"技艺等级提升至1阶！", "技艺等级提升至2阶！"}));
}

TEST_F(成长测试, EquippingFillsFreeSlotsOnceAndCoreTechniquesBringTheirStats) {
    auto 引气 = 功法("引气诀", 2);
    玩家.已习得功法 = {引气, 功法("火球术"), 功法("金刚符"), 功法("御剑术"), 功法("剑心诀")};
    const int 施法威力 = 玩家.施法威力, 护体 = 玩家.护体值, 遁速 = 玩家.遁速;
    // Equipping a core technique adds its stats to the player directly, so each successful call
    // must be matched by one removal.
    EXPECT_TRUE(自动装配(玩家, 引气));
    EXPECT_EQ(std::tie(玩家.施法威力, 玩家.护体值, 玩家.遁速),
              std::make_tuple(施法威力 + 11, 护体 + 30, 遁速 + 6));
    EXPECT_EQ(提示们.back(), "成功装配：引气诀");
    // The same instance, or another of the same technique, is refused: no stats twice.
    EXPECT_FALSE(自动装配(玩家, 引气));
    EXPECT_FALSE(自动装配(玩家, 功法("引气诀")));
    EXPECT_EQ(提示们.back(), "装配槽位已满");
    EXPECT_EQ(玩家.施法威力, 施法威力 + 11);

    // Three spell slots with one taken: the next two spells fit, and the one after them must be
    // refused.
    玩家.可装配术法数 = 3;
    玩家.已装配术法 = {功法("金刚符")};
    EXPECT_TRUE(自动装配(玩家, 玩家.已习得功法[1]));
    EXPECT_TRUE(自动装配(玩家, 玩家.已习得功法[3]));
    EXPECT_FALSE(自动装配(玩家, 功法("火球术", 1)));
    EXPECT_EQ(玩家.已装配术法.size(), 3u);
    EXPECT_FALSE(自动装配(玩家, nullptr));

    EXPECT_TRUE(卸下功法(玩家, *引气));
    // Removal takes back exactly what equipping gave. The second removal fails, since subtracting
    // again would push the stats below their start.
    EXPECT_EQ(std::tie(玩家.施法威力, 玩家.护体值, 玩家.遁速), std::tie(施法威力, 护体, 遁速));
    EXPECT_FALSE(卸下功法(玩家, *引气));
}

TEST_F(成长测试, RecipeMaterialsCountTheWarehousesOnlyAndAreRemovedWhole) {
    const 配方数据& 配方 = *物品数据管理器::实例().获取配方数据("筑基丹丹方");  // 灵草 2, 铁精 1
    放入(玩家.一号仓库, "灵草", 2);
    // The third herb is in the backpack, which does not count. The recipe still fails for want of
    // iron.
    放入(玩家.玩家背包, "灵草");
    EXPECT_FALSE(能否制作配方(玩家, 配方));
    // Removal is all or nothing: with the iron missing, the two herbs in the warehouse stay.
    EXPECT_FALSE(扣除配方材料(玩家, 配方));
    EXPECT_EQ(玩家.一号仓库.size(), 2u);

    物品实例& 铁精 = 放入(玩家.二号仓库, "铁精");
    铁精.剩余使用次数 = 1;  // a worn item still counts as one unit
    放入(玩家.二号仓库, "灵草");
    // This list holds bare pointers to items the warehouses own, so an entry has to leave it when
    // its item is destroyed.
    玩家.待售出物品 = {玩家.一号仓库[0].get()};
    EXPECT_TRUE(能否制作配方(玩家, 配方));
    EXPECT_TRUE(扣除配方材料(玩家, 配方));
    // Warehouse 1 is used up first: both herbs come from there, and the third one in warehouse 2
    // is left over.
    EXPECT_TRUE(玩家.一号仓库.empty());
    ASSERT_EQ(玩家.二号仓库.size(), 1u);
    EXPECT_EQ(玩家.二号仓库[0]->数据, 物品("灵草"));
    EXPECT_EQ(玩家.玩家背包.size(), 1u);
    EXPECT_TRUE(玩家.待售出物品.empty());
}

// A locked herb is the player's to keep: it neither counts as a material nor is taken, and
// the one-tap purchase buys what it would have given.
TEST_F(成长测试, ALockedItemIsNeverTakenAsAMaterial) {
    const 配方数据& 配方 = *物品数据管理器::实例().获取配方数据("筑基丹丹方");  // 灵草 2, 铁精 1
    放入(玩家.一号仓库, "灵草").已锁定 = true;
    放入(玩家.一号仓库, "灵草");
    放入(玩家.一号仓库, "铁精");
    EXPECT_EQ(玩家.计算物品总数(物品("灵草")), 2);
    EXPECT_EQ(玩家.计算材料总数(物品("灵草")), 1);
    EXPECT_FALSE(能否制作配方(玩家, 配方));
    EXPECT_FALSE(扣除配方材料(玩家, 配方));
    放入(玩家.二号仓库, "灵草");
    ASSERT_TRUE(扣除配方材料(玩家, 配方));
    ASSERT_EQ(玩家.一号仓库.size(), 1u);
    EXPECT_TRUE(玩家.一号仓库[0]->已锁定);
}

TEST_F(成长测试, BuyingMissingMaterialsChargesTheirWorthAndAFifthOrChangesNothing) {
    const 配方数据& 配方 = *物品数据管理器::实例().获取配方数据("筑基丹丹方");
    放入(玩家.一号仓库, "灵草");
    // Missing: one herb (10) and one iron (100): 12 + 120.
    玩家.灵石 = 131;
    EXPECT_FALSE(一键补齐材料(玩家, 配方));
    EXPECT_EQ(提示们.back(), "灵石不足,无法补齐材料");
    EXPECT_EQ(玩家.一号仓库.size(), 1u);

    玩家.灵石 = 132;
    // Buying also credits 累积击杀数 with the amount spent, so 132 spirit stones raise it by 132.
    const int 击杀 = 玩家.累积击杀数;
    EXPECT_TRUE(一键补齐材料(玩家, 配方));
    EXPECT_EQ(std::tie(玩家.灵石, 玩家.累积击杀数), std::make_tuple(0, 击杀 + 132));
    EXPECT_TRUE(能否制作配方(玩家, 配方));
    EXPECT_NE(std::find(提示们.begin(), 提示们.end(), "总共花费灵石132,并获得同等积分"),
              提示们.end());

    EXPECT_TRUE(一键补齐材料(玩家, 配方));  // nothing missing: free
    EXPECT_EQ(玩家.灵石, 0);

    // A full warehouse: nothing is paid for materials that would not be kept.
    玩家.一号仓库.clear();
    放入(玩家.一号仓库, "古玉璧", 30);  // 2 × 2 each, six rows of three: every cell taken
    // Item 29 lands at column 4, row 18, so the thirty squares cover 6 columns by 20 rows, 120
    // cells in all.
    for (int i = 0; i < 30; ++i) {
        玩家.一号仓库[i]->起始列 = i % 3 * 2;
        玩家.一号仓库[i]->起始行 = i / 3 * 2;
    }
    // Enough for the two herbs and the iron, which come to 144, so the refusal can only be due to
    // the lack of room.
    玩家.灵石 = 1000;
    EXPECT_FALSE(一键补齐材料(玩家, 配方));
    EXPECT_EQ(提示们.back(), "仓库已满，无法补齐材料");
    EXPECT_EQ(玩家.灵石, 1000);
    EXPECT_EQ(玩家.一号仓库.size(), 30u);
}

TEST_F(成长测试, ANewLifeTakesOffEveryTechniqueBeforeTheBaseValues) {
    // A technique bonus on a field the base values do not reset must not outlive it.
    auto 引气 = 功法("引气诀", 4);
    玩家.已习得功法 = {引气};
    玩家.修为值加成 = 100;
    // Equipped through the regular call so that its stats really are added; the base values
    // checked below would show a bonus left behind.
    自动装配(玩家, 引气);
    玩家.已装配术法 = {功法("火球术")};
    玩家.食物BUFF = dynamic_cast<const 食物数据*>(物品("红烧肉"));
    玩家.灵根 = 80;
    玩家.遁速 = 999;
    初始化境界(玩家);
    EXPECT_TRUE(玩家.已装配功法.empty());
    EXPECT_TRUE(玩家.已装配术法.empty());
    EXPECT_EQ(玩家.食物BUFF, nullptr);
    EXPECT_EQ(std::tie(玩家.灵根, 玩家.遁速, 玩家.施法威力, 玩家.护体值, 玩家.当前气血,
                       玩家.当前法力, 玩家.当前神识, 玩家.已用寿命),
              std::make_tuple(5, 100, 100, 0, 150, 500, 5, 20));
    // A new life takes techniques off but does not make the player forget them.
    EXPECT_EQ(玩家.已习得功法.size(), 1u);
}

TEST_F(成长测试, ALoadedPlayerIsHeldInsideItsTables) {
    玩家.等级 = 99;
    玩家.境界 = 0;
    玩家.背包等级 = 9;
    玩家.炼丹等级 = 7;
    玩家.炼器经验 = -3;
    物品实例& 灵草 = 放入(玩家.玩家背包, "灵草");
    灵草.品阶 = 12;
    灵草.境界 = -1;
    auto 引气 = 功法("引气诀", 17);
    玩家.已习得功法 = {引气};
    // Values are pulled to the nearest end of their range: level 99 becomes 40 and realm 0 becomes
    // 1. The items and techniques the player holds are corrected in place, so the reference and
    // the shared pointer taken above show the result.
    整理载入的玩家(玩家);
    EXPECT_EQ(std::tie(玩家.等级, 玩家.境界, 玩家.背包等级, 玩家.炼丹等级, 玩家.炼器经验),
              std::make_tuple(40, 1, 4, 4, 0));
    EXPECT_EQ(std::tie(灵草.品阶, 灵草.境界), std::make_tuple(5, 1));
    EXPECT_EQ(引气->等级, 4);
}

TEST_F(成长测试, AfterALoadTheEquippedTechniquesAreTheLearnedOnes) {
    auto 习得引气 = 功法("引气诀", 3);
    auto 习得火球 = 功法("火球术", 1);
    玩家.已习得功法 = {习得引气, 习得火球};
    // As an old save had them: copies, the core one a level behind, a spell twice, and a
    // spell nobody learned.
    auto 旧引气 = 功法("引气诀", 1);
    // A save with this copy equipped also carries the numbers it raised, so the bonus is applied
    // by hand. 施法威力 is read afterwards and therefore includes the 8 of level 1.
    玩家.装配功法效果(*旧引气);
    const int 施法威力 = 玩家.施法威力;
    玩家.已装配功法 = {旧引气};
    玩家.已装配术法 = {功法("火球术", 1), 功法("火球术", 1), 功法("金刚符")};
    整理载入的玩家(玩家);
    ASSERT_EQ(玩家.已装配功法.size(), 1u);
    EXPECT_EQ(玩家.已装配功法[0], 习得引气);
    EXPECT_EQ(玩家.施法威力, 施法威力 - 8 + 14);  // the stats follow the learned level
    ASSERT_EQ(玩家.已装配术法.size(), 2u);
    EXPECT_EQ(玩家.已装配术法[0], 习得火球);
    EXPECT_EQ(玩家.已装配术法[1]->功法数据->名称, "金刚符");
    // The equipped spell nobody had learned is added to the learned ones instead of being lost,
    // and both lists then share that instance.
    EXPECT_EQ(玩家.已习得功法.size(), 3u);
    EXPECT_EQ(玩家.已习得功法.back(), 玩家.已装配术法[1]);
}

TEST(成长表格Test, TheShippedTablesLoadAndCoverEveryLevel) {
    成长表格 表;
    for (const 加载问题& 问题 : 成长表格::加载(成长表格::默认文件(), 表))
        ADD_FAILURE() << 问题.文本();
    // Stops before the top level, from which there is no breakthrough to describe.
    for (int 等级 = 1; 等级 < 最高等级; ++等级)
        EXPECT_NE(表.档位(等级), nullptr) << 等级;
    for (const 突破档位& 档 : 表.突破)
        EXPECT_FALSE(档.升级属性文本.empty());
}

TEST(成长表格Test, EveryProblemIsListedAndNothingIsTaken) {
    const std::string 文件 =
        engine::paths::join(engine::paths::persistent_data(), "tables-bad/progression.json");
    ASSERT_TRUE(engine::files::write_text(文件, R"({
        "突破": [{"等级": [1, 9], "增益": {"法力": 20}}, {"等级": [11, 39], "丹药": 3}],
        "新一世": {"灵根": "五"},
        "真意需求": [[1], [1], [1]],
        "升级价格": {"太虚袋": [1, 2, 3, 4], "命匣": [1, 2]},
        "功法灌注": {"基础间隔": -1},
        "技艺灌注": {},
        "加点按钮": {"快": 1},
        "多余": 1
    })"));
    成长表格 表;
    表.太虚袋升级价格 = {7};
    std::vector<std::string> 位置;
    for (const 加载问题& 问题 : 成长表格::加载(文件, 表))
        位置.push_back(问题.位置);
    EXPECT_EQ(位置, (std::vector<std::string>{"/突破/0/增益/法力", "/突破/1/丹药", "/突破/1/等级",
                                              "/新一世/灵根", "/升级所需修为", "/真意需求",
                                              "/升级价格/命匣", "/升级价格/仓库",
                                              "/升级价格/法宝补灵", "/升级价格/法宝单格升炼",
                                              "/功法灌注/基础间隔", "/加点按钮/快", "/多余"}));
    EXPECT_EQ(表.太虚袋升级价格, std::vector<int>{7});
}

}  // namespace
