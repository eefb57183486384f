// The bot through the game binary: a few runs from a new life with a fixed seed end with
// every invariant held; and the checker itself catches what it is there to catch.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "bot/balance_report.h"
#include "bot/invariant_checker.h"
#include "data/item_definition.h"
#include "engine/app.h"
#include "engine/files.h"
#include "engine/headless/headless_backend.h"
#include "player/player_state.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace {

// Plays whole games through the game binary in a shell pipe, then tests the bot's checker and its
// report inside this process. The binary tests read the exit code and the merged output. The
// checker tests change one player by hand and call after_step with a booking of what that step may
// change; an accepted step becomes the state the following one is compared with, so the order of
// calls within a test matters.
struct Outcome {
    int exit_code = -1;
    std::string output;
};

Outcome run_bot(const TempFolder& folder, const std::string& args) {
    const std::string command = "XUANMING_DATA_DIR=" + folder.path() + " " + game_binary() +
                                " --headless " + args + " 2>&1";
    Outcome out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    // Reads until the process closes its end; closing the pipe with output still unread could stop
    // the game midway and spoil the exit status.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // A game ended by a signal has no exit code and gives -1, the same as a pipe that would not
    // open, so the tests' check for 0 fails on both.
    out.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(Bot, PlaysFourRunsFromANewLifeWithEveryInvariantHeld) {
    TempFolder folder{"xuanming-bot"};
    const auto out = run_bot(folder, "--bot --runs 4 --seed 3");
    ASSERT_EQ(out.exit_code, 0) << out.output;
    EXPECT_NE(out.output.find("bot: 4 runs"), std::string::npos) << out.output;
    EXPECT_NE(out.output.find("every invariant held (seed 3)"), std::string::npos);
    EXPECT_NE(out.output.find("第1世: 4 局"), std::string::npos) << out.output;
}

// A newcomer plays only what the guide teaches: 青岚山谷 on 试炼, no events, probes, passages,
// indoor areas or pills, and still holds every invariant.
TEST(Bot, ANewcomerPlaysOnlyWhatTheGuideTeaches) {
    TempFolder folder{"xuanming-bot-newcomer"};
    const auto out = run_bot(folder, "--bot --newcomer --runs 3 --seed 1 --verbose");
    ASSERT_EQ(out.exit_code, 0) << out.output;
    EXPECT_NE(out.output.find("every invariant held (seed 1)"), std::string::npos) << out.output;
    for (const char* untaught : {"probe with divine sense", "take the passage", " in battle",
                                 "open the event", "pick 挑战按钮", "pick 天骄按钮"})
        EXPECT_EQ(out.output.find(untaught), std::string::npos) << untaught;
    EXPECT_NE(out.output.find("pick 青岚山谷"), std::string::npos);
}

// A stop asked in the middle of a search books the run and ends the bot there: it never
// touches the container panel the booking took away (under the sanitizers too).
TEST(Bot, AStopSignalMidRunEndsTheBotCleanly) {
    TempFolder folder{"xuanming-bot-stop"};
    const std::string out_file = folder.file("bot.out");
    const pid_t bot = fork();
    ASSERT_GE(bot, 0);
    if (bot == 0) {
        setenv("XUANMING_DATA_DIR", folder.path().c_str(), 1);
        if (!std::freopen(out_file.c_str(), "w", stdout)) _exit(126);
        const std::string binary = game_binary();
        execl(binary.c_str(), binary.c_str(), "--bot", "--runs", "4", "--seed", "5",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string log = folder.file("bot/xuanming.log");
    auto logged = [&](const char* text) {
        return engine::files::read_text(log).value_or("").find(text) != std::string::npos;
    };
    for (int wait = 0; wait < 3000 && !logged(": search "); ++wait)
        usleep(10'000);
    ASSERT_TRUE(logged(": search ")) << engine::files::read_text(log).value_or("");
    kill(bot, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(bot, &status, 0), bot);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string out = engine::files::read_text(out_file).value_or("");
    EXPECT_NE(out.find("bot stopped after "), std::string::npos) << out;
    EXPECT_NE(out.find("runs: the game was asked to stop"), std::string::npos) << out;
}

TEST(Bot, BalanceModeWritesTheTableAsCsvAndSvg) {
    TempFolder folder{"xuanming-balance"};
    const std::string base = folder.file("report");
    const auto out = run_bot(folder, "--balance --runs 2 --seed 4 --report " + base);
    ASSERT_EQ(out.exit_code, 0) << out.output;
    EXPECT_NE(out.output.find("幻境 难度 | 次数"), std::string::npos) << out.output;
    FILE* csv = std::fopen((base + ".csv").c_str(), "r");
    ASSERT_NE(csv, nullptr);
    std::array<char, 256> line{};
    ASSERT_NE(std::fgets(line.data(), line.size(), csv), nullptr);
    EXPECT_EQ(std::string(line.data()).substr(0, 24), "realm,difficulty,runs,ev");
    std::fclose(csv);
    for (const char* chart : {".svg", "_arc.svg"}) {
        FILE* svg = std::fopen((base + chart).c_str(), "r");
        EXPECT_NE(svg, nullptr) << chart;
        if (svg) std::fclose(svg);
    }
}

// The checker on a player of its own: two plain items and a few stones.
class Checker : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(player.登记为实例());
        player.背包宽高 = {{3, 2}};
        player.命匣宽高 = {{1, 1}};
        player.法宝栏宽高 = {{1, 1}};
        player.背包等级 = player.命匣等级 = player.法宝袋等级 = 0;
        player.灵石 = 100;
        add(player.玩家背包, 0, 0);
        add(player.玩家背包, 0, 1);
        // Makes two items and 100 stones the state that a test's first own step is compared with.
        checker.after_step({});
    }
    物品实例& add(物品列表& list, int row, int column) {
        auto item = std::make_unique<物品实例>(&definition);
        item->起始行 = row;
        item->起始列 = column;
        list.push_back(std::move(item));
        return *list.back();
    }
    // Matches part of the message as well as the exception type, so a step rejected for a
    // different reason does not count as caught.
    void expect_broken(const StepBooking& booking, const std::string& what) {
        try {
            checker.after_step(booking);
            ADD_FAILURE() << "not caught: " << what;
        } catch (const InvariantBroken& e) {
            EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
        }
    }

    物品数据 definition = [] {
        物品数据 d;
        d.物品名 = "灵草";
        return d;
    }();
    engine::App app{std::make_unique<engine::HeadlessBackend>()};
    玩家数据 player;
    InvariantChecker checker{app};
};

TEST_F(Checker, AStepThatKeepsEverythingPasses) {
    std::swap(player.玩家背包[0], player.玩家背包[1]);  // order is no matter
    EXPECT_NO_THROW(checker.after_step({}));
}

TEST_F(Checker, OverlapsAndPlacesOutsideTheGridAreCaught) {
    player.玩家背包[1]->起始列 = 0;
    expect_broken({}, "over another item");
    // Columns run from 0 to 2 in a grid three wide, so 3 is the first one outside.
    player.玩家背包[1]->起始列 = 3;
    expect_broken({}, "outside 玩家背包");
    player.玩家背包[1]->起始列 = -1;
    expect_broken({}, "no place in 玩家背包");
}

TEST_F(Checker, AnItemMayGoOnlyAtAStepBookedForIt) {
    player.玩家背包.pop_back();
    expect_broken({}, "灵草 left 玩家背包");
    player.玩家背包.pop_back();
    EXPECT_NO_THROW(checker.after_step({.items_may_go = true}));
}

TEST_F(Checker, AStepThatSpendsAKeyOrAPillMayTakeOnePieceOfItOnly) {
    物品数据 key;
    key.物品名 = "青岚秘钥";
    add(player.玩家背包, 1, 0).数据 = &key;
    add(player.玩家背包, 1, 1).数据 = &key;
    checker.after_step({});
    player.玩家背包.pop_back();
    EXPECT_NO_THROW(checker.after_step({.item_spent = &key}));
    player.玩家背包.erase(player.玩家背包.begin());  // a 灵草 instead of the other key
    expect_broken({.item_spent = &key},
                  "灵草 left 玩家背包 at a step that may take only one 青岚秘钥");
    // The rejected step above did not move the comparison state, which is still two 灵草 and one
    // key; otherwise this would look like one key spent and pass.
    player.玩家背包.resize(1);  // both: the 灵草 and the key
    expect_broken({.item_spent = &key}, "may take only one 青岚秘钥");
}

TEST_F(Checker, APurchaseTakesExactlyItsPriceOrNothing) {
    const struct {
        int paid;
        bool holds;
    } cases[] = {{30, true}, {0, true}, {60, false}, {-30, false}};
    for (const auto& c : cases) {
        player.总账.办理({.目 = 账目::商会购买, .收支 = -c.paid});
        if (c.holds)
            EXPECT_NO_THROW(checker.after_step({.stones_paid = 30})) << c.paid;
        else
            expect_broken({.stones_paid = 30}, "a price of 30 was paid with " +
                                                   std::to_string(c.paid) + " spirit stones");
        player.总账.办理({.目 = 账目::商会购买, .收支 = 100 - player.灵石});
        checker.after_step({});
    }
}

TEST_F(Checker, AFailedRunMayTakeAllButTheCasket) {
    add(player.玩家命匣, 0, 0);
    checker.after_step({});
    player.玩家背包.clear();
    EXPECT_NO_THROW(checker.after_step({.run_failed = true}));
    player.玩家命匣.clear();
    expect_broken({.run_failed = true}, "left 玩家命匣");
}

TEST_F(Checker, StonesChangeOnlyThroughTheLedgerAndNeverGoNegative) {
    player.灵石 = 150;
    expect_broken({}, "went from 100 to 150 while the ledger booked 0");
    player.灵石 = 100;
    player.总账.办理({.目 = 账目::广告奖励, .收支 = 50});
    EXPECT_NO_THROW(checker.after_step({}));
    player.灵石 = -1;
    expect_broken({}, "negative");
}

TEST_F(Checker, AnItemSoldThroughTheLedgerMayGo) {
    账单 sale{.目 = 账目::出售, .收支 = 5};
    sale.交出.push_back(std::move(player.玩家背包.back()));
    player.玩家背包.pop_back();
    player.总账.办理(std::move(sale));
    EXPECT_NO_THROW(checker.after_step({}));
    EXPECT_EQ(player.灵石, 105);
}

}  // namespace

namespace {

TEST(BalanceReport, SumsEachRealmAndDifficultyAndTakesTheMedianRunToEachBigRealm) {
    BalanceReport report;
    // Given out of the game's order: the table puts 青岚山谷 (order 1) first.
    report.add_run(1, {"幽泉古墓", 2, 0, "常规撤离", 1, 1, 0, 50, 150, {}});
    report.add_run(1, {"青岚山谷", 1, 0, "常规撤离", 2, 1, 1, 100, 300, {"灵狐"}});
    report.add_run(1, {"青岚山谷", 1, 0, "", 1, 0, 0, 100, 0, {}});
    report.add_run(2, {"青岚山谷", 1, 1, "击杀撤离", 0, 0, 0, 0, 50, {}});
    report.reached(1, 2, 30);
    report.reached(2, 2, 40);
    report.reached(2, 2, 45);  // only the first time counts
    EXPECT_EQ(report.runs(), 4);
    EXPECT_EQ(report.evacuations(), 3);
    const std::string csv = report.csv();
    EXPECT_NE(csv.find("青岚山谷,试炼,2,0.500,3,0.333,200,300,1.500,1,1,0,0,50\n"),
              std::string::npos)
        << csv;
    // Nothing carried in: no ratio to speak of.
    EXPECT_NE(csv.find("青岚山谷,挑战,1,1.000,0,0.000,0,50,0.000,0,0,0,1,50\n"), std::string::npos)
        << csv;
    EXPECT_LT(csv.find("青岚山谷,试炼"), csv.find("幽泉古墓,试炼"));
    EXPECT_NE(csv.find("筑基,2,35.0\n"), std::string::npos) << csv;
    const std::string table = report.table();
    EXPECT_NE(table.find("青岚山谷 试炼 | 2 | 50% | 1/0/0 | 3 | 33% | 1 | 1.50 | 50"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("平局: 1 / 4 战 (25%); 撤离: 常规撤离 2 倒计时撤离 0 击杀撤离 1\n"
                         "平局最多: 青岚山谷 试炼 灵狐 1;\n"),
              std::string::npos)
        << table;
}

TEST(BalanceReport, TalliesEachLifesSpendingStonesAndArc) {
    BalanceReport report;
    report.add_run(1, {"青岚山谷", 1, 0, "常规撤离", 0, 0, 0, 0, 10, {}});
    report.level_after(1, 0, 1);
    report.level_after(1, 1, 3);
    report.spent(1, "功法", 300);
    report.spent(1, "扩容", 500);
    report.spent(1, "功法", 200);
    report.spent(1, "法宝", 0);  // nothing paid: no sink
    report.earned(1, 2500);
    report.earned(1, -40);  // a use that took stones brought none
    report.life_ended(1, 4321);
    report.add_run(2, {"青岚山谷", 1, 0, "常规撤离", 0, 0, 0, 0, 10, {}});
    report.level_after(2, 0, 1);
    report.reached(2, 2, 1);
    report.level_after(2, 1, 11);
    report.life_ended(2, 99);
    const std::string table = report.table();
    EXPECT_NE(
        table.find("第1世 | 1 | -/-/- | 练气三重 | 4321 | 2500 | 共 1000: 功法 500 扩容 500\n"),
        std::string::npos)
        << table;
    EXPECT_NE(table.find("第2世 | 1 | 1/-/- | 筑基一层 | 99 | 0 | 共 0:\n"), std::string::npos)
        << table;
    const std::string csv = report.csv();
    EXPECT_NE(
        csv.find("life,runs,runs_to_筑基,runs_to_金丹,runs_to_元婴,level,stones_at_end,earned,"
                 "spent_功法,spent_扩容\n1,1,,,,3,4321,2500,500,500\n2,1,1,,,11,99,0,0,0\n"),
        std::string::npos)
        << csv;
    // Both charts name an installed family, and the arc draws one line a life.
    for (const std::string& svg : {report.svg(), report.arc_svg()})
        EXPECT_NE(svg.find("font-family=\"WenQuanYi Micro Hei, sans-serif\""), std::string::npos);
    const std::string arc = report.arc_svg();
    int lines = 0;
    for (std::size_t at = arc.find("<polyline"); at != std::string::npos;
         at = arc.find("<polyline", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2);
    EXPECT_NE(arc.find(">第2世</text>"), std::string::npos);
}

}  // namespace
