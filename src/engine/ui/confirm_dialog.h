#pragma once
// A question with two answers over whatever lies behind it (the dialog's own image is the
// dimming that stops presses reaching it). The layout gives it three children: "message"
// (a Text) shows the question, "yes" and "no" (Buttons) answer it; either answer closes
// the dialog, and only "yes" runs what was asked. Inactive until asked.
#include <functional>
#include <string>

#include "engine/ui/image.h"

namespace engine {

class Text;

class ConfirmDialog : public Image {
  public:
    explicit ConfirmDialog(std::string name = {});

    // Shows the question on top of its siblings; `on_yes` runs once if the player agrees.
    void ask(const std::string& question, std::function<void()> on_yes);
    void answer(bool yes);

  protected:
    void awake() override;

  private:
    void bind_parts();

    Text* message_ = nullptr;
    std::function<void()> on_yes_;
};

}  // namespace engine
