// The area-name banner of the realm map.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "run/area_name_banner.h"
#include "support/widget_canvas.h"

namespace {

TEST_F(画布上的控件, TheBannerStaysOpaqueForItsTimeThenFadesAndGoes) {
    auto& 横幅 = 画布->add_child<场景名称显示>("场景名称");
    auto& 名称 = 横幅.add_child<engine::Text>("名称", "青岚山谷");
    走(2.9f);
    EXPECT_FLOAT_EQ(名称.color().a, 1.0f);
    走(1.1f);  // a second into the two-second fade
    EXPECT_NEAR(名称.color().a, 0.5f, 0.03f);
    走(1.1f);
    EXPECT_EQ(画布->child_count(), 0u);
}

}  // namespace
