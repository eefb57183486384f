#include "player/character_panel.h"

#include <algorithm>

#include "data/panel_door.h"
#include "data/static_tools.h"
#include "data/toast_sink.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/confirm_dialog.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/text.h"
#include "player/food_buff_panel.h"
#include "player/player_name.h"
#include "player/player_state.h"
#include "player/portrait_panel.h"
#include "player/progression.h"
#include "player/reincarnation.h"
#include "player/reincarnation_panel.h"
#include "player/save_system.h"

namespace {

using P = 玩家数据;

const char* const 转世提问 =
    "转世重修后，此生的境界与修为尽数散去，从练气重新修起，天命点可重新分配。确定转世吗？";

// The member pointers let 付费升级 and 价格 work on whichever level field and price list a row names, so
// the three upgrades share one code path.
struct 升级规则 {
    int P::*等级;
    std::vector<int> 成长表格::*价格;
    int 上限;
    const char* 已达上限;
    const char* 已升级;
};
const 升级规则& 规则(容器升级 种类) {
    // Indexed by the enum's value, so the rows must stay in the order 太虚袋, 命匣, 仓库; a new 容器升级
    // needs its row at the same position.
    static const 升级规则 表[]{
        {&P::背包等级, &成长表格::太虚袋升级价格, 最高背包等级, "太虚袋等级已达上限",
         "太虚袋已升级"},
        {&P::命匣等级, &成长表格::命匣升级价格, 最高命匣等级, "命匣等级已达上限", "命匣已升级"},
        {&P::仓库等级, &成长表格::仓库升级价格, 最高仓库等级, "仓库等级已达上限", "仓库已升级"},
    };
    return 表[static_cast<int>(种类)];
}

// The current level is the index of the price for the next one: with prices {100, 300}, going on
// from level 1 costs 300 and level 2 gives -1. Callers must take -1 as "no price", not as an
// amount.
int 价格(const 玩家数据& 玩家, const 升级规则& r) {
    const std::vector<int>& 表 = 玩家.成长表.*r.价格;
    const int 等级 = 玩家.*r.等级;
    if (等级 < 0 || static_cast<std::size_t>(等级) >= 表.size()) return -1;
    return 表[static_cast<std::size_t>(等级)];
}

const engine::Color 可突破色{1, 0.92156863f, 0.015686275f, 1};

}  // namespace

bool 付费升级(玩家数据& 玩家, 容器升级 种类) {
    const 升级规则& r = 规则(种类);
    if (玩家.*r.等级 >= r.上限) {
        提示::显示(r.已达上限);
        return false;
    }
    const int 所需 = 价格(玩家, r);
    if (所需 < 0) {
        提示::显示("灵石不足");
        return false;
    }
    if (!玩家.总账.办理({.目 = 账目::容器升级, .收支 = -所需, .提示 = {r.已升级}})) return false;
    玩家.*r.等级 += 1;
    return true;
}

人物面板逻辑::人物面板逻辑(std::string name) : Widget(std::move(name)) {}

void 人物面板逻辑::awake() {
    立绘 = bind<engine::Image>("立绘");
    修为填充 = bind<engine::Image>("修为填充");
    升级面板 = bind<engine::Widget>("升级面板");
    升级属性 = bind<engine::Text>("升级属性");
    升级恭喜 = bind<engine::Text>("升级恭喜");
    名字输入框 = bind<engine::InputField>("名字输入框");
    名字输入框->set_character_limit(姓名最长);
    形象面板 = bind<形象面板逻辑>("形象面板");
    转世确认 = bind<engine::ConfirmDialog>("转世确认");
    灵食面板 = bind<灵食面板脚本>("灵食面板");
    // A name is the player's own text: shown as it is, never as markup.
    bind<engine::Text>("姓名")->set_rich_text(false);
    const std::pair<const char*, void (人物面板逻辑::*)()> 按钮[]{
        {"改名按钮", &人物面板逻辑::确认改名}, {"突破按钮", &人物面板逻辑::突破},
        {"转世按钮", &人物面板逻辑::转世重修}, {"太虚袋按钮", &人物面板逻辑::升级太虚袋},
        {"命匣按钮", &人物面板逻辑::升级命匣}, {"仓库按钮", &人物面板逻辑::升级仓库},
        {"关闭按钮", &人物面板逻辑::关闭},
    };
    for (const auto& [元素, 动作] : 按钮)
        bind<engine::Button>(元素)->on_click.add_listener([this, 动作 = 动作] { (this->*动作)(); });
    bind<engine::Button>("升级面板关闭按钮")->on_click.add_listener([this] {
        升级面板->set_active(false);
    });
    bind<engine::Button>("形象按钮")->on_click.add_listener([this] { 形象面板->set_active(true); });
    bind<engine::Button>("灵食按钮")->on_click.add_listener([this] { 灵食面板->set_active(true); });
    升级面板->set_active(false);
    形象面板->set_active(false);
    灵食面板->set_active(false);
    绑定属性说明();
}

namespace {

// The figure's element (its label is the element name plus 名, where there is one) and
// what it means, in one line.
struct 属性说明 {
    const char* 元素;
    const char* 说明;
};
constexpr 属性说明 属性说明表[]{
    {"境界", "境界越高，根基越厚；修为满了便可突破。"},
    {"战力", "各项合算的战力，可与幻境的推荐战力相比。"},
    {"修为", "修为攒满，点「突破」更进一层。"},
    {"气血", "斗法中气血耗尽，便是落败。"},
    {"法力", "施展术法要耗法力，见底便施不出。"},
    {"神识", "探查敌人与地方，要耗神识。"},
    {"护体值", "受击先耗护体，挡完才伤气血。"},
    {"寿命", "已用与总寿。每入幻境都耗寿，寿尽须转世。"},
    {"丹毒", "丹毒上限：丹药毒性超过它便服不下。"},
    {"遁速", "遁速胜过对手则招招命中，逃脱也更容易。"},
    {"施法速度", "与悟性一同决定斗法中出手的快慢。"},
    {"悟性", "与施法速度一同决定斗法中出手的快慢。"},
    {"体魄", "体魄越高，伤到气血的伤害越少。"},
    {"福缘", "福缘越高，搜出、抽出好东西的机会越大。"},
    {"灵根", "灵根越高，术法伤害越重。"},
    {"异常命中", "胜过对方的异常抵抗，异常状态才施得上。"},
    {"异常抵抗", "不低于对方的异常命中，异常便加不上身。"},
    {"施法威力", "施法威力越高，术法伤害越重。"},
    {"仓库总价值", "六个仓库里所有物品值多少灵石。"},
    {"累积带出价值", "历次平安撤离带回的物品总值。"},
    {"累积击杀敌人", "历来在幻境中击杀的敌人。"},
    {"累积搜索容器", "历来在幻境中搜过的容器。"},
    {"累积进入幻境", "历来入幻境的次数，新的幻境按它开放。"},
    {"累积成功撤离", "历来平安撤离的次数。"},
    {"最高单次带出", "一次历练带回的最高价值。"},
    {"累积转世次数", "转世重修过几回。"},
};

}  // namespace

void 人物面板逻辑::绑定属性说明() {
    说明框_ = bind<engine::Widget>("属性说明框");
    说明文字_ = bind<engine::Text>("属性说明");
    说明框_->set_active(false);
    for (const 属性说明& 行 : 属性说明表)
        for (const std::string& 元素 : {std::string(行.元素) + "名", std::string(行.元素)}) {
            auto* 文字 = dynamic_cast<engine::Text*>(find_descendant(元素));
            if (!文字) continue;  // 境界, 战力 and 修为 have no label of their own
            文字->set_raycast_target(true);
            const auto 显示 = [this, 文字, 说明 = 行.说明](engine::PointerEvent&) {
                显示说明(*文字, 说明);
            };
            文字->listen(engine::PointerKind::enter, 显示);
            文字->listen(engine::PointerKind::down, 显示);
            文字->listen(engine::PointerKind::exit,
                         [this](engine::PointerEvent&) { 说明框_->set_active(false); });
        }
}

// Just above the figure's row, across the panel.
void 人物面板逻辑::显示说明(const engine::Widget& 元素, const char* 说明) {
    说明文字_->set_text(说明);
    说明框_->set_anchored_position({0, 元素.anchored_position().y + 62});
    说明框_->set_active(true);
    说明框_->set_as_last_sibling();
}

void 人物面板逻辑::on_enable() {
    UI刷新();
}

void 人物面板逻辑::设文本(const char* 元素, std::string 文本) {
    bind<engine::Text>(元素)->set_text(std::move(文本));
}

void 人物面板逻辑::UI刷新() {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) {
        engine::log::error("玩家数据实例不存在！");
        return;
    }
    P& p = *玩家;
    const auto 数 = [](int v) { return std::to_string(v); };
    设文本("姓名", p.姓名);
    设文本("寿命", engine::format("{0}/{1}", p.已用寿命, p.寿命));
    const std::pair<const char*, int> 数值[]{
        {"灵根", p.灵根},
        {"丹毒", p.丹毒上限},
        {"气血", p.气血上限},
        {"法力", p.法力上限},
        {"神识", p.神识上限},
        {"护体值", p.护体值},
        {"遁速", p.遁速},
        {"施法速度", p.施法速度},
        {"悟性", p.悟性},
        {"体魄", p.体魄},
        {"福缘", p.福缘},
        {"累积带出价值", p.累积带出价值},
        {"累积击杀敌人", p.累积击杀数},
        {"累积搜索容器", p.累积搜刮数},
        {"累积进入幻境", p.累积进幻境次数},
        {"累积成功撤离", p.累积成功撤离},
        {"最高单次带出", p.历史单次带出最高价值},
        {"累积转世次数", p.累积重修次数},
    };
    for (const auto& [元素, 值] : 数值)
        设文本(元素, 数(值));
    // An empty path clears the picture instead of trying to load the bare content folder.
    立绘->set_sprite(p.人物头像.empty()
                         ? nullptr
                         : engine::Sprite::whole(engine::load_texture(
                               engine::paths::join(engine::paths::content(), p.人物头像))));

    const int 所需 = 突破所需修为(p);
    if (p.当前修为 < 所需) {
        // With 当前修为 at 0 or more, 所需 is above 0 in this branch, so the division is defined. 30 of
        // 120 gives 25, a fill of 0.25 and the text 30/120(25.0%).
        const float 百分比 = static_cast<float>(p.当前修为) / static_cast<float>(所需) * 100.0f;
        修为填充->set_fill_amount(百分比 / 100.0f);
        修为填充->set_color(engine::Color::white());
        设文本("修为", engine::format("{0}/{1}({2:F1}%)", p.当前修为, 所需, 百分比));
    } else {
        修为填充->set_fill_amount(1);
        修为填充->set_color(可突破色);
        设文本("修为", engine::format("{0}/{1}(可突破)", p.当前修为, 所需));
    }
    设文本("境界", 静态工具::境界名称(p.等级));
    // 战力 is a stored sum, so it is worked out again before it is shown; otherwise the text would
    // lag behind changed attributes.
    p.计算战力();
    设文本("战力", engine::format("战力：{0}", p.战力));
    for (const auto& [元素, 值] :
         {std::pair{"异常命中", p.异常命中}, std::pair{"异常抵抗", p.异常抵抗},
          std::pair{"施法威力", p.施法威力}})
        设文本(元素, engine::format("{0}%", 值));
    设文本("仓库总价值", 数(p.仓库总价值查询()));

    // 价格 answers -1 for a level without a price; the text shows 0 then.
    const auto 价 = [&](容器升级 种类) { return std::max(价格(p, 规则(种类)), 0); };
    const 网格宽高 背包 = 按等级取网格(p.背包宽高, p.背包等级);
    // Each display offers the next level for as long as one can be bought.
    设文本("太虚袋", p.背包等级 < 规则(容器升级::太虚袋).上限
                         ? engine::format("太虚袋LV{0}({1}X{2})\r\n升级所需灵石:{3}",
                                          p.背包等级 + 1, 背包.宽, 背包.高, 价(容器升级::太虚袋))
                         : "太虚袋已升至最高等级");
    const 网格宽高 命匣 = 按等级取网格(p.命匣宽高, p.命匣等级);
    设文本("命匣", p.命匣等级 < 规则(容器升级::命匣).上限
                       ? engine::format("命匣LV{0}({1}X{2})\r\n升级所需灵石:{3}", p.命匣等级 + 1,
                                        命匣.宽, 命匣.高, 价(容器升级::命匣))
                       : "命匣已升至最高等级");
    设文本("仓库", p.仓库等级 < 规则(容器升级::仓库).上限
                       ? engine::format("仓库LV{0}({1}页)\r\n升级所需灵石:{2}", p.仓库等级 + 1,
                                        p.仓库等级 + 1, 价(容器升级::仓库))
                       : "仓库已升至最高等级");
    设文本("灵石", engine::format("灵石：{0}", p.灵石));
}

void 人物面板逻辑::确认改名() {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) return;
    // The cleaned name decides, not the raw text: input made only of blanks or control characters
    // leaves the old name and the input field as they are.
    const std::string 新名 = 整理姓名(名字输入框->text());
    if (新名.empty()) {
        engine::log::info("名字不能为空！");
        return;
    }
    玩家->姓名 = 新名;
    名字输入框->set_text_without_notify({});
    UI刷新();
}

void 人物面板逻辑::突破() {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家) return;
    const 突破结果 结果 = 尝试突破(*玩家);
    if (结果.结局 == 突破结局::成功) {
        升级属性->set_text(结果.升级属性);
        升级恭喜->set_text(结果.恭喜);
        升级面板->set_active(true);
    }
    // 需保存 is tested apart from 结局, so an attempt that did not succeed can still be saved.
    if (结果.需保存) 存档系统::保存游戏();
    UI刷新();
}

// A new life cannot be undone once confirmed: the player is asked before the panel opens,
// and the panel itself can still be left without changing anything.
void 人物面板逻辑::转世重修() {
    const 玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家 || !可以转世(*玩家)) return;
    转世确认->ask(转世提问, [this] {
        关闭();
        if (auto* 面板 = dynamic_cast<转世面板逻辑*>(面板门::打开("转世面板"))) 面板->开始转世();
    });
}

void 人物面板逻辑::升级太虚袋() {
    升级(容器升级::太虚袋);
}
void 人物面板逻辑::升级命匣() {
    升级(容器升级::命匣);
}
void 人物面板逻辑::升级仓库() {
    升级(容器升级::仓库);
}

void 人物面板逻辑::升级(容器升级 种类) {
    // A refused upgrade changes no figure, so only a paid one redraws the panel.
    if (玩家数据* 玩家 = 玩家数据::Instance(); 玩家 && 付费升级(*玩家, 种类)) UI刷新();
}

void 人物面板逻辑::关闭() {
    面板门::关闭();
}
