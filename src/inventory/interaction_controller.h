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
#include "engine/single_instance.h"
#include "engine/ui/widget.h"
#include "inventory/drop_rules.h"

class 容器类;
class 格子;
class 丢弃区域逻辑;

class 交互控制管理器 : public engine::Node, public engine::SingleInstance<交互控制管理器> {
  public:
    explicit 交互控制管理器(std::string name = "交互控制管理器");

    // The live controller, or nullptr.
    static 交互控制管理器* Instance() { return live_instance(); }

    // ---- what the storage screen tells it ----
    // The main grid, the backpack and the casket, for the double tap.
    void 使用网格(容器类* 仓库, 容器类* 背包, 容器类* 命匣);
    void 设置丢弃区(丢弃区域逻辑* 区域);
    // Batch selling, or the treasure panel being open, leaves input alone.
    void 设置批量模式(bool 开);
    void 设置法宝面板打开(bool 开);
    // The storage screen shows another warehouse page; a drag under way remembers it.
    void 仓库页已切换(int 页号);
    // Cuts a drag under way short: the item stays where it was and the ghost goes.
    void 中断拖拽();
    // Ends every interaction (the storage screen closes): also the detail box goes.
    void 结束交互();
    // The detail box is closed and its item forgotten, so the next tap starts afresh.
    void 关闭简介框并忘记物品();
    // Turns the dragged item a quarter (the rotation zone, the R key).
    void 旋转物品();

    // ---- what it shows ----
    bool 拖拽中() const { return 是否在拖拽; }
    bool 批量模式中() const { return 批量模式; }
    bool 法宝面板打开中() const { return 法宝面板打开; }
    int 当前仓库页() const { return 当前仓库号; }
    // The grid the press or drag under way started in.
    容器类* 按下的容器() const { return 当前容器; }
    bool 待旋转() const { return 是否旋转; }
    bool 已切换仓库() const { return 是否切换仓库; }
    engine::Widget* 虚影() const { return 物品虚影.get(); }
    engine::Widget* 色图() const { return 物品色图.get(); }
    engine::Widget* 简介框() const { return 当前物品简介框.get(); }
    // Whether the dragged item can go to the target cell now (what the green overlay says).
    bool 可以放置() const;

  protected:
    void awake() override;
    void on_enable() override;
    void on_destroy() override;
    void update(float dt) override;

  private:
    static constexpr float 双击时间阈值 = 1.0f;

    bool 是否在拖拽 = false;
    bool 是否丢弃 = false;
    bool 批量模式 = false;      // batch selling: input is left alone
    bool 是否切换仓库 = false;  // the warehouse page was switched during this drag
    bool 法宝面板打开 = false;  // the treasure panel is open: input is left alone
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
    void 放置物品();
    void 丢弃物品();
    // Resets the drag state: no item, grids or cell; no turn, discard or page switch; the
    // ghost and the overlay removed.
    void 初始化();
    void 显示物品简介框(物品实例& 物品);
    void 双击转移物品();
    // Where ghosts, overlays and detail boxes go: the panel layer of the scene's panel
    // manager, else the canvas this controller lives in.
    engine::Widget* 面板层();
    // Removes the open detail box, if any.
    void 关闭简介框();

    格子* 目标格子部件() const;
    // The drop onto the cell under the finger, when there is one.
    std::optional<放下操作> 待放下() const;
    engine::Vec2 最近指针_;
    物品列表 空列表_;
};
