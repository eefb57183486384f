#include "engine/audio_library.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <stdexcept>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/synth.h"

namespace engine {
namespace {

std::vector<std::filesystem::path> descriptions(const std::string& folder) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            found.push_back(entry.path());
    if (error) log::warning("no sound descriptions in " + folder + ": " + error.message());
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

AudioLibrary::AudioLibrary(const std::string& folder) {
    // Each clip is synthesised on a thread of its own: together they take a good part of
    // a second on one core. Where no thread can be had, the clip is made when collected.
    // The log and the lists are written here, on the caller's thread.
    struct Job {
        std::string path, name;
        std::future<ClipRef> clip;
    };
    std::vector<Job> jobs;
    for (const auto& path : descriptions(folder)) {
        Job job{path.string(), path.stem().string(), {}};
        job.clip = std::async(
            std::launch::async | std::launch::deferred, [path = job.path, name = job.name] {
                const auto text = files::read_text(path);
                if (!text) throw std::invalid_argument(name + ": cannot be read");
                return std::make_shared<const AudioClip>(synthesise_clip(name, *text));
            });
        jobs.push_back(std::move(job));
    }
    for (Job& job : jobs) {
        try {
            clips_[job.name] = job.clip.get();
        } catch (const std::exception& e) {  // a broken description, or no memory for it
            problems_.push_back(job.path + ": " + e.what());
            log::error("sound description skipped: " + problems_.back());
        }
    }
}

AudioLibrary& AudioLibrary::shared() {
    static AudioLibrary library(paths::join(paths::content(), "audio"));
    return library;
}

ClipRef AudioLibrary::clip(const std::string& name) const {
    if (auto found = clips_.find(name); found != clips_.end()) return found->second;
    std::lock_guard lock(warned_mutex_);
    if (warned_.insert(name).second) log::warning("no sound clip named " + name);
    return nullptr;
}

std::vector<std::string> AudioLibrary::names() const {
    std::vector<std::string> all;
    for (const auto& [name, clip] : clips_)
        all.push_back(name);
    return all;
}

}  // namespace engine
