#include "engine/ui/layout.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "engine/files.h"
#include "engine/json.h"
#include "engine/paths.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/input_field.h"
#include "engine/ui/line_layout.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/world/animator.h"

namespace engine {

using json::Json;

namespace {
using Names = std::unordered_map<std::string, Node*>;
using Setter = std::function<void(Node&, const Names&)>;

// Problems of one file, each prefixed with the element's path and the key read.
struct Problems {
    // A reference, like `out` below: a Problems lives for one compile step and writes into the
    // error list of the template being parsed.
    const std::string& file;
    std::string element;
    std::string key;
    std::vector<std::string>& out;
    // Builds a line such as menu.json: root/ok: "size": expected a number, got "big". An empty key
    // leaves out the quoted part, for problems with the element as a whole.
    void add(const std::string& what) {
        std::string line = file + ": " + element + ": ";
        if (!key.empty()) line += "\"" + key + "\": ";
        out.push_back(line + what);
    }
};

// Keeps messages short: text over 40 bytes is cut to 37 plus three dots, which makes 40 again.
std::string shown(const Json& j) {
    std::string s = j.dump();
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// ---- readers: a value of one kind, or a problem saying what was expected ----

std::optional<float> number(const Json& j, Problems& p) {
    // Whole numbers pass as well, so a file may say 2 instead of 2.0.
    if (j.is_number()) return j.get<float>();
    p.add("expected a number, got " + shown(j));
    return std::nullopt;
}

std::optional<int> integer(const Json& j, Problems& p) {
    // A value such as 2.5 is refused, not rounded.
    if (j.is_number_integer()) return j.get<int>();
    p.add("expected a whole number, got " + shown(j));
    return std::nullopt;
}

std::optional<bool> boolean(const Json& j, Problems& p) {
    if (j.is_boolean()) return j.get<bool>();
    p.add("expected true or false, got " + shown(j));
    return std::nullopt;
}

std::optional<std::string> string(const Json& j, Problems& p) {
    if (j.is_string()) return j.get<std::string>();
    p.add("expected a string, got " + shown(j));
    return std::nullopt;
}

// Demands exactly `count` entries, so callers can index the result without checking its size.
std::optional<std::vector<float>> numbers(const Json& j, std::size_t count, Problems& p) {
    if (j.is_array() && j.size() == count &&
        std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_number(); })) {
        std::vector<float> out;
        for (auto& v : j)
            out.push_back(v.get<float>());
        return out;
    }
    p.add("expected " + std::to_string(count) + " numbers, got " + shown(j));
    return std::nullopt;
}

std::optional<Vec2> vec2(const Json& j, Problems& p) {
    auto n = numbers(j, 2, p);
    if (!n) return std::nullopt;
    return Vec2{(*n)[0], (*n)[1]};
}

// A number for both axes, or [x, y].
std::optional<Vec2> scale(const Json& j, Problems& p) {
    if (j.is_number()) return Vec2{j.get<float>(), j.get<float>()};
    return vec2(j, p);
}

std::optional<Color> colour(const Json& j, Problems& p) {
    // A value that is not a string and a string that does not parse end in the same message.
    if (j.is_string())
        if (auto c = parse_color(j.get<std::string>())) return c;
    p.add("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + shown(j));
    return std::nullopt;
}

std::optional<std::vector<std::string>> strings(const Json& j, Problems& p) {
    if (j.is_array() &&
        std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_string(); }))
        return j.get<std::vector<std::string>>();
    p.add("expected a list of strings, got " + shown(j));
    return std::nullopt;
}

template <class E>
using Choices = std::vector<std::pair<std::string_view, E>>;

// Matches the string against the table exactly, case included. On failure the message lists the
// accepted names in table order, so a new table entry shows up in it without further work.
template <class E>
std::optional<E> choice(const Json& j, Problems& p, const Choices<E>& choices) {
    if (j.is_string())
        for (auto& [name, value] : choices)
            if (name == j.get<std::string>()) return value;
    std::string names;
    for (auto& c : choices)
        names += (names.empty() ? "" : ", ") + std::string(c.first);
    p.add("expected one of " + names + ", got " + shown(j));
    return std::nullopt;
}

// choose() keeps references to the tables below instead of copies, and the property list lives as
// long as the program, so they must stay at namespace scope.
const Choices<TextAnchor> kAnchors = {
    {"upper_left", TextAnchor::upper_left},       {"upper_center", TextAnchor::upper_center},
    {"upper_right", TextAnchor::upper_right},     {"middle_left", TextAnchor::middle_left},
    {"middle_center", TextAnchor::middle_center}, {"middle_right", TextAnchor::middle_right},
    {"lower_left", TextAnchor::lower_left},       {"lower_center", TextAnchor::lower_center},
    {"lower_right", TextAnchor::lower_right}};
const Choices<FontFace> kFonts = {{"body", FontFace::body}, {"title", FontFace::title}};
const Choices<ImageType> kImageTypes = {
    {"simple", ImageType::simple}, {"sliced", ImageType::sliced}, {"filled", ImageType::filled}};
const Choices<FillMethod> kFillMethods = {{"horizontal", FillMethod::horizontal},
                                          {"vertical", FillMethod::vertical},
                                          {"radial360", FillMethod::radial360}};
const Choices<GridConstraint> kConstraints = {
    {"flexible", GridConstraint::flexible},
    {"fixed_column_count", GridConstraint::fixed_column_count},
    {"fixed_row_count", GridConstraint::fixed_row_count}};
const Choices<AnimatedProperty> kAnimated = {{"group_alpha", AnimatedProperty::group_alpha},
                                             {"color_alpha", AnimatedProperty::color_alpha},
                                             {"scale", AnimatedProperty::scale},
                                             {"fill_amount", AnimatedProperty::fill_amount},
                                             {"position_x", AnimatedProperty::position_x},
                                             {"position_y", AnimatedProperty::position_y}};

// [left, right, top, bottom]
std::optional<Padding> padding(const Json& j, Problems& p) {
    auto n = numbers(j, 4, p);
    if (!n) return std::nullopt;
    return Padding{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

// [left, bottom, right, top]
std::optional<Rect> border(const Json& j, Problems& p) {
    // Rect serves here as four separate widths: x is left, y bottom, w right and h top.
    // Image::draw reads the border the same way, scaling x and w horizontally and y and h
    // vertically.
    auto n = numbers(j, 4, p);
    if (!n) return std::nullopt;
    return Rect{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

// Reads on after a bad clip or track so that one parse reports as much as it can. The list is
// still all or nothing: one new problem makes the result empty.
std::optional<std::vector<AnimationClip>> clips(const Json& j, Problems& p) {
    if (!j.is_array()) {
        p.add("expected a list of clips, got " + shown(j));
        return std::nullopt;
    }
    std::vector<AnimationClip> out;
    // The error list is shared by the whole file, so growth since this point, not its being
    // non-empty, shows that these clips had a problem.
    std::size_t before = p.out.size();
    for (auto& c : j) {
        if (!c.is_object() || !c.contains("name") || !c.contains("tracks")) {
            p.add("expected a clip {\"name\", \"duration\", \"tracks\"}, got " + shown(c));
            continue;
        }
        AnimationClip clip;
        if (auto n = string(c["name"], p)) clip.name = *n;
        if (c.contains("duration"))
            if (auto d = number(c["duration"], p)) clip.duration = std::max(*d, 0.0f);
        if (!c["tracks"].is_array()) p.add("expected a list of tracks, got " + shown(c["tracks"]));
        // Tracks of the wrong kind were reported just above; an empty array stands in for them so
        // that the loop does nothing.
        for (auto& t : c["tracks"].is_array() ? c["tracks"] : Json::array()) {
            AnimationTrack track;
            if (!t.is_object() || !t.contains("property")) {
                p.add("expected a track {\"target\", \"property\", \"from\", \"to\"}, got " +
                      shown(t));
                continue;
            }
            if (t.contains("target"))
                if (auto s = string(t["target"], p)) track.target = *s;
            if (auto a = choice(t["property"], p, kAnimated)) track.property = *a;
            if (t.contains("from"))
                if (auto v = number(t["from"], p)) track.from = *v;
            if (t.contains("to"))
                if (auto v = number(t["to"], p)) track.to = *v;
            clip.tracks.push_back(track);
        }
        out.push_back(std::move(clip));
    }
    if (p.out.size() != before) return std::nullopt;
    return out;
}

std::optional<std::vector<std::pair<std::string, std::string>>> triggers(const Json& j,
                                                                         Problems& p) {
    // An empty object passes this test and gives no triggers.
    if (j.is_object() &&
        std::all_of(j.begin(), j.end(), [](const Json& v) { return v.is_string(); })) {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& [trigger, clip] : j.items())
            out.emplace_back(trigger, clip.get<std::string>());
        return out;
    }
    p.add("expected {\"trigger\": \"clip\", ...}, got " + shown(j));
    return std::nullopt;
}

// ---- properties by element type ----

struct Reference {
    // One use of another element's name, noted while compiling and checked by check_references()
    // once all names are known. `fits` tests the target's type and `wanted` names that type in the
    // message.
    std::string element, key, name;
    std::function<bool(const Node&)> fits;
    std::string wanted;
};

// What a property's compile function may use: where to report, how to load pictures and where to
// note references to other elements.
struct Compiler {
    Problems& problems;
    const PictureLoader& pictures;
    std::vector<Reference>& references;
};

// One entry of the property table. `applies` is asked about a sample node at parse time; `compile`
// then checks the JSON value and returns a setter to run on each instance, or nothing after
// reporting a problem.
struct Property {
    std::string_view key;
    std::function<bool(const Node&)> applies;
    std::function<std::optional<Setter>(const Json&, Compiler&)> compile;
    int stage = 0;  // values that depend on others (a slider's value on its range) go later
};

template <class T>
bool is(const Node& n) {
    // A dynamic cast, so derived types count too: a Dropdown accepts the properties listed for
    // Selectable and for Widget.
    return dynamic_cast<const T*>(&n) != nullptr;
}

template <class T, class Read, class Apply>
Property prop(std::string_view key, Read read, Apply apply, int stage = 0) {
    // Joins a reader and an apply function into a table entry. The value is read once at parse
    // time and copied into the setter, so building an instance does no JSON work and a bad value
    // is reported before anything is built.
    return {key, is<T>,
            [read, apply](const Json& j, Compiler& c) -> std::optional<Setter> {
                auto v = read(j, c.problems);
                if (!v) return std::nullopt;
                // The cast to a reference throws on a node of another type. It holds because a
                // setter is compiled only after `applies` accepted a sample of the element's type.
                return Setter(
                    [apply, v = *v](Node& n, const Names&) { apply(dynamic_cast<T&>(n), v); });
            },
            stage};
}

template <class E>
auto choose(const Choices<E>& choices) {
    // Captures the table by reference, so it must outlive the returned reader.
    return [&choices](const Json& j, Problems& p) { return choice(j, p, choices); };
}

// A property naming another element of the same layout.
template <class T, class Target, class Apply>
Property reference(std::string_view key, Apply apply) {
    return {key, is<T>,
            [key, apply](const Json& j, Compiler& c) -> std::optional<Setter> {
                auto name = string(j, c.problems);
                if (!name) return std::nullopt;
                // The target may come later in the file, so its name cannot be looked up yet. The
                // element path is stored along with it, so that a later message still points to
                // the place of use.
                c.references.push_back({c.problems.element, std::string(key), *name, is<Target>,
                                        LayoutRegistry::name_of(typeid(Target))});
                // Looks the name up in the map of the instance being built, so two instances of
                // one template link to their own elements and not to each other's.
                return Setter([apply, name = *name](Node& n, const Names& names) {
                    auto it = names.find(name);
                    if (it == names.end()) return;
                    if (auto* target = dynamic_cast<Target*>(it->second))
                        apply(dynamic_cast<T&>(n), *target);
                });
            },
            1};
}

// A property naming a picture, handed to `image_of` (the element itself, or a part of it).
template <class T>
Property picture_of(std::string_view key, std::function<Image&(T&)> image_of) {
    return {key, is<T>, [image_of](const Json& j, Compiler& c) -> std::optional<Setter> {
                auto path = string(j, c.problems);
                if (!path) return std::nullopt;
                // Loaded while parsing, so a missing picture is a layout error and not a surprise
                // at build time.
                TextureRef texture = c.pictures(*path);
                if (!texture) {
                    c.problems.add("picture \"" + *path + "\" could not be loaded");
                    return std::nullopt;
                }
                // One sprite is made per property and captured by the setter, so all instances of
                // the template share it. Code that wants to change it for one image must copy it
                // first, as slice_border does.
                SpriteRef sprite = Sprite::whole(std::move(texture));
                return Setter([sprite, image_of](Node& n, const Names&) {
                    image_of(dynamic_cast<T&>(n)).set_sprite(sprite);
                });
            }};
}

// The table that ties JSON keys to setters. A key may appear several times for different types,
// such as "spacing" or "value", and the lookup takes the first entry that applies. Entries with a
// trailing 1 run after the others of the same element, for instance a slider's value after its
// range. Values of toggles, sliders, dropdowns and input fields use the setters without notify, so
// filling them in does not announce a change.
const std::vector<Property>& properties() {
    static const std::vector<Property> all = {
        prop<Widget>("clip_children", boolean, [](Widget& w, bool v) { w.set_clip_children(v); }),
        prop<Graphic>("colour", colour, [](Graphic& g, Color v) { g.set_color(v); }),
        prop<Graphic>("raycast_target", boolean,
                      [](Graphic& g, bool v) { g.set_raycast_target(v); }),
        picture_of<Image>("picture", [](Image& i) -> Image& { return i; }),
        prop<Image>(
            "slice_border", border,
            [](Image& i, Rect b) {
                // The border belongs to the sprite, so without a picture there is nothing to set
                // it on. This is also why the entry runs at stage 1, after "picture".
                if (!i.sprite()) return;
                // Copies the sprite before changing it, since the original is shared with other
                // instances of the template.
                auto s = std::make_shared<Sprite>(*i.sprite());
                s->border = b;
                i.set_sprite(std::move(s));
            },
            1),
        prop<Image>("image_type", choose(kImageTypes),
                    [](Image& i, ImageType v) { i.set_type(v); }),
        prop<Image>("fill_method", choose(kFillMethods),
                    [](Image& i, FillMethod v) { i.set_fill_method(v); }),
        prop<Image>("fill_origin", integer, [](Image& i, int v) { i.set_fill_origin(v); }),
        prop<Image>("fill_amount", number, [](Image& i, float v) { i.set_fill_amount(v); }),
        prop<Image>("fill_clockwise", boolean, [](Image& i, bool v) { i.set_fill_clockwise(v); }),
        prop<Image>("preserve_aspect", boolean, [](Image& i, bool v) { i.set_preserve_aspect(v); }),
        prop<Image>("alpha_hit_threshold", number,
                    [](Image& i, float v) { i.set_alpha_hit_threshold(v); }),
        prop<Image>(
            "native_size", boolean,
            [](Image& i, bool v) {
                // False leaves the size alone. True overrides a size given in "rect", because
                // rects are applied while the tree is built and setters run afterwards.
                if (v) i.set_native_size();
            },
            1),
        prop<Text>("text", string, [](Text& t, const std::string& v) { t.set_text(v); }),
        prop<Text>("font", choose(kFonts), [](Text& t, FontFace v) { t.set_font(v); }),
        prop<Text>("size", number, [](Text& t, float v) { t.set_font_size(v); }),
        prop<Text>("alignment", choose(kAnchors),
                   [](Text& t, TextAnchor v) { t.set_alignment(v); }),
        prop<Text>("wrap", boolean, [](Text& t, bool v) { t.set_wrap(v); }),
        prop<Text>("line_spacing", number, [](Text& t, float v) { t.set_line_spacing(v); }),
        prop<Text>("rich_text", boolean, [](Text& t, bool v) { t.set_rich_text(v); }),
        prop<CanvasGroup>("alpha", number, [](CanvasGroup& g, float v) { g.set_alpha(v); }),
        prop<CanvasGroup>("interactable", boolean,
                          [](CanvasGroup& g, bool v) { g.set_interactable(v); }),
        prop<CanvasGroup>("blocks_raycasts", boolean,
                          [](CanvasGroup& g, bool v) { g.set_blocks_raycasts(v); }),
        prop<Canvas>("sort_order", integer, [](Canvas& c, int v) { c.set_sort_order(v); }),
        prop<Canvas>("override_sorting", boolean,
                     [](Canvas& c, bool v) { c.set_override_sorting(v); }),
        prop<Canvas>("reference_resolution", vec2,
                     [](Canvas& c, Vec2 v) { c.set_reference_resolution(v); }),
        prop<Selectable>("interactable", boolean,
                         [](Selectable& s, bool v) { s.set_interactable(v); }),
        prop<Toggle>(
            "is_on", boolean, [](Toggle& t, bool v) { t.set_is_on_without_notify(v); }, 1),
        reference<Toggle, ToggleGroup>("group", [](Toggle& t, ToggleGroup& g) { t.set_group(&g); }),
        prop<ToggleGroup>("allow_switch_off", boolean,
                          [](ToggleGroup& g, bool v) { g.set_allow_switch_off(v); }),
        prop<Slider>("min", number,
                     [](Slider& s, float v) { s.set_range(v, std::max(v, s.max_value())); }),
        prop<Slider>("max", number,
                     [](Slider& s, float v) { s.set_range(std::min(v, s.min_value()), v); }),
        picture_of<Slider>("fill_picture", [](Slider& s) -> Image& { return s.fill(); }),
        picture_of<Slider>("handle_picture", [](Slider& s) -> Image& { return s.handle(); }),
        prop<Slider>("whole_numbers", boolean, [](Slider& s, bool v) { s.set_whole_numbers(v); }),
        prop<Slider>(
            "value", number, [](Slider& s, float v) { s.set_value_without_notify(v); }, 1),
        prop<Dropdown>("options", strings,
                       [](Dropdown& d, const std::vector<std::string>& v) { d.set_options(v); }),
        prop<Dropdown>(
            "value", integer, [](Dropdown& d, int v) { d.set_value_without_notify(v); }, 1),
        prop<InputField>("placeholder", string,
                         [](InputField& f, const std::string& v) { f.placeholder().set_text(v); }),
        prop<InputField>("character_limit", integer,
                         [](InputField& f, int v) { f.set_character_limit(v); }),
        prop<InputField>(
            "text", string,
            [](InputField& f, const std::string& v) { f.set_text_without_notify(v); }, 1),
        prop<ScrollView>("vertical", boolean, [](ScrollView& s, bool v) { s.set_vertical(v); }),
        prop<ScrollView>("horizontal", boolean, [](ScrollView& s, bool v) { s.set_horizontal(v); }),
        prop<ScrollView>("scroll_sensitivity", number,
                         [](ScrollView& s, float v) { s.set_scroll_sensitivity(v); }),
        prop<ScrollView>("content_size", vec2,
                         [](ScrollView& s, Vec2 v) { s.content().set_size_delta(v); }),
        reference<ScrollView, Widget>("content",
                                      [](ScrollView& s, Widget& w) { s.set_content(w); }),
        prop<LayoutGroup>("padding", padding, [](LayoutGroup& g, Padding v) { g.set_padding(v); }),
        prop<LayoutGroup>("child_alignment", choose(kAnchors),
                          [](LayoutGroup& g, TextAnchor v) { g.set_child_alignment(v); }),
        prop<LayoutGroup>("control_child_width", boolean,
                          [](LayoutGroup& g, bool v) { g.set_control_child_width(v); }),
        prop<LayoutGroup>("control_child_height", boolean,
                          [](LayoutGroup& g, bool v) { g.set_control_child_height(v); }),
        prop<LayoutGroup>("fit_width", boolean, [](LayoutGroup& g, bool v) { g.set_fit_width(v); }),
        prop<LayoutGroup>("fit_height", boolean,
                          [](LayoutGroup& g, bool v) { g.set_fit_height(v); }),
        prop<VerticalLayout>("spacing", number,
                             [](VerticalLayout& g, float v) { g.set_spacing(v); }),
        prop<HorizontalLayout>("spacing", number,
                               [](HorizontalLayout& g, float v) { g.set_spacing(v); }),
        prop<GridLayout>("spacing", vec2, [](GridLayout& g, Vec2 v) { g.set_spacing(v); }),
        prop<GridLayout>("cell_size", vec2, [](GridLayout& g, Vec2 v) { g.set_cell_size(v); }),
        prop<GridLayout>("constraint", choose(kConstraints),
                         [](GridLayout& g, GridConstraint v) { g.set_constraint(v); }),
        prop<GridLayout>("constraint_count", integer,
                         [](GridLayout& g, int v) { g.set_constraint_count(v); }),
        prop<Animator>("clips", clips,
                       [](Animator& a, const std::vector<AnimationClip>& v) {
                           // Adds to the clips the animator has; it does not clear the list first.
                           for (auto& c : v)
                               a.add_clip(c);
                       }),
        prop<Animator>("default_clip", string,
                       [](Animator& a, const std::string& v) { a.set_default_clip(v); }),
        prop<Animator>("triggers", triggers,
                       [](Animator& a, const std::vector<std::pair<std::string, std::string>>& v) {
                           for (auto& [t, c] : v)
                               a.bind_trigger(t, c);
                       }),
    };
    return all;
}

// Each field is optional so that a key absent from the file leaves the widget's own value
// untouched, which a zero default could not express.
struct RectSpec {
    std::optional<Vec2> anchor_min, anchor_max, pivot, pos, size, scale;
    std::optional<float> rotation;
};

std::optional<RectSpec> rect_spec(const Json& j, Problems& p) {
    if (!j.is_object()) {
        p.add("expected {\"anchor_min\", \"anchor_max\", \"pivot\", \"pos\", \"size\"}, got " +
              shown(j));
        return std::nullopt;
    }
    RectSpec r;
    // The key is widened for each field, so a bad position is reported under "rect.pos", and put
    // back at the end for the caller's later messages.
    std::string outer = p.key;
    for (auto& [key, value] : j.items()) {
        p.key = outer + "." + key;
        if (key == "anchor_min")
            r.anchor_min = vec2(value, p);
        else if (key == "anchor_max")
            r.anchor_max = vec2(value, p);
        else if (key == "pivot")
            r.pivot = vec2(value, p);
        else if (key == "pos")
            r.pos = vec2(value, p);
        else if (key == "size")
            r.size = vec2(value, p);
        else if (key == "scale")
            r.scale = scale(value, p);
        else if (key == "rotation")
            r.rotation = number(value, p);
        else
            p.add(
                "unknown rect field (expected anchor_min, anchor_max, pivot, pos, size, scale, "
                "rotation)");
    }
    p.key = outer;
    // Returned even if a field failed: that field stays empty, and the recorded problem already
    // keeps the template from being instantiated.
    return r;
}

void apply_rect(Widget& w, const RectSpec& r) {
    if (r.anchor_min) w.set_anchor_min(*r.anchor_min);
    if (r.anchor_max) w.set_anchor_max(*r.anchor_max);
    if (r.pivot) w.set_pivot(*r.pivot);
    if (r.pos) w.set_anchored_position(*r.pos);
    if (r.size) w.set_size_delta(*r.size);
    if (r.scale) w.set_local_scale(*r.scale);
    if (r.rotation) w.set_rotation(*r.rotation);
}

// Empty until set_picture_loader() is called; parse() replaces an empty loader with
// load_from_content().
PictureLoader& picture_loader() {
    static PictureLoader loader;
    return loader;
}

// Picture paths in layout files are relative to the content folder.
TextureRef load_from_content(const std::string& path) {
    return load_texture(paths::join(paths::content(), path));
}
}  // namespace

// The compiled form of one JSON element, and through `children` of its whole subtree. Instances
// are built from it without changing it, so one template can serve many of them.
struct LayoutTemplate::Element {
    std::string name, type = "Widget", tag;
    bool active = true;
    std::optional<RectSpec> rect;
    std::vector<std::pair<int, Setter>> setters;  // by stage
    std::vector<Element> children;
};

namespace {
// State shared by all elements of one parse. `file` and `errors` refer to the template's own
// members, while the references and names gathered here are needed just until check_references()
// has run.
struct Parse {
    const std::string& file;
    std::vector<std::string>& errors;
    const PictureLoader& pictures;
    std::vector<Reference> references;
    // Maps a name to its element's type, which is enough to check references without building
    // nodes. Unnamed elements are not entered.
    std::unordered_map<std::string, std::string> types_by_name;
};

// Keys that compile_element() reads itself. They are skipped in the property lookup, where they
// would be reported as unknown.
constexpr std::string_view kCommonKeys[] = {"name", "type", "rect", "tag", "active", "children"};

// Turns the remaining keys of an element into setters. A key can be unknown, known but not fitting
// this type, or fitting, and each case has its own outcome below.
void compile_properties(const Json& j, const Node* sample, LayoutTemplate::Element& e, Parse& parse,
                        Problems& p) {
    Compiler compiler{p, parse.pictures, parse.references};
    for (auto& [key, value] : j.items()) {
        if (std::find(std::begin(kCommonKeys), std::end(kCommonKeys), key) != std::end(kCommonKeys))
            continue;
        p.key = key;
        // `known` says that some entry has this key, `fitting` that one applies to this type. For
        // "spacing" on a GridLayout, the vertical and horizontal entries set `known` but do not
        // apply; the search goes on to the grid entry, which wants [x, y].
        const Property* known = nullptr;
        const Property* fitting = nullptr;
        for (auto& prop : properties()) {
            if (prop.key != key) continue;
            known = &prop;
            if (sample && prop.applies(*sample)) {
                fitting = &prop;
                break;
            }
        }
        // Else a text property a game type added.
        const LayoutRegistry::TextProperty* extra = nullptr;
        // Looked up only when the table lacks the key, so a registered property cannot replace a
        // built-in one of the same name, not even on a type the built-in does not fit.
        if (!known)
            for (const auto& candidate : LayoutRegistry::text_properties())
                if (candidate.key == key) {
                    extra = &candidate;
                    break;
                }
        // This test comes before the one for a missing sample, so an unknown key is reported even
        // on an element of unknown type.
        if (!known && !extra)
            p.add("unknown property");
        else if (!sample)
            continue;  // the unknown type is already reported
        else if (extra && !extra->applies(*sample))
            p.add("does not apply to a " + e.type);
        else if (extra) {
            // Registered properties take a string and run at stage 0, together with the ordinary
            // built-in ones.
            if (auto text = string(value, p))
                e.setters.emplace_back(
                    0, Setter([set = extra->set, v = *text](Node& n, const Names&) { set(n, v); }));
        } else if (!fitting)
            p.add("does not apply to a " + e.type);
        else if (auto setter = fitting->compile(value, compiler))
            e.setters.emplace_back(fitting->stage, std::move(*setter));
    }
    // Stable, so setters of one stage keep the order in which the keys were read. Stages order the
    // setters within one element, not between elements.
    std::stable_sort(e.setters.begin(), e.setters.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
}

// Compiles one element and then its children. A problem is recorded and the work goes on with a
// default in place of the bad value, so one pass finds problems across the whole tree.
LayoutTemplate::Element compile_element(const Json& j, const std::string& path, Parse& parse) {
    LayoutTemplate::Element e;
    Problems p{parse.file, path, "", parse.errors};
    if (!j.is_object()) {
        p.add("expected an element object, got " + shown(j));
        // An empty element is good enough here, since the recorded problem stops the template from
        // being built.
        return e;
    }
    if (j.contains("name")) {
        p.key = "name";
        if (auto n = string(j["name"], p)) e.name = *n;
    }
    if (j.contains("type")) {
        p.key = "type";
        if (auto t = string(j["type"], p)) e.type = *t;
    }
    // A sample stands in for the node to come, so type checks need no instance. It is null for an
    // unknown type; the name, tag and children are still checked, while tests that need the type
    // are left out.
    const Node* sample = LayoutRegistry::sample(e.type);
    if (!sample) p.add("unknown element type \"" + e.type + "\"");
    // emplace() does not insert when the name is taken, which reveals a duplicate. Names must be
    // unique across the whole layout, not just among siblings, because references look them up in
    // one map.
    if (!e.name.empty() && !parse.types_by_name.emplace(e.name, e.type).second) {
        p.key = "name";
        p.add("another element is already named \"" + e.name + "\"");
    }
    if (j.contains("rect")) {
        p.key = "rect";
        // The sample decides this, so a rect on a type that is not a widget is reported instead of
        // being dropped at build time.
        if (sample && !is<Widget>(*sample))
            p.add("a " + e.type + " is not a widget and has no rect");
        else
            e.rect = rect_spec(j["rect"], p);
    }
    if (j.contains("tag")) {
        p.key = "tag";
        if (auto t = string(j["tag"], p)) e.tag = *t;
    }
    if (j.contains("active")) {
        p.key = "active";
        if (auto a = boolean(j["active"], p)) e.active = *a;
    }
    compile_properties(j, sample, e, parse, p);
    if (j.contains("children")) {
        p.key = "children";
        const Json& children = j["children"];
        if (!children.is_array()) {
            p.add("expected a list of elements, got " + shown(children));
            return e;
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Json& c = children[i];
            // Labels the child for error paths: its name if it has one, otherwise its index from
            // 0. The third child of root without a name is reported as root/#2.
            std::string label = c.is_object() && c.contains("name") && c["name"].is_string() &&
                                        !c["name"].get<std::string>().empty()
                                    ? c["name"].get<std::string>()
                                    : "#" + std::to_string(i);
            e.children.push_back(compile_element(c, path + "/" + label, parse));
        }
    }
    return e;
}

// Runs after the whole tree is compiled, because an element may refer to one further down the
// file. An empty name is reported like an unknown one, since unnamed elements are not in the map.
void check_references(Parse& parse) {
    for (auto& r : parse.references) {
        Problems p{parse.file, r.element, r.key, parse.errors};
        auto it = parse.types_by_name.find(r.name);
        if (it == parse.types_by_name.end()) {
            p.add("no element is named \"" + r.name + "\"");
            continue;
        }
        const Node* sample = LayoutRegistry::sample(it->second);
        // A target of unknown type has no sample and was reported already, so it gets no second
        // message here.
        if (sample && !r.fits(*sample))
            p.add("\"" + r.name + "\" is a " + it->second + ", expected a " + r.wanted);
    }
}

// Creates the nodes of a subtree, parents before children, and fills `names` and `built`.
// Properties are not set yet, because a setter may need an element that does not exist at this
// point. The raw pointers stay valid as the subtree moves into its parent, since adopting hands
// over ownership and does not move the node itself.
std::unique_ptr<Node> build(const LayoutTemplate::Element& e, const std::string& file, Names& names,
                            std::vector<std::pair<Node*, const LayoutTemplate::Element*>>& built) {
    auto node = LayoutRegistry::create(e.type);
    // The type was registered when the template was parsed, but a template can outlive that
    // registration, so it is checked again.
    if (!node)
        throw LayoutError(file + ": element type \"" + e.type + "\" is no longer registered");
    node->set_name(e.name);
    if (!e.tag.empty()) node->set_tag(e.tag);
    if (!e.active) node->set_active(false);
    auto* widget = dynamic_cast<Widget*>(node.get());
    // The rect goes in before any setter runs, so a property that changes the size has the last
    // word.
    if (widget && e.rect) apply_rect(*widget, *e.rect);
    if (!e.name.empty()) names[e.name] = node.get();
    built.emplace_back(node.get(), &e);
    // A widget may want its children in an inner node and not directly under itself;
    // children_root() gives the right place.
    Node& into = widget ? widget->children_root() : *node;
    for (auto& c : e.children)
        into.adopt(build(c, file, names, built));
    return node;
}
}  // namespace

// Defined here, where Element is a complete type, as destroying the owned root element requires.
LayoutTemplate::LayoutTemplate() = default;
LayoutTemplate::~LayoutTemplate() = default;

// Reports problems through the returned template and not by throwing: the result is never null,
// and its error list says whether it can be instantiated. The file name serves as a prefix for
// messages; nothing is read from disk under it here.
std::shared_ptr<const LayoutTemplate> LayoutTemplate::parse(std::string_view text, std::string file,
                                                            const PictureLoader& pictures) {
    std::shared_ptr<LayoutTemplate> t(new LayoutTemplate);
    t->file_ = std::move(file);
    auto parsed = json::parse(std::string(text));
    if (!parsed.value) {
        // Without a parsed value there is no tree to check, so root_ stays empty. The recorded
        // error keeps instantiate() from reaching it.
        t->errors_.push_back(t->file_ + ": not valid JSON: " + parsed.error);
        return t;
    }
    // The conditional yields a temporary that this reference keeps alive until parse() returns.
    // That is long enough, since setters hold the loaded sprites and not the loader.
    const PictureLoader& loader = pictures ? pictures : PictureLoader(load_from_content);
    Parse parse{t->file_, t->errors_, loader, {}, {}};
    const Json& root = *parsed.value;
    // The start of the path in messages. A root without a usable name shows as (root).
    std::string root_path = root.is_object() && root.contains("name") && root["name"].is_string()
                                ? root["name"].get<std::string>()
                                : "(root)";
    t->root_ = std::make_unique<Element>(compile_element(root, root_path, parse));
    // Needs the names of all elements, so it must follow compile_element().
    check_references(parse);
    const Node* sample = LayoutRegistry::sample(t->root_->type);
    // instantiate() casts the root to Widget without a check and relies on this one.
    if (sample && !is<Widget>(*sample))
        t->errors_.push_back(t->file_ + ": " + root_path + ": the root must be a widget, not a " +
                             t->root_->type);
    return t;
}

const std::string& LayoutTemplate::root_name() const {
    static const std::string none;
    return root_ ? root_->name : none;
}

// Builds a new, independent tree on each call. A template with problems throws here, with all of
// them in one message.
std::unique_ptr<Widget> LayoutTemplate::instantiate() const {
    if (!ok()) {
        std::string message =
            file_ + ": the layout has " + std::to_string(errors_.size()) + " problem(s):";
        for (auto& e : errors_)
            message += "\n  " + e;
        throw LayoutError(message);
    }
    // Local to this call, so references resolve within the instance being built.
    Names names;
    std::vector<std::pair<Node*, const Element*>> built;
    auto root = build(*root_, file_, names, built);
    // The whole tree exists by now, so names resolve in either direction. Elements run in build
    // order, a parent's setters before its children's, and by stage within each element. A setter
    // therefore cannot count on the properties of an element built later.
    for (auto& [node, element] : built)
        for (auto& [stage, setter] : element->setters)
            setter(*node, names);
    // The static cast holds because parse() records an error for a root that is not a widget.
    auto widget = std::unique_ptr<Widget>(static_cast<Widget*>(root.release()));
    widget->set_layout_source(file_);
    return widget;
}

// ---- the cache of layout files ----

namespace {
// Keyed by the path exactly as given, so two spellings of the same file get separate entries.
std::unordered_map<std::string, std::shared_ptr<const LayoutTemplate>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const LayoutTemplate>> c;
    return c;
}
}  // namespace

// Reads the file on the first request for a path and answers from the cache after that. Templates
// with errors are cached too, so a corrected file is not noticed until the entry is replaced or
// the cache is cleared.
std::shared_ptr<const LayoutTemplate> Layouts::load(const std::string& path) {
    auto& c = cache();
    if (auto it = c.find(path); it != c.end()) return it->second;
    return load(path, files::read_text(paths::content_file(path)));
}

// Takes the text from the caller, skips the cache lookup and replaces the entry for the path.
// Holders of the earlier template keep it alive through their shared pointer. No text means that
// the file could not be read.
std::shared_ptr<const LayoutTemplate> Layouts::load(const std::string& path,
                                                    const std::optional<std::string>& text) {
    std::shared_ptr<const LayoutTemplate> t;
    if (text) {
        t = LayoutTemplate::parse(*text, path, picture_loader());
    } else {
        // A missing file becomes a template with one error, so callers meet it the same way as a
        // broken layout: when they instantiate.
        std::shared_ptr<LayoutTemplate> missing(new LayoutTemplate);
        missing->file_ = path;
        missing->errors_ = {path + ": the layout file cannot be read (" +
                            paths::content_file(path) + ")"};
        t = missing;
    }
    cache()[path] = t;
    return t;
}

std::unique_ptr<Widget> Layouts::instantiate(const std::string& path) {
    return load(path)->instantiate();
}

Widget& Layouts::instantiate(const std::string& path, Node& parent) {
    auto root = instantiate(path);
    // Taken before the move below, which leaves `root` empty; the widget itself stays at the same
    // address.
    Widget& w = *root;
    adopt(std::move(root), parent);
    return w;
}

// Hands the tree to the parent. Adopting may run code that throws a LayoutError, and in that case
// the tree is taken out again and the error passed on. Other exceptions go through without this
// cleanup.
void Layouts::adopt(std::unique_ptr<Widget> root, Node& parent) {
    Widget& w = *root;
    try {
        parent.adopt(std::move(root));
    } catch (const LayoutError&) {
        w.detach();  // nothing half-bound stays in the scene
        throw;
    }
}

void Layouts::set_picture_loader(PictureLoader loader) {
    picture_loader() = std::move(loader);
    // Cached templates hold sprites from the previous loader, so they have to be parsed again.
    clear_cache();
}

// Drops the cache's share of the templates; those still held elsewhere live on, and widgets
// already built are not touched.
void Layouts::clear_cache() {
    cache().clear();
}

// Does not return: it throws in every case. typeid on the reference gives the root's actual type,
// so the message names what the file really holds next to what the caller asked for.
void Layouts::root_type_error(const std::string& path, const Node& root,
                              const std::type_info& wanted) {
    throw LayoutError(path + ": the root is a " + LayoutRegistry::name_of(typeid(root)) +
                      ", expected a " + LayoutRegistry::name_of(wanted));
}

}  // namespace engine
