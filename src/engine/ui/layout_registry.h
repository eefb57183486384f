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
};

template <class T>
void register_type(std::string name) {
    LayoutRegistry::add(std::move(name), typeid(T),
                        [] { return std::unique_ptr<Node>(std::make_unique<T>()); });
}

}  // namespace engine
