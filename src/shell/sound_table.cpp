#include "shell/sound_table.h"

#include "engine/json.h"
#include "engine/log.h"
#include "engine/paths.h"

const 声音表& 声音表::内容() {
    static const 声音表 表 = 读取(engine::paths::join(engine::paths::content(), "ui/sounds.json"));
    return 表;
}

声音表 声音表::读取(const std::string& 文件) {
    声音表 表;
    auto 结果 = engine::json::load_file(文件);
    if (!结果.value) {
        engine::log::error("声音表读取失败: " + 结果.error);
        return 表;
    }
    try {
        表.音效_ = 结果.value->value("音效", engine::json::Json::object())
                       .get<std::map<std::string, std::string>>();
    } catch (const engine::json::Json::exception& e) {
        engine::log::error("声音表格式错误: " + 文件 + ": " + e.what());
        return {};
    }
    return 表;
}

std::string 声音表::音效名(const std::string& 字段) const {
    auto 找到 = 音效_.find(字段);
    return 找到 == 音效_.end() ? std::string() : 找到->second;
}
