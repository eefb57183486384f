#include "data/static_tools.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <utility>

#include "data/table_problems.h"
#include "data/toast_sink.h"
#include "engine/format.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/random.h"

namespace 静态工具 {
namespace {

// The quality colours as the single-precision values they were authored with.
constexpr std::array<engine::Color, 6> 品阶颜色表{{
    {0.525f, 0.603f, 0.392f, 1},
    {0.274f, 0.396f, 0.49f, 1},
    {0.549f, 0.4f, 0.58f, 1},
    {0.854f, 0.388f, 0.0f, 1},
    {0.7137255f, 0.1845282f, 0.1845282f, 1},
    {0.7137255f, 0.1845282f, 0.1845282f, 1},
}};

// Ten names to a realm, with level n at index n - 1: level 10 is 练气大圆满 and level 11 is 筑基一层.
constexpr std::array<std::string_view, 40> 等级名称表{
    "练气一重", "练气二重",   "练气三重",   "练气四重", "练气五重",   "练气六重",   "练气七重",
    "练气八重", "练气九重",   "练气大圆满", "筑基一层", "筑基二层",   "筑基三层",   "筑基四层",
    "筑基五层", "筑基六层",   "筑基七层",   "筑基八层", "筑基九层",   "筑基大圆满", "金丹一层",
    "金丹二层", "金丹三层",   "金丹四层",   "金丹五层", "金丹六层",   "金丹七层",   "金丹八层",
    "金丹九层", "金丹大圆满", "元婴一层",   "元婴二层", "元婴三层",   "元婴四层",   "元婴五层",
    "元婴六层", "元婴七层",   "元婴八层",   "元婴九层", "元婴大圆满",
};

constexpr std::array<std::string_view, 4> 大境界名称表{"练气", "筑基", "金丹", "元婴"};

// The name table and the colour table both have six entries, so this one test guards the index
// into either.
bool 品阶有效(int 品阶) {
    return 品阶 >= 0 && 品阶 < static_cast<int>(品质名称.size());
}

std::string 颜色标签(int 品阶, std::string_view 名称) {
    return "<color=#" + 品阶颜色十六进制(品阶) + ">" + std::string(名称) + "</color>";
}

// Entry i of a weight array, 0 past its end.
int 权重(std::span<const int> 权重表, std::size_t i) {
    return i < 权重表.size() ? 权重表[i] : 0;
}

}  // namespace

// ---- Qualities and realms ----

std::string 获取品阶名称(int 品阶) {
    return 颜色标签(品阶, 品阶有效(品阶) ? 品质名称[品阶] : "未知");
}

engine::Color 获取品阶颜色(int 品阶) {
    return 品阶有效(品阶) ? 品阶颜色表[品阶] : engine::Color::black();
}

// Quality 0 has the channels 0.525, 0.603 and 0.392, which round to 134, 154 and 100 and give
// "869A64". Six digits and the terminator need seven of the eight bytes.
std::string 品阶颜色十六进制(int 品阶) {
    const engine::Color 颜色 = 获取品阶颜色(品阶);
    char 文本[8];
    std::snprintf(文本, sizeof 文本, "%02X%02X%02X", engine::to_byte(颜色.r),
                  engine::to_byte(颜色.g), engine::to_byte(颜色.b));
    return 文本;
}

std::string 品阶颜色的物品名称(int 品阶, std::string_view 名称) {
    return 颜色标签(品阶, 名称);
}

std::string 境界名称(int 等级) {
    if (等级 < 1 || 等级 > static_cast<int>(等级名称表.size())) return {};
    return std::string(等级名称表[等级 - 1]);
}

std::string 获取大境界名称(int 境界) {
    if (境界 < 1 || 境界 > static_cast<int>(大境界名称表.size())) return {};
    return std::string(大境界名称表[境界 - 1]);
}

// ---- Rolls ----

int 随机选择品质(std::span<const int> 品质权重, int 福缘) {
    // The bonus goes into a copy because the weights are a view of the caller's table, which later
    // rolls read again.
    std::vector<int> 副本(品质权重.begin(), 品质权重.end());
    if (副本.size() >= 5) {
        // Pairs of index and multiplier. Fortune 10 adds 60, 40, 20 and 10 to entries 2 to 5, so
        // the share of entries 0 and 1 shrinks. With exactly five entries the last pair is
        // skipped.
        constexpr std::array<std::pair<std::size_t, int>, 4> 加成{{{2, 6}, {3, 4}, {4, 2}, {5, 1}}};
        for (const auto& [下标, 倍数] : 加成)
            if (下标 < 副本.size()) 副本[下标] += 倍数 * 福缘;
    }
    // The total must leave out the same entries as the loop below, or the running sum would not
    // end at the total.
    int 总权重 = 0;
    for (int w : 副本)
        if (w > 0) 总权重 += w;
    // The upper bound is exclusive. With weights 50, 30 and 20, a roll of 79 gives index 1 because
    // 50 + 30 exceeds it, while 80 gives index 2.
    const int r = engine::random::range(0, 总权重);
    int 累计 = 0;
    for (std::size_t i = 0; i < 副本.size(); ++i) {
        if (副本[i] <= 0) continue;
        累计 += 副本[i];
        if (累计 > r) return static_cast<int>(i);
    }
    return 0;
}

void 随机容器物品(int 容器等级, int 最小物品数, int 最大物品数, const 容器列表& 可随机物品,
                  物品列表& 容器物品, const 掉落权重& 权重) {
    // The + 1 makes the maximum reachable, and the extra items come on top of the roll: 2 to 4
    // items with 1 extra gives 3 to 5.
    const int n = engine::random::range(最小物品数, 最大物品数 + 1) + 权重.额外物品数量;
    if (n <= 0) return;
    if (容器等级 < 1 || 容器等级 > static_cast<int>(权重.当前地图概率.size())) {
        engine::log::warning(engine::format("容器等级{0}没有品质权重，不生成物品", 容器等级));
        return;
    }
    const std::vector<int>& 品质权重 = 权重.当前地图概率[容器等级 - 1];
    for (int i = 0; i < n; ++i) {
        const int q = 随机选择品质(品质权重, 权重.福缘);
        // The roll returns an index from 0 while realms count from 1. The fortune bonus applies
        // here too once the realm table has five or more entries.
        const int t = 随机选择品质(权重.物品境界概率, 权重.福缘) + 1;
        engine::log::info(engine::format("本次随机物品境界为{0},品质为{1}", t, q));
        // Qualities 0, 4 and 5 are drawn from every realm; only 1, 2 and 3 must also match the
        // rolled realm.
        const bool 不看境界 = q == 0 || q == 4 || q == 5;
        std::vector<const 物品数据*> 候选;
        for (const 物品数据* 定义 : 可随机物品.可随机物品)
            if (定义 && 定义->品阶 == q && (不看境界 || 定义->境界 == t)) 候选.push_back(定义);
        // A roll without a match is dropped and not repeated, so a container can end up with fewer
        // than n items.
        if (候选.empty()) continue;
        const 物品数据* 选中 = 候选[engine::random::range(0, static_cast<int>(候选.size()))];
        容器物品.push_back(std::make_unique<物品实例>(选中));
    }
}

// Unlike the container roll, the quality is fixed by the caller and the realm plays no part. Two
// different warnings tell an empty list from one without that quality.
const 物品数据* 随机物品(std::span<const 物品数据* const> 物品列表, int 物品品质) {
    if (物品列表.empty()) {
        engine::log::warning("物品列表为空，无法随机选择");
        return nullptr;
    }
    std::vector<const 物品数据*> 候选;
    for (const 物品数据* 定义 : 物品列表)
        if (定义 && 定义->品阶 == 物品品质) 候选.push_back(定义);
    if (候选.empty()) {
        engine::log::warning("没有找到品质为" + 获取品阶名称(物品品质) + "的物品");
        return nullptr;
    }
    return 候选[engine::random::range(0, static_cast<int>(候选.size()))];
}

// Only the size of 品质名称 matters: labels within it come coloured from 获取品阶名称, and those past its
// end read 品质 and the index.
std::string 抽奖概率文本(std::span<const int> 概率权重, std::span<const std::string> 品质名称) {
    if (概率权重.empty()) return "概率数据为空";
    std::string 文本;
    for (std::size_t i = 0; i < 5; ++i) {
        // Weights 30 and 10 at entries 4 and 5 show as one 4.0%. Entries missing from a short
        // array count as 0.
        const int 合并 = i == 4 ? 权重(概率权重, 4) + 权重(概率权重, 5) : 权重(概率权重, i);
        const std::string 标签 =
            i < 品质名称.size() ? 获取品阶名称(static_cast<int>(i)) : engine::format("品质{0}", i);
        // Divides by a fixed 1000, not by the sum, so the shares add up to 100% only when the
        // weights total 1000.
        const float 百分比 = static_cast<float>(合并) / 1000.0f * 100.0f;
        文本 += engine::format("{0}{1:F1}% ", 标签, 百分比);
        if ((i + 1) % 3 == 0 && i != 概率权重.size() - 1) 文本 += "\n";
    }
    return 文本;
}

void 输出所有容器等级概率(const 概率表& 表, int x) {
    if (x < 0 || x >= 概率表::难度数) return;
    static const std::array<std::string, 5> 等级名称{"容器等级一", "容器等级二", "容器等级三",
                                                     "容器等级四", "容器等级五"};
    static const std::vector<std::string> 五种品质{"良品", "灵品", "珍品", "玄品", "绝品"};
    engine::log::info("===== 容器等级概率分布 =====");
    const auto& 数组组 = 表.难度概率[x];
    for (std::size_t k = 0; k < 等级名称.size(); ++k) {
        // A level missing from the table becomes an empty span, which the printout below reports
        // as an empty array.
        const std::span<const int> 数组 =
            k < 数组组.size() ? std::span<const int>(数组组[k]) : std::span<const int>();
        输出单个容器等级概率(等级名称[k], 数组, 五种品质);
    }
    engine::log::info("=========================");
}

void 输出单个容器等级概率(std::string_view 容器等级名称, std::span<const int> 概率数组,
                          std::span<const std::string> 品质名称) {
    const std::string 名称(容器等级名称);
    engine::log::info("===== 容器等级概率分布 =====");
    if (概率数组.empty()) {
        engine::log::info(名称 + " 概率数组为空");
        return;
    }
    // Shares here are relative to the actual sum: 200 out of 800 prints 25.00%. The test that
    // follows keeps the division away from zero.
    const int 总和 = std::accumulate(概率数组.begin(), 概率数组.end(), 0);
    if (总和 <= 0) {
        engine::log::info(名称 + " 总权重为0，无法计算概率");
        return;
    }
    engine::log::info(名称 + " 概率分布:");
    for (std::size_t i = 0; i < 概率数组.size(); ++i) {
        const float 百分比 = static_cast<float>(概率数组[i]) / static_cast<float>(总和) * 100.0f;
        engine::log::info(i < 品质名称.size()
                              ? engine::format("  {0}: {1:F2}%", 品质名称[i], 百分比)
                              : engine::format("  品质{0}: {1:F2}%", i, 百分比));
    }
    engine::log::info("=========================");
}

// ---- Storage ----

占用网格 仓库占用(const 物品列表& 容器物品) {
    占用网格 网格 = 占用网格::按列表(容器物品, 仓库高, 仓库宽);
    for (const auto& 物品 : 容器物品) {
        if (已放置(*物品)) continue;
        engine::log::info("该物品起始列起始行-1：" + 物品->数据->物品名);
        if (auto 位置 = 网格.首次适配(物品->当前高度, 物品->当前宽度))
            网格.占用(位置->起始格, 物品->当前高度, 物品->当前宽度, *物品);
    }
    return 网格;
}

std::optional<适配位置> 仓库检测(const 物品列表& 容器物品, const 物品数据& 新物品) {
    return 仓库检测(仓库占用(容器物品), 新物品);
}

std::optional<适配位置> 仓库检测(const 占用网格& 网格, const 物品数据& 新物品) {
    return 网格.首次适配(新物品.默认高度, 新物品.默认宽度, 适配顺序::原样优先);
}

// ---- Helpers ----

int 容器内物品总价值(const 物品列表& 容器物品) {
    int 总值 = 0;
    for (const auto& 物品 : 容器物品)
        总值 += 物品->物品价值;
    return 总值;
}

engine::Vec2 设置图标大小(const 物品数据& 物品, float 最大宽度, float 最大高度) {
    const float w = static_cast<float>(物品.默认宽度);
    const float h = static_cast<float>(物品.默认高度);
    // The width the picture would have at full box height. In a 100 × 100 box, a 1 × 2 item gives
    // 50 and becomes 50 × 100; a 2 × 1 item gives 200, too wide, and becomes 100 × 50.
    const float a = w / h * 最大高度;
    if (最大宽度 >= a) return {a, 最大高度};
    return {最大宽度, h / w * 最大宽度};
}

}  // namespace 静态工具

// ---- Weight tables ----

namespace {

using engine::json::Json;

// One table read with every problem collected.
class 概率表读取 : public 表格问题 {
  public:
    using 表格问题::表格问题;

    // An array of whole non-negative weights; 长度 > 0 asks for exactly that many.
    std::vector<int> 权重数组(const Json* 值, const std::string& 位置, std::size_t 长度) {
        std::vector<int> 结果;
        if (!值 || !值->is_array() || (长度 > 0 && 值->size() != 长度)) {
            报告(位置, 长度 > 0 ? "应为 " + std::to_string(长度) + " 个非负整数权重"
                                : "应为非负整数权重数组");
            return 结果;
        }
        // A bad entry is reported under its own index and left out. The shortened result is never
        // used, because 加载 discards the new table on any problem.
        for (std::size_t i = 0; i < 值->size(); ++i) {
            const Json& 项 = (*值)[i];
            // The range is tested as long long before narrowing to int. The upper limit also keeps
            // sums small: six entries reach 6,000,000 at most.
            if (项.is_number_integer() && 项.get<long long>() >= 0 &&
                项.get<long long>() <= 1'000'000)
                结果.push_back(项.get<int>());
            else
                报告(位置 + "/" + std::to_string(i), "应为非负整数");
        }
        return 结果;
    }
};

constexpr std::array<const char*, 概率表::难度数> 难度键{"难度一概率", "难度二概率", "难度三概率"};
constexpr const char* 抽奖键 = "抽奖概率数组";

// Gives null for a missing key, which both uses below report as a wrong shape.
const Json* 成员(const Json& 根, const std::string& 键) {
    return 根.contains(键) ? &根[键] : nullptr;
}

}  // namespace

std::string 概率表::默认文件() {
    return engine::paths::join(engine::paths::content(), "tables/loot_weights.json");
}

加载问题列表 概率表::加载(const std::string& 文件, 概率表& 结果) {
    概率表读取 读取(文件);
    const auto 解析 = 读取.读取对象(文件);
    if (!解析) return 读取.取出();
    const Json& 根 = *解析;
    概率表 新表;
    for (int d = 0; d < 难度数; ++d) {
        const std::string 键 = 难度键[d];
        const Json* 等级组 = 成员(根, 键);
        // The count is checked before the loop indexes the group. A wrong group is skipped so that
        // the remaining difficulties are still checked.
        if (!等级组 || !等级组->is_array() || 等级组->size() != 容器等级数) {
            读取.报告("/" + 键, "应为 5 个数组，容器等级一到五各一个");
            continue;
        }
        for (std::size_t k = 0; k < 容器等级数; ++k)
            新表.难度概率[d].push_back(
                读取.权重数组(&(*等级组)[k], "/" + 键 + "/" + std::to_string(k), 品阶数));
    }
    新表.抽奖概率数组 = 读取.权重数组(成员(根, 抽奖键), std::string("/") + 抽奖键, 品阶数);
    // A misspelt key therefore shows up twice, once as missing and once as unknown.
    读取.检查未知键(根, {难度键[0], 难度键[1], 难度键[2], 抽奖键});
    if (读取.有问题()) return 读取.取出();
    结果 = std::move(新表);
    return {};
}
