#pragma once
// The element types a layout file may name. The toolkit's own types are there from the
// start ("Widget", "Image", "Text", "Button", …); game code adds its panel classes so a
// layout's root (or any element) can be one:
//
//   engine::register_type<容器面板逻辑>("容器面板逻辑");
//
// A registered type must be default-constructible without side effects (one instance
// is made as a sample to check which properties apply to it).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/node.h"

namespace engine {

class LayoutRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    static void add(std::string name, const std::type_info& type, Factory factory);
    static bool known(std::string_view name);
    // A new element of this type, or nullptr when the name is unknown.
    static std::unique_ptr<Node> create(std::string_view name);
    // A sample instance (never live) for checking what an element of this type accepts.
    static const Node* sample(std::string_view name);
    // The registered name of a C++ type, else its demangled C++ name.
    static std::string name_of(const std::type_info& type);

    // A text property that game elements accept in layouts besides the toolkit's own:
    // `applies` says whether an element takes it, `set` gives it the value.
    struct TextProperty {
        std::string key;
        std::function<bool(const Node&)> applies;
        std::function<void(Node&, const std::string&)> set;
    };
    static void add_text_property(TextProperty property);
    static const std::vector<TextProperty>& text_properties();
};

// Lets elements of type T (and types derived from it) take a text property in layouts:
//
//   engine::register_text_property<按钮打开面板>(
//       "opens_panel", [](按钮打开面板& b, const std::string& v) { b.面板名称 = v; });
template <class T>
void register_text_property(std::string key, void (*set)(T&, const std::string&)) {
    LayoutRegistry::add_text_property(
        {std::move(key), [](const Node& n) { return dynamic_cast<const T*>(&n) != nullptr; },
         [set](Node& n, const std::string& v) { set(dynamic_cast<T&>(n), v); }});
}

template <class T>
void register_type(std::string name) {
    LayoutRegistry::add(std::move(name), typeid(T),
                        [] { return std::unique_ptr<Node>(std::make_unique<T>()); });
}

}  // namespace engine
