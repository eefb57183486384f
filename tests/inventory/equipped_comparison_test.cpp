// The detail box of a technique tablet or a treasure, opened by a tap on the storage
// screen, shows what is equipped of its kind beside it; other items show nothing there.
#include <string>

#include "engine/ui/text.h"
#include "inventory/equipped_comparison.h"
#include "run/whole_run_fixture.h"

namespace {

class 装备对照测试 : public 整局测试 {
  protected:
    // Taps the item's icon on the warehouse page shown; returns the comparison's text, ""
    // when the box shows none.
    std::string 点开(const std::string& 物品名) {
        for (物品逻辑* 图 : 容器面板().当前容器->物品图标组) {
            if (图->wp->数据->物品名 != 物品名) continue;
            const engine::Vec2 点 = 图->screen_rect().center();
            app->input().tap(点);
            帧(3);
            auto* 框 = 部件("对照框");
            const std::string 文字 = 框 ? 框->bind<engine::Text>("对照文字")->text() : "";
            app->input().tap({540, 1900});  // a press elsewhere closes the box
            帧(3);
            return 文字;
        }
        ADD_FAILURE() << 物品名 << " is not on the page";
        return {};
    }
};

TEST_F(装备对照测试, 玉简与法宝的详情旁列出已装配的同类其余物品不列) {
    进入游戏();
    按("储物袋按钮");
    帧(2);
    EXPECT_EQ(点开("《引气诀》"), "已习得此法，1阶\n已装配的功法：\n引气诀 1阶");
    EXPECT_EQ(点开("《烈火心经》"), "已装配的功法：\n引气诀 1阶");
    EXPECT_EQ(点开("青锋剑"), "此宝：施法威力+5\n法宝袋中：无");
    EXPECT_EQ(点开("回春丹"), "");

    // With a treasure in the bag, it is listed beside another.
    物品列表& 仓库 = 玩家().一号仓库;
    const auto 钟 =
        std::ranges::find_if(仓库, [](const auto& 物品) { return 物品->数据->物品名 == "镇魂钟"; });
    ASSERT_NE(钟, 仓库.end());
    玩家().玩家法宝袋.push_back(std::move(*钟));
    仓库.erase(钟);
    EXPECT_EQ(装备对照(玩家(), *玩家().玩家法宝袋.front()), "此宝：异常命中+10\n法宝袋中：无")
        << "a treasure in the bag is not set beside itself";
    EXPECT_NE(点开("青锋剑").find("法宝袋中：\n镇魂钟 "), std::string::npos);
}

}  // namespace
