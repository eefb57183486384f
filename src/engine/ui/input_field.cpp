/*
 * Keeps one line of text and shows it through two child texts, the placeholder being active while
 * there is nothing else to show. Setters and typing both go through apply(), which cleans the
 * text, refreshes the views and notifies. Focus follows the current EventSystem's selection:
 * focus() and end_edit() change that selection, and its callbacks on_select() and on_deselect()
 * flip focused_. Without an event system they call the callbacks directly.
 */
#include "engine/ui/input_field.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {
Text& make_view(Widget& parent, const char* name) {
    auto& t = parent.add_child<Text>(name);
    t.fill_parent(10);
    t.set_alignment(TextAnchor::middle_left);
    t.set_wrap(false);
    t.set_rich_text(false);
    return t;
}
}  // namespace

InputField::InputField(std::string name) : Selectable(std::move(name)) {
    receive({PointerKind::click});
    text_view_ = &make_view(*this, "text");
    placeholder_ = &make_view(*this, "placeholder");
    placeholder_->set_color({0.5f, 0.5f, 0.5f, 1});
}

void InputField::set_text(std::string text) {
    apply(std::move(text), true);
}

void InputField::set_text_without_notify(std::string text) {
    apply(std::move(text), false);
}

void InputField::set_character_limit(int limit) {
    character_limit_ = std::max(limit, 0);
    apply(text_, true);
}

void InputField::apply(std::string text, bool notify) {
    // Line breaks go before the limit is checked and so use up none of it.
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    if (character_limit_ > 0 && utf8::length(text) > static_cast<std::size_t>(character_limit_))
        text = utf8::prefix(text, static_cast<std::size_t>(character_limit_));
    bool changed = text != text_;
    text_ = std::move(text);
    refresh_views();
    if (changed && notify) on_value_changed.invoke(text_);
}

void InputField::refresh_views() {
    std::string shown = text_;
    if (focused_) shown += Input::current().composition();
    text_view_->set_text(shown);
    placeholder_->set_active(shown.empty());
}

void InputField::focus() {
    if (EventSystem* events = EventSystem::current())
        events->set_selected(this);
    else
        on_select();
}

void InputField::end_edit() {
    // Makes a second call harmless, for example when the field is disabled after its edit has
    // ended.
    if (!focused_) return;
    EventSystem* events = EventSystem::current();
    if (events && events->selected() == this)
        events->set_selected(nullptr);
    else
        on_deselect();
}

void InputField::on_select() {
    if (focused_ || !is_interactable()) return;
    focused_ = true;
    Input::current().request_text_input(screen_rect());
}

void InputField::on_deselect() {
    if (!focused_) return;
    focused_ = false;
    Input::current().end_text_input();
    // focused_ is already false here, so an unfinished composition vanishes from the view.
    refresh_views();
    on_end_edit.invoke(text_);
}

void InputField::on_pointer_click(PointerEvent&) {
    if (is_interactable()) focus();
}

void InputField::on_disable() {
    Selectable::on_disable();
    end_edit();
}

void InputField::update(float dt) {
    Selectable::update(dt);
    if (!focused_) return;
    const Input& in = Input::current();
    std::string next = text_ + in.text_typed();
    // Comes after the append, so it can remove a character typed in the same frame.
    if (in.key_pressed("backspace")) utf8::pop_back(next);
    // Runs on each focused frame even when nothing was typed, because that keeps the shown
    // composition up to date; the signal fires just on a change.
    apply(std::move(next), true);
    if (in.key_pressed("return")) end_edit();
}

}  // namespace engine
