#pragma once
// Every clip the game can play, one per description in content/audio (the clip is named
// after the file without ".json"). Nothing is made when the library opens: a clip is
// synthesised the first time it is played, then kept in the cache folder as a WAV file
// named by a digest of its description and the synthesiser's version, so a later start
// reads it instead.
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace engine {

class AudioLibrary {
  public:
    // Lists every *.json in `folder`. Made clips are kept in `cache_folder` ("" keeps none).
    AudioLibrary(const std::string& folder, const std::string& cache_folder);

    // The library of the shipped content (content/audio), cached under paths::cache_dir().
    static AudioLibrary& shared();

    // The clip of that name, or nullptr (playing nullptr is silent) with one warning.
    ClipRef clip(const std::string& name) const;
    std::vector<std::string> names() const;
    // The clips that do not loop (the effects) and are not kept in the cache yet: made ahead
    // (`source->file()` on a worker), none is synthesised when it first plays.
    std::vector<ClipRef> effects_to_make() const;
    // Reads every description without making its sound, and leaves out the broken ones
    // (each logged as an error and listed in problems()).
    void check();
    // One line per description that failed so far, when checked or made: "file: what is
    // wrong".
    std::vector<std::string> problems() const;

    // What the library shares with its clips' sources.
    struct Shared {
        std::string cache_folder;
        std::mutex mutex;
        std::vector<std::string> problems;
        void report(const std::string& problem);
    };

  private:
    std::shared_ptr<Shared> shared_;
    std::map<std::string, ClipRef> clips_;
    std::map<std::string, std::string> paths_;  // clip name → description file
    mutable std::mutex warned_mutex_;
    mutable std::set<std::string> warned_;
};

}  // namespace engine
