/*
 * Builds the known starting state against which the combat tests compare exact numbers. SetUp
 * loads the definitions before anything looks them up, seeds the generator, binds the sides and
 * gives both equal values. The other helpers place buffs or read back buffs, log lines and status
 * texts.
 */
#include "combat_test_support.h"

#include "data/item_registry.h"
#include "engine/random.h"
#include "support/test_paths.h"

void 载入战斗测试定义() {
    const auto 问题 = 物品数据管理器::实例().加载(fixtures_folder() + "/combat");
    // A failure here leaves only this function; SetUp runs on, and GoogleTest then skips the test
    // body.
    ASSERT_TRUE(问题.empty()) << 问题.size() << " problems in the combat fixture pack";
}

const buff数据& 测试buff(const std::string& 名称) {
    const buff数据* 定义 = 物品数据管理器::实例().获取buff数据(名称);
    if (!定义) throw std::runtime_error("no fixture buff " + 名称);
    return *定义;
}

const 功法数据& 测试功法(const std::string& 名称) {
    const 功法数据* 定义 = 物品数据管理器::实例().获取功法数据(名称);
    if (!定义) throw std::runtime_error("no fixture technique " + 名称);
    return *定义;
}

std::shared_ptr<buff实例> 放置buff(战斗人物属性& 人物, const std::string& 名称, int 回合) {
    auto buff = std::make_shared<buff实例>(测试buff(名称), 1, 人物, 回合);
    人物.buff列表.push_back(buff);
    return buff;
}

std::vector<std::string> buff状态(const 战斗人物属性& 人物) {
    std::vector<std::string> 状态;
    for (const auto& buff : 人物.buff列表) {
        状态.push_back(buff->数据->buff名称 + ":" + std::to_string(buff->剩余回合));
    }
    return 状态;
}

void 战斗测试::SetUp() {
    载入战斗测试定义();
    engine::random::seed(20240601);
    管理器.绑定人物(甲, 乙);
    管理器.make_live_root();
    // Twice the casting speed of 50 given to both sides below.
    管理器.出手进度条 = 100;
    for (战斗人物属性* 人物 : {&甲, &乙}) {
        人物->人物名称 = 人物->name();
        人物->气血上限 = 人物->当前气血 = 1000;
        人物->法力上限 = 人物->当前法力 = 100;
        人物->神识上限 = 人物->当前神识 = 10;
        // Equal speeds mean a dodge rate of 0, so attacks land until a test changes one.
        人物->遁速 = 10;
        人物->施法速度 = 50;
        人物->施法威力 = 100;
        人物->施法消耗 = 100;
        人物->状态文本父物体 = &人物->add_child<engine::Node>("状态文本");
    }
}

std::vector<std::string> 战斗测试::新日志(std::size_t 已读) const {
    // 已读 must not exceed the number of log lines, or the range would start past its end.
    return {管理器.日志文本.begin() + static_cast<std::ptrdiff_t>(已读), 管理器.日志文本.end()};
}

std::vector<std::string> 战斗测试::状态文本(const 战斗人物属性& 人物) const {
    std::vector<std::string> 文本;
    for (const auto& 记录 : 管理器.状态文本记录) {
        if (记录.父物体 == 人物.状态文本父物体) 文本.push_back(记录.文本);
    }
    return 文本;
}
