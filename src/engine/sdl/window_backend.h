#pragma once
// The SDL window backend behind make_window_backend(): one window (or SDL's offscreen
// surface), its renderer, the fonts, the sound output and the event pump.
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend.h"
#include "engine/sdl/frame_damage.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/texture.h"
#include "engine/ui/draw_list.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class DrawListRenderer;
class FontLibrary;
class SdlAudio;

class WindowBackend final : public Backend {
  public:
    // nullptr after logging why (no Chinese font, no video driver, no renderer).
    static std::unique_ptr<WindowBackend> open(const WindowOptions& options,
                                               WindowFailure* why = nullptr);
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    void poll_events(Input& input) override;
    bool take_quit_request() override { return std::exchange(quit_, false); }
    void render(App& app) override;
    Vec2 screen_size() const override { return drawable_; }
    // All of it, but in a browser the parts a phone's notch and home bar cover.
    Rect safe_area() const override;
    float pixel_density() const override { return pixels_per_point().y; }
    Audio& audio() override;
    // The offscreen surface steps by the App's fixed delta, so screenshots are repeatable.
    bool real_time() const override { return real_time_; }
    bool hidden() const override { return minimised_; }
    std::string clipboard() const override;
    void set_clipboard(const std::string& text) override;
    double wall_seconds() const override;
    void sleep_until(double deadline) override;
    void wait_for_input(double deadline) override;
    bool frame_changed() const override { return frame_changed_; }
    int refresh_rate() const override;

    // Paints a list of commands as a frame (render() does this with the App's list).
    void paint(std::span<const DrawCommand> commands);
    // What the last frame shows (read back from the renderer), and the same as a PNG;
    // nullptr / false (logged) on failure.
    TextureRef capture() const;
    bool save_png(const std::string& path) const;
    const DrawListRenderer& painter() const { return *painter_; }
    DrawListRenderer& painter() { return *painter_; }

  private:
    WindowBackend() = default;
    void handle_window_event(int event);
    void update_size();
    void present(const std::vector<PixelRect>& areas);
    void right_click(Input& input);
    void open_gamepads();
    void gamepad_event(const union SDL_Event& e, Input& input);
    void toggle_fullscreen();
    void update_text_input(const Input& input);
    Vec2 pixels_per_point() const;             // 2 on a high-DPI screen, 1 elsewhere
    Vec2 from_window(float x, float y) const;  // window points → screen pixels, y up

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<DrawListRenderer> painter_;
    std::unique_ptr<SdlAudio> audio_;
    Vec2 drawable_, window_points_;
    bool offscreen_ = false;  // SDL's offscreen driver: screenshots, benchmarks
    bool real_time_ = false;
    bool frame_changed_ = true;   // the last frame painted something
    bool effects_ahead_ = false;  // the sound effects are being made ahead
    bool shown_ = false;          // a window opens hidden and shows with its first frame
    std::map<int, struct _SDL_GameController*> pads_;  // by joystick instance id
    bool pads_ready_ = false;
    int stick_x_ = 0, stick_y_ = 0;  // which way the left stick is pushed: -1, 0, 1
    bool left_held_ = false;         // the left mouse button is down (a drag may be under way)
    bool minimised_ = false;         // minimised or hidden by the desktop: the game's clock stops
    bool video_ready_ = false;
    bool quit_ = false;
    bool vsync_ = false;
    bool text_input_ = false;
    Rect text_input_rect_;
    std::map<long long, int> fingers_;  // SDL's finger ids → small ids for Input
    int next_finger_ = 0;
};

}  // namespace engine
