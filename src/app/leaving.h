#pragma once
// Leaving the game. Closing the window and a stop asked of the process (SIGTERM, SIGINT)
// both end the frame loop as a quit does; what the player did at home is then saved
// before the process goes.
namespace engine {
class App;
}

// From now on SIGTERM and SIGINT end the app's frame loop at the next frame.
void quit_on_stop_signals(engine::App& app);
// Saves the game when the player is at home with a loaded save. Call after the loop ends.
void save_on_leaving(engine::App& app);
