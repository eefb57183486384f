#include "bot/invariant_checker.h"

#include <vector>

#include "data/item_definition.h"
#include "data/item_instance.h"
#include "data/occupancy_grid.h"
#include "data/static_tools.h"
#include "engine/app.h"
#include "engine/files.h"
#include "inventory/grid_container.h"
#include "player/player_state.h"
#include "player/save_record.h"
#include "player/save_system.h"

namespace {

struct NamedList {
    const char* name;
    const 物品列表* list;
    网格宽高 size;  // 0 × 0: warehouse pages, 6 × 20
};

// The one place that says which lists are watched: a list missing here is neither checked nor
// dumped. The temporary store gets an empty size, which makes check_lists skip its geometry, while
// items_now still counts its items.
std::vector<NamedList> player_lists(const 玩家数据& p) {
    const 网格宽高 page{静态工具::仓库宽, 静态工具::仓库高};
    return {{"一号仓库", &p.一号仓库, page},
            {"二号仓库", &p.二号仓库, page},
            {"三号仓库", &p.三号仓库, page},
            {"四号仓库", &p.四号仓库, page},
            {"五号仓库", &p.五号仓库, page},
            {"六号仓库", &p.六号仓库, page},
            {"临时仓库", &p.临时仓库, {}},
            {"玩家背包", &p.玩家背包, 按等级取网格(p.背包宽高, p.背包等级)},
            {"玩家命匣", &p.玩家命匣, 按等级取网格(p.命匣宽高, p.命匣等级)},
            {"玩家法宝袋", &p.玩家法宝袋, 按等级取网格(p.法宝栏宽高, p.法宝袋等级)}};
}

// Reads as name@row,column heightxwidth: an item at row 2, column 3, one high and two wide, ends
// in "@2,3 1x2".
std::string item_text(const 物品实例& item) {
    return (item.数据 ? item.数据->物品名 : std::string("?")) + "@" + std::to_string(item.起始行) +
           "," + std::to_string(item.起始列) + " " + std::to_string(item.当前高度) + "x" +
           std::to_string(item.当前宽度);
}

}  // namespace

InvariantChecker::InvariantChecker(engine::App& app) : app_(app) {}

InvariantChecker::~InvariantChecker() {
    if (watched_ && 玩家数据::Instance() == watched_) watched_->总账.设置旁观者({});
}

void InvariantChecker::watch(玩家数据& player) {
    if (watched_ == &player) return;
    watched_ = &player;
    player.总账.设置旁观者([this](const 账目记录& entry) {
        booked_.stones = 饱和相加(booked_.stones, entry.灵石变动);
        booked_.items_taken.insert(entry.交出.begin(), entry.交出.end());
    });
}

// Never returns, so callers go on below a failed test as if it had passed, without an else or a
// return.
void InvariantChecker::fail(const std::string& what) const {
    throw InvariantBroken(what + "\n" + dump());
}

// The list and item names are copied as text, because the snapshot is still read after an item has
// been destroyed.
std::map<const 物品实例*, InvariantChecker::ItemPlace> InvariantChecker::items_now() const {
    std::map<const 物品实例*, ItemPlace> items;
    const 玩家数据* p = 玩家数据::Instance();
    if (!p) return items;
    for (const NamedList& l : player_lists(*p))
        for (const auto& item : *l.list) {
            if (!item) fail(std::string("an empty entry in ") + l.name);
            // emplace keeps an entry that is already there, so for an address met twice `at` still
            // names the first list and the message can tell both.
            const auto [at, fresh] = items.emplace(
                item.get(), ItemPlace{l.name, item->数据, item->数据 ? item->数据->物品名 : ""});
            if (!fresh)
                fail(item_text(*item) + " is in both " + at->second.list + " and " + l.name);
        }
    return items;
}

// Lays the items one after another into an empty grid of the list's own size. Two overlapping
// items are therefore reported at the later one in the list.
void InvariantChecker::check_lists(const 玩家数据& p) const {
    for (const NamedList& l : player_lists(p)) {
        if (l.size.宽 <= 0) continue;
        占用网格 cells(l.size.高, l.size.宽);
        // Holds for the warehouse pages, where an item may lie in the list without a cell. In the
        // backpack, casket and treasure bag a negative row or column is an error.
        const bool may_wait = std::string(l.name).ends_with("仓库");
        for (const auto& item : *l.list) {
            if (item->起始列 < 0 || item->起始行 < 0) {
                if (may_wait) continue;
                fail(item_text(*item) + " has no place in " + l.name);
            }
            if (!cells.空闲({item->起始行, item->起始列}, item->当前高度, item->当前宽度))
                fail(item_text(*item) + " lies outside " + l.name + " or over another item");
            // Marked after the test above: the other way round, each item would collide with
            // itself.
            cells.占用(*item);
        }
    }
}

// Tests both directions. The cells must point to listed items inside their footprint, which finds
// stale marks, and each placed item must own its whole footprint, which finds missing ones.
void InvariantChecker::check_shown_grids() const {
    for (auto* grid : app_.scene_root().find_all_in_children<容器类>(false)) {
        if (!grid->active_in_hierarchy()) continue;
        const 物品列表& list = grid->容器内物品();
        std::set<const 物品实例*> in_list;
        for (const auto& item : list)
            in_list.insert(item.get());
        for (int r = 0; r < grid->行数(); ++r)
            for (int c = 0; c < grid->列数(); ++c) {
                const 物品实例* at = grid->占用者(r, c);
                if (!at) continue;
                // Comes before the footprint test, so an item's fields are read just when the list
                // still holds it.
                if (!in_list.contains(at))
                    fail("a cell of " + grid->name() + " is held by an item not in its list");
                if (r < at->起始行 || r >= at->起始行 + at->当前高度 || c < at->起始列 ||
                    c >= at->起始列 + at->当前宽度)
                    fail("a cell of " + grid->name() + " is held by " + item_text(*at) +
                         " outside its footprint");
            }
        for (const auto& item : list) {
            if (item->起始列 < 0) continue;
            for (int r = item->起始行; r < item->起始行 + item->当前高度; ++r)
                for (int c = item->起始列; c < item->起始列 + item->当前宽度; ++c)
                    if (grid->占用者(r, c) != item.get())
                        fail(item_text(*item) + " is not marked in the cells of " + grid->name());
        }
    }
}

void InvariantChecker::after_step(const StepBooking& booking) {
    玩家数据* p = 玩家数据::Instance();
    if (!p) return;
    watch(*p);
    check_lists(*p);
    check_shown_grids();
    auto now = items_now();
    if (p->灵石 < 0) fail("the spirit stones are negative: " + std::to_string(p->灵石));
    if (!first_) {
        if (p->灵石 - stones_before_ != booked_.stones)
            fail("the spirit stones went from " + std::to_string(stones_before_) + " to " +
                 std::to_string(p->灵石) + " while the ledger booked " +
                 std::to_string(booked_.stones));
        if (booking.stones_paid > 0 && booked_.stones != 0 &&
            booked_.stones != -booking.stones_paid)
            fail("a price of " + std::to_string(booking.stones_paid) + " was paid with " +
                 std::to_string(-booked_.stones) + " spirit stones");
        bool spent = false;
        for (const auto& [item, place] : before_) {
            if (now.contains(item)) continue;
            if (booking.items_may_go || booked_.items_taken.contains(item)) continue;
            if (booking.run_failed && place.list != "玩家命匣") continue;
            if (booking.item_spent && place.kind == booking.item_spent && !spent) {
                spent = true;
                continue;
            }
            fail(place.name + " left " + place.list + " at a step that may take " +
                 (booking.item_spent ? "only one " + booking.item_spent->物品名
                                     : std::string("no item")));
        }
    }
    first_ = false;
    before_ = std::move(now);
    stones_before_ = p->灵石;
    booked_ = {};
}

void InvariantChecker::check_save_matches() {
    const 玩家数据* p = 玩家数据::Instance();
    if (!p) return;
    const auto text = engine::files::read_text(存档系统::存档路径());
    if (!text) fail("the save written on coming home cannot be read");
    std::string error;
    const auto record = 玩家数据存档::从文本读取(*text, &error);
    if (!record) fail("the save written on coming home does not parse: " + error);
    玩家数据 loaded;
    // These are copied from the live player before the record is loaded, so that a blank player's
    // own values there do not enter the comparison.
    loaded.背包宽高 = p->背包宽高;
    loaded.命匣宽高 = p->命匣宽高;
    loaded.法宝栏宽高 = p->法宝栏宽高;
    loaded.立绘组 = p->立绘组;
    loaded.从存档数据加载(*record);
    // Both sides are turned into text by the same code, so the file's layout does not matter. The
    // record read shows whether the right state was written, the loaded player whether loading
    // restores it.
    const std::string state = p->转换为存档数据().转换为文本();
    if (loaded.转换为存档数据().转换为文本() != state || record->转换为文本() != state)
        fail("the save written on coming home loads back to another state");
}

// fail calls this while it builds its message, so nothing in here may call fail.
std::string InvariantChecker::dump() const {
    const 玩家数据* p = 玩家数据::Instance();
    if (!p) return "no player state";
    std::string out = "灵石 " + std::to_string(p->灵石) + ", 境界 " + std::to_string(p->境界) +
                      ", 等级 " + std::to_string(p->等级) + ", 寿命 " +
                      std::to_string(p->已用寿命) + "/" + std::to_string(p->寿命) + "\n";
    for (const NamedList& l : player_lists(*p)) {
        if (l.list->empty()) continue;
        out += std::string("  ") + l.name + ":";
        for (const auto& item : *l.list)
            out += " " + item_text(*item);
        out += "\n";
    }
    return out;
}
