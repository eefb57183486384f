/*
 * Builds the window from its layout and ties the answer to its button. A layout error is logged
 * and answered on the spot, so the caller's flow goes on without a window.
 */
#include "services/compliance_modal.h"

#include "engine/app.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace services {

bool show_compliance_modal(const std::string& outcome_text, std::function<void()> answer) {
    auto* app = engine::App::current();
    try {
        // Thrown so that a missing app takes the same path as a broken layout.
        if (!app) throw engine::LayoutError("no running game to show the window in");
        auto& window =
            engine::Layouts::instantiate("ui/services/compliance.json", app->kept_root());
        window.bind<engine::Text>("认证结果")->set_text(outcome_text);
        window.bind<engine::Button>("认证继续按钮")->on_click.add_listener([&window, answer] {
            // The window goes inactive on the first click, so another click before it is gone
            // cannot answer twice.
            if (!window.active_self()) return;
            window.set_active(false);
            window.destroy();
            answer();
        });
        return true;
    } catch (const engine::LayoutError& e) {
        engine::log::error(e.what());
        answer();
        return false;
    }
}

}  // namespace services
