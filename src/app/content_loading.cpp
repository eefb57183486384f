#include "app/content_loading.h"

#include <algorithm>
#include <filesystem>

#include "app/scenes.h"
#include "combat/combat_content_check.h"
#include "combat/treasure_slot_table.h"
#include "data/content_table.h"
#include "data/item_registry.h"
#include "data/static_tools.h"
#include "engine/paths.h"
#include "engine/ui/layout.h"
#include "meta/achievement.h"
#include "meta/reward_tables.h"
#include "player/player_tables.h"
#include "player/progression_tables.h"
#include "run/event_content_check.h"
#include "shell/scene_shell.h"
#include "shell/sound_table.h"

namespace {

void 并入(加载问题列表& 全部, 加载问题列表 问题) {
    全部.insert(全部.end(), std::make_move_iterator(问题.begin()),
                std::make_move_iterator(问题.end()));
}

template <class T>
void 载入表(加载问题列表& 全部) {
    并入(全部, 内容表<T>::问题());
}

std::string 内容相对路径(const std::filesystem::path& 文件) {
    return 文件.lexically_relative(engine::paths::content()).generic_string();
}

// Every layout under content/ui: each .json file there that is neither a scene file nor
// the sound table, in path order.
std::vector<std::string> 布局文件() {
    std::vector<std::string> 非布局 = scene_files();
    非布局.push_back(内容相对路径(声音表::默认文件()));
    std::vector<std::string> 文件;
    const std::filesystem::path ui = std::filesystem::path(engine::paths::content()) / "ui";
    for (const auto& 项 : std::filesystem::recursive_directory_iterator(ui)) {
        if (!项.is_regular_file() || 项.path().extension() != ".json") continue;
        std::string 相对 = 内容相对路径(项.path());
        if (std::find(非布局.begin(), 非布局.end(), 相对) == 非布局.end())
            文件.push_back(std::move(相对));
    }
    std::sort(文件.begin(), 文件.end());
    return 文件;
}

// A layout's lines read "file: element/path: what was expected".
加载问题列表 布局问题(const std::string& 文件) {
    加载问题列表 问题;
    for (const std::string& 行 : engine::Layouts::load(文件)->errors()) {
        const std::string 前缀 = 文件 + ": ";
        问题.push_back({文件, {}, {}, 行.starts_with(前缀) ? 行.substr(前缀.size()) : 行});
    }
    return 问题;
}

}  // namespace

加载问题列表 load_content() {
    auto& 注册表 = 物品数据管理器::实例();
    加载问题列表 问题 = 注册表.初始化();

    载入表<玩家表格>(问题);
    载入表<成长表格>(问题);
    载入表<概率表>(问题);
    载入表<法宝格子数值表>(问题);
    载入表<声音表>(问题);
    成就表 成就 = 读取成就表();
    并入(问题, std::move(成就.问题));

    并入(问题, 检查战斗内容(注册表.定义().被动.全部()));
    并入(问题, 检查成就表(成就.列表, 注册表.定义()));
    并入(问题, 读取广告奖励表(注册表.定义()).问题);
    并入(问题, 读取兑换码表(注册表.定义()).问题);
    并入(问题, 检查事件内容(注册表.定义()));

    register_layout_types();
    for (const std::string& 场景 : scene_files())
        并入(问题, 场景文件问题(场景));
    for (const std::string& 布局 : 布局文件())
        并入(问题, 布局问题(布局));
    return 问题;
}
