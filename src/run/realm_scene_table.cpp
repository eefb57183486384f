/*
 * Reads the realm-scene table from JSON, gathering problems under their JSON path instead of
 * stopping at the first bad value. A document that cannot be read ends the load at once. Values go
 * into a fresh table, which replaces the caller's only when nothing was reported.
 */
#include "run/realm_scene_table.h"

#include <optional>

#include "data/table_problems.h"
#include "engine/json.h"
#include "engine/paths.h"

namespace {

using engine::json::Json;

class 场景表读取 : public 表格问题 {
  public:
    using 表格问题::表格问题;

    // Both bounds are inclusive, and T also picks the type check: whole numbers for int, any
    // number for float. A bad element is reported by index and left out, so 101 as the third
    // ambush threshold is reported at "/不同难度袭击概率/2".
    template <class T>
    std::vector<T> 每难度(const Json& 根, const std::string& 键, T 最小, T 最大) {
        std::vector<T> 结果;
        const Json* 值 = 根.contains(键) ? &根[键] : nullptr;
        if (!值 || !值->is_array() || 值->size() != 幻境场景表::难度数) {
            报告("/" + 键, "应为 3 个数，试炼、挑战、天骄各一个");
            return 结果;
        }
        for (std::size_t i = 0; i < 值->size(); ++i) {
            const Json& 项 = (*值)[i];
            const bool 类型对 = std::is_integral_v<T> ? 项.is_number_integer() : 项.is_number();
            if (类型对 && 项.get<T>() >= 最小 && 项.get<T>() <= 最大)
                结果.push_back(项.get<T>());
            else
                报告("/" + 键 + "/" + std::to_string(i),
                     "应在 " + std::to_string(最小) + " 到 " + std::to_string(最大) + " 之间");
        }
        return 结果;
    }

    std::vector<std::string> 名称(const Json& 根, const std::string& 键) {
        std::vector<std::string> 结果;
        const Json* 值 = 根.contains(键) ? &根[键] : nullptr;
        if (!值 || !值->is_array() || 值->empty()) {
            报告("/" + 键, "应为至少一个音乐片段名称的数组");
            return 结果;
        }
        for (std::size_t i = 0; i < 值->size(); ++i) {
            if ((*值)[i].is_string() && !(*值)[i].get<std::string>().empty())
                结果.push_back((*值)[i].get<std::string>());
            else
                报告("/" + 键 + "/" + std::to_string(i), "应为音乐片段名称");
        }
        return 结果;
    }
};

}  // namespace

std::string 幻境场景表::默认文件() {
    return engine::paths::join(engine::paths::content(), "tables/realm_scene.json");
}

加载问题列表 幻境场景表::加载(const std::string& 文件, 幻境场景表& 结果) {
    场景表读取 读取(文件);
    const std::optional<Json> 文档 = 读取.读取对象(文件);
    if (!文档) return 读取.取出();
    const Json& 根 = *文档;
    幻境场景表 新表;
    新表.难度时间 = 读取.每难度<float>(根, "难度时间", 1.0f, 100000.0f);
    新表.不同难度袭击概率 = 读取.每难度<int>(根, "不同难度袭击概率", 0, 100);
    // Zero is refused because the run controller divides the distance of a move by this speed.
    if (根.contains("移动速度") && 根["移动速度"].is_number() && 根["移动速度"].get<float>() > 0)
        新表.移动速度 = 根["移动速度"].get<float>();
    else
        读取.报告("/移动速度", "应为正数（地图单位每秒）");
    新表.背景音乐 = 读取.名称(根, "背景音乐");
    新表.战斗音乐 = 读取.名称(根, "战斗音乐");
    读取.检查未知键(根, {"难度时间", "不同难度袭击概率", "移动速度", "背景音乐", "战斗音乐"});
    // Lists shortened by a bad element stop here, so an accepted table has three values per
    // difficulty list and at least one name in each music list.
    if (读取.有问题()) return 读取.取出();
    结果 = std::move(新表);
    return {};
}
