#include "player/player_state.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/format.h"
#include "engine/log.h"

namespace {

// 值 / 100 of the pool's maximum, in single precision and truncated, as the percentage
// names of the vocabulary use it.
int 百分比数量(int 值, int 基数) {
    const float 比例 = static_cast<float>(值) / 100.0f;
    return static_cast<int>(比例 * static_cast<float>(基数));
}

// ---- The names 改变属性 and 查询属性 know besides the attribute table's ----
using 变更规则 = void (*)(玩家数据&, int);

// Makes one function per target member, so these map entries need no code of their own. The sum is
// not clamped and may go below zero.
template <int 本轮修正::*目标>
void 加(玩家数据& 玩家, int 值) {
    玩家.*目标 += 值;
}

// With 升级所需修为 at 250, a 值 of 15 adds 37, as 37.5 is truncated; a loss stops at 0.
void 改修为百分比(玩家数据& 玩家, int 值) {
    玩家.当前修为 = std::max(0, 玩家.当前修为 + 百分比数量(值, 玩家.升级所需修为));
}

// Time only runs in a realm; at home there is no countdown to change.
void 改副本时间(玩家数据& 玩家, int 值) {
    if (!玩家.当前副本) return;
    const float 剩余 = 玩家.当前副本->剩余时间() + static_cast<float>(值);
    玩家.当前副本->设置剩余时间(剩余 <= 0 ? 0.0f : 剩余);
}

const std::unordered_map<std::string_view, 变更规则>& 变更表() {
    using P = 本轮修正;
    // The keys are views of string literals, which live as long as the program; a key taken from a
    // temporary string would dangle.
    static const std::unordered_map<std::string_view, 变更规则> 表{
        {"修为值百分比", &改修为百分比},
        {"额外时间", &加<&P::额外时间>},
        {"额外物品数量", &加<&P::额外物品数量>},
        {"修为值加成", &加<&P::修为值加成>},
        {"真意值加成", &加<&P::真意值加成>},
        {"节点移动速度", &加<&P::节点移动速度>},
        {"副本时间", &改副本时间},
    };
    return 表;
}

// Adds to a saved number the table lets change by name; false for any other name.
bool 改变玩家数值(玩家数值& 数值, std::string_view 名称, int 值) {
    for (const 属性表::数值条目& 行 : 属性表::数值行) {
        if (行.改变 == 属性表::不可 || 名称 != 行.名称) continue;
        int& 目标 = 数值.*行.成员;
        目标 += 值;
        // Only rows marked 加减不低于零 stop at zero: 5 changed by -8 becomes 0 there and -3 in the
        // other changeable rows.
        if (行.改变 == 属性表::加减不低于零) 目标 = std::max(0, 目标);
        return true;
    }
    return false;
}

using 查询规则 = int (*)(const 玩家数据&);

template <int 修士属性::*上限, int 修士属性::*当前>
int 读百分比(const 玩家数据& 玩家) {
    if (玩家.*上限 == 0) return 0;
    // Widened to 64 bits before the multiplication, because 当前 * 100 leaves a 32-bit int's range
    // above about 21 million. The quotient is truncated, so 199 of 200 reads 99.
    return static_cast<int>(std::int64_t{玩家.*当前} * 100 / 玩家.*上限);
}

int 读神识(const 玩家数据& 玩家) {
    return 玩家.神识上限;
}

int 读副本时间(const 玩家数据& 玩家) {
    return 玩家.当前副本 ? static_cast<int>(玩家.当前副本->剩余时间()) : 0;
}

int 读本轮击杀数(const 玩家数据& 玩家) {
    return 玩家.当前副本 ? 玩家.当前副本->本轮击杀数() : 0;
}

int 读仓库总价值(const 玩家数据& 玩家) {
    return 玩家.仓库总价值查询();
}

const std::unordered_map<std::string_view, 查询规则>& 查询表() {
    using P = 修士属性;
    static const std::unordered_map<std::string_view, 查询规则> 表{
        {"当前气血百分比", &读百分比<&P::气血上限, &P::当前气血>},
        {"当前法力百分比", &读百分比<&P::法力上限, &P::当前法力>},
        {"神识", &读神识},
        {"本轮击杀数", &读本轮击杀数},
        {"副本时间", &读副本时间},
        {"仓库总价值", &读仓库总价值},
    };
    return 表;
}

// A number the table lets the player ask for by name; nullptr for any other name.
const int* 可问数值(const 玩家数据& 玩家, std::string_view 名称) {
    for (const 属性表::属性条目& 行 : 属性表::属性行)
        if (行.可(属性表::可问) && 名称 == 行.名称) return &(玩家.*行.成员);
    for (const 属性表::数值条目& 行 : 属性表::数值行)
        if (行.可(属性表::可问) && 名称 == 行.名称) return &(玩家.*行.成员);
    return nullptr;
}

// An entry of a per-level array; 0 past its end, so a level the content does not cover
// adds nothing instead of reading out of bounds.
int 按等级(const std::vector<int>& 数组, int 等级) {
    if (等级 < 0 || static_cast<std::size_t>(等级) >= 数组.size()) return 0;
    return 数组[static_cast<std::size_t>(等级)];
}

// The list keeps ownership; the pointer is good only while the instance stays in it.
物品实例* 首个(const 物品列表& 列表, const 物品数据* 物品) {
    for (const auto& 实例 : 列表)
        if (实例->数据 == 物品) return 实例.get();
    return nullptr;
}

}  // namespace

玩家数据::玩家数据() {
    仓库();
}

void 玩家数据::使用表格(const 玩家表格& 表格) {
    背包宽高 = 表格.背包宽高;
    命匣宽高 = 表格.命匣宽高;
    法宝栏宽高 = 表格.法宝栏宽高;
    立绘组 = 表格.立绘组;
    设置人物头像();
}

void 玩家数据::仓库() {
    // The pointers lead to this object's own lists, and their order is the order in which
    // 在仓库中使用该物品 searches.
    所有仓库 = {&一号仓库, &二号仓库, &三号仓库, &四号仓库, &五号仓库, &六号仓库};
}

// Copies the maxima as they stand, so it has to come after whatever sets them.
void 玩家数据::初始化状态() {
    当前法力 = 法力上限;
    当前气血 = 气血上限;
    当前神识 = 神识上限;
}

void 玩家数据::改变属性(std::string_view 属性, int 值) {
    if (属性 == "灵石") {
        总账.改变属性(属性, 值, 账目::按名改变);
        return;
    }
    if (改变修士属性(*this, 属性, 值, false) || 改变玩家数值(*this, 属性, 值)) return;
    const auto& 表 = 变更表();
    if (auto 位置 = 表.find(属性); 位置 != 表.end()) {
        位置->second(*this, 值);
    } else {
        engine::log::warning("未处理的属性变更: " + std::string(属性));
    }
}

// Asks the same tables as 查询属性, without reading a value or logging. A new source of names there
// has to be added here too.
bool 玩家数据::可查询属性(std::string_view 属性) {
    const auto 同名 = [&](const auto& 行) { return 行.可(属性表::可问) && 属性 == 行.名称; };
    return std::ranges::any_of(属性表::属性行, 同名) || std::ranges::any_of(属性表::数值行, 同名) ||
           查询表().contains(属性);
}

int 玩家数据::查询属性(std::string_view 属性) const {
    if (const int* 数值 = 可问数值(*this, 属性)) return *数值;
    const auto& 表 = 查询表();
    if (auto 位置 = 表.find(属性); 位置 != 表.end()) return 位置->second(*this);
    engine::log::warning("未处理的属性查询: " + std::string(属性));
    return 0;
}

bool 玩家数据::可改变属性(std::string_view 属性) {
    const auto 属性可变 = [&](const 属性表::属性条目& 行) {
        return 行.改变名 && 属性 == 行.改变名;
    };
    const auto 池可变 = [&](const 属性表::资源池& 池) {
        return 属性 == 池.当前名 || 属性 == 池.百分比名 || 属性 == 池.上限名;
    };
    const auto 数值可变 = [&](const 属性表::数值条目& 行) {
        return 行.改变 != 属性表::不可 && 属性 == 行.名称;
    };
    return std::ranges::any_of(属性表::属性行, 属性可变) ||
           std::ranges::any_of(属性表::资源池行, 池可变) ||
           std::ranges::any_of(属性表::数值行, 数值可变) || 变更表().contains(属性);
}

void 玩家数据::计算战力() {
    int 术法战力 = 0;
    for (const auto& 术法 : 已装配术法)
        术法战力 += 计算功法战力(术法.get());
    // Each share is cut to an int on its own before the sum: 气血上限 1001 gives 600 + 500 = 1100.
    const int 气血项 = static_cast<int>(气血上限 * 0.6) + 500;
    const int 法力项 = static_cast<int>(法力上限 * 0.3);
    战力 = (灵根 + 遁速 + 施法速度 + 施法威力) * 10 + 护体值 + 体魄 * 30 + 气血项 + 法力项 +
           (异常抵抗 + 异常命中) * 5 + 术法战力 + 计算法宝战力() - 3560;
}

int 玩家数据::计算功法战力(const 功法实例* 功法) const {
    if (!功法 || !功法->功法数据) return 0;
    struct 系数 {
        int 每级, 基础;
    };
    // By the technique's quality 1..3; any other quality rates as the highest.
    static constexpr 系数 表[]{{20, 100}, {70, 350}, {180, 700}, {250, 1000}};
    const int q = 功法->功法数据->品阶;
    const 系数 c = (q >= 1 && q <= 3) ? 表[q - 1] : 表[3];
    // Quality 2 at level 3 gives 70 * 3 + 350 = 560.
    return c.每级 * 功法->等级 + c.基础;
}

int 玩家数据::计算法宝战力() const {
    int 总和 = 0;
    for (const auto& 法宝 : 玩家法宝袋)
        总和 += 法宝->境界 * 200 + 法宝->品阶 * 50;
    return 总和;
}

int 玩家数据::仓库总价值查询() const {
    int 总和 = 0;
    for (const 物品列表* 列表 : 所有仓库)
        for (const auto& 物品 : *列表)
            总和 += 物品->物品价值;
    return 总和;
}

int 玩家数据::本轮收获() const {
    return 当前副本 ? std::max(0, 携带物品总价值() - 当前副本->带入物品价值()) : 0;
}

int 玩家数据::携带物品总价值() const {
    int 总和 = 0;
    for (const 物品列表* 列表 : {&玩家背包, &玩家命匣, &玩家法宝袋})
        for (const auto& 物品 : *列表)
            总和 += 物品->物品价值;
    return 总和;
}

// Counts instances in the warehouses only; the backpack is left out, while 仓库中是否有物品 does look
// there.
int 玩家数据::计算物品总数(const 物品数据* 目标物品) const {
    if (!目标物品) return 0;
    int 数量 = 0;
    for (const 物品列表* 列表 : 所有仓库)
        数量 += static_cast<int>(std::count_if(
            列表->begin(), 列表->end(), [&](const auto& 物品) { return 物品->数据 == 目标物品; }));
    return 数量;
}

int 玩家数据::计算材料总数(const 物品数据* 材料) const {
    if (!材料) return 0;
    int 数量 = 0;
    for (const 物品列表* 列表 : 所有仓库)
        数量 += static_cast<int>(std::count_if(列表->begin(), 列表->end(), [&](const auto& 物品) {
            return 物品->数据 == 材料 && !物品->已锁定;
        }));
    return 数量;
}

bool 玩家数据::仓库中是否有物品(const 物品数据* 物品) const {
    if (!物品) return false;
    for (const 物品列表* 列表 : 所有仓库)
        if (首个(*列表, 物品)) return true;
    return 首个(玩家背包, 物品) != nullptr;
}

bool 玩家数据::背包中是否有物品(const 物品数据* 物品) const {
    return 物品 && 首个(玩家背包, 物品) != nullptr;
}

std::unique_ptr<物品实例> 玩家数据::在仓库中使用该物品(const 物品数据* 物品) {
    if (!物品) return nullptr;
    for (物品列表* 列表 : 所有仓库)
        if (首个(*列表, 物品)) return 用掉一次(*列表, 物品);
    return 在背包中使用该物品(物品);
}

std::unique_ptr<物品实例> 玩家数据::在背包中使用该物品(const 物品数据* 物品) {
    if (物品 && 首个(玩家背包, 物品)) return 用掉一次(玩家背包, 物品);
    return nullptr;
}

std::unique_ptr<物品实例> 玩家数据::用掉一次(物品列表& 列表, const 物品数据* 物品) {
    物品实例* 实例 = 首个(列表, 物品);
    std::unique_ptr<物品实例> 耗尽 = 实例->减少耐久(列表);
    // An exhausted item is gone: it must not stay ticked for selling either.
    if (耗尽) std::erase(待售出物品, 耗尽.get());
    return 耗尽;
}

void 玩家数据::装配功法效果(const 功法实例& gf) {
    应用功法效果(gf, 1);
}

void 玩家数据::卸除功法效果(const 功法实例& gf) {
    应用功法效果(gf, -1);
}

// 符号 is 1 to put the effect on and -1 to take it off. 等级 must be the same both times: with values
// {5, 8}, level 1 adds 8 and later removes 8, while a level changed in between would remove a
// different amount.
void 玩家数据::应用功法效果(const 功法实例& gf, int 符号) {
    if (!gf.功法数据) return;
    const 功法数据& 定义 = *gf.功法数据;
    const int L = gf.等级;
    施法威力 += 符号 * 按等级(定义.施法威力, L);
    护体值 += 符号 * 按等级(定义.护体值, L);
    for (const 功法附加属性& 附加 : 定义.附加属性)
        改变属性(附加.属性名称, 符号 * 按等级(附加.属性值, L));
}

void 玩家数据::设置人物头像() {
    // Without portraits 立绘编号 is left alone, so a number set before the tables arrive survives
    // until 使用表格 calls this again.
    if (立绘组.empty()) {
        人物头像.clear();
        return;
    }
    if (立绘编号 < 0 || static_cast<std::size_t>(立绘编号) >= 立绘组.size()) {
        engine::log::warning("立绘编号超出范围: " + std::to_string(立绘编号) + "，改用第一幅立绘");
        立绘编号 = 0;
    }
    人物头像 = 立绘组[static_cast<std::size_t>(立绘编号)];
}

std::string 幻境剩余时间文本(float 秒) {
    return engine::format("幻境剩余时间:{0:f0}", std::max(0.0f, 秒));
}

std::string 幻境剩余时间文本(const 玩家数据* 玩家) {
    return 玩家 && 玩家->当前副本 ? 幻境剩余时间文本(玩家->当前副本->剩余时间()) : std::string();
}
