#pragma once
// The realm-map panel of the home scene: one entry per realm (副本按钮), the detail
// sub-panel of the chosen realm with its difficulties, and the way in. Entering checks the
// loadout, the realm, the difficulty, the unlock count and the lifespan, shows the entry
// notice (入境须知) until the player ticks 不再提示, then charges the
// lifespan, saves, restores the player and switches to the realm scene; the choice stays
// readable there (幻境选择).
#include <vector>

#include "engine/single_instance.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"

struct 幻境数据;
class 地图面板逻辑;
struct 玩家数据;
namespace engine {
class Text;
class Toggle;
}  // namespace engine

class 副本按钮 : public engine::Button {
  public:
    explicit 副本按钮(std::string 名称 = "副本按钮");

    地图面板逻辑* mb = nullptr;
    const 幻境数据* 数据 = nullptr;

    void 设置(const 幻境数据& 幻境, 地图面板逻辑& 面板);
    void 点击();
    // The entry's second line: how far the player is from opening it.
    void 刷新解锁文字();

  private:
    void 绑定();

    engine::Text* 名称_ = nullptr;
    engine::Text* 解锁_ = nullptr;
};

class 地图面板逻辑 : public engine::Widget, public engine::SingleInstance<地图面板逻辑> {
  public:
    explicit 地图面板逻辑(std::string 名称 = "地图面板");

    // The panel of the home scene, or nullptr.
    static 地图面板逻辑* Instance() { return live_instance(); }

    bool 提示 = false;  // the missing-technique warning was shown since the panel opened
    int 当前难度 = -1;
    int 消耗寿命 = 1;
    副本按钮* 副本 = nullptr;
    engine::Widget* 地图详情面板 = nullptr;
    std::vector<副本按钮*> 副本列表;

    void 点击副本按钮();
    void 选择难度(int x);
    // The checks, then (while the save's 入境须知 holds) the entry notice; else 踏入.
    void 进入幻境();
    // The entry notice: the run's cost in years, the years and runs left at this rate, what
    // a failure loses and the three ways out.
    static std::string 入境须知文本(const 玩家数据& 玩家, int 消耗寿命);
    void 关闭();
    void 初始化数据();

  protected:
    void awake() override;
    void on_enable() override;
    void update(float dt) override;
    void on_destroy() override;

  private:
    void 创建副本按钮();
    void 显示难度按钮();
    void 标出所选();
    // Pays the years, saves and switches to the realm.
    void 踏入();

    engine::Button* 难度按钮_[3]{};
    engine::Widget* 须知框_ = nullptr;
    engine::Text* 须知文本_ = nullptr;
    engine::Toggle* 不再提示_ = nullptr;
    engine::Text *副本名称_ = nullptr, *副本描述_ = nullptr, *难度_ = nullptr, *寿命_ = nullptr,
                 *敌人境界_ = nullptr, *推荐战力_ = nullptr;
};
