#pragma once
// The merchant-guild panel "商会面板": the player's stock by category tab, one cell per
// definition with its pieces left, the refresh button and counter, the spirit stones, and
// the lottery with its odds line. The rules are in merchant_guild.h.
#include <string>
#include <vector>

#include "economy/shop_catalogue.h"
#include "engine/ui/image.h"
#include "engine/ui/widget.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class 商会面板逻辑;

// One goods cell: picture on the quality colour, name, unit price, stock line and buy
// button; a tap on the picture opens the description box.
class 商品格子逻辑 : public engine::Widget {
  public:
    explicit 商品格子逻辑(std::string name = "商品格子逻辑");

    const 物品数据* 物品 = nullptr;
    int 库存上限 = 0;
    int 库存数量 = 0;
    std::string 描述框 = "ui/inventory/item_description.json";
    engine::Text* 名称 = nullptr;
    engine::Text* 价格 = nullptr;
    engine::Text* 库存 = nullptr;
    engine::Image* 图标 = nullptr;
    engine::Image* 背景 = nullptr;
    int 物品价格 = 0;
    商会面板逻辑* mb = nullptr;

    void 初始化(const 物品数据& 定义, 商会面板逻辑& 面板);
    void 设置库存(int 数量, int 上限);
    void 购买();
    void 显示描述框();

  protected:
    void awake() override;

  private:
    void 绑定元素();
};

class 商会面板逻辑 : public engine::Widget {
  public:
    explicit 商会面板逻辑(std::string name = "商会面板逻辑");

    std::string 商品格子预制体 = "ui/panels/guild_goods_cell.json";
    engine::Widget* fwt = nullptr;  // parent of the goods cells
    商会货单 货单;                  // 所有商品, 必需商品, 抽奖物品 and the tabs
    std::vector<int> 抽奖概率数组;
    std::vector<商品格子逻辑*> 格子组;
    engine::Text* 灵石 = nullptr;
    engine::Text* 抽奖概率 = nullptr;
    engine::Text* 刷新次数 = nullptr;
    engine::Widget* 空类提示 = nullptr;  // shown while the tab has nothing on offer
    int 当前类型 = 1;

    void 刷新按钮();
    // Rolls a new stock, saves the game and buys the marked recipes' missing materials.
    void 刷新商品();
    void 更新UI显示();
    void 显示商品(int 类型);
    void 抽奖(int 次数);
    // A cell sold one piece: its stack shrinks, and the category is shown again when empty.
    void 已售出(商品格子逻辑& 格子);
    void 关闭();

  protected:
    void awake() override;
    void on_enable() override;
    void update(float dt) override;

  private:
    struct 分类按钮 {
        engine::Button* 按钮;
        int 类型;
    };
    std::vector<分类按钮> 分类按钮组_;

    void 读取表格();
    // The buttons of a group in layout order, each bound to the value of the same place.
    std::vector<分类按钮> 绑定按钮组(const std::string& 组名, const std::vector<int>& 值,
                                     void (商会面板逻辑::*动作)(int));
};
