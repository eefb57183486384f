#include "meta/dossier_panel.h"
#include <set>
#include <utility>

#include "data/container_definition.h"
#include "data/enemy_template.h"
#include "data/item_definition.h"
#include "data/item_registry.h"
#include "data/technique_definition.h"
#include "engine/app.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_error.h"
#include "engine/ui/text.h"
#include "player/codex.h"
#include "player/player_state.h"
#include "player/run_history.h"
#include "run/realm_choice.h"
#include "shell/choice_tint.h"

namespace {

constexpr engine::Color 撤离颜色{0.23f, 0.48f, 0.23f, 1};
constexpr engine::Color 失败颜色{0.71f, 0.18f, 0.18f, 1};
constexpr engine::Color 剪影颜色{0.17f, 0.15f, 0.13f, 0.85f};

constexpr const char* 类别名[]{图鉴物品, 图鉴功法, 图鉴敌人};
constexpr const char* 次数说法[]{"得见", "得见", "击败"};
constexpr const char* 来处说法[]{"得于", "得于", "遇于"};
constexpr const char* 未见说法 = "尚未得见。入幻境搜寻，见过便记在此处。";

std::string 历程标题(const 幻境历程条目& 条目) {
    if (条目.幻境.empty()) return "未知幻境";
    const std::string 难度 = 难度名称(条目.难度);
    return 难度.empty() ? 条目.幻境 : 条目.幻境 + " · " + 难度;
}

engine::SpriteRef 图片(const std::string& 路径) {
    if (路径.empty()) return nullptr;
    return engine::Sprite::whole(
        engine::load_texture(engine::paths::join(engine::paths::content(), 路径), 128, 128));
}

std::string 连起(const std::vector<std::string>& 列表) {
    std::string 结果;
    for (const std::string& 一个 : 列表)
        结果 += (结果.empty() ? "" : "、") + 一个;
    return 结果;
}

// What the codex lists of one kind, in content order: name and picture.
std::vector<std::pair<std::string, std::string>> 内容列表(int 类别) {
    const 定义库& 库 = 物品数据管理器::实例().定义();
    std::vector<std::pair<std::string, std::string>> 结果;
    if (类别 == 0)
        for (const 物品数据* 物品 : 库.物品.全部())
            结果.emplace_back(物品->物品名, 物品->物品图标);
    else if (类别 == 1)
        for (const 功法数据* 功法 : 库.功法.全部())
            结果.emplace_back(功法->名称, 功法->图标);
    else {
        std::set<std::string> 已列;  // one entry per name, whatever the difficulty
        for (const 敌人模板* 敌人 : 库.敌人.全部())
            if (已列.insert(敌人->模板名称).second)
                结果.emplace_back(敌人->模板名称, 敌人->头像.empty() ? "" : 敌人->头像.front());
    }
    return 结果;
}

// What an enemy of that name drops, from its templates ("" when nothing).
std::string 掉落(const std::string& 敌人名) {
    std::vector<std::string> 容器;
    for (const 敌人模板* 敌人 : 物品数据管理器::实例().定义().敌人.全部())
        if (敌人->模板名称 == 敌人名 && 敌人->敌人掉落物容器 &&
            std::ranges::find(容器, 敌人->敌人掉落物容器->容器名称) == 容器.end())
            容器.push_back(敌人->敌人掉落物容器->容器名称);
    return 连起(容器);
}

}  // namespace

卷宗面板逻辑::卷宗面板逻辑(std::string name) : Widget(std::move(name)) {}

void 卷宗面板逻辑::awake() {
    图鉴页_ = bind<engine::Widget>("图鉴页");
    历程页_ = bind<engine::Widget>("历程页");
    页签_ = {bind<engine::Button>("图鉴页签"), bind<engine::Button>("历程页签")};
    页签_[0]->on_click.add_listener([this] { 翻到(页::图鉴); });
    页签_[1]->on_click.add_listener([this] { 翻到(页::历程); });
    for (int i = 0; i < 类别数; ++i) {
        类别按钮_.push_back(bind<engine::Button>(std::string(类别名[i]) + "类别"));
        类别按钮_.back()->on_click.add_listener([this, i] { 选类别(i); });
    }
    图鉴格子组_ = bind<engine::Widget>("图鉴格子组");
    图鉴概要_ = bind<engine::Text>("图鉴概要");
    图鉴详情_ = bind<engine::Text>("图鉴详情");
    历程列表_ = bind<engine::Widget>("历程列表内容");
    历程概要_ = bind<engine::Text>("历程概要");
}

// The page is filled on the next update, not here: every panel is enabled once while the
// home is built and hidden at once, and the codex's few hundred cells would be made then,
// for a panel nobody opened, in the start's time and memory.
void 卷宗面板逻辑::on_enable() {
    待翻页_ = true;
}

// Tab turns the page; on the codex page 1, 2 and 3 pick the kind.
void 卷宗面板逻辑::update(float) {
    if (std::exchange(待翻页_, false)) 翻到(当前页_);
    auto* app = engine::App::current();
    if (!app) return;
    const engine::Input& 输入 = app->input();
    if (输入.key_pressed("tab")) 翻到(当前页_ == 页::图鉴 ? 页::历程 : 页::图鉴);
    if (当前页_ != 页::图鉴) return;
    for (int i = 0; i < 类别数; ++i)
        if (输入.key_pressed(std::to_string(i + 1))) 选类别(i);
}

void 卷宗面板逻辑::翻到(页 目标) {
    当前页_ = 目标;
    图鉴页_->set_active(目标 == 页::图鉴);
    历程页_->set_active(目标 == 页::历程);
    for (std::size_t i = 0; i < 页签_.size(); ++i)
        页签_[i]->set_color(选择颜色(static_cast<int>(i) == static_cast<int>(目标)));
    if (目标 == 页::图鉴)
        刷新图鉴();
    else
        刷新历程();
}

void 卷宗面板逻辑::选类别(int 类别) {
    if (类别 < 0 || 类别 >= 类别数) return;
    当前类别_ = 类别;
    刷新图鉴();
}

void 卷宗面板逻辑::刷新图鉴() {
    for (const 图鉴格& 格 : 图鉴格_)
        格.按钮->detach();
    图鉴格_.clear();
    for (int i = 0; i < 类别数; ++i)
        类别按钮_[static_cast<std::size_t>(i)]->set_color(选择颜色(i == 当前类别_));
    const 玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) return;
    int 已见 = 0;
    try {
        for (const auto& [名称, 图] : 内容列表(当前类别_)) {
            添加图鉴格(名称, 图);
            已见 += 图鉴格_.back().已见;
        }
    } catch (const engine::LayoutError& e) {
        engine::log::error(e.what());
    }
    图鉴概要_->set_text(engine::format("{0}已见 {1}/{2}", 类别名[当前类别_], 已见,
                                       static_cast<int>(图鉴格_.size())));
    图鉴详情_->set_text("点选一格，看它的来历");
}

void 卷宗面板逻辑::添加图鉴格(const std::string& 名称, const std::string& 图) {
    const 玩家数据& 玩家 = *玩家数据::Instance();
    auto& 格 = engine::Layouts::instantiate_as<engine::Button>(图鉴格布局, *图鉴格子组_);
    格.set_name("图鉴·" + 名称);  // a press by name (the bot, a script) finds it
    const bool 已见 = 查阅图鉴(玩家.图鉴, 类别名[当前类别_], 名称) != nullptr;
    auto* 图标 = 格.bind<engine::Image>("图鉴图标");
    图标->set_sprite(图片(图));
    if (!已见) 图标->set_color(剪影颜色);
    格.bind<engine::Text>("图鉴格名")->set_text(已见 ? 名称 : "？？？");
    const std::size_t 序号 = 图鉴格_.size();
    格.on_click.add_listener([this, 序号] { 选中(序号); });
    图鉴格_.push_back({名称, 已见, &格});
}

void 卷宗面板逻辑::选中(std::size_t 格) {
    const 玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家 || 格 >= 图鉴格_.size()) return;
    const std::string& 名称 = 图鉴格_[格].名称;
    const 图鉴条目* 条目 = 查阅图鉴(玩家->图鉴, 类别名[当前类别_], 名称);
    if (!条目) {
        图鉴详情_->set_text(未见说法);
        return;
    }
    std::string 文本 = engine::format("{0}\n{1}{2}次　首见于{3}", 名称, 次数说法[当前类别_],
                                      条目->次数, 条目->首见日期);
    if (!条目->来处.empty())
        文本 += std::string("\n") + 来处说法[当前类别_] + "：" + 连起(条目->来处);
    if (当前类别_ == 2)
        if (const std::string 遗落 = 掉落(名称); !遗落.empty()) 文本 += "\n掉落：" + 遗落;
    图鉴详情_->set_text(文本);
}

void 卷宗面板逻辑::刷新历程() {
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
