#pragma once
// The authored rewards outside the core loop: the milestones of watched advertisements
// (content/meta/ad_milestones.json) and the redeem codes (content/meta/redeem_codes.json).
// Codes ship only as the SHA-256 of the code; the game never holds one in the clear.
#include <string>
#include <vector>

#include "data/load_problem.h"
#include "data/reward_kind.h"
#include "player/ledger.h"

struct 物品数据;
struct 定义库;

struct 广告奖励 {
    int 广告次数 = 0;
    奖励类型 类型 = 奖励类型::灵石;
    int 改变值 = 0;
    const 物品数据* 奖励物品 = nullptr;
};

struct 兑换奖励 {
    std::string 兑换码摘要;  // SHA-256 of the code, lowercase hex
    奖励类型 类型 = 奖励类型::灵石;
    int 改变值 = 0;
    const 物品数据* 奖励物品 = nullptr;
};

// What each pays, as one bill of the ledger with its toasts (a milestone's and a code's
// toasts differ).
账单 应付(const 广告奖励& 奖励);
账单 应付(const 兑换奖励& 奖励);

// Each reads its file under the content folder and resolves items by 资源名, listing every
// problem; 结果 is left as it was on any. A kind that would pay nothing (a container, or
// destiny points for a code) is a problem, so nothing is ever claimed or burned for no
// reward. The shipped tables are kept once through 依定义内容表 (data/content_table.h).
struct 广告奖励表 {
    std::vector<广告奖励> 列表;

    static std::string 默认文件() { return "meta/ad_milestones.json"; }
    static 加载问题列表 加载(const std::string& 文件, const 定义库& 定义, 广告奖励表& 结果);
};

struct 兑换码表 {
    std::vector<兑换奖励> 列表;

    static std::string 默认文件() { return "meta/redeem_codes.json"; }
    static 加载问题列表 加载(const std::string& 文件, const 定义库& 定义, 兑换码表& 结果);
};
