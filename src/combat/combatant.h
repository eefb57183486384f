#pragma once
// One side of a battle: the battle copy of a side's attributes, its techniques, spells and
// treasures, its buffs and its passive effects. It casts, takes damage, receives buffs and
// answers the trigger points of both sides, which every combatant publishes on the event
// bus under "触发回调". The enemy side is made from a map enemy (run/map_enemy.h).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/buff_instance.h"
#include "combat/passive_instance.h"
#include "data/attribute_table.h"
#include "data/item_instance.h"
#include "data/technique_instance.h"
#include "engine/node.h"

class 战斗人物属性;
class 战斗法宝格子;
class 战斗表现;
class 玩家数据;
struct 地图敌人;

// The argument of "触发回调": which trigger point, and the side it is about.
struct 战斗事件参数 {
    触发回调点 回调点 = 触发回调点::攻击命中时;
    战斗人物属性* 触发者 = nullptr;
};

// The attributes (修士属性) come from the table of data/attribute_table.h.
class 战斗人物属性 : public engine::Node, public 修士属性 {
  public:
    explicit 战斗人物属性(std::string 节点名 = "战斗人物属性");
    ~战斗人物属性() override;

    // ---- Lists ----
    std::vector<std::shared_ptr<buff实例>> buff列表;  // in order of addition
    std::vector<被动效果实例> 被动效果列表;
    // The very instances of the player state or the map enemy, so cooldowns set in
    // battle stay on them.
    std::vector<std::shared_ptr<功法实例>> 已装配功法;
    std::vector<std::shared_ptr<功法实例>> 已装配术法;
    // The player's stay in the treasure bag, a map enemy's with the enemy.
    std::vector<物品实例*> 已装配法宝;

    // ---- Screen ----
    engine::Node* 法宝格子父物体 = nullptr;  // treasure slots go here (under self when unset)
    std::vector<战斗法宝格子*> 法宝格子组;
    engine::Node* 状态文本父物体 = nullptr;
    战斗表现* 表现 = nullptr;      // buff icons and portrait effects; none off screen
    战斗人物属性* 敌方 = nullptr;  // wired by the battle screen (战斗管理器::绑定人物)
    std::string 人物头像;

    // ---- Attributes ----
    bool 能否施法 = true;
    bool 能否闪避 = true;
    std::string 人物名称;
    int 人物等级 = 1;
    float 当前进度 = 0;
    int 境界 = 1;
    int 当前丹毒 = 0;

    // ---- Battle set-up ----
    // Clears buffs, passives, loadouts and treasure slots for a new battle.
    void 初始化();
    // Copies the player's side; treasures without durability stay home with a toast.
    void 载入玩家数据(玩家数据& 玩家);
    // Copies a map enemy, sharing its technique and treasure instances.
    void 载入敌人数据(const 地图敌人& 节点敌人);
    // Passives, treasure slots, cooldowns back to 0, then 开局时.
    void 战斗开场();
    void 添加功法被动();
    // The passives of one technique at a 0-based level.
    void 添加功法被动(const 功法数据& 功法, int 等级);
    void 生成法宝格子();
    // Forgets the treasures and their slots: the lists they live in may change once the
    // battle is over (the treasure bag, a removed map enemy).
    void 放下法宝();

    // ---- Actions ----
    // The mana a cast costs before truncation.
    float 施法消耗法力(const 功法实例& 术法) const;
    // False for a technique without definition: there is nothing to cast.
    bool 施法检测(const 功法实例& 术法) const;
    bool 命中判定();
    void 施法(功法实例& 术法);
    void 法宝施法(战斗法宝格子& 格子, const 法宝数据& 法宝);
    // Takes the hit and returns what the shield (护体) absorbed of it.
    int 受到伤害(int 伤害);
    // Logs `行` for a hit of `伤害` and takes it; the shield's part goes beside the line.
    void 记录受击(const std::string& 行, int 伤害);
    void 添加Buff(const buff数据& buff, int 等级, int 回合);
    void 回合结束();

    // ---- Passive effects ----
    // The handler of "触发回调": reacts only to events about this combatant.
    void 被动效果(const 战斗事件参数& 事件);
    bool 满足触发条件(const 被动效果实例& 被动);
    bool 检查Buff层数(const 被动效果实例& 被动) const;
    void 应用被动效果(const 被动效果实例& 被动);

    // ---- Attributes by name ----
    // Throws std::invalid_argument ("未知属性: " + name) for a name it does not know.
    float 属性查询(std::string_view 属性) const;
    static bool 可查询属性(std::string_view 属性);
    void 改变属性(std::string_view 属性, int 值);
    // The named effects and attribute changes buffs carry.
    void 触发buff效果(const std::string& 属性, int 值);
    // The names of the named technique effects (the attribute changes aside).
    static std::vector<std::string> 功法效果名称();
    void 使用丹药(std::string_view 属性, float 数值, int 丹药境界);

    // ---- Buff list, as effects and buff instances use it ----
    bool 持有buff(const buff实例& buff) const;
    void 从列表移除(const buff实例& buff);
    // Visits the buffs from the last to the first. Each buff present at the start is
    // visited once unless something removed it before its turn; buffs added meanwhile
    // wait for the next walk. Safe however the visit changes the list.
    template <class 访问>
    void 逆序遍历buff(访问&& 访问者) {
        const auto 快照 = buff列表;
        for (auto 位置 = 快照.rbegin(); 位置 != 快照.rend(); ++位置) {
            if (持有buff(**位置)) 访问者(*位置);
        }
    }

    // ---- Messages through the battle controller ----
    void 日志(const std::string& 文本) const;
    void 状态文本(const std::string& 文本, int 颜色代码) const;
    // The battle controller's action threshold (0 without a battle).
    float 出手进度条() const;
    void 发布事件(触发回调点 回调点);

  private:
    // The hit loop of a spell (格子 null) or a treasure; 前缀 opens its log lines.
    void 攻击(const 功法数据& 术法, int 等级, const 战斗法宝格子* 格子, const std::string& 前缀,
              int buff等级);
    // Every buff attachment of the technique, each as often as its level says.
    void 应用附加(const 功法数据& 术法, int 等级, int buff等级);
};
