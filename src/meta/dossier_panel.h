#pragma once
// The dossier "卷宗面板", two pages behind two tabs (Tab turns between them):
// - 图鉴: every item, technique and enemy of the content by kind (1, 2, 3 pick the kind),
//   the ones the player has met with their picture and name, the rest as silhouettes; a
//   tap shows what is known of it (how often, since when, where), and of an unmet one
//   only that it is unmet.
// - 历程: the run history, the last runs newest first, each with its realm and difficulty,
//   the time spent, what was searched and slain, the value carried in and out and how it
//   ended.
#include <string>
#include <vector>

#include "engine/ui/widget.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
struct 幻境历程条目;

class 卷宗面板逻辑 : public engine::Widget {
  public:
    explicit 卷宗面板逻辑(std::string name = "卷宗面板逻辑");

    static constexpr const char* 历程条目布局 = "ui/meta/history_entry.json";
    static constexpr const char* 图鉴格布局 = "ui/meta/codex_cell.json";

    enum class 页 { 图鉴, 历程 };
    // The codex's kinds in tab order: 物品, 功法, 敌人.
    static constexpr int 类别数 = 3;

    // One cell of the codex page: what it stands for and whether the player has met it.
    struct 图鉴格 {
        std::string 名称;
        bool 已见 = false;
        engine::Button* 按钮 = nullptr;
    };

    void 翻到(页 目标);
    页 当前页() const { return 当前页_; }
    void 选类别(int 类别);
    int 当前类别() const { return 当前类别_; }
    // Shows what is known of the cell in the detail box.
    void 选中(std::size_t 格);

    const std::vector<图鉴格>& 图鉴格组() const { return 图鉴格_; }
    // The entries as listed, newest first.
    const std::vector<engine::Widget*>& 历程行() const { return 历程行_; }

  protected:
    void awake() override;
    void on_enable() override;
    void update(float dt) override;

  private:
    void 刷新图鉴();
    void 刷新历程();
    void 添加图鉴格(const std::string& 名称, const std::string& 图片);
    void 添加历程行(const 幻境历程条目& 条目);

    engine::Widget* 图鉴页_ = nullptr;
    engine::Widget* 历程页_ = nullptr;
    std::vector<engine::Button*> 页签_;      // 图鉴, 历程
    std::vector<engine::Button*> 类别按钮_;  // 物品, 功法, 敌人
    engine::Widget* 图鉴格子组_ = nullptr;
    engine::Text* 图鉴概要_ = nullptr;
    engine::Text* 图鉴详情_ = nullptr;
    engine::Widget* 历程列表_ = nullptr;
    engine::Text* 历程概要_ = nullptr;
    页 当前页_ = 页::图鉴;
    int 当前类别_ = 0;
    bool 待翻页_ = false;  // enabled since the page was last filled
    std::vector<图鉴格> 图鉴格_;
    std::vector<engine::Widget*> 历程行_;
};
