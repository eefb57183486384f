/*
 * Loads the fixture definitions into the one shared registry, reporting each problem without
 * stopping at the first.
 */
#include "data/test_content.h"

#include <gtest/gtest.h>

#include "data/item_registry.h"
#include "support/test_paths.h"

std::string 测试定义文件夹() {
    return fixtures_folder() + "/content";
}

void 载入测试定义() {
    const 加载问题列表 问题 = 物品数据管理器::实例().加载(测试定义文件夹());
    for (const 加载问题& 一个 : 问题)
        ADD_FAILURE() << 一个.文本();
}
