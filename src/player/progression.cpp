#include "player/progression.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/item_registry.h"
#include "data/recipe_definition.h"
#include "data/static_tools.h"
#include "data/toast_sink.h"
#include "engine/format.h"
#include "engine/log.h"
#include "player/player_state.h"
#include "player/warehouse_storage.h"

namespace {

// How many of an item the player carries in the backpack and the casket.
int 携带数量(const 玩家数据& 玩家, const 物品数据* 物品) {
    int 数量 = 0;
    for (const 物品列表* 列表 : {&玩家.玩家背包, &玩家.玩家命匣})
        数量 += static_cast<int>(std::count_if(列表->begin(), 列表->end(),
                                               [&](const auto& 有) { return 有->数据 == 物品; }));
    return 数量;
}

// The spiritual root and comprehension each take at most 70 % off a requirement.
constexpr float 最大折扣 = 0.7f;
// Materials bought in one tap cost a fifth more than their worth.
constexpr float 补齐加价 = 1.2f;
// The realm-pill name of a breakthrough toast is shown in this quality's colour.
constexpr int 丹药名称品阶 = 3;
constexpr int 最高境界 = 4;
constexpr int 最高物品品阶 = 5;

int 夹在(int 值, int 最小, int 最大) {
    return std::clamp(值, 最小, 最大);
}

// ---- Breakthrough ----

突破结果 未突破(突破结局 结局, bool 需保存) {
    突破结果 结果;
    结果.结局 = 结局;
    结果.需保存 = 需保存;
    return 结果;
}

// ---- Pills ----

struct 丹药规则 {
    // The refusal toast when the pill cannot be taken now, else empty.
    std::function<std::string(const 玩家数据&)> 拒绝;
    // The effect, with the amount and its half for a pill of a lower realm.
    std::function<void(玩家数据&, int 值, bool 减半)> 效果;
};

// Restoring a pool: to the maximum at most, by half for a pill of a lower realm.
丹药规则 恢复(int 玩家数据::*当前, int 玩家数据::*上限, const char* 已满) {
    return {[=](const 玩家数据& p) { return p.*当前 == p.*上限 ? std::string(已满) : ""; },
            [=](玩家数据& p, int v, bool 减半) {
                p.*当前 = std::min(p.*当前 + (减半 ? v / 2 : v), p.*上限);
            }};
}

丹药规则 增加(int 玩家数据::*字段) {
    return {[](const 玩家数据&) { return std::string(); },
            [=](玩家数据& p, int v, bool) { p.*字段 += v; }};
}

// Raising an attribute that must not be above the ceiling yet (exactly it still takes it).
丹药规则 限于(int 玩家数据::*字段, int 上限, const char* 提示) {
    return {[=](const 玩家数据& p) { return p.*字段 > 上限 ? std::string(提示) : ""; },
            [=](玩家数据& p, int v, bool) { p.*字段 += v; }};
}

丹药规则 神识丹(bool 限制) {
    return {[=](const 玩家数据& p) {
                return 限制 && p.神识上限 > 50 ? std::string("神识少于50才可使用培元丹") : "";
            },
            [](玩家数据& p, int v, bool) {
                p.神识上限 += v;
                p.当前神识 = p.神识上限;
            }};
}

// The realm pills serve only their breakthrough.
丹药规则 突破专用(const char* 提示) {
    return {[=](const 玩家数据&) { return std::string(提示); }, [](玩家数据&, int, bool) {}};
}

const std::unordered_map<std::string_view, 丹药规则>& 丹药表() {
    using P = 玩家数据;
    static const std::unordered_map<std::string_view, 丹药规则> 表{
        {"当前气血", 恢复(&P::当前气血, &P::气血上限, "当前气血已满")},
        {"当前法力", 恢复(&P::当前法力, &P::法力上限, "当前法力已满")},
        {"当前神识", 恢复(&P::当前神识, &P::神识上限, "当前神识已满")},
        {"当前修为",
         {[](const P&) { return std::string(); },
          [](P& p, int v, bool 减半) { p.当前修为 += 减半 ? v / 2 : v; }}},
        {"遁速", 增加(&P::遁速)},
        {"真意值", 增加(&P::真意值)},
        {"福缘", 增加(&P::福缘)},
        {"寿命", 增加(&P::寿命)},
        {"灵根", 增加(&P::灵根)},
        {"体魄", 增加(&P::体魄)},
        {"悟性", 增加(&P::悟性)},
        {"洗髓丹", 限于(&P::体魄, 50, "体魄少于50才可使用洗髓丹")},
        {"塑骨丹", 增加(&P::体魄)},
        {"五行丹", 限于(&P::灵根, 50, "灵根少于50才可使用五行丹")},
        {"造化丹", 增加(&P::灵根)},
        {"开智丹", 限于(&P::悟性, 50, "悟性少于50才可使用开智丹")},
        {"菩提丹", 增加(&P::悟性)},
        {"培元丹", 神识丹(true)},
        {"乾元丹", 神识丹(false)},
        // The late realms' pills raise physique and spiritual root further than their
        // levels do, up to a ceiling of each realm.
        {"虎骨丹", 限于(&P::体魄, 200, "体魄少于200才可使用虎骨丹")},
        {"归元丹", 限于(&P::灵根, 150, "灵根少于150才可使用归元丹")},
        {"龙骨丹", 限于(&P::体魄, 500, "体魄少于500才可使用龙骨丹")},
        {"混元丹", 限于(&P::灵根, 300, "灵根少于300才可使用混元丹")},
        {"筑基丹", 突破专用("练气大圆满突破时才可使用筑基丹")},
        {"结金丹", 突破专用("筑基大圆满突破时才可使用结金丹")},
        {"培婴丹", 突破专用("金丹大圆满突破时才可使用培婴丹")},
        {"化神丹", 突破专用("元婴大圆满突破时才可使用化神丹")},
    };
    return 表;
}

// The restoring pills are the ones a lower realm halves.
bool 会减半(std::string_view 属性) {
    return 属性 == "当前气血" || 属性 == "当前法力" || 属性 == "当前神识" || 属性 == "当前修为";
}

// ---- Recipes ----

// The warehouse items that count toward the recipe, warehouse by warehouse, and whether
// they cover it: each item is one unit of the first material (in material order) it
// matches that is still needed.
struct 材料清点 {
    std::vector<std::vector<const 物品实例*>> 各仓库;
    bool 足够 = false;
};

材料清点 清点材料(const 玩家数据& 玩家, const 配方数据& 配方) {
    std::vector<int> 需要 = 配方.配方所需物品数量;
    需要.resize(配方.所需材料.size(), 0);
    材料清点 结果;
    for (const 物品列表* 仓库 : 玩家.所有仓库) {
        auto& 计入 = 结果.各仓库.emplace_back();
        for (const auto& 物品 : *仓库) {
            if (物品->已锁定) continue;  // the player keeps it
            for (std::size_t i = 0; i < 配方.所需材料.size(); ++i) {
                if (物品->数据 == 配方.所需材料[i] && 需要[i] > 0) {
                    --需要[i];
                    计入.push_back(物品.get());
                    break;
                }
            }
        }
    }
    结果.足够 = std::all_of(需要.begin(), 需要.end(), [](int n) { return n <= 0; });
    return 结果;
}

// ---- After a load ----

void 夹取物品(物品列表& 列表) {
    for (auto& 物品 : 列表) {
        物品->品阶 = 夹在(物品->品阶, 0, 最高物品品阶);
        物品->境界 = 夹在(物品->境界, 1, 最高境界);
    }
}

void 夹取功法(功法列表& 列表) {
    for (auto& 功法 : 列表) {
        功法->等级 = 夹在(功法->等级, 0, std::max(功法->功法数据->最高等级, 0));
        功法->当前真意值 = std::max(功法->当前真意值, 0);
    }
}

// Replaces each saved copy in an equipped list by the learned instance of its definition.
// The stats in the saved attributes were applied at the copy's level, so a core technique
// whose learned instance stands at another level moves its stats over.
void 指向习得功法(玩家数据& 玩家, 功法列表& 装配, std::vector<const 功法实例*>& 已用) {
    功法列表 结果;
    for (const auto& 副本 : 装配) {
        const bool 核心 = !副本->功法数据->是术法();
        const bool 重复 = std::any_of(结果.begin(), 结果.end(), [&](const auto& 已装) {
            return 已装->功法数据 == 副本->功法数据;
        });
        if (重复) {
            engine::log::warning("同一功法重复装配，已卸下多余的一份: " + 副本->功法数据->名称);
            if (核心) 玩家.卸除功法效果(*副本);
            continue;
        }
        auto 习得 =
            std::find_if(玩家.已习得功法.begin(), 玩家.已习得功法.end(), [&](const auto& g) {
                return g->功法数据 == 副本->功法数据 &&
                       std::find(已用.begin(), 已用.end(), g.get()) == 已用.end();
            });
        if (习得 == 玩家.已习得功法.end()) {
            engine::log::warning("已装配的功法不在习得列表中，已补入: " + 副本->功法数据->名称);
            玩家.已习得功法.push_back(副本);
            习得 = std::prev(玩家.已习得功法.end());
        }
        if (核心 && (*习得)->等级 != 副本->等级) {
            玩家.卸除功法效果(*副本);
            玩家.装配功法效果(**习得);
        }
        已用.push_back(习得->get());
        结果.push_back(*习得);
    }
    装配 = std::move(结果);
}

}  // namespace

int 突破所需修为(const 玩家数据& 玩家) {
    const float 折扣 = std::min(static_cast<float>(玩家.灵根) / 100.0f, 最大折扣);
    const float 比例 = 1.0f - 折扣;
    const float 所需 = 比例 * static_cast<float>(玩家.升级所需修为);
    return static_cast<int>(所需);
}

突破结果 尝试突破(玩家数据& 玩家) {
    const int L = 玩家.等级;
    if (L >= 最高等级) {
        提示::显示("已达到当前最高境界!");
        return 未突破(突破结局::已达最高, false);
    }
    const int 所需 = 突破所需修为(玩家);
    if (玩家.当前修为 < 所需) {
        提示::显示("修为不足无法突破");
        return 未突破(突破结局::修为不足, true);
    }
    const 突破档位* 档 = 玩家.成长表.档位(L);
    if (!档) {
        engine::log::error("成长表中没有第" + std::to_string(L) + "级的突破档位");
        return 未突破(突破结局::已达最高, false);
    }
    const 物品数据* 丹药 = nullptr;
    if (!档->丹药.empty()) {
        丹药 = 物品数据管理器::实例().获取物品数据(档->丹药);
        if (!玩家.仓库中是否有物品(丹药)) {
            提示::显示("需要" + 静态工具::品阶颜色的物品名称(丹药名称品阶, 档->丹药) + "才可突破");
            return 未突破(突破结局::缺少丹药, true);
        }
    }
    std::vector<const 物品数据*> 赠送;
    for (const std::string& 名 : 档->赠送物品)
        if (const 物品数据* 物品 = 物品数据管理器::实例().获取物品数据(名)) 赠送.push_back(物品);
    // Nothing is taken unless everything the breakthrough gives has its place in the
    // warehouses in use (the temporary warehouse is not saved).
    账单 单{.目 = 账目::突破,
            .入库 = std::move(赠送),
            .入库范围 = 静态工具::仓库范围::在用仓库,
            .放不下提示 = "仓库空间不足，请先整理仓库再突破"};
    if (!玩家.总账.付得起(单)) return 未突破(突破结局::仓库已满, true);

    if (丹药)
        if (auto 用尽 = 玩家.在仓库中使用该物品(丹药)) 单.交出.push_back(std::move(用尽));
    玩家.当前修为 -= 所需;
    for (const 字段增量& 增 : 档->增益)
        玩家.*增.字段 += 增.值;
    玩家.等级 = L + 1;
    if (static_cast<std::size_t>(L) < 玩家.成长表.升级所需修为.size())
        玩家.升级所需修为 = 玩家.成长表.升级所需修为[static_cast<std::size_t>(L)];
    玩家.初始化状态();
    玩家.总账.办理(std::move(单));
    return {突破结局::成功, true, 档->升级属性文本,
            "恭喜！突破到" + 静态工具::境界名称(L + 1) + "!"};
}

std::string 服用拒绝(const 玩家数据& 玩家, std::string_view 属性, const 丹药数据* 丹药) {
    if (丹药 && 玩家.丹毒上限 < 丹药->丹毒) return "丹毒超过上限无法服用此丹药";
    const auto& 表 = 丹药表();
    const auto 规则 = 表.find(属性);
    return 规则 == 表.end() ? std::string() : 规则->second.拒绝(玩家);
}

bool 服用丹药(玩家数据& 玩家, std::string_view 属性, float 数值, const 物品实例& 物品) {
    if (const std::string 拒绝 = 服用拒绝(玩家, 属性, dynamic_cast<const 丹药数据*>(物品.数据));
        !拒绝.empty()) {
        提示::显示(拒绝);
        return false;
    }
    const int v = static_cast<int>(数值);
    const bool 低境界 = 物品.境界 < 玩家.境界;
    const auto& 表 = 丹药表();
    if (auto 规则 = 表.find(属性); 规则 != 表.end()) {
        const bool 减半 = 低境界 && 会减半(属性);
        规则->second.效果(玩家, v, 减半);
        if (减半) 提示::显示("服用低于自身境界的丹药效果减半");
    }
    提示::显示("使用了" + (物品.数据 ? 物品.数据->物品名 : std::string()));
    return true;
}

void 处理技艺升级(const 玩家数据& 玩家, int& 当前经验, int& 当前等级, int 经验量) {
    const int 可升等级 = static_cast<int>(玩家.技艺升级所需经验.size()) - 1;
    const int 上限 = std::min(技艺最高等级, 可升等级);
    if (当前等级 >= 上限 || 当前等级 < 0) return;
    当前经验 += 经验量;
    while (当前等级 < 上限 &&
           当前经验 >= 玩家.技艺升级所需经验[static_cast<std::size_t>(当前等级)]) {
        当前经验 -= 玩家.技艺升级所需经验[static_cast<std::size_t>(当前等级)];
        ++当前等级;
        提示::显示(engine::format("技艺等级提升至{0}阶！", 当前等级));
    }
}

技艺进度 技艺字段(玩家数据& 玩家, int 制造类型) {
    switch (制造类型) {
        case 技艺::炼丹:
            return {&玩家.炼丹等级, &玩家.炼丹经验};
        case 技艺::炼器:
            return {&玩家.炼器等级, &玩家.炼器经验};
        case 技艺::制符:
            return {&玩家.制符等级, &玩家.制符经验};
        case 技艺::灵厨:
            return {&玩家.灵厨等级, &玩家.灵厨经验};
        case 技艺::阵法:
            return {&玩家.阵法等级, &玩家.阵法经验};
        default:
            return {};
    }
}

bool 自动装配(玩家数据& 玩家, const std::shared_ptr<功法实例>& gf) {
    if (!gf || !gf->功法数据) {
        engine::log::error("无法装配空功法实例");
        return false;
    }
    const bool 核心 = !gf->功法数据->是术法();
    功法列表& 列表 = 核心 ? 玩家.已装配功法 : 玩家.已装配术法;
    const int 上限 = 核心 ? 玩家.可装配核心功法数 : 玩家.可装配术法数;
    // The same technique twice would add its stats twice.
    const bool 已装配 = std::any_of(列表.begin(), 列表.end(), [&](const auto& g) {
        return g == gf || g->功法数据 == gf->功法数据;
    });
    if (已装配 || static_cast<int>(列表.size()) >= 上限) {
        提示::显示("装配槽位已满");
        return false;
    }
    列表.push_back(gf);
    if (核心) 玩家.装配功法效果(*gf);
    提示::显示("成功装配：" + gf->功法数据->名称);
    return true;
}

bool 卸下功法(玩家数据& 玩家, const 功法实例& gf) {
    if (!gf.功法数据) return false;
    const bool 核心 = !gf.功法数据->是术法();
    功法列表& 列表 = 核心 ? 玩家.已装配功法 : 玩家.已装配术法;
    auto 位置 =
        std::find_if(列表.begin(), 列表.end(), [&](const auto& g) { return g.get() == &gf; });
    if (位置 == 列表.end()) return false;
    if (核心) 玩家.卸除功法效果(gf);
    列表.erase(位置);
    return true;
}

bool 能否制作配方(const 玩家数据& 玩家, const 配方数据& 配方) {
    return 清点材料(玩家, 配方).足够;
}

std::optional<物品列表> 扣除配方材料(玩家数据& 玩家, const 配方数据& 配方) {
    const 材料清点 清点 = 清点材料(玩家, 配方);
    if (!清点.足够) return std::nullopt;
    物品列表 取出;
    for (std::size_t k = 0; k < 清点.各仓库.size(); ++k) {
        const auto& 计入 = 清点.各仓库[k];
        for (const 物品实例* 物品 : 计入)
            std::erase(玩家.待售出物品, 物品);
        物品列表& 仓库 = *玩家.所有仓库[k];
        const auto 留下 = std::stable_partition(仓库.begin(), 仓库.end(), [&](const auto& 物品) {
            return std::find(计入.begin(), 计入.end(), 物品.get()) == 计入.end();
        });
        std::move(留下, 仓库.end(), std::back_inserter(取出));
        仓库.erase(留下, 仓库.end());
    }
    return 取出;
}

bool 一键补齐材料(玩家数据& 玩家, const 配方数据& 配方) {
    std::vector<std::pair<const 物品数据*, int>> 缺少;
    std::vector<std::string> 待入库;
    for (std::size_t i = 0; i < 配方.所需材料.size(); ++i) {
        const 物品数据* 材料 = 配方.所需材料[i];
        const int 需要 = i < 配方.配方所需物品数量.size() ? 配方.配方所需物品数量[i] : 0;
        const int 已有 = 玩家.计算材料总数(材料);
        if (!材料 || 已有 >= 需要) continue;
        // What the player carries is not bought again: crafting takes only from the
        // warehouses, so the player is told to store it.
        const int 身上 = 携带数量(玩家, 材料);
        if (身上 > 0) 待入库.push_back(材料->物品名);
        if (已有 + 身上 < 需要) 缺少.emplace_back(材料, 需要 - 已有 - 身上);
    }
    for (const std::string& 名 : 待入库)
        提示::显示("背包中的" + 名 + "需先放入仓库，炼制只取仓库中的材料");
    if (缺少.empty() && !待入库.empty()) return false;  // nothing to buy: only to store
    int 花费 = 0;
    for (const auto& [材料, 数量] : 缺少)
        花费 = 饱和相加(花费, static_cast<int>(static_cast<float>(数量 * 材料->价值) * 补齐加价));
    std::vector<const 物品数据*> 新材料;
    for (const auto& [材料, 数量] : 缺少)
        新材料.insert(新材料.end(), static_cast<std::size_t>(数量), 材料);
    // Nothing is paid for materials that would end in the unsaved temporary warehouse.
    if (!玩家.总账.办理({.目 = 账目::补齐材料,
                         .收支 = -花费,
                         .入库 = std::move(新材料),
                         .入库范围 = 静态工具::仓库范围::在用仓库,
                         .灵石不足提示 = "灵石不足,无法补齐材料",
                         .放不下提示 = "仓库已满，无法补齐材料",
                         .提示 = {engine::format("总共花费灵石{0},并获得同等积分", 花费)}}))
        return false;
    玩家.累积击杀数 = 饱和相加(玩家.累积击杀数, 花费);
    return true;
}

void 初始化境界(玩家数据& 玩家) {
    for (const auto& 功法 : 玩家.已装配功法)
        玩家.卸除功法效果(*功法);
    玩家.已装配功法.clear();
    玩家.已装配术法.clear();
    玩家.食物BUFF = nullptr;
    for (const 字段增量& 值 : 玩家.成长表.新一世)
        玩家.*值.字段 = 值.值;
    if (!玩家.成长表.升级所需修为.empty()) 玩家.升级所需修为 = 玩家.成长表.升级所需修为.front();
    玩家.初始化状态();
}

void 整理载入的玩家(玩家数据& 玩家) {
    玩家.等级 = 夹在(玩家.等级, 1, 最高等级);
    玩家.境界 = 夹在(玩家.境界, 1, 最高境界);
    玩家.背包等级 = 夹在(玩家.背包等级, 0, 最高背包等级);
    玩家.命匣等级 = 夹在(玩家.命匣等级, 0, 最高命匣等级);
    玩家.法宝袋等级 = 夹在(玩家.法宝袋等级, 0, 最高法宝袋等级);
    玩家.仓库等级 = 夹在(玩家.仓库等级, 0, 最高仓库等级);
    for (int 类型 = 技艺::炼丹; 类型 <= 技艺::阵法; ++类型) {
        const 技艺进度 技 = 技艺字段(玩家, 类型);
        *技.等级 = 夹在(*技.等级, 0, 技艺最高等级);
        *技.经验 = std::max(*技.经验, 0);
    }
    for (物品列表* 列表 : 玩家.所有仓库)
        夹取物品(*列表);
    for (物品列表* 列表 : {&玩家.玩家背包, &玩家.玩家命匣, &玩家.玩家法宝袋})
        夹取物品(*列表);
    for (功法列表* 列表 : {&玩家.已习得功法, &玩家.已装配功法, &玩家.已装配术法})
        夹取功法(*列表);
    std::vector<const 功法实例*> 已用;
    指向习得功法(玩家, 玩家.已装配功法, 已用);
    指向习得功法(玩家, 玩家.已装配术法, 已用);
}
