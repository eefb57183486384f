#pragma once
// The kinds of item record, named once: the 类别 a record gives (its kind's name in
// messages too), the category codes (物品类型) it may carry and the codes whose rules need
// it. The reader (data/definition_kinds.cpp), the category checks (data/content_checks.cpp)
// and the reference messages (data/record_reader.h) all walk this table.
#include <initializer_list>
#include <string_view>
#include <tuple>

#include "data/item_definition.h"

// A set of category codes (each below 32).
class 类别代码集 {
  public:
    static constexpr 类别代码集 全部() { return 类别代码集(~0u); }
    constexpr 类别代码集(std::initializer_list<int> 代码) {
        for (int c : 代码)
            位_ |= 1u << c;
    }
    constexpr bool 含(int 代码) const { return 代码 >= 0 && 代码 < 32 && (位_ >> 代码 & 1u); }

  private:
    explicit constexpr 类别代码集(unsigned 位) : 位_(位) {}
    unsigned 位_ = 0;
};

template <class T>
struct 物品种类 {
    using 记录 = T;
    std::string_view 名称;
    类别代码集 允许代码;
    类别代码集 必需代码;
};

// The plain item first: a record without 类别 is one, and it may carry any code.
inline constexpr std::tuple 物品种类表{
    物品种类<物品数据>{"物品数据", 类别代码集::全部(), {}},
    物品种类<丹药数据>{"丹药数据", {物品类别::丹药}, {物品类别::丹药}},
    物品种类<功法玉简>{"功法玉简",
                       {物品类别::功法玉简, 物品类别::术法玉简},
                       {物品类别::功法玉简, 物品类别::术法玉简}},
    物品种类<法宝数据>{"法宝数据", {物品类别::法宝}, {物品类别::法宝}},
    物品种类<食物数据>{"食物数据", {物品类别::食物}, {物品类别::食物}},
    物品种类<配方物品>{
        "配方物品", {物品类别::配方, 物品类别::阵盘, 物品类别::符箓}, {物品类别::配方}},
};

// Calls 做(种类) for each kind in table order.
template <class F>
constexpr void 逐个物品种类(F&& 做) {
    std::apply([&](const auto&... 种类) { (做(种类), ...); }, 物品种类表);
}
