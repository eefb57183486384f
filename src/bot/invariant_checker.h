#pragma once
// What must hold after every step of the bot: each grid's occupancy matches its list, no
// item is in two lists, no item goes missing but through the ledger (a sale, a craft's
// materials, a breakthrough's pill) or by a step that may take items (a use, the one key or pill a
// step spends, a failed run's loss of all but the casket), the spirit stones never go negative and
// change only by what the ledger booked (a purchase by exactly its price), and the save written on
// coming home loads back to the very state. A broken rule throws InvariantBroken with a dump.
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "player/ledger.h"

struct 物品实例;
struct 物品数据;
class 玩家数据;
namespace engine {
class App;
}

class InvariantBroken : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What the step about to be checked may change.
struct StepBooking {
    bool items_may_go = false;             // a use, learning
    const 物品数据* item_spent = nullptr;  // one piece of it may go: a key, a pill taken
    int stones_paid = 0;      // a price: the stones stay (refused) or fall by exactly this
    bool run_failed = false;  // all but the casket may be lost
};

class InvariantChecker {
  public:
    explicit InvariantChecker(engine::App& app);
    ~InvariantChecker();
    InvariantChecker(const InvariantChecker&) = delete;
    InvariantChecker& operator=(const InvariantChecker&) = delete;

    // Checks the state after a step and takes it as the state before the next.
    void after_step(const StepBooking& booking);
    // Reads the save file back and compares it with the player state.
    void check_save_matches();
    // The player's lists, stones and grids in a few lines, for a report.
    std::string dump() const;

  private:
    struct ItemPlace {
        std::string list;
        const 物品数据* kind = nullptr;
        std::string name;
    };
    std::map<const 物品实例*, ItemPlace> items_now() const;
    void check_lists(const 玩家数据& player) const;
    void check_shown_grids() const;
    [[noreturn]] void fail(const std::string& what) const;
    // Listens to the player's ledger (once there is a player).
    void watch(玩家数据& player);

    // What the ledger booked since the last step.
    struct Booked {
        int stones = 0;
        std::set<const 物品实例*> items_taken;
    };

    engine::App& app_;
    std::map<const 物品实例*, ItemPlace> before_;
    int stones_before_ = 0;
    bool first_ = true;
    玩家数据* watched_ = nullptr;
    Booked booked_;
};
