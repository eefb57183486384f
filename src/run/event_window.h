#pragma once
// The window of an event at a map node. It is modal: while it is open it is the scene's
// current panel, so no option, node or drag reacts. It remembers its own event and node,
// so a choice uses up exactly this event. The evacuation points open the evacuation
// window (成功撤离面板), which shares the modal frame.
//
// A chance encounter (事件通用脚本) offers its choices, each with a cost or threshold and a
// reward; 离开 (or the back key) closes it and the event stays on the node.
#include <string>

#include "engine/ui/widget.h"

struct 事件数据;
struct 事件选项;
class 节点类;
namespace engine {
class Text;
}

// What both event windows share: opening as the current panel, closing once.
class 事件窗口 : public engine::Widget {
  public:
    using Widget::Widget;

    const 事件数据* 事件 = nullptr;
    节点类* 所在节点 = nullptr;
    engine::Text* 标题 = nullptr;
    engine::Text* 描述 = nullptr;

    // Closes the window without using the event up; later calls do nothing.
    void 关闭();
    bool 已关闭() const { return 已关闭_; }

  protected:
    void awake() override;
    // The back key closes the current panel: the window goes as if left.
    void on_disable() override;
    virtual void 显示事件() {}

  private:
    friend engine::Widget* 打开事件窗口(const std::string&, 节点类&);
    bool 已关闭_ = false;
};

// Opens the window of the named event at the node as the current panel; nullptr (logged)
// when the event is unknown or its window cannot be made.
engine::Widget* 打开事件窗口(const std::string& 事件名称, 节点类& 节点);

class 事件通用脚本 : public 事件窗口 {
  public:
    explicit 事件通用脚本(std::string name = "事件通用脚本") : 事件窗口(std::move(name)) {}

    engine::Widget* 选项列表 = nullptr;  // one button per choice is made under it
    std::string 选项预制体 = "ui/run/event_choice.json";

    // Takes choice x: pays or checks its cost, then gives its reward.
    void 选项(int x);
    void 获取奖励(const 事件选项& 选项);
    void 离开() { 关闭(); }
    // The run is lost: no time left or no health left.
    static bool 失败判定();

  protected:
    void awake() override;
    void 显示事件() override;

  private:
    // Takes the event off its node and closes the window.
    void 用掉事件();
};
