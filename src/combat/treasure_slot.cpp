#include "combat/treasure_slot.h"

#include <algorithm>

#include "combat/battle_manager.h"
#include "combat/combatant.h"
#include "combat/treasure_slot_table.h"
#include "data/item_instance.h"
#include "engine/paths.h"
#include "engine/ui/image.h"

战斗法宝格子::战斗法宝格子() : engine::Widget("战斗法宝格子") {
    法宝填充 = &add_child<engine::Image>("法宝填充");
    法宝填充->fill_parent();
    法宝填充->set_type(engine::ImageType::filled);
    法宝填充->set_fill_method(engine::FillMethod::vertical);
    法宝填充->set_color(engine::Color::hex(0xC9A227, 0.55f));
    法宝填充->set_raycast_target(false);
    法宝图案 = &add_child<engine::Image>("法宝图案");
    法宝图案->fill_parent();
    法宝图案->set_preserve_aspect(true);
    法宝图案->set_raycast_target(false);
}

void 战斗法宝格子::初始化(const 物品实例& 物品实例, 战斗人物属性& 主人) {
    物品 = &物品实例;
    法宝 = dynamic_cast<const 法宝数据*>(物品实例.数据);
    法宝品级 = 物品实例.品阶;
    法宝境界 = 物品实例.境界;
    持有者 = &主人;
    施法等级 = 法宝施法等级;
    // One table number serves as both speed and power; a realm outside the table leaves both as
    // they were, 0 by default, and progress then stands still.
    if (const auto 数值 = 法宝格子数值表::实例().数值(法宝境界, 法宝品级)) {
        施法速度 = static_cast<float>(*数值);
        法宝威力 = *数值;
    }
    if (物品实例.数据) {
        const float w = static_cast<float>(std::max(1, 物品实例.数据->默认宽度));
        const float h = static_cast<float>(std::max(1, 物品实例.数据->默认高度));
        // Keeps the proportions while the longer side becomes 图标边长: a 1 by 2 item turns into 90 by
        // 180.
        set_size(engine::Vec2{w, h} * (图标边长 / std::max(w, h)));
        if (!物品实例.数据->物品图标.empty()) {
            const auto 图 = engine::Sprite::whole(engine::load_texture(
                engine::paths::join(engine::paths::content(), 物品实例.数据->物品图标)));
            法宝图案->set_sprite(图);
        }
    }
    if (!法宝 || !法宝->术法) return;
    功法.emplace(法宝->术法);
    功法->等级 = 施法等级;
    if (法宝->术法->类型 == 功法类型::功法) 主人.添加功法被动(*法宝->术法, 施法等级);
}

void 战斗法宝格子::触发施法动画() {
    动画计时器 = 0;
    正在放大阶段 = true;
}

void 战斗法宝格子::推进(float dt) {
    战斗管理器* 管理器 = 战斗管理器::实例();
    if (!管理器 || !功法 || !持有者) return;
    const float 阈值 = static_cast<float>(std::max(1, 管理器->出手进度条));
    if (功法->功法数据->类型 == 功法类型::功法) {
        法宝填充->set_fill_amount(1);
        return;
    }
    if (管理器->时间能否流逝) {
        当前进度 += 施法速度 * dt;
        if (当前进度 >= 阈值) {
            持有者->法宝施法(*this, *法宝);
            当前进度 = 0;
            触发施法动画();
        }
    }
    显示进度();
}

void 战斗法宝格子::显示进度() {
    const 战斗管理器* 管理器 = 战斗管理器::实例();
    if (!管理器 || !功法 || !功法->功法数据) return;
    const float 阈值 = static_cast<float>(std::max(1, 管理器->出手进度条));
    const bool 常满 = 功法->功法数据->类型 == 功法类型::功法;
    法宝填充->set_fill_amount(常满 ? 1.0f : std::clamp(当前进度 / 阈值, 0.0f, 1.0f));
}

// The battle controller steps the slot with battle time (at the player's speed); the
// frame only draws it.
void 战斗法宝格子::update(float dt) {
    显示进度();
    脉动(dt);
}

void 战斗法宝格子::脉动(float dt) {
    if (动画计时器 < 0) return;
    动画计时器 += dt;
    // Each half of the pulse takes half of 动画时间: with 0.3, 0.075 seconds into growth gives t = 0.5
    // and scale 1.25.
    const float t = std::clamp(动画计时器 / (0.5f * 动画时间), 0.0f, 1.0f);
    const float 缩放 = 正在放大阶段 ? 1 + t * (最大缩放 - 1) : 最大缩放 + (1 - 最大缩放) * t;
    法宝图案->set_local_scale({缩放, 缩放});
    if (t < 1) return;
    if (正在放大阶段) {
        正在放大阶段 = false;
        动画计时器 = 0;
    } else {
        法宝图案->set_local_scale({1, 1});
        动画计时器 = -1;
    }
}
