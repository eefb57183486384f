#pragma once
// Switches between the game's scenes behind a black cover: the cover darkens, the next
// scene loads under it, the cover brightens and goes. One switcher lives for the whole
// process; a copy in a scene entered again removes itself.
#include <string>

#include "engine/node.h"
#include "engine/single_instance.h"

namespace engine {
class Canvas;
class Widget;
}  // namespace engine
class 动画控制脚本;

class 场景切换管理器 : public engine::Node, public engine::SingleInstance<场景切换管理器> {
  public:
    // `黑屏预制体` is the layout file of the cover; it must carry 动画控制脚本.
    explicit 场景切换管理器(std::string 黑屏预制体 = {});

    static 场景切换管理器* Instance() { return live_instance(); }

    std::string 黑屏预制体;

    // Starts the switch to a scene by build index and returns at once. An index outside
    // the build is refused with an error line; so is a request while a switch runs (the
    // cover takes every touch then, but code may still ask).
    void 切换场景(int 场景ID);
    void CleanupResources();
    bool 切换中() const { return routine_count() > 0; }

    engine::Widget* 当前过渡动画() const { return 当前过渡动画_; }

  protected:
    void awake() override;
    void on_destroy() override;

  private:
    engine::Routine 切换流程(int 场景ID);

    engine::Widget* 当前过渡动画_ = nullptr;
    动画控制脚本* 动画控制_ = nullptr;
    engine::Canvas* 过渡层_ = nullptr;
};
