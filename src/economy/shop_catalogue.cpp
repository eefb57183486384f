#include "economy/shop_catalogue.h"

#include <array>
#include <optional>
#include <string_view>

#include "data/definition_store.h"
#include "data/table_problems.h"
#include "engine/json.h"
#include "engine/paths.h"

namespace {

using engine::json::Json;

// Order matters: 加载 picks the keys by index 0 to 4. The same array is the list of known keys for
// 检查未知键.
constexpr std::array<std::string_view, 5> 货单键{"必需商品", "所有商品", "抽奖物品", "分类",
                                                 "抽奖次数"};

std::vector<const 物品数据*> 读取名单(const Json& 根, std::string_view 键名, const 定义库& 库,
                                      表格问题& 问题) {
    const std::string 键(键名);
    std::vector<const 物品数据*> 结果;
    if (!根.contains(键) || !根[键].is_array()) {
        问题.报告("/" + 键, "应为物品资源名数组");
        return 结果;
    }
    const Json& 名单 = 根[键];
    for (std::size_t i = 0; i < 名单.size(); ++i) {
        const std::string 位置 = "/" + 键 + "/" + std::to_string(i);
        if (!名单[i].is_string()) {
            问题.报告(位置, "应为物品资源名");
            continue;
        }
        const std::string 名称 = 名单[i].get<std::string>();
        if (const 物品数据* 物品 = 库.物品.查找(名称))
            结果.push_back(物品);
        else
            问题.报告(位置, "找不到物品 \"" + 名称 + "\"");
    }
    return 结果;
}

// Whole numbers of at least 1.
std::vector<int> 读取正整数(const Json& 根, std::string_view 键名, 表格问题& 问题) {
    const std::string 键(键名);
    std::vector<int> 结果;
    if (!根.contains(键) || !根[键].is_array()) {
        问题.报告("/" + 键, "应为正整数数组");
        return 结果;
    }
    const Json& 数组 = 根[键];
    for (std::size_t i = 0; i < 数组.size(); ++i) {
        // Accepts 1 to 1000 inclusive. The range is tested as long long before the value is
        // narrowed to int, so a huge number is reported instead of wrapping.
        if (数组[i].is_number_integer() && 数组[i].get<long long>() >= 1 &&
            数组[i].get<long long>() <= 1000)
            结果.push_back(数组[i].get<int>());
        else
            问题.报告("/" + 键 + "/" + std::to_string(i), "应为正整数");
    }
    return 结果;
}

}  // namespace

std::string 商会货单::默认文件() {
    return engine::paths::join(engine::paths::content(), "tables/merchant_guild.json");
}

加载问题列表 商会货单::加载(const std::string& 文件, const 定义库& 库, 商会货单& 结果) {
    表格问题 问题(文件);
    const std::optional<Json> 文档 = 问题.读取对象(文件);
    // Without a readable object there are no keys to check, so only the reading problems are
    // returned.
    if (!文档) return 问题.取出();
    const Json& 根 = *文档;
    商会货单 新货单;
    新货单.必需商品 = 读取名单(根, 货单键[0], 库, 问题);
    新货单.所有商品 = 读取名单(根, 货单键[1], 库, 问题);
    新货单.抽奖物品 = 读取名单(根, 货单键[2], 库, 问题);
    新货单.分类 = 读取正整数(根, 货单键[3], 问题);
    新货单.抽奖次数 = 读取正整数(根, 货单键[4], 问题);
    问题.检查未知键(根, 货单键);
    if (问题.有问题()) return 问题.取出();
    // Reached only with no problem recorded; an empty return list means success.
    结果 = std::move(新货单);
    return {};
}
