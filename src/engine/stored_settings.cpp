/*
 * Holds the settings in a map that reload() fills from the JSON file and flush() writes back
 * whole. Changes only mark the map dirty, so they reach the disk when flush() is called and are
 * lost otherwise. Nothing here locks, so callers on several threads must take turns.
 */
#include "engine/stored_settings.h"

#include <charconv>

#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/paths.h"

namespace engine {
namespace {

// The double whose shortest text is the float's own ("0.8", not "0.800000011920929"), so the
// file stays readable and reads back as the same float.
double readable(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = value;
    std::from_chars(text, end, shortest);
    // Going through the decimal text and a double rounds twice, so the result is checked against
    // the float. NaN never compares equal and takes the plain widening.
    return static_cast<float>(shortest) == value ? shortest : double(value);
}

}  // namespace

StoredSettings::StoredSettings(std::string file)
    : file_(file.empty() ? paths::join(paths::settings_dir(), "settings.json") : std::move(file)) {
    reload();
}

StoredSettings& StoredSettings::instance() {
    // Built on the first call, which is when the settings file is read.
    static StoredSettings settings;
    return settings;
}

bool StoredSettings::has(const std::string& key) const {
    return values_.contains(key);
}

float StoredSettings::get_float(const std::string& key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // A value stored as a string is not converted; the caller gets the fallback, as for a missing
    // key.
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

std::string StoredSettings::get_string(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : fallback;
}

void StoredSettings::set_float(const std::string& key, float value) {
    set(key, value);
}

void StoredSettings::set_string(const std::string& key, const std::string& value) {
    set(key, value);
}

void StoredSettings::set(const std::string& key, Value value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    // Storing an equal value leaves dirty_ alone and saves a write. A float replaced by a string
    // counts as a change, because variants holding different types compare unequal.
    if (!inserted && it->second == value) return;
    it->second = std::move(value);
    dirty_ = true;
}

void StoredSettings::remove(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = true;
}

void StoredSettings::remove_all() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool StoredSettings::flush() {
    if (!dirty_) return true;
    json::Json object = json::Json::object();
    for (const auto& [key, value] : values_) {
        if (const float* number = std::get_if<float>(&value))
            object[key] = readable(*number);
        else
            object[key] = std::get<std::string>(value);
    }
    // dirty_ is cleared only after the write succeeds, so a later flush() tries again.
    if (!files::write_text(file_, json::dump(object))) return false;
    dirty_ = false;
    return true;
}

void StoredSettings::reload() {
    // Unsaved changes are dropped here. Clearing first means that each early return leaves an
    // empty map, and the getters then answer with their fallbacks.
    values_.clear();
    dirty_ = false;
    if (!files::exists(file_)) return;

    const json::ParseResult result = json::load_file(file_);
    if (!result.value || !result.value->is_object()) {
        const std::string why = result.value ? "not a JSON object" : result.error;
        log::warning("Stored settings " + file_ + " are unreadable (" + why +
                     "); starting from the defaults");
        // Kept so nothing is lost, not deleted; the next flush writes a fresh file.
        if (auto aside = files::move_aside(file_)) log::warning("The old file is now " + *aside);
        // dirty_ is still false, so flush() writes nothing until a setting changes.
        return;
    }
    // Integers load as floats too. An entry of another type never enters the map, so the next file
    // written no longer has it.
    for (const auto& [key, value] : result.value->items()) {
        if (value.is_number())
            values_[key] = value.get<float>();
        else if (value.is_string())
            values_[key] = value.get<std::string>();
        else
            log::warning("Stored setting \"" + key + "\" in " + file_ +
                         " is neither a number nor a text; ignored");
    }
}

}  // namespace engine
