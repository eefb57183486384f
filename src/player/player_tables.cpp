#include "player/player_tables.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "data/content_files.h"
#include "data/definition_store.h"
#include "data/item_definition.h"
#include "data/table_problems.h"
#include "engine/json.h"
#include "engine/paths.h"

namespace {

using engine::json::Json;

// Each grid table needs an entry for every level its upgrades can reach: the backpack
// goes up to level 4, the casket to 3, the treasure bag to 2 (two breakthroughs).
struct 网格表说明 {
    // The key, the member it fills and the shortest accepted length; one loop in 加载 handles the
    // three grids from these rows.
    std::string_view 键;
    std::vector<网格宽高> 玩家表格::*表;
    std::size_t 最少条目;
};
constexpr std::array<网格表说明, 3> 网格表{{
    {"背包宽高", &玩家表格::背包宽高, 最高背包等级 + 1},
    {"命匣宽高", &玩家表格::命匣宽高, 最高命匣等级 + 1},
    {"法宝栏宽高", &玩家表格::法宝栏宽高, 最高法宝袋等级 + 1},
}};
constexpr std::string_view 立绘键 = "立绘组";

class 表格读取 : public 表格问题 {
  public:
    using 表格问题::表格问题;

    // A positive whole number at 位置.
    int 正整数(const Json& 值, const std::string& 位置) {
        // Accepts 1 to 999. The value is compared as long long before it is narrowed to int, so a
        // huge number is refused instead of wrapping into the range.
        if (值.is_number_integer() && 值.get<long long>() > 0 && 值.get<long long>() < 1000)
            return 值.get<int>();
        报告(位置, "应为正整数");
        return 0;
    }

    std::vector<网格宽高> 网格(const Json& 值, const 网格表说明& 说明) {
        const std::string 指针 = "/" + std::string(说明.键);
        std::vector<网格宽高> 结果;
        if (!值.is_array()) {
            报告(指针, "应为数组，每个等级一项 {\"宽\": 列数, \"高\": 行数}");
            return 结果;
        }
        for (std::size_t i = 0; i < 值.size(); ++i) {
            const std::string 项 = 指针 + "/" + std::to_string(i);
            const Json& 条目 = 值[i];
            // The size test refuses extra keys: an entry with 宽, 高 and a third key is reported.
            if (!条目.is_object() || !条目.contains("宽") || !条目.contains("高") ||
                条目.size() != 2) {
                报告(项, "应为 {\"宽\": 列数, \"高\": 行数}");
                // Skipping an entry moves later levels down by one, but the report already keeps
                // this table from being used.
                continue;
            }
            结果.push_back({正整数(条目["宽"], 项 + "/宽"), 正整数(条目["高"], 项 + "/高")});
        }
        // Counts the entries in the file, not the accepted ones, so a malformed entry is not
        // reported again as missing. A backpack table with 3 entries is told that levels 0..4 need
        // 5.
        if (值.size() < 说明.最少条目)
            报告(指针, "只有 " + std::to_string(值.size()) + " 项，等级 0.." +
                           std::to_string(说明.最少条目 - 1) + " 需要 " +
                           std::to_string(说明.最少条目) + " 项");
        return 结果;
    }

    std::vector<std::string> 立绘(const Json& 值) {
        const std::string 指针 = "/" + std::string(立绘键);
        std::vector<std::string> 结果;
        if (!值.is_array() || 值.empty()) {
            报告(指针, "应为至少一幅立绘的图片路径数组");
            return 结果;
        }
        for (std::size_t i = 0; i < 值.size(); ++i) {
            if (!值[i].is_string() || 值[i].get<std::string>().empty()) {
                报告(指针 + "/" + std::to_string(i), "应为图片路径");
                continue;
            }
            结果.push_back(值[i].get<std::string>());
            if (std::string 问题 = 内容文件::问题(结果.back()); !问题.empty())
                报告(指针 + "/" + std::to_string(i), std::move(问题));
        }
        return 结果;
    }
};

}  // namespace

std::string 玩家表格::默认文件() {
    return engine::paths::join(engine::paths::content(), "tables/player.json");
}

加载问题列表 玩家表格::加载(const std::string& 文件, 玩家表格& 结果) {
    表格读取 读取(文件);
    const auto 解析 = 读取.读取对象(文件);
    if (!解析) return 读取.取出();
    const Json& 根 = *解析;
    玩家表格 新表格;
    for (const 网格表说明& 说明 : 网格表) {
        const std::string 键(说明.键);
        if (根.contains(键))
            新表格.*说明.表 = 读取.网格(根[键], 说明);
        else
            读取.报告("/" + 键, "缺少此表");
    }
    if (根.contains(std::string(立绘键)))
        新表格.立绘组 = 读取.立绘(根[std::string(立绘键)]);
    else
        读取.报告("/" + std::string(立绘键), "缺少此表");
    // A table added to the file needs its key in this list as well as a read above.
    读取.检查未知键(根, {网格表[0].键, 网格表[1].键, 网格表[2].键, 立绘键});
    if (读取.有问题()) return 读取.取出();
    结果 = std::move(新表格);
    return {};
}

加载问题列表 检查法宝尺寸(const 玩家表格& 表格, const 定义库& 库) {
    const 网格宽高 袋 = 按等级取网格(表格.法宝栏宽高, 最高法宝袋等级);
    const auto 放得下 = [&袋](int 宽, int 高) { return 宽 <= 袋.宽 && 高 <= 袋.高; };
    加载问题列表 问题;
    for (const 物品数据* 物品 : 库.物品.全部()) {
        if (!dynamic_cast<const 法宝数据*>(物品)) continue;
        // Tries both orientations: a 3 × 2 treasure misses a bag 2 wide and 3 high as it lies, but
        // fits turned.
        if (放得下(物品->默认宽度, 物品->默认高度) || 放得下(物品->默认高度, 物品->默认宽度))
            continue;
        问题.push_back({"definitions/items", 物品->资源名, "/默认宽度",
                        std::to_string(物品->默认宽度) + " × " + std::to_string(物品->默认高度) +
                            " 的法宝放不进最大的 " + std::to_string(袋.宽) + " × " +
                            std::to_string(袋.高) + " 法宝袋"});
    }
    return 问题;
}
