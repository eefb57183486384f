#include "engine/audio_library.h"

#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/cache_files.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/synth.h"
#include "engine/wav_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An unreadable folder gives an empty list and a warning, and the sort makes the order independent
// of the file system.
std::vector<fs::path> descriptions(const std::string& folder) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            found.push_back(entry.path());
    if (error) log::warning("no sound descriptions in " + folder + ": " + error.message());
    std::sort(found.begin(), found.end());
    return found;
}

// A clip made from its description, kept as "<name>-<digest>.wav" in the cache folder.
class DescribedClip final : public ClipSource {
  public:
    DescribedClip(std::string name, std::string description,
                  std::shared_ptr<AudioLibrary::Shared> library)
        : name_(std::move(name)),
          description_(std::move(description)),
          library_(std::move(library)) {}

    ClipRef samples() const override {
        std::lock_guard lock(mutex_);
        const auto text = read_description();
        if (!text) return nullptr;
        const std::string path = cache_path(*text);
        if (!path.empty())
            if (const auto bytes = files::read_text(cache_files::readable(path)))
                if (auto clip = wav::decode(*bytes, name_))
                    return std::make_shared<const AudioClip>(std::move(*clip));
        auto clip = make(*text);
        if (clip) keep(path, *clip);
        return clip;
    }

    std::string file() const override {
        std::lock_guard lock(mutex_);
        const auto text = read_description();
        if (!text) return {};
        const std::string path = cache_path(*text);
        if (path.empty()) return {};
        if (const std::string found = cache_files::readable(path); readable_wav(found))
            return found;
        const auto clip = make(*text);
        return clip && keep(path, *clip) ? path : std::string();
    }

    bool kept() const override {
        std::lock_guard lock(mutex_);
        const auto text = read_description();
        const std::string path = text ? cache_path(*text) : std::string();
        return !path.empty() && readable_wav(cache_files::readable(path));
    }

  private:
    std::optional<std::string> read_description() const {
        // After one failure the source stays silent, so a broken description is reported once and
        // not retried on every play.
        if (failed_) return std::nullopt;
        auto text = files::read_text(description_);
        if (!text) fail(description_ + ": cannot be read");
        return text;
    }

    std::string cache_path(const std::string& text) const {
        if (library_->cache_folder.empty()) return {};
        // A new build that sounds different, or an edited description, names a new file.
        const std::string key = cache_files::digest({kSynthesiserVersion, text});
        return paths::join(library_->cache_folder, name_ + "-" + key + ".wav");
    }

    ClipRef make(const std::string& text) const {
        try {
            auto clip = std::make_shared<AudioClip>(synthesise_clip(name_, text));
            return clip;
        } catch (const std::exception& e) {  // a broken description, or no memory for it
            fail(description_ + ": " + e.what());
            return nullptr;
        }
    }

    bool keep(const std::string& path, const AudioClip& clip) const {
        if (path.empty() || !cache_files::write(path, wav::encode(clip))) return false;
        // Older versions go only after the new file is written, so a failed write leaves them in
        // place.
        forget_older_versions(path);
        return true;
    }

    // Files of this clip made from an older description or synthesiser.
    void forget_older_versions(const std::string& kept) const {
        std::error_code error;
        const std::string prefix = name_ + "-";
        for (const auto& entry : fs::directory_iterator(library_->cache_folder, error)) {
            const std::string file = entry.path().filename().string();
            // The length test spares clips whose names begin alike: for "bell" a match has 5 + 16
            // + 4 = 25 characters, so a "bell-low-" file, at 29, is left alone. The 16 must equal
            // the length of the digest in cache_path.
            if (entry.path().string() != kept && file.starts_with(prefix) &&
                file.size() == prefix.size() + 16 + 4 && file.ends_with(".wav"))
                fs::remove(entry.path(), error);
        }
    }

    bool readable_wav(const std::string& path) const {
        // Opened at the end so that tellg gives the file size. At most 512 bytes are then read,
        // and the layout check gets the full size along with them.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in) return false;
        const auto size = static_cast<std::size_t>(in.tellg());
        std::string start(std::min<std::size_t>(size, 512), '\0');
        in.seekg(0);
        in.read(start.data(), static_cast<std::streamsize>(start.size()));
        return in && wav::layout(start, size).has_value();
    }

    void fail(const std::string& problem) const {
        // Callers hold mutex_, which guards this flag.
        failed_ = true;
        library_->report(problem);
    }

    std::string name_, description_;
    std::shared_ptr<AudioLibrary::Shared> library_;
    mutable std::mutex mutex_;
    mutable bool failed_ = false;
};

}  // namespace

void AudioLibrary::Shared::report(const std::string& problem) {
    {
        std::lock_guard lock(mutex);
        problems.push_back(problem);
    }
    log::error("sound description skipped: " + problem);
}

AudioLibrary::AudioLibrary(const std::string& folder, const std::string& cache_folder)
    : shared_(std::make_shared<Shared>()) {
    shared_->cache_folder = cache_folder;
    for (const auto& path : descriptions(folder)) {
        const std::string name = path.stem().string();
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->source = std::make_shared<DescribedClip>(name, path.string(), shared_);
        clips_[name] = std::move(clip);
        paths_[name] = path.string();
    }
}

AudioLibrary& AudioLibrary::shared() {
    static AudioLibrary library(paths::join(paths::content(), "audio"),
                                paths::join(paths::cache_dir(), "sound"));
    return library;
}

void AudioLibrary::check() {
    for (auto it = clips_.begin(); it != clips_.end();) {
        const std::string& path = paths_[it->first];
        std::string problem;
        if (const auto text = files::read_text(path)) {
            try {
                check_description(it->first, *text);
            } catch (const std::exception& e) {
                problem = path + ": " + e.what();
            }
        } else {
            problem = path + ": cannot be read";
        }
        if (problem.empty()) {
            ++it;
            continue;
        }
        shared_->report(problem);
        // Erased before the clips_ entry, because the key is read from that entry. path refers
        // into paths_ and must not be used after this.
        paths_.erase(it->first);
        it = clips_.erase(it);
    }
}

std::vector<std::string> AudioLibrary::problems() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->problems;
}

ClipRef AudioLibrary::clip(const std::string& name) const {
    // The map is read without a lock, so check(), which erases from it, must not run at the same
    // time.
    if (auto found = clips_.find(name); found != clips_.end()) return found->second;
    std::lock_guard lock(warned_mutex_);
    if (warned_.insert(name).second) log::warning("no sound clip named " + name);
    return nullptr;
}

std::vector<ClipRef> AudioLibrary::effects_to_make() const {
    std::vector<ClipRef> effects;
    for (const auto& [name, clip] : clips_) {
        if (clip->source->kept()) continue;
        const auto text = files::read_text(paths_.at(name));
        const json::ParseResult parsed = text ? json::parse(*text) : json::ParseResult{};
        const bool loops = parsed.value && parsed.value->is_object() &&
                           parsed.value->contains("loop") && parsed.value->at("loop") == true;
        if (text && !loops) effects.push_back(clip);
    }
    return effects;
}

std::vector<std::string> AudioLibrary::names() const {
    std::vector<std::string> all;
    for (const auto& [name, clip] : clips_)
        all.push_back(name);
    return all;
}

}  // namespace engine
