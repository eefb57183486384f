#pragma once
// The battle controller of the battle panel: the two combatants, the action threshold,
// the battle clock, the battle log, floating status texts and the end of the battle.
// Time flows so that each side's progress fills at its own speed; it stops when the
// player may act. One lives per scene: it becomes the live controller when it enters the
// scene, and a second one removes itself.
//
// What the screen shows is kept here as plain records (log lines, status texts, effects),
// so combat runs and is tested without any widget; the battle screen turns the records
// into widgets.
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/single_instance.h"

class 战斗人物属性;
struct 地图敌人;
struct 功法实例;

// Where a battle's end goes outside the battle: the run controller pays out a victory on
// its map, takes over a defeat and plays its map music again. It installs itself while
// its scene lives; without one (tests, the home scene) the battle simply closes.
class 战斗去向 {
  public:
    virtual ~战斗去向();
    static 战斗去向* 当前();
    static void 设置当前(战斗去向* 去向);

    // The beaten map enemy (the very one fought) leaves its drop on the current node and
    // goes; the options are rebuilt and the run counts the kill.
    virtual void 敌人被击败(地图敌人& 节点敌人) = 0;
    // The player lost: the failure flow takes over.
    virtual void 战斗落败() = 0;
    virtual void 播放地图音乐() = 0;
};

class 战斗管理器 : public engine::Node, public engine::SingleInstance<战斗管理器> {
  public:
    战斗管理器();

    // The live controller, or nullptr when no battle panel exists.
    static 战斗管理器* 实例() { return live_instance(); }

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

    engine::ClipRef 战斗音乐;
    战斗人物属性* 玩家属性 = nullptr;
    战斗人物属性* 敌人属性 = nullptr;
    // The map enemy being fought: the source of the enemy's side, removed on victory.
    地图敌人* 节点敌人 = nullptr;
    int 出手进度条 = 1;  // a side acts when its progress reaches this
    float 每秒触发 = 0;  // running time while time flows
    float 随机偏移X = 200;
    float 随机偏移Y = 100;
    bool 时间能否流逝 = false;
    bool 玩家能否施法 = false;
    float 战斗开始时间 = 0;  // seconds of battle time, printed in every log line
    std::string 头像;        // the player's full-body picture
    std::vector<std::string> 日志文本;
    std::vector<状态文本> 状态文本记录;
    std::vector<特效> 特效记录;
    bool 结束战斗 = false;
    bool 战斗胜利 = false;
    // The battle ended with neither side able to bring the other down: both withdraw.
    bool 战斗僵持 = false;
    bool 结束面板显示 = false;
    std::string 结束文本;
    bool 物品栏显示中 = false;
    int 战斗序号 = 0;  // counts battles, so the screen knows when to rebuild

    // Makes the controller's own two sides when none are bound yet.
    void 准备人物();
    // Puts the two combatants on the screen, each the other's opponent.
    void 绑定人物(战斗人物属性& 玩家, 战斗人物属性& 敌人);
    // Threshold from the faster caster: twice the higher 施法速度, at least 1.
    void 计算出手进度条();
    // Forgets the log, status texts and effects of the last battle.
    void 清空记录();

    // Starts a battle of the player state against a map enemy.
    void 战斗初始化(地图敌人& 敌人);
    // One frame at the player's battle speed (战斗倍速): that many steps of dt, each the
    // automatic turn when "自动" is on and it is the player's turn, the controller's step
    // and both sides' treasure slots. Only battle time runs faster; the run's countdown
    // keeps the frame's pace.
    void 逐帧(float dt);
    // One step of battle time: progress at both speeds, turns at the threshold.
    void 推进(float dt);
    void 敌人施法();
    // The player's choices while it is their turn; out of turn they only show a toast.
    void 玩家施法(功法实例& 术法);
    void 跳过();
    void 逃脱();
    void 物品栏显示();

    void 生成日志文本(const std::string& 文本);
    void 生成状态文本(const std::string& 文本, int 颜色代码, engine::Node* 父物体);
    void 生成特效(const std::string& 名称, engine::Node* 父物体);
    // Ends the battle when a side is down; the player's side is examined first, so a
    // simultaneous death is a defeat.
    void 血量检测();
    void 战斗结束();
    // The end panel's button: victory, defeat or the withdrawal after a stalemate.
    void 结束按钮();
    void 胜利();
    void 失败();

    // The escape chance for the player's escape speed against the enemy's.
    static float 逃脱概率(int 玩家遁速, int 敌人遁速);
    // The insight and cultivation a victory over an enemy of that realm and level brings.
    static float 胜利收获基数(int 境界, int 等级);

    // Lets go of the map enemy and of both sides' treasures: called when a battle closes
    // and when the map enemy is removed, so no treasure pointer outlives its list.
    void 放下战斗();
    void 放下敌人(const 地图敌人& 敌人);

  protected:
    void awake() override;
    void update(float dt) override { 逐帧(dt); }
    void on_destroy() override;

  private:
    // Ends a battle in which no side has lost health for a while, or that runs too long.
    void 僵持检测(float dt);
    void 双方罢手();
    void 写回玩家();
    void 关闭战斗面板();

    float 僵持计时_ = 0;
    int 玩家最低气血_ = 0;
    int 敌人最低气血_ = 0;
};
