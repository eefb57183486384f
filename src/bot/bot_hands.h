#pragma once
// The bot's hands and eyes on the running game: it steps the frames, finds what is shown
// by name and reaches it through the input path only (taps, press-move-release drags), as
// a player's finger would. A wait that runs past its bound throws BotStuck.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app.h"

#include "engine/math.h"

namespace engine {
class App;
class Node;
class Widget;
}  // namespace engine

// The bot can make no progress: what it waited for and for how long.
class BotStuck : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The game was asked to stop (SIGTERM): the bot lets go of whatever it held, since the
// run's booking may already have destroyed the panel it was looking at.
class BotStopped : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class BotHands {
  public:
    explicit BotHands(engine::App& app);

    // Steps the game by n frames of the fixed frame time; throws BotStopped once the game
    // is quitting.
    void frames(int n = 1);
    // Game seconds played since the hands were made.
    double game_seconds() const { return seconds_; }
    int scene() const;

    // The front-most active widget of that name (in the scene or the kept objects), or
    // nullptr.
    engine::Widget* shown(const std::string& name) const;
    // Every active node of that type in the scene and the kept objects.
    template <class T>
    std::vector<T*> all() const;
    // Whether a tap at the widget's centre would reach it (nothing covers it).
    static bool reachable(engine::Widget& widget);
    // Taps a widget at its centre once it is reachable; false (no tap) when it does not
    // become so within a few frames.
    bool tap(engine::Widget& widget);
    // The same by name.
    bool tap(const std::string& name);
    // A tap that must land: stuck otherwise.
    void must_tap(const std::string& name);
    void tap_at(engine::Vec2 point);
    // Press, move past the drag threshold, move to the end and release. With `via`, the
    // finger passes over that widget on the way (shown once the drag is under way: the
    // storage screen's rotation zone).
    void drag(engine::Vec2 from, engine::Vec2 to, const std::string& via = {});
    // Steps until the condition holds; stuck (naming what) after that many game seconds.
    void wait_for(const std::function<bool()>& done, float seconds, const std::string& what);
    // Steps until the condition holds or the seconds pass; whether it held.
    bool wait_up_to(const std::function<bool()>& done, float seconds);

  private:
    void settle();  // lets queued input land

    engine::App& app_;
    double seconds_ = 0;
};

template <class T>
std::vector<T*> BotHands::all() const {
    std::vector<T*> found;
    for (auto* root : {&app_.kept_root(), &app_.scene_root()})
        for (T* node : root->template find_all_in_children<T>(false))
            if (node->active_in_hierarchy()) found.push_back(node);
    return found;
}
