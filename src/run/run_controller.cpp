#include "run/run_controller.h"

#include <algorithm>
#include <cmath>

#include "data/enemy_template.h"
#include "data/item_definition.h"
#include "data/map_template.h"
#include "data/toast_sink.h"
#include "engine/audio_library.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/texture.h"
#include "engine/time.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "engine/world/sprite_node.h"
#include "player/player_state.h"
#include "player/run_booking.h"
#include "player/run_history.h"
#include "run/area_name_banner.h"
#include "run/camera_controller.h"
#include "run/evacuation_window.h"
#include "run/map_area.h"
#include "run/map_node.h"
#include "run/map_script.h"
#include "run/node_marks.h"
#include "run/run_end.h"
#include "run/run_option.h"
#include "shell/audio_manager.h"
#include "shell/ui_manager.h"

namespace {

const char* const 倒计时撤离关闭图片 = "art/nodes/evacuation_closed.svg";

constexpr float 棋子大小 = 1.2f;
// Keeps short hops visible: at speed 2, any move under 0.2 units still takes 0.1 seconds.
constexpr float 最短移动时间 = 0.1f;

// Names the audio library does not find are dropped. The result may be empty, and 播放其一 then leaves
// the music as it is.
std::vector<engine::ClipRef> 片段(const std::vector<std::string>& 名称) {
    std::vector<engine::ClipRef> 结果;
    for (const auto& 名 : 名称)
        if (auto 找到 = engine::AudioLibrary::shared().clip(名)) 结果.push_back(std::move(找到));
    return 结果;
}

void 播放其一(const std::vector<engine::ClipRef>& 片段) {
    auto* 音频 = 音频管理器::实例();
    if (片段.empty() || !音频) return;
    音频->播放音乐(
        片段[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(片段.size())))]);
}

玩家数据* 玩家() {
    return 玩家数据::Instance();
}

}  // namespace

// The player state reads and changes the clock through this while the run lives.
class 地图管理器::副本适配 : public 副本接口 {
  public:
    explicit 副本适配(地图管理器& 管理器) : 管理器_(管理器) {}
    float 剩余时间() const override { return 管理器_.剩余时间; }
    void 设置剩余时间(float 秒) override { 管理器_.剩余时间 = 秒; }
    int 本轮击杀数() const override { return 管理器_.击杀数; }
    int 带入物品价值() const override { return 管理器_.带入物品价值; }
    std::string 幻境名称() const override {
        return 管理器_.副本 ? 管理器_.副本->地图名称 : std::string();
    }
    void 判负离开(int 去往场景) override { 撤离失败回家(管理器_, 去往场景); }
    std::vector<std::pair<std::string, int>> 本轮加成() const override {
        return 管理器_.已附加属性_;
    }

  private:
    // The controller owns this adapter through 适配_, so the reference stays valid for the adapter's
    // life.
    地图管理器& 管理器_;
};

地图管理器::地图管理器(场景设置 设置)
    : Node("地图管理器"), 设置_(std::move(设置)), 适配_(std::make_unique<副本适配>(*this)) {
    // Read from 设置_, because the parameter has already been moved from.
    副本 = 设置_.副本;
    地图难度 = 设置_.地图难度;
    选项父对象 = 设置_.选项父对象;
    选项栏 = 设置_.选项栏;
    剩余时间显示 = 设置_.剩余时间显示;
    不同难度袭击概率 = 设置_.表.不同难度袭击概率;
    移动速度 = 设置_.表.移动速度;
    当前地图概率 = 设置_.当前地图概率;
}

地图管理器::~地图管理器() {
    on_destroy();
}

void 地图管理器::awake() {
    if (!claim_instance_or_destroy()) return;
    if (auto* p = 玩家()) p->当前副本 = 适配_.get();
}

// Also run by the destructor, so a controller dropped without a tear-down leaves nothing
// registered.
void 地图管理器::on_destroy() {
    if (!release_instance()) return;
    // Cleared only while it still points at this adapter, so another controller's registration is
    // left alone.
    if (auto* p = 玩家(); p && p->当前副本 == 适配_.get()) p->当前副本 = nullptr;
}

void 地图管理器::start() {
    // Comes first: it creates the piece and sets the current node, which the position and option
    // calls below need.
    载入场景();
    刷新棋子位置();
    击杀数 = 0;
    搜刮数 = 0;
    附加法宝属性();
    背景音乐_ = 片段(设置_.表.背景音乐);
    战斗音乐_ = 片段(设置_.表.战斗音乐);
    播放背景音乐();
    刷新选项();
}

void 地图管理器::载入场景() {
    auto* p = 玩家();
    if (p) 已用食物_ = p->食物BUFF;
    if (p && p->食物BUFF && !p->食物BUFF->buff.属性.empty()) {
        const auto& buff = p->食物BUFF->buff;
        p->改变属性(buff.属性, buff.数值);
        已附加属性_.push_back({buff.属性, buff.数值});
    }
    if (!副本 || !副本->地图预制体) {
        engine::log::error("没有选择幻境，地图未生成");
        return;
    }
    engine::log::info("幻境开始: " + 副本->地图名称 + " 难度 " + std::to_string(地图难度));
    auto* 父 = 设置_.地图父对象 ? 设置_.地图父对象 : parent();
    const bool 初入 = p && 初入布置(*副本->地图预制体, 地图难度, p->这世进幻境次数);
    auto& 地图节点 = 父->adopt(创建地图(*副本->地图预制体, 地图难度, 初入));
    地图 = static_cast<地图场景脚本*>(&地图节点);
    当前节点 = 地图->初始节点;
    if (当前节点) 当前节点->到过 = true;
    当前场景 = 地图->初始场景;
    if (auto* 相机 = 相机控制器::Instance(); 相机 && 地图->初始场景图)
        相机->切换背景图(地图->初始场景图);
    const auto 档 = static_cast<std::size_t>(地图难度);
    if (档 < 设置_.表.难度时间.size()) 剩余时间 = 设置_.表.难度时间[档];
    if (p) 剩余时间 += static_cast<float>(p->额外时间);
    起始时间 = 剩余时间;
    物品境界概率 = 副本->物品境界;
    失败 = false;
    if (p)
        带入物品价值 = 静态工具::容器内物品总价值(p->玩家背包) +
                       静态工具::容器内物品总价值(p->玩家命匣) +
                       静态工具::容器内物品总价值(p->玩家法宝袋);
    auto& 棋子 = 父->add_child<engine::SpriteNode>("玩家棋子");
    auto 精灵 = engine::Sprite::whole(engine::load_texture(设置_.玩家棋子图片));
    精灵->pixels_per_unit = static_cast<float>(精灵->texture->width()) / 棋子大小;
    精灵->pivot = {0.5f, 0.2f};  // the piece stands on its node
    棋子.set_sprite(std::move(精灵));
    棋子.set_sort_order(3);
    玩家棋子 = &棋子;
    显示场景名称();
}

void 地图管理器::附加法宝属性() {
    auto* p = 玩家();
    if (!p) return;
    for (const auto& 物品 : p->玩家法宝袋) {
        // Borrowed from the bag, which owns the items; do not follow these pointers once the bag
        // has been emptied.
        装备法宝.push_back(物品.get());
        const auto* 法宝 = dynamic_cast<const 法宝数据*>(物品->数据);
        // 境界 counts from 1, so level 1 reads entry 0. A level of 0 gives -1, which becomes a huge
        // unsigned number and is skipped by the same range check as a level beyond the table.
        const auto 档 = static_cast<std::size_t>(物品->境界 - 1);
        if (!法宝 || 档 >= 法宝->附加属性.size()) continue;
        const auto& 加成 = 法宝->附加属性[档];
        p->改变属性(加成.属性, 加成.数值);
        已附加属性_.push_back({加成.属性, 加成.数值});
    }
}

// Takes back exactly what the start applied, whatever has become of the treasure bag
// (a failed run empties it before the booking).
void 地图管理器::卸载法宝属性() {
    auto* p = 玩家();
    if (!p) return;
    for (const auto& [属性, 数值] : 已附加属性_)
        p->改变属性(属性, -数值);
    // Emptied so that a second call does not subtract the bonuses again.
    已附加属性_.clear();
    // Food granted during the run (a watched ad) was not eaten yet: it serves the next run.
    if (p->食物BUFF == 已用食物_) p->食物BUFF = nullptr;
    已用食物_ = nullptr;
    装备法宝.clear();
}

void 地图管理器::播放背景音乐() {
    播放其一(背景音乐_);
}

void 地图管理器::播放战斗音乐() {
    播放其一(战斗音乐_);
}

void 地图管理器::update(float dt) {
    if (目标节点 && !正在移动 && !移动协程已启动) 开始移动协程();
    if (已结算) return;
    if (失败) {
        显示剩余时间(幻境剩余时间文本(0.0f));
        return;
    }
    if (剩余时间 < 0) {
        撤离失败();
        return;
    }
    const bool 倒计时撤离开着 = 剩余时间 >= 成功撤离面板::撤离点关闭时间;
    剩余时间 -= dt;
    if (倒计时撤离开着 && 剩余时间 < 成功撤离面板::撤离点关闭时间) 关闭倒计时撤离点();
    显示剩余时间(幻境剩余时间文本(剩余时间));
}

// A countdown exit says on the option bar that it has closed.
std::string 地图管理器::事件显示名(const std::string& 事件) const {
    if (事件 == "倒计时撤离" && 剩余时间 < 成功撤离面板::撤离点关闭时间) return 事件 + "（已关闭）";
    return 事件;
}

// The countdown exits close at a fixed time left: the map shows them closed at once, so
// nobody walks to one to learn it there.
void 地图管理器::关闭倒计时撤离点() {
    if (!地图) return;
    const auto 关闭图 = engine::Sprite::whole(engine::load_texture(倒计时撤离关闭图片));
    bool 有 = false;
    for (auto* 区 : 地图->所有区域)
        for (auto* 节点 : 区->逻辑->所有节点)
            if (std::ranges::find(节点->节点事件, "倒计时撤离") != 节点->节点事件.end()) {
                auto 图 = std::make_shared<engine::Sprite>(*关闭图);
                图->pixels_per_unit = 节点->sprite()->pixels_per_unit * 关闭图->texture->width() /
                                      节点->sprite()->texture->width();
                节点->set_sprite(图);
                有 = true;
            }
    if (!有) return;
    提示::显示("剩余时间不足150，倒计时撤离点已关闭");
}

void 地图管理器::显示剩余时间(const std::string& 文本) {
    // Called every frame, but the widget is touched only when the shown text changes.
    if (!剩余时间显示 || 文本 == 显示文本_) return;
    显示文本_ = 文本;
    剩余时间显示->set_text(文本);
}

void 地图管理器::撤离失败() {
    失败 = true;
    落败原因 = 时间耗尽结局;
    if (auto* 界面 = UI管理器::_instance()) {
        界面->关闭面板();
        界面->打开面板("失败面板");
    }
    engine::log::info("幻境时间耗尽，本次探索失败");
}

bool 地图管理器::等待点击() const {
    return 当前节点 && !目标节点 && !正在移动 && !移动协程已启动 && !失败 && !已结算;
}

void 地图管理器::处理节点点击(节点类& 节点) {
    if (!当前节点 || 正在移动 || &节点 == 当前节点 || 失败 || 已结算) return;
    const auto& 邻居 = 当前节点->可前往节点组;
    if (std::ranges::find(邻居, &节点) == 邻居.end()) {
        提示::显示("无路可通，只能前往相连的地点");  // a tap that did nothing would read as a fault
        return;
    }
    销毁选项();
    目标节点 = &节点;
}

void 地图管理器::开始移动协程() {
    // Set before the routine is started, so update cannot start another even if the first step
    // runs later.
    移动协程已启动 = true;
    start_routine(移动协程());
}

engine::Routine 地图管理器::移动协程() {
    移动协程已启动 = true;
    正在移动 = true;
    if (auto* 相机 = 相机控制器::Instance()) 相机->设置跟随玩家状态(true);
    const engine::Vec2 起点 = 玩家棋子 ? 玩家棋子->position() : engine::Vec2{};
    const engine::Vec2 终点 = 目标节点->world_position();
    const engine::Vec2 差 = 终点 - 起点;
    // An offset of (3, 4) is 5 units, which at speed 2 takes 2.5 seconds.
    const float 时长 = std::max(std::sqrt(差.x * 差.x + 差.y * 差.y) / 移动速度, 最短移动时间);
    for (float 经过 = 0; 经过 < 时长; 经过 += engine::Time::delta()) {
        const float t = std::clamp(经过 / 时长, 0.0f, 1.0f);
        // Eases in and out between 0 and 1: t = 0.25 gives about 0.16, t = 0.5 gives 0.5.
        const float s = t * t * (3 - 2 * t);
        if (玩家棋子) 玩家棋子->set_position(起点 + 差 * s);
        co_await engine::next_frame();
    }
    // The loop ends without drawing t = 1, so the piece is put exactly on its node here.
    if (玩家棋子) 玩家棋子->set_position(终点);
    if (auto* 相机 = 相机控制器::Instance()) 相机->是否跟随玩家 = false;
    // Nothing may be awaited between here and 完成移动, which clears 目标节点. Otherwise update would see
    // idle flags with a target still set and start the move again.
    正在移动 = false;
    移动协程已启动 = false;
    完成移动();
}

void 地图管理器::完成移动() {
    if (目标节点) 当前节点 = 目标节点;
    目标节点 = nullptr;
    if (当前节点) 当前节点->到过 = true;
    if (当前节点) engine::log::info("棋子到达 " + 当前节点->name());
    刷新选项();
    袭击检测();
}

void 地图管理器::袭击检测() {
    if (!当前节点 || 当前节点->节点敌人.empty()) return;
    const int r = engine::random::range(0, 101);
    const auto 档 = static_cast<std::size_t>(地图难度);
    // A roll up to the threshold is an ambush: at 30, a roll of 30 attacks and 31 does not. A
    // difficulty without a threshold has no ambushes.
    if (档 >= 不同难度袭击概率.size() || 不同难度袭击概率[档] < r) return;
    if (auto* 界面 = UI管理器::_instance()) 界面->消息提示("遭到袭击!");
    打开敌人面板(当前节点->节点敌人.front(), true);
}

void 地图管理器::打开敌人面板(敌人状况& 敌人, bool 袭击) {
    // Only the address is kept, so the enemy must stay in place in its node's list while this is
    // in use.
    面对敌人 = &敌人;
    遭遇袭击 = 袭击;
    auto* 界面 = UI管理器::_instance();
    if (!界面) return;
    if (界面->当前面板) 界面->关闭面板();
    界面->打开面板("敌人面板");
}

选项逻辑* 地图管理器::新选项() {
    if (!选项父对象 || 设置_.选项预制体.empty()) return nullptr;
    try {
        auto& 选项 = engine::Layouts::instantiate_as<选项逻辑>(设置_.选项预制体, *选项父对象);
        选项组.push_back(&选项);
        return &选项;
    } catch (const engine::LayoutError& e) {
        engine::log::error(e.what());
        return nullptr;
    }
}

选项逻辑* 地图管理器::添加选项(选项 种类, const std::string& 类型, const std::string& 文案) {
    auto* 项 = 新选项();
    if (!项) return nullptr;
    项->选项卡 = 种类;
    项->设置文字(类型, 文案);
    return 项;
}

void 地图管理器::刷新选项() {
    if (!当前节点) return;
    更新节点标记(*当前节点);
    if (进入室内场景 && 当前场景) return 列出室内选项(*当前场景);
    auto 添加 = [this](选项 种类, const std::string& 类型, const std::string& 文案) {
        return 添加选项(种类, 类型, 文案);
    };
    auto& 节点 = *当前节点;
    for (auto& 容器 : 节点.容器存档)
        if (auto* 项 = 添加(选项::搜索, "搜索", 容器.容器名称)) 项->容器存档 = &容器;
    for (const auto& 事件 : 节点.节点事件)
        if (auto* 项 = 添加(选项::事件, "奇遇", 事件显示名(事件))) 项->事件预制体 = 事件;
    for (auto& 敌人 : 节点.节点敌人) {
        const auto* 模板 = 敌人.模板(地图难度);
        if (auto* 项 = 添加(选项::敌人, "探查", 模板 ? 模板->模板名称 : "未知")) 项->敌人 = &敌人;
    }
    for (auto* 区 : 节点.节点进入场景)
        if (auto* 项 = 添加(选项::进入, "进入", 区->name())) 项->进入室内场景 = 区;
    if (节点.钥匙路线)
        if (auto* 项 = 添加(选项::解锁, "解封", 节点.钥匙路线->name()))
            项->需要的钥匙 = 节点.所需钥匙;
    if (节点.节点前往场景)
        if (auto* 项 = 添加(选项::前往, "前往", 节点.节点前往场景->name())) {
            项->前往场景 = 节点.节点前往场景;
            项->前往场景节点 = 节点.前往场景节点;
        }
    if (!节点.神识探查) 探查选项();
    for (auto* 项 : 选项组)
        项->bj();
}

// Inside an indoor area the option bar lists what its spots hold, and the way out: the
// same entry that led in, which leads back to the area of the node the piece stands on.
void 地图管理器::列出室内选项(地图区域& 室内) {
    // An area without 逻辑 lists only the way out, so the player can still leave.
    if (室内.逻辑)
        for (节点类* 点 : 室内.逻辑->所有节点)
            for (容器状况& 容器 : 点->容器存档)
                if (auto* 项 = 添加选项(选项::搜索, "搜索", 容器.容器名称)) 项->容器存档 = &容器;
    if (auto* 项 = 添加选项(选项::进入, "离开", 室内.name())) 项->进入室内场景 = &室内;
    for (auto* 项 : 选项组)
        项->bj();
}

void 地图管理器::探查选项() {
    if (auto* 项 = 新选项()) {
        项->选项卡 = 选项::探查;
        项->设置文字("神识", "探查");
    }
}

void 地图管理器::销毁选项() {
    for (auto* 项 : 选项组)
        项->destroy();
    选项组.clear();
}

void 地图管理器::显示场景名称() {
    auto* 界面 = UI管理器::_instance();
    if (!界面 || !界面->面板层 || !当前场景 || 设置_.场景名称.empty()) return;
    try {
        auto& 横幅 = engine::Layouts::instantiate_as<场景名称显示>(设置_.场景名称, *界面->面板层);
        if (auto* 文本 = dynamic_cast<engine::Text*>(横幅.find_descendant("名称")))
            文本->set_text(当前场景->name());
    } catch (const engine::LayoutError& e) {
        // A banner that cannot be made is only logged; the run goes on without it.
        engine::log::error(e.what());
    }
}

void 地图管理器::刷新棋子位置() {
    if (玩家棋子 && 当前节点) 玩家棋子->set_position(当前节点->world_position());
}

掉落权重 地图管理器::当前掉落权重() const {
    const 玩家数据* p = 玩家();
    // Filled by position, so the order must match the fields of 掉落权重. Without a player both
    // bonuses are 0.
    return {当前地图概率, 物品境界概率, p ? p->福缘 : 0, p ? p->额外物品数量 : 0};
}

void 地图管理器::返回洞府(int 带出价值, const std::string& 结局, bool 撤离成功) {
    if (已结算) return;
    已结算 = true;
    卸载法宝属性();
    auto* p = 玩家();
    if (!p) return;
    记入幻境(*p, {搜刮数, 击杀数, 带出价值});
    幻境历程条目 条目;
    条目.幻境 = 副本 ? 副本->地图名称 : std::string();
    条目.难度 = 地图难度;
    条目.用时 = std::max(0, static_cast<int>(std::lround(起始时间 - std::max(剩余时间, 0.0f))));
    条目.搜刮数 = 搜刮数;
    条目.击杀数 = 击杀数;
    条目.带入价值 = 带入物品价值;
    条目.带出价值 = 带出价值;
    条目.结局 = 结局;
    条目.撤离成功 = 撤离成功;
    记入历程(p->幻境历程, std::move(条目));
    if (auto* 界面 = UI管理器::_instance()) 界面->消息提示("商会刷新次数+1");
}
