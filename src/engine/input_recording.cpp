#include "engine/input_recording.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <type_traits>

#include "engine/files.h"
#include "engine/json.h"

namespace engine {

namespace {

using Kind = InputEvent::Kind;

// Used in both directions, so a name written is the name read back. A new Kind needs an entry
// here, a larger array size, and a case in to_json.
constexpr std::array<std::pair<Kind, std::string_view>, 11> kKindNames{{
    {Kind::press, "press"},
    {Kind::move, "move"},
    {Kind::release, "release"},
    {Kind::touch_begin, "touch_begin"},
    {Kind::touch_move, "touch_move"},
    {Kind::touch_end, "touch_end"},
    {Kind::back, "back"},
    {Kind::scroll, "scroll"},
    {Kind::text, "text"},
    {Kind::composition, "composition"},
    {Kind::key, "key"},
}};

std::string_view name_of(Kind kind) {
    for (auto [k, name] : kKindNames)
        if (k == kind) return name;
    return "";
}

std::optional<Kind> kind_named(std::string_view name) {
    for (auto [k, n] : kKindNames)
        if (n == name) return k;
    return std::nullopt;
}

// Only the fields an event of that kind uses are written.
json::Json to_json(long frame, const InputEvent& e) {
    json::Json line{{"frame", frame}, {"kind", name_of(e.kind)}};
    switch (e.kind) {
        case Kind::touch_begin:
        case Kind::touch_move:
        case Kind::touch_end:
            line["finger"] = e.finger;
            // Touch events carry a position too, so they go on to write x and y.
            [[fallthrough]];
        case Kind::press:
        case Kind::move:
        case Kind::release:
            line["x"] = e.position.x;
            line["y"] = e.position.y;
            break;
        case Kind::scroll:
            line["amount"] = e.amount;
            break;
        case Kind::text:
        case Kind::composition:
        case Kind::key:
            line["text"] = e.text;
            break;
        case Kind::back:
            break;
    }
    return line;
}

// The field's value, its default when absent; false (and `why` names it) when it has
// another kind.
template <class T>
bool field(const json::Json& line, const char* key, T& into, std::string& why) {
    const auto it = line.find(key);
    if (it == line.end()) return true;
    bool fits = false;
    if constexpr (std::is_same_v<T, std::string>) {
        fits = it->is_string();
    } else {
        // Numbers beyond the field's type would not convert faithfully.
        const double value = it->is_number() ? it->get<double>() : 0;
        fits = it->is_number() && (std::is_floating_point_v<T> || it->is_number_integer()) &&
               value >= std::numeric_limits<T>::lowest() && value <= std::numeric_limits<T>::max();
    }
    if (!fits) {
        why = std::string("has a field ") + key + " of the wrong kind or out of range";
        return false;
    }
    into = it->get<T>();
    return true;
}

std::optional<InputEvent> from_json(const json::Json& line, std::string& why) {
    if (!line.is_object() || !line.contains("kind") || !line["kind"].is_string()) return {};
    auto kind = kind_named(line["kind"].get<std::string>());
    if (!kind) return {};
    InputEvent e{.kind = *kind};
    if (!field(line, "finger", e.finger, why) || !field(line, "x", e.position.x, why) ||
        !field(line, "y", e.position.y, why) || !field(line, "amount", e.amount, why) ||
        !field(line, "text", e.text, why))
        return {};
    return e;
}

}  // namespace

void InputRecording::add(long frame, InputEvent event) {
    frames_.push_back(frame);
    events_.push_back(std::move(event));
}

std::span<const InputEvent> InputRecording::events_at(long frame) const {
    // With frames 3, 5, 5, 9, asking for 5 gives positions 1 and 3, so a span of two events
    // starting at index 1. A frame without events gives an empty span. The span points into
    // events_, so a later add may invalidate it.
    auto [first, last] = std::equal_range(frames_.begin(), frames_.end(), frame);
    return {events_.data() + (first - frames_.begin()), static_cast<std::size_t>(last - first)};
}

std::string InputRecording::to_text() const {
    std::string text;
    // The compact dump escapes line breaks inside text, so each event stays on one line, as parse
    // needs.
    for (std::size_t i = 0; i < events_.size(); ++i)
        text += to_json(frames_[i], events_[i]).dump() + "\n";
    return text;
}

bool InputRecording::save(const std::string& path) const {
    return files::write_text(path, to_text());
}

std::optional<InputRecording> InputRecording::parse(const std::string& text, std::string& error) {
    InputRecording recording;
    std::size_t line_number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        ++line_number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        auto parsed = json::parse(line);
        std::optional<InputEvent> event;
        std::string why = "is not an input event in frame order";
        if (parsed.value) event = from_json(*parsed.value, why);
        const bool has_frame = parsed.value && parsed.value->is_object() &&
                               parsed.value->contains("frame") &&
                               (*parsed.value)["frame"].is_number_integer();
        const long frame = has_frame ? (*parsed.value)["frame"].get<long>() : 0;
        if (!event || !has_frame || frame < recording.last_frame()) {
            error = "line " + std::to_string(line_number) + " " + why;
            return std::nullopt;
        }
        recording.add(frame, std::move(*event));
    }
    return recording;
}

std::optional<InputRecording> InputRecording::load(const std::string& path, std::string& error) {
    auto text = files::read_text(path);
    if (!text) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    auto recording = parse(*text, error);
    if (!recording) error = path + ": " + error;
    return recording;
}

}  // namespace engine
