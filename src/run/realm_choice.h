#pragma once
// The realm and difficulty chosen on the realm-selection panel. The panel lives with the
// home scene, the choice lives for the process: the realm scene reads it when it starts.
struct 幻境数据;
struct 定义库;

// The difficulty's name as the game shows it ("试炼", "挑战", "天骄"); "" outside them.
const char* 难度名称(int 难度);

struct 幻境选择 {
    const 幻境数据* 副本 = nullptr;
    int 当前难度 = -1;  // 0 试炼, 1 挑战, 2 天骄; -1 none

    static 幻境选择& 当前();
    // The first open realm on the panel (the one a new player starts with), or nullptr.
    static const 幻境数据* 首个开放幻境(const 定义库& 库);
};
