#include "meta/guide.h"

#include <algorithm>
#include <cmath>

#include "data/item_definition.h"
#include "data/panel_door.h"
#include "engine/app.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "inventory/item_icon.h"
#include "player/player_state.h"
#include "run/run_controller.h"
#include "run/run_option.h"
#include "shell/scene_switcher.h"

namespace {

using 种类 = 引导条件::种类;

// Above the scenes and their toasts, below the fade of a scene switch and the gamepad's
// focus frame.
constexpr int 引导层排序 = 900;
constexpr const char* 提示布局 = "ui/meta/guide_hint.json";
constexpr const char* 光晕图 = "art/ui/guide_glow.svg";
constexpr float 光晕边 = 28;      // of the glow picture's pixels, kept unstretched
constexpr float 光晕外扩 = 22;    // screen pixels the glow reaches past the control
constexpr float 光晕周期 = 1.6f;  // seconds of one breath of the glow

int 当前场景() {
    auto* app = engine::App::current();
    return app ? app->scenes().active_index() : -1;
}

bool 切换中() {
    auto* 切换 = 场景切换管理器::Instance();
    return 切换 && 切换->切换中();
}

// The first option of the map's bar of that kind ("搜索", "敌人", "撤离"), shown.
engine::Widget* 选项控件(const std::string& 种类名) {
    auto* 地图 = 地图管理器::Instance();
    if (!地图) return nullptr;
    for (选项逻辑* 选 : 地图->选项组) {
        if (!选 || !选->active_in_hierarchy()) continue;
        const bool 撤离 = 选->选项卡 == 选项::事件 && 选项逻辑::是撤离(选->事件预制体);
        if ((种类名 == "搜索" && 选->选项卡 == 选项::搜索) ||
            (种类名 == "敌人" && 选->选项卡 == 选项::敌人) || (种类名 == "撤离" && 撤离))
            return 选;
    }
    return nullptr;
}

// The first shown icon of an item of that name.
engine::Widget* 物品控件(const std::string& 物品名) {
    auto* app = engine::App::current();
    if (!app) return nullptr;
    for (物品逻辑* 图 : app->scene_root().find_all_in_children<物品逻辑>(false))
        if (图->wp && 图->wp->数据 && 图->wp->数据->物品名 == 物品名) return 图;
    return nullptr;
}

engine::Widget* 同名控件(engine::Node& 根, const std::string& 名称, const engine::Node* 除外) {
    if (&根 == 除外 || !根.active_self()) return nullptr;
    if (auto* w = dynamic_cast<engine::Widget*>(&根); w && w->name() == 名称) return w;
    for (std::size_t i = 0; i < 根.child_count(); ++i)
        if (auto* 找到 = 同名控件(根.child(i), 名称, 除外)) return 找到;
    return nullptr;
}

}  // namespace

新手引导::新手引导(std::vector<引导步骤> 步骤) : Node("新手引导"), 步骤_(std::move(步骤)) {}

新手引导::~新手引导() {
    on_destroy();
}

void 新手引导::awake() {
    if (!claim_instance_or_destroy()) return;
    keep_across_scenes();
    层_ = &add_child<engine::Canvas>("引导层");
    层_->set_sort_order(引导层排序);
    光晕_ = &层_->add_child<engine::Image>("引导光晕");
    光晕_->set_raycast_target(false);
    auto 图 = engine::Sprite::whole(engine::load_texture(光晕图));
    图->border = {光晕边, 光晕边, 光晕边, 光晕边};
    光晕_->set_sprite(图);
    光晕_->set_type(engine::ImageType::sliced);
    光晕_->set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    光晕_->set_pivot({0.5f, 0.5f});
    光晕_->set_active(false);
    提示框_ = &engine::Layouts::instantiate(提示布局, *层_);
    提示文字_ = 提示框_->bind<engine::Text>("引导文字");
    跳过按钮_ = 提示框_->bind<engine::Button>("跳过引导按钮");
    if (auto* 框 = dynamic_cast<engine::Button*>(提示框_))
        框->on_click.add_listener([this] { 收起(); });
    跳过按钮_->on_click.add_listener([this] { 跳过(); });
    提示框_->set_active(false);
}

void 新手引导::on_destroy() {
    release_instance();
}

void 新手引导::重新引导() {
    auto* 玩家 = 玩家数据::Instance();
    if (!玩家) return;
    玩家->新手引导中 = true;
    玩家->已完成引导.clear();
    玩家->入境须知 = true;
    if (auto* 引导 = Instance()) 引导->已出现_.clear();
}

void 新手引导::跳过() {
    if (auto* 玩家 = 玩家数据::Instance()) 玩家->新手引导中 = false;
    显示(nullptr);
}

void 新手引导::收起() {
    if (当前_) 完成(*当前_);
    显示(nullptr);
}

bool 新手引导::已完成(const 引导步骤& 步骤) const {
    auto* 玩家 = 玩家数据::Instance();
    return !玩家 || std::ranges::find(玩家->已完成引导, 步骤.id) != 玩家->已完成引导.end();
}

void 新手引导::完成(const 引导步骤& 步骤) {
    auto* 玩家 = 玩家数据::Instance();
    if (!玩家 || 已完成(步骤)) return;
    玩家->已完成引导.push_back(步骤.id);
    if (std::ranges::all_of(步骤_, [this](const 引导步骤& s) { return 已完成(s); }))
        玩家->新手引导中 = false;
}

int 新手引导::计数(const std::string& 名称) const {
    const 玩家数据& 玩家 = *玩家数据::Instance();
    if (名称 == "玩家背包") return static_cast<int>(玩家.玩家背包.size());
    if (名称 == "玩家命匣") return static_cast<int>(玩家.玩家命匣.size());
    if (名称 == "已习得功法") return static_cast<int>(玩家.已习得功法.size());
    if (名称 == "已装配功法") return static_cast<int>(玩家.已装配功法.size());
    if (名称 == "功法") {
        int 数 = static_cast<int>(玩家.已习得功法.size());
        for (const 物品列表* 仓库 : 玩家.所有仓库)
            数 += static_cast<int>(std::ranges::count_if(*仓库, [](const auto& 物品) {
                return dynamic_cast<const 功法玉简*>(物品->数据) != nullptr;
            }));
        return 数;
    }
    return 玩家.查询属性(名称);
}

engine::Widget* 新手引导::找控件(const std::string& 名称) const {
    if (名称.starts_with("选项:")) return 选项控件(名称.substr(std::string("选项:").size()));
    if (名称.starts_with("物品:")) return 物品控件(名称.substr(std::string("物品:").size()));
    auto* app = engine::App::current();
    if (!app) return nullptr;
    if (auto* w = 同名控件(app->scene_root(), 名称, this)) return w;
    return 同名控件(app->kept_root(), 名称, this);
}

bool 新手引导::成立(const 引导条件& 条件, const 出现记录* 记录) const {
    const auto 基线 = [&]() -> std::optional<int> {
        if (!记录) return std::nullopt;
        auto 值 = 记录->基线.find(条件.对象);
        if (值 == 记录->基线.end()) return std::nullopt;
        return 值->second;
    };
    switch (条件.类) {
        case 种类::显示:
            return 找控件(条件.对象) != nullptr;
        case 种类::未显示:
            return 记录 && 找控件(条件.对象) == nullptr;
        case 种类::无面板:
            return 面板门::当前() == nullptr;
        case 种类::场景:
            return 当前场景() == (条件.对象 == "幻境" ? 2 : 1);
        case 种类::有:
            return 计数(条件.对象) > 0;
        case 种类::增加:
            return 基线() && 计数(条件.对象) > *基线();
        case 种类::减少:
            return 基线() && 计数(条件.对象) < *基线();
        case 种类::移动中: {
            auto* 地图 = 地图管理器::Instance();
            return 地图 && 地图->正在移动;
        }
        case 种类::点高亮:
            return 记录 && 记录->点了高亮;
        case 种类::已过: {
            auto 步 = std::ranges::find(步骤_, 条件.对象, &引导步骤::id);
            return 步 != 步骤_.end() && 已完成(*步);
        }
    }
    return false;
}

const 引导步骤* 新手引导::该显示的步骤() {
    const int 场景 = 当前场景();
    // A shown step completes in its own scene, or by reaching the scene it leads to.
    for (const 引导步骤& 步 : 步骤_) {
        auto 记录 = 已出现_.find(步.id);
        if (记录 == 已出现_.end() || 已完成(步)) continue;
        for (const 引导条件& 条件 : 步.完成)
            if ((步.场景 == 场景 || 条件.类 == 种类::场景) && 成立(条件, &记录->second)) {
                完成(步);
                break;
            }
    }
    auto* 玩家 = 玩家数据::Instance();
    if (!玩家 || !玩家->新手引导中) return nullptr;
    for (const 引导步骤& 步 : 步骤_) {
        if (步.场景 != 场景 || 已完成(步)) continue;
        if (!std::ranges::all_of(步.出现, [&](const 引导条件& c) { return 成立(c, nullptr); }))
            continue;
        if (!已出现_.contains(步.id)) {
            出现记录 记录;
            for (const 引导条件& 条件 : 步.完成)
                if (条件.类 == 种类::增加 || 条件.类 == 种类::减少)
                    记录.基线[条件.对象] = 计数(条件.对象);
            已出现_[步.id] = std::move(记录);
            // Already done when its moment comes: it passes without a word.
            const bool 已做 = std::ranges::any_of(
                步.完成, [&](const 引导条件& c) { return !c.相对() && 成立(c, &已出现_[步.id]); });
            if (已做) {
                完成(步);
                continue;
            }
        }
        return &步;
    }
    return nullptr;
}

void 新手引导::update(float dt) {
    auto* 玩家 = 玩家数据::Instance();
    const int 场景 = 当前场景();
    const bool 可引导 = 玩家 && 玩家->新手引导中 && !切换中() && (场景 == 1 || 场景 == 2);
    记下点按();
    显示(可引导 ? 该显示的步骤() : nullptr);
    摆放光晕(dt);
}

// A tap released over the glow this frame: the event system hands the control its click
// in the same frame.
void 新手引导::记下点按() {
    const engine::Widget* 目标 = 高亮控件();
    const engine::Input& 输入 = engine::Input::current();
    if (!当前_ || !目标 || !输入.button_up()) return;
    const engine::Rect r = 目标->screen_rect();
    const engine::Vec2 p = 输入.pointer_position();
    if (p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h)
        已出现_[当前_->id].点了高亮 = true;
}

void 新手引导::显示(const 引导步骤* 步骤) {
    当前_ = 步骤;
    提示框_->set_active(步骤 != nullptr);
    if (!步骤) return;
    提示文字_->set_text(步骤->提示);
    提示框_->set_anchors({0.5f, 步骤->位置}, {0.5f, 步骤->位置});
    跳过按钮_->set_active(!步骤_.empty() && 步骤 == &步骤_.front());
}

const engine::Widget* 新手引导::高亮控件() const {
    if (!当前_) return nullptr;
    for (const std::string& 名称 : 当前_->高亮)
        if (auto* w = 找控件(名称)) return w;
    return nullptr;
}

void 新手引导::摆放光晕(float dt) {
    const engine::Widget* 目标 = 高亮控件();
    光晕_->set_active(目标 != nullptr);
    if (!目标) return;
    光晕时间_ = std::fmod(光晕时间_ + dt, 光晕周期);
    const float 呼吸 = 0.5f + 0.5f * std::sin(光晕时间_ / 光晕周期 * 6.2831853f);
    光晕_->set_alpha(0.45f + 0.55f * 呼吸);
    const float 比例 = 层_->scale_factor();
    const engine::Rect r = 目标->screen_rect();
    const engine::Vec2 中心 =
        r.center() - engine::Vec2{engine::Screen::width(), engine::Screen::height()} / 2;
    光晕_->set_anchored_position(中心 / 比例);
    光晕_->set_size_delta(engine::Vec2{r.w + 2 * 光晕外扩, r.h + 2 * 光晕外扩} / 比例);
}
