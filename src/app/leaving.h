#pragma once
// Leaving the game. Closing the window and a stop asked of the process end the frame loop
// as a quit does; what the player did at home is then saved before the process goes.
// During a run, leaving fails the run: the player at a window is asked first (closing the
// window, the first Ctrl+C), while a session that is ending (SIGTERM, SIGHUP, a second
// Ctrl+C) or a headless game books it at once.
namespace engine {
class App;
}

// From now on the stop signals and closing the window end the app's frame loop at the
// next frame (in a run, once the run is booked as failed).
void quit_on_stop_signals(engine::App& app);
// Saves the game when the player is at home with a loaded save. Call after the loop ends.
// When the progress stays unsaved (this save or the last one failed) the player is told:
// in a message box offering to try again when `windowed`, always on the terminal. False
// when the game ends with its progress unsaved.
bool save_on_leaving(engine::App& app, bool windowed);

// What the stop signals received since the last call ask for.
enum class StopRequest { none, ask, leave };
StopRequest take_stop_request();
// Catches SIGTERM, SIGHUP and SIGINT for take_stop_request.
void catch_stop_signals();
