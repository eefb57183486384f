#pragma once
// The panel manager of one scene. It makes the panels the scene offers, hidden, keeps them
// by name, opens one at a time and shows toasts. Game code never makes panels itself: it
// opens one by name and fills it through 当前面板.
#include <map>
#include <string>
#include <vector>

#include "data/panel_door.h"
#include "data/toast_sink.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/single_instance.h"

namespace engine {
class Widget;
}
class 提醒框逻辑;

class UI管理器 : public engine::Node,
                 public engine::SingleInstance<UI管理器>,
                 public 面板门::管理者 {
  public:
    // What the scene sets on its manager: the layers and the layout files of the toast
    // and of every panel (a panel is named after its layout's root element).
    struct 场景设置 {
        engine::Widget* 面板层 = nullptr;
        engine::Widget* 消息层 = nullptr;
        engine::Widget* 按钮层 = nullptr;
        std::string 消息框;
        std::vector<std::string> 面板预制体列表;  // "" is an empty slot
    };

    UI管理器();
    explicit UI管理器(场景设置 设置);
    ~UI管理器() override;

    // The manager of the current scene, or nullptr.
    static UI管理器* _instance() { return live_instance(); }
    // In a game that is drawn, a panel is made the first time it opens: the home's dozen
    // hidden panels are no part of the first frame's memory. Off, every panel is made up
    // front and 面板字典 holds them all from the scene's start (the bot reads it).
    static void 设置按需生成面板(bool 按需) { 按需生成面板_ = 按需; }

    engine::Widget* 面板层;
    engine::Widget* 消息层;
    engine::Widget* 按钮层;
    std::string 消息框;
    std::vector<std::string> 面板预制体列表;
    std::map<std::string, engine::Widget*> 面板字典;  // the panels made so far
    engine::Widget* 当前面板 = nullptr;
    int 当前场景ID = -1;
    bool 已打开面板 = false;

    void 打开面板(const std::string& 面板名称) override;
    void 关闭面板() override;
    engine::Widget* 打开的面板() const override { return 当前面板; }
    void 消息提示(const std::string& message);
    void 物品提示(const std::string& message, engine::Color ys, const std::string& 物品名);
    void 初始化场景面板();

  protected:
    void awake() override;
    void start() override;
    // The back key (Escape on a desktop) closes a box open over the panels, else the popup
    // open inside the current panel, else the panel itself, unless it guards itself.
    void update(float dt) override;
    void on_destroy() override;

  private:
    void 生成面板(const std::string& 文件);
    bool 有面板(const std::string& 面板名称) const;
    // A new toast under 消息层, initialised with the message; nullptr (logged) when the
    // toast cannot be made.
    提醒框逻辑* 新提醒框(const std::string& message);
    void 排开提醒框(提醒框逻辑& 新框);
    bool 关闭面板上的框();
    bool 关闭面板内弹窗();

    inline static bool 按需生成面板_ = false;
    std::map<std::string, std::string> 待生成面板_;  // name → layout file, made when opened
    提示::接收者 先前接收者_;
    面板门::管理者* 先前管理者_ = nullptr;
};
