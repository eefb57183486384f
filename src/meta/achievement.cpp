#include "meta/achievement.h"

#include <set>

#include "data/definition_store.h"
#include "data/enemy_template.h"
#include "engine/json.h"
#include "engine/paths.h"
#include "player/player_state.h"

namespace {

using engine::json::Json;

constexpr std::string_view 击杀事件前缀 = "击杀";

struct 记录读取 {
    const std::string& 文件;
    加载问题列表& 问题;
    const Json& 记录;
    std::string 位置;
    std::string 名称;

    void 报告(const std::string& 字段, const std::string& 说明) {
        问题.push_back({文件, 名称, 位置 + "/" + 字段, 说明});
    }

    template <class T>
    T 取(const char* 字段, T 默认, bool 必需 = true) {
        if (!记录.contains(字段)) {
            if (必需) 报告(字段, "缺少此项");
            return 默认;
        }
        try {
            return 记录.at(字段).get<T>();
        } catch (const Json::exception&) {
            报告(字段, "类型不对");
            return 默认;
        }
    }
};

成就 读一条(const std::string& 文件, const Json& 记录, std::size_t i, 加载问题列表& 问题) {
    记录读取 r{文件, 问题, 记录, "/成就/" + std::to_string(i), {}};
    成就 a;
    a.id = r.取<int>("id", 0);
    a.成就名称 = r.取<std::string>("成就名称", {});
    r.名称 = a.成就名称;
    a.描述 = r.取<std::string>("描述", {});
    const int 类型 = r.取<int>("类型", 0);
    if (类型 != 0 && 类型 != 1) r.报告("类型", "应为 0（属性达标）或 1（行为触发）");
    a.类型 = static_cast<成就类型>(类型);
    a.需要完成 = r.取<int>("需要完成", 0);
    if (a.需要完成 <= 0) r.报告("需要完成", "应大于 0");
    a.奖励 = r.取<int>("奖励", 0);
    if (a.奖励 < 0) r.报告("奖励", "应不小于 0");
    if (a.类型 == 成就类型::属性达标)
        a.关联属性 = r.取<std::string>("关联属性", {});
    else
        a.关联事件名 = r.取<std::string>("关联事件名", {});
    return a;
}

}  // namespace

成就表 读取成就表(const std::string& 文件) {
    成就表 表;
    auto 结果 = engine::json::load_file(engine::paths::content_file(文件));
    if (!结果.value) {
        表.问题.push_back({文件, {}, {}, 结果.error});
        return 表;
    }
    const Json& 根 = *结果.value;
    if (!根.is_object() || !根.contains("成就") || !根["成就"].is_array()) {
        表.问题.push_back({文件, {}, "/成就", "应为成就数组"});
        return 表;
    }
    std::set<int> 已有编号;
    for (std::size_t i = 0; i < 根["成就"].size(); ++i) {
        成就 a = 读一条(文件, 根["成就"][i], i, 表.问题);
        if (!已有编号.insert(a.id).second)
            表.问题.push_back({文件, a.成就名称, "/成就/" + std::to_string(i) + "/id",
                               "id " + std::to_string(a.id) + " 重复"});
        表.列表.push_back(std::move(a));
    }
    return 表;
}

加载问题列表 成就表::加载(const std::string& 文件, 成就表& 结果) {
    结果 = 读取成就表(文件);
    return 结果.问题;
}

加载问题列表 检查成就表(const std::vector<成就>& 列表, const 定义库& 定义) {
    std::set<std::string> 敌人名称;
    for (const 敌人模板* 模板 : 定义.敌人.全部())
        敌人名称.insert(模板->模板名称);
    加载问题列表 问题;
    for (std::size_t i = 0; i < 列表.size(); ++i) {
        const 成就& a = 列表[i];
        const std::string 位置 = "/成就/" + std::to_string(i);
        if (a.类型 == 成就类型::属性达标 && !玩家数据::可查询属性(a.关联属性))
            问题.push_back({成就表文件, a.成就名称, 位置 + "/关联属性",
                            "玩家没有属性 \"" + a.关联属性 + "\""});
        if (a.类型 != 成就类型::行为触发) continue;
        const std::string& 事件 = a.关联事件名;
        const bool 是击杀 = 事件.starts_with(击杀事件前缀);
        if (!是击杀) {
            问题.push_back({成就表文件, a.成就名称, 位置 + "/关联事件名",
                            "应为 \"击杀\" 加敌人的模板名称，实为 \"" + 事件 + "\""});
        } else if (const std::string 敌人 = 事件.substr(击杀事件前缀.size());
                   !敌人名称.contains(敌人)) {
            问题.push_back(
                {成就表文件, a.成就名称, 位置 + "/关联事件名", "找不到敌人模板 \"" + 敌人 + "\""});
        }
    }
    return 问题;
}
