// A life's first runs on 青岚山谷 试炼 (地图模板::初入局数) place the areas' 初入敌人数量:
// over many seeds the start area holds only enemies a new cultivator's loadout beats
// without pills, an evacuation lies a route or two from the start, and a run after the
// window places the authored counts.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "combat/duel_support.h"
#include "data/enemy_template.h"
#include "data/item_registry.h"
#include "data/map_template.h"
#include "engine/app.h"
#include "engine/random.h"
#include "run/map_area.h"
#include "run/map_enemy.h"
#include "run/map_node.h"
#include "run/map_script.h"

namespace {

const 地图模板& 青岚山谷() {
    const auto* 地图 = 物品数据管理器::实例().定义().查找<地图模板>("青岚山谷");
    EXPECT_NE(地图, nullptr);
    return *地图;
}

// The start area of the map placed for 试炼 with that seed: each enemy kind's count there,
// the templates the piece can walk to (the boss behind the key apart), and the fewest
// routes from the start to an evacuation.
struct 起始区域 {
    std::map<std::string, int> 数量;
    std::set<const 敌人模板*> 可遇;
    int 撤离步数 = -1;
};

起始区域 布置起始区域(std::uint64_t 种子, bool 初入) {
    engine::random::seed(种子);
    engine::App app;
    地图场景脚本* 地图 = nullptr;
    app.scenes().add("地图", [&](engine::Node& root) {
        地图 = static_cast<地图场景脚本*>(&root.adopt(创建地图(青岚山谷(), 0, 初入)));
    });
    app.scenes().load_now(0);
    起始区域 区;
    std::set<const 节点类*> 封印;
    for (auto* 节点 : 地图->初始场景->逻辑->所有节点)
        if (节点->钥匙路线) 封印.insert(节点->钥匙路线);
    for (auto* 节点 : 地图->初始场景->逻辑->所有节点)
        for (const auto& 敌人 : 节点->节点敌人) {
            ++区.数量[敌人.模板(0)->模板名称];
            if (!封印.contains(节点)) 区.可遇.insert(敌人.模板(0));
        }
    std::map<const 节点类*, int> 步数{{地图->初始节点, 0}};
    std::vector<const 节点类*> 待走{地图->初始节点};
    for (std::size_t i = 0; i < 待走.size() && 区.撤离步数 < 0; ++i) {
        for (const auto& 事件 : 待走[i]->节点事件)
            if (是撤离事件(事件)) 区.撤离步数 = 步数[待走[i]];
        for (const auto* 邻 : 待走[i]->可前往节点组)
            if (步数.try_emplace(邻, 步数[待走[i]] + 1).second) 待走.push_back(邻);
    }
    return 区;
}

// The counts an area's definition asks for, by enemy name, with those always on a node.
std::map<std::string, int> 应有数量(const 地图区域定义& 定义, const std::vector<int>& 数量) {
    std::map<std::string, int> 表;
    for (std::size_t i = 0; i < 定义.所有敌人.size(); ++i)
        if (数量[i] > 0) 表[定义.所有敌人[i]->敌人组.front()->模板名称] += 数量[i];
    for (const auto& 点 : 定义.节点)
        for (const auto* 组 : 点.敌人)
            ++表[组->敌人组.front()->模板名称];
    return 表;
}

struct 初入Test : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(物品数据管理器::实例().初始化().empty()); }
};

TEST_F(初入Test, TheWindowCoversTheFirstRunsOnTrialOnly) {
    const 地图模板& 地图 = 青岚山谷();
    ASSERT_GT(地图.初入局数, 1) << "the first runs, not only the first";
    struct 例 {
        int 难度, 已入;
        bool 初入;
    };
    for (const 例& c : {例{0, 0, true}, 例{0, 地图.初入局数 - 1, true}, 例{0, 地图.初入局数, false},
                        例{0, 地图.初入局数 + 1, false}, 例{1, 0, false}, 例{2, 0, false}})
        EXPECT_EQ(初入布置(地图, c.难度, c.已入), c.初入) << c.难度 << " " << c.已入;
}

TEST_F(初入Test, TheFirstRunsPlaceOnlyWhatANewLoadoutBeatsAndAnExitNearTheStart) {
    const 地图区域定义& 定义 = *青岚山谷().查找区域(青岚山谷().初始场景);
    ASSERT_EQ(定义.初入敌人数量.size(), 定义.所有敌人.size());
    const auto 应有 = 应有数量(定义, 定义.初入敌人数量);
    std::set<const 敌人模板*> 可遇;
    for (std::uint64_t 种子 = 1; 种子 <= 10; ++种子) {
        SCOPED_TRACE("种子 " + std::to_string(种子));
        const 起始区域 区 = 布置起始区域(种子, 初入布置(青岚山谷(), 0, 0));
        EXPECT_EQ(区.数量, 应有);
        EXPECT_GE(区.撤离步数, 0);
        EXPECT_LE(区.撤离步数, 2);
        可遇.insert(区.可遇.begin(), 区.可遇.end());
    }
    ASSERT_FALSE(可遇.empty());
    // A new life's loadout: the starter technique and spells the guide has it buy, unlearned
    // levels, level 1, full health and no pills.
    玩家数据 玩家;
    ASSERT_TRUE(玩家.登记为实例());
    战斗管理器 管理器;
    管理器.make_live_root();
    const 玩家配置 新人{.等级 = 1, .功法 = {"引气诀"}, .术法 = {"火球术", "金刚符"}};
    for (const 敌人模板* 模板 : 可遇) {
        int 胜 = 0;
        const int 场数 = 20;
        for (int i = 0; i < 场数; ++i) {
            engine::random::seed(static_cast<std::uint64_t>(1000 + i));
            准备玩家(玩家, 新人);
            地图敌人 敌人 = 地图敌人::按模板(*模板);
            管理器.战斗初始化(敌人);
            胜 += 打到结束(管理器, 0.1f).胜利 ? 1 : 0;
            管理器.放下战斗();
        }
        EXPECT_GE(胜, 场数 * 4 / 5) << 模板->资源名;
    }
}

TEST_F(初入Test, ARunAfterTheWindowPlacesTheAuthoredCounts) {
    const 地图区域定义& 定义 = *青岚山谷().查找区域(青岚山谷().初始场景);
    const auto 应有 = 应有数量(定义, 定义.敌人数量);
    ASSERT_NE(应有, 应有数量(定义, 定义.初入敌人数量)) << "the window changes something";
    for (std::uint64_t 种子 = 1; 种子 <= 10; ++种子) {
        SCOPED_TRACE("种子 " + std::to_string(种子));
        EXPECT_EQ(布置起始区域(种子, 初入布置(青岚山谷(), 0, 青岚山谷().初入局数)).数量, 应有);
    }
}

}  // namespace
