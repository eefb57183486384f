// The storage screen's filter, through the input path: the kind and quality buttons and
// the name search dim exactly the items that do not match, on the page shown and on the
// page turned to, and every page's button counts its matches; 清除 brings all back.
#include <string>
#include <vector>

#include "data/item_definition.h"
#include "engine/ui/text.h"
#include "inventory/storage_filter.h"
#include "inventory/storage_filter_bar.h"
#include "run/whole_run_fixture.h"

namespace {

class 储物筛选测试 : public 整局测试 {
  protected:
    // Two warehouse pages: the run-ready one, and a second with two pills and a sword
    // (placed by the save's load, as items without a place are).
    void 两页仓库() {
        玩家().仓库等级 = 1;
        for (const char* 名 : {"回春丹", "青锋剑", "九转还魂丹"}) {
            auto 物品 = std::make_unique<物品实例>(物品数据管理器::实例().获取物品数据(名));
            物品->是否揭示 = true;
            物品->起始列 = 物品->起始行 = -1;  // placed where there is room
            玩家().二号仓库.push_back(std::move(物品));
        }
        ASSERT_TRUE(存档系统::保存游戏());
        ASSERT_TRUE(存档系统::加载存档());
    }
    储物筛选栏& 筛选栏() { return *dynamic_cast<储物筛选栏*>(部件("筛选栏")); }
    // Each icon of the main grid is dimmed exactly when its item does not match.
    void 只暗淡不符合的(const std::string& 页) {
        const 储物筛选& 筛选 = 筛选栏().筛选();
        int 暗 = 0;
        for (物品逻辑* 图 : 容器面板().当前容器->物品图标组) {
            const bool 应暗 = 筛选.生效() && !筛选.符合(*图->wp);
            EXPECT_FLOAT_EQ(图->物品图标->tint().a, 应暗 ? 储物筛选栏::暗淡 : 1.0f)
                << 页 << " " << 图->wp->数据->物品名;
            暗 += 应暗;
        }
        if (筛选.生效()) EXPECT_GT(暗, 0) << 页 << ": the filter dims something";
    }
    std::string 页签(int 页) {
        return dynamic_cast<engine::Text*>(部件("仓库按钮" + std::to_string(页) + "文字"))->text();
    }
};

TEST_F(储物筛选测试, 类别品质与名称只暗淡不符合的物品翻页亦然页签计数清除复原) {
    进入游戏();
    两页仓库();
    按("储物袋按钮");
    帧(2);
    按("筛选类别按钮");
    按("筛选类别按钮");  // 全部类别 → 材料 → 丹药
    EXPECT_EQ(dynamic_cast<engine::Text*>(部件("筛选类别按钮文字"))->text(), "丹药");
    帧(2);
    只暗淡不符合的("一号仓库");
    EXPECT_EQ(页签(1), "一·2");  // 回春丹, 九转还魂丹
    EXPECT_EQ(页签(2), "二·2");
    按("仓库按钮2");
    帧(2);
    只暗淡不符合的("二号仓库");

    // Quality 灵品 (品阶 1) as well: of the pills only 回春丹.
    按("筛选品质按钮");
    按("筛选品质按钮");
    帧(2);
    只暗淡不符合的("二号仓库, 灵品丹药");
    EXPECT_EQ(页签(2), "二·1");

    // A name typed into the search, with the other two let go.
    按("筛选清除按钮");
    按("筛选输入");
    app->input().type_text(" 青锋 ");
    帧(3);
    EXPECT_EQ(筛选栏().筛选().名称, "青锋");
    只暗淡不符合的("二号仓库, 青锋");
    EXPECT_EQ(页签(1), "一·1");

    按("筛选清除按钮");
    帧(2);
    只暗淡不符合的("cleared");
    EXPECT_EQ(页签(1), "一");
    EXPECT_EQ(页签(2), "二");
}

TEST(储物筛选, 各条件各自成立) {
    物品数据 丹;
    丹.物品名 = "回春丹";
    丹.物品类型 = 物品类别::丹药;
    物品实例 物品(&丹);
    struct 例 {
        int 类别, 品质;
        const char* 名称;
        int 品阶;
        bool 符合;
    };
    for (const 例& c : std::vector<例>{
             {0, -1, "", 1, true},
             {物品类别::丹药, -1, "", 1, true},
             {物品类别::法宝, -1, "", 1, false},
             {0, 1, "", 1, true},
             {0, 2, "", 1, false},
             {0, 4, "", 5, true},  // 品阶 5 shares 绝品 with 4
             {0, -1, "回春", 1, true},
             {0, -1, "还魂", 1, false},
         }) {
        储物筛选 筛选{c.类别, c.品质, c.名称};
        物品.品阶 = c.品阶;
        EXPECT_EQ(筛选.符合(物品), c.符合) << c.类别 << " " << c.品质 << " " << c.名称;
    }
    储物筛选 绕回;
    for (int i = 0; i < 11; ++i)
        绕回.下一类别();
    EXPECT_EQ(绕回.类别, 0);
    for (int i = 0; i < 6; ++i)
        绕回.下一品质();
    EXPECT_EQ(绕回.品质, -1);
    EXPECT_FALSE(绕回.生效());
}

}  // namespace
