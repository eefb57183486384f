#include "bot/home_routine.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "bot/bot_session.h"
#include "combat/battle_pills.h"
#include "data/container_definition.h"
#include "data/content_table.h"
#include "data/item_definition.h"
#include "data/item_registry.h"
#include "data/map_template.h"
#include "data/occupancy_grid.h"
#include "data/recipe_definition.h"
#include "data/technique_definition.h"
#include "economy/crafting.h"
#include "economy/crafting_panel.h"
#include "economy/merchant_guild.h"
#include "economy/merchant_guild_panel.h"
#include "economy/shop_catalogue.h"
#include "economy/treasure_refinement.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "inventory/cell_widget.h"
#include "inventory/grid_container.h"
#include "inventory/item_icon.h"
#include "inventory/storage_panel.h"
#include "meta/guide.h"
#include "player/player_state.h"
#include "player/player_tables.h"
#include "player/progression.h"
#include "player/progression_tables.h"
#include "player/reincarnation_panel.h"
#include "player/technique_cell.h"
#include "shell/scene_ids.h"
#include "shell/ui_manager.h"

namespace {

// What a new cultivator buys in the guild and learns first.
const char* const starter_tablets[] = {"《引气诀》", "《火球术》", "《金刚符》"};
// Where the points of a new life go, in turn.
const char* const point_buttons[] = {"寿命加点按钮", "悟性加点按钮", "灵根加点按钮",
                                     "福缘加点按钮"};
const char* const difficulty_buttons[] = {"试炼按钮", "挑战按钮", "天骄按钮"};
// Restoring pills of each kind (health, mana, divine sense) the bot keeps carried for its
// fights.
constexpr int pills_kept = 4;
// The bot takes on a difficulty once its power is this many times the recommended one.
constexpr int power_margin = 2;
// Stones kept for breakthrough pills and recipes: only what is above is spent on
// treasures and bigger bags.
constexpr int stones_kept = 3000;
// From the realm where the stones outgrow the treasures (金丹), the realm's pills and
// dishes are bought with what is above a reserve that still pays for a top treasure, its
// refinements and 充灵.
constexpr int provisions_realm = 3;
constexpr int provisions_kept = 100000;
constexpr int refreshes_per_visit = 3;

// The technique a tablet teaches, or nullptr for any other item.
const 功法数据* taught(const 物品数据* item) {
    // A null item gives nullptr as well, since a dynamic_cast of a null pointer is null.
    const auto* tablet = dynamic_cast<const 功法玉简*>(item);
    return tablet ? tablet->功法 : nullptr;
}

bool learned(const 玩家数据& p, const 功法数据* technique) {
    // Matches by technique definition, whereas equipped() below looks for the very instance in
    // both equipped lists.
    return std::ranges::any_of(p.已习得功法,
                               [&](const auto& t) { return t && t->功法数据 == technique; });
}

bool equipped(const 玩家数据& p, const 功法实例* technique) {
    auto is = [&](const auto& t) { return t.get() == technique; };
    return std::ranges::any_of(p.已装配功法, is) || std::ranges::any_of(p.已装配术法, is);
}

bool is_key(const 物品数据* item) {
    return item && item->物品类型 == 物品类别::信物;
}

// Where a treasure of that footprint would lie in the treasure bag: the first free place,
// as it is or else turned (a tall treasure lies flat in the one-row bag), counting the
// cells of `left_out` as free.
std::optional<适配位置> bag_place(const 玩家数据& p, int wide, int high,
                                  const 物品实例* left_out = nullptr) {
    const 网格宽高 size = 按等级取网格(p.法宝栏宽高, p.法宝袋等级);
    return 占用网格::按列表(p.玩家法宝袋, size.高, size.宽)
        .首次适配(high, wide, 适配顺序::原样优先, left_out);
}

// The bag's cheapest treasure worth less than one of that value and footprint, whose place
// would take it: a better treasure replaces it. Nullptr when there is none.
物品实例* treasure_to_replace(const 玩家数据& p, int value, int wide, int high) {
    物品实例* cheapest = nullptr;
    for (const auto& t : p.玩家法宝袋)
        if (t->数据 && t->数据->价值 < value && bag_place(p, wide, high, t.get()) &&
            (!cheapest || t->数据->价值 < cheapest->数据->价值))
            cheapest = t.get();
    return cheapest;
}

// The keys the sealed routes of the realm's map take.
std::set<const 物品数据*> keys_of(const 幻境数据& realm) {
    std::set<const 物品数据*> keys;
    if (realm.地图预制体)
        for (const auto& area : realm.地图预制体->区域)
            for (const auto& node : area.节点)
                if (node.所需钥匙) keys.insert(node.所需钥匙);
    return keys;
}

// Whether a container of the realm's map may hold one of the items.
bool holds_any(const 幻境数据& realm, const std::set<const 物品数据*>& items) {
    if (!realm.地图预制体) return false;
    for (const auto& area : realm.地图预制体->区域)
        for (const auto& node : area.节点)
            for (const 容器数据* container : node.容器)
                if (container && std::ranges::any_of(container->可随机物品.可随机物品,
                                                     [&](auto* i) { return items.contains(i); }))
                    return true;
    return false;
}

bool sold_by_guild(const std::set<const 物品数据*>& items) {
    const 商会货单& goods = 依定义内容表<商会货单>::实例();
    auto sold = [&](const std::vector<const 物品数据*>& list) {
        return std::ranges::any_of(list, [&](auto* i) { return items.contains(i); });
    };
    return sold(goods.必需商品) || sold(goods.所有商品);
}

const 配方数据* recipe_of(const 物品数据& product) {
    for (const 配方数据* r : 物品数据管理器::实例().定义().配方.全部())
        if (r->成品 == &product) return r;
    return nullptr;
}

// The recipe books that teach the recipe.
std::set<const 物品数据*> books_of(const 配方数据& recipe) {
    std::set<const 物品数据*> books;
    for (const 物品数据* item : 物品数据管理器::实例().定义().物品.全部())
        if (const auto* book = dynamic_cast<const 配方物品*>(item);
            book && std::ranges::find(book->可学配方, &recipe) != book->可学配方.end())
            books.insert(book);
    return books;
}

bool in_bag(const 玩家数据& p, const 物品数据* treasure) {
    // Compares definitions, so a second treasure of the same kind counts as already in the bag.
    return std::ranges::any_of(p.玩家法宝袋, [&](const auto& t) { return t->数据 == treasure; });
}

}  // namespace

玩家数据& HomeRoutine::player() const {
    玩家数据* p = 玩家数据::Instance();
    // Throwing here lets callers use the reference without a check of their own.
    if (!p) throw BotStuck("there is no player state");
    return *p;
}

engine::Widget* HomeRoutine::current_panel() const {
    auto* ui = UI管理器::_instance();
    // Having no panel manager reads the same as having no panel open.
    return ui ? ui->当前面板 : nullptr;
}

engine::Widget* HomeRoutine::child(engine::Widget& root, const std::string& name) const {
    // Hidden widgets are passed over, so nullptr can also mean that the button exists but is not
    // shown now.
    for (auto* w : root.find_all_in_children<engine::Widget>(false))
        if (w->name() == name && w->active_in_hierarchy()) return w;
    return nullptr;
}

// Returns only once the manager names this panel as current, so callers may dereference
// current_panel() right after it.
void HomeRoutine::open_panel(const std::string& button, const std::string& panel) {
    auto* ui = UI管理器::_instance();
    if (!ui) throw BotStuck("the home scene has no panel manager");
    s_.act("open " + panel, [&] { s_.hands.must_tap(button); });
    const auto at = ui->面板字典.find(panel);
    if (at == ui->面板字典.end()) throw BotStuck("no panel " + panel);
    s_.hands.wait_for([&] { return ui->当前面板 == at->second; }, 5, panel + " to open");
}

void HomeRoutine::close_panel() {
    engine::Widget* panel = current_panel();
    // With nothing open there is nothing to do, and no step is counted.
    if (!panel) return;
    s_.act("close " + panel->name(), [&] {
        engine::Widget* close = child(*panel, "关闭按钮");
        if (!close || !s_.hands.tap(*close)) throw BotStuck("cannot close " + panel->name());
    });
    // A different panel becoming current also ends this wait, which is why callers that want none
    // open call this in a loop.
    s_.hands.wait_for([&] { return current_panel() != panel; }, 5, panel->name() + " to close");
}

void HomeRoutine::enter_game() {
    s_.act("enter the game", [&] { s_.hands.must_tap("进入游戏"); });
    s_.hands.wait_for([&] { return s_.hands.scene() == 场景编号::洞府; }, 30, "the home scene");
    s_.hands.frames(40);  // the fade lifts
    if (dynamic_cast<转世面板逻辑*>(current_panel())) place_points();
    while (current_panel())
        close_panel();
    // A new life's guide offers its skip in the first hint; the bot plays unguided.
    if (s_.hands.wait_up_to([] { return 新手引导::Instance() && 新手引导::Instance()->当前步骤(); },
                            1))
        s_.act("skip the guide", [&] { s_.hands.must_tap("跳过引导按钮"); });
}

void HomeRoutine::place_points() {
    auto* panel = dynamic_cast<转世面板逻辑*>(current_panel());
    if (!panel) throw BotStuck("the rebirth panel is not open");
    auto left = [&] { return panel->推演() ? panel->推演()->剩余属性点() : 0; };
    for (int turn = 0, misses = 0; left() > 0 && misses < 4; ++turn) {
        const int before = left();
        const std::string button = point_buttons[turn % std::size(point_buttons)];
        s_.act("put a point with " + button, [&] {
            if (auto* b = child(*panel, button)) s_.hands.tap(*b);
        });
        misses = left() < before ? 0 : misses + 1;
    }
    s_.act("begin the new life", [&] {
        engine::Widget* confirm = child(*panel, "确认按钮");
        if (!confirm || !s_.hands.tap(*confirm)) throw BotStuck("cannot confirm the new life");
    });
    s_.hands.wait_for([&] { return current_panel() != panel; }, 5, "the rebirth panel to close");
}

void HomeRoutine::prepare() {
    buy_starter_techniques();
    if (s_.newcomer) {
        open_panel("储物袋按钮", "容器面板");
        learn_tablets();
        use_and_sell();
        close_panel();
        equip_techniques();
        return;
    }
    if (player().当前修为 >= 突破所需修为(player())) get_breakthrough_pill();
    buy_treasure();
    open_panel("储物袋按钮", "容器面板");
    learn_tablets();
    equip_treasures();
    refine_treasures();
    use_and_sell();
    close_panel();
    equip_techniques();
    break_through();
    upgrade_bags();
    buy_provisions();
    // The keys follow the realm chosen with the power the breakthroughs left.
    choose_realm();
    open_panel("储物袋按钮", "容器面板");
    carry_keys();
    close_panel();
}

void HomeRoutine::buy_starter_techniques() {
    const auto& items = 物品数据管理器::实例().定义().物品;
    std::set<std::string> wanted;
    for (const char* name : starter_tablets) {
        const 物品数据* tablet = items.查找(name);
        // Skips techniques already known and tablets owned but not yet learned, so a later visit
        // does not buy them again.
        if (tablet && !learned(player(), taught(tablet)) && player().计算物品总数(tablet) == 0)
            wanted.insert(name);
    }
    buy(std::move(wanted), {"分类功法", "分类术法"});
}

void HomeRoutine::buy(std::set<std::string> wanted, std::initializer_list<const char*> tabs) {
    // An empty wish list costs no visit to the guild.
    if (wanted.empty()) return;
    open_panel("商会面板按钮", "商会面板");
    engine::Widget& panel = *current_panel();
    // A purchase rebuilds the goods cells: they are looked up afresh after each.
    auto next_buy = [&]() -> 商品格子逻辑* {
        for (auto* cell : panel.find_all_in_children<商品格子逻辑>(false))
            if (cell->active_in_hierarchy() && cell->物品 && wanted.contains(cell->物品->物品名) &&
                cell->库存数量 > 0 && player().灵石 >= cell->物品价格)
                return cell;
        return nullptr;
    };
    for (const char* tab : tabs) {
        s_.act(std::string("show ") + tab, [&] { s_.hands.tap(tab); });
        // Each pass erases one wanted name, so the loop ends after at most as many tries as there
        // are names.
        while (商品格子逻辑* cell = next_buy()) {
            // Taken before the tap, because the cell may be gone by the time the name is erased.
            const 物品数据* item = cell->物品;
            s_.act("buy " + item->物品名, {.stones_paid = cell->物品价格}, [&] {
                if (engine::Widget* button = child(*cell, "购买按钮")) s_.hands.tap(*button);
            });
            // Bought or not (no room, say), it is not tried again on this visit.
            wanted.erase(item->物品名);
        }
    }
    close_panel();
}

// Gives nullptr when the current level has no band or its band names no pill;
// get_breakthrough_pill() then does nothing.
const 物品数据* HomeRoutine::next_pill() const {
    const 突破档位* band = player().成长表.档位(player().等级);
    if (!band || band->丹药.empty()) return nullptr;
    return 物品数据管理器::实例().定义().物品.查找(band->丹药);
}

bool HomeRoutine::breakthrough_pill(const 物品数据& item) const {
    // Goes through every level below the top, not just the current one, so pills for earlier and
    // later breakthroughs are recognised too.
    for (int level = 1; level < 最高等级; ++level)
        if (const 突破档位* band = player().成长表.档位(level); band && band->丹药 == item.物品名)
            return true;
    return false;
}

bool HomeRoutine::recipe_known(const 配方数据* recipe) const {
    return recipe && std::ranges::find(player().已解锁配方, recipe) != player().已解锁配方.end();
}

bool HomeRoutine::can_craft(const 配方数据* recipe) const {
    if (!recipe_known(recipe) || !recipe->成品) return false;
    const auto discipline = 制造::技艺(player(), recipe->配方类型);
    return discipline && discipline->等级 >= recipe->成品->境界;
}

void HomeRoutine::get_breakthrough_pill() {
    const 物品数据* pill = next_pill();
    if (!pill || player().仓库中是否有物品(pill)) return;
    const 配方数据* recipe = recipe_of(*pill);
    // The pill itself when the guild has it, else the book that teaches its recipe.
    std::set<std::string> wanted{pill->物品名};
    if (recipe && !recipe_known(recipe))
        for (const 物品数据* book : books_of(*recipe))
            if (player().计算物品总数(book) == 0) wanted.insert(book->物品名);
    buy(std::move(wanted), {"分类丹药", "分类配方"});
    if (player().仓库中是否有物品(pill)) return;
    if (recipe && !recipe_known(recipe)) {
        open_panel("储物袋按钮", "容器面板");
        learn_tablets();
        close_panel();
    }
    if (recipe_known(recipe)) craft(*recipe);
}

const 幻境数据* HomeRoutine::realm_to_search() const {
    const 玩家数据& p = player();
    const 物品数据* pill = next_pill();
    if (!pill || p.当前修为 < 突破所需修为(p) || p.仓库中是否有物品(pill)) return nullptr;
    const 配方数据* recipe = recipe_of(*pill);
    if (can_craft(recipe)) return nullptr;
    std::set<const 物品数据*> sought{pill};
    if (recipe) sought.merge(books_of(*recipe));
    if (sold_by_guild(sought)) return nullptr;
    std::vector<const 幻境数据*> realms = 物品数据管理器::实例().定义().幻境.全部();
    std::ranges::sort(realms, {}, &幻境数据::排序);
    for (const 幻境数据* r : realms)
        if (is_open(*r) && holds_any(*r, sought)) return r;
    return nullptr;
}

void HomeRoutine::craft(const 配方数据& recipe) {
    open_panel("制造面板按钮", "制造面板");
    engine::Widget& panel = *current_panel();
    for (auto* button : panel.find_all_in_children<配方按钮>(false)) {
        if (button->配方 != &recipe || !button->active_in_hierarchy()) continue;
        s_.act("pick the recipe " + recipe.配方名称, [&] { s_.hands.tap(*button); });
        s_.act("buy the missing materials", [&] {
            if (auto* b = child(panel, "补齐按钮")) s_.hands.tap(*b);
        });
        s_.act("craft", [&] {
            if (auto* b = child(panel, "制造按钮")) s_.hands.tap(*b);
        });
        break;
    }
    close_panel();
}

bool HomeRoutine::teaches_something(const 物品数据* item) const {
    if (const 功法数据* technique = taught(item)) return !learned(player(), technique);
    const auto* book = dynamic_cast<const 配方物品*>(item);
    if (!book) return false;
    // One recipe still locked is enough: a book of three with two already known is still worth
    // using.
    return std::ranges::any_of(book->可学配方, [&](const 配方数据* r) {
        return std::ranges::find(player().已解锁配方, r) == player().已解锁配方.end();
    });
}

void HomeRoutine::learn_tablets() {
    auto* panel = dynamic_cast<容器面板逻辑*>(current_panel());
    // Without the container panel open this does nothing, so callers open it first.
    if (!panel) return;
    for (容器类* grid : {panel->当前容器, panel->玩家背包}) {
        if (!grid) continue;
        // Collected before the first tap, since learning takes tablets out of the list being read.
        std::vector<物品实例*> tablets;
        for (const auto& item : grid->容器内物品()) {
            if (item->数据 && item->数据->洞府中使用 && teaches_something(item->数据))
                tablets.push_back(item.get());
        }
        for (物品实例* tablet : tablets) {
            物品逻辑* icon = grid->图标(*tablet);
            if (!icon) continue;
            s_.act("look at " + tablet->数据->物品名, [&] { s_.hands.tap(*icon); });
            s_.act("learn from the tablet", {.items_may_go = true},
                   [&] { s_.hands.tap("使用按钮"); });
            s_.hands.frames(70);  // past the double-tap window
        }
    }
}

void HomeRoutine::use_and_sell() {
    auto* panel = dynamic_cast<容器面板逻辑*>(current_panel());
    if (!panel) return;
    // The treasure bag keeps what it holds.
    for (容器类* grid : {panel->玩家背包, panel->玩家命匣}) {
        if (!grid) continue;
        std::map<std::string, int> pills;  // by what they restore
        std::vector<物品实例*> items;
        for (const auto& item : grid->容器内物品())
            items.push_back(item.get());
        for (物品实例* item : items) {
            if (!item->数据) continue;
            const bool pill = 战斗丹药::可服用(*item->数据);
            const auto* kind = dynamic_cast<const 丹药数据*>(item->数据);
            // Pills of a big realm above the cultivator's (a reborn one's last life's) are
            // sold rather than carried into realms that need none of their strength.
            if (grid == panel->玩家背包 && pill && kind && kind->境界 <= player().境界 &&
                pills[kind->影响属性] < pills_kept) {
                ++pills[kind->影响属性];
                continue;
            }
            if (is_key(item->数据)) continue;  // keys are sorted by carry_keys
            物品逻辑* icon = grid->图标(*item);
            if (!icon) continue;
            // One of each breakthrough pill is kept in the warehouse; spare ones are sold.
            if (breakthrough_pill(*item->数据) && player().计算物品总数(item->数据) == 0) {
                send_to_warehouse(*grid, *item);
                continue;
            }
            const bool use = item->数据->洞府中使用 && !pill &&
                             !(taught(item->数据) && learned(player(), taught(item->数据)));
            const std::string name = item->数据->物品名;
            s_.act("look at " + name, [&] { s_.hands.tap(*icon); });
            if (use)
                s_.act("use " + name, {.items_may_go = true}, [&] { s_.hands.tap("使用按钮"); });
            // An item a use left (or could not use) is sold.
            if (grid->图标(*item) || !use) {
                if (use)
                    s_.act("look again at " + name, [&] {
                        if (auto* again = grid->图标(*item)) s_.hands.tap(*again);
                    });
                sell(name);
            }
            s_.hands.frames(70);  // past the double-tap window
        }
    }
}

void HomeRoutine::sell_item(容器类& grid, 物品实例& item) {
    物品逻辑* icon = grid.图标(item);
    if (!icon) return;
    const std::string name = item.数据->物品名;
    s_.act("look at " + name, [&] { s_.hands.tap(*icon); });
    sell(name);
    s_.hands.frames(70);  // past the double-tap window
}

void HomeRoutine::sell(const std::string& name) {
    s_.act("sell " + name, [&] {
        s_.hands.tap("卖出按钮");
        if (s_.hands.shown("出售确认")) s_.hands.tap("yes");
    });
}

void HomeRoutine::buy_treasure() {
    const 玩家数据& p = player();
    if (p.灵石 < stones_kept) return;
    // One it owns none of, with room in the bag or better than one the bag holds.
    auto wanted = [&](const 物品数据* item, int price) {
        const auto* treasure = dynamic_cast<const 法宝数据*>(item);
        if (!treasure || p.灵石 - price < stones_kept || p.计算物品总数(treasure) > 0) return false;
        const int wide = treasure->默认宽度, high = treasure->默认高度;
        return bag_place(p, wide, high) || treasure_to_replace(p, treasure->价值, wide, high);
    };
    const auto& items = 物品数据管理器::实例().定义().物品.全部();
    if (std::ranges::none_of(items, [&](const 物品数据* item) { return wanted(item, 0); })) return;
    open_panel("商会面板按钮", "商会面板");
    engine::Widget& panel = *current_panel();
    s_.act("show 分类法宝", [&] { s_.hands.tap("分类法宝"); });
    // The dearest treasure in stock the spare stones pay for and the bag has room for.
    auto dearest = [&] {
        商品格子逻辑* best = nullptr;
        for (auto* cell : panel.find_all_in_children<商品格子逻辑>(false))
            if (cell->active_in_hierarchy() && cell->库存数量 > 0 &&
                wanted(cell->物品, cell->物品价格) && (!best || cell->物品价格 > best->物品价格))
                best = cell;
        return best;
    };
    商品格子逻辑* best = dearest();
    // None in stock: a refresh (each run earns one) rolls the guild's stock again. It also
    // buys the materials of recipes marked for automatic buying.
    if (!best && p.刷新次数 > 0) {
        s_.act("refresh the guild", [&] { s_.hands.tap("刷新按钮"); });
        best = dearest();
    }
    if (best)
        s_.act("buy " + best->物品->物品名, {.stones_paid = best->物品价格}, [&] {
            if (engine::Widget* button = child(*best, "购买按钮")) s_.hands.tap(*button);
        });
    close_panel();
}

void HomeRoutine::equip_treasures() {
    auto* panel = dynamic_cast<容器面板逻辑*>(current_panel());
    if (!panel || !panel->玩家法宝袋) return;
    // The dearest first, so the best take the bag.
    std::vector<std::pair<容器类*, 物品实例*>> treasures;
    for (容器类* grid : {panel->当前容器, panel->玩家背包, panel->玩家命匣})
        if (grid)
            for (const auto& item : grid->容器内物品())
                if (dynamic_cast<const 法宝数据*>(item->数据))
                    treasures.emplace_back(grid, item.get());
    std::ranges::stable_sort(treasures, std::greater{},
                             [](const auto& t) { return t.second->数据->价值; });
    for (auto [grid, treasure] : treasures) {
        if (in_bag(player(), treasure->数据)) continue;
        const int wide = treasure->当前宽度, high = treasure->当前高度;
        if (!bag_place(player(), wide, high))
            if (物品实例* worse = treasure_to_replace(player(), treasure->数据->价值, wide, high))
                send_to_warehouse(*panel->玩家法宝袋, *worse);
        const auto place = bag_place(player(), wide, high);
        物品逻辑* icon = grid->图标(*treasure);
        if (!place || !icon) continue;
        // Turned on the way through the rotation zone when it lies flat only.
        s_.act("put " + treasure->数据->物品名 + " in the treasure bag", [&] {
            s_.hands.drag(icon->screen_rect().center(),
                          panel->玩家法宝袋->格子控件(place->起始格.行, place->起始格.列)
                              ->screen_rect()
                              .center(),
                          place->旋转 ? "旋转按钮" : "");
        });
    }
}

void HomeRoutine::send_to_warehouse(容器类& grid, 物品实例& item) {
    double_tap(grid, item, "store");
}

void HomeRoutine::double_tap(容器类& grid, 物品实例& item, const std::string& what) {
    物品逻辑* icon = grid.图标(item);
    if (!icon) return;
    s_.act(what + " " + item.数据->物品名, [&] {
        const engine::Vec2 at = icon->screen_rect().center();
        s_.hands.tap_at(at);
        s_.hands.tap_at(at);
    });
    s_.hands.frames(70);  // past the double-tap window
}

void HomeRoutine::refine_treasures() {
    auto* panel = dynamic_cast<容器面板逻辑*>(current_panel());
    if (!panel || !panel->玩家法宝袋) return;
    auto spare = [&](int cost) { return cost > 0 && player().灵石 - cost >= stones_kept; };
    // What a sensible owner pays for next: the durability back, a quality step up to 玄品,
    // then the next realm tier while the artifact-refining level allows.
    auto next = [&](const 物品实例& t) -> std::pair<const char*, int> {
        const 成长表格& table = player().成长表;
        if (t.剩余使用次数 < t.最大耐久 && spare(法宝炼制::充灵花费(table, t)))
            return {"充灵", 法宝炼制::充灵花费(table, t)};
        if (t.品阶 < 法宝炼制::精炼最高品阶 && spare(法宝炼制::精炼花费(t)))
            return {"精炼", 法宝炼制::精炼花费(t)};
        if (t.品阶 == 法宝炼制::精炼最高品阶 && t.境界 < player().炼器等级 &&
            spare(法宝炼制::升炼花费(table, t)))
            return {"升炼", 法宝炼制::升炼花费(table, t)};
        return {nullptr, 0};
    };
    std::vector<物品实例*> bag;
    for (const auto& t : player().玩家法宝袋)
        bag.push_back(t.get());
    for (物品实例* treasure : bag) {
        if (!next(*treasure).first) continue;
        物品逻辑* icon = panel->玩家法宝袋->图标(*treasure);
        if (!icon) continue;
        s_.act("look at " + treasure->数据->物品名, [&] { s_.hands.tap(*icon); });
        s_.act("open the treasure panel", [&] { s_.hands.tap("法宝按钮"); });
        for (int i = 0; i < 10; ++i) {
            const auto [step, cost] = next(*treasure);
            if (!step) break;
            s_.act(std::string(step) + " " + treasure->数据->物品名, {.stones_paid = cost},
                   [&, step = step] { s_.hands.tap(std::string(step) + "按钮"); });
        }
        s_.act("close the treasure panel", [&] { s_.hands.tap("法宝关闭按钮"); });
        s_.hands.frames(70);
    }
}

void HomeRoutine::carry_keys() {
    auto* panel = dynamic_cast<容器面板逻辑*>(current_panel());
    if (!panel || !panel->玩家命匣 || !panel->玩家背包) return;
    const std::set<const 物品数据*> wanted = realm ? keys_of(*realm) : std::set<const 物品数据*>{};
    容器类* const warehouse = panel->当前容器;
    // Each kind's pieces, the best placed first: the backpack's for the realm entered, the
    // warehouse's for the others.
    std::map<const 物品数据*, std::vector<std::pair<容器类*, 物品实例*>>> keys;
    for (容器类* grid : {panel->玩家背包, panel->玩家命匣, warehouse})
        if (grid)
            for (const auto& item : grid->容器内物品())
                if (is_key(item->数据)) keys[item->数据].emplace_back(grid, item.get());
    for (auto& [kind, pieces] : keys) {
        const bool carried = wanted.contains(kind);
        if (!carried)
            std::stable_partition(pieces.begin(), pieces.end(),
                                  [&](auto& p) { return p.first == warehouse; });
        auto [grid, keeper] = pieces.front();
        if (carried && grid != panel->玩家背包) carry_key(*panel, *grid, *keeper);
        if (!carried && grid != warehouse) send_to_warehouse(*grid, *keeper);
        for (std::size_t i = 1; i < pieces.size(); ++i)
            if (pieces[i].first != warehouse) sell_item(*pieces[i].first, *pieces[i].second);
    }
}

// The key route takes its key from the backpack only: a double tap brings it there from the
// warehouse, a drag from the casket.
void HomeRoutine::carry_key(容器面板逻辑& panel, 容器类& from, 物品实例& key) {
    if (&from == panel.当前容器) {
        double_tap(from, key, "take");
        return;
    }
    const auto place = panel.玩家背包->占用().首次适配(key.当前高度, key.当前宽度);
    物品逻辑* icon = from.图标(key);
    if (!place || !icon) return;
    s_.act("carry " + key.数据->物品名 + " in the backpack", [&] {
        s_.hands.drag(
            icon->screen_rect().center(),
            panel.玩家背包->格子控件(place->起始格.行, place->起始格.列)->screen_rect().center());
    });
}

void HomeRoutine::upgrade_bags() {
    // Pointers to members let one price rule and one loop serve both bags; a further bag needs
    // only another row.
    struct Bag {
        const char* button;
        int 玩家数据::*level;
        int cap;
        std::vector<int> 成长表格::*prices;
    };
    const Bag bags[] = {
        {"命匣按钮", &玩家数据::命匣等级, 最高命匣等级, &成长表格::命匣升级价格},
        {"太虚袋按钮", &玩家数据::背包等级, 最高背包等级, &成长表格::太虚袋升级价格}};
    // The price of the next level, or 0 when there is none or the spare stones fall short.
    auto price = [&](const Bag& bag) {
        const int level = player().*bag.level;
        const std::vector<int>& prices = player().成长表.*bag.prices;
        if (level >= bag.cap || level >= static_cast<int>(prices.size())) return 0;
        // The current level is the index of the next price: at level 2 with prices {100, 200, 500}
        // the next costs 500, so at least 3500 stones are needed to keep 3000.
        const int next = prices[static_cast<std::size_t>(level)];
        return player().灵石 - next >= stones_kept ? next : 0;
    };
    if (std::ranges::none_of(bags, price)) return;
    open_panel("人物面板按钮", "人物面板");
    engine::Widget& panel = *current_panel();
    for (const Bag& bag : bags)
        if (const int paid = price(bag))
            s_.act(std::string("upgrade with ") + bag.button, {.stones_paid = paid}, [&] {
                if (auto* b = child(panel, bag.button)) s_.hands.tap(*b);
            });
    close_panel();
}

bool HomeRoutine::provision_kind(const 物品数据& item) const {
    if (item.境界 < provisions_realm) return false;
    if (dynamic_cast<const 食物数据*>(&item)) return true;
    const auto* pill = dynamic_cast<const 丹药数据*>(&item);
    return pill && !战斗丹药::可服用(*pill) && !breakthrough_pill(*pill) &&
           pill->影响属性 != "当前修为";
}

bool HomeRoutine::provision(const 物品数据& item) const {
    return item.境界 == player().境界 && provision_kind(item);
}

bool HomeRoutine::worth_using(const 物品数据& item) const {
    const 玩家数据& p = player();
    if (!provision(item)) return false;
    if (const auto* pill = dynamic_cast<const 丹药数据*>(&item))
        return 服用拒绝(p, pill->影响属性, pill).empty();
    return !p.食物BUFF || p.食物BUFF->价值 < item.价值;
}

bool HomeRoutine::affordable(const 物品数据& item) const {
    return worth_using(item) && player().灵石 - 商会::商品价格(item) >= provisions_kept;
}

void HomeRoutine::buy_provisions() {
    const 玩家数据& p = player();
    const auto& items = 物品数据管理器::实例().定义().物品.全部();
    auto any = [&](auto&& test) { return std::ranges::any_of(items, test); };
    if (p.灵石 < provisions_kept || !any([&](const 物品数据* item) { return worth_using(*item); }))
        return;
    open_panel("商会面板按钮", "商会面板");
    engine::Widget& panel = *current_panel();
    std::set<const 物品数据*> tried;
    auto refresh = [&] {
        s_.act("refresh the guild", [&] { s_.hands.tap("刷新按钮"); });
        tried.clear();
    };
    // A stock holding none of what it would buy is rolled first; then, while a pill it
    // would take is still within the spare stones, a few more refreshes roll it again, as
    // the runs pay more than one stock of pills costs.
    if (p.刷新次数 > 0 && !any([&](const 物品数据* item) {
            return affordable(*item) && 商会::库存数量(p, *item) > 0;
        }))
        refresh();
    auto a_pill = [&](const 物品数据* item) {
        return dynamic_cast<const 丹药数据*>(item) && affordable(*item);
    };
    buy_in_tab(panel, "分类丹药", false, tried);
    for (int i = 0; i < refreshes_per_visit && p.刷新次数 > 0 && any(a_pill); ++i) {
        refresh();
        buy_in_tab(panel, "分类丹药", false, tried);
    }
    buy_in_tab(panel, "分类食物", true, tried);  // one dish: a run eats one
    close_panel();
    use_provisions();
}

void HomeRoutine::buy_in_tab(engine::Widget& panel, const char* tab, bool one,
                             std::set<const 物品数据*>& tried) {
    s_.act(std::string("show ") + tab, [&] { s_.hands.tap(tab); });
    // A purchase rebuilds the goods cells: they are looked up afresh after each.
    auto next_buy = [&]() -> 商品格子逻辑* {
        for (auto* cell : panel.find_all_in_children<商品格子逻辑>(false))
            if (cell->active_in_hierarchy() && cell->物品 && cell->库存数量 > 0 &&
                !tried.contains(cell->物品) && affordable(*cell->物品))
                return cell;
        return nullptr;
    };
    while (商品格子逻辑* cell = next_buy()) {
        const 物品数据* item = cell->物品;
        const int before = player().灵石;
        if (engine::Widget* button = child(*cell, "购买按钮"); button && scroll_to(*button))
            s_.act("buy " + item->物品名, {.stones_paid = cell->物品价格},
                   [&] { s_.hands.tap(*button); });
        const bool bought = player().灵石 < before;
        if (!bought) tried.insert(item);  // refused (no room, say): not again this stock
        if (bought && one) return;
    }
}

bool HomeRoutine::scroll_to(engine::Widget& widget) {
    auto* list = dynamic_cast<engine::ScrollView*>(s_.hands.shown("商品滚动"));
    if (!list) return BotHands::reachable(widget);
    // A player drags the list until the good shows, a few strokes at most.
    for (int i = 0; i < 8 && !BotHands::reachable(widget); ++i) {
        const engine::Rect view = list->screen_rect();
        const bool below = widget.screen_rect().center().y > view.center().y;
        const engine::Vec2 low{view.center().x, view.y + view.h * 0.85f};
        const engine::Vec2 high{view.center().x, view.y + view.h * 0.15f};
        s_.act("scroll the goods", [&] { s_.hands.drag(below ? low : high, below ? high : low); });
    }
    return BotHands::reachable(widget);
}

bool HomeRoutine::scroll_storage_to(容器类& grid, engine::Widget& icon) {
    // A drag that begins on an empty cell scrolls the grid (one on an item would move it).
    auto empty_cell = [&]() -> engine::Widget* {
        const 占用网格 held = grid.占用();
        for (int r = 0; r < held.行数(); ++r)
            for (int c = 0; c < held.列数(); ++c)
                if (engine::Widget* cell = grid.格子控件(r, c);
                    !held.占用者(r, c) && cell && BotHands::reachable(*cell))
                    return cell;
        return nullptr;
    };
    for (int i = 0; i < 8 && !BotHands::reachable(icon); ++i) {
        engine::Widget* cell = empty_cell();
        if (!cell) return false;
        const engine::Rect from = cell->screen_rect();
        const float stroke =
            icon.screen_rect().center().y > from.center().y ? -from.h * 2 : from.h * 2;
        s_.act("scroll the storage", [&] {
            s_.hands.drag(from.center(), from.center() + engine::Vec2{0, stroke});
        });
    }
    return BotHands::reachable(icon);
}

void HomeRoutine::use_provisions() {
    open_panel("储物袋按钮", "容器面板");
    auto* panel = dynamic_cast<容器面板逻辑*>(current_panel());
    std::vector<物品实例*> bought;
    if (panel && panel->当前容器)
        for (const auto& item : panel->当前容器->容器内物品())
            if (item->数据 && provision_kind(*item->数据)) bought.push_back(item.get());
    for (物品实例* item : bought) {
        物品逻辑* icon = panel->当前容器->图标(*item);
        if (!icon || !scroll_storage_to(*panel->当前容器, *icon)) continue;
        const std::string name = item->数据->物品名;
        const bool use = worth_using(*item->数据);
        s_.act("look at " + name, [&] { s_.hands.tap(*icon); });
        if (use) s_.act("use " + name, {.items_may_go = true}, [&] { s_.hands.tap("使用按钮"); });
        // One past use (a ceiling reached, a dish no better than the run buff eaten) is sold.
        if (物品逻辑* left = panel->当前容器->图标(*item)) {
            if (use) s_.act("look again at " + name, [&] { s_.hands.tap(*left); });
            sell(name);
        }
        s_.hands.frames(70);  // past the double-tap window
    }
    close_panel();
}

void HomeRoutine::equip_techniques() {
    // Holds shared pointers of its own, so changes to the learned list during the taps do not
    // disturb the walk.
    std::vector<std::shared_ptr<功法实例>> loose;
    for (const auto& t : player().已习得功法)
        if (t && !equipped(player(), t.get())) loose.push_back(t);
    if (loose.empty()) return;
    open_panel("功法面板按钮", "功法面板");
    engine::Widget& panel = *current_panel();
    for (const auto& technique : loose)
        for (auto* cell : panel.find_all_in_children<功法列表按钮格子逻辑>(false))
            if (cell->功法 == technique && cell->active_in_hierarchy()) {
                s_.act("pick " + technique->功法数据->名称, [&] { s_.hands.tap(*cell); });
                s_.act("equip it", [&] { s_.hands.tap("装配按钮"); });
                break;
            }
    close_panel();
}

void HomeRoutine::break_through() {
    open_panel("人物面板按钮", "人物面板");
    engine::Widget& panel = *current_panel();
    for (int i = 0;
         i < 10 && player().等级 < 最高等级 && player().当前修为 >= 突破所需修为(player()); ++i) {
        const int level = player().等级;
        s_.act("break through", [&] {
            if (auto* b = child(panel, "突破按钮")) s_.hands.tap(*b);
        });
        if (auto* shown = child(panel, "升级面板关闭按钮"))
            s_.act("close the breakthrough note", [&] { s_.hands.tap(*shown); });
        if (player().等级 == level) break;  // failed: the next try waits for another run
    }
    close_panel();
}

bool HomeRoutine::is_open(const 幻境数据& r) const {
    const 玩家数据& p = player();
    return r.地图预制体 && p.累积进幻境次数 >= r.解锁次数 && p.寿命 - p.已用寿命 >= r.消耗寿命;
}

bool HomeRoutine::years_left() const {
    return std::ranges::any_of(物品数据管理器::实例().定义().幻境.全部(),
                               [&](const 幻境数据* r) { return is_open(*r); });
}

void HomeRoutine::reincarnate() {
    store_treasures();
    open_panel("人物面板按钮", "人物面板");
    s_.act("begin a rebirth", [&] {
        if (auto* b = child(*current_panel(), "转世按钮")) s_.hands.tap(*b);
    });
    s_.act("agree to the rebirth", [&] {
        if (auto* yes = child(*current_panel(), "yes")) s_.hands.tap(*yes);
    });
    s_.hands.wait_for([&] { return dynamic_cast<转世面板逻辑*>(current_panel()) != nullptr; }, 5,
                      "the rebirth panel");
    place_points();
    while (current_panel())
        close_panel();
}

// A double tap sends each treasure to the warehouse; one that finds no room there is sold.
void HomeRoutine::store_treasures() {
    if (player().玩家法宝袋.empty()) return;
    open_panel("储物袋按钮", "容器面板");
    auto* panel = dynamic_cast<容器面板逻辑*>(current_panel());
    std::vector<物品实例*> treasures;
    if (panel && panel->玩家法宝袋)
        for (const auto& item : panel->玩家法宝袋->容器内物品())
            treasures.push_back(item.get());
    for (物品实例* treasure : treasures) {
        send_to_warehouse(*panel->玩家法宝袋, *treasure);
        sell_item(*panel->玩家法宝袋, *treasure);  // found no room there
    }
    close_panel();
}

void HomeRoutine::choose_realm() {
    const 玩家数据& p = player();
    std::vector<const 幻境数据*> realms = 物品数据管理器::实例().定义().幻境.全部();
    std::ranges::sort(realms, {}, &幻境数据::排序);
    // The hardest difficulty whose recommended power the cultivator has; else the
    // easiest of the first open realm.
    realm = nullptr;
    difficulty = 0;
    const 幻境数据* fallback = nullptr;
    int best = -1;
    for (const 幻境数据* r : realms) {
        if (!is_open(*r)) continue;
        for (int d = 0; d < 3; ++d) {
            if (!r->提供难度(d)) continue;
            if (!fallback) fallback = r, difficulty = d;
            if (r->推荐战力(d) * power_margin <= p.战力 && r->推荐战力(d) > best) {
                realm = r;
                best = r->推荐战力(d);
            }
        }
    }
    if (realm && !s_.newcomer) {
        for (int d = 0; d < 3; ++d)
            if (realm->提供难度(d) && realm->推荐战力(d) == best) difficulty = d;
    } else {
        realm = fallback;  // a newcomer goes where the guide sends: the first realm's easiest
    }
    if (!realm) return;
    // A breakthrough that waits on a pill only some realm's finds hold: the cultivator goes
    // to look for it there on its easiest difficulty, though it cannot fight there yet.
    searching = false;
    if (const 幻境数据* r = realm_to_search(); r && r != realm && !s_.newcomer) {
        realm = r;
        difficulty = 0;
        while (difficulty < 2 && !r->提供难度(difficulty))
            ++difficulty;
        searching = true;
    }
}

void HomeRoutine::enter_realm() {
    choose_realm();
    if (!realm) throw BotStuck("no realm is open to this cultivator");
    open_panel("地图面板按钮", "地图面板");
    s_.act("pick " + realm->地图名称, [&] { s_.hands.must_tap(realm->地图名称); });
    s_.act(std::string("pick ") + difficulty_buttons[difficulty],
           [&] { s_.hands.must_tap(difficulty_buttons[difficulty]); });
    s_.act("enter the realm", [&] { s_.hands.must_tap("进入幻境按钮"); });
    // A warning (no technique equipped) asks for a second tap.
    if (!s_.hands.wait_up_to([&] { return !current_panel(); }, 2))
        s_.act("enter the realm anyway", [&] { s_.hands.tap("进入幻境按钮"); });
    // The entry notice of a new save: read once, then not again.
    if (s_.hands.wait_up_to([&] { return s_.hands.shown("入境确认按钮") != nullptr; }, 1)) {
        s_.act("tick 不再提示", [&] { s_.hands.must_tap("不再提示开关"); });
        s_.act("enter past the notice", [&] { s_.hands.must_tap("入境确认按钮"); });
    }
    s_.hands.wait_for([&] { return s_.hands.scene() == 场景编号::幻境; }, 30, "the realm scene");
    s_.hands.frames(40);
}
