#include "run/option_actions.h"

#include <algorithm>

#include "data/item_definition.h"
#include "data/item_registry.h"
#include "data/static_tools.h"
#include "data/toast_sink.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "inventory/storage_buttons.h"
#include "inventory/storage_panel.h"
#include "player/player_state.h"
#include "run/camera_controller.h"
#include "run/event_window.h"
#include "run/map_area.h"
#include "run/map_node.h"
#include "run/node_marks.h"
#include "run/run_controller.h"
#include "run/run_option.h"

namespace {

const char* const 敌人标识名 = "敌人标识";
const char* const 敌人标识图片 = "art/nodes/enemy.svg";
constexpr float 敌人标识大小 = 0.6f;  // map units
const engine::Vec2 敌人标识位置{0.45f, 0.45f};

// Links two nodes both ways (an unsealed or found route).
void 连通(节点类& a, 节点类& b) {
    // Both directions are stored, yet the area draws a single line, from the earlier node. Nothing
    // here checks for an existing link; callers clear the route pointer afterwards so it is linked
    // once.
    a.可前往节点组.push_back(&b);
    b.可前往节点组.push_back(&a);
}

void 重绘线路(地图管理器& 管理) {
    if (管理.当前场景 && 管理.当前场景->逻辑) 管理.当前场景->逻辑->节点线路绘制();
}

void 刷新选项(地图管理器& 管理) {
    管理.销毁选项();
    管理.刷新选项();
}

// Shows another area of the map and hands its picture to the camera.
void 显示区域(地图管理器& 管理, 地图区域& 区域) {
    // The new area is shown before the old one hides; its first showing also places its enemies.
    区域.set_active(true);
    if (管理.当前场景 && 管理.当前场景 != &区域) 管理.当前场景->set_active(false);
    管理.当前场景 = &区域;
    if (auto* 相机 = 相机控制器::Instance()) 相机->切换背景图(区域.背景图);
}

void 搜索(选项逻辑& 选项) {
    auto* 管理 = 地图管理器::Instance();
    容器状况* 容器 = 选项.容器存档;
    if (!管理 || !容器) return;
    if (容器->容器是否第一次打开) {
        静态工具::随机容器物品(*容器, 容器->容器物品, 管理->当前掉落权重());
        容器->容器是否第一次打开 = false;
        管理->搜刮数 += 1;
        if (管理->当前节点) 更新节点标记(*管理->当前节点);
    }
    if (容器面板逻辑* 面板 = 打开容器面板())
        面板->显示(&容器->容器物品, 容器->容器宽, 容器->容器高, 容器->容器名称);
    管理->袭击检测();
}

void 进入(选项逻辑& 选项) {
    auto* 管理 = 地图管理器::Instance();
    if (!管理 || !选项.进入室内场景 || !管理->当前节点) return;
    // The same option goes in and out. 当前节点 stays the outdoor node meanwhile, which is how the way
    // back finds its area.
    管理->进入室内场景 = !管理->进入室内场景;
    if (管理->进入室内场景)
        显示区域(*管理, *选项.进入室内场景);
    else if (auto* 室外 = 管理->当前节点->find_in_parents<地图区域>())
        显示区域(*管理, *室外);
    刷新选项(*管理);  // the spots inside, or the node's own entries again
}

void 敌人(选项逻辑& 选项) {
    if (auto* 管理 = 地图管理器::Instance(); 管理 && 选项.敌人)
        管理->打开敌人面板(*选项.敌人, false);
}

void 事件(选项逻辑& 选项) {
    auto* 管理 = 地图管理器::Instance();
    if (!管理 || !管理->当前节点) return;
    // The event becomes current only if its window really opened.
    if (打开事件窗口(选项.事件预制体, *管理->当前节点)) 管理->当前事件 = 选项.事件预制体;
}

void 前往(选项逻辑& 选项) {
    auto* 管理 = 地图管理器::Instance();
    if (!管理 || !选项.前往场景 || !选项.前往场景节点) return;
    显示区域(*管理, *选项.前往场景);
    管理->当前节点 = 选项.前往场景节点;
    管理->当前节点->到过 = true;
    刷新选项(*管理);
    管理->刷新棋子位置();
    管理->显示场景名称();
}

void 解锁(选项逻辑& 选项) {
    auto* 管理 = 地图管理器::Instance();
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!管理 || !玩家 || !管理->当前节点) return;
    节点类& 当前 = *管理->当前节点;
    const 物品数据* 钥匙 = 选项.需要的钥匙;
    if (!钥匙 || !玩家->背包中是否有物品(钥匙)) {
        提示::显示("需要信物:" + (钥匙 ? 钥匙->物品名 : std::string()));
        // A key kept in the casket reads as missing; say where it must be.
        if (钥匙 &&
            std::ranges::any_of(玩家->玩家命匣, [&](const auto& 物) { return 物->数据 == 钥匙; }))
            提示::显示("信物须放在背包中，命匣里的不能用");
        return;
    }
    if (!当前.钥匙路线) return;
    玩家->在背包中使用该物品(钥匙);
    连通(当前, *当前.钥匙路线);
    当前.钥匙路线 = nullptr;
    刷新选项(*管理);
    重绘线路(*管理);
}

void 探查(选项逻辑&) {
    auto* 管理 = 地图管理器::Instance();
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!管理 || !玩家 || !管理->当前节点) return;
    if (玩家->当前神识 < 1) {
        提示::显示("神识不足");
        return;
    }
    玩家->当前神识 -= 1;
    节点类& 当前 = *管理->当前节点;
    const bool 发现路线 = 当前.隐藏路线 != nullptr;
    if (发现路线) {
        提示::显示("消耗了一点神识，发现了隐藏地点!");
        连通(当前, *当前.隐藏路线);
        当前.隐藏路线->set_active(true);
        当前.隐藏路线 = nullptr;
        重绘线路(*管理);
    }
    const int 敌踪 = 探查敌人情况(当前);
    if (敌踪 > 0)
        提示::显示("消耗了一点神识，察觉到附近" + std::to_string(敌踪) + "处敌踪");
    else if (!发现路线)
        提示::显示("消耗了一点神识，没有什么发现");
    当前.神识探查 = true;
    刷新选项(*管理);
}

}  // namespace

int 探查敌人情况(节点类& 当前节点) {
    int 敌踪 = 0;
    for (节点类* 邻居 : 当前节点.可前往节点组) {
        if (!邻居 || 邻居->节点敌人.empty()) continue;
        ++敌踪;
        if (邻居->find(敌人标识名)) continue;
        auto 精灵 = engine::Sprite::whole(engine::load_texture(敌人标识图片));
        精灵->pixels_per_unit = static_cast<float>(精灵->texture->width()) / 敌人标识大小;
        auto& 标识 = 邻居->add_child<engine::SpriteNode>(敌人标识名);
        标识.set_sprite(std::move(精灵));
        标识.set_position(敌人标识位置);  // beside the node, in front of it
        标识.set_sort_order(邻居->sort_order() + 1);
    }
    return 敌踪;
}

void 撤去敌人标识(节点类& 节点) {
    // The marker stays while even one enemy remains on the node.
    if (!节点.节点敌人.empty()) return;
    if (engine::Node* 标识 = 节点.find(敌人标识名)) 标识->destroy();
}

bool 有敌人标识(const 节点类& 节点) {
    return 节点.find(敌人标识名) != nullptr;
}

void 注册选项动作() {
    选项逻辑::注册动作(选项::搜索, 搜索);
    选项逻辑::注册动作(选项::进入, 进入);
    选项逻辑::注册动作(选项::敌人, 敌人);
    选项逻辑::注册动作(选项::事件, 事件);
    选项逻辑::注册动作(选项::前往, 前往);
    选项逻辑::注册动作(选项::解锁, 解锁);
    选项逻辑::注册动作(选项::探查, 探查);
}
