// What a long press or a hover on a map node tells, through the input path: a node not yet
// stood on tells only its marker; one stood on lists its containers searched or not and its
// enemies, by name only once probed; a long press is no tap, so the piece stays.
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "run/map_tap.h"
#include "run/whole_run_fixture.h"

namespace {

class 节点信息测试 : public 整局测试 {
  protected:
    engine::Vec2 屏幕点(const std::string& 名称) {
        节点类& 目标 = 节点(名称);
        相机控制器::Instance()->移动到(目标.world_position());
        帧();
        return engine::Camera::main()->world_to_screen(目标.world_position());
    }
    // Holds the mouse still on the node for a second, then lets go.
    void 长按(const std::string& 名称) {
        const engine::Vec2 点 = 屏幕点(名称);
        app->input().mouse_press(点);
        帧(60);
        app->input().mouse_release(点);
        帧(2);
    }
    void 悬停(const std::string& 名称) {
        app->input().mouse_move(屏幕点(名称));
        帧(40);
    }
    std::string 信息() {
        auto* 框 = 部件("节点信息框");
        return 框 ? 框->bind<engine::Text>("节点信息文字")->text() : std::string();
    }
};

TEST_F(节点信息测试, 未踏足只见标记长按不算点击踏足后列出容器与未探查的敌人不露其名) {
    进入游戏();
    进入青岚山谷试炼();
    节点类* 起点 = 管理器->当前节点;
    ASSERT_NE(起点, nullptr);

    长按("竹林");
    EXPECT_EQ(信息(), "竹林\n尚未踏足，详情不明");
    EXPECT_EQ(管理器->当前节点, 起点) << "a long press is no tap";
    EXPECT_EQ(管理器->目标节点, nullptr);

    // Where the piece stands: what the option bar shows, an unprobed enemy without its name.
    EXPECT_EQ(起点->color(), engine::Color::white());
    搜索("储物袋");
    按("关闭按钮");
    EXPECT_NE(起点->color(), engine::Color::white()) << "searched out, the node turns grey";
    EXPECT_NE(节点("崖壁").find("封禁标识"), nullptr) << "a sealed route shows its lock";
    EXPECT_EQ(节点("竹林").find("封禁标识"), nullptr);
    const auto* 组 = 物品数据管理器::实例().定义().敌人组.查找("灵狐");
    ASSERT_NE(组, nullptr);
    起点->节点敌人.push_back({&组->敌人组, false, std::nullopt});
    起点->初始化敌人(管理器->地图难度);
    管理器->销毁选项();
    管理器->刷新选项();
    悬停(起点->name());
    const std::string 看到 = 信息();
    EXPECT_NE(看到.find("容器：储物袋（已搜）"), std::string::npos) << 看到;
    EXPECT_NE(看到.find("敌人：气息未明（未探查）"), std::string::npos) << 看到;
    EXPECT_EQ(看到.find("灵狐"), std::string::npos) << "an unprobed enemy keeps its name: " << 看到;

    // Probed on the enemy panel, it is named.
    按("灵狐");
    按("探查按钮");
    关闭意外面板();
    app->input().mouse_move({0, 0});
    帧(2);
    悬停(起点->name());
    EXPECT_NE(信息().find("敌人：灵狐（已探查）"), std::string::npos) << 信息();
}

// The legend: its button on the top bar, and the L key.
TEST_F(节点信息测试, 图例按钮与L键打开图例面板关闭后回到地图) {
    进入游戏();
    进入青岚山谷试炼();
    auto* 界面 = UI管理器::_instance();
    按("图例面板按钮");
    ASSERT_EQ(界面->当前面板, 界面->面板字典.at("图例面板"));
    EXPECT_EQ(dynamic_cast<engine::Text*>(部件("图例3名"))->text(), "撤离点");
    EXPECT_EQ(dynamic_cast<engine::Text*>(部件("图例4名"))->text(), "闭合的裂隙");
    按("关闭按钮");
    EXPECT_EQ(界面->当前面板, nullptr);
    app->input().press_key("l");
    帧(2);
    EXPECT_EQ(界面->当前面板, 界面->面板字典.at("图例面板"));
}

// Tab tells of the piece's node, then of each neighbour, then round again.
TEST_F(节点信息测试, Tab键轮流显示所在节点与相邻节点) {
    进入游戏();
    进入青岚山谷试炼();
    节点类& 此处 = *管理器->当前节点;
    std::vector<std::string> 看到;
    for (std::size_t i = 0; i <= 此处.可前往节点组.size(); ++i) {
        app->input().press_key("tab");
        帧(2);
        看到.push_back(信息().substr(0, 信息().find('\n')));
    }
    ASSERT_EQ(看到.size(), 此处.可前往节点组.size() + 1);
    EXPECT_EQ(看到.front(), 此处.name());
    for (std::size_t i = 0; i < 此处.可前往节点组.size(); ++i)
        EXPECT_EQ(看到[i + 1], 此处.可前往节点组[i]->name());
    app->input().press_key("tab");
    帧(2);
    EXPECT_EQ(信息().substr(0, 信息().find('\n')), 此处.name()) << "round again";
}

}  // namespace
