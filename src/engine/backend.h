#pragma once
// What the App needs from the layer under it: events in, pictures and sound out, a clock.
// Two backends exist: headless (tests, the bot, replays) and SDL (the window).
#include <string>

#include "engine/math.h"

namespace engine {

class App;
class Audio;
class Input;

class Backend {
  public:
    virtual ~Backend() = default;

    // Moves the platform's pending events into the input queue.
    virtual void poll_events(Input& input) = 0;
    // True once for each time the user asked to close the game (window closed).
    virtual bool take_quit_request() = 0;
    // Draws the App's current frame.
    virtual void render(App& app) = 0;
    // Screen size in pixels, and the safe area (origin bottom-left).
    virtual Vec2 screen_size() const = 0;
    virtual Rect safe_area() const { return {0, 0, screen_size().x, screen_size().y}; }
    // Pixels per point of the screen: 2 on a high-DPI screen, 3 on many phones.
    virtual float pixel_density() const { return 1; }
    virtual Audio& audio() = 0;
    // Real-time backends pace frames by the wall clock; the others run at a fixed delta.
    virtual bool real_time() const = 0;
    // Seconds of the wall clock (monotonic).
    virtual double wall_seconds() const = 0;
    // Sleeps until `deadline` in wall seconds (without busy-waiting).
    virtual void sleep_until(double deadline) = 0;
    // Sleeps until `deadline` or until the player does something, whichever comes first.
    virtual void wait_for_input(double deadline) { sleep_until(deadline); }
    // False when the last frame drawn showed nothing new: nothing moved or changed.
    virtual bool frame_changed() const { return true; }
    // How many frames a second the display shows; 0 when there is no display.
    virtual int refresh_rate() const { return 0; }
    // The player cannot see the game (the window minimised or hidden): its clock stops.
    virtual bool hidden() const { return false; }
    // The desktop's clipboard, as text (UTF-8).
    virtual std::string clipboard() const = 0;
    virtual void set_clipboard(const std::string& text) = 0;
};

}  // namespace engine
