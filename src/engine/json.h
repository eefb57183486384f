#pragma once
// JSON helpers over nlohmann-json. Only files that read or write JSON include this header;
// ordered_json keeps key order where it is part of a format (the save file).
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine::json {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

struct ParseResult {
    std::optional<Json> value;
    std::string error;  // empty when parsing succeeded
};

// What a number beyond the range of a double does: fail the document, or stand as the
// largest double of its sign (for readers that hold every number in their own range and
// note it, like the save's).
enum class HugeNumbers { fail, held };

// Parses text; on failure `error` says where and why. Nesting deeper than max_depth fails
// too, before any reader could recurse that deep.
ParseResult parse(const std::string& text, HugeNumbers huge = HugeNumbers::fail);
inline constexpr int max_depth = 512;
// Reads and parses a whole file; a missing file is an error naming it.
ParseResult load_file(const std::string& path);
// Pretty-printed with 4-space indent, UTF-8 kept as is.
std::string dump(const Json& value);
std::string dump(const OrderedJson& value);

}  // namespace engine::json
