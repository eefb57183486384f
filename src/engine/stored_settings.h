#pragma once
// Stored settings: float and string values by key in one JSON file (settings.json in the
// settings folder), written atomically on flush. A corrupt file is moved aside with a
// warning and the defaults are used.
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class StoredSettings {
  public:
    // Loads from `file` (default: settings.json in paths::settings_dir()).
    explicit StoredSettings(std::string file = {});
    // The process-wide settings of the running game.
    static StoredSettings& instance();

    bool has(const std::string& key) const;
    float get_float(const std::string& key, float fallback = 0.0f) const;
    std::string get_string(const std::string& key, const std::string& fallback = {}) const;
    void set_float(const std::string& key, float value);
    void set_string(const std::string& key, const std::string& value);
    void remove(const std::string& key);
    void remove_all();
    // Writes the file if anything changed; false when the write fails.
    bool flush();
    void reload();

    const std::string& file() const { return file_; }

  private:
    using Value = std::variant<float, std::string>;
    void set(const std::string& key, Value value);

    std::string file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

}  // namespace engine
