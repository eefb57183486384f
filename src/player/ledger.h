#pragma once
// The one door wealth passes through: every change of 灵石, every item a sale, a purchase
// or a reward grants or takes, and every reward. A bill is checked whole first (stones
// enough, room in the warehouses for every new item), then paid whole or not at all; the
// ledger shows its toasts, marks that a save is owed and tells its watcher. Stone sums
// saturate at the ends of int instead of wrapping round.
//
// The player state owns its ledger (玩家数据::总账); loading a save and starting a new
// game set 灵石 directly, every other change goes through here.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/item_instance.h"
#include "player/warehouse_storage.h"

class 玩家数据;

// What a bill is for: the sink of a spend or the source of an income, so that the stones
// can be totalled per use.
enum class 账目 {
    出售,      // an item sold from its detail box
    批量出售,  // the ticked items sold together
    商会购买,
    商会丹食,  // a pill or a dish bought in the guild: used up, unlike its other goods
    商会抽奖,
    抽奖退还,  // a draw that found nothing to give
    自动购买,  // the guild's purchase of missing recipe materials
    补齐材料,  // a craft's one-tap purchase of its missing materials
    法宝精炼,
    容器升级,  // a bag, casket or warehouse level bought on the character panel
    炼制,      // a craft's materials taken and its products stored
    突破,      // a breakthrough's pill used up and its gifts stored
    事件代价,
    事件奖励,
    广告奖励,
    里程碑奖励,
    兑换码奖励,
    成就奖励,
    按名改变,  // 改变属性("灵石", …) from authored content (a pill, a food)
};
inline constexpr std::size_t 账目数 = static_cast<std::size_t>(账目::按名改变) + 1;
std::string_view 账目名称(账目 目);

// The toast when a reward (a milestone, a redeem code) cannot be paid whole: it stays
// unclaimed and can be claimed once there is room.
inline constexpr std::string_view 奖励放不下提示 = "仓库已满，无法领取奖励";

// a + b and a × b, held at the ends of int.
int 饱和相加(int a, int b);
int 饱和相乘(int a, int b);

// One payment, whole.
struct 账单 {
    账目 目 = 账目::按名改变;
    int 收支 = 0;    // stones received (> 0) or paid (< 0)
    int 天命点 = 0;  // added to 属性点
    // New items, stored in the warehouses one after another as 放入仓库 stores them.
    std::vector<const 物品数据*> 入库{};
    静态工具::仓库范围 入库范围 = 静态工具::仓库范围::含临时仓库;
    // Items the step takes away, already out of their lists; they end with the bill.
    std::vector<std::unique_ptr<物品实例>> 交出{};

    std::string 灵石不足提示 = "灵石不足";
    std::string 放不下提示{奖励放不下提示};
    std::vector<std::string> 提示{};    // once paid, before the items are stored
    std::vector<std::string> 后提示{};  // after the items are stored
};

// What the watcher hears of a paid bill.
struct 账目记录 {
    账目 目;
    int 灵石变动 = 0;  // as applied, after saturation
    std::vector<const 物品实例*> 交出;
    std::vector<const 物品数据*> 入库;
};

class 账本 {
  public:
    explicit 账本(玩家数据& 玩家) : 玩家_(玩家) {}
    账本(const 账本&) = delete;
    账本& operator=(const 账本&) = delete;

    // Whether the bill could be paid now; on false the refusal toast is shown.
    bool 付得起(const 账单& 单) const;
    // Checks, then pays the whole bill; false (and nothing changes) when it is refused.
    bool 办理(账单 单);
    // Pays the bills one after another, all or none: they are checked together first, with
    // the refusal toasts of the first.
    bool 办理(std::vector<账单> 单组);
    // Changes an attribute by name, unchecked, as 玩家数据::改变属性 does; 灵石 is booked
    // under 目.
    void 改变属性(std::string_view 属性, int 值, 账目 目);

    // Whether something was paid since the last save.
    bool 欠存档() const { return 欠存档_; }
    void 已存档() { 欠存档_ = false; }
    // Stones received (> 0) or paid (< 0) under each use since the ledger began.
    long long 累计灵石(账目 目) const { return 累计_[static_cast<std::size_t>(目)]; }

    // One watcher hears every paid bill (the bot's invariant checker); an empty function
    // removes it. Returns the previous one.
    using 旁观者 = std::function<void(const 账目记录&)>;
    旁观者 设置旁观者(旁观者 新旁观者);

  private:
    void 记入(账目 目, int 灵石变动, std::vector<const 物品实例*> 交出,
              std::vector<const 物品数据*> 入库);

    玩家数据& 玩家_;
    bool 欠存档_ = false;
    std::array<long long, 账目数> 累计_{};
    旁观者 旁观者_;
};
