#include "data/content_checks.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/content_files.h"
#include "data/definition_store.h"
#include "data/item_kinds.h"
#include "data/load_context.h"
#include "data/static_tools.h"

namespace {

// Buffs take their level from a realm tier (1..4); a treasure's bonus is picked by one.
constexpr int 境界数 = 4;
// Treasure spells are cast at this fixed level.
constexpr int 法宝施法等级 = 3;

// Paths name a field from the record's root; with an index, 附加属性 and 2 become "/附加属性/2".
std::string 路径(std::string_view 字段) {
    return "/" + std::string(字段);
}
std::string 路径(std::string_view 字段, std::size_t i) {
    return 路径(字段) + "/" + std::to_string(i);
}

// Both bounds are allowed values, so 1 to 4 accepts 1 and 4.
void 范围(加载上下文& 上下文, const void* 记录, std::string_view 字段, int 值, int 最小, int 最大) {
    if (值 < 最小 || 值 > 最大) {
        上下文.报告(记录, 路径(字段),
                    "应在 " + std::to_string(最小) + " 到 " + std::to_string(最大) +
                        " 之间，实为 " + std::to_string(值));
    }
}

void 至少(加载上下文& 上下文, const void* 记录, std::string_view 字段, int 值, int 最小) {
    if (值 < 最小) {
        上下文.报告(记录, 路径(字段),
                    "应至少为 " + std::to_string(最小) + "，实为 " + std::to_string(值));
    }
}

// A per-level array needs an entry for every level the rules may index.
void 数组长度(加载上下文& 上下文, const void* 记录, const std::string& 位置,
              const std::vector<int>& 数组, int 需要, const std::string& 理由) {
    if (static_cast<int>(数组.size()) < 需要) {
        上下文.报告(记录, 位置,
                    "每级数组有 " + std::to_string(数组.size()) + " 项，应至少 " +
                        std::to_string(需要) + " 项（" + 理由 + "）");
    }
}

// Each kind may carry only its codes, and a code whose rules need a kind is that kind.
void 检查类别(const 物品数据& 物品, 加载上下文& 上下文) {
    const int 代码 = 物品.物品类型;
    逐个物品种类([&]<class T>(const 物品种类<T>& 种类) {
        const bool 是 = dynamic_cast<const T*>(&物品) != nullptr;
        if (是 && !种类.允许代码.含(代码)) {
            上下文.报告(&物品, "/物品类型",
                        std::string(种类.名称) + " 不能用物品类型 " + std::to_string(代码));
        } else if (!是 && 种类.必需代码.含(代码)) {
            上下文.报告(
                &物品, "/类别",
                "物品类型 " + std::to_string(代码) + " 的物品应为 " + std::string(种类.名称));
        }
    });
}

void 检查物品细节(const 物品数据& 物品, 加载上下文& 上下文) {
    if (const auto* 玉简 = dynamic_cast<const 功法玉简*>(&物品); 玉简 && 玉简->功法) {
        const bool 核心 = !玉简->功法->是术法();
        // The two sides must agree: a core technique belongs in a 功法玉简 and a spell does not. A
        // slip without a technique skips the comparison.
        if (核心 != (物品.物品类型 == 物品类别::功法玉简)) {
            上下文.报告(&物品, "/功法",
                        核心 ? "物品类型 7 的玉简应记载术法" : "物品类型 6 的玉简应记载功法");
        }
    }
    if (const auto* 法宝 = dynamic_cast<const 法宝数据*>(&物品)) {
        至少(上下文, &物品, "格子", 法宝->格子, 1);
        if (法宝->附加属性.size() < static_cast<std::size_t>(境界数)) {
            上下文.报告(
                &物品, "/附加属性",
                "有 " + std::to_string(法宝->附加属性.size()) + " 项，应每个境界一项（4 项）");
        }
        // Levels count from 0, so level 3 is the fourth stage and the message adds 1. A spell
        // whose highest level is 2 is reported, while one with exactly 3 passes.
        if (法宝->术法 && 法宝->术法->最高等级 < 法宝施法等级) {
            上下文.报告(&物品, "/术法",
                        "法宝以第 " + std::to_string(法宝施法等级 + 1) +
                            " 阶施法，术法的最高等级应至少为 " + std::to_string(法宝施法等级));
        }
    }
    if (const auto* 配方书 = dynamic_cast<const 配方物品*>(&物品);
        配方书 && 配方书->可学配方.empty()) {
        上下文.报告(&物品, "/可学配方", "配方物品至少要记载一个配方");
    }
}

void 检查等级数组(const 功法数据& 功法, 加载上下文& 上下文) {
    // Levels run from 0 to 最高等级 inclusive, so a highest level of 3 needs four entries. Longer
    // arrays are accepted.
    const int 需要 = 功法.最高等级 + 1;
    const std::string 理由 = "最高等级 + 1";
    const std::pair<std::string_view, const std::vector<int>*> 数组表[]{
        {"施法威力", &功法.施法威力}, {"护体值", &功法.护体值},     {"法力消耗", &功法.法力消耗},
        {"冷却", &功法.冷却},         {"攻击次数", &功法.攻击次数},
    };
    for (const auto& [字段, 数组] : 数组表)
        数组长度(上下文, &功法, 路径(字段), *数组, 需要, 理由);
    for (std::size_t i = 0; i < 功法.附加属性.size(); ++i) {
        数组长度(上下文, &功法, 路径("附加属性", i) + "/属性值", 功法.附加属性[i].属性值, 需要,
                 理由);
    }
    // Each effect has its own duration and count arrays, both indexed by the technique's level, so
    // each is measured separately and reported under the effect's index.
    for (std::size_t i = 0; i < 功法.buff数据.size(); ++i) {
        const buff效果& 效果 = 功法.buff数据[i];
        数组长度(上下文, &功法, 路径("buff数据", i) + "/buff回合", 效果.buff回合, 需要, 理由);
        数组长度(上下文, &功法, 路径("buff数据", i) + "/buff个数", 效果.buff个数, 需要, 理由);
    }
}

// Enemies draw their techniques of one quality at levels 基础等级 - 1 and 基础等级.
void 检查敌人装配(const 敌人模板& 敌人, const std::vector<const 功法数据*>& 池,
                  std::string_view 池字段, int 品阶, int 数量, std::string_view 等级字段, int 等级,
                  加载上下文& 上下文) {
    // With nothing to draw, the level is not used and may hold any value.
    if (数量 <= 0) return;
    // At least 1, because the lower of the two drawn levels is 等级 - 1 and must not fall below 0.
    至少(上下文, &敌人, 等级字段, 等级, 1);
    for (std::size_t i = 0; i < 池.size(); ++i) {
        // Only techniques of the drawn quality matter. For level 4, one whose highest level is 3
        // is reported, as it has no level 4 to be drawn at. Empty pool entries are skipped.
        if (池[i] && 池[i]->品阶 == 品阶 && 池[i]->最高等级 < 等级) {
            上下文.报告(&敌人, 路径(池字段, i),
                        "\"" + 池[i]->名称 + "\" 的最高等级为 " + std::to_string(池[i]->最高等级) +
                            "，低于" + std::string(等级字段) + " " + std::to_string(等级));
        }
    }
}

// The registry finds records by their display name (saves name items, techniques and
// recipes by it), so two records under one name would make the later replace the earlier.
template <class T, class 取名>
void 名称唯一(const std::vector<const T*>& 记录组, std::string_view 字段, 取名 名称,
              加载上下文& 上下文) {
    std::map<std::string, const T*> 已用;
    for (const T* 记录 : 记录组) {
        // emplace keeps the first record under a name and hands back its entry on a clash, so the
        // report lands on the later record and names the earlier one. Three records sharing a name
        // give two reports, both pointing to the first.
        const auto [位置, 新的] = 已用.emplace(名称(*记录), 记录);
        if (!新的) {
            上下文.报告(记录, 路径(字段),
                        std::string(字段) + " \"" + 位置->first + "\" 已由 " +
                            位置->second->资源名 + " 使用，按名称查找时会相互覆盖");
        }
    }
}

// Every item must fit a warehouse page, as it lies or turned: it could be stored nowhere.
void 检查尺寸(const 物品数据& 物品, 加载上下文& 上下文) {
    const auto 放得下 = [](int 宽, int 高) {
        return 宽 <= 静态工具::仓库宽 && 高 <= 静态工具::仓库高;
    };
    if (物品.默认宽度 < 1 || 物品.默认高度 < 1) return;  // reported as too small already
    // A turned item has its sides swapped, so either orientation fitting is enough.
    if (放得下(物品.默认宽度, 物品.默认高度) || 放得下(物品.默认高度, 物品.默认宽度)) return;
    上下文.报告(&物品, "/默认宽度",
                std::to_string(物品.默认宽度) + " × " + std::to_string(物品.默认高度) +
                    " 的物品放不进 " + std::to_string(静态工具::仓库宽) + " × " +
                    std::to_string(静态工具::仓库高) + " 的仓库页");
}

// A picture or sound a record names, when it names one, is a file under the content folder.
void 文件在(加载上下文& 上下文, const void* 记录, const std::string& 字段,
            const std::string& 路径) {
    if (路径.empty()) return;
    if (std::string 问题 = 内容文件::问题(路径); !问题.empty())
        上下文.报告(记录, 字段, std::move(问题));
}

}  // namespace

void 检查物品(const 定义库& 库, 加载上下文& 上下文) {
    for (const 物品数据* 物品 : 库.物品.全部()) {
        至少(上下文, 物品, "默认宽度", 物品->默认宽度, 1);
        至少(上下文, 物品, "默认高度", 物品->默认高度, 1);
        至少(上下文, 物品, "使用次数上限", 物品->使用次数上限, 1);
        至少(上下文, 物品, "价值", 物品->价值, 0);
        范围(上下文, 物品, "境界", 物品->境界, 1, 境界数);
        范围(上下文, 物品, "品阶", 物品->品阶, 0, 5);
        检查尺寸(*物品, 上下文);
        检查类别(*物品, 上下文);
        检查物品细节(*物品, 上下文);
        文件在(上下文, 物品, "/物品图标", 物品->物品图标);
        文件在(上下文, 物品, "/物品音效", 物品->物品音效);
    }
    名称唯一(
        库.物品.全部(), "物品名", [](const 物品数据& d) { return d.物品名; }, 上下文);
}

void 检查功法(const 定义库& 库, 加载上下文& 上下文) {
    名称唯一(
        库.功法.全部(), "名称", [](const 功法数据& d) { return d.名称; }, 上下文);
    for (const 功法数据* 功法 : 库.功法.全部()) {
        至少(上下文, 功法, "最高等级", 功法->最高等级, 0);
        范围(上下文, 功法, "品阶", 功法->品阶, 1, 4);
        检查等级数组(*功法, 上下文);
        文件在(上下文, 功法, "/图标", 功法->图标);
        if (功法->被动效果.size() > 功法->buff数据.size()) {
            上下文.报告(功法, "/被动效果",
                        "有 " + std::to_string(功法->被动效果.size()) +
                            " 个被动效果，buff数据却只有 " + std::to_string(功法->buff数据.size()) +
                            " 项（每个被动效果配一项）");
        }
    }
}

void 检查buff(const 定义库& 库, 加载上下文& 上下文) {
    名称唯一(
        库.buff.全部(), "buff名称", [](const buff数据& d) { return d.buff名称; }, 上下文);
    for (const buff数据* buff : 库.buff.全部()) {
        // One value per realm tier, since the tier selects the buff's level: fewer than four would
        // leave a caster of a high realm without an entry.
        数组长度(上下文, buff, "/基础数值", buff->基础数值, 境界数, "每个境界一项");
    }
}

void 检查被动效果(const 定义库& 库, 加载上下文& 上下文) {
    for (const 被动效果* 被动 : 库.被动.全部()) {
        // Each trigger kind needs its own operand: a layer trigger needs the buff whose layers it
        // counts, an attribute trigger the name of the attribute. Other kinds may leave both out.
        if (被动->触发类型 == 触发类型::buff层数 && !被动->触发buff) {
            上下文.报告(被动, "/触发buff", "buff层数触发需要触发buff");
        }
        if (被动->触发类型 == 触发类型::属性值触发 && 被动->触发属性.empty()) {
            上下文.报告(被动, "/触发属性", "属性值触发需要触发属性");
        }
        至少(上下文, 被动, "触发次数", 被动->触发次数, 0);
    }
}

void 检查容器(const 定义库& 库, 加载上下文& 上下文) {
    for (const 容器数据* 容器 : 库.容器.全部()) {
        范围(上下文, 容器, "容器等级", 容器->容器等级, 1, 5);
        至少(上下文, 容器, "最小物品数", 容器->最小物品数, 0);
        // The lower bound is the record's own minimum, so a range of 3 to 2 is reported; equal
        // values are fine and give a fixed count.
        至少(上下文, 容器, "最大物品数", 容器->最大物品数, 容器->最小物品数);
        至少(上下文, 容器, "容器宽", 容器->容器宽, 1);
        至少(上下文, 容器, "容器高", 容器->容器高, 1);
        // A container that can hold no items may have an empty pool. 必掉物品 does not make up for an
        // empty one, because the loot roll ignores it.
        if (容器->最大物品数 > 0 && 容器->可随机物品.可随机物品.empty()) {
            上下文.报告(容器, "/可随机物品", "会掉落物品的容器需要物品池");
        }
    }
}

void 检查敌人模板(const 定义库& 库, 加载上下文& 上下文) {
    for (const 敌人模板* 敌人 : 库.敌人.全部()) {
        if (敌人->头像.empty()) 上下文.报告(敌人, "/头像", "至少要有一张头像");
        for (std::size_t i = 0; i < 敌人->头像.size(); ++i)
            文件在(上下文, 敌人, 路径("头像", i), 敌人->头像[i]);
        范围(上下文, 敌人, "境界", 敌人->境界, 1, 境界数);
        范围(上下文, 敌人, "等级", 敌人->等级, 1, 40);
        for (std::size_t i = 0; i < 敌人->装配功法.size(); ++i) {
            if (敌人->装配功法[i] && 敌人->装配功法[i]->是术法()) {
                上下文.报告(敌人, 路径("装配功法", i), "应为功法（类型 功法），实为术法");
            }
        }
        for (std::size_t i = 0; i < 敌人->装配术法.size(); ++i) {
            if (敌人->装配术法[i] && !敌人->装配术法[i]->是术法()) {
                上下文.报告(敌人, 路径("装配术法", i), "应为术法（类型 攻击 或 辅助），实为功法");
            }
        }
        const auto& e = *敌人;
        检查敌人装配(e, e.装配功法, "装配功法", 2, e.装配紫色功法数量, "紫色功法等级",
                     e.紫色功法等级, 上下文);
        检查敌人装配(e, e.装配功法, "装配功法", 3, e.装配金色功法数量, "金色功法等级",
                     e.金色功法等级, 上下文);
        检查敌人装配(e, e.装配功法, "装配功法", 4, e.装配红色功法数量, "红色功法等级",
                     e.红色功法等级, 上下文);
        检查敌人装配(e, e.装配术法, "装配术法", 1, e.装配蓝色术法数量, "蓝色术法等级",
                     e.蓝色术法等级, 上下文);
        检查敌人装配(e, e.装配术法, "装配术法", 2, e.装配紫色术法数量, "紫色术法等级",
                     e.紫色术法等级, 上下文);
        检查敌人装配(e, e.装配术法, "装配术法", 3, e.装配金色术法数量, "金色术法等级",
                     e.金色术法等级, 上下文);
    }
}

void 检查敌人组(const 定义库& 库, 加载上下文& 上下文) {
    for (const EnemyTemplateGroup* 组 : 库.敌人组.全部()) {
        // The group holds one template per difficulty from 0 to 2, so an extra entry is reported
        // just like a missing one.
        if (组->敌人组.size() != 3) {
            上下文.报告(组, "/敌人组",
                        "应有 3 个模板（难度 0、1、2 各一），实有 " +
                            std::to_string(组->敌人组.size()) + " 个");
        }
    }
}

void 检查配方(const 定义库& 库, 加载上下文& 上下文) {
    名称唯一(
        库.配方.全部(), "配方名称", [](const 配方数据& d) { return d.配方名称; }, 上下文);
    for (const 配方数据* 配方 : 库.配方.全部()) {
        范围(上下文, 配方, "配方类型", 配方->配方类型, 0, 4);
        至少(上下文, 配方, "成品数量", 配方->成品数量, 1);
        // Materials and amounts are matched by index, so each material needs an amount at its own
        // position.
        if (配方->配方所需物品数量.size() < 配方->所需材料.size()) {
            上下文.报告(配方, "/配方所需物品数量",
                        "有 " + std::to_string(配方->配方所需物品数量.size()) +
                            " 项，应与所需材料一样多（" + std::to_string(配方->所需材料.size()) +
                            " 项）");
        }
        for (std::size_t i = 0; i < 配方->所需材料.size(); ++i) {
            const auto 开头 = 配方->所需材料.begin();
            // Searches only the entries before i, so a repeat is reported at its later position:
            // in A, B, A the third entry finds A at index 0 and is reported, the first is not.
            // Null entries are left out, or two of them would count as a repeat.
            if (配方->所需材料[i] && std::find(开头, 开头 + i, 配方->所需材料[i]) != 开头 + i) {
                上下文.报告(配方, 路径("所需材料", i), "材料重复列出，应合并数量");
            }
        }
    }
}

namespace {

// A choice the rules can carry out: costs of enemies or items and rewards of stones are
// never paid out, so a choice authored with them would do nothing at all.
void 检查事件选项(const 事件数据& 事件, const 事件选项& c, const std::string& 位置,
                  加载上下文& 上下文) {
    switch (c.代价) {
        case 代价类型::敌人:
        case 代价类型::物品:
            上下文.报告(&事件, 位置 + "/代价",
                        "代价 " + std::string(代价类型名称表[static_cast<int>(c.代价)]) +
                            " 无法支付，应为 无、属性值 或 门槛");
            break;
        case 代价类型::属性值:
        case 代价类型::门槛:
            if (c.代价属性.empty()) 上下文.报告(&事件, 位置 + "/代价属性", "缺少代价属性");
            if (c.减少值 < 1) 上下文.报告(&事件, 位置 + "/减少值", "应至少为 1");
            break;
        case 代价类型::无:
            break;
    }
    switch (c.奖励类型) {
        case 奖励类型::灵石:
        case 奖励类型::物品和灵石:
            上下文.报告(&事件, 位置 + "/奖励类型",
                        "奖励 " + std::string(奖励类型名称表[static_cast<int>(c.奖励类型)]) +
                            " 不会发放，应为 物品、属性点 或 容器");
            break;
        case 奖励类型::物品:
            if (!c.奖励物品 && !上下文.已报告(&事件, 位置 + "/奖励物品"))
                上下文.报告(&事件, 位置 + "/奖励物品", "奖励物品时须写奖励物品");
            break;
        case 奖励类型::容器:
            if (!c.奖励容器 && !上下文.已报告(&事件, 位置 + "/奖励容器"))
                上下文.报告(&事件, 位置 + "/奖励容器", "奖励容器时须写奖励容器");
            break;
        case 奖励类型::属性点:
            if (c.奖励属性.empty()) 上下文.报告(&事件, 位置 + "/奖励属性", "缺少奖励属性");
            break;
    }
}

}  // namespace

void 检查事件(const 定义库& 库, 加载上下文& 上下文) {
    for (const 事件数据* 事件 : 库.事件.全部()) {
        // An exit event obeys the opposite rule to the others, having no options at all; continue
        // keeps it away from the demand for at least one below.
        if (事件->是撤离事件()) {
            if (!事件->事件选项组.empty())
                上下文.报告(事件, "/事件选项组", "撤离点由撤离窗口处理，不带选项");
            continue;
        }
        if (事件->事件选项组.empty()) 上下文.报告(事件, "/事件选项组", "奇遇至少要有一个选项");
        // The indexed path is handed down as a prefix, so a problem in the second option reads
        // "/事件选项组/1/代价".
        for (std::size_t i = 0; i < 事件->事件选项组.size(); ++i)
            检查事件选项(*事件, 事件->事件选项组[i], 路径("事件选项组", i), 上下文);
    }
}
