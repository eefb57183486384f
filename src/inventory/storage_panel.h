#pragma once
// The storage screen, the panel "容器面板": a main grid in a scroll list (a warehouse page
// at home, six pages with page buttons, or the temporary warehouse) over the player's
// carried grids, the backpack, the life casket and the treasure bag, sized by their
// upgrade levels. Items are dragged, turned, swapped, discarded, sorted and double-tapped
// between them through the scene's drag controller, which the panel makes if the scene
// has none. At home the player ticks items for batch selling; in a run the panel shows
// the loot grid being searched (or nothing), the value gained so far and the vital bar;
// "全部拾取" (F) takes every revealed item of the loot, and "先入命匣" sends it to the
// casket first.
#include <functional>
#include <string>
#include <vector>

#include "data/item_instance.h"
#include "engine/ui/widget.h"

namespace engine {
class Button;
class ConfirmDialog;
class ScrollView;
class Text;
}  // namespace engine
class 容器类;
class 玩家数据;
class 交互控制管理器;
class 仓库按钮逻辑;
class 滚动触发区域逻辑;
class 背包面板逻辑;
class 容器状态面板;
class 法宝面板接口;
struct 物品实例;

class 容器面板逻辑 : public engine::Widget {
  public:
    explicit 容器面板逻辑(std::string name = "容器面板逻辑");

    容器类* 当前容器 = nullptr;  // the main grid
    容器类* 玩家背包 = nullptr;
    容器类* 玩家命匣 = nullptr;
    容器类* 玩家法宝袋 = nullptr;
    滚动触发区域逻辑* 上滚按钮 = nullptr;
    滚动触发区域逻辑* 下滚按钮 = nullptr;
    容器状态面板* 状态面板 = nullptr;
    engine::Button* 批量按钮 = nullptr;
    engine::Button* 取消批量按钮 = nullptr;
    engine::Button* 出售按钮 = nullptr;
    engine::Button* 整理按钮 = nullptr;
    engine::Widget* 批量栏 = nullptr;      // holds the sell and cancel buttons and the total
    engine::Widget* 拾取按钮组 = nullptr;  // take-all and casket-first, over a run's loot
    engine::Button* 先入命匣按钮 = nullptr;
    engine::ConfirmDialog* 出售确认 = nullptr;
    engine::Text* 已选价值 = nullptr;  // what the ticked items would fetch
    engine::Text* 当前收获 = nullptr;
    engine::Text* 剩余时间 = nullptr;             // the run's clock, empty at home
    std::vector<engine::Widget*> 场景隐藏按钮组;  // shown only at home
    std::vector<仓库按钮逻辑*> 仓库按钮组;        // the six page buttons in page order
    engine::ScrollView* 滚动视图 = nullptr;
    engine::Text* 当前容器名称 = nullptr;
    背包面板逻辑* 背包面板 = nullptr;
    交互控制管理器* 控制器 = nullptr;
    法宝面板接口* 法宝面板 = nullptr;
    std::string 法宝面板预制体 = "ui/panels/treasure_refinement.json";

    // Shows a list in the main grid under a title (what the buttons that open the panel do).
    void 显示(物品列表* 列表, int 宽, int 高, const std::string& 标题);
    void 切换场景();
    void 切换仓库(int x);
    void 打开临时仓库();
    // The run's backpack button: no main grid, the vital bar shown.
    void 打开背包();
    void 批量出售();
    void 取消批量();
    // The sell button: asks first when the sale parts with a valuable (物品使用::出售需确认).
    void 请求售出();
    // Sells every ticked item still in one of the panel's grids, locked ones excepted;
    // returns the stones paid.
    int 售出();
    // Asks the question over the panel; 确定后 runs if the player agrees.
    void 确认出售(const std::string& 问题, std::function<void()> 确定后);
    void 刷新面板();
    // Moves every revealed item of the loot grid, best value first, into the backpack (the
    // casket first when the player marks it so), each dropped where a drag could drop it
    // without covering anything; what fits nowhere stays. One toast counts them. Returns
    // the items moved.
    int 全部拾取();
    void 切换先入命匣();
    // The treasure panel over the grids, filled with the treasure (made on first use).
    void 打开法宝属性面板(物品实例& 法宝);
    void 中断拖拽();
    void 关闭面板();

  protected:
    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void update(float dt) override;

  private:
    // The player state shown, taken when the panel wakes or opens.
    玩家数据* 玩家_ = nullptr;
    bool 在洞府() const;
    void 绑定玩家列表();
    void 设置携带网格大小();
    // The main grid's cell: full size, smaller when the grid is wider than the list.
    void 设置主网格单格(int 宽);
    void 刷新收获();
    void 滚到顶部();
    // The title in its slot between the buttons, smaller when it is long.
    void 设置标题(std::string 标题);
    // The page button of the warehouse shown stands out from the others.
    void 标出当前页();
    // Drops the item at the first free place of the grid that a drag could drop it on.
    bool 拾入(物品实例& 物品, 容器类& 目标);
    bool 有战利品() const;

    float 标题字号_ = 0;  // the layout's size, for titles that fit
};
