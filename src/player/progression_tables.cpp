#include "player/progression_tables.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "data/table_problems.h"
#include "engine/json.h"
#include "engine/paths.h"
#include "player/player_state.h"

namespace {

using engine::json::Json;
using P = 玩家数据;

// The highest level a breakthrough starts from: level 40 is the top.
constexpr int 末档等级 = 39;

class 读取器 : public 表格问题 {
  public:
    using 表格问题::表格问题;

    // The callers return early on false, so the key loops below only run over a real object.
    bool 是对象(const Json& 值, const std::string& 位置) {
        if (值.is_object()) return true;
        报告(位置, "应为 JSON 对象");
        return false;
    }

    // The fixed upper bound of one billion keeps the value inside int before it is narrowed.
    // Without an explicit minimum, negative numbers down to minus one billion pass, which the
    // field increments use; the other callers pass 1.
    int 整数(const Json& 值, const std::string& 位置, long long 最小 = -1'000'000'000) {
        if (值.is_number_integer() && 值.get<long long>() >= 最小 &&
            值.get<long long>() <= 1'000'000'000)
            return 值.get<int>();
        报告(位置, 最小 >= 0 ? "应为不小于 " + std::to_string(最小) + " 的整数" : "应为整数");
        return 0;
    }

    // Zero is refused along with negative numbers, so a pacing time or rate from the file is above
    // zero. The 0 returned on failure is only a placeholder.
    float 正数(const Json& 值, const std::string& 位置) {
        if (值.is_number() && 值.get<double>() > 0) return 值.get<float>();
        报告(位置, "应为正数");
        return 0;
    }

    std::string 文本(const Json& 值, const std::string& 位置) {
        if (值.is_string()) return 值.get<std::string>();
        报告(位置, "应为文本");
        return {};
    }

    // Too short an array gives an empty result and a single report. Longer arrays are accepted
    // whole, and their elements must be at least 1; a bad one is reported under its own index,
    // such as "/升级价格/仓库/2".
    std::vector<int> 整数组(const Json& 值, const std::string& 位置, std::size_t 最少) {
        std::vector<int> 结果;
        if (!值.is_array() || 值.size() < 最少) {
            报告(位置, "应为至少 " + std::to_string(最少) + " 项的整数数组");
            return 结果;
        }
        for (std::size_t i = 0; i < 值.size(); ++i)
            结果.push_back(整数(值[i], 位置 + "/" + std::to_string(i), 1));
        return 结果;
    }

    // Turns an object of name and number pairs into member pointers, so whoever applies them needs
    // no name lookup. An unknown name is skipped after its report, and the remaining keys are
    // still checked.
    std::vector<字段增量> 字段组(const Json& 值, const std::string& 位置) {
        std::vector<字段增量> 结果;
        if (!是对象(值, 位置)) return 结果;
        for (const auto& [键, 数] : 值.items()) {
            const auto 字段 = 查找成长字段(键);
            if (!字段) {
                报告(位置 + "/" + 键, "不是可由成长表改变的属性");
                continue;
            }
            结果.push_back({*字段, 整数(数, 位置 + "/" + 键)});
        }
        return 结果;
    }

    // Absent keys are not reported here and keep their defaults, so a bracket may omit the pill or
    // the gifts. Omitting 等级 leaves 0 and 0, which the chain check in 突破表 rejects because the
    // expected level is never below 1.
    突破档位 档位(const Json& 值, const std::string& 位置) {
        突破档位 结果;
        if (!是对象(值, 位置)) return 结果;
        for (const auto& [键, 项] : 值.items()) {
            const std::string 处 = 位置 + "/" + 键;
            if (键 == "等级") {
                if (项.is_array() && 项.size() == 2) {
                    结果.起始等级 = 整数(项[0], 处 + "/0", 1);
                    结果.结束等级 = 整数(项[1], 处 + "/1", 1);
                } else {
                    报告(处, "应为 [起始等级, 结束等级]");
                }
            } else if (键 == "丹药") {
                结果.丹药 = 文本(项, 处);
            } else if (键 == "增益") {
                结果.增益 = 字段组(项, 处);
            } else if (键 == "赠送物品") {
                if (!项.is_array()) 报告(处, "应为物品名数组");
                // The array test is repeated in the loop condition so that a value of another type
                // is reported once and then not indexed.
                for (std::size_t i = 0; 项.is_array() && i < 项.size(); ++i)
                    结果.赠送物品.push_back(文本(项[i], 处 + "/" + std::to_string(i)));
            } else if (键 == "升级属性文本") {
                结果.升级属性文本 = 文本(项, 处);
            } else {
                报告(处, "未知的键");
            }
        }
        return 结果;
    }

    std::vector<突破档位> 突破表(const Json& 值) {
        std::vector<突破档位> 结果;
        if (!值.is_array() || 值.empty()) {
            报告("/突破", "应为突破档位数组");
            return 结果;
        }
        for (std::size_t i = 0; i < 值.size(); ++i)
            结果.push_back(档位(值[i], "/突破/" + std::to_string(i)));
        // The brackets follow each other without gap or overlap from level 1 to 39.
        int 下一级 = 1;
        // With brackets [1,3] and [5,9] the expected start goes from 1 to 4, so the second is
        // reported as having to continue from level 4. The count then resumes from the written
        // end, here 10, so one gap does not make the later brackets fail as well.
        for (std::size_t i = 0; i < 结果.size(); ++i) {
            const 突破档位& 档 = 结果[i];
            if (档.起始等级 != 下一级 || 档.结束等级 < 档.起始等级)
                报告("/突破/" + std::to_string(i) + "/等级",
                     "应从第 " + std::to_string(下一级) + " 级接上一档");
            下一级 = 档.结束等级 + 1;
        }
        // The last bracket must end at 39, which leaves the next expected level at 40.
        if (下一级 != 末档等级 + 1)
            报告("/突破", "各档位应恰好覆盖第 1 至 " + std::to_string(末档等级) + " 级");
        return 结果;
    }

    // Writes into the caller's struct instead of returning a new one: a key missing from the file
    // keeps the default declared there. Both infusion tables pass through here, hence the position
    // argument.
    void 节奏(const Json& 值, const std::string& 位置, 灌注节奏参数& 结果) {
        if (!是对象(值, 位置)) return;
        for (const auto& [键, 项] : 值.items()) {
            const std::string 处 = 位置 + "/" + 键;
            if (键 == "基础间隔")
                结果.基础间隔 = 正数(项, 处);
            else if (键 == "最小间隔")
                结果.最小间隔 = 正数(项, 处);
            else if (键 == "加速速率")
                结果.加速速率 = 正数(项, 处);
            else if (键 == "初始值")
                结果.初始值 = 整数(项, 处, 1);
            else if (键 == "最大值")
                结果.最大值 = 整数(项, 处, 1);
            else if (键 == "增速")
                结果.增速 = 正数(项, 处);
            else if (键 == "爆发阈值")
                结果.爆发阈值 = 正数(项, 处);
            else if (键 == "爆发值")
                结果.爆发值 = 整数(项, 处, 1);
            else
                报告(处, "未知的键");
        }
    }

    void 加点(const Json& 值, 加点节奏参数& 结果) {
        if (!是对象(值, "/加点按钮")) return;
        for (const auto& [键, 项] : 值.items()) {
            const std::string 处 = "/加点按钮/" + 键;
            if (键 == "初始延迟时间")
                结果.初始延迟时间 = 正数(项, 处);
            else if (键 == "重复执行间隔")
                结果.重复执行间隔 = 正数(项, 处);
            else
                报告(处, "未知的键");
        }
    }

    void 价格(const Json& 值, 成长表格& 结果) {
        if (!是对象(值, "/升级价格")) return;
        // Entries for every upgrade step: backpack 0..3, casket and warehouse 0..2; a
        // treasure's prices for each of the realms 1..4.
        const std::tuple<std::string_view, std::vector<int> 成长表格::*, std::size_t> 表[]{
            {"太虚袋", &成长表格::太虚袋升级价格, 4},
            {"命匣", &成长表格::命匣升级价格, 3},
            {"仓库", &成长表格::仓库升级价格, 3},
            {"法宝补灵", &成长表格::法宝补灵价格, 4},
            {"法宝单格升炼", &成长表格::法宝单格升炼价格, 4}};
        for (const auto& [名, 成员, 最少] : 表) {
            const std::string 键(名);
            if (值.contains(键))
                结果.*成员 = 整数组(值[键], "/升级价格/" + 键, 最少);
            else
                报告("/升级价格/" + 键, "缺少此表");
        }
    }

    // Exactly four arrays are required because the array index is the quality less one: quality 1
    // reads entry 0, quality 4 entry 3.
    void 真意(const Json& 值, 成长表格& 结果) {
        if (!值.is_array() || 值.size() != 4) {
            报告("/真意需求", "应为品阶 1 至 4 的四个整数数组");
            return;
        }
        for (std::size_t i = 0; i < 4; ++i)
            结果.真意需求[i] = 整数组(值[i], "/真意需求/" + std::to_string(i), 1);
    }
};

}  // namespace

// The fields a breakthrough bracket or the base values of a new life may set: the rows
// of the attribute table marked for growth.
std::optional<成长字段> 查找成长字段(std::string_view 名称) {
    // A name that exists in the attribute table but lacks the growth mark is treated like an
    // unknown one, which keeps the JSON from changing such a field. Attribute rows are searched
    // before number rows and the first match wins.
    for (const 属性表::属性条目& 行 : 属性表::属性行)
        if (行.可(属性表::成长) && 名称 == 行.名称) return 行.成员;
    for (const 属性表::数值条目& 行 : 属性表::数值行)
        if (行.可(属性表::成长) && 名称 == 行.名称) return 行.成员;
    return std::nullopt;
}

// Both ends of a bracket are inclusive. In a loaded table level 40 lies in no bracket and gives
// nullptr, as does any level in an empty table. The pointer refers into the vector 突破, so it must
// not be kept across a reload.
const 突破档位* 成长表格::档位(int 等级) const {
    for (const 突破档位& 档 : 突破)
        if (等级 >= 档.起始等级 && 等级 <= 档.结束等级) return &档;
    return nullptr;
}

std::string 成长表格::默认文件() {
    return engine::paths::join(engine::paths::content(), "tables/progression.json");
}

加载问题列表 成长表格::加载(const std::string& 文件, 成长表格& 结果) {
    读取器 读(文件);
    const auto 解析 = 读.读取对象(文件);
    if (!解析) return 读.取出();
    const Json& 根 = *解析;
    成长表格 新表;
    const auto 必需 = [&](const char* 键) -> const Json* {
        if (根.contains(键)) return &根[键];
        读.报告(std::string("/") + 键, "缺少此表");
        return nullptr;
    };
    if (const Json* 值 = 必需("突破")) 新表.突破 = 读.突破表(*值);
    if (const Json* 值 = 必需("新一世")) 新表.新一世 = 读.字段组(*值, "/新一世");
    if (const Json* 值 = 必需("升级所需修为"))
        新表.升级所需修为 = 读.整数组(*值, "/升级所需修为", 末档等级);
    if (const Json* 值 = 必需("真意需求")) 读.真意(*值, 新表);
    if (const Json* 值 = 必需("升级价格")) 读.价格(*值, 新表);
    if (const Json* 值 = 必需("功法灌注")) 读.节奏(*值, "/功法灌注", 新表.功法灌注);
    if (const Json* 值 = 必需("技艺灌注")) 读.节奏(*值, "/技艺灌注", 新表.技艺灌注);
    if (const Json* 值 = 必需("加点按钮")) 读.加点(*值, 新表.加点按钮);
    读.检查未知键(根, {"突破", "新一世", "升级所需修为", "真意需求", "升级价格", "功法灌注",
                       "技艺灌注", "加点按钮"});
    if (读.有问题()) return 读.取出();
    结果 = std::move(新表);
    return {};
}
