#include "player/player_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/toast_sink.h"
#include "engine/log.h"

namespace {

using P = 玩家数据;
using 字段 = int 玩家数据::*;

// A run in progress with a countdown and a kill count.
struct 假副本 : 副本接口 {
    float 时间 = 0;
    int 击杀 = 0;
    float 剩余时间() const override { return 时间; }
    void 设置剩余时间(float 秒) override { 时间 = 秒; }
    int 本轮击杀数() const override { return 击杀; }
    int 带入物品价值() const override { return 0; }
    std::string 幻境名称() const override { return "青岚山谷"; }
    void 判负离开(int) override {}
};

// Every number field the attribute vocabularies touch, each with its own value.
void 填入基准值(玩家数据& p) {
    // The current values lie below their maxima (77 of 150, 100 of 500, 10 of 40), which leaves
    // room to see a rise, a drop and a value held at its limit.
    p.气血上限 = 150;
    p.当前气血 = 77;
    p.法力上限 = 500;
    p.当前法力 = 100;
    p.神识上限 = 40;
    p.当前神识 = 10;
    p.当前修为 = 50;
    p.升级所需修为 = 1000;
    p.真意值 = 3;
    p.护体值 = 4;
    p.遁速 = 5;
    p.施法速度 = 6;
    p.施法威力 = 7;
    p.施法消耗 = 8;
    p.异常命中 = 9;
    p.异常抵抗 = 11;
    p.体魄 = 12;
    p.悟性 = 13;
    p.福缘 = 14;
    p.灵石 = 500;
    p.额外时间 = 15;
    p.额外物品数量 = 16;
    p.修为值加成 = 100;
    p.真意值加成 = 100;
    p.节点移动速度 = 17;
    p.灵根 = 18;
    p.境界 = 2;
    p.寿命 = 120;
    p.丹毒上限 = 19;
    p.累积击杀数 = 21;
    p.累积成功撤离 = 22;
    p.累积进幻境次数 = 23;
    p.累积搜刮数 = 24;
    p.累积重修次数 = 25;
}

// The numbers 改变属性 may touch: the attribute table's rows and the run modifiers.
const std::vector<字段>& 所有数值字段() {
    // The member pointers come from the two attribute tables plus the six named here, so a row
    // added to either table is checked without a change to this function. 战力 is listed although
    // 填入基准值 does not set it: changing an attribute must not recalculate the power.
    static const std::vector<字段> 表 = [] {
        std::vector<字段> 字段表{&P::额外时间,   &P::额外物品数量, &P::修为值加成,
                                 &P::真意值加成, &P::节点移动速度, &P::战力};
        for (const auto& 行 : 属性表::属性行)
            字段表.push_back(行.成员);
        for (const auto& 行 : 属性表::数值行)
            字段表.push_back(行.成员);
        return 字段表;
    }();
    return 表;
}

// 值 is the final value of the field, not the difference.
struct 期望值 {
    字段 目标;
    int 值;
};

// An empty 变化 marks a name outside the vocabulary, for which a warning is expected as well.
struct 变更用例 {
    const char* 属性;
    int 值;
    std::vector<期望值> 变化;  // every other number field must stay as it was
};

TEST(玩家数据Test, ChangeVocabularyAppliesEachRuleAndTouchesNothingElse) {
    // Lowering a maximum stops at 0 and pulls the current value down with it: 150 - 100 leaves 50,
    // so 77 drops to 50. Raising it to 200 leaves the 77 alone. Percent rows take their share of
    // the maximum, or of 升级所需修为: 33% of 500 adds 165 to 100, and 10% of 1000 adds 100 to 50. 当前护体,
    // 施法速度 and 灵石 have no floor, as 4 - 10 = -6 shows. 护体值 changes only under the name 当前护体.
    const std::vector<变更用例> 用例{
        {"气血上限", -200, {{&P::气血上限, 0}, {&P::当前气血, 0}}},
        {"气血上限", -100, {{&P::气血上限, 50}, {&P::当前气血, 50}}},
        {"气血上限", 50, {{&P::气血上限, 200}}},
        {"当前气血", 100, {{&P::当前气血, 150}}},
        {"当前气血", -100, {{&P::当前气血, 0}}},
        {"当前气血百分比", 50, {{&P::当前气血, 150}}},  // 77 + 75, held at the maximum
        {"当前气血百分比", -10, {{&P::当前气血, 62}}},  // 77 - 15
        {"当前气血百分比", 7, {{&P::当前气血, 87}}},    // 0.07 × 150 = 10.5 cut to 10
        {"法力上限", -450, {{&P::法力上限, 50}, {&P::当前法力, 50}}},
        {"当前法力", 450, {{&P::当前法力, 500}}},
        {"当前法力百分比", 33, {{&P::当前法力, 265}}},
        {"神识上限", -35, {{&P::神识上限, 5}, {&P::当前神识, 5}}},
        {"当前神识", -20, {{&P::当前神识, 0}}},
        {"当前神识百分比", 50, {{&P::当前神识, 30}}},
        {"当前修为", -100, {{&P::当前修为, 0}}},
        {"当前修为", 100, {{&P::当前修为, 150}}},
        {"修为值百分比", 10, {{&P::当前修为, 150}}},
        {"修为值百分比", -50, {{&P::当前修为, 0}}},
        {"真意值", -10, {{&P::真意值, 0}}},
        {"真意值", 10, {{&P::真意值, 13}}},
        {"当前护体", -10, {{&P::护体值, -6}}},
        {"遁速", 3, {{&P::遁速, 8}}},
        {"施法速度", -10, {{&P::施法速度, -4}}},
        {"施法威力", 3, {{&P::施法威力, 10}}},
        {"施法消耗", 3, {{&P::施法消耗, 11}}},
        {"异常命中", 3, {{&P::异常命中, 12}}},
        {"异常抵抗", 3, {{&P::异常抵抗, 14}}},
        {"体魄", 3, {{&P::体魄, 15}}},
        {"悟性", 3, {{&P::悟性, 16}}},
        {"福缘", 3, {{&P::福缘, 17}}},
        {"灵石", -1000, {{&P::灵石, -500}}},
        {"额外时间", 30, {{&P::额外时间, 45}}},
        {"额外物品数量", 1, {{&P::额外物品数量, 17}}},
        {"修为值加成", 50, {{&P::修为值加成, 150}}},
        {"真意值加成", -20, {{&P::真意值加成, 80}}},
        {"节点移动速度", 3, {{&P::节点移动速度, 20}}},
        // Outside the vocabulary: nothing changes.
        {"灵根", 5, {}},
        {"境界", 1, {}},
        {"寿命", 10, {}},
        {"丹毒上限", 1, {}},
        {"护体值", 10, {}},
        {"气血", 10, {}},
        {"", 10, {}},
    };
    for (const 变更用例& c : 用例) {
        SCOPED_TRACE(std::string(c.属性) + " " + std::to_string(c.值));
        玩家数据 p;
        填入基准值(p);
        玩家数据 基准;
        填入基准值(基准);
        engine::log::Capture 日志;
        p.改变属性(c.属性, c.值);
        for (字段 f : 所有数值字段()) {
            // Starts from the untouched value and is replaced only when the row names this field,
            // so the same loop checks the change and everything around it.
            int 期望 = 基准.*f;
            for (const 期望值& e : c.变化)
                if (e.目标 == f) 期望 = e.值;
            EXPECT_EQ(p.*f, 期望);
        }
        const bool 应警告 = c.变化.empty();
        EXPECT_EQ(
            日志.contains(engine::log::Level::warning, std::string("未处理的属性变更: ") + c.属性),
            应警告);
        // A known name must log nothing at all, and an unknown one exactly one line.
        EXPECT_EQ(日志.lines().size(), 应警告 ? 1u : 0u);
    }
}

TEST(玩家数据Test, RunTimeChangesOnlyWithARunAndNeverGoesBelowZero) {
    玩家数据 p;
    p.改变属性("副本时间", 10);  // at home: nothing to change, and no crash
    假副本 副本;
    副本.时间 = 30.5f;
    p.当前副本 = &副本;
    // The fraction survives, 30.5 - 10 = 20.5, and the next change of -100 is held at 0.
    p.改变属性("副本时间", -10);
    EXPECT_FLOAT_EQ(副本.时间, 20.5f);
    p.改变属性("副本时间", -100);
    EXPECT_FLOAT_EQ(副本.时间, 0.0f);
}

TEST(玩家数据Test, QueryVocabularyReadsEachNameAndWarnsOnOthers) {
    玩家数据 p;
    填入基准值(p);
    // 75 of 150 makes the percentage an exact 50.
    p.当前气血 = 75;
    物品数据 d;
    d.价值 = 30;
    p.一号仓库.push_back(std::make_unique<物品实例>(&d));
    假副本 副本;
    // The query returns whole seconds, and 12.9 reads as 12: the fraction is cut, not rounded.
    副本.时间 = 12.9f;
    副本.击杀 = 4;
    p.当前副本 = &副本;

    const std::vector<std::pair<const char*, int>> 用例{
        {"气血上限", 150},
        {"当前气血", 75},
        {"当前气血百分比", 50},
        {"法力上限", 500},
        {"当前法力", 100},
        {"当前法力百分比", 20},
        {"神识", 40},
        {"神识上限", 40},
        {"当前神识", 10},
        {"灵根", 18},
        {"体魄", 12},
        {"悟性", 13},
        {"遁速", 5},
        {"施法速度", 6},
        {"施法威力", 7},
        {"施法消耗", 8},
        {"异常命中", 9},
        {"异常抵抗", 11},
        {"丹毒上限", 19},
        {"福缘", 14},
        {"境界", 2},
        {"灵石", 500},
        {"累积击杀数", 21},
        {"累积成功撤离", 22},
        {"累积进幻境次数", 23},
        {"累积搜刮数", 24},
        {"累积重修次数", 25},
        {"本轮击杀数", 4},
        {"副本时间", 12},
        {"仓库总价值", 30},
    };
    for (const auto& [名称, 期望] : 用例) {
        SCOPED_TRACE(名称);
        engine::log::Capture 日志;
        EXPECT_EQ(p.查询属性(名称), 期望);
        EXPECT_TRUE(日志.lines().empty());
    }
    // The two vocabularies differ: 真意值 and 当前护体 can be changed by name but not queried. Such a
    // query returns 0 with one warning, so 0 alone does not prove that the name is known.
    for (const char* 名称 : {"真意值", "当前护体", "寿命", "护体值", ""}) {
        SCOPED_TRACE(名称);
        engine::log::Capture 日志;
        EXPECT_EQ(p.查询属性(名称), 0);
        EXPECT_EQ(日志.texts(engine::log::Level::warning),
                  std::vector<std::string>{std::string("未处理的属性查询: ") + 名称});
    }
}

TEST(玩家数据Test, PercentQueriesDivideWholeNumbersAndAreZeroWithoutAMaximum) {
    玩家数据 p;
    // With no maximum the query answers 0 instead of dividing by it.
    EXPECT_EQ(p.查询属性("当前气血百分比"), 0);
    EXPECT_EQ(p.查询属性("当前法力百分比"), 0);
    p.气血上限 = p.当前气血 = 150;
    EXPECT_EQ(p.查询属性("当前气血百分比"), 100);
    // 149 × 100 / 150 is 99.3, cut to 99, so 100 appears only when the pool is full.
    p.当前气血 = 149;
    EXPECT_EQ(p.查询属性("当前气血百分比"), 99);
    // At home there is no run: its time and kills read 0.
    EXPECT_EQ(p.查询属性("副本时间"), 0);
    EXPECT_EQ(p.查询属性("本轮击杀数"), 0);
}

TEST(玩家数据Test, RefillingThePoolsSetsEachToItsMaximum) {
    玩家数据 p;
    填入基准值(p);
    p.初始化状态();
    EXPECT_EQ(std::tie(p.当前气血, p.当前法力, p.当前神识), std::make_tuple(150, 500, 40));
}

// ---- Power rating ----

功法数据 技法(功法类型 类型, int 品阶) {
    // Instances are given the address of the definition, so the caller has to keep the result in a
    // variable that outlives them.
    功法数据 d;
    d.名称 = "技法";
    d.类型 = 类型;
    d.品阶 = 品阶;
    return d;
}

void 新一世属性(玩家数据& p) {
    // The values a new game starts with.
    p.灵根 = 5;
    p.遁速 = p.施法速度 = p.施法威力 = 100;
    p.护体值 = 0;
    p.体魄 = 1;
    p.气血上限 = 150;
    p.法力上限 = 500;
    p.异常抵抗 = 12;
    p.异常命中 = 102;
}

TEST(玩家数据Test, PowerOfANewGameIs830) {
    玩家数据 p;
    新一世属性(p);
    // The result is stored in 战力, not returned, so the call must come before the field is read.
    p.计算战力();
    EXPECT_EQ(p.战力, 830);
}

TEST(玩家数据Test, PowerCountsEquippedSpellsAndTreasuresButNotCoreTechniques) {
    玩家数据 p;
    新一世属性(p);
    const 功法数据 术法 = 技法(功法类型::攻击, 2);
    const 功法数据 核心 = 技法(功法类型::功法, 4);
    auto 已装配 = std::make_shared<功法实例>(&术法);
    已装配->等级 = 1;
    p.已装配术法.push_back(已装配);                             // 70 × 1 + 350
    p.已装配功法.push_back(std::make_shared<功法实例>(&核心));  // counted through its stats
    p.已习得功法.push_back(std::make_shared<功法实例>(&术法));  // learned only
    物品数据 法宝;
    法宝.境界 = 3;
    法宝.品阶 = 2;
    p.玩家法宝袋.push_back(std::make_unique<物品实例>(&法宝));  // 3 × 200 + 2 × 50
    p.计算战力();
    EXPECT_EQ(p.计算法宝战力(), 700);
    // The spell adds 420 and the treasure 700 to the 830 of a new game, 1950 in all. The core
    // technique and the spell that is only learned must leave no trace in the sum.
    EXPECT_EQ(p.战力, 830 + 420 + 700);
}

TEST(玩家数据Test, TechniquePowerFollowsItsQualityRow) {
    struct 用例 {
        int 品阶, 等级, 战力;
    };
    // Quality 2 gives 70 per level on top of 350, so level 2 is 490. Qualities 0, 4 and 5 all fit
    // 1000 plus 250 per level: 1000 at level 0, 1250 at level 1 and 1500 at level 2.
    for (const 用例& c : std::vector<用例>{
             {1, 2, 140}, {2, 2, 490}, {3, 2, 1060}, {4, 2, 1500}, {0, 0, 1000}, {5, 1, 1250}}) {
        SCOPED_TRACE(c.品阶);
        const 功法数据 d = 技法(功法类型::攻击, c.品阶);
        功法实例 gf(&d);
        gf.等级 = c.等级;
        EXPECT_EQ(玩家数据().计算功法战力(&gf), c.战力);
    }
    // An instance without a definition and a null instance both count as 0.
    const 功法实例 无定义(nullptr);
    EXPECT_EQ(玩家数据().计算功法战力(&无定义), 0);
    EXPECT_EQ(玩家数据().计算功法战力(nullptr), 0);
}

// ---- Storage queries ----

class 玩家数据仓库Test : public ::testing::Test {
  protected:
    // 灵草 keeps the default number of uses and is gone after one, while 铁精 lasts for three. 缺席 is
    // never stored, so a lookup for it has to miss.
    玩家数据仓库Test() {
        灵草.物品名 = "灵草";
        灵草.价值 = 10;
        铁精.物品名 = "铁精";
        铁精.价值 = 90;
        铁精.使用次数上限 = 3;
        旧接收者_ = 提示::设置接收者([this](const std::string& t) { 提示.push_back(t); });
    }
    // The receiver captures this object, so it must be replaced before the object goes.
    ~玩家数据仓库Test() override { 提示::设置接收者(std::move(旧接收者_)); }

    // The list owns the item; the returned pointer is good only while the item stays in the list.
    物品实例* 放入(物品列表& 列表, const 物品数据& d) {
        列表.push_back(std::make_unique<物品实例>(&d));
        return 列表.back().get();
    }

    物品数据 灵草, 铁精, 缺席;
    玩家数据 p;
    std::vector<std::string> 提示;

  private:
    提示::接收者 旧接收者_;
};

TEST_F(玩家数据仓库Test, CountsAndValueCoverTheSixWarehousesOnly) {
    放入(p.一号仓库, 灵草);
    放入(p.三号仓库, 灵草);
    放入(p.六号仓库, 铁精);
    放入(p.玩家背包, 灵草);
    放入(p.临时仓库, 灵草);
    EXPECT_EQ(p.计算物品总数(&灵草), 2);
    EXPECT_EQ(p.计算物品总数(&铁精), 1);
    EXPECT_EQ(p.计算物品总数(nullptr), 0);
    // 10 + 10 + 90 = 110: the 灵草 in the backpack and the one in 临时仓库 are left out of the count and
    // the value.
    EXPECT_EQ(p.仓库总价值查询(), 110);
}

TEST_F(玩家数据仓库Test, HasItemLooksInTheBackpackAfterTheWarehouses) {
    放入(p.玩家背包, 灵草);
    // The count covers warehouses only, yet 仓库中是否有物品 falls back to the backpack, so it can be true
    // while the count is 0.
    EXPECT_EQ(p.计算物品总数(&灵草), 0);
    EXPECT_TRUE(p.仓库中是否有物品(&灵草));
    EXPECT_TRUE(p.背包中是否有物品(&灵草));
    放入(p.二号仓库, 铁精);
    EXPECT_TRUE(p.仓库中是否有物品(&铁精));
    EXPECT_FALSE(p.背包中是否有物品(&铁精));
    EXPECT_FALSE(p.仓库中是否有物品(&缺席));
    EXPECT_FALSE(p.仓库中是否有物品(nullptr));
    EXPECT_FALSE(p.背包中是否有物品(nullptr));
}

TEST_F(玩家数据仓库Test, UsingTakesTheFirstWarehouseItemThenTheBackpack) {
    // Filled in the reverse of the search order: number four gets its item before number two, and
    // number two is still used first, so the warehouse number decides and not the time of storing.
    物品实例* 背包中 = 放入(p.玩家背包, 铁精);
    物品实例* 四号 = 放入(p.四号仓库, 铁精);
    物品实例* 二号 = 放入(p.二号仓库, 铁精);
    p.在仓库中使用该物品(&铁精);
    EXPECT_EQ(二号->剩余使用次数, 2);
    // The value follows the uses left: 90 × 2 / 3 = 60.
    EXPECT_EQ(二号->物品价值, 60);
    EXPECT_EQ(四号->剩余使用次数, 3);
    p.在背包中使用该物品(&铁精);
    EXPECT_EQ(背包中->剩余使用次数, 2);
    // A null item and one stored nowhere are passed over without a toast.
    p.在仓库中使用该物品(nullptr);
    p.在仓库中使用该物品(&缺席);
    EXPECT_TRUE(提示.empty());
}

TEST_F(玩家数据仓库Test, AnExhaustedItemLeavesItsListAndTheSellBasket) {
    放入(p.玩家背包, 灵草);
    物品实例* 仓库中 = 放入(p.五号仓库, 灵草);
    // The basket holds plain pointers to items the warehouses own. When an item is used up and
    // destroyed, its entry must go too, or the basket would point at freed memory.
    p.待售出物品.push_back(仓库中);
    p.在仓库中使用该物品(&灵草);
    EXPECT_TRUE(p.五号仓库.empty());
    EXPECT_TRUE(p.待售出物品.empty());
    EXPECT_EQ(提示, std::vector<std::string>{"灵草耐久已耗尽"});
    // No warehouse holds one any more: the backpack's goes next.
    p.在仓库中使用该物品(&灵草);
    EXPECT_TRUE(p.玩家背包.empty());
    EXPECT_EQ(提示.size(), 2u);
}

// ---- Core-technique stats ----

TEST(玩家数据Test, EquippingACoreTechniqueAddsItsLevelsStatsAndRemovingRestoresThem) {
    功法数据 d = 技法(功法类型::功法, 1);
    d.施法威力 = {5, 8, 11};
    d.护体值 = {10, 20, 30};
    // Each array has one entry per level, counted from 0, so level 2 takes the third: 11, 30, 3
    // and 7. The unknown name is warned about and does not stop the others.
    d.附加属性 = {{"福缘", {1, 2, 3}}, {"当前气血", {5, 6, 7}}, {"没有的属性", {1, 1, 1}}};
    功法实例 gf(&d);
    gf.等级 = 2;
    玩家数据 p;
    填入基准值(p);
    engine::log::Capture 日志;
    p.装配功法效果(gf);
    EXPECT_EQ(p.施法威力, 7 + 11);
    EXPECT_EQ(p.护体值, 4 + 30);
    EXPECT_EQ(p.福缘, 14 + 3);
    EXPECT_EQ(p.当前气血, 77 + 7);
    EXPECT_TRUE(日志.contains(engine::log::Level::warning, "未处理的属性变更: 没有的属性"));
    // Removal subtracts the same entries. 77 + 7 = 84 stays below the maximum of 150, so nothing
    // was cut off on the way up and 77 comes back exactly.
    p.卸除功法效果(gf);
    玩家数据 基准;
    填入基准值(基准);
    for (字段 f : 所有数值字段())
        EXPECT_EQ(p.*f, 基准.*f);
}

TEST(玩家数据Test, ALevelBeyondTheContentsArraysAddsNothing) {
    功法数据 d = 技法(功法类型::功法, 1);
    d.施法威力 = {5};
    d.附加属性 = {{"福缘", {1}}};
    功法实例 gf(&d);
    // Level 3 would need a fourth entry, and these arrays have one or none, so every stat stays at
    // 0.
    gf.等级 = 3;
    玩家数据 p;
    p.装配功法效果(gf);
    EXPECT_EQ(std::tie(p.施法威力, p.护体值, p.福缘), std::make_tuple(0, 0, 0));
    // An instance without a definition is accepted and has no effect.
    p.装配功法效果(功法实例(nullptr));
}

// ---- The instance and the tables ----

TEST(玩家数据Test, OnlyTheFirstRegisteredObjectIsTheInstanceUntilItGoes) {
    // A player still registered from an earlier test would make the first registration below fail.
    ASSERT_EQ(玩家数据::Instance(), nullptr);
    {
        玩家数据 第一;
        玩家数据 第二;
        EXPECT_TRUE(第一.登记为实例());
        // A refused object stays usable as a plain player; it is just not the one Instance
        // returns.
        EXPECT_FALSE(第二.登记为实例());
        EXPECT_EQ(玩家数据::Instance(), &第一);
    }
    EXPECT_EQ(玩家数据::Instance(), nullptr);
}

TEST(玩家数据Test, TheWarehouseIndexHoldsTheSixWarehousesInOrder) {
    玩家数据 p;
    // Fills 所有仓库 with pointers to this object's own lists, so the index is valid only for this
    // player and while it lives.
    p.仓库();
    EXPECT_EQ(p.所有仓库, (std::vector<物品列表*>{&p.一号仓库, &p.二号仓库, &p.三号仓库,
                                                  &p.四号仓库, &p.五号仓库, &p.六号仓库}));
}

}  // namespace
