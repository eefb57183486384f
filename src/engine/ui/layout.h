#pragma once
// Layouts are data: a JSON file under content/ui/ describes a tree of named elements,
//
//   {"name": "容器面板", "type": "容器面板逻辑",
//    "rect": {"anchor_min": [0, 0], "anchor_max": [1, 1], "pivot": [0.5, 0.5],
//             "pos": [0, 0], "size": [0, 0], "scale": 1, "rotation": 0},
//    "tag": "面板", "active": true,
//    "children": [{"name": "标题", "type": "Text", "text": "储物", "font": "title",
//                  "size": 48, "colour": "#2B2B2B"}]}
//
// parsed once into a template and made into widget trees on demand. "size" in a rect
// is the size delta (the size itself under point anchors). Every problem in a file —
// bad JSON, unknown type or property, a value of the wrong kind, a duplicate name, a
// reference to a missing element — is collected with the file and the element's path;
// a template with problems refuses to instantiate and throws LayoutError listing them
// all. Element types come from the LayoutRegistry (game code adds its panel classes).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/texture.h"
#include "engine/ui/layout_error.h"
#include "engine/ui/layout_registry.h"
#include "engine/ui/widget.h"

namespace engine {

// Loads a picture named in a layout (path relative to the content folder).
using PictureLoader = std::function<TextureRef(const std::string& path)>;

class LayoutTemplate {
  public:
    // Parses a layout's text; `file` names it in messages. Pictures load now, once.
    static std::shared_ptr<const LayoutTemplate> parse(std::string_view json_text, std::string file,
                                                       const PictureLoader& pictures);
    ~LayoutTemplate();
    LayoutTemplate(const LayoutTemplate&) = delete;
    LayoutTemplate& operator=(const LayoutTemplate&) = delete;

    const std::string& file() const { return file_; }
    // Every problem found, one line each: "file: element/path: what was expected".
    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }
    // The name of the tree's root element ("" when the file could not be read).
    const std::string& root_name() const;

    // A new widget tree (not yet in any scene); throws LayoutError when not ok().
    std::unique_ptr<Widget> instantiate() const;

    struct Element;

  private:
    friend class Layouts;
    LayoutTemplate();
    std::string file_;
    std::vector<std::string> errors_;
    std::unique_ptr<Element> root_;
};

class Layouts {
  public:
    // The template of a layout file (relative to the content folder, or absolute),
    // parsed on first use and cached by path. A missing file is a template whose only
    // error says so.
    static std::shared_ptr<const LayoutTemplate> load(const std::string& path);
    // The same from the file's text, already read (a missing file when nullopt); kept
    // in the cache under path.
    static std::shared_ptr<const LayoutTemplate> load(const std::string& path,
                                                      const std::optional<std::string>& text);
    // A new tree from the file; throws LayoutError listing every problem.
    static std::unique_ptr<Widget> instantiate(const std::string& path);
    // Makes the tree and adopts it as parent's last child. Its awake hooks run there when
    // the parent is live, so a panel's bind errors surface here too; the tree is then
    // taken out again before the LayoutError goes on.
    static Widget& instantiate(const std::string& path, Node& parent);
    // The same, with the root required to be a T.
    template <class T>
    static T& instantiate_as(const std::string& path, Node& parent) {
        auto root = instantiate(path);
        T* typed = dynamic_cast<T*>(root.get());
        if (!typed) root_type_error(path, *root, typeid(T));
        adopt(std::move(root), parent);
        return *typed;
    }

    // Replaces how pictures are loaded (tests); nullptr restores load_texture from the
    // content folder. Clears the cache.
    static void set_picture_loader(PictureLoader loader);
    static void clear_cache();

  private:
    static void adopt(std::unique_ptr<Widget> root, Node& parent);
    [[noreturn]] static void root_type_error(const std::string& path, const Node& root,
                                             const std::type_info& wanted);
};

}  // namespace engine
