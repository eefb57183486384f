#pragma once
// Buttons that open and close panels of the current scene's panel manager.
//
// 按钮打开面板 opens the panel its layout names ("opens_panel": "人物面板"; a panel is
// named by the root element of its layout). Without one it takes the panel from its own
// element name: "人物面板按钮" opens "人物面板" (the name without the ending "按钮").
#include <string>

#include "engine/ui/button.h"

class 按钮打开面板 : public engine::Button {
  public:
    explicit 按钮打开面板(std::string name = "按钮打开面板");

    std::string 面板名称;  // set by the layout's "opens_panel", else from the element name

    void 打开面板(const std::string& 面板名称);

  protected:
    void awake() override;
};

// The close button of a panel: closes the current panel.
class 关闭面板按钮 : public engine::Button {
  public:
    explicit 关闭面板按钮(std::string name = "关闭面板按钮");
};
