#pragma once
// What the storage screen's filter asks of an item: a kind (物品类型), a quality and a part
// of the name, each "any" by default. The screen dims what does not match on every
// warehouse page and counts the matches of each page on its button.
#include <string>
#include <string_view>

#include "data/item_instance.h"

struct 储物筛选 {
    int 类别 = 0;      // 物品类型 1..10, 0 for every kind
    int 品质 = -1;     // 品阶 0..4 (4 also takes 5, which shares its name), -1 for every quality
    std::string 名称;  // a part of the item's name, blanks trimmed; "" for any

    // Whether anything is asked.
    bool 生效() const;
    bool 符合(const 物品实例& 物品) const;
    // The next kind or quality, round to "any" after the last.
    void 下一类别();
    void 下一品质();
    void 设置名称(std::string_view 文字);
    std::string 类别文字() const;  // "全部类别", "丹药", …
    std::string 品质文字() const;  // "全部品质", "良品", …
};

// How many items of the list match.
int 符合数(const 储物筛选& 筛选, const 物品列表& 列表);
