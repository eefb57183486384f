#include "meta/guide_steps.h"

#include <set>

#include "engine/json.h"
#include "engine/paths.h"
#include "player/player_state.h"
#include "shell/scene_ids.h"

namespace {

using engine::json::Json;
using 种类 = 引导条件::种类;

struct 条件词 {
    const char* 词;
    种类 类;
    bool 带名称;
};
constexpr 条件词 条件词表[]{
    {"显示", 种类::显示, true},      {"未显示", 种类::未显示, true},
    {"无面板", 种类::无面板, false}, {"场景", 种类::场景, true},
    {"有", 种类::有, true},          {"增加", 种类::增加, true},
    {"减少", 种类::减少, true},      {"移动中", 种类::移动中, false},
    {"已过", 种类::已过, true},      {"点高亮", 种类::点高亮, false},
};

constexpr const char* 列表计数[]{"功法", "玩家背包", "玩家命匣", "已习得功法", "已装配功法"};

bool 是计数(const std::string& 名称) {
    for (const char* 计数 : 列表计数)
        if (名称 == 计数) return true;
    return 玩家数据::可查询属性(名称);
}

std::optional<int> 场景编号于(const std::string& 名称) {
    if (名称 == "洞府") return 场景编号::洞府;
    if (名称 == "幻境") return 场景编号::幻境;
    return std::nullopt;
}

struct 步骤读取 {
    const std::string& 文件;
    加载问题列表& 问题;
    std::string 位置;
    std::string id;

    void 报告(const std::string& 字段, const std::string& 说明) {
        问题.push_back({文件, id, 位置 + "/" + 字段, 说明});
    }

    std::vector<std::string> 文本列表(const Json& 记录, const char* 字段) {
        std::vector<std::string> 结果;
        if (!记录.contains(字段)) return 结果;
        const Json& 值 = 记录[字段];
        if (值.is_string()) return {值.get<std::string>()};
        if (!值.is_array()) {
            报告(字段, "expected a text or a list of texts");
            return 结果;
        }
        for (const Json& 一个 : 值)
            if (一个.is_string())
                结果.push_back(一个.get<std::string>());
            else
                报告(字段, "expected a text or a list of texts");
        return 结果;
    }

    std::vector<引导条件> 条件列表(const Json& 记录, const char* 字段) {
        std::vector<引导条件> 结果;
        for (const std::string& 文本 : 文本列表(记录, 字段)) {
            std::string 错误;
            if (auto 条件 = 引导条件::读(文本, 错误))
                结果.push_back(*条件);
            else
                报告(字段, 错误);
        }
        return 结果;
    }

    引导步骤 读(const Json& 记录) {
        引导步骤 步;
        if (!记录.is_object()) {
            报告("", "expected a step object");
            return 步;
        }
        const auto 文本 = [&](const char* 字段) {
            if (记录.contains(字段) && 记录[字段].is_string()) return 记录[字段].get<std::string>();
            报告(字段, "expected a text");
            return std::string();
        };
        步.id = id = 文本("id");
        if (auto 场景 = 场景编号于(文本("场景")))
            步.场景 = *场景;
        else
            报告("场景", "expected 洞府 or 幻境");
        步.出现 = 条件列表(记录, "出现");
        步.完成 = 条件列表(记录, "完成");
        if (步.完成.empty()) 报告("完成", "a step needs a condition that completes it");
        步.高亮 = 文本列表(记录, "高亮");
        步.提示 = 文本("提示");
        if (记录.contains("位置")) {
            if (记录["位置"].is_number() && 记录["位置"] >= 0 && 记录["位置"] <= 1)
                步.位置 = 记录["位置"].get<float>();
            else
                报告("位置", "expected a number from 0 to 1");
        }
        for (const auto& [键, 值] : 记录.items())
            if (键 != "id" && 键 != "场景" && 键 != "出现" && 键 != "完成" && 键 != "高亮" &&
                键 != "提示" && 键 != "位置")
                报告(键, "unknown field");
        return 步;
    }
};

}  // namespace

std::optional<引导条件> 引导条件::读(const std::string& 文本, std::string& 错误) {
    const auto 冒号 = 文本.find(':');
    const std::string 词 = 文本.substr(0, 冒号);
    const std::string 名称 = 冒号 == std::string::npos ? "" : 文本.substr(冒号 + 1);
    for (const 条件词& 一个 : 条件词表) {
        if (词 != 一个.词) continue;
        if (一个.带名称 == 名称.empty()) {
            错误 = 一个.带名称 ? "\"" + 词 + "\" needs a name after a colon"
                               : "\"" + 词 + "\" takes no name";
            return std::nullopt;
        }
        const bool 计数 = 一个.类 == 种类::有 || 一个.类 == 种类::增加 || 一个.类 == 种类::减少;
        if (计数 && !是计数(名称)) {
            错误 = "\"" + 名称 + "\" is no count the guide knows";
            return std::nullopt;
        }
        if (一个.类 == 种类::场景 && !场景编号于(名称)) {
            错误 = "expected 场景:洞府 or 场景:幻境";
            return std::nullopt;
        }
        return 引导条件{一个.类, 名称};
    }
    错误 = "unknown condition \"" + 文本 + "\"";
    return std::nullopt;
}

加载问题列表 引导表::加载(const std::string& 文件, 引导表& 结果) {
    加载问题列表 问题;
    auto 读入 = engine::json::load_file(engine::paths::content_file(文件));
    if (!读入.value) return {{文件, {}, {}, 读入.error}};
    const Json& 根 = *读入.value;
    if (!根.is_object() || !根.contains("步骤") || !根["步骤"].is_array())
        return {{文件, {}, "/步骤", "expected a list of steps"}};
    引导表 表;
    std::set<std::string> 已有;
    for (std::size_t i = 0; i < 根["步骤"].size(); ++i) {
        步骤读取 读取{文件, 问题, "/步骤/" + std::to_string(i), {}};
        引导步骤 步 = 读取.读(根["步骤"][i]);
        if (!步.id.empty() && !已有.insert(步.id).second)
            问题.push_back({文件, 步.id, 读取.位置 + "/id", "a repeated id"});
        表.步骤.push_back(std::move(步));
    }
    for (std::size_t i = 0; i < 表.步骤.size(); ++i)
        for (const 引导条件& 条件 : 表.步骤[i].出现)
            if (条件.类 == 种类::已过 && !已有.contains(条件.对象))
                问题.push_back({文件, 表.步骤[i].id, "/步骤/" + std::to_string(i) + "/出现",
                                "no step has the id \"" + 条件.对象 + "\""});
    if (问题.empty()) 结果 = std::move(表);
    return 问题;
}
