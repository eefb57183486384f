#pragma once
// A recorded input session: every queued event with the frame it was first seen in.
// Saved as JSON Lines, one event a line ({"frame":12,"kind":"press","x":270,"y":480}), so
// a recording is easy to read, to diff and to cut by hand.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/input.h"

namespace engine {

class InputRecording {
  public:
    // Events arrive in frame order (Input stamps them so).
    void add(long frame, InputEvent event);
    // The events first seen in `frame`, in the order they were queued.
    std::span<const InputEvent> events_at(long frame) const;
    std::size_t size() const { return events_.size(); }
    // The last frame with an event (0 when empty).
    long last_frame() const { return frames_.empty() ? 0 : frames_.back(); }

    std::string to_text() const;
    bool save(const std::string& path) const;
    // A line that cannot be read is an error naming its number; nothing is half-loaded.
    static std::optional<InputRecording> parse(const std::string& text, std::string& error);
    static std::optional<InputRecording> load(const std::string& path, std::string& error);

  private:
    std::vector<long> frames_;  // frames_[i] is the frame of events_[i]
    std::vector<InputEvent> events_;
};

}  // namespace engine
