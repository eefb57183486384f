#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/button.h"
#include "engine/ui/confirm_dialog.h"
#include "engine/ui/text.h"
#include "inventory/backpack_side.h"
#include "inventory/hover_zones.h"
#include "inventory/item_detail_box.h"
#include "inventory/status_bar.h"
#include "inventory/storage_buttons.h"
#include "storage_screen_fixture.h"

namespace {

class 储物面板测试 : public 储物界面测试 {
  protected:
    const 物品数据& 灵草 = 定义.新定义("灵草", 1, 1, 1, 0, 10);
    const 物品数据& 玉璧 = 定义.新定义("古玉璧", 2, 2, 11, 4, 2000);
};

TEST_F(储物面板测试, 储物袋按钮打开一号仓库换页清空批量选择) {
    玩家->仓库等级 = 2;
    auto& 按钮 = 面板层->add_child<储物袋按钮>();
    // Anchors and pivot at the origin with a size of 100 × 100 put the button's centre at (50,
    // 50), where the test clicks.
    按钮.set_anchors({0, 0}, {0, 0});
    按钮.set_pivot({0, 0});
    按钮.set_size_delta({100, 100});
    帧();
    点击({50, 50});
    EXPECT_EQ(管理器->当前面板, 面板);
    EXPECT_EQ(面板->当前容器名称->text(), "仓库");
    EXPECT_TRUE(仓库().显示中(玩家->一号仓库));
    EXPECT_EQ(std::pair(仓库().列数(), 仓库().行数()), std::pair(6, 20));
    // These sizes come from the single-entry size lists set in the base fixture, 5 × 5 and 2 × 2.
    EXPECT_EQ(std::pair(背包().列数(), 背包().行数()), std::pair(5, 5));
    EXPECT_EQ(std::pair(面板->玩家命匣->列数(), 面板->玩家命匣->行数()), std::pair(2, 2));
    // Warehouse level 2 must leave three page buttons active: pages 0, 1 and 2.
    int 可见 = 0;
    for (auto* 页 : 面板->仓库按钮组)
        可见 += 页->active_self();
    EXPECT_EQ(可见, 3);
    // The page shown is told apart: its button keeps its colour, the others are faded.
    const auto 亮着 = [&](int 页) { return 面板->仓库按钮组[页]->color().a == 1; };
    EXPECT_TRUE(亮着(0));
    EXPECT_FALSE(亮着(1));

    放入(玩家->三号仓库, 灵草, 0, 0);
    // The selection is filled by hand, without batch mode, to show that changing page clears it in
    // any case.
    玩家->待售出物品.push_back(玩家->三号仓库[0].get());
    点击(中心(*面板->仓库按钮组[2]));
    EXPECT_TRUE(亮着(2));
    EXPECT_FALSE(亮着(0));
    EXPECT_EQ(面板->当前容器名称->text(), "三号仓库");
    EXPECT_TRUE(仓库().显示中(玩家->三号仓库));
    EXPECT_EQ(仓库().物品图标组.size(), 1u);
    EXPECT_TRUE(玩家->待售出物品.empty());
}

TEST_F(储物面板测试, 临时仓库标题与隐藏页按钮关闭时解除主网格) {
    放入(玩家->临时仓库, 灵草, 0, 0);
    打开仓库();
    点击(中心(*面板->bind<engine::Button>("临时仓库按钮")));
    EXPECT_EQ(面板->当前容器名称->text(), "临时仓库不会保存 请及时取出物品");
    EXPECT_TRUE(仓库().显示中(玩家->临时仓库));
    for (auto* 页 : 面板->仓库按钮组)
        EXPECT_FALSE(页->active_self());
    管理器->关闭面板();
    帧();
    EXPECT_EQ(面板->当前容器名称->text(), "");
    // A closed panel lets go of the list: the grid has width 0 and no items, while the player's
    // list still owns its one item.
    EXPECT_EQ(仓库().容器格子宽, 0);
    EXPECT_TRUE(仓库().容器内物品().empty());
    EXPECT_EQ(玩家->临时仓库.size(), 1u);
}

TEST_F(储物面板测试, 整理按钮整理主网格并提示) {
    提示记录 提示;
    放入(玩家->一号仓库, 灵草, 0, 0);
    物品实例& 玉 = 放入(玩家->一号仓库, 玉璧, 3, 3);
    打开仓库();
    点击(中心(*面板->整理按钮));
    EXPECT_EQ(提示.文本, std::vector<std::string>{"背包整理完成"});
    // Compared as row, then column. The 2 × 2 jade moves from (3, 3) to (0, 0), the cell the herb
    // held before sorting.
    EXPECT_EQ(std::tie(玉.起始行, 玉.起始列), std::tuple(0, 0));
    EXPECT_TRUE(网格一致(仓库()));
}

TEST_F(储物面板测试, 背包随等级变大时格子缩小到框内) {
    玩家->背包宽高 = {{5, 5}, {7, 7}};
    // The level indexes the size list, so level 1 selects the second entry, 7 × 7.
    玩家->背包等级 = 1;
    打开仓库();
    EXPECT_EQ(std::pair(背包().列数(), 背包().行数()), std::pair(7, 7));
    // Seven columns of 100 come to 700, the width allowed on the next line.
    EXPECT_EQ(背包().单格大小, 100);
    EXPECT_LE(背包().size().x, 700);
}

}  // namespace

namespace {

class 批量出售测试 : public 储物面板测试 {
  protected:
    const 物品数据& 铜钱 = 定义.新定义("古铜钱", 1, 1, 11, 0, 30);
    const 物品数据& 玉佩 = 定义.新定义("残破玉佩", 1, 1, 11, 1, 45);

    // Selects through a real click on the icon, so the panel must be open and batch mode started
    // before the call.
    void 勾选(容器类& 网格, const 物品实例& 物品) { 点击(图标中心(网格, 物品)); }
};

TEST_F(批量出售测试, 勾选的物品按总价售出且只卖一次) {
    提示记录 提示;
    物品实例& 钱 = 放入(玩家->一号仓库, 铜钱, 0, 0);
    放入(玩家->一号仓库, 灵草, 0, 1);
    物品实例& 佩 = 放入(玩家->玩家背包, 玉佩, 0, 0);
    玩家->灵石 = 5;
    打开仓库();
    点击(中心(*面板->批量按钮));
    EXPECT_TRUE(控制器().批量模式中());
    EXPECT_TRUE(面板->批量栏->active_self());
    勾选(仓库(), 钱);
    勾选(背包(), 佩);
    // 30 from the warehouse and 45 from the bag make 75; added to the 5 already held, the sale
    // below ends at 80.
    EXPECT_EQ(面板->已选价值->text(), "已选2件 共75灵石");

    点击(中心(*面板->出售按钮));
    EXPECT_EQ(提示.文本, std::vector<std::string>{"批量售出获得灵石:75"});
    EXPECT_EQ(玩家->灵石, 80);
    // The herb was never ticked, so it is the one item left.
    EXPECT_EQ(玩家->一号仓库.size(), 1u);
    EXPECT_TRUE(玩家->玩家背包.empty());
    EXPECT_TRUE(玩家->待售出物品.empty());
    EXPECT_FALSE(控制器().批量模式中());
    EXPECT_FALSE(面板->批量栏->active_self());
    EXPECT_TRUE(网格一致(仓库()));
    EXPECT_TRUE(网格一致(背包()));
    EXPECT_EQ(录音->effects().size(), 1u);

    // A second sale has nothing left to sell.
    EXPECT_EQ(面板->售出(), 0);
    EXPECT_EQ(提示.文本.back(), "批量售出获得灵石:0");
    EXPECT_EQ(玩家->灵石, 80);
}

TEST_F(批量出售测试, 总价和灵石在整数上限处停住) {
    提示记录 提示;
    物品实例& 钱 = 放入(玩家->一号仓库, 铜钱, 0, 0);
    物品实例& 佩 = 放入(玩家->一号仓库, 玉佩, 0, 1);
    钱.物品价值 = 佩.物品价值 = INT_MAX - 10;
    玩家->灵石 = 5;
    打开仓库();
    面板->批量出售();
    勾选(仓库(), 钱);
    勾选(仓库(), 佩);
    EXPECT_EQ(面板->已选价值->text(), "已选2件 共2147483647灵石");
    EXPECT_EQ(面板->售出(), INT_MAX);
    EXPECT_EQ(提示.文本.back(), "批量售出获得灵石:2147483647");
    EXPECT_EQ(玩家->灵石, INT_MAX);
    EXPECT_TRUE(玩家->一号仓库.empty());
}

TEST_F(批量出售测试, 不在面板网格中的选中物品不卖也不留在选择里) {
    物品实例& 钱 = 放入(玩家->一号仓库, 铜钱, 0, 0);
    // Owned by the test and placed in no grid, so its price of 45 must not be paid.
    auto 别处 = 新物品(玉佩);
    打开仓库();
    面板->批量出售();
    勾选(仓库(), 钱);
    玩家->待售出物品.push_back(别处.get());
    玩家->待售出物品.push_back(&钱);  // ticked twice
    // One coin at 30, although the selection names it twice and also holds the outside item.
    EXPECT_EQ(面板->售出(), 30);
    EXPECT_EQ(玩家->灵石, 30);
    EXPECT_TRUE(玩家->待售出物品.empty());
}

TEST_F(批量出售测试, 取消与换页结束批量且不卖) {
    玩家->仓库等级 = 1;
    物品实例& 钱 = 放入(玩家->一号仓库, 铜钱, 0, 0);
    打开仓库();
    点击(中心(*面板->批量按钮));
    勾选(仓库(), 钱);
    点击(中心(*面板->取消批量按钮));
    EXPECT_FALSE(控制器().批量模式中());
    EXPECT_TRUE(玩家->待售出物品.empty());
    EXPECT_EQ(玩家->一号仓库.size(), 1u);

    // Batch mode starts again here, this time to be ended by a page change instead of the cancel
    // button.
    面板->批量出售();
    勾选(仓库(), 钱);
    点击(中心(*面板->仓库按钮组[1]));
    EXPECT_FALSE(面板->批量栏->active_self());
    EXPECT_TRUE(玩家->待售出物品.empty());
    EXPECT_EQ(玩家->灵石, 0);
}

// A run in the same screen: the realm scene's ID, a controller standing in for the run.
struct 测试副本 : 副本接口 {
    int 带入 = 0;
    float 剩余时间() const override { return 100; }
    void 设置剩余时间(float) override {}
    int 本轮击杀数() const override { return 0; }
    int 带入物品价值() const override { return 带入; }
    std::string 幻境名称() const override { return "青岚山谷"; }
    void 判负离开(int) override {}
};

class 幻境中面板测试 : public 储物面板测试 {
  protected:
    void SetUp() override {
        储物面板测试::SetUp();
        // The base SetUp must come first because it creates 管理器. The ID alone is changed; the
        // scene loaded is still the home one.
        管理器->当前场景ID = 2;
        玩家->当前副本 = &副本;
    }
    void TearDown() override {
        // 副本 belongs to this derived fixture and is destroyed before the base's 玩家, so the pointer
        // is cleared first.
        玩家->当前副本 = nullptr;
        储物面板测试::TearDown();
    }
    测试副本 副本;
};

TEST_F(幻境中面板测试, 收获行与状态栏) {
    放入(玩家->玩家命匣, 玉璧, 0, 0);  // carried in: 2000
    副本.带入 = 2000;
    玩家->气血上限 = 200;
    玩家->当前气血 = 50;
    玩家->法力上限 = 0;  // an empty pool shows an empty bar, not NaN
    玩家->当前法力 = 0;
    玩家->神识上限 = 10;
    玩家->当前神识 = 10;
    玩家->丹毒上限 = 30;
    管理器->打开面板("容器面板");
    面板->打开背包();
    帧();
    EXPECT_FALSE(面板->批量按钮->active_in_hierarchy());
    for (auto* 页 : 面板->仓库按钮组)
        EXPECT_FALSE(页->active_self());
    EXPECT_EQ(仓库().列数(), 0);
    // 2000 held minus 2000 carried in gives 0; the pill added below raises the haul to 120.
    EXPECT_EQ(面板->当前收获->text(), "当前收获价值:0灵石");

    const 物品数据& 丹 = 定义.新定义("回春丹", 1, 1, 1, 0, 120);
    放入(玩家->玩家背包, 丹, 0, 0);
    帧();
    EXPECT_EQ(面板->当前收获->text(), "当前收获价值:120灵石");

    const auto& 状态 = *面板->状态面板;
    EXPECT_TRUE(状态.active_self());
    // 50 of 200 is a quarter of the bar.
    EXPECT_FLOAT_EQ(状态.气血条->fill_amount(), 0.25f);
    EXPECT_EQ(状态.法力条->fill_amount(), 0.0f);
    EXPECT_FLOAT_EQ(状态.神识条->fill_amount(), 1.0f);
    EXPECT_EQ(状态.气血->text(), "50/200");
    EXPECT_EQ(状态.法力->text(), "0/0");
    EXPECT_EQ(状态.丹毒->text(), "30");
    管理器->关闭面板();
    帧();
    EXPECT_FALSE(状态.active_self());
}

TEST_F(幻境中面板测试, 宽容器的格子缩小到列表宽度) {
    物品列表 宝库;
    管理器->打开面板("容器面板");
    面板->显示(&宝库, 7, 6, "宗门宝库");
    帧();
    // Seven columns of 120 fill the 840 allowed. Four columns of 140 need just 560, so the
    // narrower container shown next gets the larger cell back.
    EXPECT_EQ(仓库().单格大小, 120);
    EXPECT_LE(仓库().size().x, 840);
    面板->显示(&宝库, 4, 3, "储物袋");
    EXPECT_EQ(仓库().单格大小, 140);
}

// "全部拾取" takes the revealed loot best value first, each where a drag could drop it
// without covering anything (turned when only that fits); what fits nowhere stays, and
// one toast counts both. Marked "先入命匣", the casket is tried first.
TEST_F(幻境中面板测试, 全部拾取按价值先后放入背包放不下的留在原处) {
    const 物品数据& 箱 = 定义.新定义("木箱", 5, 4, 1, 0, 1);
    const 物品数据& 剑 = 定义.新定义("长剑", 1, 3, 1, 1, 500);
    const 物品数据& 丹 = 定义.新定义("秘丹", 1, 1, 1, 3, 9999);
    放入(玩家->玩家背包, 箱, 0, 0);  // one free row of five cells is left
    物品列表 战利品;
    物品实例& 璧 = 放入(战利品, 玉璧, 0, 0);
    物品实例& 长剑 = 放入(战利品, 剑, 0, 2);
    for (int 列 = 0; 列 < 3; ++列)
        放入(战利品, 灵草, 2, 列);
    放入(战利品, 丹, 0, 3, false);  // not yet revealed
    管理器->打开面板("容器面板");
    面板->显示(&战利品, 4, 3, "储物袋");
    帧();
    ASSERT_TRUE(面板->拾取按钮组->active_in_hierarchy());
    提示记录 提示;
    点击(中心(*面板->bind<engine::Widget>("全部拾取按钮")));
    EXPECT_EQ(提示.文本, std::vector<std::string>{"已拾取3件物品，2件放不下，留在原处"});
    EXPECT_EQ(玩家->玩家背包.size(), 4u);
    EXPECT_EQ(std::tie(长剑.起始行, 长剑.起始列, 长剑.是否旋转), std::make_tuple(4, 0, true));
    ASSERT_EQ(战利品.size(), 3u);
    EXPECT_EQ(战利品[0].get(), &璧);
    EXPECT_EQ(战利品[1]->数据, &灵草);
    EXPECT_EQ(战利品[2]->数据, &丹);
    EXPECT_TRUE(网格一致(背包()));
    EXPECT_TRUE(网格一致(仓库()));

    点击(中心(*面板->先入命匣按钮));
    EXPECT_TRUE(玩家->命匣优先拾取);
    提示.文本.clear();
    输入().press_key("f");
    帧();
    EXPECT_EQ(提示.文本, std::vector<std::string>{"已拾取1件物品，1件放不下，留在原处"});
    ASSERT_EQ(玩家->玩家命匣.size(), 1u);
    EXPECT_EQ(玩家->玩家命匣[0].get(), &璧);
    EXPECT_EQ(战利品.size(), 2u);
}

// At home, and over the run's backpack alone, there is no loot to take.
TEST_F(幻境中面板测试, 没有战利品网格时不显示全部拾取) {
    管理器->打开面板("容器面板");
    面板->打开背包();
    帧();
    EXPECT_FALSE(面板->拾取按钮组->active_in_hierarchy());
    管理器->当前场景ID = 1;
    面板->显示(&玩家->一号仓库, 6, 20, "仓库");
    帧();
    EXPECT_FALSE(面板->拾取按钮组->active_in_hierarchy());
}

// ---- the lock and the sale question ----

class 锁定测试 : public 批量出售测试 {
  protected:
    物品简介框逻辑* 打开简介框(容器类& 网格, const 物品实例& 物品) {
        帧(70);  // past any double-tap window
        点击(图标中心(网格, 物品));
        return dynamic_cast<物品简介框逻辑*>(控制器().简介框());
    }
    engine::Widget& 回答(bool 同意) {
        return *面板->出售确认->bind<engine::Widget>(同意 ? "yes" : "no");
    }
};

// The box locks and unlocks the item and the cell shows it; a locked item then survives
// every way of parting with it: the sell button, a batch sale (it cannot even be ticked,
// nor is it sold when ticked before), the discard zone.
TEST_F(锁定测试, 锁定的物品卖不掉丢不掉也不进批量出售) {
    提示记录 提示;
    物品实例& 璧 = 放入(玩家->一号仓库, 玉璧, 0, 0);
    物品实例& 草 = 放入(玩家->一号仓库, 灵草, 0, 2);
    玩家->灵石 = 0;
    打开仓库();
    auto* 框 = 打开简介框(仓库(), 璧);
    ASSERT_NE(框, nullptr);
    EXPECT_EQ(框->锁定文字->text(), "锁定");
    点击(中心(*框->锁定按钮));
    EXPECT_TRUE(璧.已锁定);
    EXPECT_EQ(框->锁定文字->text(), "解锁");
    帧();
    EXPECT_TRUE(仓库().图标(璧)->锁定标记->active_self());
    EXPECT_FALSE(仓库().图标(草)->锁定标记->active_self());

    点击(中心(*框->卖出按钮));
    EXPECT_EQ(提示.文本.back(), "此物已锁定，不能出售");

    点击(中心(*面板->批量按钮));
    勾选(仓库(), 璧);
    勾选(仓库(), 草);
    EXPECT_FALSE(仓库().图标(璧)->toggle->active_self());
    EXPECT_EQ(面板->已选价值->text(), "已选1件 共10灵石");
    玩家->待售出物品.push_back(&璧);  // ticked before it was locked
    点击(中心(*面板->出售按钮));
    EXPECT_EQ(提示.文本.back(), "批量售出获得灵石:10");

    按下(图标中心(仓库(), 璧));
    移到(格中心(背包(), 0, 0));
    移到(中心(*面板->背包面板->丢弃按钮));
    松开(中心(*面板->背包面板->丢弃按钮));
    EXPECT_EQ(提示.文本.back(), "此物已锁定，不能丢弃");
    ASSERT_EQ(玩家->一号仓库.size(), 1u);
    EXPECT_EQ(玩家->一号仓库[0].get(), &璧);
    EXPECT_EQ(玩家->灵石, 10);
    EXPECT_TRUE(网格一致(仓库()));

    框 = 打开简介框(仓库(), 璧);
    ASSERT_NE(框, nullptr);
    点击(中心(*框->锁定按钮));
    EXPECT_FALSE(璧.已锁定);
}

// Selling asks first for an item of 珍品 or above or a sale of more than 2000 stones:
// "再想想" keeps the item, "出售" sells it; anything else sells at once.
TEST_F(锁定测试, 贵重之物出售前先问) {
    struct 情形 {
        int 品阶, 价值;
        bool 先问;
    };
    for (const 情形& 例 : {情形{0, 10, false}, 情形{1, 2000, false}, 情形{1, 2001, true},
                           情形{2, 10, true}, 情形{4, 2000, true}}) {
        SCOPED_TRACE(engine::format("品阶{0} 价值{1}", 例.品阶, 例.价值));
        提示记录 提示;
        玩家->一号仓库.clear();
        物品实例& 物 = 放入(玩家->一号仓库, 灵草, 0, 0);
        物.品阶 = 例.品阶, 物.物品价值 = 例.价值;
        玩家->灵石 = 0;
        打开仓库();
        for (const bool 同意 : {false, true}) {
            auto* 框 = 打开简介框(仓库(), 物);
            ASSERT_NE(框, nullptr);
            点击(中心(*框->卖出按钮));
            if (!例.先问) break;
            ASSERT_TRUE(面板->出售确认->active_self());
            点击(中心(回答(同意)));
            EXPECT_FALSE(面板->出售确认->active_self());
            if (!同意) EXPECT_EQ(玩家->一号仓库.size(), 1u) << "thought better of it";
        }
        EXPECT_TRUE(玩家->一号仓库.empty());
        EXPECT_EQ(玩家->灵石, 例.价值);
        管理器->关闭面板();
        帧();
    }
}

// A batch holding a valuable asks once for the whole sale.
TEST_F(锁定测试, 含贵重之物的批量出售先问一次) {
    提示记录 提示;
    物品实例& 璧 = 放入(玩家->一号仓库, 玉璧, 0, 0);
    物品实例& 草 = 放入(玩家->一号仓库, 灵草, 0, 2);
    打开仓库();
    点击(中心(*面板->批量按钮));
    勾选(仓库(), 璧);
    勾选(仓库(), 草);
    点击(中心(*面板->出售按钮));
    ASSERT_TRUE(面板->出售确认->active_self());
    EXPECT_EQ(面板->出售确认->bind<engine::Text>("message")->text(),
              "所选2件物品中有贵重之物，共可换得2010灵石，确定一并出售吗？");
    点击(中心(回答(true)));
    EXPECT_EQ(提示.文本, std::vector<std::string>{"批量售出获得灵石:2010"});
    EXPECT_TRUE(玩家->一号仓库.empty());
}

}  // namespace
