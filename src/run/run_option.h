#pragma once
// One entry of the option bar: what the player can do at the node the piece stands on.
// The run controller lists the entries (刷新选项); what picking one does is the action
// registered for its kind, so each kind's behaviour lives with its own feature:
//
//   选项逻辑::注册动作(选项::搜索, [](选项逻辑& 选项) { ... 选项.容器存档 ... });
//
// A kind without an action says so in the log and does nothing.
#include <array>
#include <functional>
#include <string>

#include "engine/ui/button.h"

struct 容器状况;
struct 敌人状况;
struct 物品数据;
class 节点类;
class 地图区域;
namespace engine {
class Image;
class Text;
}  // namespace engine

enum class 选项 { 搜索 = 0, 进入 = 1, 敌人 = 2, 事件 = 3, 前往 = 4, 解锁 = 5, 探查 = 6 };

class 选项逻辑 : public engine::Button {
  public:
    using 动作 = std::function<void(选项逻辑&)>;

    explicit 选项逻辑(std::string 名称 = "选项");

    // What picking an option of that kind does, from now on (replaces an earlier one).
    static void 注册动作(选项 种类, 动作 做法);

    // The data of each kind; only the kind's own field is set.
    容器状况* 容器存档 = nullptr;          // 搜索
    地图区域* 进入室内场景 = nullptr;      // 进入
    地图区域* 前往场景 = nullptr;          // 前往
    节点类* 前往场景节点 = nullptr;        // 前往
    std::string 事件预制体;                // 事件: the event's name
    const 物品数据* 需要的钥匙 = nullptr;  // 解锁
    敌人状况* 敌人 = nullptr;              // 敌人
    选项 选项卡 = 选项::搜索;

    // Bound from the entry template: its background, its two texts, and the seven
    // backgrounds (children 选项卡背景/0 … /6, by the kind's picture index).
    engine::Image* 背景 = nullptr;
    engine::Text* 选项类型 = nullptr;
    engine::Text* 选项文案 = nullptr;

    // Sets the type label and text; the entry is named after its text, so a script can
    // press it by what it says.
    void 设置文字(const std::string& 类型, const std::string& 文案);
    // The background for the kind (an evacuation event gets its own, labelled "撤离").
    void bj();
    // Performs the option, unless a panel is open.
    void 点击();

    static bool 是撤离(const std::string& 事件名称);

  protected:
    void awake() override;
};
