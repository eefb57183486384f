#include "engine/ui/layout_registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/confirm_dialog.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/input_field.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/world/animator.h"
#include "engine/world/line_node.h"
#include "engine/world/sprite_node.h"

namespace engine {

namespace {
struct Entry {
    std::string name;
    const std::type_info* type;
    LayoutRegistry::Factory factory;
    // Stays null until sample() is first asked for this name.
    std::unique_ptr<Node> sample;
};

template <class T>
Entry entry(std::string name) {
    return {std::move(name), &typeid(T),
            [] { return std::unique_ptr<Node>(std::make_unique<T>()); }, nullptr};
}

std::vector<Entry>& entries() {
    static std::vector<Entry> all = [] {
        std::vector<Entry> e;
        e.push_back(entry<Widget>("Widget"));
        e.push_back(entry<Canvas>("Canvas"));
        e.push_back(entry<CanvasGroup>("CanvasGroup"));
        e.push_back(entry<Image>("Image"));
        e.push_back(entry<Text>("Text"));
        e.push_back(entry<Button>("Button"));
        e.push_back(entry<Toggle>("Toggle"));
        e.push_back(entry<ToggleGroup>("ToggleGroup"));
        e.push_back(entry<Slider>("Slider"));
        e.push_back(entry<Dropdown>("Dropdown"));
        e.push_back(entry<InputField>("InputField"));
        e.push_back(entry<ConfirmDialog>("ConfirmDialog"));
        e.push_back(entry<ScrollView>("ScrollView"));
        e.push_back(entry<VerticalLayout>("VerticalLayout"));
        e.push_back(entry<HorizontalLayout>("HorizontalLayout"));
        e.push_back(entry<GridLayout>("GridLayout"));
        e.push_back(entry<Animator>("Animator"));
        e.push_back(entry<WorldNode>("WorldNode"));
        e.push_back(entry<SpriteNode>("SpriteNode"));
        e.push_back(entry<LineNode>("LineNode"));
        return e;
    }();
    return all;
}

// The pointer aims into the vector, so it must not be kept across an add() that appends.
Entry* find(std::string_view name) {
    for (auto& e : entries())
        if (e.name == name) return &e;
    return nullptr;
}
}  // namespace

void LayoutRegistry::add(std::string name, const std::type_info& type, Factory factory) {
    // A known name is replaced in place, built-in ones included. Its old sample is destroyed, so a
    // pointer from an earlier sample() call for that name dangles.
    if (Entry* e = find(name)) {
        *e = {std::move(name), &type, std::move(factory), nullptr};
        return;
    }
    entries().push_back({std::move(name), &type, std::move(factory), nullptr});
}

bool LayoutRegistry::known(std::string_view name) {
    return find(name) != nullptr;
}

std::unique_ptr<Node> LayoutRegistry::create(std::string_view name) {
    Entry* e = find(name);
    return e ? e->factory() : nullptr;
}

const Node* LayoutRegistry::sample(std::string_view name) {
    Entry* e = find(name);
    if (!e) return nullptr;
    // Built once and then owned by the entry; callers get a borrowed pointer.
    if (!e->sample) e->sample = e->factory();
    return e->sample.get();
}

// Matches the exact type, so an unregistered class derived from a registered one gets its own C++
// name, not its base's. A type registered under two names reports the earlier entry.
std::string LayoutRegistry::name_of(const std::type_info& type) {
    for (auto& e : entries())
        if (*e.type == type) return e.name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, so it is released with free, which accepts
    // null after a failure.
    std::free(demangled);
    return out;
}

namespace {
std::vector<LayoutRegistry::TextProperty>& text_property_list() {
    static std::vector<LayoutRegistry::TextProperty> all;
    return all;
}
}  // namespace

// A key holds one property: adding it again replaces both callbacks and keeps its place in the
// list.
void LayoutRegistry::add_text_property(TextProperty property) {
    for (TextProperty& known : text_property_list())
        if (known.key == property.key) {
            known = std::move(property);
            return;
        }
    text_property_list().push_back(std::move(property));
}

// Refers to the live list, so adding a property while iterating over it can invalidate the
// iteration.
const std::vector<LayoutRegistry::TextProperty>& LayoutRegistry::text_properties() {
    return text_property_list();
}

}  // namespace engine
