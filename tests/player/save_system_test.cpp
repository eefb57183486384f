#include "player/save_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/auto_battle.h"
#include "data/item_registry.h"
#include "data/test_content.h"
#include "data/toast_sink.h"
#include "engine/files.h"
#include "engine/format.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "inventory/grid_model.h"
#include "player/player_state.h"
#include "player/save_record.h"

namespace {

using engine::log::Level;
using P = 玩家数据;

// The save of a new game, key by key, as the file must hold it.
constexpr const char* 新存档期望 = R"({
    "已解锁配方名称列表": [], "自动购买配方名称列表": [], "随机商品列表": [], "已兑换码": [],
    "一号仓库": [], "二号仓库": [], "三号仓库": [], "四号仓库": [], "五号仓库": [],
    "六号仓库": [], "玩家背包": [], "玩家命匣": [], "玩家法宝袋": [],
    "已习得功法": [], "已装配功法": [], "已装配术法": [],
    "立绘编号": 0, "可装配核心功法数": 2, "可装配术法数": 3, "姓名": "逆命者",
    "人物头像路径": "", "寿命": 100, "已用寿命": 20, "灵根": 5, "广告次数": 0, "属性点": 10,
    "新存档": true, "气血上限": 150, "当前气血": 150, "法力上限": 500, "当前法力": 500,
    "神识上限": 5, "当前神识": 5, "丹毒上限": 10, "护体值": 0, "体魄": 1, "遁速": 100,
    "施法速度": 100, "悟性": 1, "施法消耗": 100, "异常抵抗": 12, "异常命中": 102,
    "施法威力": 100, "当前修为": 0, "等级": 1, "升级所需修为": 1000, "境界": 1,
    "刷新次数": 3, "福缘": 1, "灵石": 500, "累积进幻境次数": 0, "累积击杀数": 0,
    "最后领取广告次数": 0, "历史单次带出最高价值": 0, "累积搜刮数": 0, "炼器次数": 0,
    "这世进幻境次数": 0, "这世击杀数": 0, "这世搜刮数": 0, "这世带出价值": 0,
    "这世单次带出最高价值": 0, "这世真意值": 0, "累积带出价值": 0, "累积重修次数": -1,
    "真意值": 0, "背包等级": 0, "命匣等级": 0, "法宝袋等级": 0, "仓库等级": 0,
    "累积成功撤离": 0, "灵根加点": 0, "体魄加点": 0, "丹毒加点": 0, "寿命加点": 0,
    "悟性加点": 0, "神识加点": 0, "福缘加点": 0, "食物buff": "", "炼丹等级": 0,
    "炼器等级": 0, "阵法等级": 0, "制符等级": 0, "灵厨等级": 0, "炼丹经验": 0,
    "炼器经验": 0, "阵法经验": 0, "制符经验": 0, "灵厨经验": 0, "幻境未结算": false,
    "新手引导中": true, "已完成引导": [], "入境须知": true,
    "自动战斗": false, "战斗倍速": 1, "自动服药气血": 30, "命匣优先拾取": false,
    "幻境历程": [], "图鉴": []
})";

// Every number of the player that the file carries: the rows of the attribute table.
const std::vector<int 玩家数据::*>& 存档数值字段() {
    // Built once, from both parts of the table in a fixed order, so two lists of values read
    // through it can be compared position by position.
    static const std::vector<int 玩家数据::*> 表 = [] {
        std::vector<int 玩家数据::*> 字段;
        for (const auto& 行 : 属性表::属性行)
            字段.push_back(行.成员);
        for (const auto& 行 : 属性表::数值行)
            字段.push_back(行.成员);
        return 字段;
    }();
    return 表;
}

const std::vector<物品列表 玩家数据::*>& 存档物品列表() {
    // The item lists that go into the file. The temporary warehouse is not among them, which the
    // round trip below relies on.
    static const std::vector<物品列表 玩家数据::*> 表{&P::一号仓库, &P::二号仓库, &P::三号仓库,
                                                      &P::四号仓库, &P::五号仓库, &P::六号仓库,
                                                      &P::玩家背包, &P::玩家命匣, &P::玩家法宝袋};
    return 表;
}

// The lookups return pointers into the registry, so tests can tell that two items have the same
// definition by comparing pointers.
const 物品数据* 物品(const char* 名) {
    return 物品数据管理器::实例().获取物品数据(名);
}
const 功法数据* 功法(const char* 名) {
    return 物品数据管理器::实例().获取功法数据(名);
}
const 配方数据* 配方(const char* 名) {
    return 物品数据管理器::实例().获取配方数据(名);
}

// Gives a test an empty folder and a registered player. It owns the player, while the save system
// reaches it through the registered instance.
class 存档系统Test : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { 载入测试定义(); }

    void SetUp() override {
        const auto* 测试 = ::testing::UnitTest::GetInstance()->current_test_info();
        // Named after the running test, so tests do not meet each other's files; what an earlier
        // run left there is removed before use.
        文件夹 = engine::paths::join(engine::paths::persistent_data(),
                                     std::string("save-") + 测试->name());
        std::filesystem::remove_all(文件夹);
        ASSERT_TRUE(engine::files::make_dirs(文件夹));
        存档系统::设置存档路径(engine::paths::join(文件夹, "playerSave.json"));
        // Reading the notice also clears it, so one left by an earlier test cannot turn up in this
        // one.
        存档系统::待提示();
        重开();
    }
    // The callbacks set by tests refer to their local variables, so they must be gone before
    // another test saves.
    void TearDown() override { 存档系统::设置成就存取({}, {}); }

    // A fresh start of the game: a new player state as the instance.
    玩家数据& 重开() {
        // The old player goes first. Destroying it also ends its registration, which must not
        // happen after the new one has registered.
        玩家.reset();
        玩家 = std::make_unique<玩家数据>();
        玩家->登记为实例();
        return *玩家;
    }

    std::string 路径() const { return 存档系统::存档路径(); }
    std::string 文件内容(const std::string& 文件) const {
        // A missing file gives a readable text instead of an error. Two missing files therefore
        // compare equal, so a test that needs a file must ask for it separately.
        return engine::files::read_text(文件).value_or("<missing>");
    }
    void 写文件(const std::string& 文本) { ASSERT_TRUE(engine::files::write_text(路径(), 文本)); }
    // Files moved aside as damaged.
    std::vector<std::string> 损坏文件() const {
        std::vector<std::string> 结果;
        for (const auto& e : std::filesystem::directory_iterator(文件夹))
            if (e.path().filename().string().starts_with("playerSave.json.broken-"))
                结果.push_back(e.path().string());
        return 结果;
    }

    // Every name in the folder with its bytes ("<not a file>" for anything else).
    std::map<std::string, std::string> 磁盘() const {
        // A map sorts by name, so two snapshots compare equal whatever order the directory is
        // listed in.
        std::map<std::string, std::string> 结果;
        // Only regular files are opened, because reading a FIFO that has no writer would block.
        for (const auto& e : std::filesystem::directory_iterator(文件夹))
            结果[e.path().filename().string()] =
                e.is_regular_file() ? 文件内容(e.path().string()) : "<not a file>";
        return 结果;
    }
    // Two saves: the backup then holds 100 spirit stones and the file 200.
    void 存两次() {
        // The second save makes the file of the first one the backup, which is how the two amounts
        // end up apart.
        玩家->灵石 = 100;
        ASSERT_TRUE(存档系统::保存游戏());
        玩家->灵石 = 200;
        ASSERT_TRUE(存档系统::保存游戏());
    }

    // Absolute ground for one test: the save, its backup and the files kept aside all lie in here.
    std::string 文件夹;
    std::unique_ptr<玩家数据> 玩家;
};

TEST_F(存档系统Test, ANewGameFileHoldsTheNinetyEightKeysInOrderWithTheirNewGameValues) {
    engine::log::Capture 日志;
    ASSERT_TRUE(存档系统::创建新存档());
    EXPECT_TRUE(日志.contains(Level::info, "新存档已创建: " + 路径()));
    const std::string 文本 = 文件内容(路径());
    const auto 写出 = engine::json::OrderedJson::parse(文本);
    const auto 期望 = engine::json::OrderedJson::parse(新存档期望);
    ASSERT_EQ(期望.size(), 98u);
    std::vector<std::string> 写出键, 期望键;
    for (const auto& [键, 值] : 写出.items())
        写出键.push_back(键);
    for (const auto& [键, 值] : 期望.items())
        期望键.push_back(键);
    EXPECT_EQ(写出键, 期望键);
    for (const auto& [键, 值] : 期望.items()) {
        EXPECT_EQ(写出[键], 值) << 键;
        // Pretty-printed: one key per line.
        EXPECT_NE(文本.find("\n    \"" + 键 + "\": "), std::string::npos) << 键;
    }
    EXPECT_EQ(写出["新存档"].type(), engine::json::OrderedJson::value_t::boolean);
}

TEST(存档记录Test, EveryRowOfTheAttributeTableIsWrittenUnderItsKeyAndReadBack) {
    玩家数据存档 记录;
    std::vector<std::pair<std::string, int>> 期望;
    // Steps of 3 from 14 on give each row a value of its own, so two rows written under each
    // other's key would show.
    int 值 = 11;
    for (const auto& 行 : 属性表::属性行) {
        记录.*行.成员 = (值 += 3);
        期望.emplace_back(行.名称, 值);
    }
    for (const auto& 行 : 属性表::数值行) {
        记录.*行.成员 = (值 += 3);
        期望.emplace_back(行.键, 值);
    }
    const std::string 文本 = 记录.转换为文本();
    const auto 写出 = engine::json::OrderedJson::parse(文本);
    // The fallback -1 stands for a missing key and cannot be mistaken for a value, since those
    // start at 14.
    for (const auto& [键, 数] : 期望)
        EXPECT_EQ(写出.value(键, -1), 数) << 键;
    EXPECT_EQ(玩家数据存档::从文本读取(文本), 记录);
}

TEST_F(存档系统Test, ItemAndTechniqueRecordsKeepTheirKeyOrder) {
    auto 青锋剑 = std::make_unique<物品实例>(物品("青锋剑"));
    青锋剑->旋转();
    玩家->玩家法宝袋.push_back(std::move(青锋剑));
    auto 剑心诀 = std::make_shared<功法实例>(功法("剑心诀"));
    剑心诀->等级 = 2;
    剑心诀->当前真意值 = 9;
    玩家->已习得功法.push_back(剑心诀);
    ASSERT_TRUE(存档系统::保存游戏());
    const std::string 文本 = 文件内容(路径());
    const auto 写出 = engine::json::OrderedJson::parse(文本);
    // Byte for byte the pretty-printed document.
    EXPECT_EQ(engine::json::dump(写出), 文本);
    const auto 期望物品 = engine::json::OrderedJson::parse(R"({
        "物品ID": 4001, "剩余使用次数": 10, "最大耐久": 10, "物品价值": 300, "境界": 1,
        "品阶": 2, "是否旋转": true, "起始列": -1, "起始行": -1, "当前宽度": 2, "当前高度": 1,
        "是否揭示": false, "物品名": "青锋剑", "已锁定": false})");
    const auto 期望功法 =
        engine::json::OrderedJson::parse(R"({"功法名称": "剑心诀", "等级": 2, "当前真意值": 9})");
    EXPECT_EQ(写出["玩家法宝袋"].dump(), "[" + 期望物品.dump() + "]");
    EXPECT_EQ(写出["已习得功法"].dump(), "[" + 期望功法.dump() + "]");
}

TEST_F(存档系统Test, TheFirstLoadWritesANewGameAndASecondStartReadsItBack) {
    ASSERT_FALSE(存档系统::存档存在());
    engine::log::Capture 日志;
    存档系统::加载存档();
    EXPECT_TRUE(存档系统::存档存在());
    EXPECT_EQ(日志.texts(Level::info),
              (std::vector<std::string>{"新存档已创建: " + 路径(), "存档已加载: " + 路径()}));
    EXPECT_EQ(玩家->姓名, "逆命者");
    EXPECT_EQ(std::tie(玩家->灵石, 玩家->等级, 玩家->境界, 玩家->属性点, 玩家->累积重修次数),
              std::make_tuple(500, 1, 1, 10, -1));
    EXPECT_TRUE(玩家->新存档);
    // The combat power is not among the keys of the file, so it has to be worked out before it is
    // read.
    玩家->计算战力();
    EXPECT_EQ(玩家->战力, 830);
    EXPECT_FALSE(存档系统::待提示());

    // Taken before the restart below, which destroys this player. Loading a good file must also
    // leave its bytes alone.
    const 玩家数据存档 第一次 = 玩家->转换为存档数据();
    const std::string 文本 = 文件内容(路径());
    重开();
    存档系统::加载存档();
    EXPECT_EQ(玩家->转换为存档数据(), 第一次);
    EXPECT_EQ(文件内容(路径()), 文本);
}

// A save written before the battle and loot preferences and the locks loads as it was,
// with "自动" and pills off, the battle at ×1 and nothing locked; once set, the
// preferences and a lock come back after a restart.
TEST_F(存档系统Test, AnOlderSaveLoadsUnchangedAndThePreferencesAndLocksAreKeptAcrossARestart) {
    auto 旧档 = engine::json::OrderedJson::parse(新存档期望);
    for (const char* 新键 : {"自动战斗", "战斗倍速", "自动服药气血", "命匣优先拾取"})
        旧档.erase(新键);
    旧档["灵石"] = 1234;
    旧档["一号仓库"] = engine::json::OrderedJson::parse(
        R"([{"物品ID": 1001, "剩余使用次数": 1, "最大耐久": 1, "物品价值": 10, "境界": 1,
             "品阶": 0, "是否旋转": false, "起始列": 0, "起始行": 0, "当前宽度": 1,
             "当前高度": 1, "是否揭示": true, "物品名": "灵草"}])");
    写文件(旧档.dump(4));
    存档系统::加载存档();
    EXPECT_EQ(玩家->灵石, 1234);
    EXPECT_FALSE(玩家->自动战斗);
    EXPECT_EQ(自动战斗::规范倍速(玩家->战斗倍速), 1);
    EXPECT_EQ(玩家->自动服药气血, 0);
    EXPECT_FALSE(玩家->命匣优先拾取);
    ASSERT_EQ(玩家->一号仓库.size(), 1u);
    EXPECT_FALSE(玩家->一号仓库[0]->已锁定);
    EXPECT_TRUE(损坏文件().empty());
    EXPECT_FALSE(存档系统::待提示());

    玩家->自动战斗 = true, 玩家->战斗倍速 = 4, 玩家->自动服药气血 = 50;
    玩家->命匣优先拾取 = true;
    玩家->一号仓库[0]->已锁定 = true;
    ASSERT_TRUE(存档系统::保存游戏());
    重开();
    存档系统::加载存档();
    EXPECT_EQ(std::tie(玩家->自动战斗, 玩家->战斗倍速, 玩家->自动服药气血, 玩家->命匣优先拾取),
              std::make_tuple(true, 4, 50, true));
    ASSERT_EQ(玩家->一号仓库.size(), 1u);
    EXPECT_TRUE(玩家->一号仓库[0]->已锁定);
}

TEST_F(存档系统Test, SaveThenLoadReproducesEveryField) {
    玩家数据& 原 = *玩家;
    // The portrait comes from this list by index: number 2, set below, selects "c.svg" after the
    // load.
    原.立绘组 = {"a.svg", "b.svg", "c.svg"};
    int 值 = 3;
    // Each number gets a value of its own, so a mix-up of two fields shows. Fields with a limited
    // range are overwritten further down, because the load would pull them inside and the
    // comparison would fail.
    for (auto f : 存档数值字段())
        原.*f = (值 += 7);
    // Levels and realms are held inside their tables on load.
    for (int P::*f : {&P::背包等级, &P::命匣等级, &P::法宝袋等级, &P::仓库等级, &P::炼丹等级,
                      &P::炼器等级, &P::阵法等级, &P::制符等级, &P::灵厨等级})
        原.*f = 2;
    原.等级 = 17;
    原.境界 = 3;
    原.立绘编号 = 2;
    原.姓名 = "青衫客";
    原.新存档 = true;
    原.已兑换码 = {"码一", "码二"};
    原.已解锁配方 = {配方("筑基丹丹方"), 配方("红烧肉食谱")};
    原.自动购买配方 = {配方("红烧肉食谱")};
    原.随机商品 = {物品("灵草"), 物品("青锋剑"), 物品("灵草")};
    原.食物BUFF = dynamic_cast<const 食物数据*>(物品("红烧肉"));
    ASSERT_NE(原.食物BUFF, nullptr);
    // Counts through the lists, from 1 to 18, so the items differ from one list to the next and
    // not just within one.
    int 序 = 0;
    for (auto 列表 : 存档物品列表()) {
        for (const char* 名 : {"铁精", "古玉璧"}) {
            auto 实例 = std::make_unique<物品实例>(物品(名));
            ++序;
            实例->剩余使用次数 = 序;
            实例->最大耐久 = 序 + 10;
            实例->物品价值 = 序 * 100;
            // Runs through realms 1 to 4, and the next line through qualities 0 to 5, which stay
            // inside what a load accepts.
            实例->境界 = 序 % 4 + 1;
            实例->品阶 = 序 % 6;
            // Footprints as the definitions give them and places that do not overlap:
            // anything else is put right on load.
            if (序 % 2 == 0) 实例->旋转();
            实例->是否旋转 = 序 % 2 == 0;
            // 铁精 takes the odd numbers and is thus never turned, so it fills column 0 alone; 古玉璧
            // is two wide and starts at column 3. The two cannot touch, whatever their rows.
            实例->起始列 = std::string(名) == "铁精" ? 0 : 3;
            实例->起始行 = 序 % 7;
            实例->是否揭示 = 序 % 3 == 0;
            (原.*列表).push_back(std::move(实例));
        }
    }
    auto 学会 = [](const char* 名, int 等级, int 真意) {
        auto gf = std::make_shared<功法实例>(功法(名));
        gf->等级 = 等级;
        gf->当前真意值 = 真意;
        // Set although it is not saved: the cooldown must come back as 0, which the summaries
        // below check.
        gf->剩余冷却回合 = 2;
        return gf;
    };
    原.已习得功法 = {学会("引气诀", 3, 40), 学会("火球术", 1, 7), 学会("金刚符", 0, 0),
                     学会("御剑术", 2, 5)};
    // The equipped lists share the learned instances, as they do in a running game, and the load
    // has to restore that sharing.
    原.已装配功法 = {原.已习得功法[0]};
    原.已装配术法 = {原.已习得功法[1], 原.已习得功法[3]};
    // Not saved: must come back empty or at their reset values.
    原.临时仓库.push_back(std::make_unique<物品实例>(物品("灵草")));
    // A bare pointer into warehouse 1; it cannot mean anything after a restart, so the list must
    // come back empty.
    原.待售出物品.push_back(原.一号仓库.front().get());
    原.额外物品数量 = 2;
    原.修为值加成 = 150;
    原.真意值加成 = 120;
    原.节点移动速度 = 5;
    原.额外时间 = 60;
    原.搜刮速度 = 80;

    ASSERT_TRUE(存档系统::保存游戏());
    // Plain copies of what is to be compared, taken while the old player still exists.
    std::vector<int> 原数值;
    for (auto f : 存档数值字段())
        原数值.push_back(原.*f);
    const 玩家数据存档 原记录 = 原.转换为存档数据();
    std::vector<std::vector<物品实例存档>> 原物品;
    for (auto 列表 : 存档物品列表())
        原物品.push_back(玩家数据::转换为物品存档列表(原.*列表));

    // This destroys the old player, so the reference 原 must not be used any more.
    玩家数据& 新 = 重开();
    新.立绘组 = {"a.svg", "b.svg", "c.svg"};
    // Planted in the new player to show that loading empties the temporary warehouse instead of
    // leaving what was there.
    新.临时仓库.push_back(std::make_unique<物品实例>(物品("灵草")));
    存档系统::加载存档();

    std::vector<int> 新数值;
    for (auto f : 存档数值字段())
        新数值.push_back(新.*f);
    EXPECT_EQ(新数值, 原数值);
    EXPECT_EQ(新.姓名, "青衫客");
    EXPECT_TRUE(新.新存档);
    EXPECT_EQ(新.人物头像, "c.svg");
    EXPECT_EQ(新.已兑换码, (std::vector<std::string>{"码一", "码二"}));
    EXPECT_EQ(新.已解锁配方,
              (std::vector<const 配方数据*>{配方("筑基丹丹方"), 配方("红烧肉食谱")}));
    EXPECT_EQ(新.自动购买配方, std::vector<const 配方数据*>{配方("红烧肉食谱")});
    EXPECT_EQ(新.随机商品,
              (std::vector<const 物品数据*>{物品("灵草"), 物品("青锋剑"), 物品("灵草")}));
    EXPECT_EQ(新.食物BUFF, dynamic_cast<const 食物数据*>(物品("红烧肉")));
    for (std::size_t i = 0; i < 存档物品列表().size(); ++i) {
        const 物品列表& 列表 = 新.*存档物品列表()[i];
        // Compares whole records, so durability, worth, position, turning and the revealed flag
        // are covered in one step.
        EXPECT_EQ(玩家数据::转换为物品存档列表(列表), 原物品[i]) << i;
        ASSERT_EQ(列表.size(), 2u);
        EXPECT_EQ(列表[0]->数据, 物品("铁精"));
    }
    // Reduces techniques to values, because the loaded instances are new objects and their
    // pointers differ from the saved ones.
    auto 功法摘要 = [](const 功法列表& 列表) {
        std::vector<std::tuple<const 功法数据*, int, int, int>> 结果;
        for (const auto& gf : 列表)
            结果.emplace_back(gf->功法数据, gf->等级, gf->当前真意值, gf->剩余冷却回合);
        return 结果;
    };
    using 摘要 = std::vector<std::tuple<const 功法数据*, int, int, int>>;
    EXPECT_EQ(功法摘要(新.已习得功法), (摘要{{功法("引气诀"), 3, 40, 0},
                                             {功法("火球术"), 1, 7, 0},
                                             {功法("金刚符"), 0, 0, 0},
                                             {功法("御剑术"), 2, 5, 0}}));
    EXPECT_EQ(功法摘要(新.已装配功法), (摘要{{功法("引气诀"), 3, 40, 0}}));
    EXPECT_EQ(功法摘要(新.已装配术法),
              (摘要{{功法("火球术"), 1, 7, 0}, {功法("御剑术"), 2, 5, 0}}));
    // The equipped techniques are the learned instances, so infusing one reaches both.
    EXPECT_EQ(新.已装配功法[0], 新.已习得功法[0]);
    EXPECT_EQ(新.已装配术法[1], 新.已习得功法[3]);

    EXPECT_TRUE(新.临时仓库.empty());
    EXPECT_TRUE(新.待售出物品.empty());
    EXPECT_EQ(std::tie(新.额外物品数量, 新.修为值加成, 新.真意值加成, 新.节点移动速度, 新.额外时间,
                       新.搜刮速度),
              std::make_tuple(0, 100, 100, 0, 0, 100));
    EXPECT_EQ(新.转换为存档数据(), 原记录);
}

TEST_F(存档系统Test, ContentThatIsGoneIsKeptInTheSaveAsItWasReadAndShownNowhere) {
    const std::string 失传之物 =
        R"({"物品ID": 4242, "物品名": "失传之物", "剩余使用次数": 3, "最大耐久": 5, "物品价值": 900,)"
        R"( "境界": 4, "品阶": 2, "是否旋转": true, "起始列": 2, "起始行": 7, "当前宽度": 2,)"
        R"( "当前高度": 3, "是否揭示": true})";
    写文件(R"({
        "一号仓库": [)" +
           失传之物 + R"(,
            {"物品ID": 1001, "物品名": "灵草", "剩余使用次数": 1, "当前宽度": 1, "当前高度": 1}
        ],
        "玩家命匣": [{"物品名": "失传之物"}],
        "已习得功法": [{"功法名称": "失传功法", "等级": 3, "当前真意值": 40},
                       {"功法名称": "引气诀", "等级": 2}],
        "已解锁配方名称列表": ["失传配方", "筑基丹丹方", "筑基丹丹方"],
        "随机商品列表": ["灵草", "失传之物", "灵草"],
        "食物buff": "失传灵食",
        "灵石": 77
    })");
    engine::log::Capture 日志;
    存档系统::加载存档();
    const auto 错误 = 日志.texts(Level::error);
    for (const char* 行 :
         {"找不到物品数据: 失传之物", "无法加载物品数据，ID: 4242，原样保留在存档中",
          "找不到功法数据: 失传功法", "无法加载功法数据，原样保留在存档中，功法名称: 失传功法",
          "找不到配方数据: 失传配方"})
        EXPECT_NE(std::find(错误.begin(), 错误.end(), 行), 错误.end()) << 行;
    // The game shows only what it knows ...
    ASSERT_EQ(玩家->一号仓库.size(), 1u);
    EXPECT_EQ(玩家->一号仓库[0]->数据, 物品("灵草"));
    EXPECT_TRUE(玩家->玩家命匣.empty());
    ASSERT_EQ(玩家->已习得功法.size(), 1u);
    EXPECT_EQ(玩家->已习得功法[0]->等级, 2);
    EXPECT_EQ(玩家->已解锁配方, std::vector<const 配方数据*>{配方("筑基丹丹方")});
    EXPECT_EQ(玩家->随机商品, (std::vector<const 物品数据*>{物品("灵草"), 物品("灵草")}));
    EXPECT_EQ(玩家->食物BUFF, nullptr);
    EXPECT_EQ(玩家->灵石, 77);
    EXPECT_TRUE(日志.contains(Level::info, "存档已加载: " + 路径()));
    // ... names the rest once ...
    EXPECT_EQ(存档系统::待提示(),
              "以下存档内容在当前版本中找不到，已原样保留，恢复后自动重现：失传之物×2、失传功法、"
              "失传配方、失传灵食");
    EXPECT_EQ(存档系统::待提示(), std::nullopt);

    // ... and every later save, start after start, writes it back as it was read.
    for (int 启动 = 0; 启动 < 2; ++启动) {
        ASSERT_TRUE(存档系统::保存游戏());
        重开();
        ASSERT_TRUE(存档系统::加载存档());
    }
    const auto 记录 = 玩家数据存档::从文本读取(文件内容(路径()));
    ASSERT_TRUE(记录);
    ASSERT_EQ(记录->一号仓库.size(), 2u);
    EXPECT_EQ(记录->一号仓库[1],
              玩家数据存档::从文本读取("{\"一号仓库\": [" + 失传之物 + "]}")->一号仓库[0]);
    ASSERT_EQ(记录->玩家命匣.size(), 1u);
    EXPECT_EQ(记录->玩家命匣[0].物品名, "失传之物");
    ASSERT_EQ(记录->已习得功法.size(), 2u);
    EXPECT_EQ(std::tie(记录->已习得功法[1].功法名称, 记录->已习得功法[1].等级,
                       记录->已习得功法[1].当前真意值),
              std::make_tuple("失传功法", 3, 40));
    EXPECT_EQ(记录->已解锁配方名称列表, (std::vector<std::string>{"筑基丹丹方", "失传配方"}));
    EXPECT_EQ(记录->随机商品列表, (std::vector<std::string>{"灵草", "灵草"}));
    EXPECT_EQ(记录->食物buff, "失传灵食");
    EXPECT_TRUE(损坏文件().empty());
}

TEST_F(存档系统Test, TheReaderToleratesOrderWhitespaceAMarkAndMissingOrOddKeys) {
    // A byte-order mark, keys out of order, an unknown key, a missing 属性点, a null, a
    // value of the wrong kind and numbers that are no 32-bit whole numbers.
    写文件(
        "\xEF\xBB\xBF{\"灵石\":12,\"未知键\":{\"x\":1},\n\n\t\"等级\" : 7 , \"姓名\": null,"
        " \"寿命\": \"很长\", \"境界\": 2.9, \"灵根\": 99999999999, \"体魄\": -3.7}");
    // Old values that must not survive: the missing 属性点 becomes 0 and the null 姓名 becomes empty,
    // instead of staying 9 and "旧名".
    玩家->属性点 = 9;
    玩家->姓名 = "旧名";
    engine::log::Capture 日志;
    存档系统::加载存档();
    // A value of the wrong kind gives 0, and a fraction loses its decimals: 2.9 becomes 2.
    EXPECT_EQ(std::tie(玩家->灵石, 玩家->等级, 玩家->属性点, 玩家->寿命, 玩家->境界),
              std::make_tuple(12, 7, 0, 0, 2));
    // A number too large for 32 bits stops at the largest int, and -3.7 is cut towards zero to -3.
    EXPECT_EQ(std::tie(玩家->灵根, 玩家->体魄), std::make_tuple(2147483647, -3));
    EXPECT_EQ(玩家->姓名, "");
    for (const char* 字段 : {"/寿命", "/境界", "/灵根", "/体魄"})
        EXPECT_TRUE(日志.contains(Level::warning, 字段)) << 字段;
    EXPECT_FALSE(日志.contains(Level::warning, "/等级"));
    // What was read otherwise than written is kept as it was before a save replaces it.
    const auto 留存 = 损坏文件();
    // The save itself stays in place; what is kept aside is a second file with the same bytes.
    ASSERT_EQ(留存.size(), 1u);
    EXPECT_EQ(文件内容(留存[0]), 文件内容(路径()));
    EXPECT_EQ(存档系统::待提示(), "存档有部分内容无法按原样读取，已按缺省值载入，原档已另行保存");
}

// One number out of range costs that number, never the save: it is held in range, the
// rest loads, and the file is kept as it was.
TEST_F(存档系统Test, ANumberOutOfRangeOrANegativeCountIsHeldAndTheRestLoads) {
    const std::string 四百位 = "1" + std::string(400, '0');
    // 累积重修次数 starts a new game at -1: a negative there is no fault.
    const struct {
        std::string 文本;
        int 灵石, 进幻境次数, 重修次数;
        bool 已修正;
    } 用例组[]{
        {R"({"灵石": 1e400, "姓名": "1e400 \"x\" 2e999"})", INT_MAX, 0, 0, true},
        {R"({"灵石": -1e400})", 0, 0, 0, true},
        {R"({"灵石": )" + 四百位 + "}", INT_MAX, 0, 0, true},
        {R"({"灵石": -50, "累积进幻境次数": -3})", 0, 0, 0, true},
        {R"({"灵石": 50, "累积进幻境次数": 3, "累积重修次数": -1})", 50, 3, -1, false},
    };
    for (const auto& 例 : 用例组) {
        SCOPED_TRACE(例.文本);
        std::filesystem::remove_all(文件夹);
        std::filesystem::create_directories(文件夹);
        写文件(例.文本);
        重开();
        ASSERT_TRUE(存档系统::加载存档());
        EXPECT_EQ(std::tie(玩家->灵石, 玩家->累积进幻境次数, 玩家->累积重修次数),
                  std::make_tuple(例.灵石, 例.进幻境次数, 例.重修次数));
        EXPECT_EQ(损坏文件().size(), 例.已修正 ? 1u : 0u);
        if (例.已修正) EXPECT_EQ(文件内容(损坏文件()[0]), 例.文本);
        EXPECT_EQ(存档系统::待提示(),
                  例.已修正 ? std::optional<std::string>(
                                  "存档有部分内容无法按原样读取，已按缺省值载入，原档已另行保存")
                            : std::nullopt);
    }
}

TEST_F(存档系统Test, ANameFromTheSaveIsCleanedAsTheRenameBoxCleansIt) {
    const std::pair<std::string, std::string> 用例[]{
        {"\\u001b[31m红\\u0007衣<color=red>客</color>\\n", "[31m红衣客"},
        {std::string(100'000, 'a'), std::string(12, 'a')},
        {"青衫客", "青衫客"},
    };
    for (const auto& [存的, 读出] : 用例) {
        SCOPED_TRACE(读出);
        std::filesystem::remove_all(文件夹);
        std::filesystem::create_directories(文件夹);
        写文件("{\"姓名\": \"" + 存的 + "\"}");
        重开();
        ASSERT_TRUE(存档系统::加载存档());
        EXPECT_EQ(玩家->姓名, 读出);
        EXPECT_EQ(损坏文件().size(), 存的 == 读出 ? 0u : 1u);
    }
}

TEST_F(存档系统Test, TheFoodBuffLoadsOnlyAFoodAndAnEmptyNameKeepsTheCurrentOne) {
    const auto* 红烧肉 = dynamic_cast<const 食物数据*>(物品("红烧肉"));
    struct 用例 {
        const char* 存档值;
        const 食物数据* 之前;
        const 食物数据* 之后;
    };
    // A pill has a valid definition but is no food, so it clears the buff just as an unknown name
    // does. An empty name is the one case that leaves the old value.
    for (const 用例& c : std::vector<用例>{{"红烧肉", nullptr, 红烧肉},
                                           {"回春丹", 红烧肉, nullptr},
                                           {"失传之物", 红烧肉, nullptr},
                                           {"", 红烧肉, 红烧肉}}) {
        SCOPED_TRACE(c.存档值);
        写文件(std::string(R"({"食物buff": ")") + c.存档值 + "\"}");
        // Set for each row, since the load of the row before has changed it.
        玩家->食物BUFF = c.之前;
        存档系统::加载存档();
        EXPECT_EQ(玩家->食物BUFF, c.之后);
    }
}

TEST_F(存档系统Test, NamelessRecipesAndGoodsAreLeftOutOfTheSaveWithAWarning) {
    // A definition made by default has no name, and the name is what the save would store to find
    // it again.
    配方数据 无名配方;
    物品数据 无名商品;
    玩家->已解锁配方 = {&无名配方, 配方("红烧肉食谱")};
    玩家->自动购买配方 = {&无名配方};
    玩家->随机商品 = {&无名商品, 物品("灵草")};
    engine::log::Capture 日志;
    const 玩家数据存档 记录 = 玩家->转换为存档数据();
    EXPECT_EQ(记录.已解锁配方名称列表, std::vector<std::string>{"红烧肉食谱"});
    EXPECT_TRUE(记录.自动购买配方名称列表.empty());
    EXPECT_EQ(记录.随机商品列表, std::vector<std::string>{"灵草"});
    // Unlocked recipes are converted before the automatic ones and the goods last; the warnings
    // follow that order, one per entry left out.
    EXPECT_EQ(
        日志.texts(Level::warning),
        (std::vector<std::string>{"存在无名称的解锁配方，跳过保存",
                                  "存在无名称的自动配方，跳过保存", "存在无名称的商品，跳过保存"}));
}

TEST_F(存档系统Test, WithoutAPlayerStateNothingIsSavedOrLoaded) {
    // Destroying the player takes the registered instance away, which is the state under test.
    玩家.reset();
    bool 成就已存 = false;
    存档系统::设置成就存取({}, [&] { 成就已存 = true; });
    engine::log::Capture 日志;
    EXPECT_FALSE(存档系统::保存游戏());
    EXPECT_EQ(日志.texts(Level::error), std::vector<std::string>{"无法保存: 玩家数据实例不存在"});
    EXPECT_FALSE(存档系统::存档存在());
    // Progress of achievements must not be written when the game itself was not saved.
    EXPECT_FALSE(成就已存);
    日志.clear();
    存档系统::加载存档();
    EXPECT_TRUE(日志.contains(Level::error, "无法加载: 玩家数据实例不存在"));
    EXPECT_FALSE(日志.contains("存档已加载"));
}

TEST_F(存档系统Test, ASaveCutOffBeforeARenameLeavesTheLastGoodFileLoadable) {
    // Cut off while writing the backup (the file it replaces differs from the backup) and
    // while writing the save itself (the backup already holds the file it replaces).
    struct 用例 {
        const char* 名称;
        std::vector<int> 先存的灵石;
    };
    // With 110 and 111 the backup is out of date, so the first rename of the next save is that of
    // the backup. With 111 twice the backup already matches and is skipped, so the interruption
    // hits the save itself. The file holds 111 in both rows.
    for (const 用例& c : std::vector<用例>{{"备份", {110, 111}}, {"存档", {111, 111}}}) {
        SCOPED_TRACE(c.名称);
        // The folder goes too, so the first save of the row has to create it again.
        std::filesystem::remove_all(文件夹);
        重开();
        for (int 灵石 : c.先存的灵石) {
            玩家->灵石 = 灵石;
            ASSERT_TRUE(存档系统::保存游戏());
        }
        玩家->灵石 = 222;
        // Works once, for the next rename, so the saves that prepare the row must be finished by
        // now.
        engine::files::testing::crash_before_rename_once();
        engine::log::Capture 日志;
        EXPECT_FALSE(存档系统::保存游戏());
        EXPECT_FALSE(日志.contains("游戏已保存"));
        EXPECT_TRUE(日志.contains(Level::error, "存档写入失败: " + 路径()));

        重开();
        存档系统::加载存档();
        // The amount of 222 was not stored, and the file from before is whole: it loads with no
        // repair and no notice.
        EXPECT_EQ(玩家->灵石, 111);
        EXPECT_TRUE(损坏文件().empty());
        EXPECT_FALSE(存档系统::待提示());
    }
}

TEST_F(存档系统Test, EverySaveKeepsThePreviousGoodFileAsTheBackup) {
    ASSERT_TRUE(存档系统::创建新存档());
    const std::string 新游戏 = 文件内容(路径());
    // A first save replaces nothing, so there is nothing to keep as a backup yet.
    EXPECT_FALSE(engine::files::exists(存档系统::备份路径()));
    玩家->灵石 = 1;
    engine::log::Capture 日志;
    ASSERT_TRUE(存档系统::保存游戏());
    EXPECT_TRUE(日志.contains(Level::info, "游戏已保存: " + 路径()));
    EXPECT_EQ(文件内容(存档系统::备份路径()), 新游戏);
    const std::string 第一次 = 文件内容(路径());
    玩家->灵石 = 2;
    ASSERT_TRUE(存档系统::保存游戏());
    EXPECT_EQ(文件内容(存档系统::备份路径()), 第一次);
    // A damaged file never replaces a good backup.
    写文件("{ 坏");
    // The save succeeds and overwrites the damaged file, but the backup stays at the last file
    // that could be read.
    ASSERT_TRUE(存档系统::保存游戏());
    EXPECT_EQ(文件内容(存档系统::备份路径()), 第一次);
}

TEST_F(存档系统Test, ADamagedFileIsMovedAsideAndTheBackupRestored) {
    玩家->灵石 = 100;
    ASSERT_TRUE(存档系统::保存游戏());
    玩家->灵石 = 200;
    ASSERT_TRUE(存档系统::保存游戏());
    const std::string 坏文本 = "{\"灵石\": 300, 断";
    写文件(坏文本);

    重开();
    engine::log::Capture 日志;
    存档系统::加载存档();
    const auto 损坏 = 损坏文件();
    ASSERT_EQ(损坏.size(), 1u);
    // The damaged bytes are kept exactly, so they could still be looked at by hand.
    EXPECT_EQ(文件内容(损坏[0]), 坏文本);
    EXPECT_TRUE(日志.contains(Level::error, "存档无法读取，已移至 " + 损坏[0]));
    // The backup is one save behind: it gives 100, not the 200 of the last good save, whose file
    // was overwritten.
    EXPECT_EQ(玩家->灵石, 100);
    EXPECT_EQ(存档系统::待提示(), "存档受损，已恢复至上一次保存的进度");
    EXPECT_FALSE(存档系统::待提示());
    // The restored save is the file again.
    重开();
    // The second load must find a good file: no new notice is due and no second file is set aside.
    存档系统::加载存档();
    EXPECT_EQ(玩家->灵石, 100);
    EXPECT_EQ(损坏文件().size(), 1u);
}

TEST_F(存档系统Test, ADamagedFileWithoutABackupIsKeptAndANewGameStarts) {
    // Text that parses can be damaged as well: a list, null or a bare string is no save, because
    // the top level has to be an object.
    for (const char* 坏文本 : {"", "{ 坏", "[1, 2]", "null", "\"存档\""}) {
        SCOPED_TRACE(坏文本);
        std::filesystem::remove_all(文件夹);
        写文件(坏文本);
        // An amount no new game has, so the 500 below shows that the load really replaced the
        // state.
        重开().灵石 = 9999;
        存档系统::加载存档();
        const auto 损坏 = 损坏文件();
        ASSERT_EQ(损坏.size(), 1u);
        EXPECT_EQ(文件内容(损坏[0]), 坏文本);
        EXPECT_EQ(玩家->灵石, 500);
        EXPECT_EQ(玩家->姓名, "逆命者");
        EXPECT_EQ(存档系统::待提示(), "存档受损无法读取，原档已另行保存，将开启新的仙途");
        重开();
        存档系统::加载存档();
        EXPECT_EQ(玩家->灵石, 500);
        EXPECT_FALSE(存档系统::待提示());
    }
}

TEST_F(存档系统Test, ADamagedFileWithADamagedBackupKeepsBothAside) {
    写文件("{ 坏的存档");
    ASSERT_TRUE(engine::files::write_text(存档系统::备份路径(), "{ 坏的备份"));
    ASSERT_TRUE(存档系统::加载存档());
    EXPECT_EQ(玩家->灵石, 500);
    EXPECT_EQ(存档系统::待提示(), "存档受损无法读取，原档已另行保存，将开启新的仙途");
    // The new game's saves replace neither.
    ASSERT_TRUE(存档系统::保存游戏());
    ASSERT_TRUE(存档系统::保存游戏());
    std::vector<std::string> 留存;
    for (const auto& [名, 内容] : 磁盘())
        if (名.find(".broken-") != std::string::npos) 留存.push_back(内容);
    std::sort(留存.begin(), 留存.end());
    EXPECT_EQ(留存, (std::vector<std::string>{"{ 坏的备份", "{ 坏的存档"}));
}

// A save that is there but cannot be read is no damaged save: nothing is moved, copied or
// written, the start check names it, and no later save may replace it.
TEST_F(存档系统Test, ASaveThatCannotBeReadIsLeftUntouched) {
    // One row of the unreadable saves. 放置 is handed the path of the save; the row about the backup
    // adds the ending itself.
    struct 用例 {
        const char* 名称;
        bool 只有备份;  // the save file is missing and the backup is what cannot be read
        void (*放置)(const std::string& 文件);
        const char* 原因;
    };
    // An ASSERT inside these lambdas leaves only the lambda, so the loop goes on with the row even
    // if the file could not be placed.
    const 用例 用例组[] = {
        {"FIFO", false, [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
         "not a regular file"},
        {"folder", false, [](const std::string& f) { ASSERT_TRUE(engine::files::make_dirs(f)); },
         "not a regular file"},
        {"disk error", false,
         [](const std::string& f) { ASSERT_TRUE(engine::files::write_text(f, R"({"灵石": 7})")); },
         "Input/output error"},
        {"FIFO as the backup", true,
         [](const std::string& f) { ASSERT_EQ(::mkfifo((f + ".bak").c_str(), 0644), 0); },
         "not a regular file"},
    };
    for (const 用例& c : 用例组) {
        SCOPED_TRACE(c.名称);
        std::filesystem::remove_all(文件夹);
        ASSERT_TRUE(engine::files::make_dirs(文件夹));
        // Makes the system forget the row before, in which saving was blocked.
        存档系统::设置存档路径(路径());
        c.放置(路径());
        const std::string 读不出的 = c.只有备份 ? 存档系统::备份路径() : 路径();
        // Taken after the obstacle is placed and before the first call, so it is what each later
        // step must leave unchanged.
        const auto 之前 = 磁盘();
        const bool 磁盘错误 = std::string(c.名称) == "disk error";
        // The file of this row is whole; the error is injected into the next read, so it has to be
        // set right before the load.
        if (磁盘错误) engine::files::testing::fail_next_read(EIO);
        重开().灵石 = 9999;
        engine::log::Capture 日志;
        EXPECT_FALSE(存档系统::加载存档());
        EXPECT_TRUE(日志.contains(Level::error, "存档无法读取: " + 读不出的 + ": " + c.原因))
            << 日志.texts(Level::error).front();
        EXPECT_EQ(玩家->灵石, 9999) << "the player state is not touched";
        EXPECT_FALSE(存档系统::已加载());
        // After a failed load a save would replace progress that may still be intact, so both ways
        // of writing must refuse.
        EXPECT_FALSE(存档系统::保存游戏());
        EXPECT_FALSE(存档系统::创建新存档());
        EXPECT_EQ(磁盘(), 之前);
        EXPECT_FALSE(存档系统::待提示());
        // The next start stops before the game begins, naming the file.
        存档系统::设置存档路径(路径());
        // The first injected error was used up by the load, so the check needs one of its own.
        if (磁盘错误) engine::files::testing::fail_next_read(EIO);
        // The check returns the path and the reason as text; with nothing wrong it returns
        // nullopt, as a later test shows.
        EXPECT_EQ(存档系统::启动检查(), 读不出的 + ": " + c.原因);
        EXPECT_EQ(磁盘(), 之前);
    }
}

TEST_F(存档系统Test, AMissingSaveFallsBackToTheBackup) {
    存两次();
    const std::string 备份 = 文件内容(存档系统::备份路径());
    ASSERT_TRUE(engine::files::remove(路径()));
    重开();
    ASSERT_TRUE(存档系统::加载存档());
    EXPECT_EQ(玩家->灵石, 100);
    // The backup is put back byte for byte as the save, not written anew from the loaded player.
    EXPECT_EQ(文件内容(路径()), 备份);
    EXPECT_EQ(存档系统::待提示(), "存档文件缺失，已恢复至上一次保存的进度");

    // Without a good backup either, the damaged backup is kept aside and a new game starts.
    ASSERT_TRUE(engine::files::remove(路径()));
    ASSERT_TRUE(engine::files::write_text(存档系统::备份路径(), "{ 坏"));
    重开();
    ASSERT_TRUE(存档系统::加载存档());
    EXPECT_EQ(玩家->灵石, 500);
    EXPECT_EQ(存档系统::待提示(), "存档受损无法读取，原档已另行保存，将开启新的仙途");
    std::vector<std::string> 留存;
    // A damaged backup is kept under a name of its own, apart from damaged saves, so the helper
    // 损坏文件 would not find it.
    for (const auto& [名称, 内容] : 磁盘())
        if (名称.starts_with("playerSave.json.bak.broken-")) 留存.push_back(内容);
    EXPECT_EQ(留存, std::vector<std::string>{"{ 坏"});
}

// The game dies after the damaged file was kept aside and before the backup is back in
// its place: the next start finds the damaged file again and repairs it the same way.
TEST_F(存档系统Test, ACrashDuringTheRepairLosesNothing) {
    存两次();
    const std::string 备份 = 文件内容(存档系统::备份路径());
    写文件("{\"灵石\": 300, 断");
    重开();
    // Hits the first rename of the repair. The damaged file must therefore be kept aside without
    // being renamed away, or its place would be empty after the interruption.
    engine::files::testing::crash_before_rename_once();
    存档系统::加载存档();
    EXPECT_EQ(文件内容(路径()), "{\"灵石\": 300, 断") << "nothing replaced it yet";
    ASSERT_EQ(损坏文件().size(), 1u);

    // The next start.
    存档系统::设置存档路径(路径());
    重开();
    EXPECT_EQ(存档系统::启动检查(), std::nullopt);
    ASSERT_TRUE(存档系统::加载存档());
    EXPECT_EQ(玩家->灵石, 100);
    EXPECT_EQ(文件内容(路径()), 备份);
    EXPECT_EQ(存档系统::待提示(), "存档受损，已恢复至上一次保存的进度");
    // The second attempt may have kept another copy, so the number is left open; what counts is
    // that each copy holds the damaged text.
    for (const std::string& 文件 : 损坏文件())
        EXPECT_EQ(文件内容(文件), "{\"灵石\": 300, 断");
    // The interrupted write left its temporary file behind, and the next start has to clear it
    // away.
    for (const auto& [名称, 内容] : 磁盘())
        EXPECT_EQ(名称.find(".tmp-"), std::string::npos) << 名称 << " left behind";
}

// The file a save replaces is the backup itself (a second name, not a copy), for a file
// this process wrote or read; a file changed behind its back is checked first.
TEST_F(存档系统Test, TheReplacedFileItselfBecomesTheBackup) {
    // Two names with the same inode number are the same file, which a comparison of contents could
    // not tell from a copy. Without a file the result is 0.
    auto 节点号 = [](const std::string& 文件) {
        struct stat 信息 {};
        return ::stat(文件.c_str(), &信息) == 0 ? 信息.st_ino : 0;
    };
    ASSERT_TRUE(存档系统::加载存档());
    const auto 新游戏 = 节点号(路径());
    ASSERT_TRUE(存档系统::保存游戏());
    EXPECT_EQ(节点号(存档系统::备份路径()), 新游戏);
    存档系统::设置存档路径(路径());  // a new process reads the file first
    ASSERT_TRUE(存档系统::加载存档());
    // Read again, because the save above put a new file in this place.
    const auto 读过的 = 节点号(路径());
    ASSERT_TRUE(存档系统::保存游戏());
    EXPECT_EQ(节点号(存档系统::备份路径()), 读过的);
}

TEST_F(存档系统Test, LoadedItemsGetTheirDefinitionsFootprintAndAFreePlaceInTheirGrid) {
    玩家->背包宽高 = {{3, 3}};
    玩家->命匣宽高 = {{2, 2}};
    玩家->法宝栏宽高 = {{2, 2}};
    auto 物品记录 = [](const char* 名, long long 列, long long 行, long long 宽, long long 高) {
        return engine::format(
            R"({{"物品名": "{0}", "起始列": {1}, "起始行": {2}, "当前宽度": {3}, "当前高度": {4}}})",
            名, 列, 行, 宽, 高);
    };
    写文件("{\"一号仓库\": [" + 物品记录("灵草", 0, 0, 1, 1) + "," + 物品记录("铁精", 0, 0, 1, 3) +
           "," +  // on top of the herb
           物品记录("古玉璧", 4, INT_MAX, INT_MAX, INT_MAX) + "," + 物品记录("灵草", -7, 3, -2, 0) +
           "],"  // unplaced, with a negative size
           "\"玩家背包\": [" +
           物品记录("古玉璧", 0, 0, 2, 2) + "," + 物品记录("铁精", 2, 0, 1, 3) + "," +
           物品记录("古玉璧", 1, 1, 2, 2) + "]}");  // no room left for the second jade
    engine::log::Capture 日志;
    ASSERT_TRUE(存档系统::加载存档());
    using 摆放 = std::tuple<std::string, int, int, int, int>;
    auto 摆放组 = [](const 物品列表& 列表) {
        std::vector<摆放> 结果;
        for (const auto& 物品 : 列表)
            结果.emplace_back(物品->数据->物品名, 物品->起始列, 物品->起始行, 物品->当前宽度,
                              物品->当前高度);
        return 结果;
    };
    EXPECT_EQ(摆放组(玩家->一号仓库), (std::vector<摆放>{{"灵草", 0, 0, 1, 1},
                                                         {"铁精", 1, 0, 1, 3},
                                                         {"古玉璧", 2, 0, 2, 2},
                                                         {"灵草", 4, 0, 1, 1}}));
    EXPECT_EQ(摆放组(玩家->玩家背包),
              (std::vector<摆放>{{"古玉璧", 0, 0, 2, 2}, {"铁精", 2, 0, 1, 3}}));
    EXPECT_EQ(摆放组(玩家->临时仓库), (std::vector<摆放>{{"古玉璧", 0, 0, 2, 2}}));
    EXPECT_FALSE(玩家->临时仓库[0]->是否旋转) << "a square item that found no room is not turned";
    EXPECT_TRUE(日志.contains(Level::warning, "存档物品放不下，移入临时仓库: 玩家背包/2 古玉璧"));
    EXPECT_EQ(存档系统::待提示(),
              "存档中有物品放不回原处，已暂放临时仓库，未取出的仍留在存档中，原档已另行保存");
    ASSERT_EQ(损坏文件().size(), 1u);
    EXPECT_EQ(文件内容(损坏文件()[0]), 文件内容(路径()));

    // The grid draws them at once, each cell held by the item lying over it.
    网格模型 仓库;
    仓库.容器格子宽 = 6;
    仓库.容器格子高 = 20;
    仓库.设置容器内物品(&玩家->一号仓库);
    仓库.打开容器();
    EXPECT_EQ(仓库.占用者(2, 1), 玩家->一号仓库[1].get());
    EXPECT_EQ(仓库.占用者(1, 3), 玩家->一号仓库[2].get());
    EXPECT_EQ(仓库.占用者(0, 5), nullptr);
}

TEST_F(存档系统Test, ItemsWithoutRoomWaitInTheTemporaryWarehouseAndAreNeverDroppedByASave) {
    玩家->背包宽高 = {{2, 2}};
    写文件(R"({"玩家背包": [
        {"物品名": "古玉璧", "起始列": 0, "起始行": 0},
        {"物品名": "古玉璧", "起始列": 0, "起始行": 0},
        {"物品名": "灵草", "起始列": 1, "起始行": 1}]})");
    ASSERT_TRUE(存档系统::加载存档());
    ASSERT_EQ(玩家->临时仓库.size(), 2u);
    auto 背包物品名 = [&] {
        std::vector<std::string> 名;
        const auto 记录 = 玩家数据存档::从文本读取(文件内容(路径()));
        for (const auto& 物品 : 记录->玩家背包)
            名.push_back(物品.物品名);
        return 名;
    };
    // Saved while they wait: the file still holds all three, start after start.
    for (int 启动 = 0; 启动 < 2; ++启动) {
        ASSERT_TRUE(存档系统::保存游戏());
        EXPECT_EQ(背包物品名(), (std::vector<std::string>{"古玉璧", "古玉璧", "灵草"}));
        重开().背包宽高 = {{2, 2}};
        ASSERT_TRUE(存档系统::加载存档());
        EXPECT_EQ(玩家->玩家背包.size() + 玩家->临时仓库.size(), 3u);
    }
    // Taken out, an item is saved where it now lies, once.
    玩家->一号仓库.push_back(std::move(玩家->临时仓库.back()));
    玩家->临时仓库.pop_back();
    ASSERT_TRUE(存档系统::保存游戏());
    EXPECT_EQ(背包物品名().size(), 2u);
    EXPECT_EQ(玩家数据存档::从文本读取(文件内容(路径()))->一号仓库.size(), 1u);
}

// A process killed in a realm leaves the save it wrote on entering, with the run's mark.
TEST_F(存档系统Test, AStartThatFindsTheRunMarkBooksThatRunAsFailedOnce) {
    struct 用例 {
        const char* 名;
        bool 在幻境中;
    };
    for (const 用例& 例 : {用例{"killed in a realm", true}, 用例{"at home", false}}) {
        SCOPED_TRACE(例.名);
        重开();
        写文件(std::string(R"({
            "玩家背包": [{"物品名": "灵草", "物品价值": 10}],
            "玩家命匣": [{"物品名": "古玉璧", "物品价值": 2000}],
            "玩家法宝袋": [{"物品名": "青锋剑", "物品价值": 500}],
            "累积进幻境次数": 2, "这世进幻境次数": 1, "刷新次数": 3, "累积带出价值": 100,
            "气血上限": 150, "当前气血": 5, "食物buff": "红烧肉", "幻境未结算": )") +
               (例.在幻境中 ? "true}" : "false}"));
        ASSERT_TRUE(存档系统::加载存档());
        const int 次数 = 例.在幻境中 ? 1 : 0;
        EXPECT_EQ(玩家->玩家背包.size(), 1u - 次数);
        EXPECT_EQ(玩家->玩家法宝袋.size(), 1u - 次数);
        EXPECT_EQ(玩家->玩家命匣.size(), 1u);
        EXPECT_EQ(std::tie(玩家->累积进幻境次数, 玩家->这世进幻境次数, 玩家->刷新次数,
                           玩家->累积带出价值, 玩家->这世带出价值, 玩家->历史单次带出最高价值),
                  std::make_tuple(2 + 次数, 1 + 次数, 3 + 次数, 100 + 2000 * 次数, 2000 * 次数,
                                  2000 * 次数));
        EXPECT_EQ(玩家->当前气血, 例.在幻境中 ? 150 : 5);
        EXPECT_EQ(玩家->食物BUFF == nullptr, 例.在幻境中);
        EXPECT_FALSE(玩家->幻境未结算);
        std::vector<std::string> 提示组;
        while (auto 提示 = 存档系统::待提示())
            提示组.push_back(*提示);
        EXPECT_EQ(std::count(提示组.begin(), 提示组.end(),
                             "上次的幻境历练未能正常结束，已按撤离失败结算，只带回了命匣中的物品"),
                  次数);
        // The booking is on disk at once: the next start finds no run to book.
        const auto 记录 = 玩家数据存档::从文本读取(文件内容(路径()));
        ASSERT_TRUE(记录);
        EXPECT_FALSE(记录->幻境未结算);
        EXPECT_EQ(记录->玩家背包.size(), 1u - 次数);
        EXPECT_EQ(记录->累积进幻境次数, 2 + 次数);
    }
}

// Killed after a save in the realm (an ad's reward), the next start books that run: the
// treasures' and the food's bonuses, taken off only at the run's end, must not be in it.
TEST_F(存档系统Test, ASaveDuringARunLeavesOutWhatTheRunsTreasuresAdd) {
    struct 幻境中 : 副本接口 {
        float 剩余时间() const override { return 100; }
        void 设置剩余时间(float) override {}
        int 本轮击杀数() const override { return 0; }
        int 带入物品价值() const override { return 0; }
        std::string 幻境名称() const override { return "青岚山谷"; }
        void 判负离开(int) override {}
        std::vector<std::pair<std::string, int>> 本轮加成() const override {
            return {{"体魄", 5}, {"施法威力", 30}, {"额外时间", 60}};
        }
    } 副本;
    玩家->体魄 = 1 + 5;
    玩家->施法威力 = 100 + 30;
    玩家->幻境未结算 = true;
    玩家->当前副本 = &副本;
    ASSERT_TRUE(存档系统::保存游戏());
    玩家->当前副本 = nullptr;
    const auto 记录 = 玩家数据存档::从文本读取(文件内容(路径()));
    ASSERT_TRUE(记录);
    EXPECT_EQ(std::tie(记录->体魄, 记录->施法威力), std::make_tuple(1, 100));
    EXPECT_EQ(std::tie(玩家->体魄, 玩家->施法威力), std::make_tuple(6, 130));  // the run keeps them
}

TEST_F(存档系统Test, AFailedSaveTellsThePlayerOnceAndTheNextSavePointTriesAgain) {
    std::vector<std::string> 提示组;
    const auto 原接收者 = 提示::设置接收者([&](const std::string& t) { 提示组.push_back(t); });
    const std::string 失败提示 =
        "存档写入失败，进度未能保存，请检查磁盘空间，游戏会在下次存档时重试";
    // A backup that cannot be made stops every save, as a full disk does.
    auto 堵住备份 = [] {
        std::filesystem::remove(存档系统::备份路径());
        std::filesystem::create_directories(存档系统::备份路径() + "/占位");
    };
    ASSERT_TRUE(存档系统::保存游戏());
    堵住备份();
    玩家->灵石 = 1234;
    EXPECT_FALSE(存档系统::保存游戏());
    EXPECT_FALSE(存档系统::保存游戏());
    EXPECT_TRUE(存档系统::有未保存进度());
    EXPECT_EQ(提示组, std::vector<std::string>{失败提示});
    std::filesystem::remove_all(存档系统::备份路径());
    EXPECT_TRUE(存档系统::保存游戏());
    EXPECT_FALSE(存档系统::有未保存进度());
    EXPECT_NE(文件内容(路径()).find("\"灵石\": 1234"), std::string::npos);
    堵住备份();
    EXPECT_FALSE(存档系统::保存游戏());
    EXPECT_EQ(提示组, (std::vector<std::string>{失败提示, 失败提示}));
    提示::设置接收者(原接收者);
}

TEST_F(存档系统Test, DeletingRemovesTheSaveAndItsBackup) {
    ASSERT_TRUE(存档系统::创建新存档());
    ASSERT_TRUE(存档系统::保存游戏());
    engine::log::Capture 日志;
    存档系统::删除存档();
    EXPECT_FALSE(存档系统::存档存在());
    // A backup left behind would bring the deleted game back, since a missing save falls back to
    // it.
    EXPECT_FALSE(engine::files::exists(存档系统::备份路径()));
    EXPECT_EQ(日志.texts(Level::info), std::vector<std::string>{"存档已删除"});
    日志.clear();
    // Deleting twice is harmless: with no file there, nothing is logged.
    存档系统::删除存档();
    EXPECT_TRUE(日志.lines().empty());
}

TEST_F(存档系统Test, AchievementProgressIsSavedAfterEveryGameSaveAndLoadedOnRequest) {
    std::vector<std::string> 顺序;
    存档系统::设置成就存取(
        [&] { 顺序.push_back("加载"); },
        [&] { 顺序.push_back(存档系统::存档存在() ? "保存(已写存档)" : "保存"); });
    存档系统::加载存档();
    // Loading the game does not load the progress of achievements; that needs the separate call
    // below.
    EXPECT_TRUE(顺序.empty());
    存档系统::加载成就进度();
    ASSERT_TRUE(存档系统::保存游戏());
    EXPECT_EQ(顺序, (std::vector<std::string>{"加载", "保存(已写存档)"}));
    // Empty functions switch both callbacks off, and loading progress and saving must then get by
    // without them.
    存档系统::设置成就存取({}, {});
    存档系统::加载成就进度();
    EXPECT_TRUE(存档系统::保存游戏());
}

}  // namespace
