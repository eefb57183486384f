#pragma once
// Buttons that open and close panels of the current scene's panel manager.
//
// A layout sets no game fields, so 按钮打开面板 takes its panel from its element name:
// an element named "人物面板按钮" opens "人物面板" (the name without the ending "按钮").
// Code may set 面板名称 instead.
#include <string>

#include "engine/ui/button.h"

class 按钮打开面板 : public engine::Button {
  public:
    explicit 按钮打开面板(std::string name = "按钮打开面板");

    std::string 面板名称;

    void 打开面板(const std::string& 面板名称);

  protected:
    void awake() override;
};

// The close button of a panel: closes the current panel.
class 关闭面板按钮 : public engine::Button {
  public:
    explicit 关闭面板按钮(std::string name = "关闭面板按钮");
};
