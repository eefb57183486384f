#pragma once
// A backend with no window and no sound card: input comes only from the queue, drawing
// is skipped, sounds are recorded.
#include "engine/audio.h"
#include "engine/backend.h"

namespace engine {

class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(Vec2 screen_size = {540, 960}) : screen_size_(screen_size) {}

    void poll_events(Input&) override {}
    bool take_quit_request() override { return false; }
    void render(App&) override {}
    Vec2 screen_size() const override { return screen_size_; }
    void set_screen_size(Vec2 size) { screen_size_ = size; }
    float pixel_density() const override { return pixel_density_; }
    void set_pixel_density(float pixels_per_point) { pixel_density_ = pixels_per_point; }
    Audio& audio() override { return audio_; }
    RecordingAudio& recorder() { return audio_; }
    bool real_time() const override { return false; }
    double wall_seconds() const override;
    void sleep_until(double) override {}
    bool hidden() const override { return hidden_; }
    // A clipboard of its own: there is no desktop's.
    std::string clipboard() const override { return clipboard_; }
    void set_clipboard(const std::string& text) override { clipboard_ = text; }
    void set_hidden(bool hidden) { hidden_ = hidden; }

  private:
    Vec2 screen_size_;
    float pixel_density_ = 1;
    RecordingAudio audio_;
    bool hidden_ = false;
    std::string clipboard_;
};

}  // namespace engine
