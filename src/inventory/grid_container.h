#pragma once
// The grid container widget: every place where items lie (a searched container, the
// backpack, the casket, the treasure bag, a warehouse page) is shown and edited through
// one. It draws a square cell per grid cell and an icon per placed item over the rules of
// 网格模型, and reveals hidden items one at a time, each after a delay that grows with
// its value and quality, with the search indicator on the icon being searched.
//
// The widget is its own area (tagged "容器", the drag controller finds it by that) and,
// unless the scene says otherwise, its own background layer for cells and icons.
#include <string>
#include <vector>

#include "engine/texture.h"
#include "engine/ui/image.h"
#include "inventory/grid_model.h"

class 格子;
class 物品逻辑;

class 容器类 : public engine::Image, public 网格模型 {
  public:
    explicit 容器类(std::string name = "容器类");
    ~容器类() override;

    // ---- set with the scene ----
    engine::SpriteRef 未揭示;          // the picture of a hidden item
    int 单格大小 = 200;                // edge of one cell in UI units
    engine::Widget* 长宽 = nullptr;    // the grid's area, sized to the grid; this when unset
    engine::Widget* 背景层 = nullptr;  // parent of cells and icons; this when unset
    std::string 格子预制体 = "ui/inventory/cell.json";
    std::string 物品图像预制体 = "ui/inventory/item_icon.json";
    std::string 手 = "ui/inventory/hand.json";
    std::string 图鉴来处;  // what the codex names as where a revealed item was found

    // ---- drawn ----
    std::vector<物品逻辑*> 物品图标组;
    std::vector<物品逻辑*> 未揭示物品组;  // icons of hidden items, in list order
    std::vector<格子*> 格子组;            // row by row
    格子* 格子控件(int 行, int 列) const {
        return 格子组[static_cast<std::size_t>(行 * 列数() + 列)];
    }

    // ---- the reveal ----
    物品实例* 物品 = nullptr;  // the item whose reveal is under way (kept after it)
    float 计时器 = 0;          // seconds towards the current reveal; carried over when cut short
    engine::WidgetRef mo;      // the search indicator

    void 清除所有() override;
    // The icon drawn for an item, or nullptr.
    物品逻辑* 图标(const 物品实例& 物品) const;

    // Seconds a hidden item takes to reveal at a search speed (100 = normal).
    static float 揭示时间(const 物品实例& 物品, int 搜刮速度);
    // A picture under the content folder as a sprite; nullptr for an empty path.
    static engine::SpriteRef 加载图片(const std::string& 路径);
    // The icon background of a quality: its colour at alpha 0.8, black for any other.
    static engine::Color 背景颜色(int 品阶);

  protected:
    void on_enable() override;
    void on_disable() override;
    void update(float dt) override;

    void 格子已重建() override;
    void 列表已更换() override;
    void 绘制图标(物品实例& 物品) override;
    void 移除图标(const 物品实例& 物品) override;

  private:
    engine::Widget& 层();
    void 自动揭示();
    void 完成揭示();
};
