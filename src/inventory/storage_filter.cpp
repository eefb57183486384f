#include "inventory/storage_filter.h"

#include <algorithm>
#include <array>

#include "data/item_definition.h"
#include "data/static_tools.h"

namespace {

// The kinds' names by 物品类型 (1..10); 0 is every kind.
constexpr std::array<std::string_view, 11> 类别名称{"全部类别", "材料", "丹药",     "法宝",
                                                    "阵盘",     "符箓", "功法玉简", "术法玉简",
                                                    "食物",     "配方", "信物"};
constexpr int 品质档数 = 5;  // 良品 … 绝品

bool 是空白(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

bool 储物筛选::生效() const {
    return 类别 != 0 || 品质 >= 0 || !名称.empty();
}

bool 储物筛选::符合(const 物品实例& 物品) const {
    if (!物品.数据) return false;
    if (类别 != 0 && 物品.数据->物品类型 != 类别) return false;
    if (品质 >= 0 && std::min(物品.品阶, 品质档数 - 1) != 品质) return false;
    return 名称.empty() || 物品.数据->物品名.find(名称) != std::string::npos;
}

void 储物筛选::下一类别() {
    类别 = (类别 + 1) % static_cast<int>(类别名称.size());
}

void 储物筛选::下一品质() {
    品质 = 品质 + 1 >= 品质档数 ? -1 : 品质 + 1;
}

void 储物筛选::设置名称(std::string_view 文字) {
    while (!文字.empty() && 是空白(文字.front()))
        文字.remove_prefix(1);
    while (!文字.empty() && 是空白(文字.back()))
        文字.remove_suffix(1);
    名称 = std::string(文字);
}

std::string 储物筛选::类别文字() const {
    return std::string(类别名称[static_cast<std::size_t>(类别)]);
}

std::string 储物筛选::品质文字() const {
    return 品质 < 0 ? "全部品质" : std::string(静态工具::品质名称[static_cast<std::size_t>(品质)]);
}

int 符合数(const 储物筛选& 筛选, const 物品列表& 列表) {
    return static_cast<int>(
        std::ranges::count_if(列表, [&](const auto& 物品) { return 物品 && 筛选.符合(*物品); }));
}
