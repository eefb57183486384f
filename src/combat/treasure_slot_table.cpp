#include "combat/treasure_slot_table.h"

#include "engine/json.h"
#include "engine/log.h"
#include "engine/paths.h"

const 法宝格子数值表& 法宝格子数值表::实例() {
    static const 法宝格子数值表 表 =
        读取(engine::paths::join(engine::paths::content(), "combat/treasure_slots.json"))
            .value_or(法宝格子数值表({}));
    return 表;
}

std::optional<法宝格子数值表> 法宝格子数值表::读取(const std::string& 路径) {
    const auto 结果 = engine::json::load_file(路径);
    const auto 失败 = [&](const std::string& 原因) {
        engine::log::error("法宝格子数值表读取失败: " + 路径 + ": " + 原因);
        return std::nullopt;
    };
    if (!结果.value) return 失败(结果.error);
    const auto& 档位 = 结果.value->find("境界");
    if (档位 == 结果.value->end() || !档位->is_array()) return 失败("缺少数组 境界");
    std::vector<一档> 按境界;
    for (const auto& 项 : *档位) {
        if (!项.is_object() || !项.value("基础", nlohmann::json()).is_number_integer() ||
            !项.value("每品阶", nlohmann::json()).is_number_integer()) {
            return 失败("境界的每项应有整数 基础 与 每品阶");
        }
        按境界.push_back({项["基础"].get<int>(), 项["每品阶"].get<int>()});
    }
    return 法宝格子数值表(std::move(按境界));
}

std::optional<int> 法宝格子数值表::数值(int 境界, int 品阶) const {
    if (境界 < 1 || 境界 > static_cast<int>(按境界_.size())) return std::nullopt;
    const 一档& 档 = 按境界_[境界 - 1];
    return 档.基础 + 品阶 * 档.每品阶;
}
