#pragma once
// The player: attributes, cultivation, every item list, the techniques, recipes and shop
// goods, statistics and the per-level container tables. One instance lives for the whole
// process (see Instance); everything else reads and changes its fields directly (灵石
// only through 总账), and the save system turns it into the save file and back.
//
// The object is plain data: tests build their own and never need an App. The running
// game keeps it in a 玩家数据节点 (player/player_state_node.h), which makes it the instance.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/attribute_table.h"
#include "data/item_instance.h"
#include "data/technique_instance.h"
#include "engine/single_instance.h"
#include "player/ledger.h"
#include "player/player_tables.h"
#include "player/progression_tables.h"
#include "player/save_record.h"

struct 配方数据;
struct 食物数据;

// Techniques are shared: equipping puts the very instance of the learned list into an
// equipped list, and "is it equipped" compares instances.
using 功法列表 = std::vector<std::shared_ptr<功法实例>>;

// What the player state reads and changes of the run under way. The run controller
// installs itself in 玩家数据::当前副本 while its scene lives.
class 副本接口 {
  public:
    virtual ~副本接口() = default;
    virtual float 剩余时间() const = 0;
    virtual void 设置剩余时间(float 秒) = 0;
    virtual int 本轮击杀数() const = 0;
    // Total value of the backpack, casket and treasure bag when the run began.
    virtual int 带入物品价值() const = 0;
    // The realm's name, as the codex writes where something was found.
    virtual std::string 幻境名称() const = 0;
    // Leaves the run as failed (only the casket comes home) for that scene.
    virtual void 判负离开(int 去往场景) = 0;
    // What the run's food and treasures added to the player by name, taken off again when
    // the run ends; a save made during the run writes the player without it.
    virtual std::vector<std::pair<std::string, int>> 本轮加成() const { return {}; }
};

// The run's clock as every screen of the run shows it, whole seconds and never below 0.
std::string 幻境剩余时间文本(float 秒);
class 玩家数据;
// That of the player's run under way, or "" outside a run (or with no player).
std::string 幻境剩余时间文本(const 玩家数据* 玩家);

// What a run adds through food and treasures; not saved, and back to these values on
// every load.
struct 本轮修正 {
    int 额外物品数量 = 0;
    int 修为值加成 = 100;
    int 真意值加成 = 100;
    int 节点移动速度 = 0;
    int 额外时间 = 0;
    int 搜刮速度 = 100;
};

// The attributes (修士属性) and the saved numbers (玩家数值) come from the one table in
// data/attribute_table.h; the members below are the lists and what is not saved.
class 玩家数据 : public 修士属性,
                 public 玩家数值,
                 public 本轮修正,
                 public engine::SingleInstance<玩家数据> {
  public:
    玩家数据();
    // The warehouse index points into this object, so it never moves or copies.
    玩家数据(const 玩家数据&) = delete;
    玩家数据& operator=(const 玩家数据&) = delete;

    // The process-wide player state, or nullptr before the first scene made one.
    static 玩家数据* Instance() { return live_instance(); }
    // Makes this object the instance; false (and nothing changes) when another one already
    // is. The instance stops being one when it is destroyed.
    bool 登记为实例() { return claim_instance(); }

    // ---- Item lists (each item in exactly one list) ----
    std::vector<物品列表*> 所有仓库;  // the six warehouses in order; rebuilt by 仓库(); not saved
    物品列表 一号仓库, 二号仓库, 三号仓库, 四号仓库, 五号仓库, 六号仓库;
    物品列表 临时仓库;  // overflow when every warehouse in use is full; not saved
    // Items of the save that found no room in their list at load wait in 临时仓库. While
    // one is still there, the save writes it back into the list it came from (unplaced), so
    // a later save never drops it.
    struct 待放回物品 {
        const 物品实例* 物品;
        物品列表 玩家数据::*来处;
    };
    std::vector<待放回物品> 载入时放不下;
    物品列表 玩家背包;
    物品列表 玩家命匣;
    物品列表 玩家法宝袋;
    std::vector<物品实例*> 待售出物品;  // ticked for batch selling; the items stay in their lists

    // ---- Techniques, recipes, goods ----
    功法列表 已习得功法;
    功法列表 已装配功法;  // core techniques, at most 可装配核心功法数
    功法列表 已装配术法;  // spells, at most 可装配术法数
    std::vector<const 配方数据*> 已解锁配方;
    std::vector<const 配方数据*> 自动购买配方;
    std::vector<const 物品数据*> 随机商品;
    const 食物数据* 食物BUFF = nullptr;  // applies in the next run

    // ---- Appearance ----
    std::vector<std::string> 立绘组;  // portrait pictures, paths under content/
    std::string 人物头像;             // 立绘组[立绘编号], empty for none
    int 剩余属性点 = 0;               // not saved

    // ---- Economy and services ----
    int 战力 = 0;  // recomputed by 计算战力; not saved
    std::vector<std::string> 已兑换码;

    // ---- Container tables ----
    // Container levels: 背包等级 0..4, 命匣等级 0..3, 法宝袋等级 0..2, 仓库等级 0..3
    // (warehouses in use = 仓库等级 + 1).
    std::vector<网格宽高> 背包宽高;
    std::vector<网格宽高> 命匣宽高;
    std::vector<网格宽高> 法宝栏宽高;
    // Experience to raise a crafting skill from level i to i + 1.
    std::array<int, 5> 技艺升级所需经验{1000, 5000, 15000, 30000, 100000};

    // The authored growth tables (breakthroughs, new-life values, insight, prices).
    成长表格 成长表;

    // The run under way, or nullptr at home.
    副本接口* 当前副本 = nullptr;

    // Every change of 灵石 and every priced or rewarded item goes through it.
    账本 总账{*this};

    // ---- Operations ----
    // Takes the authored tables (grid sizes, portraits).
    void 使用表格(const 玩家表格& 表格);
    // Rebuilds 所有仓库 as the six warehouses in order.
    void 仓库();
    // Refills health, mana and divine sense.
    void 初始化状态();

    // Attributes by name. A name outside the vocabulary changes nothing (or reads 0) and
    // writes a warning.
    void 改变属性(std::string_view 属性, int 值);
    int 查询属性(std::string_view 属性) const;
    // Whether 改变属性 / 查询属性 know the name (content that names attributes is checked
    // with them).
    static bool 可改变属性(std::string_view 属性);
    static bool 可查询属性(std::string_view 属性);

    void 计算战力();
    int 计算功法战力(const 功法实例* 功法) const;
    int 计算法宝战力() const;

    int 仓库总价值查询() const;
    // Total value of what is carried: the backpack, the casket and the treasure bag.
    int 携带物品总价值() const;
    // What the run under way has gained: what is carried beyond what came in, never below
    // nothing (a key spent on a sealed route, or a pill taken, is no loss of harvest). 0
    // outside a run.
    int 本轮收获() const;
    int 计算物品总数(const 物品数据* 目标物品) const;
    // The same without the locked ones: what crafting may take.
    int 计算材料总数(const 物品数据* 材料) const;
    bool 仓库中是否有物品(const 物品数据* 物品) const;
    bool 背包中是否有物品(const 物品数据* 物品) const;
    // Uses one durability point of the first such item (warehouses 1..6, then the backpack).
    // Returns the item when that used it up (it has left its list), else nullptr.
    std::unique_ptr<物品实例> 在仓库中使用该物品(const 物品数据* 物品);
    std::unique_ptr<物品实例> 在背包中使用该物品(const 物品数据* 物品);

    // A core technique's stats at its current level, added or taken away.
    void 装配功法效果(const 功法实例& gf);
    void 卸除功法效果(const 功法实例& gf);

    // ---- Save conversion ----
    // What the save held that this content has no definition for (an item or technique
    // renamed or removed, a recipe, the food), in the lists it was read from. The game
    // shows none of it; every save writes it back as it was read, so it returns with its
    // definition.
    玩家数据存档 未识别存档内容;

    玩家数据存档 转换为存档数据() const;
    void 从存档数据加载(const 玩家数据存档& 存档);
    static std::vector<物品实例存档> 转换为物品存档列表(const 物品列表& 物品列表);
    static std::vector<功法实例存档> 转换为功法存档列表(const 功法列表& 功法列表);
    // Fill the list from the records; records without a definition go to 未识别.
    static void 加载物品到仓库(物品列表& 目标仓库, const std::vector<物品实例存档>& 存档列表,
                               std::vector<物品实例存档>& 未识别);
    static void 加载功法到列表(功法列表& 目标列表, const std::vector<功法实例存档>& 存档列表,
                               std::vector<功法实例存档>& 未识别);

  private:
    // Adds (符号 1) or removes (符号 -1) a core technique's stats.
    void 应用功法效果(const 功法实例& gf, int 符号);
    // One durability point of the first item of that definition in 列表 (it must hold one).
    std::unique_ptr<物品实例> 用掉一次(物品列表& 列表, const 物品数据* 物品);
    // 人物头像 from 立绘编号 (a number outside 立绘组 falls back to the first portrait).
    void 设置人物头像();
};
