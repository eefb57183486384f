#include "engine/json.h"

#include "engine/files.h"

namespace engine::json {
namespace {

// nlohmann's message starts with its own tag ("[json.exception.parse_error.101] ").
std::string without_tag(const std::string& message) {
    const std::size_t end = message.find("] ");
    return message.front() == '[' && end != std::string::npos ? message.substr(end + 2) : message;
}

template <class Value>
std::string pretty(const Value& value) {
    // Invalid UTF-8 in a string becomes U+FFFD instead of throwing halfway through a save.
    return value.dump(4, ' ', false, nlohmann::detail::error_handler_t::replace);
}

}  // namespace

ParseResult parse(const std::string& text) {
    try {
        return {Json::parse(text), {}};
    } catch (const Json::exception& e) {
        return {std::nullopt, without_tag(e.what())};
    }
}

ParseResult load_file(const std::string& path) {
    const std::optional<std::string> text = files::read_text(path);
    if (!text) {
        const char* why = files::exists(path) ? "cannot be read" : "does not exist";
        return {std::nullopt, path + " " + why};
    }
    ParseResult result = parse(*text);
    if (!result.error.empty()) result.error = path + ": " + result.error;
    return result;
}

std::string dump(const Json& value) {
    return pretty(value);
}
std::string dump(const OrderedJson& value) {
    return pretty(value);
}

}  // namespace engine::json
