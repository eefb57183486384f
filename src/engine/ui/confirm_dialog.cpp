#include "engine/ui/confirm_dialog.h"

#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace engine {

ConfirmDialog::ConfirmDialog(std::string name) : Image(std::move(name)) {}

void ConfirmDialog::awake() {
    bind_parts();
    if (!on_yes_) set_active(false);
}

void ConfirmDialog::bind_parts() {
    if (message_) return;
    message_ = bind<Text>("message");
    bind<Button>("yes")->on_click.add_listener([this] { answer(true); });
    bind<Button>("no")->on_click.add_listener([this] { answer(false); });
}

void ConfirmDialog::ask(const std::string& question, std::function<void()> on_yes) {
    bind_parts();
    message_->set_text(question);
    on_yes_ = std::move(on_yes);
    set_active(true);
    set_as_last_sibling();
}

void ConfirmDialog::answer(bool yes) {
    set_active(false);
    if (auto agreed = std::exchange(on_yes_, {}); yes && agreed) agreed();
}

}  // namespace engine
