#pragma once
// The bot on a realm run: it walks the map node by node, searches each container and drags
// the best of it into the casket and the rest that fits into the backpack, fights the
// enemies it meets while its health holds (and flees or leaves them otherwise), and heads
// for an open evacuation in good time. A lost battle or the clock running out ends the run
// failed. Returns home either way.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bot/balance_report.h"

class BotSession;
class 地图管理器;
class 节点类;
class 容器类;
struct 容器状况;
struct 敌人状况;
struct 幻境数据;
namespace engine {
class Widget;
}

class RealmRoutine {
  public:
    explicit RealmRoutine(BotSession& session) : s_(session) {}

    RunRecord play(const 幻境数据& realm, int difficulty);

  private:
    地图管理器& run() const;
    engine::Widget* current_panel() const;
    bool over() const;
    // Deals with whatever panel is open; true when one was.
    bool answer_panel();
    void face_enemy(bool ambushed);
    void battle();
    void loot_open_container();
    void search(容器状况& container);
    void fight(敌人状况& enemy);
    void walk_to(节点类& node);
    // The shortest walk in the current area to a node that passes the test (empty when
    // none, one node when the piece stands on one).
    std::vector<节点类*> path_to(const std::function<bool(节点类&)>& wanted) const;
    // Whether an evacuation of the node is open now.
    bool can_evacuate_at(节点类& node) const;
    bool healthy() const;
    // Whether the bot takes this enemy on: not one that beat it at its present level.
    bool worth_fighting(const 敌人状况& enemy) const;
    std::string enemy_name(const 敌人状况& enemy) const;
    void go_home();
    void finish(bool failed);

    BotSession& s_;
    RunRecord record_;
    std::set<const 容器状况*> searched_;
    std::set<const 敌人状况*> avoided_;
    std::map<std::string, int> beaten_at_level_;  // enemy name → the level the bot lost at
    std::string opponent_;                        // the enemy of the battle under way
};
