#include "run/node_marks.h"

#include <algorithm>

#include "engine/texture.h"
#include "run/map_node.h"

namespace {

const char* const 封禁标识名 = "封禁标识";
const char* const 封禁图片 = "art/nodes/locked.svg";
constexpr float 封禁标识大小 = 0.6f;             // map units
const engine::Vec2 封禁标识位置{-0.45f, 0.45f};  // the enemy mark takes the right
constexpr engine::Color 搜尽颜色{0.6f, 0.6f, 0.6f, 1};

bool 已搜尽(const 节点类& 节点) {
    return 节点.到过 && !节点.容器存档.empty() &&
           std::ranges::none_of(节点.容器存档,
                                [](const 容器状况& c) { return c.容器是否第一次打开; });
}

}  // namespace

void 更新节点标记(节点类& 节点) {
    engine::Node* 锁 = 节点.find(封禁标识名);
    if (节点.钥匙路线 && !锁) {
        auto 精灵 = engine::Sprite::whole(engine::load_texture(封禁图片));
        精灵->pixels_per_unit = static_cast<float>(精灵->texture->width()) / 封禁标识大小;
        auto& 标识 = 节点.add_child<engine::SpriteNode>(封禁标识名);
        标识.set_sprite(std::move(精灵));
        标识.set_position(封禁标识位置);
        标识.set_sort_order(节点.sort_order() + 1);
    } else if (!节点.钥匙路线 && 锁) {
        锁->destroy();
    }
    节点.set_color(已搜尽(节点) ? 搜尽颜色 : engine::Color::white());
}
