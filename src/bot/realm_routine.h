#pragma once
// The bot on a realm run: it walks the map node by node (through passages into the other
// areas too), searches each container, indoors as well, and drags the best of it into the
// casket and the rest that fits into the backpack, takes on the chance events with a choice
// it can pay for, opens the key route with the key it carries, probes with its divine sense
// where a route hides, fights the enemies it meets while its health holds (taking a pill
// from the battle's item bar when it runs low), flees or leaves them otherwise, and heads
// for an open evacuation in good time. A lost battle or the clock running out ends the run
// failed. Returns home either way.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bot/balance_report.h"
#include "bot/invariant_checker.h"

class BotSession;
class 地图管理器;
class 地图区域;
class 节点类;
class 容器类;
class 事件通用脚本;
class 战斗管理器;
class 选项逻辑;
struct 容器状况;
struct 敌人状况;
struct 事件数据;
struct 事件选项;
struct 物品实例;
struct 幻境数据;
namespace engine {
class Node;
class Widget;
}  // namespace engine

class RealmRoutine {
  public:
    explicit RealmRoutine(BotSession& session) : s_(session) {}

    // A searching run (a realm above the cultivator's power, entered for a rare find) fights
    // nothing: it leaves every enemy, and the containers they guard, alone.
    RunRecord play(const 幻境数据& realm, int difficulty, bool searching = false);

  private:
    地图管理器& run() const;
    engine::Widget* current_panel() const;
    bool over() const;
    // Deals with whatever panel is open; true when one was.
    bool answer_panel();
    void face_enemy(bool ambushed);
    void battle();
    // The battle's item bar: takes a restoring pill when the side runs low; whether it did.
    bool take_pill(战斗管理器& battle);
    // A health pill (or, with the health sound, a mana pill) from the backpack while the run
    // goes on; whether one was taken.
    bool heal();
    void loot_open_container();
    void search(容器状况& container);
    void fight(敌人状况& enemy);
    void open_event(const std::string& event);
    void answer_event(事件通用脚本& window);
    // The first choice of the event the bot can pay for and that gives something, or -1.
    int choice_to_take(const 事件数据& event) const;
    bool can_pay(const 事件选项& choice) const;
    void explore_indoors(地图区域& area);
    void unlock_key_route();
    void probe();
    // One step along a path: a walk to a neighbour, a passage or the key route.
    void step_to(节点类& next);
    void walk_to(节点类& node);
    // Taps the entry of the option bar that passes the test; false when none is shown.
    bool pick_option(const std::string& what, const std::function<bool(const 选项逻辑&)>& is,
                     const StepBooking& booking = {});

    // What the bot still means to do at a node, worth walking to.
    bool unsearched(节点类& node) const;
    bool unsearched_indoors(地图区域& area) const;
    bool event_left(节点类& node) const;
    bool fightable(节点类& node) const;
    // Whether the clock leaves room for a fight beyond the way out.
    bool time_for_a_fight() const;
    // Whether the clock says to go now (a battle is escaped from then).
    bool run_out_of_time() const;
    bool indoors_left(节点类& node) const;
    bool unlockable(节点类& node) const;
    bool hides_a_route(节点类& node) const;
    // Whether an enemy stands there the bot would not fight now.
    bool risky(节点类& node) const;
    bool work_at(节点类& node) const;
    // Whether the backpack holds the key of the node's key route.
    bool holds_key(const 节点类& node) const;
    // The nodes one step away: neighbours, the passage's far end, an unlockable key route.
    std::vector<节点类*> ways_on(节点类& node) const;
    // The shortest path from the piece's node to a node that passes the test (empty when
    // none, one node when the piece stands on one).
    std::vector<节点类*> path_to(const std::function<bool(节点类&)>& wanted) const;
    std::vector<节点类*> path_to(const std::function<bool(节点类&)>& wanted,
                                 const std::function<bool(节点类&)>& avoided) const;
    // The path to the nearest open evacuation.
    std::vector<节点类*> way_out() const;
    // Game seconds the way to the nearest open evacuation and the evacuation itself take.
    float seconds_to_leave(const std::vector<节点类*>& path) const;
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
    std::set<std::pair<const 节点类*, std::string>> declined_;  // events left untaken
    std::set<const engine::Node*> tried_;  // indoor areas entered, key routes and probes tried
    bool pills_refused_ = false;           // a pill was refused outside battle this run
    std::map<std::string, int> beaten_at_level_;  // enemy name → the level the bot lost at
    std::string opponent_;                        // the enemy of the battle under way
    bool searching_ = false;
};
