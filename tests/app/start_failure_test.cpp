// A start that stops tells the player why and what to do, in Chinese and in English.
#include "app/start_failure.h"

#include <gtest/gtest.h>

namespace {

TEST(StartFailure, EachKindSaysWhatWentWrongAndWhatToDo) {
    using Kind = StartFailure::Kind;
    struct Row {
        StartFailure failure;
        std::vector<std::string> says;
    };
    const std::vector<std::string> seven_problems = {"一", "二", "三", "四", "五", "六", "七"};
    const std::vector<Row> rows = {
        {{Kind::no_font, {}}, {"没有找到中文字体", "fonts-wqy-microhei", "No Chinese font"}},
        {{Kind::content, seven_problems},
         {"游戏内容有 7 处问题", "五\n……", "xuanming.log", "has 7 problems"}},
        {{Kind::save, {"/home/a/playerSave.json: Is a directory"}},
         {"存档无法读取", "存档保持原样", "/home/a/playerSave.json: Is a directory",
          "move it aside"}},
        {{Kind::no_display, {}}, {"显示器", "--headless"}},
    };
    for (const Row& row : rows) {
        const std::string text = start_failure_text(row.failure);
        for (const std::string& part : row.says)
            EXPECT_NE(text.find(part), std::string::npos) << part << " not in:\n" << text;
    }
    // Only the first five problems are listed; the log has the rest.
    EXPECT_EQ(start_failure_text(rows[1].failure).find("六"), std::string::npos);
}

}  // namespace
