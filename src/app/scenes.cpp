#include "app/scenes.h"

#include <iterator>

#include "combat/combat_types.h"
#include "data/content_table.h"
#include "economy/economy_types.h"
#include "engine/app.h"
#include "engine/ui/gamepad_focus.h"
#include "inventory/cell_widget.h"
#include "inventory/inventory_types.h"
#include "inventory/item_icon.h"
#include "meta/achievement_tracker.h"
#include "meta/ad_bootstrap.h"
#include "meta/guide.h"
#include "meta/guide_steps.h"
#include "meta/meta_types.h"
#include "meta/sign_in_gate.h"
#include "player/player_types.h"
#include "player/save_system.h"
#include "run/option_actions.h"
#include "run/realm_scene.h"
#include "run/run_types.h"
#include "shell/scene_ids.h"
#include "shell/scene_shell.h"
#include "shell/shell_types.h"
#include "shell/ui_manager.h"

namespace {

// The achievement tracker, the ad service and the guide are made with the first scene and
// live for the whole process.
void 确保进程服务(engine::Node& root) {
    if (!成就管理器::instance()) root.add_child<成就管理器>(内容表<成就表>::实例().列表);
    if (!Example::Instance()) root.add_child<Example>();
    if (!新手引导::Instance()) root.add_child<新手引导>(内容表<引导表>::实例().步骤);
}

void 搭建标题场景(engine::Node& root, const std::string& 场景文件) {
    确保进程服务(root);
    if (auto* 管理器 = 搭建场景(root, 场景文件)) 换上登录门(*管理器);
}

// The home scene is where a damaged save is owned up to: the player sees it once here.
void 搭建洞府场景(engine::Node& root, const std::string& 场景文件) {
    确保进程服务(root);
    auto* 管理器 = 搭建场景(root, 场景文件);
    if (!管理器) return;
    while (auto 提示 = 存档系统::待提示())
        管理器->消息提示(*提示);
}

void 搭建幻境场景(engine::Node& root, const std::string& 场景文件) {
    确保进程服务(root);
    if (搭建场景(root, 场景文件)) 搭建幻境(root);
}

struct 场景条目 {
    int 编号;
    const char* 名称;
    const char* 场景文件;
    void (*搭建)(engine::Node& root, const std::string& 场景文件);
};

// In build-index order.
constexpr 场景条目 场景表[]{
    {场景编号::标题, "MainScene", "ui/scenes/title.json", 搭建标题场景},
    {场景编号::洞府, "GameMain", "ui/scenes/home.json", 搭建洞府场景},
    {场景编号::幻境, "幻境", "ui/scenes/realm.json", 搭建幻境场景},
};
// The build index is the order of registration.
static_assert([] {
    for (int i = 0; i < static_cast<int>(std::size(场景表)); ++i)
        if (场景表[i].编号 != i) return false;
    return true;
}());

}  // namespace

void register_layout_types() {
    注册外壳布局类型();
    注册库存布局类型();
    注册玩家布局类型();
    注册元功能布局类型();
    注册幻境布局类型();
    注册经济布局类型();
    注册战斗布局类型();
}

void register_scenes(engine::App& app) {
    register_layout_types();
    注册选项动作();
    for (const 场景条目& 场景 : 场景表)
        app.scenes().add(场景.名称,
                         [&场景](engine::Node& root) { 场景.搭建(root, 场景.场景文件); });
}

std::vector<std::string> scene_files() {
    std::vector<std::string> 文件;
    for (const 场景条目& 场景 : 场景表)
        文件.emplace_back(场景.场景文件);
    return 文件;
}

void add_gamepad_focus(engine::App& app) {
    app.kept_root().add_child<engine::GamepadFocus>(
        "art/ui/focus_frame.svg", [](const engine::Widget& w) {
            return dynamic_cast<const 格子*>(&w) || dynamic_cast<const 物品逻辑*>(&w);
        });
}
