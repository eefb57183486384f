#pragma once
// A pick-one list: shows the chosen option in its caption; a click opens the options
// as a list below it, in front of everything; picking one (or clicking anywhere else)
// closes the list.
#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace engine {

class Canvas;
class Text;

class Dropdown : public Selectable {
  public:
    explicit Dropdown(std::string name = {});

    const std::vector<std::string>& options() const { return options_; }
    void set_options(std::vector<std::string> options);
    int value() const { return value_; }
    // Clamped to the options; notifies when it changes.
    void set_value(int index);
    void set_value_without_notify(int index);

    Text& caption() const { return *caption_; }
    void open();
    void close();
    bool is_open() const { return list_.get() != nullptr; }
    // The open list's items (buttons, in option order); empty when closed.
    std::vector<Widget*> items() const;

    Signal<int> on_value_changed;

  protected:
    void on_pointer_click(PointerEvent& e) override;
    void on_disable() override;

  private:
    void apply(int index, bool notify);

    std::vector<std::string> options_;
    int value_ = 0;
    Text* caption_;
    WidgetRef list_;
};

}  // namespace engine
