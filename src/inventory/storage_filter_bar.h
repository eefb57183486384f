#pragma once
// The storage screen's filter bar "筛选栏" (at home only): a button that steps through the
// kinds, one through the qualities, a name search and 清除. While it asks anything, the
// items of the main grid that do not match are dimmed and each warehouse page's button
// counts its matches ("一·3"), so a find on another page shows without turning to it.
#include <string>
#include <vector>

#include "engine/ui/widget.h"
#include "inventory/storage_filter.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine
class 容器面板逻辑;
class 物品逻辑;

class 储物筛选栏 : public engine::Widget {
  public:
    explicit 储物筛选栏(std::string name = "储物筛选栏");

    static constexpr float 暗淡 = 0.25f;  // the alpha a non-matching item is drawn at

    const 储物筛选& 筛选() const { return 筛选_; }
    void 下一类别();
    void 下一品质();
    void 清除();

  protected:
    void awake() override;
    void update(float dt) override;

  private:
    void 刷新按钮文字();
    void 标出页数(容器面板逻辑& 面板);
    static void 设置暗淡(物品逻辑& 图, bool 暗);

    储物筛选 筛选_;
    engine::Text* 类别文字_ = nullptr;
    engine::Text* 品质文字_ = nullptr;
    engine::InputField* 输入_ = nullptr;
    容器面板逻辑* 面板_ = nullptr;
    std::vector<std::string> 页名_;  // the page buttons' own texts
};
