#include "shell/scene_shell.h"

#include "engine/audio_library.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "player/player_state_node.h"
#include "shell/audio_manager.h"
#include "shell/scene_music.h"
#include "shell/scene_switcher.h"
#include "shell/ui_manager.h"

namespace {

struct 场景描述 {
    std::string 布局, 黑屏预制体, 消息框;
    std::vector<std::string> 面板预制体列表, 背景音乐;
};

// Throws engine::LayoutError naming the file and what is wrong.
场景描述 读取场景描述(const std::string& 场景文件) {
    auto 结果 = engine::json::load_file(engine::paths::join(engine::paths::content(), 场景文件));
    if (!结果.value) throw engine::LayoutError(场景文件 + ": " + 结果.error);
    const auto& j = *结果.value;
    try {
        return {j.at("布局").get<std::string>(), j.value("黑屏预制体", std::string()),
                j.value("消息框", std::string()),
                j.value("面板预制体列表", std::vector<std::string>{}),
                j.value("背景音乐", std::vector<std::string>{})};
    } catch (const engine::json::Json::exception& e) {
        throw engine::LayoutError(场景文件 + ": " + e.what());
    }
}

std::vector<engine::ClipRef> 音乐片段(const std::vector<std::string>& 名称) {
    std::vector<engine::ClipRef> 片段;
    for (const auto& 名 : 名称)
        if (auto 找到 = engine::AudioLibrary::shared().clip(名)) 片段.push_back(std::move(找到));
    return 片段;
}

}  // namespace

UI管理器* 搭建场景(engine::Node& 场景根, const std::string& 场景文件) {
    try {
        const 场景描述 描述 = 读取场景描述(场景文件);
        场景根.add_child<玩家数据节点>();
        场景根.add_child<场景切换管理器>(描述.黑屏预制体);
        场景根.add_child<音频管理器>();
        场景根.add_child<engine::EventSystem>();
        auto& 画布 = engine::Layouts::instantiate(描述.布局, 场景根);
        UI管理器::场景设置 设置{
            画布.bind<engine::Widget>("面板层"), 画布.bind<engine::Widget>("消息层"),
            画布.bind<engine::Widget>("按钮层"), 描述.消息框, 描述.面板预制体列表};
        auto& 管理器 = 场景根.add_child<UI管理器>(std::move(设置));
        场景根.add_child<播放背景音乐>(音乐片段(描述.背景音乐));
        return &管理器;
    } catch (const engine::LayoutError& e) {
        engine::log::error(e.what());
        return nullptr;
    }
}
