#pragma once
// The dossier "卷宗面板": the run history, the last runs newest first, each with its realm
// and difficulty, the time spent, what was searched and slain, the value carried in and
// out and how it ended.
#include <vector>

#include "engine/ui/widget.h"

namespace engine {
class Text;
}
struct 幻境历程条目;

class 卷宗面板逻辑 : public engine::Widget {
  public:
    explicit 卷宗面板逻辑(std::string name = "卷宗面板逻辑");

    static constexpr const char* 历程条目布局 = "ui/meta/history_entry.json";

    // Lists the player's history again.
    void 刷新();
    // The entries as listed, newest first.
    const std::vector<engine::Widget*>& 历程行() const { return 历程行_; }

  protected:
    void awake() override;
    void on_enable() override;

  private:
    void 添加历程行(const 幻境历程条目& 条目);

    engine::Widget* 历程列表_ = nullptr;
    engine::Text* 历程概要_ = nullptr;
    std::vector<engine::Widget*> 历程行_;
};
