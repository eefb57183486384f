#include "app/scenes.h"

#include "combat/combat_types.h"
#include "economy/economy_types.h"
#include "engine/app.h"
#include "inventory/inventory_types.h"
#include "meta/achievement_tracker.h"
#include "meta/ad_bootstrap.h"
#include "meta/meta_types.h"
#include "player/player_types.h"
#include "player/save_system.h"
#include "run/realm_scene.h"
#include "run/run_types.h"
#include "shell/scene_shell.h"
#include "shell/shell_types.h"
#include "shell/ui_manager.h"

namespace {

// The achievement tracker and the ad service are made with the first scene and live for
// the whole process.
void 确保进程服务(engine::Node& root) {
    if (!成就管理器::instance()) root.add_child<成就管理器>(读取成就表().列表);
    if (!Example::Instance()) root.add_child<Example>();
}

void 搭建标题场景(engine::Node& root) {
    确保进程服务(root);
    搭建场景(root, "ui/scenes/title.json");
}

// The home scene is where a damaged save is owned up to: the player sees it once here.
void 搭建洞府场景(engine::Node& root) {
    确保进程服务(root);
    auto* 管理器 = 搭建场景(root, "ui/scenes/home.json");
    if (!管理器) return;
    if (auto 提示 = 存档系统::待提示()) 管理器->消息提示(*提示);
}

void 搭建幻境场景(engine::Node& root) {
    确保进程服务(root);
    if (搭建场景(root, "ui/scenes/realm.json")) 搭建幻境(root);
}

}  // namespace

void register_scenes(engine::App& app) {
    注册外壳布局类型();
    注册库存布局类型();
    注册玩家布局类型();
    注册元功能布局类型();
    注册幻境布局类型();
    注册经济布局类型();
    注册战斗布局类型();
    auto& scenes = app.scenes();
    scenes.add("MainScene", 搭建标题场景);
    scenes.add("GameMain", 搭建洞府场景);
    scenes.add("幻境", 搭建幻境场景);
}
