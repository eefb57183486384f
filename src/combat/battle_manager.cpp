#include "combat/battle_manager.h"

#include <algorithm>

#include "combat/auto_battle.h"
#include "combat/battle_settings.h"
#include "combat/combatant.h"
#include "combat/treasure_slot.h"
#include "data/toast_sink.h"
#include "engine/audio_library.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/ui/widget.h"
#include "player/player_state.h"
#include "run/map_enemy.h"
#include "shell/audio_manager.h"
#include "shell/event_bus.h"
#include "shell/ui_manager.h"

namespace {

战斗去向* 当前去向 = nullptr;

}  // namespace

// Clears the pointer only when it still names this object, so a successor installed earlier stays
// in place.
战斗去向::~战斗去向() {
    if (当前去向 == this) 当前去向 = nullptr;
}

战斗去向* 战斗去向::当前() {
    return 当前去向;
}

void 战斗去向::设置当前(战斗去向* 去向) {
    当前去向 = 去向;
}

// ---- The one live controller ----

战斗管理器::战斗管理器() : engine::Node("战斗管理器") {}

// A duplicate controller that is being removed makes no combatants.
void 战斗管理器::awake() {
    if (claim_instance_or_destroy() && !destroy_pending()) 准备人物();
}

// Returns early once a pair is bound, so this node's awake and the panel's awake may both call it
// in either order.
void 战斗管理器::准备人物() {
    if (玩家属性) return;
    绑定人物(add_child<战斗人物属性>("玩家属性"), add_child<战斗人物属性>("敌人属性"));
}

void 战斗管理器::on_destroy() {
    放下战斗();
    release_instance();
}

// ---- Set-up ----

void 战斗管理器::绑定人物(战斗人物属性& 玩家, 战斗人物属性& 敌人) {
    玩家属性 = &玩家;
    敌人属性 = &敌人;
    玩家.敌方 = &敌人;
    敌人.敌方 = &玩家;
}

void 战斗管理器::计算出手进度条() {
    if (!玩家属性 || !敌人属性) return;
    // Speeds 10 and 15 give a threshold of 30. The floor of 1 matters when both speeds are 0: a
    // threshold of 0 would be met without any progress.
    const int 较快 = std::max(玩家属性->施法速度, 敌人属性->施法速度);
    出手进度条 = std::max(1, 2 * 较快);
}

void 战斗管理器::清空记录() {
    日志文本.clear();
    状态文本记录.clear();
    特效记录.clear();
}

void 战斗管理器::战斗初始化(地图敌人& 敌人) {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家 || !玩家属性 || !敌人属性) {
        engine::log::error("战斗初始化失败: 没有玩家数据或战斗人物");
        return;
    }
    清空记录();
    if (音频管理器* 音频 = 音频管理器::实例()) {
        if (!战斗音乐) 战斗音乐 = engine::AudioLibrary::shared().clip(战斗设置::实例().战斗音乐);
        音频->播放音乐(战斗音乐, -1);
    }
    结束战斗 = 战斗胜利 = 战斗僵持 = 结束面板显示 = false;
    结束文本.clear();
    物品栏显示中 = false;
    玩家属性->初始化();
    敌人属性->初始化();
    节点敌人 = &敌人;
    玩家属性->载入玩家数据(*玩家);
    敌人属性->载入敌人数据(敌人);
    战斗开始时间 = 每秒触发 = 0;
    头像 = 玩家->人物头像;
    计算出手进度条();
    玩家属性->战斗开场();
    敌人属性->战斗开场();
    僵持计时_ = 0;
    玩家最低气血_ = 玩家属性->当前气血;
    敌人最低气血_ = 敌人属性->当前气血;
    ++战斗序号;
    玩家能否施法 = false;
    时间能否流逝 = true;
}

// ---- The frame step and the turns ----

void 战斗管理器::逐帧(float dt) {
    if (!玩家属性 || !敌人属性) return;
    const 玩家数据* 玩家 = 玩家数据::Instance();
    const int 步数 = 玩家 ? 自动战斗::规范倍速(玩家->战斗倍速) : 1;
    for (int i = 0; i < 步数; ++i) {
        if (玩家 && 玩家->自动战斗 && 玩家能否施法 && !结束战斗) 自动战斗::出手(*this);
        推进(dt);
        for (战斗人物属性* 一方 : {玩家属性, 敌人属性})
            for (战斗法宝格子* 格子 : 一方->法宝格子组)
                格子->推进(dt);
    }
}

void 战斗管理器::推进(float dt) {
    if (!玩家属性 || !敌人属性) return;
    // Stands before the clock check because an ended battle has its clock stopped, and health
    // below 0 must still be raised to 0.
    if (结束战斗) {
        玩家属性->当前气血 = std::max(0, 玩家属性->当前气血);
        敌人属性->当前气血 = std::max(0, 敌人属性->当前气血);
    }
    if (!时间能否流逝) return;
    每秒触发 += dt;
    战斗开始时间 += dt;
    const float 阈值 = static_cast<float>(出手进度条);
    // Both bars fill before either turn is examined. With 施法速度 15 and 悟性 5 a side gains 20 a
    // second and reaches a threshold of 30 after 1.5 seconds.
    for (战斗人物属性* 一方 : {玩家属性, 敌人属性})
        一方->当前进度 += dt * static_cast<float>(一方->施法速度 + 一方->悟性);
    if (玩家属性->当前进度 >= 阈值) {
        if (玩家属性->能否施法) {
            // Stops the filling from the next frame on; an enemy that reached the threshold in
            // this same frame still acts below.
            时间能否流逝 = false;
            玩家能否施法 = true;
        } else {
            玩家属性->回合结束();
        }
    }
    if (!结束战斗 && 敌人属性->当前进度 >= 阈值) {
        敌人属性->能否施法 ? 敌人施法() : 敌人属性->回合结束();
    }
    if (!结束战斗) 僵持检测(dt);
}

void 战斗管理器::敌人施法() {
    // Works on a copy, so striking out candidates leaves the equipped list alone. Each draw that
    // is cooling down or fails 施法检测 is removed, so the loop ends; with none left the enemy just
    // ends its turn.
    auto 候选 = 敌人属性->已装配术法;
    while (!候选.empty()) {
        const int 序号 = engine::random::range(0, static_cast<int>(候选.size()));
        功法实例& 术法 = *候选[static_cast<std::size_t>(序号)];
        if (术法.剩余冷却回合 == 0 && 敌人属性->施法检测(术法)) {
            敌人属性->施法(术法);
            break;
        }
        候选.erase(候选.begin() + 序号);
    }
    敌人属性->回合结束();
}

void 战斗管理器::玩家施法(功法实例& 术法) {
    if (!玩家能否施法) {
        提示::显示("当前无法施法");
    } else if (术法.剩余冷却回合 > 0) {
        提示::显示(engine::format("当前术法未冷却,还需{0}回合", 术法.剩余冷却回合));
    } else if (!玩家属性->施法检测(术法)) {
        提示::显示("当前法力不足");
    } else {
        // Both flags change before the cast: if 血量检测 ends the battle during it, the clock it stops
        // is not started again here. The refusals above leave the turn open for another choice.
        时间能否流逝 = true;
        玩家能否施法 = false;
        玩家属性->施法(术法);
        玩家属性->回合结束();
    }
}

void 战斗管理器::跳过() {
    if (!玩家能否施法) {
        提示::显示("当前不可行动");
        return;
    }
    时间能否流逝 = true;
    玩家能否施法 = false;
    玩家属性->回合结束();
}

float 战斗管理器::逃脱概率(int 玩家遁速, int 敌人遁速) {
    // Against an enemy speed of 30, a player speed of 15 gives 0, 30 gives 0.5 and 45 gives 1. The
    // floor of 1 avoids dividing by zero.
    const float r = static_cast<float>(玩家遁速) / static_cast<float>(std::max(1, 敌人遁速));
    if (r <= 0.5f) return 0;
    if (r >= 1.5f) return 1;
    return r - 0.5f;
}

void 战斗管理器::逃脱() {
    if (!玩家能否施法) {
        提示::显示("当前不可行动");
        return;
    }
    玩家数据* 玩家 = 玩家数据::Instance();
    // Takes the speeds of the map enemy and the player state, so changes to the battle sides' 遁速
    // don't alter the odds while a map enemy is set.
    const int 敌人遁速 = 节点敌人 ? 节点敌人->遁速 : 敌人属性->遁速;
    const float 概率 = 逃脱概率(玩家 ? 玩家->遁速 : 0, 敌人遁速);
    if (engine::random::range(0.0f, 1.0f) <= 概率) {
        玩家属性->当前进度 = 敌人属性->当前进度 = 0;
        写回玩家();
        玩家能否施法 = false;
        关闭战斗面板();
        提示::显示("成功逃脱");
        if (战斗去向* 去向 = 战斗去向::当前()) 去向->播放地图音乐();
        return;
    }
    // A failed attempt costs the turn.
    时间能否流逝 = true;
    玩家能否施法 = false;
    玩家属性->回合结束();
    提示::显示("逃脱失败");
}

void 战斗管理器::物品栏显示() {
    物品栏显示中 = !物品栏显示中;
}

// ---- What the screen shows ----

void 战斗管理器::生成日志文本(const std::string& 文本) {
    日志文本.push_back("[" + engine::format("{0:F1}", 战斗开始时间) + "]" + 文本);
}

void 战斗管理器::生成状态文本(const std::string& 文本, int 颜色代码, engine::Node* 父物体) {
    const float x = engine::random::range(-随机偏移X, 随机偏移X);
    const float y = engine::random::range(-随机偏移Y, 随机偏移Y);
    状态文本记录.push_back({文本, 颜色代码, 父物体, {x, y}});
}

void 战斗管理器::生成特效(const std::string& 名称, engine::Node* 父物体) {
    特效记录.push_back({名称, 父物体});
}

// ---- The end ----

void 战斗管理器::血量检测() {
    if (结束战斗 || !玩家属性 || !敌人属性) return;
    if (玩家属性->当前气血 <= 0) {
        生成特效("败北", nullptr);
        玩家属性->当前气血 = 0;
        战斗胜利 = false;
    } else if (敌人属性->当前气血 <= 0) {
        生成特效("胜利", nullptr);
        敌人属性->当前气血 = 0;
        战斗胜利 = true;
    } else {
        return;
    }
    const 战斗人物属性& 败者 = 战斗胜利 ? *敌人属性 : *玩家属性;
    生成日志文本(
        engine::format("<color=#87CEFA>{0}</color>气血耗尽,被<color=#87CEFA>{1}</color>击杀",
                       败者.人物名称, 败者.敌方 ? 败者.敌方->人物名称 : std::string()));
    结束战斗 = true;
    时间能否流逝 = false;
    玩家能否施法 = false;
    战斗结束();
}

void 战斗管理器::战斗结束() {
    结束面板显示 = true;
    结束文本 = 战斗胜利 ? "战斗胜利!" : "战斗失败,击杀者为" + 敌人属性->人物名称;
}

void 战斗管理器::僵持检测(float dt) {
    // Only a new low on either side resets the timer. With a low of 80, healing to 100 and falling
    // to 90 lets it run on, while 79 resets it.
    if (玩家属性->当前气血 < 玩家最低气血_ || 敌人属性->当前气血 < 敌人最低气血_) {
        玩家最低气血_ = std::min(玩家最低气血_, 玩家属性->当前气血);
        敌人最低气血_ = std::min(敌人最低气血_, 敌人属性->当前气血);
        僵持计时_ = 0;
        return;
    }
    僵持计时_ += dt;
    const 战斗设置& 设置 = 战斗设置::实例();
    // Either limit alone ends the battle: too long without a new low, or too long in total.
    if (僵持计时_ < 设置.僵持时限 && 战斗开始时间 < 设置.战斗时限) return;
    结束战斗 = true;
    战斗僵持 = true;
    战斗胜利 = false;
    时间能否流逝 = false;
    玩家能否施法 = false;
    结束文本 = "双方僵持不下,各自罢手";
    生成日志文本(结束文本);
    结束面板显示 = true;
}

void 战斗管理器::结束按钮() {
    // Lowering 结束面板显示 first makes a second press do nothing, so a victory isn't paid twice.
    if (!结束战斗 || !结束面板显示) return;
    结束面板显示 = false;
    if (战斗僵持) {
        双方罢手();
    } else if (战斗胜利) {
        胜利();
    } else {
        失败();
    }
}

float 战斗管理器::胜利收获基数(int 境界, int 等级) {
    // Realm 2 at level 3 gives 1000 + 150 - 500 = 650.
    return static_cast<float>(500 * 境界 + 50 * 等级 - 500);
}

void 战斗管理器::胜利() {
    事件系统::触发事件("击杀" + 敌人属性->人物名称);
    玩家属性->当前进度 = 敌人属性->当前进度 = 0;
    if (玩家数据* 玩家 = 玩家数据::Instance()) {
        const float a = 胜利收获基数(敌人属性->境界, 敌人属性->人物等级);
        const int 真意 = static_cast<int>(static_cast<float>(玩家->真意值加成) / 100.0f * a);
        const int 修为 = static_cast<int>(static_cast<float>(玩家->修为值加成) / 100.0f * a);
        玩家->真意值 += 真意;
        玩家->当前修为 += 修为;
        提示::显示(engine::format("战斗胜利!真意值增加{0},修为增加{1}", 真意, 修为));
    }
    写回玩家();
    地图敌人* 被击败者 = 节点敌人;
    放下战斗();
    关闭战斗面板();
    if (战斗去向* 去向 = 战斗去向::当前()) {
        if (被击败者) 去向->敌人被击败(*被击败者);
        去向->播放地图音乐();
    }
}

void 战斗管理器::失败() {
    // Unlike the other endings, nothing is written back to the player state here.
    放下战斗();
    关闭战斗面板();
    if (战斗去向* 去向 = 战斗去向::当前()) {
        去向->战斗落败();
        去向->播放地图音乐();
    }
}

void 战斗管理器::双方罢手() {
    // Health and mana losses stay, but there is no reward and the map enemy isn't reported as
    // beaten.
    玩家属性->当前进度 = 敌人属性->当前进度 = 0;
    写回玩家();
    放下战斗();
    关闭战斗面板();
    提示::显示("双方僵持不下,各自罢手");
    if (战斗去向* 去向 = 战斗去向::当前()) 去向->播放地图音乐();
}

void 战斗管理器::写回玩家() {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) return;
    玩家->当前气血 = std::max(0, 玩家属性->当前气血);
    玩家->当前法力 = std::max(0, 玩家属性->当前法力);
}

void 战斗管理器::关闭战斗面板() {
    UI管理器* 界面 = UI管理器::_instance();
    if (!界面 || !界面->当前面板) return;
    // Closes the open panel only when it contains this controller, so another panel stays open.
    if (界面->当前面板->find_in_children<战斗管理器>() == this) 界面->关闭面板();
}

void 战斗管理器::放下战斗() {
    节点敌人 = nullptr;
    for (战斗人物属性* 一方 : {玩家属性, 敌人属性}) {
        if (!一方) continue;
        一方->放下法宝();
    }
}

void 战斗管理器::放下敌人(const 地图敌人& 敌人) {
    if (节点敌人 == &敌人) 放下战斗();
}
