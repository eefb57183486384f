/*
 * Hands each text to one shared sink, or to the log while that sink is empty.
 */
#include "data/toast_sink.h"

#include <utility>

#include "engine/log.h"

namespace 提示 {
namespace {
// Built on first use, so it is ready even during static initialisation.
接收者& 当前接收者() {
    static 接收者 接收;
    return 接收;
}
}  // namespace

接收者 设置接收者(接收者 新接收者) {
    return std::exchange(当前接收者(), std::move(新接收者));
}

void 显示(const std::string& 文本) {
    if (const auto& 接收 = 当前接收者()) {
        接收(文本);
    } else {
        engine::log::info(文本);
    }
}

}  // namespace 提示
