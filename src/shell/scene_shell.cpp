#include "shell/scene_shell.h"

#include "data/content_files.h"

#include "data/table_problems.h"
#include "engine/audio_library.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "player/player_state_node.h"
#include "shell/audio_manager.h"
#include "shell/scene_music.h"
#include "shell/scene_switcher.h"
#include "shell/sound_table.h"
#include "shell/ui_manager.h"

namespace {

// The values read from a scene file; an optional entry that is absent stays an empty string or
// list.
struct 场景描述 {
    std::string 布局, 黑屏预制体, 消息框;
    std::vector<std::string> 面板预制体列表, 背景音乐;
};

// Reads a scene file with every problem collected; 结果 is complete only without any.
加载问题列表 读取场景描述(const std::string& 场景文件, 场景描述& 结果) {
    表格问题 问题(场景文件);
    const auto 根 = 问题.读取对象(engine::paths::join(engine::paths::content(), 场景文件));
    if (!根) return 问题.取出();
    问题.检查未知键(*根, {"布局", "黑屏预制体", "消息框", "面板预制体列表", "背景音乐"}, {}, "键");
    const auto 文本 = [&](const char* 键, std::string& 目标, bool 必需) {
        const auto 值 = 根->find(键);
        if (值 == 根->end() && !必需) return;
        if (值 == 根->end() || !值->is_string() || 值->get<std::string>().empty())
            问题.报告(std::string("/") + 键, "应为 content/ 下的布局文件");
        else
            目标 = 值->get<std::string>();
    };
    const auto 列表 = [&](const char* 键, std::vector<std::string>& 目标) {
        const auto 值 = 根->find(键);
        if (值 == 根->end()) return;
        if (!值->is_array()) {
            问题.报告(std::string("/") + 键, "应为字符串数组");
            return;
        }
        for (std::size_t i = 0; i < 值->size(); ++i) {
            if ((*值)[i].is_string())
                目标.push_back((*值)[i].get<std::string>());
            else
                问题.报告(std::string("/") + 键 + "/" + std::to_string(i), "应为字符串");
        }
    };
    文本("布局", 结果.布局, true);
    文本("黑屏预制体", 结果.黑屏预制体, false);
    文本("消息框", 结果.消息框, false);
    列表("面板预制体列表", 结果.面板预制体列表);
    列表("背景音乐", 结果.背景音乐);
    const std::pair<const char*, const std::string*> 布局文件[]{
        {"/布局", &结果.布局}, {"/黑屏预制体", &结果.黑屏预制体}, {"/消息框", &结果.消息框}};
    for (const auto& [键, 布局] : 布局文件)
        if (!布局->empty())
            if (std::string 说明 = 内容文件::问题(*布局); !说明.empty()) 问题.报告(键, 说明);
    for (const std::string& 面板 : 结果.面板预制体列表)
        if (std::string 说明 = 内容文件::问题(面板); !说明.empty())
            问题.报告("/面板预制体列表", 说明);
    for (const std::string& 音乐 : 结果.背景音乐)
        if (std::string 说明 = 声音表::音效问题(音乐); !说明.empty()) 问题.报告("/背景音乐", 说明);
    return 问题.取出();
}

std::vector<engine::ClipRef> 音乐片段(const std::vector<std::string>& 名称) {
    std::vector<engine::ClipRef> 片段;
    // Names that yield no clip are dropped, so the result can be shorter than the list or empty,
    // in which case the music node starts nothing.
    for (const auto& 名 : 名称)
        if (auto 找到 = engine::AudioLibrary::shared().clip(名)) 片段.push_back(std::move(找到));
    return 片段;
}

}  // namespace

加载问题列表 场景文件问题(const std::string& 场景文件) {
    场景描述 描述;
    return 读取场景描述(场景文件, 描述);
}

std::vector<std::string> 场景布局(const std::string& 场景文件) {
    场景描述 描述;
    // The returned problems are ignored, so a faulty file still gives the layouts that could be
    // read, even names of files that do not exist.
    读取场景描述(场景文件, 描述);
    std::vector<std::string> 布局{描述.布局, 描述.黑屏预制体, 描述.消息框};
    布局.insert(布局.end(), 描述.面板预制体列表.begin(), 描述.面板预制体列表.end());
    // Takes out the empty strings that absent optional layouts left in the list.
    std::erase(布局, std::string());
    return 布局;
}

UI管理器* 搭建场景(engine::Node& 场景根, const std::string& 场景文件) {
    场景描述 描述;
    if (const auto 问题 = 读取场景描述(场景文件, 描述); !问题.empty()) {
        for (const auto& p : 问题)
            engine::log::error(p.文本());
        return nullptr;
    }
    try {
        场景根.add_child<玩家数据节点>();
        场景根.add_child<场景切换管理器>(描述.黑屏预制体);
        // Added ahead of the music node, whose awake looks up the live manager and gives up
        // without one.
        场景根.add_child<音频管理器>();
        场景根.add_child<engine::EventSystem>();
        // The canvas comes before the panel manager because the manager's settings take their
        // three layers from it.
        auto& 画布 = engine::Layouts::instantiate(描述.布局, 场景根);
        UI管理器::场景设置 设置{
            画布.bind<engine::Widget>("面板层"), 画布.bind<engine::Widget>("消息层"),
            画布.bind<engine::Widget>("按钮层"), 描述.消息框, 描述.面板预制体列表};
        auto& 管理器 = 场景根.add_child<UI管理器>(std::move(设置));
        场景根.add_child<播放背景音乐>(音乐片段(描述.背景音乐));
        return &管理器;
    } catch (const engine::LayoutError& e) {
        // Nodes added before the error stay under 场景根; nullptr tells the caller that the scene was
        // not completed.
        engine::log::error(e.what());
        return nullptr;
    }
}
