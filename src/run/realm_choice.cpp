#include "run/realm_choice.h"

#include "data/definition_store.h"

const char* 难度名称(int 难度) {
    constexpr const char* 名称[]{"试炼", "挑战", "天骄"};
    return 难度 >= 0 && 难度 < 3 ? 名称[难度] : "";
}

幻境选择& 幻境选择::当前() {
    static 幻境选择 选择;
    return 选择;
}

const 幻境数据* 幻境选择::首个开放幻境(const 定义库& 库) {
    const 幻境数据* 首个 = nullptr;
    for (const auto* 幻境 : 库.幻境.全部())
        if (幻境->地图预制体 && (!首个 || 幻境->排序 < 首个->排序)) 首个 = 幻境;
    return 首个;
}
