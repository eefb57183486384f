/*
 * Holds both tables of the bus and the operations on events without an argument; the header's
 * templates reach the typed table through the same accessor. Subscribing copies the list, appends
 * and swaps the pointer, while publishing walks the list it took at the start.
 */
#include "shell/event_bus.h"

#include "engine/log.h"

事件系统::无参表& 事件系统::无参数事件() {
    // Built on first use, so a subscription made during static initialisation does not depend on
    // the order of the source files.
    static 无参表 表;
    return 表;
}

事件系统::泛型表& 事件系统::泛型事件() {
    static 泛型表 表;
    return 表;
}

void 事件系统::检查无参数事件(const std::string& 事件名称) {
    无参数事件().try_emplace(事件名称);
}

void 事件系统::检查泛型事件(const std::string& 事件名称) {
    泛型事件().try_emplace(事件名称);
}

void 事件系统::订阅事件(const std::string& 事件名称, const 无参回调& 回调) {
    检查无参数事件(事件名称);
    auto& 存放 = 无参数事件()[事件名称];
    auto 新列表 = 存放 ? std::make_shared<std::vector<无参回调>>(*存放)
                       : std::make_shared<std::vector<无参回调>>();
    新列表->push_back(回调);
    存放 = std::move(新列表);
}

void 事件系统::取消订阅(const std::string& 事件名称, const 无参回调& 回调) {
    auto 位置 = 无参数事件().find(事件名称);
    if (位置 == 无参数事件().end() || !位置->second) return;
    // Removing the last handler leaves an empty list and keeps the entry, so 有无参数事件 stays true for
    // the name.
    位置->second = std::make_shared<const std::vector<无参回调>>(去掉最后一个(*位置->second, 回调));
}

void 事件系统::触发事件(const std::string& 事件名称) {
    auto 位置 = 无参数事件().find(事件名称);
    if (位置 == 无参数事件().end() || !位置->second) return;
    auto 列表 = 位置->second;  // the publication keeps the list it started with
    for (const auto& 回调 : *列表)
        回调();
}

void 事件系统::清空所有事件() {
    // A publication under way still finishes, because it holds its own reference to its list.
    无参数事件().clear();
    泛型事件().clear();
    engine::log::info("已清空所有事件订阅！");
}

bool 事件系统::有无参数事件(const std::string& 事件名称) {
    return 无参数事件().contains(事件名称);
}

bool 事件系统::有泛型事件(const std::string& 事件名称) {
    return 泛型事件().contains(事件名称);
}

void 事件系统::报告类型不符(const std::string& 事件名称) {
    throw 事件类型错误("事件 " + 事件名称 + " 的回调参数类型不符");
}
