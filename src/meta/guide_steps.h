#pragma once
// The steps of the guided first life, as content (content/meta/guide.json): each says in
// which scene it belongs, when it shows, what completes it, which control glows and what
// the senior says. The guide (meta/guide.h) gives them their behaviour.
//
// A condition is a word, or a word and a name after a colon:
//   显示:X    an element named X is shown (or 选项:搜索 / 选项:敌人 / 选项:撤离, an option
//             of that kind on the realm map's bar, or 物品:NAME, an icon of that item);
//             the glow names its controls the same way
//   未显示:X  no element named X is shown
//   无面板    no panel is open
//   场景:X    the scene is 洞府 or 幻境
//   有:X      the count X is above 0
//   增加:X    the count X grew since the hint showed; 减少:X the same for falling
//   移动中    the piece walks to another node
//   已过:ID   the step ID is done
//   点高亮    the glowing control was tapped while the hint showed
// A count is 功法 (technique tablets in the warehouses and techniques learned),
// 玩家背包, 玩家命匣, 已习得功法, 已装配功法, or an attribute the player can be asked for.
#include <optional>
#include <string>
#include <vector>

#include "data/load_problem.h"

struct 引导条件 {
    enum class 种类 { 显示, 未显示, 无面板, 场景, 有, 增加, 减少, 移动中, 已过, 点高亮 };
    种类 类 = 种类::无面板;
    std::string 对象;

    // Whether it looks back at the moment the hint showed, and so holds only after that.
    bool 相对() const {
        return 类 == 种类::增加 || 类 == 种类::减少 || 类 == 种类::未显示 || 类 == 种类::点高亮;
    }
    // The condition a text names; nothing (and 错误 says why) for a text that names none.
    static std::optional<引导条件> 读(const std::string& 文本, std::string& 错误);
};

struct 引导步骤 {
    std::string id;
    int 场景 = 1;                   // the scene's build index (shell/scene_ids.h)
    std::vector<引导条件> 出现;     // all hold: the hint may show
    std::vector<引导条件> 完成;     // any holds: the step is done
    std::vector<std::string> 高亮;  // the first of these shown glows
    std::string 提示;               // the senior's lines
    float 位置 = 0.8f;              // the hint's height on the screen, 0 bottom to 1 top
};

inline constexpr const char* 引导表文件 = "meta/guide.json";

struct 引导表 {
    std::vector<引导步骤> 步骤;

    static std::string 默认文件() { return 引导表文件; }
    // Every problem is listed (an unknown condition or scene, a repeated id, a step with
    // nothing that completes it); 结果 is kept on any problem.
    static 加载问题列表 加载(const std::string& 文件, 引导表& 结果);
};
