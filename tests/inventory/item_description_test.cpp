// The guild's goods and the battle's items say what they are for, not only their lore.
#include "inventory/item_description_box.h"

#include <gtest/gtest.h>

#include "data/item_definition.h"
#include "data/item_registry.h"

namespace {

TEST(物品描述框, 每种物品都说明用途) {
    ASSERT_TRUE(物品数据管理器::实例().初始化().empty());
    struct 例 {
        const char* 物品;
        const char* 用途;
    };
    for (const 例& e : {例{"《引气诀》", "用途：使用后习得「引气诀」"},
                        例{"灵草", "用途：炼制所需的材料，也可卖出换取灵石"},
                        例{"青岚秘钥", "用途：开启幻境中的封印之路，须放在背包中"}}) {
        const 物品数据* 定义 = 物品数据管理器::实例().获取物品数据(e.物品);
        ASSERT_NE(定义, nullptr) << e.物品;
        EXPECT_EQ(物品描述框::用途说明(*定义), e.用途);
    }
    // Every shipped item has a line, and a treasure names what it casts.
    for (const 物品数据* 定义 : 物品数据管理器::实例().定义().物品.全部()) {
        const std::string 用途 = 物品描述框::用途说明(*定义);
        EXPECT_TRUE(用途.starts_with("用途：")) << 定义->物品名;
        if (const auto* 宝 = dynamic_cast<const 法宝数据*>(定义); 宝 && 宝->术法)
            EXPECT_NE(用途.find("「"), std::string::npos) << 定义->物品名;
    }
}

}  // namespace
