/*
 * Fills a technique's description by replacing one placeholder after another, each pass working on
 * the text the last one left. The array overload picks the level's value and leaves the replacing
 * to the string overload.
 */
#include "data/technique_instance.h"

#include "data/buff_definition.h"

std::string 功法实例::替换占位符(std::string 原始文本, const std::string& 占位符,
                                 const std::string& 值) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (占位符.empty()) return 原始文本;
    // The search resumes behind the inserted value, so a value that contains the placeholder is
    // not expanded again.
    for (auto 位置 = 原始文本.find(占位符); 位置 != std::string::npos;
         位置 = 原始文本.find(占位符, 位置 + 值.size())) {
        原始文本.replace(位置, 占位符.size(), 值);
    }
    return 原始文本;
}

std::string 功法实例::替换占位符(std::string 原始文本, const std::string& 占位符,
                                 const std::vector<int>& 数值数组, int 等级) {
    const bool 有值 = 等级 >= 0 && static_cast<std::size_t>(等级) < 数值数组.size();
    return 替换占位符(std::move(原始文本), 占位符, 有值 ? std::to_string(数值数组[等级]) : "0");
}

std::string 功法实例::获取功法描述() const {
    if (!功法数据) return {};
    const auto& 定义 = *功法数据;
    const int L = 等级;
    std::string 文本 = 替换占位符(定义.描述, "{基础数值}", 定义.施法威力, L);
    文本 = 替换占位符(std::move(文本), "{法力消耗}", 定义.法力消耗, L);
    文本 = 替换占位符(std::move(文本), "{攻击次数}", 定义.攻击次数, L);
    // Only the first buff feeds the text; without one, these placeholders stay as written.
    if (!定义.buff数据.empty()) {
        const buff效果& 首个 = 定义.buff数据.front();
        const std::string buff名称 = 首个.附加buff ? 首个.附加buff->buff名称 : std::string{};
        文本 = 替换占位符(std::move(文本), "{buff名称}", buff名称);
        文本 = 替换占位符(std::move(文本), "{buff回合}", 首个.buff回合, L);
        文本 = 替换占位符(std::move(文本), "{buff个数}", 首个.buff个数, L);
    }
    for (const 功法附加属性& 属性 : 定义.附加属性) {
        文本 = 替换占位符(std::move(文本), "{" + 属性.属性名称 + "}", 属性.属性值, L);
    }
    return 替换占位符(std::move(文本), "{冷却}", 定义.冷却, L);
}
