/*
 * Spends the player's insight on the discipline the panel shows while the button is held. The
 * press pays the first step at once, and update pays a further one whenever 节奏 says it is due;
 * both deduct the insight, then pass it on as experience. Releasing 节奏, on letting go or on a
 * refusal, is what ends the hold.
 */
#include "player/skill_infusion.h"

#include "data/toast_sink.h"
#include "engine/time.h"
#include "player/player_state.h"
#include "player/progression.h"

namespace {
const char* const 已达最高 = "已达最高技艺等级，无法继续提升！";
}  // namespace

真意灌注技艺::真意灌注技艺(std::string name) : 按住按钮(std::move(name)) {}

void 真意灌注技艺::awake() {
    按住按钮::awake();
    if (!面板) 面板 = find_in_parents<技艺灌注面板>();
    if (const 玩家数据* 玩家 = 玩家数据::Instance()) 节奏 = 灌注节奏(玩家->成长表.技艺灌注);
}

bool 真意灌注技艺::IsMaxLevelReached() const {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家 || !面板) return false;
    const 技艺进度 技 = 技艺字段(*玩家, 面板->当前制造类型());
    return 技.等级 && *技.等级 >= 技艺最高等级;
}

void 真意灌注技艺::开始按住() {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!面板 || !玩家) return;
    if (IsMaxLevelReached()) {
        提示::显示(已达最高);
        return;
    }
    const int 首次 = 节奏.按下(engine::Time::since_start());
    // The pace is already running here, so a refused press must release it or update would go on
    // infusing.
    if (玩家->真意值 < 首次) {
        节奏.松开();
        提示::显示("真意值不足，无法开始灌注！");
        return;
    }
    玩家->真意值 -= 首次;
    增加技艺经验(首次);
}

void 真意灌注技艺::结束按住() {
    节奏.松开();
}

void 真意灌注技艺::update(float dt) {
    按住按钮::update(dt);
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!节奏.按住中() || !面板 || !玩家) return;
    if (IsMaxLevelReached()) {
        节奏.松开();
        return;
    }
    const double 现在 = engine::Time::since_start();
    const auto 量 = 节奏.到期量(现在);
    // With no insight left this falls through to stop at once instead of waiting for the next
    // step; the zero test below then also keeps an empty 量 from being dereferenced.
    if (玩家->真意值 > 0 && !量) return;
    if (玩家->真意值 <= 0 || 玩家->真意值 < *量) {
        提示::显示("真意值不足，无法继续灌注！");
        节奏.松开();
        return;
    }
    玩家->真意值 -= *量;
    增加技艺经验(*量);
    节奏.走一步(现在);
}

void 真意灌注技艺::增加技艺经验(int n) {
    玩家数据* 玩家 = 玩家数据::Instance();
    if (!玩家 || !面板) return;
    if (IsMaxLevelReached()) {
        提示::显示(已达最高);
        return;
    }
    const 技艺进度 技 = 技艺字段(*玩家, 面板->当前制造类型());
    if (!技.等级) return;
    处理技艺升级(*玩家, *技.经验, *技.等级, n);
    面板->刷新技艺显示();
}
