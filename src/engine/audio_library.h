#pragma once
// Every clip the game can play, synthesised once from the descriptions in content/audio
// (one file per clip; the clip is named after the file without ".json").
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace engine {

class AudioLibrary {
  public:
    // Synthesises every *.json in `folder`. A description that cannot be read is left
    // out, logged as an error and listed in problems(); the others still load.
    explicit AudioLibrary(const std::string& folder);

    // The library of the shipped content (content/audio), loaded on first use.
    static AudioLibrary& shared();

    // The clip of that name, or nullptr (playing nullptr is silent) with one warning.
    ClipRef clip(const std::string& name) const;
    std::vector<std::string> names() const;
    // One line per description that failed: "file: what is wrong".
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    std::map<std::string, ClipRef> clips_;
    std::vector<std::string> problems_;
    mutable std::mutex warned_mutex_;
    mutable std::set<std::string> warned_;
};

}  // namespace engine
