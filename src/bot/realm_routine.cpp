#include "bot/realm_routine.h"

#include <algorithm>
#include <deque>
#include <map>

#include "bot/bot_session.h"
#include "combat/battle_manager.h"
#include "combat/cast_button.h"
#include "combat/enemy_panel.h"
#include "data/enemy_template.h"
#include "data/item_definition.h"
#include "data/map_template.h"
#include "engine/log.h"
#include "engine/ui/widget.h"
#include "inventory/cell_widget.h"
#include "inventory/grid_container.h"
#include "inventory/item_icon.h"
#include "inventory/storage_panel.h"
#include "player/player_state.h"
#include "run/container_state.h"
#include "run/enemy_state.h"
#include "run/evacuation_window.h"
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
// Below this share of its health the bot fights no more.
constexpr float fit_to_fight = 0.6f;
// How long a run may last beyond its countdown before the bot calls itself stuck.
constexpr float overtime = 300;

engine::Widget* child_named(engine::Widget& root, const std::string& name) {
    for (auto* w : root.find_all_in_children<engine::Widget>(false))
        if (w->name() == name && w->active_in_hierarchy()) return w;
    return nullptr;
}

}  // namespace

地图管理器& RealmRoutine::run() const {
    地图管理器* m = 地图管理器::Instance();
    if (!m) throw BotStuck("the realm scene has no run");
    return *m;
}

engine::Widget* RealmRoutine::current_panel() const {
    auto* ui = UI管理器::_instance();
    return ui ? ui->当前面板 : nullptr;
}

bool RealmRoutine::over() const {
    return s_.hands.scene() == 场景编号::洞府;
}

std::string RealmRoutine::enemy_name(const 敌人状况& enemy) const {
    const 敌人模板* t = enemy.模板(run().地图难度);
    return t ? t->模板名称 : std::string();
}

bool RealmRoutine::worth_fighting(const 敌人状况& enemy) const {
    const 玩家数据* p = 玩家数据::Instance();
    const auto lost = beaten_at_level_.find(enemy_name(enemy));
    return lost == beaten_at_level_.end() || (p && p->等级 > lost->second);
}

bool RealmRoutine::healthy() const {
    const 玩家数据* p = 玩家数据::Instance();
    return p && p->气血上限 > 0 && p->当前气血 >= fit_to_fight * p->气血上限;
}

RunRecord RealmRoutine::play(const 幻境数据& realm, int difficulty) {
    record_ = {realm.地图名称, difficulty};
    searched_.clear();
    avoided_.clear();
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
        节点类& here = *m.当前节点;
        // Time to leave: the nearest evacuation that will still be open on arrival.
        auto evac = path_to([&](节点类& n) { return can_evacuate_at(n); });
        const float needed = spare_seconds + seconds_a_hop * static_cast<float>(evac.size());
        if (evac.empty() || m.剩余时间 < needed + seconds_a_hop * 2) {
            if (evac.empty()) {
                s_.hands.frames(30);  // nothing to do but wait for the clock
                continue;
            }
            if (evac.size() > 1) {
                walk_to(*evac[1]);
                continue;
            }
            go_home();
            continue;
        }
        auto unsearched = [&](节点类& n) {
            return std::ranges::any_of(n.容器存档,
                                       [&](const 容器状况& c) { return !searched_.contains(&c); });
        };
        auto fightable = [&](节点类& n) {
            return healthy() && std::ranges::any_of(n.节点敌人, [&](const 敌人状况& e) {
                       return !avoided_.contains(&e) && worth_fighting(e);
                   });
        };
        if (unsearched(here)) {
            for (容器状况& c : here.容器存档)
                if (!searched_.contains(&c)) {
                    search(c);
                    break;
                }
            continue;
        }
        if (fightable(here)) {
            for (敌人状况& e : here.节点敌人)
                if (!avoided_.contains(&e) && worth_fighting(e)) {
                    fight(e);
                    break;
                }
            continue;
        }
        auto next = path_to([&](节点类& n) { return unsearched(n) || fightable(n); });
        if (next.size() > 1)
            walk_to(*next[1]);
        else if (evac.size() > 1)
            walk_to(*evac[1]);
        else
            go_home();
    }
    s_.hands.frames(40);  // the fade lifts
    const 玩家数据* p = 玩家数据::Instance();
    record_.value_home = p ? p->携带物品总价值() : 0;
    s_.checker.check_save_matches();
    return record_;
}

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
        for (节点类* next : n->可前往节点组)
            if (next && next->active_in_hierarchy() && !came_from.contains(next)) {
                came_from[next] = n;
                open.push_back(next);
            }
    }
    return {};
}

void RealmRoutine::walk_to(节点类& node) {
    s_.act("walk to " + node.name(), [&] {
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
                return over() || current_panel() || (run().当前节点 == &node && run().等待点击()) ||
                       run().失败;
            },
            60, "the piece to reach " + node.name());
    });
}

void RealmRoutine::search(容器状况& container) {
    searched_.insert(&container);
    for (auto* option : s_.hands.all<选项逻辑>()) {
        if (option->容器存档 != &container || !option->active_in_hierarchy()) continue;
        s_.act("search " + container.容器名称, [&] { s_.hands.tap(*option); });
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
    bool casket_first = true;
    for (物品实例* item : finds) {
        for (容器类* target : {casket_first ? panel->玩家命匣 : nullptr, panel->玩家背包}) {
            if (!target) continue;
            std::optional<std::pair<int, int>> cell;
            for (int r = 0; r < target->行数() && !cell; ++r)
                for (int c = 0; c < target->列数() && !cell; ++c)
                    if (target->占用().空闲({r, c}, item->当前高度, item->当前宽度)) cell = {r, c};
            if (!cell) continue;
            物品逻辑* icon = grid.图标(*item);
            if (!icon) break;
            s_.act("take " + item->数据->物品名, [&] {
                s_.hands.drag(icon->screen_rect().center(),
                              target->格子控件(cell->first, cell->second)->screen_rect().center());
            });
            if (!grid.图标(*item)) break;  // it moved
        }
        casket_first = false;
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
    if (!healthy() || (enemy && !worth_fighting(*enemy))) {
        if (enemy) avoided_.insert(enemy);
        const char* away = ambushed ? "逃离按钮" : "离开按钮";
        s_.act(ambushed ? "flee" : "leave the enemy", [&] {
            if (auto* b = child_named(*panel, away)) s_.hands.tap(*b);
        });
        return;
    }
    opponent_ = enemy ? enemy_name(*enemy) : std::string();
    s_.act("fight", [&] {
        if (auto* b = child_named(*panel, "战斗按钮")) s_.hands.tap(*b);
    });
    s_.hands.wait_up_to([&] { return current_panel() != panel; }, 5);
}

void RealmRoutine::battle() {
    战斗管理器* b = 战斗管理器::实例();
    if (!b) return;
    engine::Widget* panel = current_panel();
    ++record_.fights;
    s_.act("fight the battle", [&] {
        s_.hands.wait_for(
            [&] {
                if (b->结束面板显示 || current_panel() != panel || over()) return true;
                if (b->玩家能否施法 && panel) {
                    for (auto* spell : panel->find_all_in_children<施法按钮逻辑>(false))
                        if (b->玩家能否施法 && spell->is_interactable()) s_.hands.tap(*spell);
                    if (b->玩家能否施法) s_.hands.tap("跳过按钮");
                }
                return b->结束面板显示;
            },
            600, "the battle to end");
    });
    if (!b->结束面板显示) return;  // the clock ended the run meanwhile
    if (b->战斗胜利)
        ++record_.wins;
    else if (const 玩家数据* p = 玩家数据::Instance(); p && !opponent_.empty())
        beaten_at_level_[opponent_] = p->等级;
    engine::log::info(std::string("bot: ") + (b->战斗胜利 ? "won" : "lost") + ": " + b->结束文本);
    s_.act("leave the battle", [&] { s_.hands.must_tap("结束按钮"); });
    s_.hands.frames(5);
}

bool RealmRoutine::answer_panel() {
    auto* ui = UI管理器::_instance();
    engine::Widget* panel = current_panel();
    if (!panel || !ui) return false;
    if (panel == ui->面板字典["失败面板"]) {
        finish(true);
    } else if (panel == ui->面板字典["战斗面板"]) {
        battle();
    } else if (dynamic_cast<敌人详情面板逻辑*>(panel)) {
        face_enemy(run().遭遇袭击);
    } else if (dynamic_cast<容器面板逻辑*>(panel)) {
        loot_open_container();  // a won battle's drop
    } else {
        s_.act("close " + panel->name(), [&] {
            if (auto* close = child_named(*panel, "关闭按钮")) s_.hands.tap(*close);
        });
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
                s_.act("choose " + e, [&] { s_.hands.tap(*option); });
                finish(false);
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
    record_.evacuated = !failed && over();
}
