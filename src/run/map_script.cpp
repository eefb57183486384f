#include "run/map_script.h"

#include <algorithm>

#include "data/enemy_template.h"
#include "data/map_template.h"
#include "engine/log.h"
#include "engine/random.h"
#include "run/enemy_state.h"
#include "run/map_area.h"
#include "run/map_node.h"
#include "run/node_marks.h"

namespace {

// Map markers, drawn this many map units across.
constexpr float 节点大小 = 1.0f;
const char* const 节点图片 = "art/nodes/node.svg";
const char* const 事件图片 = "art/nodes/event.svg";
const char* const 撤离图片 = "art/nodes/evacuation.svg";

engine::SpriteRef 图片(const std::string& 路径, float 宽度) {
    // The scale comes from the width alone: a texture 200 pixels wide drawn 2 units across gets
    // 100 pixels per unit, and its height follows in proportion.
    auto 精灵 = engine::Sprite::whole(engine::load_texture(路径));
    精灵->pixels_per_unit = static_cast<float>(精灵->texture->width()) / 宽度;
    return 精灵;
}

// The area's nodes, routes not yet linked.
地图区域& 创建区域(地图场景脚本& 地图, const 地图区域定义& 定义, bool 初入) {
    auto& 区 = 地图.add_child<地图区域>(定义.名称);
    区.定义 = &定义;
    区.室内 = 定义.室内;
    auto& 背景 = 区.add_child<engine::SpriteNode>("背景图");
    背景.set_sprite(图片(定义.背景图, 定义.宽));
    背景.set_position({定义.宽 / 2, 定义.高 / 2});
    背景.set_scale({1, 定义.高 / (定义.宽 * static_cast<float>(背景.sprite()->texture->height()) /
                                  static_cast<float>(背景.sprite()->texture->width()))});
    区.背景图 = &背景;
    auto& 逻辑 = 区.add_child<场景逻辑>();
    逻辑.所有敌人 = 定义.所有敌人;
    逻辑.敌人数量 = 初入 && !定义.初入敌人数量.empty() ? 定义.初入敌人数量 : 定义.敌人数量;
    区.逻辑 = &逻辑;
    const auto 普通 = 图片(节点图片, 节点大小);
    const auto 撤离 = 图片(撤离图片, 节点大小);
    for (const auto& 点 : 定义.节点) {
        auto& 节点 = 区.add_child<节点类>(点.名称);
        节点.set_position({点.x, 点.y});
        节点.set_sprite(点.事件.empty() ? 普通 : 撤离);
        节点.set_sort_order(2);
        节点.节点事件 = 点.事件;
        节点.所需钥匙 = 点.所需钥匙;
        for (const auto* 容器 : 点.容器)
            if (容器) 节点.容器存档.emplace_back(*容器);
        for (const auto* 组 : 点.敌人)
            if (组) 节点.节点敌人.push_back({&组->敌人组});
        逻辑.所有节点.push_back(&节点);
        if (!区.室内) 地图.所有节点.push_back(&节点);
    }
    return 区;
}

void 连接(地图场景脚本& 地图, const 地图节点定义& 点) {
    // Found without a check because the first pass made it. Other names that match nothing are
    // skipped or leave a null pointer.
    auto* 节点 = 地图.查找节点(点.名称);
    for (const auto& 名 : 点.可前往节点)
        if (auto* 邻 = 地图.查找节点(名)) 节点->可前往节点组.push_back(邻);
    if (!点.隐藏路线.empty()) {
        节点->隐藏路线 = 地图.查找节点(点.隐藏路线);
        // The hidden node is switched off here, and the probe option switches it on when it links
        // the route.
        if (节点->隐藏路线) 节点->隐藏路线->set_active(false);
    }
    if (!点.钥匙路线.empty()) 节点->钥匙路线 = 地图.查找节点(点.钥匙路线);
    for (const auto& 名 : 点.进入场景)
        if (auto* 区 = 地图.查找区域(名)) 节点->节点进入场景.push_back(区);
    if (!点.前往场景.empty()) {
        节点->节点前往场景 = 地图.查找区域(点.前往场景);
        节点->前往场景节点 = 地图.查找节点(点.前往场景节点);
    }
}

}  // namespace

std::unique_ptr<地图场景脚本> 创建地图(const 地图模板& 模板, int 地图难度, bool 初入) {
    auto 地图 = std::make_unique<地图场景脚本>(模板.资源名);
    地图->模板 = &模板;
    地图->地图难度 = 地图难度;
    地图->所有事件 = 模板.所有事件;
    地图->jd = 图片(事件图片, 节点大小);
    for (const auto& 区 : 模板.区域)
        地图->所有区域.push_back(&创建区域(*地图, 区, 初入));
    for (const auto& 区 : 模板.区域)
        for (const auto& 点 : 区.节点)
            连接(*地图, 点);
    for (auto* 区 : 地图->所有区域)
        for (auto* 节点 : 区->逻辑->所有节点)
            更新节点标记(*节点);
    地图->初始场景 = 地图->查找区域(模板.初始场景);
    地图->初始节点 = 地图->查找节点(模板.初始节点);
    for (auto* 区 : 地图->所有区域)
        区->set_active(区 == 地图->初始场景);
    if (地图->初始场景) 地图->初始场景图 = 地图->初始场景->背景图;
    return 地图;
}

void 地图场景脚本::随机分布事件() {
    已用节点索引.clear();
    已用事件索引.clear();
    // The upper bound is excluded: difficulty 2 gives 3 or 4 events.
    const int 数量 = engine::random::range(地图难度 + 1, 地图难度 + 3);
    for (int i = 0; i < 数量; ++i) {
        const int 节点序号 = GetRandomIndex(static_cast<int>(所有节点.size()), 已用节点索引);
        const int 事件序号 = GetRandomIndex(static_cast<int>(所有事件.size()), 已用事件索引);
        // When either pool runs out, the remaining rounds place nothing.
        if (节点序号 < 0 || 事件序号 < 0) continue;
        auto* 节点 = 所有节点[static_cast<std::size_t>(节点序号)];
        const auto& 事件 = 所有事件[static_cast<std::size_t>(事件序号)];
        节点->节点事件.push_back(事件);
        节点->set_sprite(jd);
        engine::log::info("节点 " + 节点->name() + " 分配了事件 " + 事件);
    }
}

// Draws among the unused indices only, so it never loops on a nearly used-up range.
int 地图场景脚本::GetRandomIndex(int 总数量, std::vector<int>& 已用索引) {
    if (static_cast<int>(已用索引.size()) >= 总数量) return -1;
    // With 5 in total and 1 and 3 used, the list is 0, 2, 4 and one of its three places is drawn.
    std::vector<int> 可用;
    for (int i = 0; i < 总数量; ++i)
        if (std::ranges::find(已用索引, i) == 已用索引.end()) 可用.push_back(i);
    if (可用.empty()) return -1;
    const int 选中 =
        可用[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(可用.size())))];
    已用索引.push_back(选中);
    return 选中;
}

节点类* 地图场景脚本::查找节点(const std::string& 名称) const {
    // Names are searched across all areas and the first match wins, so node names need to be
    // unique within the map.
    for (auto* 区 : 所有区域)
        for (auto* 节点 : 区->逻辑->所有节点)
            if (节点->name() == 名称) return 节点;
    return nullptr;
}

地图区域* 地图场景脚本::查找区域(const std::string& 名称) const {
    for (auto* 区 : 所有区域)
        if (区->name() == 名称) return 区;
    return nullptr;
}
