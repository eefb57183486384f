/*
 * Loads one base and one per-quality integer for each realm from JSON and computes a treasure's
 * number from them. 加载 gathers the problems of every entry before deciding, and 数值 answers from
 * the loaded rows.
 */
#include "combat/treasure_slot_table.h"

#include "data/content_table.h"
#include "data/table_problems.h"
#include "engine/paths.h"

const 法宝格子数值表& 法宝格子数值表::实例() {
    return 内容表<法宝格子数值表>::实例();
}

std::string 法宝格子数值表::默认文件() {
    return engine::paths::join(engine::paths::content(), "combat/treasure_slots.json");
}

加载问题列表 法宝格子数值表::加载(const std::string& 文件, 法宝格子数值表& 结果) {
    表格问题 问题(文件);
    const auto 根 = 问题.读取对象(文件);
    if (!根) return 问题.取出();
    问题.检查未知键(*根, {"备注", "境界"});
    const auto 档位 = 根->find("境界");
    std::vector<一档> 按境界;
    if (档位 == 根->end() || !档位->is_array() || 档位->empty()) {
        问题.报告("/境界", "应为数组，每个法宝境界一项 {\"基础\": 整数, \"每品阶\": 整数}");
        return 问题.取出();
    }
    for (std::size_t i = 0; i < 档位->size(); ++i) {
        const auto& 项 = (*档位)[i];
        const std::string 位置 = "/境界/" + std::to_string(i);
        // The object test comes first because value() throws on other JSON types; a missing key
        // yields null, which fails the integer test.
        if (!项.is_object() || !项.value("基础", engine::json::Json()).is_number_integer() ||
            !项.value("每品阶", engine::json::Json()).is_number_integer()) {
            问题.报告(位置, "应为 {\"基础\": 整数, \"每品阶\": 整数}");
            continue;
        }
        问题.检查未知键(项, {"基础", "每品阶"}, 位置, "键");
        按境界.push_back({项["基础"].get<int>(), 项["每品阶"].get<int>()});
    }
    if (问题.有问题()) return 问题.取出();
    结果 = 法宝格子数值表(std::move(按境界));
    return {};
}

std::optional<int> 法宝格子数值表::数值(int 境界, int 品阶) const {
    if (境界 < 1 || 境界 > static_cast<int>(按境界_.size())) return std::nullopt;
    const 一档& 档 = 按境界_[境界 - 1];
    // With 基础 50 and 每品阶 10, quality 3 gives 50 + 3 × 10 = 80.
    return 档.基础 + 品阶 * 档.每品阶;
}
