/*
 * Pins down how the event bus stores, matches and calls handlers. Names lead to handler lists in
 * two separate tables, one for events without an argument and one for events with a typed
 * argument. Unsubscribing depends on handler equality: bound handlers match by object and method,
 * closures only by being copies of each other. The bus is static and shared by the whole process,
 * so the fixture empties it around each test, while the handlers write into 记录 to make the calls
 * and their order visible.
 */
#include "shell/event_bus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"

namespace {

// Records the calls it receives so a test can read the order.
struct 听众 {
    // Not owned: it points at the fixture's list, which outlives the listeners local to a test.
    std::vector<std::string>* 记录;
    std::string 名字;
    void 听() { 记录->push_back(名字); }
    void 听数(const int& 值) { 记录->push_back(名字 + std::to_string(值)); }
};

class EventBusTest : public ::testing::Test {
  protected:
    void SetUp() override { 事件系统::清空所有事件(); }
    // Handlers bound to a test's local listeners still point at them after the body ends, so they
    // are dropped before anything can trigger them.
    void TearDown() override { 事件系统::清空所有事件(); }
    std::vector<std::string> 记录;
};

TEST_F(EventBusTest, SameHandlerTwiceFiresTwiceAndOneUnsubscribeLeavesOne) {
    听众 甲{&记录, "甲"};
    auto 回调 = 事件系统::无参回调::绑定(&甲, &听众::听);
    事件系统::订阅事件("测试", 回调);
    事件系统::订阅事件("测试", 回调);
    事件系统::触发事件("测试");
    EXPECT_EQ(记录, (std::vector<std::string>{"甲", "甲"}));

    记录.clear();
    // A freshly bound handler with the same object and method counts as the same one.
    事件系统::取消订阅("测试", 事件系统::无参回调::绑定(&甲, &听众::听));
    事件系统::触发事件("测试");
    EXPECT_EQ(记录, (std::vector<std::string>{"甲"}));
}

TEST_F(EventBusTest, UnsubscribeRemovesTheLastOccurrenceAndKeepsOrder) {
    听众 甲{&记录, "甲"}, 乙{&记录, "乙"};
    auto 甲回调 = 事件系统::泛型回调<int>::绑定(&甲, &听众::听数);
    auto 乙回调 = 事件系统::泛型回调<int>::绑定(&乙, &听众::听数);
    for (const auto& 回调 : {甲回调, 乙回调, 甲回调})
        事件系统::订阅事件<int>("数", 回调);
    // The list is 甲, 乙, 甲. Dropping the last 甲 leaves 甲, 乙; dropping the first would have given 乙7
    // before 甲7.
    事件系统::取消订阅<int>("数", 甲回调);
    事件系统::触发事件<int>("数", 7);
    EXPECT_EQ(记录, (std::vector<std::string>{"甲7", "乙7"}));
}

TEST_F(EventBusTest, RemovingTheOnlyHandlerKeepsTheEmptyEntry) {
    听众 甲{&记录, "甲"};
    auto 无参 = 事件系统::无参回调::绑定(&甲, &听众::听);
    auto 带参 = 事件系统::泛型回调<int>::绑定(&甲, &听众::听数);
    事件系统::订阅事件("名", 无参);
    事件系统::订阅事件<int>("名", 带参);
    事件系统::取消订阅("名", 无参);
    事件系统::取消订阅<int>("名", 带参);
    // An entry outlives its last handler, so these checks tell whether a name is known, not
    // whether anyone listens.
    EXPECT_TRUE(事件系统::有无参数事件("名"));
    EXPECT_TRUE(事件系统::有泛型事件("名"));
    事件系统::触发事件("名");
    事件系统::触发事件<int>("名", 1);
    EXPECT_TRUE(记录.empty());

    // The emptied generic entry accepts handlers of another type again.
    事件系统::订阅事件<std::string>("名",
                                    事件系统::泛型回调<std::string>::闭包(
                                        [this](const std::string& 文本) { 记录.push_back(文本); }));
    事件系统::触发事件<std::string>("名", "字");
    EXPECT_EQ(记录, (std::vector<std::string>{"字"}));
}

TEST_F(EventBusTest, TriggerAndUnsubscribeOfUnknownNamesAreSilentAndCreateNothing) {
    听众 甲{&记录, "甲"};
    事件系统::触发事件("无人");
    事件系统::触发事件<int>("无人", 3);
    事件系统::取消订阅("无人", 事件系统::无参回调::绑定(&甲, &听众::听));
    事件系统::取消订阅<int>("无人", 事件系统::泛型回调<int>::绑定(&甲, &听众::听数));
    EXPECT_FALSE(事件系统::有无参数事件("无人"));
    EXPECT_FALSE(事件系统::有泛型事件("无人"));
    // Despite its name this creates an empty entry when there is none, and only in the table
    // without arguments.
    事件系统::检查无参数事件("有");
    EXPECT_TRUE(事件系统::有无参数事件("有"));
    EXPECT_FALSE(事件系统::有泛型事件("有"));
}

TEST_F(EventBusTest, GenericTypeMismatchFailsOnSubscribeAndIsSilentOnTrigger) {
    听众 甲{&记录, "甲"};
    auto 带参 = 事件系统::泛型回调<int>::绑定(&甲, &听众::听数);
    事件系统::订阅事件<int>("数", 带参);
    auto 文本回调 = 事件系统::泛型回调<std::string>::闭包([](const std::string&) {});
    EXPECT_THROW(事件系统::订阅事件<std::string>("数", 文本回调), 事件类型错误);
    EXPECT_THROW(事件系统::取消订阅<std::string>("数", 文本回调), 事件类型错误);

    // A trigger of the wrong type skips the entry without throwing, and the refused calls above
    // left its int handler in place, as the 5 shows.
    事件系统::触发事件<std::string>("数", "不是数");
    EXPECT_TRUE(记录.empty());
    事件系统::触发事件<int>("数", 5);
    EXPECT_EQ(记录, (std::vector<std::string>{"甲5"}));
}

TEST_F(EventBusTest, TheSameNameInBothTablesKeepsTwoLists) {
    听众 甲{&记录, "甲"}, 乙{&记录, "乙"};
    事件系统::订阅事件("同名", 事件系统::无参回调::绑定(&甲, &听众::听));
    事件系统::订阅事件<int>("同名", 事件系统::泛型回调<int>::绑定(&乙, &听众::听数));
    事件系统::触发事件("同名");
    事件系统::触发事件<int>("同名", 2);
    EXPECT_EQ(记录, (std::vector<std::string>{"甲", "乙2"}));
}

TEST_F(EventBusTest, ChangesDuringAPublicationDoNotAffectIt) {
    听众 后来{&记录, "后来"};
    auto 后来回调 = 事件系统::无参回调::绑定(&后来, &听众::听);
    auto 第二 = 事件系统::无参回调::闭包([this] { 记录.push_back("第二"); });
    auto 第一 = 事件系统::无参回调::闭包([&] {
        记录.push_back("第一");
        // 第二 still runs in this round and 后来 does not: a publication keeps to the handlers present
        // when it began, and both changes count from the next trigger.
        事件系统::取消订阅("变", 第二);
        事件系统::订阅事件("变", 后来回调);
    });
    事件系统::订阅事件("变", 第一);
    事件系统::订阅事件("变", 第二);
    事件系统::触发事件("变");
    EXPECT_EQ(记录, (std::vector<std::string>{"第一", "第二"}));

    记录.clear();
    // The list is now 第一, 后来. Without this removal 第一 would run again and subscribe 后来 a second
    // time.
    事件系统::取消订阅("变", 第一);
    事件系统::触发事件("变");
    EXPECT_EQ(记录, (std::vector<std::string>{"后来"}));
}

TEST_F(EventBusTest, ClosuresAreEqualOnlyToTheirCopies) {
    auto 闭包甲 = 事件系统::无参回调::闭包([this] { 记录.push_back("闭"); });
    auto 闭包乙 = 事件系统::无参回调::闭包([this] { 记录.push_back("闭"); });
    事件系统::订阅事件("闭", 闭包甲);
    // The same body and capture do not make two closures equal, so this removes nothing and the
    // trigger still records once.
    事件系统::取消订阅("闭", 闭包乙);
    事件系统::触发事件("闭");
    EXPECT_EQ(记录.size(), 1u);
    auto 副本 = 闭包甲;
    事件系统::取消订阅("闭", 副本);
    事件系统::触发事件("闭");
    // Still 1 because the copy did remove the handler; had it stayed, this second trigger would
    // have made it 2.
    EXPECT_EQ(记录.size(), 1u);
}

TEST_F(EventBusTest, AHandlerFailureStopsThePublication) {
    auto 失败 = 事件系统::无参回调::闭包([] { throw std::runtime_error("坏"); });
    auto 之后 = 事件系统::无参回调::闭包([this] { 记录.push_back("之后"); });
    事件系统::订阅事件("败", 失败);
    事件系统::订阅事件("败", 之后);
    // The exception passes through to whoever triggered the event, and the handlers later in the
    // list are not reached.
    EXPECT_THROW(事件系统::触发事件("败"), std::runtime_error);
    EXPECT_TRUE(记录.empty());
}

TEST_F(EventBusTest, ClearAllEmptiesBothTablesAndLogsOnce) {
    听众 甲{&记录, "甲"};
    事件系统::订阅事件("清", 事件系统::无参回调::绑定(&甲, &听众::听));
    事件系统::订阅事件<int>("清", 事件系统::泛型回调<int>::绑定(&甲, &听众::听数));
    // Starts after SetUp has already cleared the bus once, so only the message of the clear below
    // is captured.
    engine::log::Capture 日志;
    事件系统::清空所有事件();
    EXPECT_EQ(日志.texts(engine::log::Level::info),
              (std::vector<std::string>{"已清空所有事件订阅！"}));
    EXPECT_FALSE(事件系统::有无参数事件("清"));
    EXPECT_FALSE(事件系统::有泛型事件("清"));
    事件系统::触发事件("清");
    事件系统::触发事件<int>("清", 1);
    EXPECT_TRUE(记录.empty());
}

}  // namespace
