#include "combat/battle_manager.h"

#include <algorithm>

#include "combat/combatant.h"
#include "engine/format.h"
#include "engine/random.h"

战斗管理器::战斗管理器() : engine::Node("战斗管理器") {
    if (实例_) {
        destroy();
        return;
    }
    实例_ = this;
}

战斗管理器::~战斗管理器() {
    if (实例_ == this) 实例_ = nullptr;
}

战斗管理器* 战斗管理器::实例() {
    return 实例_;
}

void 战斗管理器::绑定人物(战斗人物属性& 玩家, 战斗人物属性& 敌人) {
    玩家属性 = &玩家;
    敌人属性 = &敌人;
    玩家.敌方 = &敌人;
    敌人.敌方 = &玩家;
}

void 战斗管理器::计算出手进度条() {
    if (!玩家属性 || !敌人属性) return;
    const int 较快 = std::max(玩家属性->施法速度, 敌人属性->施法速度);
    出手进度条 = std::max(1, 2 * 较快);
}

void 战斗管理器::清空记录() {
    日志文本.clear();
    状态文本记录.clear();
    特效记录.clear();
}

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
    结束战斗 = true;
    时间能否流逝 = false;
    战斗结束();
}

void 战斗管理器::战斗结束() {
    结束面板显示 = true;
    结束文本 = 战斗胜利 ? "战斗胜利!" : "战斗失败,击杀者为" + 敌人属性->人物名称;
}
