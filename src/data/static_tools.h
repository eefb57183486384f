#pragma once
// Rules many screens share: quality names and colours, level and realm names, the weighted
// quality roll and the container loot roll, the lottery odds text, and where a new item
// fits into a warehouse page. What the player's state adds (fortune, extra items) is passed
// in; storing into the player's warehouses is player/warehouse_storage.h.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/container_definition.h"
#include "data/item_instance.h"
#include "data/load_problem.h"
#include "data/occupancy_grid.h"
#include "engine/math.h"

// What a loot roll reads of the run under way: the quality weights of each container
// level (entry 容器等级 - 1, six weights each), the realm-tier weights (entry t - 1), and
// the player's fortune and extra items.
struct 掉落权重 {
    std::span<const std::vector<int>> 当前地图概率;
    std::span<const int> 物品境界概率;
    int 福缘 = 0;
    int 额外物品数量 = 0;
};

// The authored weight tables (content/tables/loot_weights.json): the container-level
// quality weights of each map difficulty and the lottery weights in thousandths.
struct 概率表 {
    static constexpr int 难度数 = 3;
    static constexpr int 容器等级数 = 5;
    static constexpr int 品阶数 = 6;

    std::array<std::vector<std::vector<int>>, 难度数> 难度概率;  // [difficulty][level - 1]
    std::vector<int> 抽奖概率数组;

    static std::string 默认文件();
    // Reads the tables; every problem is listed and 结果 is left as it was on any.
    static 加载问题列表 加载(const std::string& 文件, 概率表& 结果);
};

namespace 静态工具 {

// Name of each item quality 0..5; 4 and 5 share theirs.
inline constexpr std::array<std::string_view, 6> 品质名称{"良品", "灵品", "珍品",
                                                          "玄品", "绝品", "绝品"};
// A warehouse page: 6 columns, 20 rows.
inline constexpr int 仓库宽 = 6;
inline constexpr int 仓库高 = 20;

// ---- Qualities and realms ----
// The quality name in its colour tag ("未知" in black outside 0..5).
std::string 获取品阶名称(int 品阶);
// The quality colour with alpha 1; black outside 0..5.
engine::Color 获取品阶颜色(int 品阶);
// "RRGGBB", each channel as round(channel × 255).
std::string 品阶颜色十六进制(int 品阶);
std::string 品阶颜色的物品名称(int 品阶, std::string_view 名称);
// "练气一重" … "元婴大圆满" for levels 1..40, else empty.
std::string 境界名称(int 等级);
// "练气", "筑基", "金丹", "元婴" for 1..4, else empty.
std::string 获取大境界名称(int 境界);

// ---- Rolls ----
// An index chosen by weight. Arrays of five or more entries get the fortune bonus on a
// copy; entries below zero weigh nothing. All weights zero gives 0.
int 随机选择品质(std::span<const int> 品质权重, int 福缘);
// Appends the rolled items (unplaced, hidden) of a container to 容器物品.
void 随机容器物品(int 容器等级, int 最小物品数, int 最大物品数, const 容器列表& 可随机物品,
                  物品列表& 容器物品, const 掉落权重& 权重);
// The same for anything shaped like a container (its definition or a node's state).
template <class 容器>
void 随机容器物品(const 容器& 容器类型, 物品列表& 容器物品, const 掉落权重& 权重) {
    随机容器物品(容器类型.容器等级, 容器类型.最小物品数, 容器类型.最大物品数, 容器类型.可随机物品,
                 容器物品, 权重);
}
// A random definition of that quality from the list, or nullptr (with a warning).
const 物品数据* 随机物品(std::span<const 物品数据* const> 物品列表, int 物品品质);
// The lottery odds, five entries (quality 5 counted with 4), three to a line.
std::string 抽奖概率文本(std::span<const int> 概率权重, std::span<const std::string> 品质名称);
// Development log printouts of the container weights of one difficulty (0..2).
void 输出所有容器等级概率(const 概率表& 表, int x);
void 输出单个容器等级概率(std::string_view 容器等级名称, std::span<const int> 概率数组,
                          std::span<const std::string> 品质名称);

// ---- Storage ----
// Whether a new item of that definition fits into a warehouse page holding those items,
// and where: the first free place unturned, else turned.
std::optional<适配位置> 仓库检测(const 物品列表& 容器物品, const 物品数据& 新物品);
// The same on the page's occupancy, for placing several items one after another.
std::optional<适配位置> 仓库检测(const 占用网格& 网格, const 物品数据& 新物品);
// The occupancy of a warehouse page: the cells its placed items cover, and the places its
// unplaced items will take by first fit when the page is next drawn, so a new item never
// takes the room one of them waits for (each such item writes an info line).
占用网格 仓库占用(const 物品列表& 容器物品);

// ---- Helpers ----
int 容器内物品总价值(const 物品列表& 容器物品);
// The picture size of an item fitted into a box keeping its footprint's aspect.
engine::Vec2 设置图标大小(const 物品数据& 物品, float 最大宽度, float 最大高度);

}  // namespace 静态工具
