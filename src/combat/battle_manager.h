#pragma once
// The battle controller of the battle panel: the two combatants, the action threshold,
// the battle clock, the battle log, floating status texts and the end of the battle.
// One lives per scene; a second one removes itself.
//
// What the screen shows is kept here as plain records (log lines, status texts, effects),
// so combat runs and is tested without any widget; the battle screen turns the records
// into widgets.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"

class 战斗人物属性;

class 战斗管理器 : public engine::Node {
  public:
    战斗管理器();
    ~战斗管理器() override;

    // The live controller, or nullptr when no battle panel exists.
    static 战斗管理器* 实例();

    struct 状态文本 {
        std::string 文本;
        int 颜色代码 = 0;  // 1 green, 2 black, 3 red, 4 blue, else yellow
        engine::Node* 父物体 = nullptr;
        engine::Vec2 偏移;  // random scatter from the text's place
    };
    struct 特效 {
        std::string 名称;  // "破体", "胜利", "败北"
        engine::Node* 父物体 = nullptr;
    };

    战斗人物属性* 玩家属性 = nullptr;
    战斗人物属性* 敌人属性 = nullptr;
    int 出手进度条 = 1;  // a side acts when its progress reaches this
    float 随机偏移X = 200;
    float 随机偏移Y = 100;
    bool 时间能否流逝 = false;
    bool 玩家能否施法 = false;
    float 战斗开始时间 = 0;  // seconds of battle time, printed in every log line
    std::vector<std::string> 日志文本;
    std::vector<状态文本> 状态文本记录;
    std::vector<特效> 特效记录;
    bool 结束战斗 = false;
    bool 战斗胜利 = false;
    bool 结束面板显示 = false;
    std::string 结束文本;

    // Puts the two combatants on the screen, each the other's opponent.
    void 绑定人物(战斗人物属性& 玩家, 战斗人物属性& 敌人);
    // Threshold from the faster caster: twice the higher 施法速度, at least 1.
    void 计算出手进度条();
    // Forgets the log, status texts and effects of the last battle.
    void 清空记录();

    void 生成日志文本(const std::string& 文本);
    void 生成状态文本(const std::string& 文本, int 颜色代码, engine::Node* 父物体);
    void 生成特效(const std::string& 名称, engine::Node* 父物体);
    // Ends the battle when a side is down; the player's side is examined first, so a
    // simultaneous death is a defeat.
    void 血量检测();
    void 战斗结束();

  private:
    inline static 战斗管理器* 实例_ = nullptr;
};
