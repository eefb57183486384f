#pragma once
// Toasts raised by game data (an item's durability running out). The panel manager of the
// current scene installs its 消息提示 here while it lives; with no sink installed (tests,
// no scene yet) the text goes to the development log instead, so nothing is lost.
#include <functional>
#include <string>

namespace 提示 {

using 接收者 = std::function<void(const std::string&)>;

// Installs the sink (an empty function removes it) and returns the previous one.
接收者 设置接收者(接收者 新接收者);
void 显示(const std::string& 文本);

}  // namespace 提示
