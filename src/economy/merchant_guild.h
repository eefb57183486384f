#pragma once
// The merchant guild's rules: the stock rolled from the catalogue, goods stacked by
// definition, buying one piece, the lottery and the automatic buying of the materials the
// marked recipes lack. Bought and drawn items go to the warehouses (放入仓库, which stores
// into the player instance: 玩家 must be it). Nothing is paid for goods that are not in
// stock or would not fit; the guild panel (merchant_guild_panel.h) shows the results.
#include <span>
#include <string>
#include <vector>

struct 物品数据;
class 玩家数据;
struct 商会货单;

namespace 商会 {

inline constexpr int 每境界随机商品数 = 15;
inline constexpr int 抽奖单价 = 100;

// The unit price: 价值 × 1.25 in single precision, truncated (3 → 3, 10 → 12, 100 → 125).
int 商品价格(const 物品数据& 物品);

// Replaces the stock: every needed good the player's realm allows (catalogue order), then
// 15 uniform picks among the goods of each realm tier up to the player's.
void 进货(玩家数据& 玩家, const 商会货单& 货单);

// A definition on offer with the pieces left of it.
struct 商品堆 {
    const 物品数据* 物品 = nullptr;
    int 数量 = 0;
    bool operator==(const 商品堆&) const = default;
};
// The stock of one item type the player's realm allows, one stack per definition, ordered
// by realm then quality (equal keys keep stock order).
std::vector<商品堆> 分类商品(const 玩家数据& 玩家, int 类型);
// Pieces of that definition in the stock.
int 库存数量(const 玩家数据& 玩家, const 物品数据& 物品);
// "库存数量:{0}/{1}".
std::string 库存文本(int 数量, int 上限);

// Buys one piece: refused (a toast, nothing changes) when it is sold out, the stones do not
// reach or the warehouses have no room. True when paid and stored. A pill or a dish is
// booked as 商会丹食, any other good as 商会购买.
bool 购买(玩家数据& 玩家, const 物品数据& 物品);

// n draws for 100 stones each, paid up front ("灵石不足" and nothing else when they do not
// reach). A draw whose quality the pool lacks, or whose item would not fit, gives its 100
// stones back. Returns the items drawn.
std::vector<const 物品数据*> 抽奖(玩家数据& 玩家, std::span<const 物品数据* const> 奖池,
                                  std::span<const int> 权重, int 次数);

// Buys, from the stock, what the warehouses lack of the marked recipes' materials, as far
// as the stock and the stones allow. n pieces cost ceil(1.25 × 价值 × n).
void 自动购买(玩家数据& 玩家);

// "抽奖概率:" and the odds of the weights; "刷新次数:" and the refreshes left.
std::string 抽奖概率行(std::span<const int> 权重);
std::string 刷新次数行(const 玩家数据& 玩家);

}  // namespace 商会
