#include "app/content_manifest.h"

#include "app/scenes.h"
#include "combat/combat_content_check.h"
#include "combat/treasure_slot_table.h"
#include "data/content_table.h"
#include "data/static_tools.h"
#include "economy/shop_catalogue.h"
#include "engine/paths.h"
#include "meta/achievement.h"
#include "meta/ad_rewards.h"
#include "meta/guide_steps.h"
#include "meta/reward_tables.h"
#include "player/player_tables.h"
#include "player/progression_tables.h"
#include "run/event_content_check.h"
#include "run/realm_scene_table.h"
#include "shell/scene_shell.h"
#include "shell/sound_table.h"

namespace {

template <class T>
加载问题列表 读表() {
    return 内容表<T>::问题();
}

// The shipped copy when 定义 are the registry's; otherwise (the definitions failed to
// load, and 定义 is what of them did) a reading of its own, for the problems alone.
template <class T>
加载问题列表 读依定义表(const 定义库& 定义) {
    if (&定义 == &物品数据管理器::实例().定义()) return 依定义内容表<T>::问题();
    T 表;
    return T::加载(T::默认文件(), 定义, 表);
}

template <class T>
std::string 表文件() {
    return T::默认文件();
}

template <const char* 相对>
std::string 内容下() {
    return engine::paths::join(engine::paths::content(), 相对);
}

constexpr char 场景文件夹[] = "ui/scenes";
constexpr char 被动效果文件夹[] = "definitions/passives";
constexpr char 事件文件夹[] = "definitions/events";

加载问题列表 读场景文件() {
    加载问题列表 问题;
    for (const std::string& 场景 : scene_files())
        for (加载问题& 一个 : 场景文件问题(场景))
            问题.push_back(std::move(一个));
    return 问题;
}

constexpr 内容种类 清单[]{
    {"玩家表格", 表文件<玩家表格>, 读表<玩家表格>, nullptr,
     [](const 定义库& 定义) { return 检查法宝尺寸(内容表<玩家表格>::实例(), 定义); }},
    {"成长表格", 表文件<成长表格>, 读表<成长表格>, nullptr, nullptr},
    {"掉落概率", 表文件<概率表>, 读表<概率表>, nullptr, nullptr},
    {"法宝格子数值", 表文件<法宝格子数值表>, 读表<法宝格子数值表>, nullptr, nullptr},
    {"声音表", 表文件<声音表>, 读表<声音表>, nullptr, nullptr},
    {"成就表", 表文件<成就表>, 读表<成就表>, nullptr,
     [](const 定义库& 定义) { return 检查成就表(内容表<成就表>::实例().列表, 定义); }},
    {"引导表", 表文件<引导表>, 读表<引导表>, nullptr, nullptr},
    {"幻境场景表", 表文件<幻境场景表>, 读表<幻境场景表>, nullptr, nullptr},
    {"场景", 内容下<场景文件夹>, 读场景文件, nullptr, nullptr},
    {"被动效果的战斗效果", 内容下<被动效果文件夹>, nullptr, nullptr,
     [](const 定义库& 定义) { return 检查战斗内容(定义.被动.全部()); }},
    {"广告奖励表", 表文件<广告奖励表>, nullptr, 读依定义表<广告奖励表>, 广告奖励发放::检查奖励内容},
    {"兑换码表", 表文件<兑换码表>, nullptr, 读依定义表<兑换码表>, nullptr},
    {"商会货单", 表文件<商会货单>, nullptr, 读依定义表<商会货单>, nullptr},
    {"事件", 内容下<事件文件夹>, nullptr, nullptr, 检查事件内容},
};

}  // namespace

std::span<const 内容种类> 内容清单() {
    return 清单;
}
