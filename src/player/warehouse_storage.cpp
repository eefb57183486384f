#include "player/warehouse_storage.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "data/static_tools.h"
#include "data/toast_sink.h"
#include "engine/log.h"
#include "player/player_state.h"

namespace 静态工具 {

namespace {

// A new item of the definition at the place the fit test found.
std::unique_ptr<物品实例> 新物品于(const 物品数据& 定义, const 适配位置& 位置) {
    auto 物品 = std::make_unique<物品实例>(&定义);
    物品->起始列 = 位置.起始格.列;
    物品->起始行 = 位置.起始格.行;
    if (位置.旋转) 物品->旋转();
    return 物品;
}

void 创建物品(const 物品数据& 定义, const 适配位置& 位置, 物品列表& 目标) {
    auto 物品 = 新物品于(定义, 位置);
    物品->是否揭示 = true;
    目标.push_back(std::move(物品));
}

}  // namespace

std::size_t 在用仓库数(const 玩家数据& 玩家) {
    // The level is raised to at least 0 and the result capped by the list: with six warehouses,
    // level -1 gives 1, level 2 gives 3 and level 9 gives 6.
    return std::min(static_cast<std::size_t>(std::max(玩家.仓库等级, 0)) + 1, 玩家.所有仓库.size());
}

bool 放入仓库(const 物品数据& 新物品) {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) {
        engine::log::error("没有玩家数据，无法放入仓库：" + 新物品.物品名);
        return false;
    }
    const std::string 名称 = 品阶颜色的物品名称(新物品.品阶, 新物品.物品名);
    for (std::size_t k = 0; k < 在用仓库数(*玩家); ++k) {
        物品列表& 仓库 = *玩家->所有仓库[k];
        if (auto 位置 = 仓库检测(仓库, 新物品)) {
            创建物品(新物品, *位置, 仓库);
            提示::显示("已将" + 名称 + "放入" + 获取仓库字段名(*玩家, 仓库));
            return true;
        }
    }
    if (auto 位置 = 仓库检测(玩家->临时仓库, 新物品)) {
        创建物品(新物品, *位置, 玩家->临时仓库);
        提示::显示("个人仓库已满，" + 名称 + "已存入临时仓库");
        return true;
    }
    提示::显示("所有仓库已满，物品丢失");
    return false;
}

// Rehearsed on the occupancy of each page: every item placed marks its cells there, so the
// next one is fitted around it.
bool 仓库放得下(const 玩家数据& 玩家, std::span<const 物品数据* const> 新物品, 仓库范围 范围) {
    std::vector<占用网格> 页;
    for (std::size_t k = 0; k < 在用仓库数(玩家); ++k)
        页.push_back(仓库占用(*玩家.所有仓库[k]));
    if (范围 == 仓库范围::含临时仓库) 页.push_back(仓库占用(玩家.临时仓库));
    物品列表 已放;  // the rehearsed items, which the pages point at
    for (const 物品数据* 定义 : 新物品) {
        // A null definition takes no room and does not make the answer false.
        if (!定义) continue;
        const auto 放下 = [&](占用网格& 网格) {
            const auto 位置 = 仓库检测(网格, *定义);
            if (!位置) return false;
            已放.push_back(新物品于(*定义, *位置));
            网格.占用(*已放.back());
            return true;
        };
        // The test has a side effect: it places the item on the page where it fits. The search
        // stops at that page, so an item is placed once.
        if (std::ranges::none_of(页, 放下)) return false;
    }
    return true;
}

bool 仓库放得下(const 玩家数据& 玩家, const 物品数据& 新物品, int 数量) {
    // A count of 0 or less makes an empty list, which fits.
    const std::vector<const 物品数据*> 列表(static_cast<std::size_t>(std::max(数量, 0)), &新物品);
    return 仓库放得下(玩家, 列表);
}

std::string 获取仓库字段名(const 玩家数据& 实例, const 物品列表& 目标仓库) {
    const std::array<std::pair<const 物品列表*, const char*>, 10> 字段{{
        {&实例.一号仓库, "一号仓库"},
        {&实例.二号仓库, "二号仓库"},
        {&实例.三号仓库, "三号仓库"},
        {&实例.四号仓库, "四号仓库"},
        {&实例.五号仓库, "五号仓库"},
        {&实例.六号仓库, "六号仓库"},
        {&实例.临时仓库, "临时仓库"},
        {&实例.玩家背包, "玩家背包"},
        {&实例.玩家命匣, "玩家命匣"},
        {&实例.玩家法宝袋, "玩家法宝袋"},
    }};
    // Lists are compared by address, since two empty ones would look alike by content.
    for (const auto& [列表, 名称] : 字段)
        if (列表 == &目标仓库) return 名称;
    return "未知仓库";
}

}  // namespace 静态工具
