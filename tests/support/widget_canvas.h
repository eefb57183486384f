#pragma once
// A scene of one empty canvas for the tests of single widgets, and frames of 1/60 s.
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/ui/canvas.h"

class 画布上的控件 : public ::testing::Test {
  protected:
    void SetUp() override {
        app.scenes().add(
            "控件", [this](engine::Node& root) { 画布 = &root.add_child<engine::Canvas>("画布"); });
        app.scenes().load_now(0);
    }
    void 走(float 秒) {
        for (float t = 0; t < 秒 - 1e-4f; t += 1.0f / 60)
            app.step(1.0f / 60);
    }
    engine::App app;
    engine::Canvas* 画布 = nullptr;
};
