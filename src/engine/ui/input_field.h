#pragma once
// A one-line text entry. A click focuses it: the backend opens text input (the IME's
// candidates beside the field); typed text is appended (up to character_limit code
// points when that is above 0), "backspace" removes the last character, "return" ends
// the edit, as does a press elsewhere. While the IME composes, the field shows the
// composition after the text. The placeholder shows while there is nothing to show.
#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace engine {

class Text;

class InputField : public Selectable {
  public:
    explicit InputField(std::string name = {});

    const std::string& text() const { return text_; }
    void set_text(std::string text);
    void set_text_without_notify(std::string text);
    int character_limit() const { return character_limit_; }
    void set_character_limit(int limit);
    Text& text_view() const { return *text_view_; }
    Text& placeholder() const { return *placeholder_; }
    bool focused() const { return focused_; }
    // Focus from code, as a click would; end_edit drops it.
    void focus();
    void end_edit();

    Signal<const std::string&> on_value_changed;
    Signal<const std::string&> on_end_edit;

    void on_select() override;
    void on_deselect() override;

  protected:
    void on_pointer_click(PointerEvent& e) override;
    void on_disable() override;
    void update(float dt) override;

  private:
    void apply(std::string text, bool notify);
    void refresh_views();

    std::string text_;
    int character_limit_ = 0;
    bool focused_ = false;
    Text* text_view_;
    Text* placeholder_;
};

}  // namespace engine
