#include "meta/dossier_panel.h"

#include "engine/format.h"
#include "engine/log.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_error.h"
#include "engine/ui/text.h"
#include "player/player_state.h"
#include "player/run_history.h"
#include "run/realm_choice.h"

namespace {

constexpr engine::Color 撤离颜色{0.23f, 0.48f, 0.23f, 1};
constexpr engine::Color 失败颜色{0.71f, 0.18f, 0.18f, 1};

std::string 历程标题(const 幻境历程条目& 条目) {
    if (条目.幻境.empty()) return "未知幻境";
    const std::string 难度 = 难度名称(条目.难度);
    return 难度.empty() ? 条目.幻境 : 条目.幻境 + " · " + 难度;
}

}  // namespace

卷宗面板逻辑::卷宗面板逻辑(std::string name) : Widget(std::move(name)) {}

void 卷宗面板逻辑::awake() {
    历程列表_ = bind<engine::Widget>("历程列表内容");
    历程概要_ = bind<engine::Text>("历程概要");
}

void 卷宗面板逻辑::on_enable() {
    刷新();
}

void 卷宗面板逻辑::刷新() {
    for (auto* 行 : 历程行_)
        行->detach();
    历程行_.clear();
    const 玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家 || !历程列表_) return;
    try {
        const auto& 历程 = 玩家->幻境历程;
        for (auto 条目 = 历程.rbegin(); 条目 != 历程.rend(); ++条目)
            添加历程行(*条目);
    } catch (const engine::LayoutError& e) {
        engine::log::error(e.what());
    }
    历程概要_->set_text(玩家->幻境历程.empty()
                            ? std::string("尚无幻境历程，入幻境一行，归来便记在此处")
                            : engine::format("近{0}次幻境（至多记{1}次）",
                                             static_cast<int>(玩家->幻境历程.size()),
                                             static_cast<int>(历程上限)));
}

void 卷宗面板逻辑::添加历程行(const 幻境历程条目& 条目) {
    auto& 行 = engine::Layouts::instantiate(历程条目布局, *历程列表_);
    行.bind<engine::Text>("历程标题")->set_text(历程标题(条目));
    行.bind<engine::Text>("历程日期")->set_text(条目.日期);
    auto* 结局 = 行.bind<engine::Text>("历程结局");
    结局->set_text(条目.结局);
    结局->set_color(条目.撤离成功 ? 撤离颜色 : 失败颜色);
    行.bind<engine::Text>("历程详情")
        ->set_text(engine::format("用时{0}息　搜刮{1}处　击杀{2}名\n带入{3}灵石　带出{4}灵石",
                                  条目.用时, 条目.搜刮数, 条目.击杀数, 条目.带入价值,
                                  条目.带出价值));
    历程行_.push_back(&行);
}
