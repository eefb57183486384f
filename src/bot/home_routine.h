#pragma once
// The bot at home (洞府): a new life's points, the starter techniques bought in the guild,
// learned and equipped, a treasure bought and carried in the treasure bag, the keys kept,
// the loot used or sold, breakthroughs, bigger bags, a rebirth when the years run out,
// and the realm and difficulty of the next run chosen and entered.
#include <initializer_list>
#include <set>
#include <string>

class BotSession;
struct 幻境数据;
struct 物品数据;
struct 配方数据;
struct 物品实例;
class 玩家数据;
class 容器类;
class 容器面板逻辑;
namespace engine {
class Widget;
}

class HomeRoutine {
  public:
    explicit HomeRoutine(BotSession& session) : s_(session) {}

    // From the title into the home scene; a new save's creation panel is filled in.
    void enter_game();
    // Everything done at home between two runs. False when no run can be afforded and the
    // bot had to begin a new life first (it then did).
    void prepare();
    // Whether the years left pay for the cheapest open realm.
    bool years_left() const;
    // A rebirth from the character panel.
    void reincarnate();
    // Picks a realm and difficulty this cultivator can handle and enters it.
    void enter_realm();

    const 幻境数据* realm = nullptr;  // the realm entered last
    int difficulty = 0;
    // The realm was chosen to look for a breakthrough's pill there, not for its power: the
    // run searches and fights nothing.
    bool searching = false;

  private:
    engine::Widget* current_panel() const;
    engine::Widget* child(engine::Widget& root, const std::string& name) const;
    void open_panel(const std::string& button, const std::string& panel);
    void close_panel();
    void place_points();
    void buy_starter_techniques();
    // Buys the first piece in stock of each wanted item, looking through the named tabs.
    void buy(std::set<std::string> wanted, std::initializer_list<const char*> tabs);
    // The pill the next breakthrough takes, or nullptr when it takes none.
    const 物品数据* next_pill() const;
    // Every pill some breakthrough takes: kept, never sold.
    bool breakthrough_pill(const 物品数据& item) const;
    // The pill the next breakthrough takes, bought or crafted when it can be.
    void get_breakthrough_pill();
    bool recipe_known(const 配方数据* recipe) const;
    // Known, and the discipline's level reaches its product's realm.
    bool can_craft(const 配方数据* recipe) const;
    // The first open realm whose finds hold the pill the cultivation waits on (or the book of
    // its recipe) when the warehouses lack it and the guild never sells either; else nullptr.
    const 幻境数据* realm_to_search() const;
    // Entered, and its years paid for.
    bool is_open(const 幻境数据& realm) const;
    void craft(const 配方数据& recipe);
    void learn_tablets();  // tablets and recipe books that teach something new
    bool teaches_something(const 物品数据* item) const;
    // A treasure from the guild when the spare stones pay for it and the bag has room.
    void buy_treasure();
    // Taps 卖出 in the open detail box, and 出售 when selling a valuable asks first.
    void sell(const std::string& name);
    // Looks at the item and sells it.
    void sell_item(容器类& grid, 物品实例& item);
    // Treasures of the warehouse page, backpack and casket into the treasure bag, a better
    // one in place of the bag's cheapest (which goes to the warehouse).
    void equip_treasures();
    // A double tap sends the item to the warehouse.
    void send_to_warehouse(容器类& grid, 物品实例& item);
    // A double tap moves the item between the warehouse and the bags.
    void double_tap(容器类& grid, 物品实例& item, const std::string& what);
    // The bag's treasures recharged, refined and upgraded while the spare stones pay.
    void refine_treasures();
    // The realm and difficulty of the next run: the hardest this cultivator can handle.
    void choose_realm();
    // The keys of the realm chosen go into the backpack, where its key route takes them
    // from; the other realms' keys wait in the warehouse, one of each.
    void carry_keys();
    void carry_key(容器面板逻辑& panel, 容器类& from, 物品实例& key);
    // Before a rebirth, which the game refuses while the treasure bag holds anything.
    void store_treasures();
    // The casket and the backpack grow when the spare stones pay for it.
    void upgrade_bags();
    // Whether the item is a late realm's provision: a pill that raises an attribute or a
    // dish, of 金丹 or above; provision() asks it of the cultivator's own realm.
    bool provision_kind(const 物品数据& item) const;
    bool provision(const 物品数据& item) const;
    // One it would use now: a pill whose rule still lets the attribute rise, a dish better
    // than the run buff it has.
    bool worth_using(const 物品数据& item) const;
    // One it would use that the stones above the provisions' reserve pay for.
    bool affordable(const 物品数据& item) const;
    // From 金丹 on, the stones above a larger reserve buy the realm's provisions in the
    // guild (rolling the stock for more), then each is used.
    void buy_provisions();
    // Buys what the open guild tab offers of them, or its first one only.
    void buy_in_tab(engine::Widget& panel, const char* tab, bool one,
                    std::set<const 物品数据*>& tried);
    // Drags the guild's goods list until the widget can be tapped; whether it can.
    bool scroll_to(engine::Widget& widget);
    // Scrolls the storage grid until the icon in it can be tapped; whether it can.
    bool scroll_storage_to(容器类& grid, engine::Widget& icon);
    void use_provisions();
    void equip_techniques();
    void use_and_sell();
    void break_through();
    玩家数据& player() const;

    BotSession& s_;
};
