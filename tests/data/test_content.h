#pragma once
// The small definition pack that rule tests run against (tests/fixtures/content), so
// rebalancing the shipped content never breaks them.
#include <string>

// The fixture pack's folder.
std::string 测试定义文件夹();
// Loads the fixture pack into 物品数据管理器::实例(); fails the calling test on a problem.
void 载入测试定义();
