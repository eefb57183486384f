// Property tests over every shipped map: populated for each difficulty with many seeds,
// every enemy and event stands where it may and the authored counts are met; played on the
// realm scene, the piece only ever moves along routes and the clock ends the run on time.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "combat/combatant.h"
#include "data/item_registry.h"
#include "data/map_template.h"
#include "engine/app.h"
#include "engine/log.h"
#include "engine/random.h"
#include "run/map_area.h"
#include "run/map_node.h"
#include "run/map_script.h"
#include "run/realm_scene_fixture.h"
#include "shell/ui_manager.h"

namespace {

const 定义库& 库() {
    return 物品数据管理器::实例().定义();
}

// The map of a template populated in every area, on a scene of its own.
class 布置 {
  public:
    布置(const 地图模板& 模板, int 难度) {
        app.scenes().add("地图", [&](engine::Node& root) {
            地图 = static_cast<地图场景脚本*>(&root.adopt(创建地图(模板, 难度)));
        });
        app.scenes().load_now(0);
        for (auto* 区 : 地图->所有区域)
            区->set_active(true);  // each populates as it shows
    }
    engine::App app;
    地图场景脚本* 地图 = nullptr;
};

TEST(布置Test, EveryEnemyAndEventStandsWhereItMayAndTheCountsAreMet) {
    ASSERT_TRUE(物品数据管理器::实例().初始化().empty());
    ASSERT_GE(库().地图.全部().size(), 6u);
    for (const 地图模板* 模板 : 库().地图.全部()) {
        std::set<std::string> 隐藏;
        for (const auto& 区 : 模板->区域)
            for (const auto& 点 : 区.节点)
                if (!点.隐藏路线.empty()) 隐藏.insert(点.隐藏路线);
        for (int 难度 = 0; 难度 < 3; ++难度) {
            for (std::uint64_t 种子 = 1; 种子 <= 6; ++种子) {
                SCOPED_TRACE(模板->资源名 + " 难度 " + std::to_string(难度) + " 种子 " +
                             std::to_string(种子));
                engine::random::seed(种子);
                布置 b(*模板, 难度);
                int 随机事件 = 0;
                std::set<const 节点类*> 有事件的节点;
                for (auto* 区 : b.地图->所有区域) {
                    const auto& 定义 = *区->定义;
                    int 应有 = 0;
                    for (int n : 定义.敌人数量)
                        应有 += n;
                    for (const auto& 点 : 定义.节点)  // those that always stand on their node
                        应有 += static_cast<int>(点.敌人.size());
                    int 实有 = 0;
                    for (auto* 节点 : 区->逻辑->所有节点) {
                        for (const auto& 敌人 : 节点->节点敌人) {
                            ++实有;
                            EXPECT_NE(节点, b.地图->初始节点);
                            EXPECT_EQ(节点->节点前往场景, nullptr) << 节点->name();
                            EXPECT_FALSE(隐藏.contains(节点->name())) << 节点->name();
                            ASSERT_TRUE(敌人.敌人属性);
                            EXPECT_EQ(敌人.敌人属性->人物名称, 敌人.模板(难度)->模板名称);
                            for (const auto& 功法 : 敌人.敌人属性->已装配功法)
                                EXPECT_GE(功法->等级, 0);
                            for (const auto& 术法 : 敌人.敌人属性->已装配术法)
                                EXPECT_GE(术法->等级, 0);
                        }
                        for (const auto& 事件 : 节点->节点事件) {
                            if (是撤离事件(事件)) continue;
                            ++随机事件;
                            EXPECT_FALSE(区->室内) << 节点->name();
                            EXPECT_TRUE(有事件的节点.insert(节点).second) << 节点->name();
                            EXPECT_NE(std::ranges::find(模板->所有事件, 事件),
                                      模板->所有事件.end());
                        }
                    }
                    EXPECT_EQ(实有, 应有) << 定义.名称;
                    // One line per route, each drawn once.
                    std::size_t 路线 = 0;
                    for (auto* 节点 : 区->逻辑->所有节点)
                        路线 += 节点->可前往节点组.size();
                    EXPECT_EQ(区->逻辑->线条列表.size() * 2, 路线) << 定义.名称;
                }
                const int 可放 =
                    static_cast<int>(std::min(b.地图->所有节点.size(), 模板->所有事件.size()));
                EXPECT_GE(随机事件, std::min(难度 + 1, 可放));
                EXPECT_LE(随机事件, std::min(难度 + 2, 可放));
            }
        }
    }
}

// Taps nodes at random, neighbours or not, and checks every arrival against the routes;
// then lets the clock run out.
TEST_F(幻境场景测试, ThePieceOnlyEverMovesAlongRoutesAndTheClockEndsTheRunOnTime) {
    幻境场景表 表;
    ASSERT_TRUE(幻境场景表::加载(幻境场景表::默认文件(), 表).empty());
    int 第几个 = 0;
    for (const 幻境数据* 幻境 : 库().幻境.全部()) {
        if (!幻境->地图预制体) continue;
        for (int 难度 = 0; 难度 < 3; ++难度) {
            if (!幻境->提供难度(难度)) continue;
            SCOPED_TRACE(幻境->地图名称 + " 难度 " + std::to_string(难度));
            进入幻境(幻境, 难度, static_cast<std::uint64_t>(7 + 难度));
            EXPECT_EQ(管理器->地图难度, 难度);
            const float 全时 = 管理器->剩余时间 + 4.0f / 60;
            EXPECT_FLOAT_EQ(全时, 表.难度时间[static_cast<std::size_t>(难度)] +
                                      static_cast<float>(玩家().额外时间));
            // One walk a realm keeps the test quick; the routes differ by realm, not by
            // difficulty.
            const int 步数 = 第几个++ % 3 == 0 ? 6 : 0;
            const auto& 节点组 = 管理器->当前场景->逻辑->所有节点;
            for (int 步 = 0; 步 < 步数; ++步) {
                节点类* 起点 = 管理器->当前节点;
                auto* 点 = 节点组[static_cast<std::size_t>(
                    engine::random::range(0, static_cast<int>(节点组.size())))];
                if (!点->active_in_hierarchy()) continue;
                点击节点(*点);
                等到停下();
                if (auto* 界面 = UI管理器::_instance(); 界面->当前面板) 界面->关闭面板();
                const auto& 邻 = 起点->可前往节点组;
                const bool 是邻居 = std::ranges::find(邻, 点) != 邻.end();
                EXPECT_EQ(管理器->当前节点, 是邻居 ? 点 : 起点)
                    << 起点->name() << " → " << 点->name();
            }
            // The run fails on the first frame after the time is up.
            float 经过 = 全时 - 管理器->剩余时间;
            while (!管理器->失败 && 经过 < 2000) {
                帧(2.0f);
                经过 += 2.0f;
            }
            EXPECT_TRUE(管理器->失败);
            EXPECT_GE(经过, 全时);
            EXPECT_LE(经过, 全时 + 4.01f);
        }
    }
}

}  // namespace

namespace {

// Placement with nowhere to stand says so and goes on, instead of drawing for ever; kinds
// and counts that do not pair up place nothing.
TEST(布置Test, PlacementWithNoEligibleNodeNamesTheAreaAndGoesOn) {
    ASSERT_TRUE(物品数据管理器::实例().初始化().empty());
    const auto* 灵狐 = 库().查找<EnemyTemplateGroup>("灵狐");
    ASSERT_NE(灵狐, nullptr);
    地图区域 区("断崖");
    地图区域 远方("远方");
    auto& 逻辑 = 区.add_child<场景逻辑>();
    for (const char* 名 : {"甲", "乙"}) {
        auto& 节点 = 区.add_child<节点类>(名);
        节点.节点前往场景 = &远方;  // a passage: no enemy waits on one
        逻辑.所有节点.push_back(&节点);
    }
    逻辑.所有敌人 = {灵狐};
    逻辑.敌人数量 = {2};
    engine::log::Capture 日志;
    逻辑.随机分布敌人(0);
    EXPECT_TRUE(日志.contains("区域 断崖 没有可放置敌人的节点，敌人未放置"));
    for (auto* 节点 : 逻辑.所有节点)
        EXPECT_TRUE(节点->节点敌人.empty());

    逻辑.所有节点[0]->节点前往场景 = nullptr;
    逻辑.敌人数量 = {2, 1};
    逻辑.随机分布敌人(0);
    EXPECT_TRUE(日志.contains("敌人种类与数量数组不匹配！"));
    EXPECT_TRUE(逻辑.所有节点[0]->节点敌人.empty());
    逻辑.敌人数量 = {2};
    逻辑.随机分布敌人(0);
    EXPECT_EQ(逻辑.所有节点[0]->节点敌人.size(), 2u);  // the one node left takes both
    区.tear_down();
}

}  // namespace
