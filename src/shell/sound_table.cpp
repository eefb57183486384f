#include "shell/sound_table.h"

#include "data/content_files.h"

#include "data/content_table.h"
#include "data/table_problems.h"
#include "engine/files.h"
#include "engine/paths.h"

const 声音表& 声音表::内容() {
    return 内容表<声音表>::实例();
}

std::string 声音表::默认文件() {
    return engine::paths::join(engine::paths::content(), "ui/sounds.json");
}

加载问题列表 声音表::加载(const std::string& 文件, 声音表& 结果) {
    表格问题 问题(文件);
    const auto 根 = 问题.读取对象(文件);
    if (!根) return 问题.取出();
    问题.检查未知键(*根, {"音效"});
    const auto 音效 = 根->find("音效");
    if (音效 == 根->end() || !音效->is_object()) {
        问题.报告("/音效", "应为对象 {效果名: 音效名}");
        return 问题.取出();
    }
    声音表 新表;
    for (std::string_view 效果名 : 效果) {
        const std::string 名(效果名);
        const std::string 位置 = "/音效/" + 名;
        const auto 值 = 音效->find(名);
        if (值 == 音效->end() || !值->is_string()) {
            问题.报告(位置, "应为音效名");
            continue;
        }
        const std::string 音 = 值->get<std::string>();
        if (std::string 说明 = 音效问题(音); !说明.empty()) 问题.报告(位置, std::move(说明));
        新表.音效_[名] = 音;
    }
    问题.检查未知键(*音效, 效果, "/音效", "音效字段");
    if (问题.有问题()) return 问题.取出();
    结果 = std::move(新表);
    return {};
}

std::string 声音表::音效问题(const std::string& 名) {
    return 内容文件::问题("audio/" + 名 + ".json");
}

std::string 声音表::音效名(const std::string& 字段) const {
    auto 找到 = 音效_.find(字段);
    return 找到 == 音效_.end() ? std::string() : 找到->second;
}
