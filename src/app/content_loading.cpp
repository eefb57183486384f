#include "app/content_loading.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "app/content_manifest.h"
#include "app/scenes.h"
#include "data/content_files.h"
#include "data/definition_loader.h"
#include "data/item_registry.h"
#include "engine/cache_files.h"
#include "engine/files.h"
#include "engine/paths.h"
#include "engine/ui/layout.h"
#include "shell/scene_shell.h"
#include "shell/sound_table.h"

namespace {

void 并入(加载问题列表& 全部, 加载问题列表 问题) {
    全部.insert(全部.end(), std::make_move_iterator(问题.begin()),
                std::make_move_iterator(问题.end()));
}

// Reads the kinds of the manifest that need no definitions, in its order.
加载问题列表 读取独立内容() {
    加载问题列表 问题;
    for (const 内容种类& 种类 : 内容清单())
        if (种类.读取) 并入(问题, 种类.读取());
    return 问题;
}

// Reads the kinds that name definitions, then checks every kind against them.
加载问题列表 读取依定义内容(const 定义库& 定义) {
    加载问题列表 问题;
    for (const 内容种类& 种类 : 内容清单())
        if (种类.依定义读取) 并入(问题, 种类.依定义读取(定义));
    for (const 内容种类& 种类 : 内容清单())
        if (种类.检查) 并入(问题, 种类.检查(定义));
    return 问题;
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
    // A missing folder or a link that leads nowhere lists nothing: the scene files and
    // layouts the game needs are then reported missing where they are named.
    std::error_code 错误;
    for (std::filesystem::recursive_directory_iterator 项(ui, 错误), 尾; !错误 && 项 != 尾;
         项.increment(错误)) {
        std::error_code 类型错误;
        if (!项->is_regular_file(类型错误) || 项->path().extension() != ".json") continue;
        std::string 相对 = 内容相对路径(项->path());
        if (std::find(非布局.begin(), 非布局.end(), 相对) == 非布局.end())
            文件.push_back(std::move(相对));
    }
    std::sort(文件.begin(), 文件.end());
    return 文件;
}

std::string 已查记录() {
    return engine::paths::join(engine::paths::cache_dir(), "checked-layouts");
}

// A layout's lines read "file: element/path: what was expected".
加载问题列表 布局问题(const engine::LayoutTemplate& 布局) {
    加载问题列表 问题;
    const std::string 前缀 = 布局.file() + ": ";
    for (const std::string& 行 : 布局.errors())
        问题.push_back({布局.file(), {}, {}, 行.starts_with(前缀) ? 行.substr(前缀.size()) : 行});
    return 问题;
}

// Every layout is checked, but one this very program found clean before is not compiled
// again: the digests of the clean ones (of the program, the file and its text) are kept
// in the cache folder. An edited file or a rebuilt program has a new digest and is checked
// in full, so a broken layout still stops the start; a scene compiles the layouts it
// builds when it builds them.
struct 布局文本 {
    std::string 文件;
    std::optional<std::string> 文本;
    加载问题列表 图片问题;  // pictures it names that are not there
    std::string 键;         // empty: no digest (no build id, or the file cannot be read)
    bool 查过 = false;
    std::shared_ptr<const engine::LayoutTemplate> 模板;  // compiled ahead for the first scene
};

struct 布局清单 {
    std::string 以前;  // the kept digests, one a line
    std::vector<布局文本> 布局;
};

// The pictures a layout names (every string ending in .svg or .png) that are not there.
加载问题列表 图片问题(const std::string& 文件, const std::string& 文本) {
    加载问题列表 问题;
    for (std::size_t 起 = 文本.find('"'); 起 != std::string::npos;) {
        const std::size_t 止 = 文本.find('"', 起 + 1);
        if (止 == std::string::npos) break;
        const std::string_view 值 = std::string_view(文本).substr(起 + 1, 止 - 起 - 1);
        if (值.ends_with(".svg") || 值.ends_with(".png")) {
            if (std::string 说明 = 内容文件::问题(std::string(值)); !说明.empty())
                问题.push_back({文件, {}, {}, "图片 " + 说明});
        }
        起 = 文本.find('"', 止 + 1);
    }
    return 问题;
}

// Reads the files and the kept digests, and compiles the first scene's layouts, and
// nothing else: this runs beside the loading of the definitions, which these do not need.
布局清单 读取布局(const std::string& 首个场景) {
    const std::string& 程序 = engine::cache_files::program_id();
    布局清单 清单;
    if (!程序.empty())
        清单.以前 =
            engine::files::read_text(engine::cache_files::readable(已查记录())).value_or("");
    std::unordered_set<std::string_view> 查过;
    for (std::size_t 起 = 0, 止; (止 = 清单.以前.find('\n', 起)) != std::string::npos; 起 = 止 + 1)
        查过.insert(std::string_view(清单.以前).substr(起, 止 - 起));
    for (std::string& 文件 : 布局文件()) {
        布局文本 布局{std::move(文件), {}, {}, {}, false, nullptr};
        布局.文本 = engine::files::read_text(engine::paths::content_file(布局.文件));
        if (布局.文本) 布局.图片问题 = 图片问题(布局.文件, *布局.文本);
        if (布局.文本 && !程序.empty())
            布局.键 = engine::cache_files::digest({程序, 布局.文件, *布局.文本});
        布局.查过 = !布局.键.empty() && 查过.contains(布局.键);
        清单.布局.push_back(std::move(布局));
    }
    if (首个场景.empty()) return 清单;
    for (const std::string& 文件 : 场景布局(首个场景))
        for (布局文本& 布局 : 清单.布局)
            if (布局.文件 == 文件 && 布局.文本) 布局.模板 = engine::Layouts::load(文件, 布局.文本);
    return 清单;
}

加载问题列表 检查布局(const 布局清单& 清单) {
    加载问题列表 问题;
    std::string 现在;
    for (const 布局文本& 布局 : 清单.布局) {
        并入(问题, 布局.图片问题);
        if (!布局.查过) {
            加载问题列表 这些 =
                布局问题(布局.模板 ? *布局.模板 : *engine::Layouts::load(布局.文件, 布局.文本));
            if (!这些.empty()) {
                并入(问题, std::move(这些));
                continue;
            }
        }
        if (!布局.键.empty()) 现在 += 布局.键 + "\n";
    }
    if (!engine::cache_files::program_id().empty() && 现在 != 清单.以前)
        engine::cache_files::write(已查记录(), 现在);
    return 问题;
}

// The shipped definitions, then each mod over them.
加载问题列表 载入定义(std::vector<模组状态>* 模组) {
    auto& 注册表 = 物品数据管理器::实例();
    if (!模组 || 模组->empty()) return 注册表.初始化();
    std::vector<定义来源> 来源{
        {engine::paths::join(engine::paths::content(), "definitions"), {}, {}}};
    std::vector<std::string> 已载入;
    for (模组状态& 状态 : *模组) {
        for (const std::string& 需要 : 状态.信息.之后)
            if (std::ranges::find(已载入, 需要) == 已载入.end())
                状态.问题.push_back("需要的模组 " + 需要 + " 未载入");
        if (!状态.问题.empty()) continue;
        const std::string 定义 = engine::paths::join(状态.信息.文件夹, "definitions");
        std::error_code 错误;
        if (std::filesystem::is_directory(定义, 错误)) {
            来源.push_back({定义, "mods/" + 状态.信息.id + "/definitions", 状态.信息.替换});
            if (const 定义加载结果 试载 = 加载定义(来源); !试载.问题.empty()) {
                状态.问题 = 整理问题(试载.问题).行;
                来源.pop_back();
                continue;
            }
        }
        状态.已载入 = true;
        已载入.push_back(状态.信息.id);
    }
    return 注册表.加载(来源);
}

}  // namespace

加载问题列表 load_content(const std::string& first_scene, std::vector<模组状态>* mods) {
    register_layout_types();
    auto 布局 = std::async(std::launch::async, 读取布局, first_scene);
    auto 独立 = std::async(std::launch::async, 读取独立内容);
    auto& 注册表 = 物品数据管理器::实例();
    加载问题列表 问题 = 载入定义(mods);
    并入(问题, 独立.get());
    // A failed load leaves the registry as it was; what of it did load is checked instead.
    const 定义加载结果* 失败 = 注册表.上次失败();
    并入(问题, 读取依定义内容(失败 ? *失败->已读出 : 注册表.定义()));
    并入(问题, 检查布局(布局.get()));
    if (失败) 标记连带问题(问题, 失败->未载入名称);
    return 问题;
}
