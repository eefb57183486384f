#include "data/map_checks.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>

#include "data/content_files.h"
#include "data/definition_store.h"
#include "data/load_context.h"

namespace {

std::string 区域路径(std::size_t a) {
    return "/区域/" + std::to_string(a);
}
std::string 节点路径(std::size_t a, std::size_t n) {
    return 区域路径(a) + "/节点/" + std::to_string(n);
}

// Where each node of a template is: its area's index and its own.
struct 节点位置 {
    std::size_t 区域, 节点;
};

class 地图检查 {
  public:
    地图检查(const 地图模板& 模板, 加载上下文& 上下文) : 模板_(模板), 上下文_(上下文) {}

    void 运行() {
        // Must come first: the later checks look names up in 区域_ and 节点_, which are empty until
        // now.
        索引名称();
        检查起点();
        for (std::size_t a = 0; a < 模板_.区域.size(); ++a)
            检查区域(a);
        检查可达();
        检查钥匙();
        for (std::size_t i = 0; i < 模板_.所有事件.size(); ++i)
            if (模板_.所有事件[i].empty() || 是撤离事件(模板_.所有事件[i]))
                报告("/所有事件/" + std::to_string(i),
                     "随机事件应为事件名称，撤离只放在节点的 事件 中");
    }

  private:
    void 报告(const std::string& 位置, std::string 说明) {
        // The origin is looked up by the template's address. If none is registered there, the
        // problem still appears, but with the position alone and no file or record name.
        上下文_.报告(&模板_, 位置, std::move(说明));
    }

    const 地图节点定义& 节点(节点位置 p) const { return 模板_.区域[p.区域].节点[p.节点]; }

    void 索引名称() {
        for (std::size_t a = 0; a < 模板_.区域.size(); ++a) {
            const auto& 区 = 模板_.区域[a];
            // try_emplace keeps the first entry, so after a duplicate is reported the name goes on
            // meaning the earlier area; node names below behave the same way.
            if (!区域_.try_emplace(区.名称, a).second)
                报告(区域路径(a) + "/名称", "区域名称 \"" + 区.名称 + "\" 重复");
            for (std::size_t n = 0; n < 区.节点.size(); ++n)
                if (!节点_.try_emplace(区.节点[n].名称, 节点位置{a, n}).second)
                    报告(节点路径(a, n) + "/名称",
                         "节点名称 \"" + 区.节点[n].名称 + "\" 在本幻境中重复");
        }
    }

    void 检查起点() {
        auto 区 = 区域_.find(模板_.初始场景);
        // Without a start area there is nothing to compare the start node with, so the check ends
        // here. An indoor start area is reported too, but its node is still checked.
        if (区 == 区域_.end()) return 报告("/初始场景", "找不到区域 \"" + 模板_.初始场景 + "\"");
        if (模板_.区域[区->second].室内) 报告("/初始场景", "起始区域不能是室内区域");
        auto 点 = 节点_.find(模板_.初始节点);
        // Node names are indexed across the whole template, so a name that exists may still belong
        // to another area.
        if (点 == 节点_.end() || 点->second.区域 != 区->second)
            报告("/初始节点", "\"" + 模板_.初始节点 + "\" 不是起始区域的节点");
    }

    // A node of the same area; 位置 names the field.
    bool 同区节点(std::size_t a, const std::string& 名称, const std::string& 位置) {
        auto 点 = 节点_.find(名称);
        if (点 == 节点_.end()) {
            报告(位置, "找不到节点 \"" + 名称 + "\"");
            return false;
        }
        // Reported apart from an unknown name, so the author can tell a misplaced route from a
        // misspelt one.
        if (点->second.区域 != a) {
            报告(位置, "\"" + 名称 + "\" 不在同一区域（路线只连本区域的节点）");
            return false;
        }
        return true;
    }

    void 检查区域(std::size_t a) {
        const auto& 区 = 模板_.区域[a];
        const std::string 路 = 区域路径(a);
        if (区.宽 <= 0 || 区.高 <= 0) 报告(路, "背景图的 宽 和 高 应大于 0（地图单位）");
        if (区.节点.empty()) 报告(路 + "/节点", "区域至少要有一个节点");
        if (!区.背景图.empty())
            if (std::string 问题 = 内容文件::问题(区.背景图); !问题.empty())
                报告(路 + "/背景图", std::move(问题));
        if (区.敌人数量.size() != 区.所有敌人.size())
            报告(路 + "/敌人数量", "敌人种类与数量数组不匹配！（" +
                                       std::to_string(区.所有敌人.size()) + " 种，" +
                                       std::to_string(区.敌人数量.size()) + " 个数量）");
        if (!区.初入敌人数量.empty() && 区.初入敌人数量.size() != 区.所有敌人.size())
            报告(路 + "/初入敌人数量", "敌人种类与数量数组不匹配！（" +
                                           std::to_string(区.所有敌人.size()) + " 种，" +
                                           std::to_string(区.初入敌人数量.size()) + " 个数量）");
        for (std::size_t i = 0; i < 区.初入敌人数量.size(); ++i)
            if (区.初入敌人数量[i] < 0)
                报告(路 + "/初入敌人数量/" + std::to_string(i), "数量不能为负");
        int 敌人总数 = 0;
        for (std::size_t i = 0; i < 区.敌人数量.size(); ++i) {
            if (区.敌人数量[i] < 0) 报告(路 + "/敌人数量/" + std::to_string(i), "数量不能为负");
            敌人总数 += std::max(0, 区.敌人数量[i]);
        }
        std::set<std::string> 隐藏;
        for (const auto& n : 区.节点)
            if (!n.隐藏路线.empty()) 隐藏.insert(n.隐藏路线);
        const bool 有落脚处 = std::ranges::any_of(区.节点, [&](const 地图节点定义& n) {
            return n.前往场景.empty() && !隐藏.contains(n.名称) && n.名称 != 模板_.初始节点;
        });
        if (敌人总数 > 0 && !有落脚处) 报告(路 + "/敌人数量", "区域有敌人，却没有可放置敌人的节点");
        // Inside, the entries are the spots' containers and the way out: no one could face
        // an enemy there, and an ambush rolls for the node outside.
        if (区.室内 && 敌人总数 > 0) 报告(路 + "/敌人数量", "室内区域放了敌人，却无处与之交战");
        if (区.室内)
            for (std::size_t n = 0; n < 区.节点.size(); ++n)
                if (!区.节点[n].敌人.empty())
                    报告(节点路径(a, n) + "/敌人", "室内区域放了敌人，却无处与之交战");
        for (std::size_t n = 0; n < 区.节点.size(); ++n)
            检查节点(a, n);
    }

    void 检查节点(std::size_t a, std::size_t i) {
        const auto& n = 模板_.区域[a].节点[i];
        const std::string 路 = 节点路径(a, i);
        for (std::size_t k = 0; k < n.可前往节点.size(); ++k) {
            const std::string 位置 = 路 + "/可前往节点/" + std::to_string(k);
            // A failed lookup has been reported already, and skipping here keeps the at() below
            // from throwing on an unknown name.
            if (!同区节点(a, n.可前往节点[k], 位置)) continue;
            const auto& 邻 = 节点(节点_.at(n.可前往节点[k]));
            // Routes must be listed from both ends: if A lists B but B does not list A, the
            // problem is placed on A's entry. Hidden and key routes are not held to this.
            if (std::ranges::find(邻.可前往节点, n.名称) == 邻.可前往节点.end())
                报告(位置,
                     "\"" + 邻.名称 + "\" 没有回到 \"" + n.名称 + "\" 的路线（路线应双向列出）");
        }
        if (!n.隐藏路线.empty()) 同区节点(a, n.隐藏路线, 路 + "/隐藏路线");
        if (!n.钥匙路线.empty()) 同区节点(a, n.钥匙路线, 路 + "/钥匙路线");
        // True when exactly one of the two is set: a route without a key, or a key without a
        // route. Both set or both unset passes.
        if (n.钥匙路线.empty() != (n.所需钥匙 == nullptr))
            报告(路 + "/所需钥匙", "钥匙路线 与 所需钥匙 应同时写出");
        for (std::size_t k = 0; k < n.进入场景.size(); ++k) {
            auto 区 = 区域_.find(n.进入场景[k]);
            if (区 == 区域_.end() || !模板_.区域[区->second].室内)
                报告(路 + "/进入场景/" + std::to_string(k),
                     "\"" + n.进入场景[k] + "\" 不是室内区域");
        }
        if (n.前往场景.empty() != n.前往场景节点.empty())
            报告(路 + "/前往场景节点", "前往场景 与 前往场景节点 应同时写出");
        if (!n.前往场景.empty()) {
            // The arrival node is checked against the target area's index, not a, as it must lie
            // where the passage leads. It is not looked at when the target area itself is wrong.
            auto 区 = 区域_.find(n.前往场景);
            if (区 == 区域_.end() || 模板_.区域[区->second].室内)
                报告(路 + "/前往场景", "\"" + n.前往场景 + "\" 不是可前往的区域");
            else if (!n.前往场景节点.empty())
                同区节点(区->second, n.前往场景节点, 路 + "/前往场景节点");
        }
        for (std::size_t k = 0; k < n.事件.size(); ++k)
            if (!是撤离事件(n.事件[k]))
                报告(
                    路 + "/事件/" + std::to_string(k),
                    "节点上只放撤离（倒计时撤离、常规撤离、击杀撤离），实为 \"" + n.事件[k] + "\"");
    }

    // Every node from the start: routes, hidden and key routes, passages, and every spot
    // of an indoor area once it can be entered.
    void 检查可达() {
        auto 起点 = 节点_.find(模板_.初始节点);
        // An unknown start node was reported by 检查起点; going on would report the whole map as
        // unreachable.
        if (起点 == 节点_.end()) return;
        std::set<std::string> 到过{起点->first};
        std::deque<std::string> 待走{起点->first};
        // Queues a node on its first visit only, so two-way routes do not loop forever. Names that
        // index no node are dropped, which covers unset routes and wrong names that 检查节点 has
        // reported.
        auto 走到 = [&](const std::string& 名) {
            if (节点_.contains(名) && 到过.insert(名).second) 待走.push_back(名);
        };
        while (!待走.empty()) {
            // n refers to the node inside the template, not to the queued name, so it stays valid
            // after pop_front.
            const auto& n = 节点(节点_.at(待走.front()));
            待走.pop_front();
            for (const auto& 名 : n.可前往节点)
                走到(名);
            走到(n.隐藏路线);
            // Followed without asking for the key; whether the key can be obtained is left to
            // 检查钥匙.
            走到(n.钥匙路线);
            走到(n.前往场景节点);
            // An indoor area opens all its nodes at once, so they need no routes between them to
            // count as reached.
            for (const auto& 室 : n.进入场景)
                if (const auto* 区 = 模板_.查找区域(室))
                    for (const auto& 点 : 区->节点)
                        走到(点.名称);
        }
        for (const auto& [名, p] : 节点_)
            if (!到过.contains(名))
                报告(节点路径(p.区域, p.节点), "节点 \"" + 名 + "\" 从起点走不到" +
                                                   (节点(p).事件.empty() ? "" : "（撤离点）"));
    }

    // A key must be something the realm itself can give: a container at one of its nodes
    // or the drop of one of its enemies holds it.
    void 检查钥匙() {
        // Filled from the whole map before any key is tested, since a key may lie in a later area
        // than the node that needs it. Items are compared by address, so the key and the loot must
        // point to the same stored record.
        std::set<const 物品数据*> 可得;
        auto 收集 = [&](const 容器数据* 容) {
            if (!容) return;
            for (const auto* 物 : 容->可随机物品.可随机物品)
                可得.insert(物);
        };
        for (const auto& 区 : 模板_.区域) {
            for (const auto& n : 区.节点) {
                for (const auto* 容 : n.容器)
                    收集(容);
                for (const auto* 组 : n.敌人)
                    if (组)
                        for (const auto* 敌 : 组->敌人组)
                            if (敌) 收集(敌->敌人掉落物容器);
            }
            // The spread enemies of the area drop loot as well as those fixed on its nodes, so
            // both lists count as sources.
            for (const auto* 组 : 区.所有敌人)
                if (组)
                    for (const auto* 敌 : 组->敌人组)
                        if (敌) 收集(敌->敌人掉落物容器);
        }
        for (std::size_t a = 0; a < 模板_.区域.size(); ++a)
            for (std::size_t i = 0; i < 模板_.区域[a].节点.size(); ++i) {
                const auto* 钥匙 = 模板_.区域[a].节点[i].所需钥匙;
                if (钥匙 && !可得.contains(钥匙))
                    报告(节点路径(a, i) + "/所需钥匙",
                         "\"" + 钥匙->物品名 + "\" 不在本幻境任何容器或敌人掉落中，无法得到");
            }
    }

    const 地图模板& 模板_;
    加载上下文& 上下文_;
    std::map<std::string, std::size_t> 区域_;
    std::map<std::string, 节点位置> 节点_;
};

}  // namespace

void 检查地图模板(const 定义库& 库, 加载上下文& 上下文) {
    for (const 地图模板* 模板 : 库.地图.全部())
        地图检查(*模板, 上下文).运行();
}

// Checks realms that have a map template, including that their loot weights allow the keys the map
// asks for.
void 检查幻境(const 定义库& 库, 加载上下文& 上下文) {
    for (const 幻境数据* 幻境 : 库.幻境.全部()) {
        if (!幻境->地图预制体) continue;  // listed, not open yet
        if (幻境->物品境界.size() != 4 ||
            std::ranges::any_of(幻境->物品境界, [](int w) { return w < 0; }))
            上下文.报告(幻境, "/物品境界", "应为 4 个非负权重（练气、筑基、金丹、元婴）");
        if (!幻境->难度一 && !幻境->难度二 && !幻境->难度三)
            上下文.报告(幻境, "/难度一", "开放的幻境至少要提供一种难度");
        if (幻境->消耗寿命 < 1) 上下文.报告(幻境, "/消耗寿命", "应至少为 1 年");
        // A key drops only from a loot roll of its own tier.
        for (const auto& 区 : 幻境->地图预制体->区域)
            for (const auto& 点 : 区.节点) {
                const auto* 钥匙 = 点.所需钥匙;
                // Tiers count from 1 and weights from index 0: a tier 3 key reads weight 2, so
                // weights {50, 30, 0, 20} are reported. A tier of 0 wraps to a huge index, which
                // the size test then skips.
                const auto 档 = 钥匙 ? static_cast<std::size_t>(钥匙->境界 - 1) : 0;
                if (钥匙 && 档 < 幻境->物品境界.size() && 幻境->物品境界[档] <= 0)
                    上下文.报告(幻境, "/物品境界",
                                "钥匙 \"" + 钥匙->物品名 + "\" 是第 " + std::to_string(钥匙->境界) +
                                    " 境的物品，本幻境却不掉落这一境的物品");
            }
    }
}
