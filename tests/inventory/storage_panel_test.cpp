#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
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
    按钮.set_anchors({0, 0}, {0, 0});
    按钮.set_pivot({0, 0});
    按钮.set_size_delta({100, 100});
    帧();
    点击({50, 50});
    EXPECT_EQ(管理器->当前面板, 面板);
    EXPECT_EQ(面板->当前容器名称->text(), "仓库");
    EXPECT_TRUE(仓库().显示中(玩家->一号仓库));
    EXPECT_EQ(std::pair(仓库().列数(), 仓库().行数()), std::pair(6, 20));
    EXPECT_EQ(std::pair(背包().列数(), 背包().行数()), std::pair(5, 5));
    EXPECT_EQ(std::pair(面板->玩家命匣->列数(), 面板->玩家命匣->行数()), std::pair(2, 2));
    int 可见 = 0;
    for (auto* 页 : 面板->仓库按钮组)
        可见 += 页->active_self();
    EXPECT_EQ(可见, 3);

    放入(玩家->三号仓库, 灵草, 0, 0);
    玩家->待售出物品.push_back(玩家->三号仓库[0].get());
    点击(中心(*面板->仓库按钮组[2]));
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
    EXPECT_EQ(std::tie(玉.起始行, 玉.起始列), std::tuple(0, 0));
    EXPECT_TRUE(网格一致(仓库()));
}

TEST_F(储物面板测试, 背包随等级变大时格子缩小到框内) {
    玩家->背包宽高 = {{5, 5}, {7, 7}};
    玩家->背包等级 = 1;
    打开仓库();
    EXPECT_EQ(std::pair(背包().列数(), 背包().行数()), std::pair(7, 7));
    EXPECT_EQ(背包().单格大小, 100);
    EXPECT_LE(背包().size().x, 700);
}

}  // namespace
