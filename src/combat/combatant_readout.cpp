/*
 * Polls one combatant every frame and mirrors it onto widgets, while battle code pushes buff icons
 * and hit effects in through 战斗表现. 绑定 links both ways: the readout points at the combatant and the
 * combatant's 表现 points back, so on_destroy has to undo the link. Child widgets are looked up once
 * by 绑定元素, which awake or 绑定 may reach first; the other methods rely on that having happened.
 */
#include "combat/combatant_readout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "combat/buff_icon.h"
#include "combat/buff_instance.h"
#include "combat/combatant.h"
#include "combat/portrait_shake.h"
#include "engine/paths.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

// A cap of 0 or less gives an empty bar instead of a division by zero. 30 of 120 gives 0.25, and
// 150 of 100 is held at 1.
float 比例(int 当前, int 上限) {
    return 上限 <= 0 ? 0.0f
                     : std::clamp(static_cast<float>(当前) / static_cast<float>(上限), 0.0f, 1.0f);
}

}  // namespace

战斗人物UI逻辑::战斗人物UI逻辑(std::string name) : engine::Widget(std::move(name)) {}

void 战斗人物UI逻辑::awake() {
    绑定元素();
}

void 战斗人物UI逻辑::绑定元素() {
    // 人物名称 doubles as the "already bound" mark, so a second call adds no second shake effect, tap
    // area or click listener.
    if (人物名称) return;
    // "玩家信息" holds 玩家名称, 玩家头像, …; "敌人信息" the same with 敌人.
    const std::string 方 = name().substr(0, name().find("信息"));
    人物名称 = bind<engine::Text>(方 + "名称");
    人物头像 = bind<engine::Image>(方 + "头像");
    人物血量 = bind<engine::Text>(方 + "气血");
    人物血条UI = bind<engine::Image>(方 + "血条");
    人物法力 = bind<engine::Text>(方 + "法力");
    人物法力条UI = bind<engine::Image>(方 + "法力条");
    人物神识 = bind<engine::Text>(方 + "神识");
    人物神识条UI = bind<engine::Image>(方 + "神识条");
    人物护体 = bind<engine::Text>(方 + "护体");
    buff栏 = bind<engine::Widget>(方 + "buff栏");
    // The effect must be a child of the portrait, because it finds the picture it moves through
    // its parent.
    抖动 = &人物头像->add_child<头像抖动效果>();
    // A clear hit area over the buff row opens the panel; the panel closes on a tap too.
    auto& 点按区 = add_child<engine::Image>("buff点按区");
    点按区.set_color(engine::Color::clear());
    // The row's placement is copied once, at binding; the hit area does not follow later changes
    // to the row.
    点按区.set_anchors(buff栏->anchor_min(), buff栏->anchor_max());
    点按区.set_pivot(buff栏->pivot());
    点按区.set_anchored_position(buff栏->anchored_position());
    点按区.set_size_delta(buff栏->size_delta());
    点按区.listen(engine::PointerKind::click, [this](engine::PointerEvent&) { 切换buff面板(); });
    buff面板 = &add_child<engine::Image>("buff面板");
    buff面板->fill_parent(6);
    buff面板->set_color(engine::Color::hex(0x2B2B2B, 0.92f));
    buff面板->listen(engine::PointerKind::click, [this](engine::PointerEvent&) { 切换buff面板(); });
    buff介绍 = &buff面板->add_child<engine::Text>("buff介绍");
    buff介绍->fill_parent(16);
    buff介绍->set_font_size(28);
    buff介绍->set_wrap(true);
    buff介绍->set_alignment(engine::TextAnchor::upper_left);
    buff介绍->set_color(engine::Color::hex(0xEDE4D3));
    buff面板->set_active(false);
}

std::string 战斗人物UI逻辑::buff说明(const 战斗人物属性& 人物) {
    std::string 文本;
    std::vector<std::string> 已列;
    for (const auto& buff : 人物.buff列表) {
        const std::string& 名 = buff->数据->buff名称;
        // Stacked buffs of one name give one line: two 中毒 and one 灼烧 list two entries.
        if (std::ranges::find(已列, 名) != 已列.end()) continue;
        已列.push_back(名);
        文本 += (文本.empty() ? "" : "\n") + 名 + "：" + buff->数据->buff描述;
    }
    return 文本;
}

void 战斗人物UI逻辑::切换buff面板() {
    const bool 显示 = !buff面板->active_self();
    // The text is built only on opening, so an open panel keeps the list as it was at the tap.
    if (显示 && 人物数据) buff介绍->set_text(buff说明(*人物数据));
    buff面板->set_active(显示);
}

void 战斗人物UI逻辑::on_destroy() {
    // Another readout may have bound the same combatant since; its link must not be cleared here.
    if (人物数据 && 人物数据->表现 == this) 人物数据->表现 = nullptr;
}

void 战斗人物UI逻辑::绑定(战斗人物属性& 人物) {
    绑定元素();
    人物数据 = &人物;
    人物.表现 = this;
    人物.状态文本父物体 = 人物头像;
}

void 战斗人物UI逻辑::显示头像(const std::string& 图片) {
    // update passes the path every frame, and this check keeps the texture from being loaded each
    // time. An empty path after a picture clears the sprite.
    if (图片 == 头像图片_) return;
    头像图片_ = 图片;
    人物头像->set_sprite(图片.empty() ? nullptr
                                      : engine::Sprite::whole(engine::load_texture(
                                            engine::paths::join(engine::paths::content(), 图片))));
}

void 战斗人物UI逻辑::update(float) {
    if (!人物数据) return;
    const 战斗人物属性& 人 = *人物数据;
    人物名称->set_text(人.人物名称);
    显示头像(人.人物头像);
    人物护体->set_text("护体:" + std::to_string(人.护体值));
    人物血量->set_text(std::to_string(人.当前气血) + "/" + std::to_string(人.气血上限));
    人物法力->set_text(std::to_string(人.当前法力) + "/" + std::to_string(人.法力上限));
    人物神识->set_text(std::to_string(人.当前神识) + "/" + std::to_string(人.神识上限));
    人物血条UI->set_fill_amount(比例(人.当前气血, 人.气血上限));
    人物法力条UI->set_fill_amount(比例(人.当前法力, 人.法力上限));
    人物神识条UI->set_fill_amount(比例(人.当前神识, 人.神识上限));
}

void 战斗人物UI逻辑::清空buff格子() {
    if (buff面板) buff面板->set_active(false);
    for (std::size_t i = 0; i < buff栏->child_count(); ++i)
        buff栏->child(i).destroy();
}

void 战斗人物UI逻辑::生成BuffUI(const std::shared_ptr<buff实例>& buff) {
    buff栏->add_child<buff格子逻辑>().初始化(buff);
}

void 战斗人物UI逻辑::触发护盾受击效果() {
    抖动->触发护盾受击效果();
}

void 战斗人物UI逻辑::触发血量受击效果() {
    抖动->触发血量受击效果();
}
