#include <gtest/gtest.h>

#include "engine/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "inventory/backpack_side.h"
#include "inventory/hover_zones.h"
#include "inventory/item_detail_box.h"
#include "storage_screen_fixture.h"

namespace {

class 拖放测试 : public 储物界面测试 {
  protected:
    const 物品数据& 铁精 = 定义.新定义("铁精", 1, 3, 1, 1, 100);
    const 物品数据& 灵草 = 定义.新定义("灵草", 1, 1, 1, 0, 10);
    const 物品数据& 玉璧 = 定义.新定义("古玉璧", 2, 2, 11, 4, 2000);

    void 直线拖动全部网格();
    engine::Widget& 旋转区() { return *面板->背包面板->旋转按钮; }
    engine::Widget& 丢弃区() { return *面板->背包面板->丢弃按钮; }
    engine::Color 色图颜色() {
        auto* 图 = dynamic_cast<engine::Image*>(控制器().色图());
        return 图 ? 图->color() : engine::Color{-1, -1, -1, -1};
    }
};

TEST_F(拖放测试, 拖过旋转区后放到背包格子上物品转好落在那里) {
    物品实例& 铁 = 放入(玩家->一号仓库, 铁精, 0, 0);
    打开仓库();
    按下(图标中心(仓库(), 铁));
    移到(格中心(背包(), 0, 0));
    ASSERT_TRUE(控制器().拖拽中());
    ASSERT_NE(控制器().虚影(), nullptr);
    EXPECT_EQ(色图颜色(), (engine::Color{0, 1, 0, 0.3f}));
    ASSERT_TRUE(旋转区().active_self()) << "the rotation zone shows while dragging";
    engine::Widget& 区底 = *面板->背包面板->拖拽区底;
    EXPECT_TRUE(区底.active_self()) << "and covers the title bar's buttons";
    移到(中心(旋转区()));
    EXPECT_TRUE(控制器().待旋转());
    EXPECT_EQ(控制器().虚影()->rotation(), 90.0f);
    EXPECT_FALSE(铁.是否旋转) << "the item itself turns only when dropped";
    移到(格中心(背包(), 1, 1));
    EXPECT_EQ(色图颜色(), (engine::Color{0, 1, 0, 0.3f}));
    松开(格中心(背包(), 1, 1));

    EXPECT_TRUE(玩家->一号仓库.empty());
    ASSERT_EQ(玩家->玩家背包.size(), 1u);
    EXPECT_EQ(玩家->玩家背包[0].get(), &铁);
    EXPECT_TRUE(铁.是否旋转);
    EXPECT_EQ(std::tie(铁.起始行, 铁.起始列, 铁.当前宽度), std::tuple(1, 1, 3));
    EXPECT_TRUE(网格一致(仓库()));
    EXPECT_TRUE(网格一致(背包()));
    EXPECT_EQ(控制器().虚影(), nullptr);
    EXPECT_EQ(控制器().色图(), nullptr);
    EXPECT_FALSE(控制器().拖拽中());
    帧();
    EXPECT_FALSE(旋转区().active_self());
    EXPECT_FALSE(区底.active_self());
}

TEST_F(拖放测试, R键与长物品虚影的偏移) {
    物品实例& 铁 = 放入(玩家->一号仓库, 铁精, 0, 0);
    打开仓库();
    const engine::Vec2 起点 = 图标中心(仓库(), 铁);
    按下(起点);
    const engine::Vec2 指针 = 起点 + engine::Vec2{0, -60};
    移到(指针);
    engine::Widget* 虚影 = 控制器().虚影();
    ASSERT_NE(虚影, nullptr);
    // The ghost's centre sits 180 units above the finger, and below it once turned.
    EXPECT_NEAR(中心(*虚影).y - 指针.y, 180, 0.5);
    输入().press_key("r");
    移到(指针);
    EXPECT_TRUE(控制器().待旋转());
    EXPECT_EQ(虚影->rotation(), 90.0f);
    EXPECT_NEAR(中心(*虚影).y - 指针.y, -180, 0.5);
    输入().press_key("r");
    移到(指针);
    EXPECT_FALSE(控制器().待旋转());
    松开(指针);  // over its own middle cell: one row down, untouched by the two turns
    EXPECT_EQ(std::tie(铁.起始行, 铁.起始列, 铁.是否旋转), std::tuple(1, 0, false));

    // A square item never turns.
    物品实例& 玉 = 放入(玩家->玩家背包, 玉璧, 0, 0);
    背包().刷新容器();
    按下(图标中心(背包(), 玉));
    移到(格中心(背包(), 2, 2));
    输入().press_key("r");
    移到(格中心(背包(), 2, 2));
    移到(中心(旋转区()));
    EXPECT_FALSE(控制器().待旋转());
    松开(中心(旋转区()));
}

// The drop lands where the finger lifts: also when it comes back to the very point it
// pressed, and when it lifts somewhere else in the frame it last moved.
TEST_F(拖放测试, 松手处就是落点_回到按下处或松手时才移开也一样) {
    物品实例& 草 = 放入(玩家->一号仓库, 灵草, 0, 0);
    打开仓库();
    const engine::Vec2 起点 = 图标中心(仓库(), 草);
    按下(起点);
    移到(格中心(仓库(), 2, 2));
    ASSERT_TRUE(控制器().拖拽中());
    移到(起点);
    松开(起点);
    EXPECT_EQ(std::tie(草.起始行, 草.起始列), std::tuple(0, 0)) << "back where it was pressed";

    按下(图标中心(仓库(), 草));
    移到(格中心(仓库(), 2, 2));
    松开(格中心(仓库(), 3, 4));  // no move event reached the last cell
    EXPECT_EQ(std::tie(草.起始行, 草.起始列), std::tuple(3, 4));
    EXPECT_TRUE(网格一致(仓库()));
}

TEST_F(拖放测试, 单击开简介框双击送到背包隔太久是两次单击) {
    物品实例& 草 = 放入(玩家->一号仓库, 灵草, 0, 0);
    草.物品价值 = 12;
    打开仓库();
    const engine::Vec2 位置 = 图标中心(仓库(), 草);
    点击(位置);
    auto* 框 = dynamic_cast<物品简介框逻辑*>(控制器().简介框());
    ASSERT_NE(框, nullptr);
    EXPECT_EQ(框->物品名称->text(), "灵草(练气)");
    EXPECT_EQ(框->物品品质->text(), "<color=#869A64>良品</color>");
    EXPECT_EQ(框->物品次数->text(), "");
    EXPECT_FALSE(框->find("次数标签")->active_self()) << "no label without a count";
    EXPECT_EQ(框->物品价值->text(), "12");
    点击(位置);
    EXPECT_EQ(控制器().简介框(), nullptr) << "the second tap opens no new box";
    EXPECT_TRUE(玩家->一号仓库.empty());
    ASSERT_EQ(玩家->玩家背包.size(), 1u);
    EXPECT_TRUE(网格一致(仓库()));
    EXPECT_TRUE(网格一致(背包()));

    // From the backpack a double tap sends it back to the warehouse.
    const engine::Vec2 背包位置 = 图标中心(背包(), 草);
    帧(90);
    点击(背包位置);
    帧(70);  // more than a second between the taps: two single taps
    点击(背包位置);
    EXPECT_EQ(玩家->玩家背包.size(), 1u);
    EXPECT_NE(控制器().简介框(), nullptr);
    点击(背包位置);
    EXPECT_EQ(玩家->一号仓库.size(), 1u);
}

// Closing a detail box by tapping beside it, or tapping another item, and then at once
// double-tapping an item is a double tap on that item.
TEST_F(拖放测试, 先点别处再双击物品仍送到背包) {
    物品实例& 草 = 放入(玩家->一号仓库, 灵草, 0, 0);
    物品实例& 铁 = 放入(玩家->一号仓库, 铁精, 0, 1);
    打开仓库();
    for (const engine::Vec2 先点 : {格中心(仓库(), 5, 5), 图标中心(仓库(), 铁)}) {
        SCOPED_TRACE(先点.x);
        const engine::Vec2 位置 = 图标中心(仓库(), 草);
        点击(先点);
        点击(位置);
        点击(位置);
        ASSERT_EQ(玩家->玩家背包.size(), 1u) << "the double tap went through";
        EXPECT_EQ(玩家->玩家背包[0].get(), &草);
        EXPECT_EQ(控制器().简介框(), nullptr);
        // Back to the warehouse for the next row.
        背包().转移物品(草, 仓库());
        帧(90);
    }
}

// The back key closes the item's detail box first, the storage with the next press.
TEST_F(拖放测试, 返回键先关简介框再关仓库) {
    物品实例& 草 = 放入(玩家->一号仓库, 灵草, 0, 0);
    打开仓库();
    点击(图标中心(仓库(), 草));
    ASSERT_NE(控制器().简介框(), nullptr);
    输入().press_back();
    帧(2);
    EXPECT_EQ(控制器().简介框(), nullptr);
    EXPECT_EQ(管理器->当前面板, 面板);
    输入().press_back();
    帧(2);
    EXPECT_EQ(管理器->当前面板, nullptr);
    EXPECT_EQ(玩家->一号仓库.size(), 1u);
}

TEST_F(拖放测试, 未揭示的物品不能拖也不开简介框) {
    // Worth so much that it stays hidden for the whole test.
    物品实例& 草 = 放入(玩家->一号仓库, 定义.新定义("藏宝", 1, 1, 11, 5, 9000), 0, 0, false);
    打开仓库();
    const engine::Vec2 位置 = 图标中心(仓库(), 草);
    点击(位置);
    EXPECT_EQ(控制器().简介框(), nullptr);
    帧(70);
    按下(位置);
    移到(格中心(背包(), 0, 0));
    EXPECT_FALSE(控制器().拖拽中());
    EXPECT_EQ(控制器().虚影(), nullptr);
    松开(格中心(背包(), 0, 0));
    EXPECT_EQ(玩家->一号仓库.size(), 1u);
}

TEST_F(拖放测试, 放到丢弃区物品消失) {
    物品实例& 草 = 放入(玩家->一号仓库, 灵草, 0, 0);
    打开仓库();
    按下(图标中心(仓库(), 草));
    移到(格中心(背包(), 0, 0));
    移到(中心(丢弃区()));
    EXPECT_EQ(色图颜色(), (engine::Color{0, 0, 0, 0})) << "no cell under the finger";
    EXPECT_EQ(dynamic_cast<engine::Image&>(丢弃区()).color(), (engine::Color{1, 0, 0, 0.3f}));
    松开(中心(丢弃区()));
    EXPECT_TRUE(玩家->一号仓库.empty());
    EXPECT_TRUE(玩家->玩家背包.empty());
    EXPECT_TRUE(网格一致(仓库()));
}

TEST_F(拖放测试, 伸出的物品使色图变红且放下无效) {
    物品实例& 玉 = 放入(玩家->一号仓库, 玉璧, 0, 0);
    物品实例& 铁 = 放入(玩家->玩家背包, 铁精, 0, 1);  // column 1, rows 0-2
    打开仓库();
    按下(图标中心(仓库(), 玉));
    移到(格中心(背包(), 1, 0));  // rows 1-2, columns 0-1: the ore sticks out above
    EXPECT_EQ(色图颜色(), (engine::Color{1, 0, 0, 0.3f}));
    松开(格中心(背包(), 1, 0));
    EXPECT_EQ(玩家->一号仓库.size(), 1u);
    EXPECT_EQ(std::tie(玉.起始行, 玉.起始列), std::tuple(0, 0));
    EXPECT_EQ(std::tie(铁.起始行, 铁.起始列), std::tuple(0, 1));
    EXPECT_TRUE(网格一致(背包()));
}

TEST_F(拖放测试, 交换放不回原处时色图变红且什么都不动) {
    // The slab leaves a 2-wide, 3-high hole in an otherwise full backpack. Turned, it
    // would cover the casket's row of three, a herb and a 2-wide talisman; the talisman
    // would find no 2-wide place in the hole, so the swap is refused before anything moves.
    玩家->命匣宽高 = {{3, 2}};
    const 物品数据& 石碑 = 定义.新定义("古碑", 2, 3, 11, 3, 500);
    const 物品数据& 横笛 = 定义.新定义("横笛", 3, 1);
    const 物品数据& 符纸 = 定义.新定义("符纸", 2, 1);
    物品实例& 碑 = 放入(玩家->玩家背包, 石碑, 0, 0);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (r >= 3 || c >= 2) 放入(玩家->玩家背包, 灵草, r, c);
    放入(玩家->玩家命匣, 横笛, 0, 0);
    放入(玩家->玩家命匣, 灵草, 1, 0);
    放入(玩家->玩家命匣, 符纸, 1, 1);
    打开仓库();
    容器类& 命匣 = *面板->玩家命匣;
    按下(图标中心(背包(), 碑));
    移到(格中心(命匣, 0, 0));
    EXPECT_EQ(色图颜色(), (engine::Color{1, 0, 0, 0.3f})) << "unturned it does not fit at all";
    输入().press_key("r");
    移到(格中心(命匣, 0, 0));
    ASSERT_TRUE(控制器().待旋转());
    EXPECT_TRUE(命匣.检查是否可拖拽放置(0, 0, 碑, true));
    EXPECT_EQ(色图颜色(), (engine::Color{1, 0, 0, 0.3f}));
    松开(格中心(命匣, 0, 0));
    EXPECT_EQ(玩家->玩家命匣.size(), 3u);
    EXPECT_EQ(玩家->玩家背包.size(), 20u);
    EXPECT_EQ(std::tie(碑.起始行, 碑.起始列, 碑.是否旋转), std::tuple(0, 0, false));
    EXPECT_TRUE(网格一致(背包()));
    EXPECT_TRUE(网格一致(命匣));
}

TEST_F(拖放测试, 悬停页按钮换页后放下物品进入新页且背包网格同步) {
    玩家->仓库等级 = 1;
    物品实例& 草 = 放入(玩家->一号仓库, 灵草, 0, 0);
    物品实例& 铁 = 放入(玩家->玩家背包, 铁精, 0, 0);
    打开仓库();
    engine::Widget& 二号按钮 = *面板->仓库按钮组[1];
    ASSERT_TRUE(二号按钮.active_self());
    EXPECT_FALSE(面板->仓库按钮组[2]->active_self());

    按下(图标中心(仓库(), 草));
    移到(格中心(仓库(), 2, 2));
    移到(中心(二号按钮));
    EXPECT_EQ(面板->当前容器名称->text(), "二号仓库");
    EXPECT_TRUE(控制器().已切换仓库());
    移到(格中心(仓库(), 3, 3));
    松开(格中心(仓库(), 3, 3));
    EXPECT_TRUE(玩家->一号仓库.empty());
    ASSERT_EQ(玩家->二号仓库.size(), 1u);
    EXPECT_EQ(std::tie(草.起始行, 草.起始列), std::tuple(3, 3));
    EXPECT_TRUE(网格一致(仓库()));

    // From the backpack through a page switch: the backpack grid is redrawn as well.
    按下(图标中心(背包(), 铁));
    移到(格中心(仓库(), 0, 0));
    移到(中心(*面板->仓库按钮组[0]));
    EXPECT_EQ(面板->当前容器名称->text(), "一号仓库");
    移到(格中心(仓库(), 0, 4));
    松开(格中心(仓库(), 0, 4));
    EXPECT_EQ(玩家->一号仓库.size(), 1u);
    EXPECT_TRUE(玩家->玩家背包.empty());
    EXPECT_TRUE(网格一致(背包()));
    EXPECT_EQ(背包().物品图标组.size(), 0u);
    EXPECT_EQ(背包().占用者(0, 0), nullptr);
}

// Opened for an item near the top or the bottom edge, the box never reaches past an edge:
// its name on top and its buttons below stay in sight.
TEST_F(拖放测试, 简介框靠近屏幕上下边时的位置) {
    物品实例& 上 = 放入(玩家->一号仓库, 灵草, 0, 0);
    物品实例& 下 = 放入(玩家->玩家背包, 灵草, 4, 4);
    打开仓库();
    auto 在屏幕内 = [](engine::Widget& 框) {
        const engine::Rect r = 框.screen_rect();
        EXPECT_GE(r.x, 10);
        EXPECT_GE(r.y, 10);
        EXPECT_LE(r.x + r.w, engine::Screen::width() - 10 + 0.01f);
        EXPECT_LE(r.y + r.h, engine::Screen::height() - 10 + 0.01f);
    };
    点击(图标中心(仓库(), 上));
    engine::Widget* 框 = 控制器().简介框();
    ASSERT_NE(框, nullptr);
    在屏幕内(*框);
    帧(70);
    点击(图标中心(背包(), 下));
    框 = 控制器().简介框();
    ASSERT_NE(框, nullptr);
    // Opened for an icon on the right, the box lies to its left.
    EXPECT_LT(中心(*框).x, 图标中心(背包(), 下).x);
    在屏幕内(*框);
}

TEST_F(拖放测试, 批量模式下点图标勾选待售) {
    物品实例& 草 = 放入(玩家->一号仓库, 灵草, 0, 0);
    打开仓库();
    控制器().设置批量模式(true);
    帧();
    物品逻辑& 图 = *仓库().图标(草);
    EXPECT_TRUE(图.toggle->active_self());
    点击(图标中心(仓库(), 草));
    EXPECT_EQ(玩家->待售出物品, std::vector<物品实例*>{&草});
    EXPECT_EQ(控制器().简介框(), nullptr) << "the controller leaves batch input alone";
    点击(图标中心(仓库(), 草));
    EXPECT_TRUE(玩家->待售出物品.empty());
    点击(图标中心(仓库(), 草));
    控制器().设置批量模式(false);
    帧();
    EXPECT_FALSE(图.toggle->active_self());
    EXPECT_TRUE(玩家->待售出物品.empty()) << "hiding the box unticks it";
}

TEST_F(拖放测试, 拖着物品停在滚动区时列表滚动法宝袋只收法宝) {
    物品实例& 草 = 放入(玩家->一号仓库, 灵草, 0, 0);
    打开仓库();
    engine::ScrollView& 列表 = *面板->滚动视图;
    EXPECT_FLOAT_EQ(列表.vertical_normalized_position(), 1);
    按下(图标中心(仓库(), 草));
    移到(格中心(仓库(), 1, 1));
    ASSERT_TRUE(面板->下滚按钮->active_self());
    移到(中心(*面板->下滚按钮), 30);
    const float 半秒后 = 列表.vertical_normalized_position();
    EXPECT_NEAR(半秒后, 1 - 0.6f * 29 * 帧长, 0.05f);
    移到(中心(*面板->上滚按钮), 30);
    EXPECT_GT(列表.vertical_normalized_position(), 半秒后);

    容器类& 法宝袋 = *面板->玩家法宝袋;
    移到(格中心(法宝袋, 0, 0));
    EXPECT_EQ(色图颜色(), (engine::Color{1, 0, 0, 0.3f})) << "a herb is no treasure";
    松开(格中心(法宝袋, 0, 0));
    EXPECT_TRUE(玩家->玩家法宝袋.empty());
    EXPECT_FALSE(面板->下滚按钮->active_self());
}

// The zones sit where no straight drag between two grids passes: an item dragged in a line
// from any grid to any other arrives as it was, never turned and never over the discard
// zone on the way. Each pair is tried between far corners, so the lines fan out across the
// whole screen: on the storage screen at home and on the run's container panel.
void 拖放测试::直线拖动全部网格() {
    const 物品数据& 剑 = 定义.新定义("飞剑", 2, 1, 物品类别::法宝);
    打开仓库();
    struct 网格 {
        const char* 名称;
        容器类* 容器;
        物品列表* 列表;
        格子位置 两角[2];  // where a 2 × 1 item fits, top-left and bottom-right
    };
    const 网格 网格表[] = {
        {"仓库", &仓库(), &玩家->一号仓库, {{0, 0}, {4, 4}}},
        {"背包", &背包(), &玩家->玩家背包, {{0, 0}, {4, 3}}},
        {"命匣", 面板->玩家命匣, &玩家->玩家命匣, {{0, 0}, {1, 0}}},
        {"法宝袋", 面板->玩家法宝袋, &玩家->玩家法宝袋, {{0, 0}, {0, 1}}},
    };
    // One sword, moved to where each drag starts: it stays alive between the drags, so no
    // grid ever holds an item that is gone.
    std::unique_ptr<物品实例> 剑实例 = 新物品(剑);
    auto 放到 = [&](const 网格& g, 格子位置 位置) {
        for (const 网格& 有 : 网格表)
            if (!有.列表->empty()) {
                剑实例 = std::move(有.列表->back());
                有.列表->pop_back();
            }
        剑实例->起始行 = 位置.行;
        剑实例->起始列 = 位置.列;
        g.列表->push_back(std::move(剑实例));
        面板->刷新面板();
        帧();
        return std::ref(*g.列表->back());
    };
    for (const 网格& 起 : 网格表)
        for (const 网格& 终 : 网格表) {
            if (&起 == &终) continue;
            for (格子位置 从 : 起.两角)
                for (格子位置 到 : 终.两角) {
                    const std::string 情形 = std::string(起.名称) + "→" + 终.名称;
                    物品实例& 物品 = 放到(起, 从);
                    const engine::Vec2 起点 = 图标中心(*起.容器, 物品);
                    const engine::Vec2 终点 = 格中心(*终.容器, 到.行, 到.列);
                    按下(起点);
                    const int 步数 = static_cast<int>(engine::distance(起点, 终点) / 15) + 1;
                    for (int i = 1; i <= 步数; ++i) {
                        const engine::Vec2 p = 起点 + (终点 - 起点) * (float(i) / float(步数));
                        移到(p, 1);
                        ASSERT_TRUE(控制器().拖拽中()) << 情形;
                        EXPECT_FALSE(控制器().待旋转())
                            << 情形 << " turned at " << p.x << "," << p.y;
                        EXPECT_FALSE(面板->背包面板->丢弃按钮->IsPointInDropZone(p))
                            << 情形 << " over the discard zone at " << p.x << "," << p.y;
                    }
                    松开(终点);
                    ASSERT_EQ(终.列表->size(), 1u) << 情形;
                    EXPECT_FALSE((*终.列表)[0]->是否旋转) << 情形;
                    EXPECT_EQ(std::tie((*终.列表)[0]->起始行, (*终.列表)[0]->起始列),
                              std::tie(到.行, 到.列))
                        << 情形;
                }
        }
}

TEST_F(拖放测试, 两个网格之间直线拖动不经过旋转区和丢弃区) {
    直线拖动全部网格();
}

class 幻境拖放测试 : public 拖放测试 {
  protected:
    幻境拖放测试() { 场景序号 = 2; }
};

TEST_F(幻境拖放测试, 容器面板的网格之间直线拖动不经过旋转区和丢弃区) {
    直线拖动全部网格();
    ASSERT_FALSE(面板->场景隐藏按钮组.empty());
    EXPECT_FALSE(面板->场景隐藏按钮组.front()->active_self()) << "the panel is the run's";
}

}  // namespace
