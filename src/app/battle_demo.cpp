#include "app/battle_demo.h"

#include <string>

#include "combat/battle_manager.h"
#include "combat/combatant.h"
#include "data/item_registry.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/paths.h"
#include "engine/random.h"
#include "player/item_placement.h"
#include "player/player_state.h"
#include "run/map_enemy.h"
#include "shell/scene_shell.h"
#include "shell/ui_manager.h"

namespace {

using json = nlohmann::json;

int 整数(const json& 表, const char* 键) {
    return 表.value(键, 0);
}

// Each name gets an instance of its own, so cooldowns are counted apart even when both sides know
// the same spell. Names the registry does not know are skipped.
std::vector<std::shared_ptr<功法实例>> 技法(const json& 表, const char* 键) {
    std::vector<std::shared_ptr<功法实例>> 列表;
    for (const auto& 名 : 表.value(键, json::array())) {
        const 功法数据* 定义 = 物品数据管理器::实例().获取功法数据(名.get<std::string>());
        if (!定义) continue;
        auto 实例 = std::make_shared<功法实例>(定义);
        // A level of 9 for a spell whose highest is 5 gives 5; a missing level gives 0.
        实例->等级 = std::min(整数(表, "技法等级"), 定义->最高等级);
        列表.push_back(std::move(实例));
    }
    return 列表;
}

物品列表 法宝(const json& 表) {
    物品列表 列表;
    for (const auto& 名 : 表.value("法宝", json::array())) {
        const 物品数据* 定义 = 物品数据管理器::实例().获取物品数据(名.get<std::string>());
        if (!定义) continue;
        auto 物品 = std::make_unique<物品实例>(定义);
        物品->境界 = 整数(表, "境界");
        物品->品阶 = 整数(表, "法宝品阶");
        列表.push_back(std::move(物品));
    }
    return 列表;
}

// The attributes both sides share, written into either kind of record.
template <class 人>
void 填属性(人& r, const json& 表) {
    r.灵根 = 整数(表, "灵根"), r.境界 = 整数(表, "境界");
    // Each maximum also fills the current value, so both sides enter the fight full.
    r.气血上限 = r.当前气血 = 整数(表, "气血上限");
    r.法力上限 = r.当前法力 = 整数(表, "法力上限");
    r.神识上限 = r.当前神识 = 整数(表, "神识上限");
    r.体魄 = 整数(表, "体魄"), r.遁速 = 整数(表, "遁速"), r.施法速度 = 整数(表, "施法速度");
    r.悟性 = 整数(表, "悟性"), r.施法消耗 = 整数(表, "施法消耗");
    r.异常抵抗 = 整数(表, "异常抵抗"), r.异常命中 = 整数(表, "异常命中");
    r.施法威力 = 整数(表, "施法威力");
}

}  // namespace

bool 载入演示双方(玩家数据& 玩家, 地图敌人& 敌人) {
    const std::string 路径 =
        engine::paths::join(engine::paths::content(), "combat/battle_demo.json");
    const auto 结果 = engine::json::load_file(路径);
    if (!结果.value || !结果.value->contains("玩家") || !结果.value->contains("敌人")) {
        engine::log::error("演示战斗读取失败: " + 路径 + ": " + 结果.error);
        return false;
    }
    const json& 我 = (*结果.value)["玩家"];
    const json& 敌 = (*结果.value)["敌人"];
    填属性(玩家, 我);
    玩家.姓名 = 我.value("人物名称", "");
    玩家.人物头像 = 我.value("人物头像", "");
    玩家.等级 = 整数(我, "等级");
    玩家.已装配功法 = 技法(我, "功法");
    玩家.已装配术法 = 技法(我, "术法");
    玩家.法宝袋等级 = 整数(我, "法宝袋等级");
    玩家.玩家法宝袋 = 法宝(我);
    // Laid out in the bag as a loaded save's items are, so the realm's storage grid finds
    // every treasure in its place.
    安放载入物品(玩家);
    填属性(敌人, 敌);
    敌人.人物名称 = 敌.value("人物名称", "");
    敌人.人物头像 = 敌.value("人物头像", "");
    敌人.人物等级 = 整数(敌, "等级");
    敌人.已装配功法 = 技法(敌, "功法");
    敌人.已装配术法 = 技法(敌, "术法");
    敌人.法宝 = 法宝(敌);
    return true;
}

void 演示自动出手(战斗管理器& 管理器) {
    战斗人物属性& 玩家 = *管理器.玩家属性;
    // A copy, so striking out a spell that cannot be cast leaves the equipped list alone. Every
    // failed draw shortens it: six spells take at most six draws before the skip.
    auto 候选 = 玩家.已装配术法;
    while (!候选.empty()) {
        const int i = engine::random::range(0, static_cast<int>(候选.size()));
        功法实例& 术法 = *候选[static_cast<std::size_t>(i)];
        if (术法.剩余冷却回合 == 0 && 玩家.施法检测(术法)) {
            管理器.玩家施法(术法);
            return;
        }
        候选.erase(候选.begin() + i);
    }
    管理器.跳过();
}

namespace {

// Holds the demo's enemy, opens the battle once the scene's panels exist (after its first
// frame), then plays the player's turns.
class 演示出手 : public engine::Node {
  public:
    explicit 演示出手(地图敌人 敌人) : engine::Node("演示出手"), 敌人_(std::move(敌人)) {}

  protected:
    void update(float) override {
        战斗管理器* 管理器 = 战斗管理器::实例();
        UI管理器* 界面 = UI管理器::_instance();
        if (!管理器 || !界面) return;
        if (!开战_) {
            开战_ = true;
            界面->打开面板("战斗面板");
            管理器->战斗初始化(敌人_);
        } else if (管理器->玩家能否施法) {
            演示自动出手(*管理器);
        }
    }

  private:
    地图敌人 敌人_;
    bool 开战_ = false;
};

}  // namespace

bool build_battle_scene(engine::Node& root) {
    if (!搭建场景(root, "ui/scenes/realm.json")) return false;
    玩家数据* 玩家 = 玩家数据::Instance();
    地图敌人 敌人;
    if (!玩家 || !载入演示双方(*玩家, 敌人)) return false;
    root.add_child<演示出手>(std::move(敌人));
    return true;
}
