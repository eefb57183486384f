#include "economy/treasure_refinement.h"

#include <algorithm>

#include "data/item_instance.h"
#include "data/static_tools.h"
#include "data/toast_sink.h"
#include "engine/format.h"
#include "player/player_state.h"

namespace 法宝炼制 {

namespace {

struct 施法档 {
    int 基础;
    int 每品;
};
constexpr std::array<施法档, 4> 施法表{{{80, 20}, {180, 30}, {300, 80}, {650, 120}}};

bool 境界有效(int 境界) {
    return 境界 >= 1 && 境界 <= 4;
}
// The row of a per-realm table for the treasure's realm (clamped: a realm outside 1..4
// never reads past the table).
std::size_t 档(const 物品实例& 法宝) {
    return static_cast<std::size_t>(std::clamp(法宝.境界, 1, 4) - 1);
}

// The treasure's realm's entry of a per-realm price list (the loader asks four entries).
int 境界价格(const std::vector<int>& 价格, const 物品实例& 法宝) {
    return 档(法宝) < 价格.size() ? 价格[档(法宝)] : 0;
}

const 法宝数据* 定义(const 物品实例& 法宝) {
    return dynamic_cast<const 法宝数据*>(法宝.数据);
}

bool 付款(玩家数据& 玩家, int 花费) {
    return 玩家.总账.办理({.目 = 账目::法宝精炼,
                           .收支 = -花费,
                           .灵石不足提示 = engine::format("灵石不足,需要{0}灵石", 花费)});
}

std::string 品质名(int 品阶) {
    return 品阶 >= 0 && 品阶 < static_cast<int>(静态工具::品质名称.size())
               ? std::string(静态工具::品质名称[static_cast<std::size_t>(品阶)])
               : std::string();
}

}  // namespace

std::optional<int> 施法数值(int 境界, int 品阶) {
    if (!境界有效(境界)) return std::nullopt;
    const 施法档& 行 = 施法表[static_cast<std::size_t>(境界 - 1)];
    // Realm 2 at quality 3 gives 180 + 3 * 30 = 270.
    return 行.基础 + 品阶 * 行.每品;
}

int 精炼花费(const 物品实例& 法宝) {
    return static_cast<int>(static_cast<float>(法宝.物品价值) * 0.2f);
}

int 升炼花费(const 成长表格& 表, const 物品实例& 法宝) {
    const 法宝数据* 数据 = 定义(法宝);
    return 数据 ? 境界价格(表.法宝单格升炼价格, 法宝) * 数据->格子 : 0;
}

int 充灵花费(const 成长表格& 表, const 物品实例& 法宝) {
    return std::max(法宝.最大耐久 - 法宝.剩余使用次数, 0) * 境界价格(表.法宝补灵价格, 法宝);
}

bool 精炼(玩家数据& 玩家, 物品实例& 法宝) {
    if (法宝.品阶 >= 精炼最高品阶) {
        提示::显示("该法宝已精炼至最高品质");
        return false;
    }
    const int 花费 = 精炼花费(法宝);
    if (!付款(玩家, 花费)) return false;
    法宝.品阶 += 1;
    法宝.最大耐久 += 1;
    法宝.剩余使用次数 = 法宝.最大耐久;
    // The price joins the value, so the next step costs more: at a value of 1000 refining costs
    // 200, then at 1200 it costs 240.
    法宝.物品价值 += 花费;
    提示::显示(engine::format("消耗{0}灵石，该法宝已精炼至{1}!", 花费, 品质名(法宝.品阶)));
    return true;
}

bool 升炼(玩家数据& 玩家, 物品实例& 法宝) {
    if (!定义(法宝)) return false;
    if (法宝.品阶 < 精炼最高品阶) {
        提示::显示("法宝需要精炼至玄品才可升炼！");
        return false;
    }
    if (法宝.境界 >= 玩家.炼器等级) {
        提示::显示("炼器等级不足!");
        return false;
    }
    const int 花费 = 升炼花费(玩家.成长表, 法宝);
    if (!付款(玩家, 花费)) return false;
    const int r = 法宝.境界;
    法宝.物品价值 = 2 * 花费;
    法宝.境界 = r + 1;
    法宝.品阶 = 1;
    法宝.剩余使用次数 = 法宝.最大耐久 = 5 * r + 15;
    const char* 新境界 = r == 3 ? "元婴期" : r == 2 ? "金丹期" : "筑基期";
    提示::显示(engine::format("消耗{0}灵石，该法宝已升炼至{1}!", 花费, 新境界));
    return true;
}

bool 充灵(玩家数据& 玩家, 物品实例& 法宝) {
    if (法宝.剩余使用次数 >= 法宝.最大耐久) {
        提示::显示("该法宝耐久已满");
        return false;
    }
    const int 花费 = 充灵花费(玩家.成长表, 法宝);
    if (!付款(玩家, 花费)) return false;
    法宝.剩余使用次数 = 法宝.最大耐久;
    提示::显示(engine::format("已消耗{0}灵石补充该法宝耐久", 花费));
    return true;
}

std::string 名称行(const 物品实例& 法宝) {
    return 静态工具::品阶颜色的物品名称(法宝.品阶, 品质名(法宝.品阶) + 法宝.数据->物品名) + "(" +
           静态工具::获取大境界名称(法宝.境界) + ")";
}

std::string 耐久行(const 成长表格& 表, const 物品实例& 法宝) {
    return engine::format("耐久：{0}/{1}(每点{2}灵石)", 法宝.剩余使用次数, 法宝.最大耐久,
                          境界价格(表.法宝补灵价格, 法宝));
}

std::string 附加属性行(const 物品实例& 法宝) {
    const 法宝数据* 数据 = 定义(法宝);
    const std::size_t i = 档(法宝);
    if (!数据 || i >= 数据->附加属性.size()) return "附加属性：";
    return "附加属性：" + 数据->附加属性[i].描述;
}

bool 显示升炼(const 物品实例& 法宝) {
    return 法宝.品阶 == 精炼最高品阶;
}

std::string 升级描述(const 成长表格& 表, const 物品实例& 法宝) {
    if (显示升炼(法宝))
        return engine::format("花费{0}灵石将法宝升炼至{1}", 升炼花费(表, 法宝),
                              静态工具::获取大境界名称(法宝.境界 + 1));
    // Above 玄品 there is no next quality to name: the line says refining has ended.
    if (法宝.品阶 > 精炼最高品阶) return "该法宝已精炼至最高品质";
    return engine::format("花费{0}灵石将法宝品阶精炼至{1}", 精炼花费(法宝), 品质名(法宝.品阶 + 1));
}

}  // namespace 法宝炼制
