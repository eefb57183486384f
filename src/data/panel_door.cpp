#include "data/panel_door.h"

#include <utility>

namespace 面板门 {
namespace {
管理者*& 当前管理者() {
    static 管理者* 管理 = nullptr;
    return 管理;
}
}  // namespace

管理者* 设置管理者(管理者* 新管理者) {
    return std::exchange(当前管理者(), 新管理者);
}

engine::Widget* 打开(const std::string& 面板名称) {
    管理者* 管理 = 当前管理者();
    if (!管理) return nullptr;
    管理->打开面板(面板名称);
    return 管理->打开的面板();
}

void 关闭() {
    if (管理者* 管理 = 当前管理者()) 管理->关闭面板();
}

engine::Widget* 当前() {
    const 管理者* 管理 = 当前管理者();
    return 管理 ? 管理->打开的面板() : nullptr;
}

}  // namespace 面板门
