// Every named technique effect, one row per case of its rule: 甲 is the holder the effect
// fires on, 乙 its opponent. Both start at 1000/1000 health, 100/100 mana, speed 10, no
// shield, 体魄 0; the action threshold is 100.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "combat/treasure_slot.h"
#include "combat_test_support.h"
#include "engine/log.h"

namespace {

using 布置 = std::vector<std::pair<std::string, int>>;  // buff name, turns, in list order
using 人物调整 = std::function<void(战斗人物属性& 甲, 战斗人物属性& 乙)>;

// One row holds the state before the effect, the single effect to fire, and the state expected
// afterwards. The initializers are positional, so a new field must go at the end with a default,
// as 另查 does, or the existing rows shift.
struct 效果用例 {
    // Describes the row for readers of the table; the generated test name uses the row index
    // instead.
    const char* 说明;
    // The key handed to 触发buff效果, which can differ from the name in the log: 流火 is logged as 流火弹,
    // 风刃 as 风镰刃 and 金芒 as 金芒斩.
    const char* 效果;
    // Its unit depends on the effect: damage per layer for 五指拳心剑 (20 at 5 layers deals 100), a
    // percentage of mana for 龙卷雨击, added turns for 腐心.
    int 值;
    // List order matters. For 流火 the opponent holds 燃灵 1, 燃灵 2, 护身 1 and 燃灵 3; the two latest 燃灵
    // go, leaving 燃灵:1 and 护身:1. Some effects count entries and others use the number as layers:
    // one 灼烧 of 2 turns counts once for 焚天怒焰劫, while a single 剑气 of 3 counts as three layers.
    布置 甲buff, 乙buff;
    人物调整 调整;  // speeds, mana, shield, progress before the effect
    // Health lost, not damage dealt. In the 金芒 row the shield of 50 takes the 30, so the log shows
    // 30 while the loss is 0 and the shield ends at 20.
    int 甲失血, 乙失血;
    // Complete lists in buff order, written as name:turns. They include buffs the effect itself
    // adds, such as 禁绝:1 after a seal, and an unexpected leftover fails the row.
    std::vector<std::string> 甲剩余, 乙剩余;
    // The complete log in order. An empty list asserts that nothing was logged, which separates an
    // effect that did nothing from one that dealt 0 and still logged, as 逆流 does.
    std::vector<std::string> 日志;
    // Covers what the columns can't express: shield, mana, progress, cast permission and treasure
    // slots.
    人物调整 另查 = {};  // anything else the row promises
};

// Opens a log line for an effect credited to the opponent. The stamp is 0.0 because the test runs
// no battle time, and the blue tag is left open for the row to close after the effect's name.
const std::string 乙名 = "[0.0]<color=#87CEFA>乙</color>的「<color=blue>";
// The same opening for an effect credited to the holder, used by the 五指拳心剑 rows, where the damage
// goes to the opponent.
const std::string 甲名 = "[0.0]<color=#87CEFA>甲</color>的「<color=blue>";

// 目标 is the one hit, and 量 is the amount the log reports, which may be 0 or be absorbed by a
// shield.
std::string 额外(const std::string& 目标, int 量) {
    return "对<color=#87CEFA>" + 目标 + "</color>造成<color=red>" + std::to_string(量) +
           "</color>额外伤害";
}
// Log ending for effects that also seal. Rows using it expect 禁绝:1 among the holder's remaining
// buffs, so the text and the buff are checked together.
std::string 禁绝(const std::string& 目标, int 量) {
    return 额外(目标, 量) + ",并<color=blue>禁绝</color>1回合";
}

// Most effects have a row where they act and one where their condition fails, often at the
// boundary: 4 against 5 layers of 五指拳心剑, or 1, 2 and 3 of 剑气. With 1 layer 剑光分化 still consumes it
// but deals nothing; with 3 it takes 2, deals 45 and leaves 1. The table is built on first use and
// joins 乙名 and 甲名, which are defined above it and so are initialized first.
const std::vector<效果用例>& 用例表() {
    static const std::vector<效果用例> 表{
        {"伤害 hits the holder, no log", "伤害", 40, {}, {}, {}, 40, 0, {}, {}, {}},
        {"焚天怒焰劫 counts 燃灵 on the opponent and 灼烧 on the holder",
         "焚天怒焰劫",
         30,
         {{"灼烧", 2}, {"护身", 1}},
         {{"燃灵", 1}, {"燃灵", 1}},
         {},
         90,
         0,
         {"护身:1"},
         {},
         {乙名 + "焚天怒焰劫</color>」" + 额外("甲", 90)}},
        {"焚天怒焰劫 with none of them does nothing",
         "焚天怒焰劫",
         30,
         {{"护身", 1}},
         {},
         {},
         0,
         0,
         {"护身:1"},
         {},
         {}},
        {"五指拳心剑 at 5 layers hits the opponent and ends",
         "五指拳心剑",
         20,
         {{"五指拳心剑", 5}},
         {},
         {},
         0,
         100,
         {},
         {},
         {甲名 + "五指拳心剑</color>」" + 额外("乙", 100)}},
        {"五指拳心剑 at 4 layers keeps its layers",
         "五指拳心剑",
         20,
         {{"五指拳心剑", 4}},
         {},
         {},
         0,
         80,
         {"五指拳心剑:4"},
         {},
         {甲名 + "五指拳心剑</color>」" + 额外("乙", 80)}},
        {"五指拳心剑 without layers does nothing", "五指拳心剑", 20, {}, {}, {}, 0, 0, {}, {}, {}},
        {"流火 removes the two latest buffs of ID 13",
         "流火",
         25,
         {},
         {{"燃灵", 1}, {"燃灵", 2}, {"护身", 1}, {"燃灵", 3}},
         {},
         25,
         0,
         {},
         {"燃灵:1", "护身:1"},
         {乙名 + "流火弹</color>」" + 额外("甲", 25)}},
        {"流火 needs two 燃灵", "流火", 25, {}, {{"燃灵", 1}}, {}, 0, 0, {}, {"燃灵:1"}, {}},
        {"逆流 deals 0 and still logs",
         "逆流",
         50,
         {},
         {},
         [](auto& h, auto&) { h.护体值 = 30; },
         0,
         0,
         {},
         {},
         {乙名 + "逆流护身印</color>」" + 额外("甲", 0)},
         [](auto& h, auto&) { EXPECT_EQ(h.护体值, 30); }},
        {"剑引苍龙 with 1 layer of 雷符 only consumes it",
         "剑引苍龙",
         60,
         {},
         {{"雷符", 1}},
         {},
         0,
         0,
         {},
         {},
         {}},
        {"剑引苍龙 with 3 layers deals and leaves 1",
         "剑引苍龙",
         60,
         {},
         {{"雷符", 3}},
         {},
         60,
         0,
         {},
         {"雷符:1"},
         {乙名 + "剑引苍龙</color>」消耗2层<color=blue>雷符</color>" + 额外("甲", 60)}},
        {"龙卷雨击 makes the opponent pay a share of its maximum mana",
         "龙卷雨击",
         50,
         {},
         {},
         {},
         50,
         0,
         {},
         {},
         {"[0.0]<color=#87CEFA>乙</color>的「<color=blue>龙卷雨击</color>」消耗50额外法力" +
          额外("甲", 50)},
         [](auto&, auto& o) { EXPECT_EQ(o.当前法力, 50); }},
        {"龙卷雨击 does nothing when the opponent cannot pay",
         "龙卷雨击",
         50,
         {},
         {},
         [](auto&, auto& o) { o.当前法力 = 40; },
         0,
         0,
         {},
         {},
         {},
         [](auto&, auto& o) { EXPECT_EQ(o.当前法力, 40); }},
        {"剑气化丝 with 3 layers of 剑气 shields the holder",
         "剑气化丝",
         40,
         {{"剑气", 3}},
         {},
         {},
         0,
         0,
         {"剑气:1"},
         {},
         {"[0.0]<color=#87CEFA>甲</color>施展「<color=blue>剑气化丝</"
          "color>」消耗2层<color=blue>剑气</color>增加<color=red>40</color>层护体"},
         [](auto& h, auto&) { EXPECT_EQ(h.护体值, 40); }},
        {"剑气化丝 with 1 layer only consumes it",
         "剑气化丝",
         40,
         {{"剑气", 1}},
         {},
         {},
         0,
         0,
         {},
         {},
         {},
         [](auto& h, auto&) { EXPECT_EQ(h.护体值, 0); }},
        {"无相斩 counts every buff on the opponent",
         "无相斩",
         10,
         {},
         {{"护身", 1}, {"灼烧", 1}, {"燃灵", 1}},
         {},
         30,
         0,
         {},
         {"护身:1", "灼烧:1", "燃灵:1"},
         {乙名 + "无相斩</color>」" + 额外("甲", 30)}},
        {"无相斩 against a bare opponent does nothing", "无相斩", 10, {}, {}, {}, 0, 0, {}, {}, {}},
        {"玄天灵宝阵 shields per treasure slot and overloads them",
         "玄天灵宝阵",
         20,
         {},
         {},
         [](auto& h, auto&) {
             // The parameter's type is deduced, so the template keyword is needed for the compiler
             // to read add_child<...> as a template call. Two slots are added so the effect has
             // more than one to count.
             for (int i = 0; i < 2; ++i)
                 h.法宝格子组.push_back(&h.template add_child<战斗法宝格子>());
         },
         0,
         0,
         {"灵宝超载:3", "灵宝共鸣:3"},
         {},
         {"[0.0]<color=#87CEFA>甲</color>施展「<color=blue>玄天灵宝阵</color>」增加<color=red>40</"
          "color>层护体"},
         [](auto& h, auto&) {
             // Two slots at 20 each give 40.
             EXPECT_EQ(h.护体值, 40);
             // Looks at the second slot, so an overload that reached just the first would fail.
             EXPECT_EQ(h.法宝格子组[1]->施法速度, 10.0f);  // 灵宝超载 fired on addition
         }},
        {"剑气雷音 with 3 layers on the opponent sets the holder back",
         "剑气雷音",
         30,
         {},
         {{"剑气", 3}},
         [](auto& h, auto&) { h.当前进度 = 50; },
         0,
         0,
         {},
         {"剑气:1"},
         {},
         [](auto& h, auto&) { EXPECT_FLOAT_EQ(h.当前进度, 20.0f); }},
        {"剑气雷音 never sets progress below 0",
         "剑气雷音",
         30,
         {},
         {{"剑气", 2}},
         [](auto& h, auto&) { h.当前进度 = 10; },
         0,
         0,
         {},
         {},
         {},
         [](auto& h, auto&) { EXPECT_EQ(h.当前进度, 0.0f); }},
        {"剑气雷音 with 1 layer only consumes it",
         "剑气雷音",
         30,
         {},
         {{"剑气", 1}},
         [](auto& h, auto&) { h.当前进度 = 50; },
         0,
         0,
         {},
         {},
         {},
         [](auto& h, auto&) { EXPECT_EQ(h.当前进度, 50.0f); }},
        {"月影风杀 scales with how many times faster the opponent is",
         "月影风杀",
         10,
         {},
         {},
         [](auto&, auto& o) { o.遁速 = 35; },
         30,
         0,
         {},
         {},
         {乙名 + "月影风杀</color>」" + 额外("甲", 30)}},
        {"月影风杀 against a slower opponent logs 0",
         "月影风杀",
         10,
         {},
         {},
         [](auto&, auto& o) { o.遁速 = 5; },
         0,
         0,
         {},
         {},
         {乙名 + "月影风杀</color>」" + 额外("甲", 0)}},
        {"月影风杀 on a holder of speed 0 deals 0",
         "月影风杀",
         10,
         {},
         {},
         [](auto& h, auto&) { h.遁速 = 0; },
         0,
         0,
         {},
         {},
         {乙名 + "月影风杀</color>」" + 额外("甲", 0)}},
        {"腐心 lengthens only the holder's debuffs",
         "腐心",
         2,
         {{"灼烧", 1}, {"护身", 1}},
         {},
         {},
         0,
         0,
         {"灼烧:3", "护身:1"},
         {},
         {乙名 +
          "腐心掌</color>」使<color=#87CEFA>甲</color>身上的<color=red>debuff延长2回合</color>"}},
        {"剑心通明 turns each debuff into 剑气",
         "剑心通明",
         1,
         {{"灼烧", 1}, {"护身", 1}, {"雷符", 2}},
         {},
         {},
         0,
         0,
         {"护身:1", "剑气:4"},
         {},
         {}},
        {"天河倒倾 takes a share of the opponent's current mana",
         "天河倒倾",
         50,
         {},
         {},
         [](auto&, auto& o) { o.当前法力 = 80; },
         40,
         0,
         {},
         {},
         {乙名 + "天河倒倾</color>」" + 额外("甲", 40)},
         [](auto&, auto& o) { EXPECT_EQ(o.当前法力, 40); }},
        {"天河倒倾 above 100% cannot be paid",
         "天河倒倾",
         150,
         {},
         {},
         [](auto&, auto& o) { o.当前法力 = 80; },
         0,
         0,
         {},
         {},
         {},
         [](auto&, auto& o) { EXPECT_EQ(o.当前法力, 80); }},
        {"乱龙拳 makes the opponent pay health",
         "乱龙拳",
         10,
         {},
         {},
         {},
         100,
         100,
         {},
         {},
         {"[0.0]<color=#87CEFA>乙</color>的「<color=blue>乱龙拳</color>」消耗100气血" +
          额外("甲", 100)}},
        {"乱龙拳 above 100% cannot be paid", "乱龙拳", 150, {}, {}, {}, 0, 0, {}, {}, {}},
        {"剑光分化 with 3 layers deals and leaves 1",
         "剑光分化",
         45,
         {},
         {{"剑气", 3}},
         {},
         45,
         0,
         {},
         {"剑气:1"},
         {乙名 + "剑光分化</color>」消耗2层<color=blue>剑气</color>" + 额外("甲", 45)}},
        {"剑光分化 with 2 layers deals and removes them",
         "剑光分化",
         45,
         {},
         {{"剑气", 2}},
         {},
         45,
         0,
         {},
         {},
         {乙名 + "剑光分化</color>」消耗2层<color=blue>剑气</color>" + 额外("甲", 45)}},
        {"剑光分化 with 1 layer only consumes it",
         "剑光分化",
         45,
         {},
         {{"剑气", 1}},
         {},
         0,
         0,
         {},
         {},
         {}},
        {"九霄雷劫 at half a threshold or less strikes and seals",
         "九霄雷劫",
         70,
         {},
         {},
         [](auto& h, auto&) { h.当前进度 = 50; },
         70,
         0,
         {"禁绝:1"},
         {},
         {乙名 + "九霄雷劫</color>」" + 禁绝("甲", 70)},
         [](auto& h, auto&) {
             // 50 is exactly half the threshold of 100, the highest progress at which the strike
             // still lands. Setting it back by half a threshold leaves 0.
             EXPECT_EQ(h.当前进度, 0.0f);
             // The seal takes hold as soon as 禁绝 is added, without a turn passing.
             EXPECT_FALSE(h.能否施法);
         }},
        {"九霄雷劫 with more progress only sets it back",
         "九霄雷劫",
         70,
         {},
         {},
         [](auto& h, auto&) { h.当前进度 = 80; },
         0,
         0,
         {},
         {},
         {},
         [](auto& h, auto&) {
             // The setback is half the threshold, not the effect's value: 80 - 50 = 30, although 值
             // is 70.
             EXPECT_EQ(h.当前进度, 30.0f);
             // Above half the threshold there is no strike and no seal, so casting stays allowed.
             EXPECT_TRUE(h.能否施法);
         }},
        {"金尊煌元破 drains the holder's mana into the opponent",
         "金尊煌元破",
         50,
         {},
         {{"破灵", 1}, {"护身", 1}, {"破灵", 1}},
         [](auto&, auto& o) { o.当前法力 = 60; },
         100,
         0,
         {},
         {"护身:1"},
         {"[0.0]<color=#87CEFA>乙</color>的「<color=blue>金尊煌元破</color>」对<color=#87CEFA>甲</"
          "color>造成<color=red>100</color>额外伤害,并回复10法力"},
         [](auto& h, auto& o) {
             // Two 破灵 at 50 each deal 100 damage, and the holder's mana drops by 10 from 100.
             EXPECT_EQ(h.当前法力, 90);
             // The opponent gains the same 10. It was lowered to 60 beforehand so the gain has
             // room below its maximum of 100.
             EXPECT_EQ(o.当前法力, 70);
         }},
        {"金尊煌元破 without 破灵 does nothing", "金尊煌元破", 50, {}, {}, {}, 0, 0, {}, {}, {}},
        {"玄冰刺 strikes once per 无法闪避 buff on either side",
         "玄冰刺",
         99,
         {{"寒冰", 1}},
         {{"寒冰", 1}, {"护身", 1}},
         {},
         0,
         0,
         {"寒冰:1"},
         {"寒冰:1", "护身:1"},
         {乙名 + "玄冰刺</color>」" + 额外("甲", 0), 乙名 + "玄冰刺</color>」" + 额外("甲", 0)}},
        {"玄冰刺 without 无法闪避 buffs does nothing", "玄冰刺", 99, {}, {}, {}, 0, 0, {}, {}, {}},
        {"神念刺 against a greater divine sense strikes and seals",
         "神念刺",
         55,
         {},
         {},
         [](auto&, auto& o) { o.神识上限 = 20; },
         55,
         0,
         {"禁绝:1"},
         {},
         {乙名 + "神念刺</color>」" + 禁绝("甲", 55)}},
        {"神念刺 against an equal divine sense does nothing",
         "神念刺",
         55,
         {},
         {},
         {},
         0,
         0,
         {},
         {},
         {}},
        {"金芒 needs a shield to cut",
         "金芒",
         30,
         {},
         {},
         [](auto& h, auto&) { h.护体值 = 50; },
         0,
         0,
         {},
         {},
         {乙名 + "金芒斩</color>」" + 额外("甲", 30)},
         [](auto& h, auto&) { EXPECT_EQ(h.护体值, 20); }},
        {"金芒 without a shield does nothing", "金芒", 30, {}, {}, {}, 0, 0, {}, {}, {}},
        {"净化 removes every debuff and keeps the rest",
         "净化",
         1,
         {{"灼烧", 1}, {"护身", 2}, {"雷符", 1}, {"剑气", 1}},
         {},
         {},
         0,
         0,
         {"护身:2", "剑气:1"},
         {},
         {}},
        {"万毒噬天 ignores the shield",
         "万毒噬天",
         20,
         {{"中毒", 1}, {"护身", 1}, {"中毒", 3}},
         {},
         [](auto& h, auto&) { h.护体值 = 100; },
         40,
         0,
         {"护身:1"},
         {},
         {乙名 +
          "万毒噬天</color>」对<color=#87CEFA>甲</color>造成<color=red>40</color>额外气血伤害"},
         [](auto& h, auto&) { EXPECT_EQ(h.护体值, 100); }},
        {"万毒噬天 without 中毒 does nothing", "万毒噬天", 20, {}, {}, {}, 0, 0, {}, {}, {}},
        {"断岳千山崩 counts 镇岳 on the opponent and seals",
         "断岳千山崩",
         25,
         {},
         {{"镇岳", 1}, {"镇岳", 1}},
         {},
         50,
         0,
         {"禁绝:1"},
         {},
         {乙名 + "断岳千山崩</color>」" + 禁绝("甲", 50)}},
        {"断岳千山崩 without 镇岳 does nothing", "断岳千山崩", 25, {}, {}, {}, 0, 0, {}, {}, {}},
        {"风刃 cuts a slower holder",
         "风刃",
         35,
         {},
         {},
         [](auto& h, auto&) { h.遁速 = 5; },
         35,
         0,
         {},
         {},
         {乙名 + "风镰刃</color>」" + 额外("甲", 35)}},
        {"风刃 misses a holder as fast as the opponent", "风刃", 35, {}, {}, {}, 0, 0, {}, {}, {}},
    };
    return 表;
}

// GoogleTest builds a new fixture for each row, so buffs, shields and log lines from one row can't
// reach the next.
class NamedEffectTest : public 战斗测试, public ::testing::WithParamInterface<效果用例> {};

TEST_P(NamedEffectTest, DealsRemovesAndLogsAsItsRuleSays) {
    const 效果用例& 例 = GetParam();
    // Buffs go on before the adjustment, so progress, speed or mana set by the row overrides
    // whatever placing a buff may have changed.
    for (const auto& [名称, 回合] : 例.甲buff)
        放置buff(甲, 名称, 回合);
    for (const auto& [名称, 回合] : 例.乙buff)
        放置buff(乙, 名称, 回合);
    // A row may leave this empty, and calling an empty std::function throws.
    if (例.调整) 例.调整(甲, 乙);

    // Fires once, always on 甲; rows that hurt 乙 do so through the effect's own rule.
    甲.触发buff效果(例.效果, 例.值);

    // Both start at 1000, so the difference is the loss and an unexpected heal would show as a
    // negative number.
    EXPECT_EQ(1000 - 甲.当前气血, 例.甲失血);
    // Also catches costs: 乱龙拳 at 10 makes the opponent pay 100 health, while at 150 it can't pay
    // and neither side loses any.
    EXPECT_EQ(1000 - 乙.当前气血, 例.乙失血);
    EXPECT_EQ(buff状态(甲), 例.甲剩余);
    EXPECT_EQ(buff状态(乙), 例.乙剩余);
    // Compares the whole log, so an extra, missing or reordered line fails; 玄冰刺, for example, must
    // log two identical lines for its two 寒冰.
    EXPECT_EQ(管理器.日志文本, 例.日志);
    if (例.另查) 例.另查(甲, 乙);
}

// GoogleTest accepts just letters, digits and underscores in these names, so the index stands in
// for the description. Counting starts at row0, and inserting a row renames those after it.
INSTANTIATE_TEST_SUITE_P(EveryCase, NamedEffectTest, ::testing::ValuesIn(用例表()),
                         [](const auto& 信息) { return "row" + std::to_string(信息.index); });

// The attribute effects change the holder alone.
struct 属性用例 {
    const char* 效果;
    // Signed: for 无法施法, 1 takes casting away and -1 gives it back.
    int 值;
    // Optional; an empty one leaves the starting values set by the test.
    std::function<void(战斗人物属性&)> 之前;
    // Required, since the test calls it without checking for an empty function. The const
    // reference keeps the check from changing what it examines.
    std::function<void(const 战斗人物属性&)> 之后;
};

class AttributeEffectTest : public 战斗测试 {};

TEST_F(AttributeEffectTest, ChangeTheHolderAsTheTableSays) {
    // Several rows pin down rounding and limits. 燃灵 at 11 adds 11 to power and 5 to cost, and at
    // -11 takes 11 and 5, so the half is truncated toward zero. 嗜血 at 9 adds 9 to casting speed
    // and takes 4 from movement speed. 当前气血 stops at the maximum, as 700 + 500 gives 1000, and
    // 当前法力 stops at 0. Raising 气血上限 from 100 to 150 also brings current health from 30 to 150.
    const std::vector<属性用例> 表{
        {"气血上限", 50, [](auto& h) { h.气血上限 = 100, h.当前气血 = 30; },
         [](auto& h) { EXPECT_EQ(std::pair(h.当前气血, h.气血上限), std::pair(150, 150)); }},
        {"法力上限",
         -20,
         {},
         [](auto& h) { EXPECT_EQ(std::pair(h.当前法力, h.法力上限), std::pair(80, 80)); }},
        {"当前气血", 500, [](auto& h) { h.当前气血 = 700; },
         [](auto& h) { EXPECT_EQ(h.当前气血, 1000); }},
        {"当前法力", -500, {}, [](auto& h) { EXPECT_EQ(h.当前法力, 0); }},
        {"当前护体", 25, {}, [](auto& h) { EXPECT_EQ(h.护体值, 25); }},
        {"遁速", -3, {}, [](auto& h) { EXPECT_EQ(h.遁速, 7); }},
        {"施法进度", 30, [](auto& h) { h.当前进度 = 5; },
         [](auto& h) { EXPECT_EQ(h.当前进度, 35.0f); }},
        {"无法施法", 1, {}, [](auto& h) { EXPECT_FALSE(h.能否施法); }},
        {"无法施法", -1, [](auto& h) { h.能否施法 = false; },
         [](auto& h) { EXPECT_TRUE(h.能否施法); }},
        {"无法闪避", 1, {}, [](auto& h) { EXPECT_FALSE(h.能否闪避); }},
        {"燃灵",
         11,
         {},
         [](auto& h) { EXPECT_EQ(std::pair(h.施法威力, h.施法消耗), std::pair(111, 105)); }},
        {"燃灵",
         -11,
         {},
         [](auto& h) { EXPECT_EQ(std::pair(h.施法威力, h.施法消耗), std::pair(89, 95)); }},
        {"嗜血",
         9,
         {},
         [](auto& h) { EXPECT_EQ(std::pair(h.遁速, h.施法速度), std::pair(6, 59)); }},
        {"风驰电掣",
         4,
         {},
         [](auto& h) { EXPECT_EQ(std::pair(h.遁速, h.施法速度), std::pair(14, 54)); }},
        {"灵宝共鸣", 25,
         [](auto& h) { h.法宝格子组.push_back(&h.template add_child<战斗法宝格子>()); },
         [](auto& h) { EXPECT_EQ(h.法宝格子组[0]->当前进度, 25.0f); }},
    };
    for (const auto& 例 : 表) {
        // The rows share one test, so a failure needs this label. The value is part of it because
        // names such as 燃灵 appear twice.
        SCOPED_TRACE(std::string(例.效果) + " " + std::to_string(例.值));
        // A new combatant for each row, apart from the fixture's pair, so changes don't add up
        // across rows.
        战斗人物属性 人物{"丙"};
        人物.当前气血 = 人物.气血上限 = 1000;
        人物.当前法力 = 人物.法力上限 = 100;
        // The expected numbers in the table are worked out from these: speed 10 with 嗜血 at 9 ends
        // at 6, and casting speed 50 at 59.
        人物.遁速 = 10, 人物.施法速度 = 50, 人物.施法威力 = 100, 人物.施法消耗 = 100;
        if (例.之前) 例.之前(人物);
        人物.触发buff效果(例.效果, 例.值);
        例.之后(人物);
    }
}

TEST_F(AttributeEffectTest, UnknownNamesWarnAndChangeNothing) {
    // Must exist before the effect fires, or the warning would not be captured.
    engine::log::Capture 日志;
    甲.触发buff效果("御风", 5);
    // Compares the full list of warnings, so a second one would fail as well.
    EXPECT_EQ(日志.texts(engine::log::Level::warning),
              (std::vector<std::string>{"未处理的属性变更: 御风"}));
    // 10 is the starting speed, so the unrecognized name has left it alone.
    EXPECT_EQ(甲.遁速, 10);
}

}  // namespace
