#pragma once
// The current scene's panels as the screens under the frame reach them: by name, through
// whichever panel manager the scene has. The panel manager (shell/ui_manager.h) installs
// itself here while it lives; with none installed (tests, no scene yet) opening does
// nothing and there is no current panel.
#include <string>

namespace engine {
class Widget;
}

// A panel the back key must not close while it is in the middle of something (the
// reincarnation panel until the new life is confirmed).
class 返回键守卫 {
  public:
    virtual ~返回键守卫() = default;
    virtual bool 可用返回键关闭() const = 0;
};

namespace 面板门 {

class 管理者 {
  public:
    virtual ~管理者() = default;
    virtual void 打开面板(const std::string& 面板名称) = 0;
    virtual void 关闭面板() = 0;
    virtual engine::Widget* 打开的面板() const = 0;
};

// Installs the manager (nullptr removes it) and returns the previous one.
管理者* 设置管理者(管理者* 新管理者);
// Opens the named panel and returns the panel open afterwards (nullptr without a scene).
engine::Widget* 打开(const std::string& 面板名称);
void 关闭();
engine::Widget* 当前();

}  // namespace 面板门
