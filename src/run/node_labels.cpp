/*
 * Keeps one name label per node of the current area, made on first need and moved on each update
 * to follow the camera. A change of area destroys all the labels and starts again.
 */
#include "run/node_labels.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "engine/world/camera.h"
#include "run/map_area.h"
#include "run/map_node.h"
#include "run/run_controller.h"

// A name on a pale slip, so routes drawn through it do not hide it.
engine::Widget& 节点名称层::标签(节点类& 节点) {
    auto [位置, 新] = 标签_.try_emplace(&节点, nullptr);
    if (新) {
        auto& 底 = add_child<engine::Image>("地名");
        底.set_color(engine::Color::hex(0xEDE4D3, 0.8f));
        // The map's tap test refuses points where a raycast hits a widget, so the slip must let
        // them through.
        底.set_raycast_target(false);
        底.set_anchors({0, 0}, {0, 0});
        底.set_pivot({0.5f, 1});
        const float 字数 = static_cast<float>(engine::utf8::length(节点.name()));
        // A name of 4 characters at size 32 gets a slip of 147.2 by 41.6.
        底.set_size_delta({字号 * (字数 + 0.6f), 字号 * 1.3f});
        auto& 字 = 底.add_child<engine::Text>("地名文字", 节点.name());
        字.fill_parent();
        字.set_font_size(字号);
        字.set_font(engine::FontFace::title);
        字.set_color(engine::Color::hex(0x2B2B2B));
        字.set_alignment(engine::TextAnchor::middle_center);
        位置->second = &底;
    }
    return *位置->second;
}

void 节点名称层::update(float) {
    auto* 管理器 = 地图管理器::Instance();
    auto* 相机 = engine::Camera::main();
    if (!管理器 || !管理器->当前场景 || !相机) return;
    // Another area: its own names.
    if (管理器->当前场景 != 区域_) {
        for (auto& [节点, 字] : 标签_)
            字->destroy();
        标签_.clear();
        区域_ = 管理器->当前场景;
    }
    const engine::Rect 框 = rect();
    for (auto* 节点 :
         管理器->当前场景->逻辑 ? 管理器->当前场景->逻辑->所有节点 : std::vector<节点类*>{}) {
        auto& 字 = 标签(*节点);
        const bool 显示 = 节点->active_in_hierarchy();
        字.set_active(显示);
        if (!显示) continue;
        const engine::Vec2 屏幕 =
            相机->world_to_screen(节点->world_position() - engine::Vec2{0, 下移});
        engine::Vec2 本地;
        // The anchor is the layer's lower left corner, so the rectangle's origin is subtracted
        // from the local point. If the conversion fails, the label keeps its last place.
        if (screen_to_local(屏幕, 本地)) 字.set_anchored_position({本地.x - 框.x, 本地.y - 框.y});
    }
}
