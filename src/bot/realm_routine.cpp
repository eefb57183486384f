#include "bot/realm_routine.h"

#include <algorithm>
#include <deque>
#include <map>

#include "bot/bot_session.h"
#include "combat/battle_manager.h"
#include "combat/cast_button.h"
#include "combat/combatant.h"
#include "combat/enemy_panel.h"
#include "combat/item_use_button.h"
#include "data/enemy_template.h"
#include "data/event_definition.h"
#include "data/item_definition.h"
#include "data/map_template.h"
#include "engine/log.h"
#include "engine/ui/widget.h"
#include "inventory/cell_widget.h"
#include "inventory/grid_container.h"
#include "inventory/item_icon.h"
#include "inventory/storage_panel.h"
#include "player/player_state.h"
#include "run/camera_controller.h"
#include "run/container_state.h"
#include "run/enemy_state.h"
#include "run/evacuation_window.h"
#include "run/event_window.h"
#include "run/map_area.h"
#include "run/map_node.h"
#include "run/map_tap.h"
#include "run/run_controller.h"
#include "run/run_option.h"
#include "shell/scene_ids.h"
#include "shell/ui_manager.h"

namespace {

// Game seconds a step to a neighbouring node is reckoned to take, and the spare time kept
// for the evacuation itself.
constexpr float seconds_a_hop = 5;
constexpr float spare_seconds = 25;
// Below this share of its health the bot fights no more, nor below this share of its mana
// (which nothing restores in a run but pills): a cultivator who cannot cast only stalls.
constexpr float fit_to_fight = 0.6f;
constexpr float mana_to_fight = 0.4f;
// Below this share of health or mana in battle the bot takes a restoring pill.
constexpr float low_in_battle = 0.4f;
// Game seconds a fight is reckoned to take: the bot takes none on with less left beyond
// the way out.
constexpr float seconds_a_fight = 90;
// Game seconds an event's price in time must leave beyond the way out.
constexpr float time_kept_by_events = 60;
// How long a run may last beyond its countdown before the bot calls itself stuck.
constexpr float overtime = 300;

// Returns null when no active widget has the name; callers then skip the tap and look at the panel
// afterwards to see whether anything happened.
engine::Widget* child_named(engine::Widget& root, const std::string& name) {
    for (auto* w : root.find_all_in_children<engine::Widget>(false))
        if (w->name() == name && w->active_in_hierarchy()) return w;
    return nullptr;
}

}  // namespace

// Throws instead of returning null, so code that may already be home asks over() first.
地图管理器& RealmRoutine::run() const {
    地图管理器* m = 地图管理器::Instance();
    if (!m) throw BotStuck("the realm scene has no run");
    return *m;
}

engine::Widget* RealmRoutine::current_panel() const {
    auto* ui = UI管理器::_instance();
    return ui ? ui->当前面板 : nullptr;
}

// The home scene is the one sign that a run has ended, after a success as after a failure.
bool RealmRoutine::over() const {
    return s_.hands.scene() == 场景编号::洞府;
}

// The name is the key under which battle() remembers a defeat, so a loss counts against every
// enemy of that name. It is empty when there is no template.
std::string RealmRoutine::enemy_name(const 敌人状况& enemy) const {
    const 敌人模板* t = enemy.模板(run().地图难度);
    return t ? t->模板名称 : std::string();
}

bool RealmRoutine::worth_fighting(const 敌人状况& enemy) const {
    if (searching_) return false;
    const 玩家数据* p = 玩家数据::Instance();
    const auto lost = beaten_at_level_.find(enemy_name(enemy));
    return lost == beaten_at_level_.end() || (p && p->等级 > lost->second);
}

bool RealmRoutine::healthy() const {
    const 玩家数据* p = 玩家数据::Instance();
    return p && p->气血上限 > 0 && p->当前气血 >= fit_to_fight * p->气血上限 &&
           p->当前法力 >= mana_to_fight * p->法力上限;
}

RunRecord RealmRoutine::play(const 幻境数据& realm, int difficulty, bool searching) {
    searching_ = searching;
    record_ = {};
    record_.realm = realm.地图名称;
    record_.realm_order = realm.排序;
    record_.difficulty = difficulty;
    searched_.clear();
    avoided_.clear();
    declined_.clear();
    tried_.clear();
    pills_refused_ = false;
    s_.hands.wait_for([] { return 地图管理器::Instance() && 地图管理器::Instance()->等待点击(); },
                      10, "the run to begin");
    record_.value_in = run().带入物品价值;
    const double give_up = s_.hands.game_seconds() + run().剩余时间 + overtime;
    while (!over()) {
        if (s_.hands.game_seconds() > give_up) throw BotStuck("the run does not end");
        if (answer_panel()) continue;
        地图管理器& m = run();
        if (!m.等待点击()) {
            s_.hands.frames();
            continue;
        }
        if (m.进入室内场景) {  // back out of an indoor area left open
            if (!pick_option("leave the indoor area", [&](const 选项逻辑& o) {
                    return o.选项卡 == 选项::进入 && o.进入室内场景 == m.当前场景;
                }))
                throw BotStuck("no way out of the indoor area");
            continue;
        }
        节点类& here = *m.当前节点;
        // Time to leave: the nearest evacuation that will still be open on arrival.
        auto evac = way_out();
        if (evac.empty() || m.剩余时间 < seconds_to_leave(evac) + seconds_a_hop * 2) {
            if (evac.empty())
                s_.hands.frames(30);  // nothing to do but wait for the clock
            else if (evac.size() > 1)
                step_to(*evac[1]);
            else
                go_home();
            continue;
        }
        if (!healthy() && heal()) continue;
        if (unsearched(here) && !risky(here)) {
            for (容器状况& c : here.容器存档)
                if (!searched_.contains(&c)) {
                    search(c);
                    break;
                }
        } else if (event_left(here)) {
            for (const std::string& e : here.节点事件)
                if (!选项逻辑::是撤离(e) && !declined_.contains({&here, e})) {
                    open_event(e);
                    break;
                }
        } else if (fightable(here)) {
            for (敌人状况& e : here.节点敌人)
                if (!avoided_.contains(&e) && worth_fighting(e)) {
                    fight(e);
                    break;
                }
        } else if (indoors_left(here)) {
            for (地图区域* area : here.节点进入场景)
                if (area && !tried_.contains(area) && unsearched_indoors(*area)) {
                    explore_indoors(*area);
                    break;
                }
        } else if (hides_a_route(here)) {
            probe();
        } else if (auto next = path_to([&](节点类& n) { return work_at(n); }); next.size() > 1) {
            step_to(*next[1]);
        } else if (evac.size() > 1) {
            step_to(*evac[1]);
        } else {
            go_home();
        }
    }
    s_.hands.frames(40);  // the fade lifts
    const 玩家数据* p = 玩家数据::Instance();
    record_.value_home = p ? p->携带物品总价值() : 0;
    s_.checker.check_save_matches();
    return record_;
}

// ---- what is left to do at a node ----

bool RealmRoutine::unsearched(节点类& node) const {
    // A container counts as searched once search() was called on it, whatever was found or left
    // behind.
    return std::ranges::any_of(node.容器存档,
                               [&](const 容器状况& c) { return !searched_.contains(&c); });
}

bool RealmRoutine::unsearched_indoors(地图区域& area) const {
    if (!area.逻辑) return false;
    return std::ranges::any_of(area.逻辑->所有节点, [&](节点类* n) { return n && unsearched(*n); });
}

bool RealmRoutine::event_left(节点类& node) const {
    return !s_.newcomer && std::ranges::any_of(node.节点事件, [&](const std::string& e) {
        return !选项逻辑::是撤离(e) && !declined_.contains({&node, e});
    });
}

bool RealmRoutine::time_for_a_fight() const {
    const auto evac = way_out();
    return !evac.empty() && run().剩余时间 >= seconds_to_leave(evac) + seconds_a_fight;
}

bool RealmRoutine::fightable(节点类& node) const {
    return healthy() && time_for_a_fight() &&
           std::ranges::any_of(node.节点敌人, [&](const 敌人状况& e) {
               return !avoided_.contains(&e) && worth_fighting(e);
           });
}

bool RealmRoutine::indoors_left(节点类& node) const {
    // A search indoors rolls for an ambush by the enemies of the node outside.
    return !s_.newcomer && !risky(node) &&
           std::ranges::any_of(node.节点进入场景, [&](地图区域* area) {
               return area && !tried_.contains(area) && unsearched_indoors(*area);
           });
}

// Looks in the backpack alone: a key lying in the casket does not open the route.
bool RealmRoutine::holds_key(const 节点类& node) const {
    const 玩家数据* p = 玩家数据::Instance();
    return p && node.所需钥匙 && p->背包中是否有物品(node.所需钥匙);
}

bool RealmRoutine::hides_a_route(节点类& node) const {
    // The bot knows the maps as a player who has been there: it probes where a route hides.
    const 玩家数据* p = 玩家数据::Instance();
    return !s_.newcomer && node.隐藏路线 && !node.神识探查 && !tried_.contains(&node) && p &&
           p->当前神识 >= 1;
}

// A node without enemies is never risky, even to a bot in poor health. One enemy not worth
// fighting is enough to make it so.
bool RealmRoutine::risky(节点类& node) const {
    // A search there may bring on an ambush the bot would rather not fight.
    return std::ranges::any_of(node.节点敌人,
                               [&](const 敌人状况& e) { return !healthy() || !worth_fighting(e); });
}

// Must ask the same questions as the branches in play. If it promised work that no branch does,
// the bot would walk there and find nothing to act on.
bool RealmRoutine::work_at(节点类& node) const {
    return (unsearched(node) && !risky(node)) || event_left(node) || fightable(node) ||
           indoors_left(node) || hides_a_route(node);
}

// ---- ways across the map ----

std::vector<节点类*> RealmRoutine::ways_on(节点类& node) const {
    std::vector<节点类*> ways;
    for (节点类* next : node.可前往节点组)
        if (next && next->active_self()) ways.push_back(next);
    if (s_.newcomer) return ways;  // passages and sealed routes are not taught
    if (node.节点前往场景 && node.前往场景节点) ways.push_back(node.前往场景节点);
    if (node.钥匙路线 && !tried_.contains(&node) && holds_key(node)) ways.push_back(node.钥匙路线);
    return ways;
}

// The path includes the node stood on, so a way of two steps has three entries and gives 25 + 15 =
// 40 seconds.
float RealmRoutine::seconds_to_leave(const std::vector<节点类*>& path) const {
    return spare_seconds + seconds_a_hop * static_cast<float>(path.size());
}

void RealmRoutine::step_to(节点类& next) {
    节点类& here = *run().当前节点;
    // A neighbour is walked to on the map even if it is also the goal of a passage or key route;
    // those two are taken by options instead.
    const bool neighbour = std::ranges::find(here.可前往节点组, &next) != here.可前往节点组.end();
    if (!neighbour && here.前往场景节点 == &next) {
        if (!pick_option("take the passage to " + next.name(), [&](const 选项逻辑& o) {
                return o.选项卡 == 选项::前往 && o.前往场景节点 == &next;
            }))
            throw BotStuck("no passage to " + next.name() + " is offered");
    } else if (!neighbour && here.钥匙路线 == &next) {
        // Failure needs no throw: the node is then marked as tried, and the next path leaves this
        // route out.
        unlock_key_route();
    } else {
        walk_to(next);
    }
}

// ---- options at the node ----

bool RealmRoutine::pick_option(const std::string& what,
                               const std::function<bool(const 选项逻辑&)>& is,
                               const StepBooking& booking) {
    for (auto* option : s_.hands.all<选项逻辑>()) {
        // Options of a node just left may linger until they are destroyed, and tapping one would
        // act on the wrong place.
        if (option->destroy_pending() || !is(*option)) continue;
        s_.act(what, booking, [&] { s_.hands.tap(*option); });
        // True means that a matching option was tapped, not that the tap had its effect;
        // open_event therefore looks at the panel as well.
        return true;
    }
    return false;
}

void RealmRoutine::explore_indoors(地图区域& area) {
    tried_.insert(&area);
    if (!pick_option("enter " + area.name(), [&](const 选项逻辑& o) {
            return o.选项卡 == 选项::进入 && o.进入室内场景 == &area;
        }))
        return;
    while (!over() && run().进入室内场景) {
        if (answer_panel()) continue;
        if (!run().等待点击()) {
            s_.hands.frames();
            continue;
        }
        const auto evac = way_out();
        if (evac.empty() || run().剩余时间 < seconds_to_leave(evac) + seconds_a_hop * 4 ||
            risky(*run().当前节点))
            break;
        容器状况* next = nullptr;
        for (节点类* spot : area.逻辑->所有节点)
            for (容器状况& c : spot->容器存档)
                if (!next && !searched_.contains(&c)) next = &c;
        if (!next) break;
        search(*next);
    }
    if (!over() && run().进入室内场景 && !current_panel())
        pick_option("leave " + area.name(), [&](const 选项逻辑& o) {
            return o.选项卡 == 选项::进入 && o.进入室内场景 == &area;
        });
}

void RealmRoutine::unlock_key_route() {
    节点类& here = *run().当前节点;
    // One attempt for each node and run, whether or not the seal opens.
    tried_.insert(&here);
    const std::string key = here.所需钥匙 ? here.所需钥匙->物品名 : std::string("?");
    // The key is spent from the backpack.
    pick_option("unseal the way with " + key,
                [&](const 选项逻辑& o) { return o.选项卡 == 选项::解锁; },
                {.item_spent = here.所需钥匙});
}

void RealmRoutine::probe() {
    tried_.insert(run().当前节点);
    pick_option("probe with divine sense",
                [](const 选项逻辑& o) { return o.选项卡 == 选项::探查; });
}

// ---- chance events ----

void RealmRoutine::open_event(const std::string& event) {
    节点类* here = run().当前节点;
    const bool opened = pick_option("open the event " + event, [&](const 选项逻辑& o) {
        return o.选项卡 == 选项::事件 && o.事件预制体 == event;
    });
    // The cast gives null for another panel or none. The event is then declined, or the loop in
    // play would try to open it again at once.
    auto* window = dynamic_cast<事件通用脚本*>(current_panel());
    if (!opened || !window) {
        declined_.insert({here, event});
        return;
    }
    answer_event(*window);
}

void RealmRoutine::answer_event(事件通用脚本& window) {
    // The window goes when a choice closes it: only its address is compared afterwards.
    const engine::Widget* const open = &window;
    // Event and node are read before the tap, because the choice can destroy the window they come
    // from.
    const 事件数据* event = window.事件;
    const std::pair<const 节点类*, std::string> which{window.所在节点,
                                                      event ? event->资源名 : std::string()};
    if (const int x = event ? choice_to_take(*event) : -1; x >= 0) {
        const 事件选项& choice = event->事件选项组[static_cast<std::size_t>(x)];
        engine::Widget* button = child_named(window, choice.选项文本);
        // A price in stones is paid at once.
        const bool in_stones = choice.代价 == 代价类型::属性值 && choice.代价属性 == "灵石";
        // The checker then accepts a fall by exactly this price, or no change if the choice is
        // refused. Any other price books no stones.
        s_.act("choose " + choice.选项文本, {.stones_paid = in_stones ? choice.减少值 : 0}, [&] {
            if (button) s_.hands.tap(*button);
        });
    }
    if (current_panel() != open) return;  // taken: its reward (a container) may show now
    // Reached when nothing could be paid or the choice left the window open. Without the entry the
    // loop would open the same event again.
    declined_.insert(which);
    s_.act("leave the event", [&] {
        if (auto* leave = child_named(window, "离开按钮")) s_.hands.tap(*leave);
    });
}

// Takes the first choice that qualifies, not the best one. Rewards that include stones are passed
// over; the tap books a price at most, and the checker would reject a gain.
int RealmRoutine::choice_to_take(const 事件数据& event) const {
    for (std::size_t i = 0; i < event.事件选项组.size(); ++i) {
        const 事件选项& c = event.事件选项组[i];
        const bool gives = c.奖励类型 != 奖励类型::灵石 && c.奖励类型 != 奖励类型::物品和灵石;
        if (gives && can_pay(c)) return static_cast<int>(i);
    }
    return -1;
}

bool RealmRoutine::can_pay(const 事件选项& c) const {
    const 玩家数据* p = 玩家数据::Instance();
    if (!p) return false;
    switch (c.代价) {
        case 代价类型::无:
            return true;
        case 代价类型::门槛:
            return p->查询属性(c.代价属性) >= c.减少值;
        case 代价类型::属性值: {
            // Only what a run spends anyway, and never so much that the run is put at risk.
            if (p->查询属性(c.代价属性) < c.减少值) return false;
            if (c.代价属性 == "当前气血")
                return p->当前气血 - c.减少值 >= fit_to_fight * static_cast<float>(p->气血上限);
            if (c.代价属性 == "副本时间") {
                const auto evac = way_out();
                return !evac.empty() && run().剩余时间 - static_cast<float>(c.减少值) >
                                            seconds_to_leave(evac) + time_kept_by_events;
            }
            if (c.代价属性 == "当前法力")
                return p->当前法力 - c.减少值 >= fit_to_fight * static_cast<float>(p->法力上限);
            return c.代价属性 == "当前神识" || c.代价属性 == "灵石";
        }
        default:
            return false;  // enemy and item costs do nothing
    }
}

// Judged by the clock and the kills at this moment, so the answer for a node can change during the
// run and paths have to be planned afresh.
bool RealmRoutine::can_evacuate_at(节点类& node) const {
    const 地图管理器& m = run();
    for (const std::string& e : node.节点事件) {
        if (e == "常规撤离") return true;
        if (e == "倒计时撤离" && m.剩余时间 >= 成功撤离面板::撤离点关闭时间) return true;
        if (e == "击杀撤离" && m.击杀数 >= 成功撤离面板::撤离所需击杀) return true;
    }
    return false;
}

std::vector<节点类*> RealmRoutine::path_to(const std::function<bool(节点类&)>& wanted) const {
    // A searching run keeps off the nodes where enemies stand: arriving there may bring on
    // an ambush.
    return path_to(wanted, [&](节点类& n) { return searching_ && !n.节点敌人.empty(); });
}

std::vector<节点类*> RealmRoutine::way_out() const {
    // Kills that have opened 击杀撤离 are what it stands there for: the bot leaves by it while
    // the clock leaves a hop to spare on the way, else by the nearest open evacuation.
    auto by_kills = path_to([&](节点类& n) {
        return run().击杀数 >= 成功撤离面板::撤离所需击杀 &&
               std::ranges::find(n.节点事件, "击杀撤离") != n.节点事件.end();
    });
    if (!by_kills.empty() && run().剩余时间 > seconds_to_leave(by_kills) + seconds_a_hop)
        return by_kills;
    auto is_open = [&](节点类& n) { return can_evacuate_at(n); };
    auto path = path_to(is_open);
    // When enemies stand on every way out, it goes past them.
    return path.empty() ? path_to(is_open, [](节点类&) { return false; }) : path;
}

std::vector<节点类*> RealmRoutine::path_to(const std::function<bool(节点类&)>& wanted,
                                           const std::function<bool(节点类&)>& avoided) const {
    节点类* start = run().当前节点;
    if (!start) return {};
    std::map<节点类*, 节点类*> came_from{{start, nullptr}};
    std::deque<节点类*> open{start};
    while (!open.empty()) {
        节点类* n = open.front();
        open.pop_front();
        if (wanted(*n)) {
            std::vector<节点类*> path;
            for (节点类* at = n; at; at = came_from[at])
                path.insert(path.begin(), at);
            return path;
        }
        for (节点类* next : ways_on(*n))
            if (!came_from.contains(next) && !avoided(*next)) {
                came_from[next] = n;
                open.push_back(next);
            }
    }
    return {};
}

void RealmRoutine::walk_to(节点类& node) {
    // The tap and the arrival are two steps, so the state is checked in between as well.
    s_.act("walk to " + node.name(), [&] {
        // The view settles first (it is fitted again after a passage).
        s_.hands.wait_for([] { return 相机控制器::Instance() && 相机控制器::Instance()->已初始化; },
                          5, "the map view to settle");
        auto point = 地图点击::节点点击位置(node.name());
        if (!point) {
            s_.hands.frames();
            point = 地图点击::节点点击位置(node.name());
        }
        if (!point) throw BotStuck("the node " + node.name() + " cannot be tapped");
        s_.hands.tap_at(*point);
    });
    s_.act("arrive at " + node.name(), [&] {
        s_.hands.wait_for(
            [&] {
                // A panel, a failure or the way home can cut the walk short. The caller relies on
                // none of them: the loop in play looks where the bot is and plans again.
                return over() || current_panel() || (run().当前节点 == &node && run().等待点击()) ||
                       run().失败;
            },
            60, "the piece to reach " + node.name());
    });
}

void RealmRoutine::search(容器状况& container) {
    // Marked before the tap, so a container without an option, or one whose search is interrupted,
    // does not hold the loop here.
    searched_.insert(&container);
    for (auto* option : s_.hands.all<选项逻辑>()) {
        if (option->容器存档 != &container || !option->active_in_hierarchy()) continue;
        s_.act("search " + container.容器名称, [&] { s_.hands.tap(*option); });
        // The tap may bring up something else, such as an ambush; that panel is left to
        // answer_panel.
        if (dynamic_cast<容器面板逻辑*>(current_panel())) loot_open_container();
        return;
    }
}

void RealmRoutine::loot_open_container() {
    auto* panel = dynamic_cast<容器面板逻辑*>(current_panel());
    if (!panel || !panel->当前容器) return;
    容器类& grid = *panel->当前容器;
    // The reveal takes its time; the bot stops waiting when the clock asks it to go.
    const float budget = std::max(0.0f, run().剩余时间 - 成功撤离面板::撤离点关闭时间 - 40);
    s_.hands.wait_up_to([&] { return grid.未揭示物品组.empty() || over(); },
                        std::min(60.0f, budget));
    std::vector<物品实例*> finds;
    for (const auto& item : grid.容器内物品())
        if (item->是否揭示) finds.push_back(item.get());
    std::ranges::sort(finds, [](auto* a, auto* b) { return a->物品价值 > b->物品价值; });
    // The best find goes into the casket; a key into the backpack, which the key route
    // takes it from.
    bool casket_first = true;
    for (物品实例* item : finds) {
        const bool key = item->数据 && item->数据->物品类型 == 物品类别::信物;
        const bool casket = casket_first && !key;
        for (容器类* target : {casket ? panel->玩家命匣 : nullptr, panel->玩家背包,
                               key ? panel->玩家命匣 : nullptr}) {
            if (!target) continue;
            // As it lies, or else turned on the way through the rotation zone.
            const auto place =
                target->占用().首次适配(item->当前高度, item->当前宽度, 适配顺序::原样优先);
            if (!place) continue;
            物品逻辑* icon = grid.图标(*item);
            if (!icon) break;
            s_.act("take " + item->数据->物品名, [&] {
                s_.hands.drag(
                    icon->screen_rect().center(),
                    target->格子控件(place->起始格.行, place->起始格.列)->screen_rect().center(),
                    place->旋转 ? "旋转按钮" : "");
            });
            if (!grid.图标(*item)) break;  // it moved
        }
        casket_first = casket_first && key;
    }
    if (current_panel() == panel)
        s_.act("close the container", [&] {
            if (auto* close = child_named(*panel, "关闭按钮")) s_.hands.tap(*close);
        });
}

void RealmRoutine::fight(敌人状况& enemy) {
    for (auto* option : s_.hands.all<选项逻辑>()) {
        if (option->敌人 != &enemy || !option->active_in_hierarchy()) continue;
        s_.act("face " + option->name(), [&] { s_.hands.tap(*option); });
        // If the tap does not bring up the enemy's panel, the enemy is avoided for the run, or
        // play would choose it again at once.
        if (dynamic_cast<敌人详情面板逻辑*>(current_panel()))
            face_enemy(false);
        else
            avoided_.insert(&enemy);
        return;
    }
    avoided_.insert(&enemy);
}

void RealmRoutine::face_enemy(bool ambushed) {
    auto* panel = dynamic_cast<敌人详情面板逻辑*>(current_panel());
    if (!panel) return;
    敌人状况* enemy = run().面对敌人;
    // Asked again although fightable did so before: an ambush gets here without that test, and the
    // clock has moved on since.
    if (!healthy() || !time_for_a_fight() || (enemy && !worth_fighting(*enemy))) {
        if (enemy) avoided_.insert(enemy);
        const char* away = ambushed ? "逃离按钮" : "离开按钮";
        s_.act(ambushed ? "flee" : "leave the enemy", [&] {
            if (auto* b = child_named(*panel, away)) s_.hands.tap(*b);
        });
        return;
    }
    // Kept for battle(), which starts from its own panel and needs the name to record a defeat.
    opponent_ = enemy ? enemy_name(*enemy) : std::string();
    s_.act("fight", [&] {
        if (auto* b = child_named(*panel, "战斗按钮")) s_.hands.tap(*b);
    });
    // Returns after 5 seconds at the latest; the battle itself is played when play finds its panel
    // open.
    s_.hands.wait_up_to([&] { return current_panel() != panel; }, 5);
}

bool RealmRoutine::heal() {
    const 玩家数据* p = 玩家数据::Instance();
    if (!p || pills_refused_ || s_.newcomer) return false;
    // Health first; mana when the health holds.
    const bool mana = p->当前气血 >= fit_to_fight * p->气血上限;
    const char* need = mana ? "当前法力" : "当前气血";
    const 物品实例* pill = nullptr;
    for (const auto& item : p->玩家背包) {
        const auto* kind = dynamic_cast<const 丹药数据*>(item->数据);
        if (kind && kind->摸金中使用 && kind->影响属性 == need) {
            pill = item.get();
            break;
        }
    }
    if (!pill) return false;
    const std::string name = pill->数据->物品名;
    s_.act("open the backpack", [&] { s_.hands.must_tap("背包按钮"); });
    auto* panel = dynamic_cast<容器面板逻辑*>(current_panel());
    if (!panel || !panel->玩家背包) return false;
    const int before = mana ? p->当前法力 : p->当前气血;
    if (物品逻辑* icon = panel->玩家背包->图标(*pill)) {
        s_.act("look at " + name, [&] { s_.hands.tap(*icon); });
        // A used-up pill leaves the backpack.
        s_.act("take " + name, {.item_spent = pill->数据}, [&] { s_.hands.tap("使用按钮"); });
    }
    // Refused (its toxicity, say): no more pills this run.
    const bool taken = (mana ? p->当前法力 : p->当前气血) > before;
    pills_refused_ = !taken;
    if (current_panel() == panel)
        s_.act("close the backpack", [&] {
            if (auto* close = child_named(*panel, "关闭按钮")) s_.hands.tap(*close);
        });
    return taken;
}

void RealmRoutine::battle() {
    战斗管理器* b = 战斗管理器::实例();
    if (!b) return;
    engine::Widget* panel = current_panel();
    ++record_.fights;
    const double give_up = s_.hands.game_seconds() + 600;
    auto ended = [&] { return b->结束面板显示 || current_panel() != panel || over(); };
    auto wait_for_turn = [&] {
        const float left = static_cast<float>(give_up - s_.hands.game_seconds());
        if (!s_.hands.wait_up_to([&] { return ended() || b->玩家能否施法; }, left))
            throw BotStuck("waited 600 game seconds for the battle to end");
    };
    s_.act("begin the battle", wait_for_turn);
    while (!ended()) {
        if (!s_.newcomer) take_pill(*b);
        if (run_out_of_time()) {
            s_.act("escape from the battle", [&] {
                s_.hands.tap("逃脱按钮");
                wait_for_turn();
            });
            continue;
        }
        s_.act("take a turn", [&] {
            if (panel)
                for (auto* spell : panel->find_all_in_children<施法按钮逻辑>(false))
                    if (b->玩家能否施法 && spell->is_interactable()) s_.hands.tap(*spell);
            if (b->玩家能否施法) s_.hands.tap("跳过按钮");
            wait_for_turn();
        });
    }
    if (!b->结束面板显示) return;  // the clock ended the run meanwhile
    if (b->战斗胜利) {
        ++record_.wins;
    } else {
        if (b->战斗僵持) {
            ++record_.draws;
            record_.drawn_with.push_back(opponent_);
            // How it stalled, for whoever tunes that enemy.
            const std::size_t shown = std::min<std::size_t>(b->日志文本.size(), 12);
            for (std::size_t i = b->日志文本.size() - shown; i < b->日志文本.size(); ++i)
                engine::log::info("bot: drew with " + opponent_ + ": " + b->日志文本[i]);
            if (b->玩家属性 && b->敌人属性)
                engine::log::info("bot: drew at 气血 " + std::to_string(b->玩家属性->当前气血) +
                                  "/" + std::to_string(b->玩家属性->气血上限) + " 法力 " +
                                  std::to_string(b->玩家属性->当前法力) + "/" +
                                  std::to_string(b->玩家属性->法力上限) + " 护体 " +
                                  std::to_string(b->玩家属性->护体值) + " vs 气血 " +
                                  std::to_string(b->敌人属性->当前气血) + " 法力 " +
                                  std::to_string(b->敌人属性->当前法力));
        }
        if (const 玩家数据* p = 玩家数据::Instance(); p && !opponent_.empty())
            beaten_at_level_[opponent_] = p->等级;
    }
    engine::log::info(std::string("bot: ") + (b->战斗胜利 ? "won" : "lost") + ": " + b->结束文本);
    s_.act("leave the battle", [&] { s_.hands.must_tap("结束按钮"); });
    s_.hands.frames(5);
}

bool RealmRoutine::run_out_of_time() const {
    const auto evac = way_out();
    return evac.empty() || run().剩余时间 < seconds_to_leave(evac) + seconds_a_hop * 2;
}

bool RealmRoutine::take_pill(战斗管理器& b) {
    const 战斗人物属性* me = b.玩家属性;
    const 玩家数据* p = 玩家数据::Instance();
    if (!me || !p || !b.玩家能否施法) return false;
    const char* need = nullptr;
    // Read from the combatant, not the player state. Health comes first: with both low, a health
    // pill is looked for and mana waits.
    if (me->当前气血 < low_in_battle * static_cast<float>(me->气血上限))
        need = "当前气血";
    else if (me->当前法力 < low_in_battle * static_cast<float>(me->法力上限))
        need = "当前法力";
    if (!need) return false;
    const 物品实例* pill = nullptr;
    for (const auto& item : p->玩家背包) {
        const auto* kind = dynamic_cast<const 丹药数据*>(item->数据);
        if (kind && kind->战斗中使用 && kind->影响属性 == need && kind->丹毒 <= p->丹毒上限) {
            pill = item.get();
            break;
        }
    }
    if (!pill) return false;
    // A used-up pill leaves the backpack.
    s_.act("take " + pill->数据->物品名 + " in battle", {.item_spent = pill->数据}, [&] {
        // The item bar is opened if needed and closed again below, so the turn goes on with the
        // bar hidden.
        if (!b.物品栏显示中) s_.hands.tap("物品栏按钮");
        for (auto* entry : s_.hands.all<物品使用按钮逻辑>())
            if (entry->物品 == pill && !entry->destroy_pending()) {
                s_.hands.tap(*entry);
                break;
            }
        if (b.物品栏显示中) s_.hands.tap("物品栏按钮");
    });
    return true;
}

// True means a panel was up, even if it could not be closed, so play starts its pass over instead
// of acting on the map behind it.
bool RealmRoutine::answer_panel() {
    auto* ui = UI管理器::_instance();
    engine::Widget* panel = current_panel();
    if (!panel || !ui) return false;
    // The failure and battle panels are known by their entry in the dictionary, the others by
    // their type. An unknown panel just gets its close button tapped.
    if (panel == ui->面板字典["失败面板"]) {
        finish(true);
    } else if (panel == ui->面板字典["战斗面板"]) {
        battle();
    } else if (dynamic_cast<敌人详情面板逻辑*>(panel)) {
        face_enemy(run().遭遇袭击);
    } else if (dynamic_cast<容器面板逻辑*>(panel)) {
        loot_open_container();  // a won battle's drop, an event's reward
    } else if (auto* event = dynamic_cast<事件通用脚本*>(panel)) {
        answer_event(*event);
    } else {
        s_.act("close " + panel->name(), [&] {
            if (auto* close = child_named(*panel, "关闭按钮")) s_.hands.tap(*close);
        });
        // Gives a panel that stays open some frames before the next try; one that never closes
        // ends at the time limit in play.
        if (current_panel() == panel) s_.hands.frames(10);
    }
    return true;
}

void RealmRoutine::go_home() {
    节点类& here = *run().当前节点;
    for (const std::string& e : here.节点事件) {
        if (!选项逻辑::是撤离(e) || !can_evacuate_at(here)) continue;
        for (auto* option : s_.hands.all<选项逻辑>())
            if (option->事件预制体 == e && option->active_in_hierarchy()) {
                const std::string evacuation = e;  // the node goes with the realm scene
                s_.act("choose " + e, [&] { s_.hands.tap(*option); });
                finish(false);
                if (over()) record_.evacuation = evacuation;
                return;
            }
    }
    s_.hands.frames(30);
}

void RealmRoutine::finish(bool failed) {
    const char* button = failed ? "返回按钮" : "撤离按钮";
    s_.act(failed ? "go home after the failure" : "evacuate", {.run_failed = failed}, [&] {
        if (!s_.hands.tap(button)) return;
        s_.hands.wait_for([&] { return over(); }, 30, "the way home");
        s_.hands.frames(40);
    });
}
