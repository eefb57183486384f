#pragma once
// What the window backend asks of the browser page it runs in (browser_web.cpp; only the
// browser build has it). The game's frame loop stays a loop: each frame hands the browser
// its turn, and the stack is kept across it (asyncify).
namespace engine::browser {

// Returns at the browser's next display frame, after it has shown this one and delivered
// its events. A hidden tab shows no frames, so the game holds still there.
void wait_for_next_frame();
// Gives the browser its turn until the steady clock reaches `deadline` (seconds).
void sleep_until(double deadline);

// The parts of the page that the phone's notch, rounded corners and home bar cover, in
// page points: top, right, bottom, left.
struct Insets {
    float top = 0, right = 0, bottom = 0, left = 0;
};
Insets safe_area_insets();

}  // namespace engine::browser
