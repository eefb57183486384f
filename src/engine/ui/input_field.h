#pragma once
// A one-line text entry. A click focuses it: the backend opens text input (the IME's
// candidates beside the field) and a caret shows where typing goes. Typed and pasted text
// goes in at the caret (up to character_limit code points when that is above 0); Left,
// Right, Home and End move the caret, Backspace and Delete remove the character before or
// after it, Ctrl+A selects the whole text (what is typed next replaces it), Ctrl+C copies
// it and Ctrl+V pastes. "return" ends the edit, as does a press elsewhere. While the IME
// composes, the field shows the composition at the caret. The placeholder shows while
// there is nothing to show.
#include <optional>
#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace engine {

class Input;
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
    // This frame's keys and typing, on the text as code points.
    void edit(const Input& in);
    void insert(std::u32string& text, std::u32string added);

    std::string text_;
    std::size_t caret_ = 0;  // in code points
    bool all_selected_ = false;
    std::optional<Color> unselected_color_;
    int character_limit_ = 0;
    bool focused_ = false;
    Text* text_view_;
    Text* placeholder_;
};

}  // namespace engine
