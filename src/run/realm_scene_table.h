#pragma once
// The values authored with the realm scene (content/tables/realm_scene.json): the
// countdown and the ambush threshold of each difficulty, the piece's speed, and the music
// clips of the map and of battles.
#include <string>
#include <vector>

#include "data/load_problem.h"

struct 幻境场景表 {
    static constexpr int 难度数 = 3;

    std::vector<float> 难度时间;        // seconds of the countdown, by difficulty
    std::vector<int> 不同难度袭击概率;  // ambush threshold 0..100, by difficulty
    float 移动速度 = 2;                 // map units per second
    std::vector<std::string> 背景音乐;  // clip names; one is picked at random
    std::vector<std::string> 战斗音乐;

    static std::string 默认文件();
    // Reads the table; every problem is listed and 结果 is left as it was on any.
    static 加载问题列表 加载(const std::string& 文件, 幻境场景表& 结果);
};
