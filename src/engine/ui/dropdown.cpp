/*
 * A click builds the open list as a child canvas, with a screen-wide blocker behind a panel
 * holding one button per option; closing destroys that canvas, so each opening reflects the
 * current options and look. Choosing an item goes through set_value and then closes the list.
 * Value changes all pass through apply, which keeps the index in range and the caption in step.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
// Covers the whole screen whatever its parent, so a click beside the open list lands
// on it (and closes the list) instead of on what is behind.
class ScreenBlocker : public Image {
  public:
    ScreenBlocker() : Image("blocker") { set_color(Color::clear()); }
    // Ignores the parent's frame: an identity transform makes the rect's units screen pixels.
    WidgetFrame place(const WidgetFrame*, Vec2 screen) const override {
        return {Affine{}, {0, 0, screen.x, screen.y}};
    }
};

constexpr int kListSortOrder = 30000;

void style_label(Text& label, const Text& like) {
    label.fill_parent(10);
    label.set_font(like.font());
    label.set_font_size(like.font_size());
    label.set_color(like.color());
    label.set_alignment(TextAnchor::middle_left);
    label.set_wrap(false);
}
}  // namespace

Dropdown::Dropdown(std::string name) : Selectable(std::move(name)) {
    receive({PointerKind::click});
    caption_ = &add_child<Text>("caption");
    caption_->fill_parent(10);
    caption_->set_alignment(TextAnchor::middle_left);
    caption_->set_wrap(false);
}

void Dropdown::set_options(std::vector<std::string> options) {
    options_ = std::move(options);
    // An open list still shows the old options, so it goes first. The value is then clamped
    // without telling listeners: index 4 with three new options becomes 2.
    close();
    apply(value_, false);
}

void Dropdown::set_value(int index) {
    apply(index, true);
}

void Dropdown::set_value_without_notify(int index) {
    apply(index, false);
}

void Dropdown::apply(int index, bool notify) {
    // The empty case is split off because clamp would get an upper bound of -1, below its lower
    // bound, which is undefined.
    index = options_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
    bool changed = index != value_;
    value_ = index;
    // Set even when the index is unchanged, since set_options may have put another text at it.
    caption_->set_text(options_.empty() ? std::string{}
                                        : options_[static_cast<std::size_t>(value_)]);
    // Listeners run last, so they see the new value and caption.
    if (changed && notify) on_value_changed.invoke(value_);
}

void Dropdown::on_pointer_click(PointerEvent&) {
    if (!is_interactable()) return;
    if (is_open())
        close();
    else
        open();
}

void Dropdown::open() {
    if (is_open() || options_.empty()) return;
    auto& layer = add_child<Canvas>("list");
    layer.set_override_sorting(true);
    layer.set_sort_order(kListSortOrder);
    layer.fill_parent();
    // Added before the panel, so it lies behind the items and gets only the clicks that miss them.
    auto& blocker = layer.add_child<ScreenBlocker>();
    blocker.listen(PointerKind::down, [](PointerEvent&) {});
    blocker.listen(PointerKind::click, [this](PointerEvent&) { close(); });

    float item_height = size().y;
    // The list wears the dropdown's own look, so labels in the caption's colour read on it.
    auto& panel = layer.add_child<Image>("items");
    panel.set_sprite(sprite());
    panel.set_type(type());
    panel.set_color(color());
    // Anchored to the bottom edge with its pivot at the top, the panel hangs below the dropdown at
    // the same width. With rows 60 high and four options it is 240 high, and row 2 starts 120
    // below its top.
    panel.set_anchors({0, 0}, {1, 0});
    panel.set_pivot({0.5f, 1});
    panel.set_anchored_position({0, 0});
    panel.set_size_delta({0, item_height * static_cast<float>(options_.size())});
    for (std::size_t i = 0; i < options_.size(); ++i) {
        auto& item = panel.add_child<Button>("item " + std::to_string(i));
        item.set_anchors({0, 1}, {1, 1});
        item.set_pivot({0.5f, 1});
        item.set_anchored_position({0, -item_height * static_cast<float>(i)});
        item.set_size_delta({0, item_height});
        item.set_color(static_cast<int>(i) == value_ ? Color{0, 0, 0, 0.25f} : Color::clear());
        auto& label = item.add_child<Text>("label", options_[i]);
        style_label(label, *caption_);
        // A copy for the listener, which runs long after the loop variable is gone.
        int index = static_cast<int>(i);
        item.on_click.add_listener([this, index] {
            set_value(index);
            close();
        });
    }
    list_ = &layer;
}

void Dropdown::close() {
    // Does nothing when no list is open, so callers need not check first.
    if (Widget* list = list_.get()) list->destroy();
    list_ = nullptr;
}

std::vector<Widget*> Dropdown::items() const {
    std::vector<Widget*> out;
    Widget* list = list_.get();
    if (!list) return out;
    // Looks the panel up by the name open() gives it; the two must stay the same.
    if (auto* panel = dynamic_cast<Widget*>(list->find("items")))
        for (std::size_t i = 0; i < panel->child_count(); ++i)
            out.push_back(dynamic_cast<Widget*>(&panel->child(i)));
    return out;
}

void Dropdown::on_disable() {
    Selectable::on_disable();
    // Otherwise the list would still be there when the dropdown is enabled again.
    close();
}

}  // namespace engine
