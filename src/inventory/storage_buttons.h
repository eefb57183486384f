#pragma once
// The buttons that open the storage panel "容器面板": the storage bag shows the first
// warehouse page, the temporary-warehouse button the overflow store, and in a run the
// backpack button shows the carried grids with the vital bar and no main grid.
#include <string>

#include "engine/ui/button.h"

class 容器面板逻辑;

// Opens "容器面板" and hands back its controller, or nullptr (logged).
容器面板逻辑* 打开容器面板();

class 储物袋按钮 : public engine::Button {
  public:
    explicit 储物袋按钮(std::string name = "储物袋按钮");
    void 点击();
};

class 临时仓库按钮脚本 : public engine::Button {
  public:
    explicit 临时仓库按钮脚本(std::string name = "临时仓库按钮脚本");
    void 打开临时仓库();
};

class 摸金背包打开逻辑 : public engine::Button {
  public:
    explicit 摸金背包打开逻辑(std::string name = "摸金背包打开逻辑");
    void 打开背包();
};
