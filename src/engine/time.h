#pragma once
// Frame time of the running App. Without an App (plain unit tests) everything reads zero.
namespace engine {

class Time {
  public:
    // Seconds the current frame advances the game by.
    static float delta();
    // Game seconds since the App started (the sum of all deltas).
    static double since_start();
    // Frames completed since the App started; the first frame is 1.
    static long frame_count();
    static int target_frame_rate();
    static void set_target_frame_rate(int fps);
    static bool vsync();
    static void set_vsync(bool on);
};

}  // namespace engine
