#include "data/static_tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/random.h"
#include "inventory/inventory_test_support.h"
#include "player/warehouse_storage.h"

namespace {

using engine::log::Capture;
using engine::log::Level;

TEST(静态工具品阶, 名称颜色与十六进制) {
    struct 行 {
        int 品阶;
        const char* 十六进制;
        const char* 名称;
    };
    // Qualities 4 and 5 share one name and colour. A number past either end falls back to 未知 in
    // black instead of failing.
    const 行 表[] = {{0, "869A64", "良品"}, {1, "46657D", "灵品"}, {2, "8C6694", "珍品"},
                     {3, "DA6300", "玄品"}, {4, "B62F2F", "绝品"}, {5, "B62F2F", "绝品"},
                     {7, "000000", "未知"}, {-1, "000000", "未知"}};
    for (const 行& 例 : 表) {
        SCOPED_TRACE(例.品阶);
        EXPECT_EQ(静态工具::品阶颜色十六进制(例.品阶), 例.十六进制);
        EXPECT_EQ(静态工具::获取品阶名称(例.品阶),
                  std::string("<color=#") + 例.十六进制 + ">" + 例.名称 + "</color>");
        EXPECT_EQ(静态工具::品阶颜色的物品名称(例.品阶, "青锋剑"),
                  std::string("<color=#") + 例.十六进制 + ">青锋剑</color>");
        EXPECT_EQ(静态工具::获取品阶颜色(例.品阶).a, 1.0f);
    }
    // Hex B6 is 182, and 182 / 255 = 0.7137255, so the float colour agrees with the hex text
    // B62F2F.
    EXPECT_EQ(静态工具::获取品阶颜色(4).r, 0.7137255f);
    EXPECT_EQ(静态工具::获取品阶颜色(9), engine::Color::black());
}

TEST(静态工具境界, 等级与大境界名称) {
    // Each realm spans ten levels. Level 25 is 24 steps after level 1: two full realms lead to 金丹
    // and the remaining 4 to its fifth step. The first realm counts in 重, the later ones in 层, and
    // outside 1 to 40 the name is empty.
    const std::map<int, std::string> 等级{{1, "练气一重"},
                                          {9, "练气九重"},
                                          {10, "练气大圆满"},
                                          {11, "筑基一层"},
                                          {20, "筑基大圆满"},
                                          {25, "金丹五层"},
                                          {31, "元婴一层"},
                                          {40, "元婴大圆满"},
                                          {0, ""},
                                          {41, ""},
                                          {-3, ""}};
    for (const auto& [级, 名称] : 等级)
        EXPECT_EQ(静态工具::境界名称(级), 名称) << 级;
    const std::map<int, std::string> 大境界{{1, "练气"}, {2, "筑基"}, {3, "金丹"},
                                            {4, "元婴"}, {0, ""},     {5, ""}};
    for (const auto& [境, 名称] : 大境界)
        EXPECT_EQ(静态工具::获取大境界名称(境), 名称) << 境;
}

class 静态工具随机 : public ::testing::Test {
  protected:
    // The fixed seed makes the sampled counts repeatable, so a tolerance check gives the same
    // verdict on each run.
    void SetUp() override { engine::random::seed(20240611); }
    测试玩家 玩家;
    测试定义 定义;
};

TEST_F(静态工具随机, 权重选择跳过零和负数且全零为零) {
    const std::vector<int> 只有五{0, 0, 0, 0, 0, 10};
    const std::vector<int> 全零{0, 0, 0, 0, 0, 0};
    // A negative weight must count as nothing. Summed as it stands, -5 + 3 would give a negative
    // total, yet index 2 has to be certain.
    const std::vector<int> 有负数{-5, 0, 3};
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(静态工具::随机选择品质(只有五, 0), 5);
        // With nothing to choose from, the result is index 0, the same as for an empty array.
        EXPECT_EQ(静态工具::随机选择品质(全零, 0), 0);
        EXPECT_EQ(静态工具::随机选择品质(有负数, 0), 2);
        EXPECT_EQ(静态工具::随机选择品质(std::vector<int>{}, 0), 0);
    }
}

TEST_F(静态工具随机, 福缘加成只在副本上且只给五项以上的数组) {
    // All weights start at zero, so whatever comes out is due to the luck argument of 10 alone.
    const std::vector<int> 权重{0, 0, 0, 0, 0};
    std::map<int, int> 次数;
    for (int i = 0; i < 6000; ++i)
        ++次数[静态工具::随机选择品质(权重, 10)];
    // The bonus goes into a copy; writing it here would make the weights grow with each call.
    EXPECT_EQ(权重, (std::vector<int>{0, 0, 0, 0, 0}));
    // 60 : 40 : 20 for qualities 2, 3, 4; entry 5 does not exist.
    EXPECT_EQ(次数.size(), 3u);
    // The shares add up to 120, so 6000 draws give 6000 * 60 / 120 = 3000 for quality 2, and
    // likewise 2000 and 1000.
    EXPECT_NEAR(次数[2], 3000, 200);
    EXPECT_NEAR(次数[3], 2000, 200);
    EXPECT_NEAR(次数[4], 1000, 150);
    // Four entries are too few for the bonus. If it were added anyway, indexes 2 and 3 would start
    // to appear.
    const std::vector<int> 四项{1, 0, 0, 0};
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(静态工具::随机选择品质(四项, 10), 0);
}

TEST_F(静态工具随机, 容器掉落次数品质与境界筛选) {
    // The last three numbers are quality, value and realm, so 珍一 and 珍二 differ in realm only.
    const 物品数据& 珍一 = 定义.新定义("珍一", 1, 1, 1, 2, 100, 1);
    const 物品数据& 珍二 = 定义.新定义("珍二", 1, 1, 1, 2, 100, 2);
    const 物品数据& 绝一 = 定义.新定义("绝一", 1, 1, 1, 4, 900, 1);
    // A local struct is enough because the function is a template that reads these members by
    // name.
    struct 容器 {
        int 容器等级 = 2, 最小物品数 = 2, 最大物品数 = 4;
        容器列表 可随机物品;
    } 箱子;
    箱子.可随机物品.可随机物品 = {&珍一, &珍二, &绝一};

    // Level 2 rolls quality 2 only, realm tier 2 only: just 珍二 qualifies.
    const std::vector<std::vector<int>> 地图{{1, 0, 0, 0, 0, 0}, {0, 0, 5, 0, 0, 0}};
    // Index 1 holds all the weight and realms count from 1, so the roll is realm 2.
    const std::vector<int> 境界{0, 7};
    std::set<std::size_t> 件数;
    for (int i = 0; i < 300; ++i) {
        物品列表 结果;
        Capture 日志;
        静态工具::随机容器物品(箱子, 结果, {地图, 境界, 0, 1});
        件数.insert(结果.size());
        EXPECT_EQ(日志.texts(Level::info).size(), 结果.size());
        EXPECT_TRUE(日志.contains(Level::info, "本次随机物品境界为2,品质为2"));
        for (const auto& 物品 : 结果) {
            EXPECT_EQ(物品->数据, &珍二);
            // Fresh loot is still hidden, and column -1 marks an item that has no place in a grid
            // yet.
            EXPECT_FALSE(物品->是否揭示);
            EXPECT_EQ(物品->起始列, -1);
        }
    }
    // Bounds of 2 and 4 come out as 3, 4 or 5 items, and 300 runs must reach both ends.
    EXPECT_EQ(件数, (std::set<std::size_t>{3, 4, 5}));

    // Quality 4 ignores the tier; quality 3 has no candidate and yields nothing.
    const std::vector<std::vector<int>> 绝品{{0, 0, 0, 0, 1, 0}};
    const std::vector<std::vector<int>> 玄品{{0, 0, 0, 1, 0, 0}};
    // Each of the two tables below has a single row, which belongs to level 1.
    箱子.容器等级 = 1;
    物品列表 绝;
    静态工具::随机容器物品(箱子, 绝, {绝品, 境界, 0, 1});
    // The loop below would pass on an empty list, so this check comes first.
    ASSERT_FALSE(绝.empty());
    for (const auto& 物品 : 绝)
        EXPECT_EQ(物品->数据, &绝一);
    物品列表 空;
    静态工具::随机容器物品(箱子, 空, {玄品, 境界, 0, 1});
    EXPECT_TRUE(空.empty());
}

TEST_F(静态工具随机, 按品质随机物品) {
    const 物品数据& 良 = 定义.新定义("良", 1, 1, 1, 0);
    const 物品数据& 珍 = 定义.新定义("珍", 1, 1, 1, 2);
    const std::vector<const 物品数据*> 列表{&良, &珍};
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(静态工具::随机物品(列表, 2), &珍);
    // Starts after the successful picks, so the exact list below holds just the two warnings from
    // the failed ones.
    Capture 日志;
    EXPECT_EQ(静态工具::随机物品(列表, 3), nullptr);
    EXPECT_EQ(静态工具::随机物品(std::vector<const 物品数据*>{}, 0), nullptr);
    EXPECT_EQ(日志.texts(Level::warning),
              (std::vector<std::string>{"没有找到品质为<color=#DA6300>玄品</color>的物品",
                                        "物品列表为空，无法随机选择"}));
}

TEST(静态工具抽奖, 概率文本合并绝品且不改权重) {
    // Five names serve six weights, because the text shows the last two qualities as one.
    const std::vector<std::string> 名称(静态工具::品质名称.begin(), 静态工具::品质名称.begin() + 5);
    // The weights add up to 1000, so 45 reads as 4.5%, and the merged pair 12 + 3 = 15 reads as
    // 1.5%.
    const std::vector<int> 权重{500, 300, 140, 45, 12, 3};
    const std::string 期望 =
        "<color=#869A64>良品</color>50.0% <color=#46657D>灵品</color>30.0% "
        "<color=#8C6694>珍品</color>14.0% \n<color=#DA6300>玄品</color>4.5% "
        "<color=#B62F2F>绝品</color>1.5% ";
    EXPECT_EQ(静态工具::抽奖概率文本(权重, 名称), 期望);
    // The repeat shows that merging leaves no trace: had 15 been written back, this call would add
    // 3 to it again.
    EXPECT_EQ(静态工具::抽奖概率文本(权重, 名称), 期望);
    EXPECT_EQ(权重, (std::vector<int>{500, 300, 140, 45, 12, 3}));
    EXPECT_EQ(静态工具::抽奖概率文本(std::vector<int>{}, 名称), "概率数据为空");
    const std::vector<std::string> 两个{"良品", "灵品"};
    // Without a name, a quality appears as 品质 and its index, so 品质214.0% is index 2 with 14.0%.
    EXPECT_EQ(静态工具::抽奖概率文本(权重, 两个),
              "<color=#869A64>良品</color>50.0% <color=#46657D>灵品</color>30.0% 品质214.0% "
              "\n品质34.5% 品质41.5% ");
}

TEST(静态工具抽奖, 容器权重输出) {
    const std::vector<std::string> 名称{"良品", "灵品"};
    {
        Capture 日志;
        // The total is 8, so the shares are 1/8, 3/8 and 4/8. This listing prints two decimals
        // where the lottery text prints one.
        静态工具::输出单个容器等级概率("容器等级一", std::vector<int>{1, 3, 4}, 名称);
        EXPECT_EQ(日志.texts(Level::info),
                  (std::vector<std::string>{
                      "===== 容器等级概率分布 =====", "容器等级一 概率分布:", "  良品: 12.50%",
                      "  灵品: 37.50%", "  品质2: 50.00%", "========================="}));
    }
    {
        Capture 日志;
        // The heading is logged before the data is looked at, so an empty or all-zero array still
        // gets one, but no closing rule.
        静态工具::输出单个容器等级概率("容器等级二", std::vector<int>{}, 名称);
        静态工具::输出单个容器等级概率("容器等级三", std::vector<int>{0, 0}, 名称);
        EXPECT_EQ(日志.texts(Level::info),
                  (std::vector<std::string>{
                      "===== 容器等级概率分布 =====", "容器等级二 概率数组为空",
                      "===== 容器等级概率分布 =====", "容器等级三 总权重为0，无法计算概率"}));
    }
    概率表 表;
    ASSERT_TRUE(概率表::加载(概率表::默认文件(), 表).empty());
    {
        Capture 日志;
        静态工具::输出所有容器等级概率(表, 3);
        // Difficulties count from 0, so 3 lies past the last of the three and must log nothing at
        // any level.
        EXPECT_TRUE(日志.lines().empty());
        静态工具::输出所有容器等级概率(表, 0);
        const auto 行 = 日志.texts(Level::info);
        ASSERT_FALSE(行.empty());
        EXPECT_EQ(行.front(), "===== 容器等级概率分布 =====");
        EXPECT_EQ(行.back(), "=========================");
        EXPECT_TRUE(日志.contains("容器等级五 概率分布:"));
        EXPECT_TRUE(日志.contains("  绝品: "));
        // The sixth weight keeps its own line here, unlike in the lottery text.
        EXPECT_TRUE(日志.contains("  品质5: "));
    }
}

TEST(静态工具概率表, 发布的表完整且坏表列出问题) {
    概率表 表;
    ASSERT_TRUE(概率表::加载(概率表::默认文件(), 表).empty());
    for (const auto& 难度 : 表.难度概率) {
        // Five container levels, each with one weight for each of the six qualities.
        ASSERT_EQ(难度.size(), 5u);
        for (const auto& 数组 : 难度)
            EXPECT_EQ(数组.size(), 6u);
    }
    EXPECT_EQ(表.抽奖概率数组.size(), 6u);

    // In this run's own data folder: test runs side by side must not share the file.
    const auto 文件 =
        std::filesystem::path(engine::paths::persistent_data()) / "loot_weights_bad.json";
    // Each entry is wrong in its own way: one row where five are needed, a number for an array, a
    // negative weight and an unknown key, while 难度三概率 is absent. The stream is a temporary, so the
    // file is closed and complete before it is loaded.
    std::ofstream(文件)
        << R"({"难度一概率": [[1,2,3,4,5,6]], "难度二概率": 3, "抽奖概率数组": [1,-2,3,4,5,6], "多余": 1})";
    概率表 坏;
    const 加载问题列表 问题 = 概率表::加载(文件.string(), 坏);
    std::filesystem::remove(文件);
    // A set, because neither the order of the problems nor repeats at one place matter.
    std::set<std::string> 位置;
    for (const auto& 一个 : 问题)
        位置.insert(一个.位置);
    EXPECT_EQ(位置, (std::set<std::string>{"/难度一概率", "/难度二概率", "/难度三概率",
                                           "/抽奖概率数组/1", "/多余"}));
    // One bad weight leaves the whole array empty, not partly filled.
    EXPECT_TRUE(坏.抽奖概率数组.empty());
}

class 静态工具仓库 : public ::testing::Test {
  protected:
    测试玩家 玩家;
    // Has to stay above the three references: members are initialised in declaration order, and
    // those call 新定义 on it.
    测试定义 定义;
    提示记录 提示;
    // Two columns by three rows. On the page of 6 columns and 20 rows, 满页 covers everything and 横条
    // leaves the last two rows, where 板 fits only when turned.
    const 物品数据& 板 = 定义.新定义("古碑", 2, 3, 11, 3, 500);
    const 物品数据& 满页 = 定义.新定义("山石", 6, 20);
    const 物品数据& 横条 = 定义.新定义("石板", 6, 18);
};

TEST_F(静态工具仓库, 首次适配先原样后横放) {
    物品列表 仓库;
    EXPECT_EQ(静态工具::仓库检测(仓库, 板), (适配位置{{0, 0}, false}));
    仓库.push_back(新物品(横条, 0, 0));
    EXPECT_EQ(静态工具::仓库检测(仓库, 板), (适配位置{{18, 0}, true}));
    仓库.push_back(新物品(板, 18, 0));
    仓库.back()->旋转();
    EXPECT_EQ(静态工具::仓库检测(仓库, 板), (适配位置{{18, 3}, true}));
    仓库.push_back(新物品(板, 18, 3));
    仓库.back()->旋转();
    EXPECT_EQ(静态工具::仓库检测(仓库, 板), std::nullopt);

    // An item waiting for its place (it takes the first fit when the page is next drawn)
    // keeps that room, with its line.
    物品列表 有未放置;
    有未放置.push_back(新物品(满页));
    Capture 日志;
    EXPECT_EQ(静态工具::仓库检测(有未放置, 板), std::nullopt);
    EXPECT_TRUE(日志.contains(Level::info, "该物品起始列起始行-1：山石"));
    物品列表 等位置;
    等位置.push_back(新物品(横条));
    EXPECT_EQ(静态工具::仓库检测(等位置, 板), (适配位置{{18, 0}, true}));

    // The same first fit on any grid: 2 rows × 3 columns with the top-left cell taken.
    auto 石子 = 新物品(满页);
    占用网格 小网格(2, 3);
    小网格.占用({0, 0}, 1, 1, *石子);
    EXPECT_EQ(小网格.首次适配(2, 2), (适配位置{{0, 1}, false}));
    EXPECT_EQ(小网格.首次适配(3, 1), std::nullopt);
    EXPECT_EQ(小网格.首次适配(1, 4), std::nullopt);
    EXPECT_EQ(小网格.首次适配(1, 1, 适配顺序::仅原样, 石子.get()), (适配位置{{0, 0}, false}))
        << "its own cells count free";
}

// The three search orders on one grid of 3 × 3 cells whose middle column is taken in the
// top two rows: a flat 1 × 2 footprint fits as it lies only in the bottom row, turned
// already at the top-left cell.
TEST(占用网格, 首次适配的三种顺序) {
    物品数据 定义;
    物品实例 石子(&定义);
    占用网格 网格(3, 3);
    网格.占用({0, 1}, 2, 1, 石子);
    struct 情形 {
        int 行跨度, 列跨度;
        适配顺序 顺序;
        std::optional<适配位置> 应得;
    };
    const 情形 表[]{
        {1, 2, 适配顺序::仅原样, 适配位置{{2, 0}, false}},
        {1, 2, 适配顺序::原样优先, 适配位置{{2, 0}, false}},
        {1, 2, 适配顺序::逐格, 适配位置{{0, 0}, true}},
        {1, 3, 适配顺序::原样优先, 适配位置{{2, 0}, false}},
        {3, 1, 适配顺序::仅原样, 适配位置{{0, 0}, false}},
        {1, 4, 适配顺序::逐格, std::nullopt},
        {3, 3, 适配顺序::逐格, std::nullopt},
        {2, 2, 适配顺序::原样优先, std::nullopt},  // a square is never tried turned
    };
    for (const 情形& 例 : 表)
        EXPECT_EQ(网格.首次适配(例.行跨度, 例.列跨度, 例.顺序), 例.应得)
            << 例.行跨度 << " × " << 例.列跨度 << " in order " << static_cast<int>(例.顺序);

    网格.占用({2, 1}, 1, 1, 石子);
    EXPECT_EQ(网格.首次适配(1, 2, 适配顺序::仅原样), std::nullopt);
    EXPECT_EQ(网格.首次适配(1, 2, 适配顺序::原样优先), (适配位置{{0, 0}, true}));
}

TEST_F(静态工具仓库, 放入仓库按顺序再到临时仓库最后丢失) {
    玩家->一号仓库.push_back(新物品(满页, 0, 0));
    const std::string 名称 = "<color=#DA6300>古碑</color>";

    EXPECT_TRUE(静态工具::放入仓库(板));  // 仓库等级 0: only the first page is in use
    EXPECT_TRUE(玩家->二号仓库.empty());
    ASSERT_EQ(玩家->临时仓库.size(), 1u);

    玩家->仓库等级 = 1;
    玩家->二号仓库.push_back(新物品(横条, 0, 0));
    EXPECT_TRUE(静态工具::放入仓库(板));
    ASSERT_EQ(玩家->二号仓库.size(), 2u);
    const 物品实例& 放下 = *玩家->二号仓库.back();
    EXPECT_TRUE(放下.是否揭示);
    EXPECT_TRUE(放下.是否旋转);
    EXPECT_EQ(放下.当前宽度, 3);
    EXPECT_EQ(放下.起始行, 18);
    EXPECT_EQ(放下.起始列, 0);

    // Leaves a single item that covers the page: the full one is added, then the two older ones
    // go.
    玩家->二号仓库.push_back(新物品(满页, 0, 0));
    玩家->二号仓库.erase(玩家->二号仓库.begin(), 玩家->二号仓库.begin() + 2);
    玩家->临时仓库.push_back(新物品(满页, 0, 0));
    玩家->临时仓库.erase(玩家->临时仓库.begin());
    EXPECT_FALSE(静态工具::放入仓库(板));
    EXPECT_EQ(提示.文本,
              (std::vector<std::string>{"个人仓库已满，" + 名称 + "已存入临时仓库",
                                        "已将" + 名称 + "放入二号仓库", "所有仓库已满，物品丢失"}));
}

// The rehearsal places the items one after another: the page below has room for two
// turned 古碑 and no more.
TEST_F(静态工具仓库, 放得下按放入顺序预演且不动仓库) {
    玩家->一号仓库.push_back(新物品(横条, 0, 0));
    玩家->临时仓库.push_back(新物品(满页, 0, 0));
    const auto 放得下 = [&](int 数量, 静态工具::仓库范围 范围) {
        // One definition repeated stands for that many separate items.
        const std::vector<const 物品数据*> 新(static_cast<std::size_t>(数量), &板);
        return 静态工具::仓库放得下(*玩家, 新, 范围);
    };
    using enum 静态工具::仓库范围;
    EXPECT_TRUE(放得下(2, 含临时仓库));
    EXPECT_FALSE(放得下(3, 含临时仓库));
    EXPECT_EQ(玩家->一号仓库.size(), 1u);

    玩家->临时仓库.clear();
    // Two fit turned on the first page and the third spills into the emptied temporary warehouse.
    EXPECT_TRUE(放得下(3, 含临时仓库));
    EXPECT_FALSE(放得下(3, 在用仓库)) << "the unsaved temporary warehouse does not count";
    玩家->仓库等级 = 1;
    EXPECT_TRUE(放得下(3, 在用仓库));
    EXPECT_TRUE(静态工具::仓库放得下(*玩家, 板, 3));
    EXPECT_TRUE(玩家->二号仓库.empty() && 玩家->临时仓库.empty());
}

TEST_F(静态工具仓库, 仓库字段名与辅助) {
    // Pointers, because a list is recognised as an object, not by its contents.
    const std::vector<std::pair<物品列表*, std::string>> 字段{
        {&玩家->一号仓库, "一号仓库"}, {&玩家->二号仓库, "二号仓库"},
        {&玩家->三号仓库, "三号仓库"}, {&玩家->四号仓库, "四号仓库"},
        {&玩家->五号仓库, "五号仓库"}, {&玩家->六号仓库, "六号仓库"},
        {&玩家->临时仓库, "临时仓库"}, {&玩家->玩家背包, "玩家背包"},
        {&玩家->玩家命匣, "玩家命匣"}, {&玩家->玩家法宝袋, "玩家法宝袋"}};
    for (const auto& [列表, 名称] : 字段)
        EXPECT_EQ(静态工具::获取仓库字段名(*玩家, *列表), 名称);
    物品列表 别的;
    EXPECT_EQ(静态工具::获取仓库字段名(*玩家, 别的), "未知仓库");

    EXPECT_EQ(静态工具::容器内物品总价值(别的), 0);
    别的.push_back(新物品(板));
    别的.push_back(新物品(满页));
    // The sum reads the value of the instance, so this change counts: 500 + 7 = 507.
    别的.back()->物品价值 = 7;
    EXPECT_EQ(静态工具::容器内物品总价值(别的), 507);

    // One cell gets the smaller of 240 / 2 and 180 / 3, which is 60, giving 120 by 180. For the 3
    // by 1 item it is 240 / 3 = 80.
    EXPECT_EQ(静态工具::设置图标大小(板, 240, 180), (engine::Vec2{120, 180}));
    EXPECT_EQ(静态工具::设置图标大小(定义.新定义("长卷", 3, 1), 240, 180), (engine::Vec2{240, 80}));
}

}  // namespace
