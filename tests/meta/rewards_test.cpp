#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "data/content_table.h"
#include "data/definition_store.h"
#include "data/item_definition.h"
#include "data/item_registry.h"
#include "data/static_tools.h"
#include "engine/files.h"
#include "engine/sha256.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "meta/ad_bootstrap.h"
#include "meta/ad_rewards.h"
#include "meta/meta_fixture.h"
#include "meta/redeem_panel.h"
#include "services/main_thread_queue.h"
#include "services/simulated_ad_network.h"

namespace {

// Counts list entries over all of the player's warehouses. The bag is not searched.
int 件数(const 玩家数据& 玩家, const std::string& 物品名) {
    int n = 0;
    for (const auto* 仓库 : 玩家.所有仓库)
        n += static_cast<int>(std::count_if(仓库->begin(), 仓库->end(), [&](const auto& 物品) {
            return 物品->数据->物品名 == 物品名;
        }));
    return n;
}

using 固定奖励测试 = 元功能测试;

TEST_F(固定奖励测试, 每个编号付它的奖励并计一次观看) {
    struct 例 {
        int 编号;
        int 灵石, 真意值, 属性点;
        const char* 提示;
    };
    const int 灵石 = 玩家().灵石, 真意值 = 玩家().真意值, 属性点 = 玩家().属性点;
    // Number 7 has no reward: it must still count as a watch but change no balance, and its null
    // text means no second toast.
    for (const 例& e : {例{0, 500, 0, 0, "灵石+500"}, 例{3, 0, 5000, 0, "真意值+5000"},
                        例{4, 0, 0, 10, "天命点+10"}, 例{7, 0, 0, 0, nullptr}}) {
        // Cleared for each case, so that front() is this grant's watch toast and the size check
        // sees no earlier ones.
        提示.clear();
        const int 次数 = 玩家().观看广告次数;
        const int 前灵石 = 玩家().灵石, 前真意 = 玩家().真意值, 前点 = 玩家().属性点;
        广告奖励发放::发放固定奖励(e.编号);
        EXPECT_EQ(玩家().观看广告次数, 次数 + 1) << e.编号;
        EXPECT_EQ(玩家().灵石 - 前灵石, e.灵石) << e.编号;
        EXPECT_EQ(玩家().真意值 - 前真意, e.真意值) << e.编号;
        EXPECT_EQ(玩家().属性点 - 前点, e.属性点) << "the points land in the stored pool";
        ASSERT_FALSE(提示.empty());
        EXPECT_EQ(提示.front(), "观看完整广告次数+1");
        if (e.提示)
            EXPECT_EQ(提示.back(), e.提示);
        else
            EXPECT_EQ(提示.size(), 1u);
    }
    // The differences over the whole loop show that no case paid into a balance belonging to
    // another.
    EXPECT_EQ(玩家().灵石, 灵石 + 500);
    EXPECT_EQ(玩家().真意值, 真意值 + 5000);
    EXPECT_EQ(玩家().属性点, 属性点 + 10);
    EXPECT_TRUE(engine::files::exists(存档系统::存档路径())) << "every grant saves";
}

TEST_F(固定奖励测试, 食物奖励是红烧肉再看一次只付灵石) {
    广告奖励发放::发放固定奖励(1);
    ASSERT_NE(玩家().食物BUFF, nullptr);
    EXPECT_EQ(玩家().食物BUFF->物品名, "红烧肉");
    EXPECT_EQ(提示.back(), "获得食物BUFF！");

    const int 灵石 = 玩家().灵石;
    广告奖励发放::发放再看奖励(1);
    EXPECT_EQ(玩家().灵石, 灵石 + 5000);
    EXPECT_EQ(提示.back(), "观看完整广告奖励5000灵石");
    // Number 3 pays nothing on a second watch, yet it is counted: one fixed reward and two second
    // watches make 3.
    广告奖励发放::发放再看奖励(3);
    EXPECT_EQ(玩家().灵石, 灵石 + 5000);
    EXPECT_EQ(玩家().观看广告次数, 3);
}

TEST_F(固定奖励测试, 内容里没有奖励的食物时载入就指出) {
    EXPECT_TRUE(广告奖励发放::检查奖励内容(物品数据管理器::实例().定义()).empty());
    // An empty store lacks the reward food, which must give one problem that names it.
    const auto 问题 = 广告奖励发放::检查奖励内容(定义库{});
    ASSERT_EQ(问题.size(), 1u);
    EXPECT_NE(问题[0].说明.find("红烧肉"), std::string::npos) << 问题[0].文本();
}

using 里程碑测试 = 元功能测试;

TEST_F(里程碑测试, 按次数顺序发放已到的里程碑并记下最后一个) {
    // The named children are added before adopt, so the panel enters the scene complete. The
    // reference taken below stays valid because adopt moves ownership, not the object.
    auto 新面板 = std::make_unique<感谢广告面板脚本>();
    新面板->add_child<engine::Text>("广告次数");
    新面板->add_child<engine::Button>("领取按钮");
    auto& 面板 = *新面板;
    app->scene_root().adopt(std::move(新面板));
    广告奖励表 表;
    ASSERT_TRUE(
        广告奖励表::加载(夹具("ad_milestones.json"), 物品数据管理器::实例().定义(), 表).empty());
    面板.广告奖励组 = 表.列表;
    玩家().仓库();
    const int 灵石 = 玩家().灵石, 点 = 玩家().属性点;

    面板.领取奖励();
    EXPECT_EQ(提示.back(), "当前没有可领取的奖励");

    // 12 watches pass the milestones at 5 and 10. One claim pays both, giving 2 points, 100 灵石 and
    // one pill.
    玩家().观看广告次数 = 12;
    提示.clear();
    面板.领取奖励();
    EXPECT_EQ(玩家().属性点, 点 + 2);
    EXPECT_EQ(玩家().灵石, 灵石 + 100);
    EXPECT_EQ(件数(玩家(), "回春丹"), 1);
    // The milestone reached is stored, not the 12 watches, so the next claim looks for milestones
    // above 10.
    EXPECT_EQ(玩家().最后领取的广告次数, 10);
    ASSERT_GE(提示.size(), 2u);
    EXPECT_EQ(提示.front(), "获得天命点点：2") << "the 5 before the 10";
    EXPECT_EQ(提示.back(), "成功领取2个奖励！");

    面板.领取奖励();
    EXPECT_EQ(提示.back(), "当前没有可领取的奖励");
    玩家().观看广告次数 = 20;
    面板.领取奖励();
    // The milestone at 20 adds 2000 to the 100 paid before. The earlier two are not paid again.
    EXPECT_EQ(玩家().灵石, 灵石 + 2100);
    EXPECT_EQ(提示.back(), "成功领取1个奖励！");
}

class 兑换码测试 : public 元功能测试 {
  protected:
    void SetUp() override {
        元功能测试::SetUp();
        玩家().仓库();
        auto 新面板 = std::make_unique<兑换码脚本>();
        // Owned by the panel. The raw pointers kept here stay usable after the panel is handed to
        // the scene.
        输入框 = &新面板->add_child<engine::InputField>("兑换码输入框");
        新面板->add_child<engine::Button>("兑换按钮");
        面板 = 新面板.get();
        app->scene_root().adopt(std::move(新面板));
        兑换码表 表;
        ASSERT_TRUE(
            兑换码表::加载(夹具("redeem_codes.json"), 物品数据管理器::实例().定义(), 表).empty());
        // Replaces the panel's codes with the fixture table, so the tests do not depend on the
        // published codes.
        面板->兑换码奖励 = 表.列表;
    }
    void 兑换(const std::string& 码) {
        输入框->set_text(码);
        面板->兑换奖励();
    }

    兑换码脚本* 面板 = nullptr;
    engine::InputField* 输入框 = nullptr;
};

TEST_F(兑换码测试, 去掉空白后区分大小写地匹配一次) {
    const int 灵石 = 玩家().灵石;
    兑换("");
    EXPECT_EQ(提示.back(), "请输入兑换码");
    // Differs from the valid code only in the case of its first letter.
    兑换("lingshi100");
    EXPECT_EQ(提示.back(), "无效的兑换码");
    兑换(" \u3000Lingshi100\t ");
    EXPECT_EQ(提示.back(), "兑换成功！");
    EXPECT_EQ(玩家().灵石, 灵石 + 100);
    EXPECT_TRUE(输入框->text().empty());
    // The form without spaces counts as the same code, so it is refused and the balance stays at
    // +100.
    兑换("Lingshi100");
    EXPECT_EQ(提示.back(), "该兑换码已兑换过");
    EXPECT_EQ(玩家().灵石, 灵石 + 100);
}

TEST_F(兑换码测试, 物品奖励按数量放入仓库存档只留摘要) {
    兑换("三份回春");
    EXPECT_EQ(件数(玩家(), "回春丹"), 3);
    兑换("剑与灵石");
    EXPECT_EQ(件数(玩家(), "青锋剑"), 1);
    EXPECT_EQ(提示.back(), "兑换成功！");
    ASSERT_EQ(玩家().已兑换码.size(), 2u);
    // The list keeps the SHA-256 digest of the code. The save is searched as raw text below to
    // show that the plain code is not written anywhere in it.
    EXPECT_EQ(玩家().已兑换码[0], engine::sha256_hex("三份回春"));
    const auto 存档 = engine::files::read_text(存档系统::存档路径());
    ASSERT_TRUE(存档);
    EXPECT_EQ(存档->find("三份回春"), std::string::npos);
    EXPECT_NE(存档->find(engine::sha256_hex("剑与灵石")), std::string::npos);
}

// A milestone claim or a code that cannot be paid whole pays nothing and stays unclaimed,
// and is paid once there is room.
class 付不全测试 : public 兑换码测试 {
  protected:
    void SetUp() override {
        兑换码测试::SetUp();
        auto 新面板 = std::make_unique<感谢广告面板脚本>();
        新面板->add_child<engine::Text>("广告次数");
        新面板->add_child<engine::Button>("领取按钮");
        里程碑面板 = 新面板.get();
        app->scene_root().adopt(std::move(新面板));
        广告奖励表 表;
        ASSERT_TRUE(广告奖励表::加载(夹具("ad_milestones.json"), 物品数据管理器::实例().定义(), 表)
                        .empty());
        里程碑面板->广告奖励组 = 表.列表;
        填充物.物品名 = "碎石";
    }
    // The warehouse in use and the temporary one full but for 空格 cells.
    void 仓库留空(int 空格) {
        for (物品列表* 列表 : {&玩家().一号仓库, &玩家().临时仓库})
            for (int r = 0; r < 静态工具::仓库高; ++r)
                for (int c = 0; c < 静态工具::仓库宽; ++c) {
                    auto 物品 = std::make_unique<物品实例>(&填充物);
                    物品->起始行 = r;
                    物品->起始列 = c;
                    列表->push_back(std::move(物品));
                }
        for (int i = 0; i < 空格; ++i)
            玩家().临时仓库.pop_back();
    }
    void 腾空() {
        玩家().一号仓库.clear();
        玩家().临时仓库.clear();
    }

    感谢广告面板脚本* 里程碑面板 = nullptr;
    物品数据 填充物;
};

TEST_F(付不全测试, 付不全的奖励什么也不付也不算领取) {
    struct 例 {
        const char* 码;  // nullptr: the milestones of 12 watched advertisements (5 and 10)
        int 空格;
    };
    for (const 例& e : {例{nullptr, 0}, 例{"三份回春", 1}, 例{"剑与灵石", 0}}) {
        SCOPED_TRACE(e.码 ? e.码 : "milestones");
        const auto 领取 = [&] {
            if (e.码) return 兑换(e.码);
            玩家().观看广告次数 = 12;
            里程碑面板->领取奖励();
        };
        腾空();
        玩家().已兑换码.clear();
        玩家().观看广告次数 = 玩家().最后领取的广告次数 = 0;
        仓库留空(e.空格);
        const int 灵石 = 玩家().灵石, 天命点 = 玩家().属性点;
        const auto 件数 = 玩家().一号仓库.size() + 玩家().临时仓库.size();
        提示.clear();
        领取();
        EXPECT_EQ(提示, std::vector<std::string>{"仓库已满，无法领取奖励"});
        EXPECT_EQ(玩家().灵石, 灵石);
        EXPECT_EQ(玩家().属性点, 天命点);
        EXPECT_EQ(玩家().一号仓库.size() + 玩家().临时仓库.size(), 件数);
        EXPECT_EQ(玩家().最后领取的广告次数, 0);
        EXPECT_TRUE(玩家().已兑换码.empty()) << "the code is not used up";
        if (e.码) {
            EXPECT_EQ(输入框->text(), e.码) << "the code stays typed in for another try";
        }

        腾空();
        领取();
        EXPECT_EQ(提示.back(), e.码 ? "兑换成功！" : "成功领取2个奖励！")
            << "paid once there is room";
        EXPECT_FALSE(玩家().一号仓库.empty());
    }
}

TEST(兑换码表, 付不出奖励的种类和明文码在读取时被指出) {
    载入测试定义();
    兑换码表 表;
    std::vector<std::string> 位置;
    for (const auto& p : 兑换码表::加载(fixtures_folder() + "/meta/redeem_codes_broken.json",
                                        物品数据管理器::实例().定义(), 表))
        位置.push_back(p.位置);
    EXPECT_TRUE(表.列表.empty()) << "a table with problems is not used";
    // Each of the three broken entries is reported at the field that is wrong, so loading does not
    // stop at the first problem.
    EXPECT_EQ(位置, (std::vector<std::string>{"/兑换码奖励/0/类型", "/兑换码奖励/1/兑换码摘要",
                                              "/兑换码奖励/2/奖励物品"}));
}

TEST(兑换码表, 发布的码只有摘要且都能付出) {
    // Both tables are checked against the item definitions, so these are loaded before the tables
    // are first used.
    ASSERT_TRUE(物品数据管理器::实例()
                    .加载(engine::paths::join(engine::paths::content(), "definitions"))
                    .empty());
    for (const auto& p : 依定义内容表<兑换码表>::问题())
        ADD_FAILURE() << p.文本();
    for (const auto& p : 依定义内容表<广告奖励表>::问题())
        ADD_FAILURE() << p.文本();
    // A table with no entries would also have no problems, so an empty one is ruled out
    // separately.
    EXPECT_FALSE(依定义内容表<兑换码表>::实例().列表.empty());
    EXPECT_FALSE(依定义内容表<广告奖励表>::实例().列表.empty());
}

class 广告服务测试 : public 元功能测试 {
  protected:
    void SetUp() override {
        元功能测试::SetUp();
        services::ServiceConfig 配置;
        // With no countdown, an ad counts as watched after a single frame, so the tests need not
        // wait in real time.
        配置.simulated_ad_seconds = 0;
        服务 = &app->scene_root().add_child<Example>(配置);
        app->step(app->fixed_delta());
    }
    // Frames until the condition holds; the worker threads need a moment.
    bool 等到(const std::function<bool()>& 条件) {
        // Gives up after 600 tries of at least 1 ms each. Every try also runs a frame, because
        // results from other threads are handed over there. The condition is read once more at the
        // end, so success on the last try counts.
        for (int i = 0; i < 600 && !条件(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            app->step(app->fixed_delta());
        }
        return 条件();
    }

    Example* 服务 = nullptr;
};

TEST_F(广告服务测试, 看完的广告在主循环的下一帧付奖励) {
    服务->LoadReward();
    // Loading finishes later, so showing has to wait until the ad is there.
    ASSERT_TRUE(等到([this] { return 服务->rewardAd != nullptr; }));
    // Selects reward number 0, the 500 灵石 expected below.
    服务->奖励编号数 = 0;
    服务->ShowReward();
    ASSERT_TRUE(服务->network()->showing());
    app->step(app->fixed_delta());  // the countdown of the test's config is 0
    const int 灵石 = 玩家().灵石;
    // Closing reports the finished watch, but the reward is left for a later frame, as the next
    // two checks show.
    服务->network()->close_pressed();
    EXPECT_EQ(玩家().灵石, 灵石) << "nothing is paid inside the network's callback";
    ASSERT_TRUE(等到([&] { return 玩家().灵石 == 灵石 + 500; }));
    EXPECT_EQ(服务->information, "已经完整观看广告");
    EXPECT_TRUE(等到([this] { return 服务->rewardAd != nullptr; })) << "the next one is loaded";
}

TEST_F(广告服务测试, 没有加载好的广告不会展示) {
    // LoadReward was not called, so there is nothing to show and the call must simply have no
    // effect.
    服务->ShowReward();
    EXPECT_FALSE(服务->network()->showing());
}

TEST(模拟广告, 倒计时没走完就关闭的观看无效) {
    engine::App app(std::make_unique<engine::HeadlessBackend>());
    auto& 网络 = app.scene_root().add_child<services::SimulatedAdNetwork>(5.0f);
    网络.start({});
    std::shared_ptr<services::RewardedVideo> 视频;
    网络.load_rewarded({}, [&](auto v) { 视频 = v; }, {});
    // Atomic because the listener may answer from another thread. -1 means no answer yet, which
    // keeps it apart from the 0 of an invalid watch.
    std::atomic<int> 结果 = -1;
    services::RewardedListener 监听;
    监听.reward = [&](bool 有效, int, const std::string&) { 结果 = 有效 ? 1 : 0; };
    for (int i = 0; i < 100 && !视频; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(视频);
    网络.show(视频, 监听, {}, {});
    for (int i = 0; i < 60; ++i)
        app.step(app.fixed_delta());  // one second of five
    网络.close_pressed();
    // Waits for the answer without stepping the app, so the listener must not depend on further
    // frames.
    for (int i = 0; i < 100 && 结果 < 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(结果, 0);
}

TEST(主线程队列, 其他线程的工作在下一次排空时按顺序运行) {
    services::MainThreadQueue 队列;
    std::vector<int> 顺序;
    // The queue was created on this thread, which therefore counts as its main thread.
    队列.run_on_main_thread([&] { 顺序.push_back(0); });
    EXPECT_EQ(顺序, std::vector<int>{0}) << "the main thread runs at once";
    std::thread 工人([&] {
        // i is captured by value, since the loop has moved on by the time the queued work runs.
        for (int i = 1; i <= 3; ++i)
            队列.run_on_main_thread([&, i] {
                顺序.push_back(i);
                // Posted while draining: runs in the next drain, and the drain is not held up.
                if (i == 3) 队列.run_on_main_thread([&] { 顺序.push_back(4); });
            });
    });
    // Joining first guarantees that all three posts are queued, and that nothing else touches 顺序
    // during the checks.
    工人.join();
    // Just the 0 from the main thread: work posted by the other thread waits until drain is called
    // here.
    EXPECT_EQ(顺序.size(), 1u);
    队列.drain();
    EXPECT_EQ(顺序, (std::vector<int>{0, 1, 2, 3, 4}))
        << "on the main thread a post during the drain runs at once";
}

}  // namespace
