#pragma once
// The character panel "人物面板": the player's figures, cultivation and power, lifetime
// statistics and the actions of the character — rename, breakthrough, rebirth and the
// paid upgrades of the backpack (太虚袋), the life casket and the warehouses — with the
// portrait choice and the food-buff panel beside it.
#include <string>
#include <string_view>

#include "engine/ui/widget.h"

namespace engine {
class ConfirmDialog;
class Image;
class InputField;
class Text;
}  // namespace engine
class 玩家数据;
class 形象面板逻辑;
class 灵食面板脚本;

// The three paid upgrades.
enum class 容器升级 { 太虚袋, 命匣, 仓库 };
// Checks the cap and the price; on success the level rises and the stones are paid.
bool 付费升级(玩家数据& 玩家, 容器升级 种类);

class 人物面板逻辑 : public engine::Widget {
  public:
    explicit 人物面板逻辑(std::string name = "人物面板逻辑");

    engine::Image* 立绘 = nullptr;
    engine::Image* 修为填充 = nullptr;
    engine::Widget* 升级面板 = nullptr;
    engine::Text* 升级属性 = nullptr;
    engine::Text* 升级恭喜 = nullptr;
    engine::ConfirmDialog* 转世确认 = nullptr;  // asks before a rebirth begins
    engine::InputField* 名字输入框 = nullptr;
    形象面板逻辑* 形象面板 = nullptr;
    灵食面板脚本* 灵食面板 = nullptr;

    void UI刷新();
    void 确认改名();
    void 突破();
    void 转世重修();
    void 升级太虚袋();
    void 升级命匣();
    void 升级仓库();
    void 关闭();

  protected:
    void awake() override;
    void on_enable() override;

  private:
    void 设文本(const char* 元素, std::string 文本);
    void 升级(容器升级 种类);
    // Each figure and its label explain themselves in one line while the pointer rests on
    // them (a hover, or a finger held down).
    void 绑定属性说明();
    void 显示说明(const engine::Widget& 元素, const char* 说明);

    engine::Widget* 说明框_ = nullptr;
    engine::Text* 说明文字_ = nullptr;
};
