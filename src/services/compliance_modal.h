#pragma once
// The stand-ins' "实名认证（本地模拟）" window: it says what the simulated check will answer
// and gives that answer when the player continues.
#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace services {

// Shows the window over everything; `answer` runs once, when 继续 is pressed. False when
// the window could not be made (the answer is then given at once).
bool show_compliance_modal(const std::string& outcome_text, std::function<void()> answer);

}  // namespace services
