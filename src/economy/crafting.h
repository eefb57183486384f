#pragma once
// Crafting at home in the five disciplines (0 炼丹, 1 炼器, 2 制符, 3 灵厨, 4 阵法): a
// recipe the player knows turns warehouse materials into products once the discipline's
// level reaches the product's realm tier, and grants the product's value times the
// product count as experience. The crafting panel (crafting_panel.h) shows the lines below.
#include <optional>
#include <string>
#include <vector>

struct 配方数据;
class 玩家数据;

namespace 制造 {

inline constexpr int 技艺数 = 5;

// The discipline's level and experience, or nothing for a code outside 0..4.
struct 技艺状态 {
    int 等级 = 0;
    int 经验 = 0;
};
std::optional<技艺状态> 技艺(玩家数据& 玩家, int 制造类型);

// The discipline's texts: "炼丹{0}阶" with the level, "炼丹等级已满级", "炼丹等级不足",
// "炼丹经验+{0}" with the gain. Empty for a code outside 0..4.
std::string 等级文本(int 制造类型, int 等级);
std::string 满级文本(int 制造类型);
std::string 等级不足文本(int 制造类型);
std::string 经验提示(int 制造类型, int 经验);

// The level line, the experience line and the bar's fill of a discipline.
struct 技艺显示 {
    std::string 等级;
    std::string 升级所需;
    float 进度 = 0;
};
std::optional<技艺显示> 技艺行(玩家数据& 玩家, int 制造类型);

// "A*2+B*1=C*1".
std::string 配方公式(const 配方数据& 配方);
// The level the recipe asks of its discipline: "需炼丹2阶".
std::string 所需等级文本(const 配方数据& 配方);
// True when the player's level in the recipe's discipline reaches its product's realm; else
// a toast naming the level needed.
bool 等级够(玩家数据& 玩家, const 配方数据& 配方);
// Buys the missing materials, but only after checking the level, so no stones go on a
// recipe the player cannot yet make.
bool 补齐材料(玩家数据& 玩家, const 配方数据& 配方);

// Crafts once in the discipline shown. Refused (a toast, nothing changes) when the level is
// below the product's realm, the materials are short or the products would not fit. True
// when the products were made.
bool 炼制(玩家数据& 玩家, int 制造类型, const 配方数据& 配方);

// Marks or unmarks a recipe for the guild's automatic buying (once at most).
void 设置自动购买(玩家数据& 玩家, const 配方数据& 配方, bool 标记);

// The known recipes of one discipline, in list order.
std::vector<const 配方数据*> 本类配方(const 玩家数据& 玩家, int 制造类型);
// Orders the known recipes by product realm, then product quality (stable).
void 整理已解锁配方(玩家数据& 玩家);

}  // namespace 制造
