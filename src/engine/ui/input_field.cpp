#include "engine/ui/input_field.h"

#include <algorithm>
#include <utility>

#include "engine/app.h"
#include "engine/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {
constexpr Color kSelectedColor{0.2f, 0.4f, 0.9f, 1};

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
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    if (character_limit_ > 0 && utf8::length(text) > static_cast<std::size_t>(character_limit_))
        text = utf8::prefix(text, static_cast<std::size_t>(character_limit_));
    bool changed = text != text_;
    text_ = std::move(text);
    caret_ = std::min(caret_, utf8::length(text_));
    refresh_views();
    if (changed && notify) on_value_changed.invoke(text_);
}

void InputField::refresh_views() {
    std::string shown = text_;
    if (focused_) {
        const std::string before = utf8::prefix(text_, caret_);
        shown = before + Input::current().composition() + "|" + text_.substr(before.size());
    }
    text_view_->set_text(shown);
    // A selected text is drawn in the highlight colour, then in its own again.
    if (all_selected_ && !unselected_color_) {
        unselected_color_ = text_view_->color();
        text_view_->set_color(kSelectedColor);
    } else if (!all_selected_ && unselected_color_) {
        text_view_->set_color(*std::exchange(unselected_color_, std::nullopt));
    }
    placeholder_->set_active(shown.empty() || shown == "|");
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
    caret_ = utf8::length(text_);
    all_selected_ = false;
    Input::current().request_text_input(screen_rect());
    refresh_views();
}

void InputField::on_deselect() {
    if (!focused_) return;
    focused_ = false;
    all_selected_ = false;
    Input::current().end_text_input();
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
    edit(in);
    if (in.key_pressed("return")) end_edit();
}

void InputField::edit(const Input& in) {
    const std::vector<char32_t> decoded = utf8::decode(text_);
    std::u32string text(decoded.begin(), decoded.end());
    Backend* backend = App::current() ? &App::current()->backend() : nullptr;
    if (in.key_pressed("ctrl+a")) all_selected_ = !text.empty();
    if (in.key_pressed("ctrl+c") && all_selected_ && backend) backend->set_clipboard(text_);
    const auto removes = [&](const char* key) {
        if (!in.key_pressed(key)) return false;
        if (all_selected_) text.clear(), caret_ = 0, all_selected_ = false;
        return true;
    };
    if (removes("backspace") && caret_ > 0) text.erase(--caret_, 1);
    if (removes("delete") && caret_ < text.size()) text.erase(caret_, 1);
    for (const auto& [key, to] : {std::pair{"home", std::size_t{0}},
                                  {"end", text.size()},
                                  {"left", caret_ > 0 ? caret_ - 1 : 0},
                                  {"right", std::min(caret_ + 1, text.size())}})
        if (in.key_pressed(key)) caret_ = to, all_selected_ = false;
    std::string added = in.text_typed();
    if (in.key_pressed("ctrl+v") && backend) added += backend->clipboard();
    if (!added.empty()) {
        const std::vector<char32_t> chars = utf8::decode(added);
        insert(text, std::u32string(chars.begin(), chars.end()));
    }
    apply(utf8::encode(text), true);
}

// Typing over a selection replaces it; what the limit has no room for is dropped.
void InputField::insert(std::u32string& text, std::u32string added) {
    if (all_selected_) text.clear(), caret_ = 0, all_selected_ = false;
    std::erase_if(added, [](char32_t c) { return c == U'\n' || c == U'\r'; });
    if (character_limit_ > 0) {
        const std::size_t room = static_cast<std::size_t>(character_limit_) -
                                 std::min(text.size(), static_cast<std::size_t>(character_limit_));
        added.resize(std::min(added.size(), room));
    }
    text.insert(caret_, added);
    caret_ += added.size();
}

}  // namespace engine
