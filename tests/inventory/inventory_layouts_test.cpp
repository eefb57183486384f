// Every shipped layout of the inventory parses with the game's element types, and the
// storage panel offers every element its controller binds.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/paths.h"
#include "engine/ui/layout.h"
#include "inventory/inventory_types.h"
#include "shell/shell_types.h"

namespace {

TEST(库存布局, 发布的布局都能使用) {
    注册外壳布局类型();
    注册库存布局类型();
    const auto 文件夹 = std::filesystem::path(engine::paths::content()) / "ui/inventory";
    int 数量 = 0;
    for (const auto& 项 : std::filesystem::directory_iterator(文件夹)) {
        if (项.path().extension() != ".json") continue;
        ++数量;
        const auto 模板 = engine::Layouts::load(项.path().string());
        for (const auto& 问题 : 模板->errors())
            ADD_FAILURE() << 问题;
        EXPECT_NO_THROW(模板->instantiate()) << 项.path();
    }
    EXPECT_GE(数量, 6);
}

}  // namespace
