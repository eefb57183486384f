/*
 * Loads the battle tuning from JSON and keeps one shared copy. The file counts as a whole or not
 * at all: 读取 returns a value only after every check has passed, so one bad field leaves all the
 * defaults in force.
 */
#include "combat/battle_settings.h"

#include "engine/json.h"
#include "engine/log.h"
#include "engine/paths.h"

const 战斗设置& 战斗设置::实例() {
    static const 战斗设置 设置 =
        读取(engine::paths::join(engine::paths::content(), "combat/battle.json"))
            .value_or(战斗设置{});
    return 设置;
}

std::optional<战斗设置> 战斗设置::读取(const std::string& 路径) {
    const auto 结果 = engine::json::load_file(路径);
    const auto 失败 = [&](const std::string& 原因) {
        engine::log::error("战斗设置读取失败: " + 路径 + ": " + 原因);
        return std::nullopt;
    };
    if (!结果.value || !结果.value->is_object()) return 失败(结果.error);
    const auto& 表 = *结果.value;
    战斗设置 设置;
    // The null default makes a missing key fail the type check too, so the reads below cannot meet
    // an absent field.
    if (!表.value("战斗音乐", nlohmann::json()).is_string() ||
        !表.value("僵持时限", nlohmann::json()).is_number() ||
        !表.value("战斗时限", nlohmann::json()).is_number()) {
        return 失败("应有字符串 战斗音乐 与数值 僵持时限、战斗时限");
    }
    设置.战斗音乐 = 表["战斗音乐"].get<std::string>();
    设置.僵持时限 = 表["僵持时限"].get<float>();
    设置.战斗时限 = 表["战斗时限"].get<float>();
    if (设置.僵持时限 <= 0 || 设置.战斗时限 <= 0) return 失败("时限应大于0");
    return 设置;
}
