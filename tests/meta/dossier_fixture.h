#pragma once
// The whole game on the shipped content with the day fixed, and the dossier opened on a
// page through its buttons, as a player would.
#include <string>

#include "meta/dossier_panel.h"
#include "player/record_date.h"
#include "run/whole_run_fixture.h"

class 卷宗整局测试 : public 整局测试 {
  protected:
    static constexpr const char* 今日 = "2027-01-04";

    void SetUp() override {
        固定记事日期(今日);
        整局测试::SetUp();
    }
    void TearDown() override {
        整局测试::TearDown();
        固定记事日期("");
    }
    // The 卷宗 button, then the page's tab ("图鉴页签" or "历程页签").
    卷宗面板逻辑& 打开卷宗(const std::string& 页签) {
        按("卷宗面板按钮");
        按(页签);
        auto* 面板 = dynamic_cast<卷宗面板逻辑*>(UI管理器::_instance()->当前面板);
        EXPECT_NE(面板, nullptr);
        return *面板;
    }
};
