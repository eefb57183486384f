// The area-name banner of the realm map.
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "run/area_name_banner.h"

namespace {

class 地图横幅 : public ::testing::Test {
  protected:
    void SetUp() override {
        app.scenes().add(
            "横幅", [this](engine::Node& root) { 画布 = &root.add_child<engine::Canvas>("画布"); });
        app.scenes().load_now(0);
    }
    void 走(float 秒) {
        for (float t = 0; t < 秒 - 1e-4f; t += 1.0f / 60)
            app.step(1.0f / 60);
    }
    engine::App app;
    engine::Canvas* 画布 = nullptr;
};

TEST_F(地图横幅, TheBannerStaysOpaqueForItsTimeThenFadesAndGoes) {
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
