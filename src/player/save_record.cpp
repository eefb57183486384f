#include "player/save_record.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <variant>

#include "data/item_instance.h"
#include "data/technique_instance.h"
#include "engine/json.h"
#include "engine/json_writer.h"
#include "engine/log.h"
#include "player/player_name.h"

物品实例存档::物品实例存档(const 物品实例& 物品)
    : 物品ID(物品.数据 ? 物品.数据->ID : 0),
      剩余使用次数(物品.剩余使用次数),
      最大耐久(物品.最大耐久),
      物品价值(物品.物品价值),
      境界(物品.境界),
      品阶(物品.品阶),
      是否旋转(物品.是否旋转),
      起始列(物品.起始列),
      起始行(物品.起始行),
      当前宽度(物品.当前宽度),
      当前高度(物品.当前高度),
      是否揭示(物品.是否揭示),
      物品名(物品.数据 ? 物品.数据->物品名 : std::string{}),
      已锁定(物品.已锁定) {}

功法实例存档::功法实例存档(const 功法实例& 功法)
    : 功法名称(功法.功法数据 ? 功法.功法数据->名称 : std::string{}),
      等级(功法.等级),
      当前真意值(功法.当前真意值) {}

// Resets 已兑换码 and the two base parts, each assigned whole through its cast. The other lists are
// left as they are, so the result is a new game only on a freshly constructed record.
void 玩家数据存档::初始化默认数据() {
    已兑换码.clear();
    static_cast<修士属性&>(*this) = 修士属性::新档();
    static_cast<玩家数值&>(*this) = 玩家数值::新档();
}

namespace {

using engine::json::Json;

// One key of a record and the member it is written from and read into.
template <class R>
struct 字段 {
    const char* 键;
    std::variant<int R::*, bool R::*, std::string R::*, std::vector<std::string> R::*,
                 std::vector<物品实例存档> R::*, std::vector<功法实例存档> R::*,
                 std::vector<幻境历程条目> R::*, std::vector<图鉴条目> R::*>
        成员;
};

using 物 = 物品实例存档;
constexpr 字段<物> 物品字段[]{
    {"物品ID", &物::物品ID},     {"剩余使用次数", &物::剩余使用次数},
    {"最大耐久", &物::最大耐久}, {"物品价值", &物::物品价值},
    {"境界", &物::境界},         {"品阶", &物::品阶},
    {"是否旋转", &物::是否旋转}, {"起始列", &物::起始列},
    {"起始行", &物::起始行},     {"当前宽度", &物::当前宽度},
    {"当前高度", &物::当前高度}, {"是否揭示", &物::是否揭示},
    {"物品名", &物::物品名},     {"已锁定", &物::已锁定},
};

using 功 = 功法实例存档;
constexpr 字段<功> 功法字段[]{
    {"功法名称", &功::功法名称},
    {"等级", &功::等级},
    {"当前真意值", &功::当前真意值},
};

using 历 = 幻境历程条目;
constexpr 字段<历> 历程字段[]{
    {"幻境", &历::幻境},         {"难度", &历::难度},     {"用时", &历::用时},
    {"搜刮数", &历::搜刮数},     {"击杀数", &历::击杀数}, {"带入价值", &历::带入价值},
    {"带出价值", &历::带出价值}, {"结局", &历::结局},     {"撤离成功", &历::撤离成功},
    {"日期", &历::日期},
};

using 鉴 = 图鉴条目;
constexpr 字段<鉴> 图鉴字段[]{
    {"类别", &鉴::类别},         {"名称", &鉴::名称}, {"次数", &鉴::次数},
    {"首见日期", &鉴::首见日期}, {"来处", &鉴::来处},
};

// The player record in file order: the lists, then the rows of the attribute table.
using 存 = 玩家数据存档;
constexpr 字段<存> 存档字段[]{
    {"已解锁配方名称列表", &存::已解锁配方名称列表},
    {"自动购买配方名称列表", &存::自动购买配方名称列表},
    {"随机商品列表", &存::随机商品列表},
    {"已兑换码", &存::已兑换码},
    {"一号仓库", &存::一号仓库},
    {"二号仓库", &存::二号仓库},
    {"三号仓库", &存::三号仓库},
    {"四号仓库", &存::四号仓库},
    {"五号仓库", &存::五号仓库},
    {"六号仓库", &存::六号仓库},
    {"玩家背包", &存::玩家背包},
    {"玩家命匣", &存::玩家命匣},
    {"玩家法宝袋", &存::玩家法宝袋},
    {"已习得功法", &存::已习得功法},
    {"已装配功法", &存::已装配功法},
    {"已装配术法", &存::已装配术法},
#define XUANMING_ATTRIBUTE(成员, ...) {#成员, static_cast<int 存::*>(&存::成员)},
#define XUANMING_NUMBER(成员, 键, ...) {键, static_cast<int 存::*>(&存::成员)},
#define XUANMING_FIELD(类型, 成员, ...) {#成员, static_cast<类型 存::*>(&存::成员)},
    XUANMING_ATTRIBUTE_TABLE(XUANMING_ATTRIBUTE, XUANMING_NUMBER, XUANMING_FIELD, XUANMING_FIELD)
#undef XUANMING_ATTRIBUTE
#undef XUANMING_NUMBER
#undef XUANMING_FIELD
};
static_assert(std::size(存档字段) == 98);

// ---- Writing: straight into the text, in table order ----
using engine::json::PrettyWriter;

template <class R, std::size_t N>
void 写记录(PrettyWriter& 写, const R& 记录, const 字段<R> (&表)[N]);

void 写值(PrettyWriter& 写, int 值) {
    写.value(值);
}
void 写值(PrettyWriter& 写, bool 值) {
    写.value(值);
}
void 写值(PrettyWriter& 写, const std::string& 值) {
    写.value(std::string_view(值));
}
void 写值(PrettyWriter& 写, const 物品实例存档& 值) {
    写记录(写, 值, 物品字段);
}
void 写值(PrettyWriter& 写, const 功法实例存档& 值) {
    写记录(写, 值, 功法字段);
}
void 写值(PrettyWriter& 写, const 幻境历程条目& 值) {
    写记录(写, 值, 历程字段);
}
void 写值(PrettyWriter& 写, const 图鉴条目& 值) {
    写记录(写, 值, 图鉴字段);
}
template <class T>
void 写值(PrettyWriter& 写, const std::vector<T>& 列表) {
    写.begin_array();
    for (const T& 值 : 列表)
        写值(写, 值);
    写.end_array();
}

template <class R, std::size_t N>
void 写记录(PrettyWriter& 写, const R& 记录, const 字段<R> (&表)[N]) {
    写.begin_object();
    for (const 字段<R>& f : 表) {
        写.key(f.键);
        std::visit([&](auto 成员) { 写值(写, 记录.*成员); }, f.成员);
    }
    写.end_object();
}

// ---- Reading: lenient, a value of the wrong kind is read as if absent ----

// Where in the file a value is, and the list of values read otherwise than written.
struct 读取位置 {
    std::string 路径;
    std::vector<std::string>* 修正;

    // The 境界 of entry 2 in 一号仓库 gets the path "/一号仓库/2/境界". The list pointer is handed on, so
    // nested values report to the same list.
    读取位置 下级(std::string_view 键) const { return {路径 + "/" + std::string(键), 修正}; }
};

void 已修正(const 读取位置& 位置, const char* 说明) {
    engine::log::warning(说明 + 位置.路径);
    if (位置.修正) 位置.修正->push_back(位置.路径);
}
void 类型不符(const 读取位置& 位置) {
    已修正(位置, "存档字段类型不符，按缺省值读取: ");
}

template <class R, std::size_t N>
void 读记录(const Json& 对象, R& 记录, const 字段<R> (&表)[N], const 读取位置& 位置);

// Numbers are 32-bit: a fraction is cut toward zero, a number out of range is held at
// the nearest end instead of wrapping.
bool 读值(const Json& 值, int& 目标, const 读取位置& 位置) {
    if (!值.is_number() || !std::isfinite(值.get<double>())) return false;
    constexpr long long 整数最小 = std::numeric_limits<int>::min();
    constexpr long long 整数最大 = std::numeric_limits<int>::max();
    if (值.is_number_unsigned() ? 值.get<unsigned long long>() <= 整数最大
                                : 值.is_number_integer() && 值.get<long long>() >= 整数最小 &&
                                      值.get<long long>() <= 整数最大) {
        目标 = static_cast<int>(值.get<long long>());
        return true;
    }
    const double 截断 =
        std::clamp(std::trunc(值.get<double>()), double(整数最小), double(整数最大));
    目标 = static_cast<int>(截断);
    已修正(位置, "存档数值不是 32 位整数，已取整或截至范围内: ");
    return true;
}
bool 读值(const Json& 值, bool& 目标, const 读取位置&) {
    if (!值.is_boolean()) return false;
    目标 = 值.get<bool>();
    return true;
}
bool 读值(const Json& 值, std::string& 目标, const 读取位置&) {
    if (!值.is_string()) return false;
    目标 = 值.get<std::string>();
    return true;
}
bool 读值(const Json& 值, 物品实例存档& 目标, const 读取位置& 位置) {
    if (!值.is_object()) return false;
    读记录(值, 目标, 物品字段, 位置);
    return true;
}
bool 读值(const Json& 值, 功法实例存档& 目标, const 读取位置& 位置) {
    if (!值.is_object()) return false;
    读记录(值, 目标, 功法字段, 位置);
    return true;
}
bool 读值(const Json& 值, 幻境历程条目& 目标, const 读取位置& 位置) {
    if (!值.is_object()) return false;
    读记录(值, 目标, 历程字段, 位置);
    return true;
}
bool 读值(const Json& 值, 图鉴条目& 目标, const 读取位置& 位置) {
    if (!值.is_object()) return false;
    读记录(值, 目标, 图鉴字段, 位置);
    return true;
}
// A list keeps every entry that can be read; a broken entry is skipped with a warning.
template <class T>
bool 读值(const Json& 值, std::vector<T>& 目标, const 读取位置& 位置) {
    if (!值.is_array()) return false;
    目标.clear();
    for (std::size_t i = 0; i < 值.size(); ++i) {
        const 读取位置 项 = 位置.下级(std::to_string(i));
        T 条目{};
        if (读值(值[i], 条目, 项))
            目标.push_back(std::move(条目));
        else
            类型不符(项);
    }
    return true;
}

template <class R, std::size_t N>
void 读记录(const Json& 对象, R& 记录, const 字段<R> (&表)[N], const 读取位置& 位置) {
    for (const 字段<R>& f : 表) {
        auto 位置值 = 对象.find(f.键);
        // A missing key or a null keeps the default silently; it is not counted among the altered
        // values.
        if (位置值 == 对象.end() || 位置值->is_null()) continue;
        const 读取位置 子位置 = 位置.下级(f.键);
        std::visit(
            [&](auto 成员) {
                auto& 目标 = 记录.*成员;
                auto 读出 = std::remove_reference_t<decltype(目标)>{};
                if (读值(*位置值, 读出, 子位置))
                    目标 = std::move(读出);
                else
                    类型不符(子位置);
            },
            f.成员);
    }
}

}  // namespace

std::string 玩家数据存档::转换为文本() const {
    PrettyWriter 写;
    // About 430 bytes per item record, 3 KB for the rest.
    std::size_t 物品数 = 0;
    for (const auto* 列表 : {&一号仓库, &二号仓库, &三号仓库, &四号仓库, &五号仓库, &六号仓库,
                             &玩家背包, &玩家命匣, &玩家法宝袋})
        物品数 += 列表->size();
    写.reserve(3072 + 物品数 * 448);
    写记录(写, *this, 存档字段);
    return 写.take();
}

std::optional<玩家数据存档> 玩家数据存档::从文本读取(const std::string& 文本, std::string* 错误,
                                                     std::vector<std::string>* 修正) {
    // A number beyond any range is held like one beyond 32 bits, not the whole file lost.
    const engine::json::ParseResult 解析 =
        engine::json::parse(文本, engine::json::HugeNumbers::held);
    if (!解析.value || !解析.value->is_object()) {
        if (错误) *错误 = 解析.value ? "不是 JSON 对象" : 解析.error;
        return std::nullopt;
    }
    玩家数据存档 记录;
    const 读取位置 位置{"", 修正};
    读记录(*解析.value, 记录, 存档字段, 位置);
    // The name is the player's own text: cleaned as the rename box cleans it.
    if (std::string 姓名 = 整理姓名(记录.姓名); 姓名 != 记录.姓名) {
        记录.姓名 = std::move(姓名);
        已修正(位置.下级("姓名"), "存档姓名过长或含控制字符、标记，已整理: ");
    }
    // Counts and spirit stones are never negative: one read so is held at 0.
    for (const auto& 行 : 属性表::数值行)
        if (行.新档值 >= 0 && 记录.*行.成员 < 0) {
            记录.*行.成员 = 0;
            已修正(位置.下级(行.键), "存档数值不应为负，已按 0 读取: ");
        }
    return 记录;
}
