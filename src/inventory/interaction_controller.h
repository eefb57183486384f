#pragma once
// Drag-and-drop of items with one finger or the mouse. A tap on an item opens its detail
// box, a second tap on it within a second sends it to the opposite storage, and pressing
// and moving drags it: a ghost follows the finger, the footprint under the finger shows
// green where the item can go and red where it cannot, hover zones turn the item, scroll
// the list or switch the warehouse page, and letting go drops the item into a grid
// (swapping out smaller items it covers), discards it over the discard zone or leaves it
// where it was. On a keyboard, R turns the dragged item like the rotation zone.
//
// One controller per scene, reached through Instance(); a second one removes itself.
#include <optional>
#include <string>

#include "data/item_instance.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/ui/widget.h"
#include "inventory/drop_rules.h"

class 容器类;
class 格子;
class 丢弃区域逻辑;

class 交互控制管理器 : public engine::Node {
  public:
    explicit 交互控制管理器(std::string name = "交互控制管理器");
    ~交互控制管理器() override;

    // The live controller, or nullptr.
    static 交互控制管理器* Instance();

    bool 是否在拖拽 = false;
    bool 是否丢弃 = false;
    bool 批量模式 = false;      // batch selling: input is left alone
    bool 是否切换仓库 = false;  // the warehouse page was switched during this drag
    bool 法宝面板打开 = false;  // the treasure panel is open: input is left alone
    // The main grid, the backpack and the casket, for the double tap.
    容器类* 仓库 = nullptr;
    容器类* 背包 = nullptr;
    容器类* 命匣 = nullptr;
    int 当前仓库号 = 0;

    物品列表* 上个容器;  // the pressed grid's list at the press
    物品实例* 当前物品 = nullptr;
    物品实例* 上一个物品 = nullptr;
    bool 是否旋转 = false;      // a quarter turn is pending for the dragged item
    bool 物品旋转状态 = false;  // the ghost shows the item turned
    engine::WidgetRef 物品虚影, 物品色图, 当前物品图标, 当前物品简介框;
    std::string 物品虚影预制体 = "ui/inventory/item_ghost.json";
    std::string 物品简介框预制体 = "ui/inventory/item_detail.json";
    engine::WidgetRef 目标格子;  // a 格子: the cell under the finger during a drag
    容器类* 当前容器 = nullptr;
    容器类* 目标容器 = nullptr;
    丢弃区域逻辑* 丢弃按钮 = nullptr;
    engine::Vec2 点击坐标;

    static constexpr float 双击时间阈值 = 1.0f;
    bool 正在等待双击 = false;
    double 双击等待时间 = 0;
    bool 双击已触发 = false;

    void 处理点击(engine::Vec2 位置);
    void 检查点击目标(engine::Vec2 位置);
    bool 检测拖拽(engine::Vec2 位置) const;
    void 生成物品虚影();
    void 移动物品虚影(engine::Vec2 位置);
    void 显示放置背包格子(engine::Vec2 位置);
    void 物品色图吸附单元格(engine::Vec2 屏幕点, int 宽, int 高, 容器类* 容器);
    void 物品色图颜色(bool 可放置, bool 可见);
    void 旋转物品();
    void 放置物品();
    void 丢弃物品();
    void 初始化();
    void 显示物品简介框(物品实例& 物品);
    void 双击转移物品();

    // Whether the dragged item can go to the target cell now (what the green overlay says).
    bool 可以放置() const;
    // Where ghosts, overlays and detail boxes go: the panel layer of the scene's panel
    // manager, else the canvas this controller lives in.
    engine::Widget* 面板层();
    // Removes the open detail box, if any.
    void 关闭简介框();

  protected:
    void awake() override;
    void on_enable() override;
    void on_destroy() override;
    void update(float dt) override;

  private:
    格子* 目标格子部件() const;
    // The drop onto the cell under the finger, when there is one.
    std::optional<放下操作> 待放下() const;
    engine::Vec2 最近指针_;
    物品列表 空列表_;
};
