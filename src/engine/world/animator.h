#pragma once
// Plays short clips on the widgets next to it: each track moves one property of a target
// (found by path from the animator's parent; empty = the parent) linearly from one value
// to another over the clip. The default clip starts whenever the animator is enabled;
// set_trigger starts the clip bound to that trigger. The last values stay when a clip ends.
//
//   darken: the cover's group alpha 0 → 1 on enable; trigger "淡出" → brighten: 1 → 0.
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/ui/signal.h"

namespace engine {

enum class AnimatedProperty {
    group_alpha,  // a CanvasGroup's alpha
    color_alpha,  // a Graphic's (Image, Text) colour alpha
    scale,        // a Widget's or WorldNode's scale, both axes
    fill_amount,  // an Image's fill (a wipe)
    position_x,   // a Widget's anchored position or a WorldNode's position
    position_y,
};

struct AnimationTrack {
    std::string target;  // path from the animator's parent ("" = the parent)
    AnimatedProperty property = AnimatedProperty::group_alpha;
    float from = 0, to = 1;
};

struct AnimationClip {
    std::string name;
    float duration = 0;  // seconds; 0 jumps to the end values
    std::vector<AnimationTrack> tracks;
};

class Animator : public Node {
  public:
    explicit Animator(std::string name = {}) : Node(std::move(name)) {}

    void add_clip(AnimationClip clip);
    bool has_clip(std::string_view name) const { return find_clip(name) != nullptr; }
    const std::string& default_clip() const { return default_clip_; }
    void set_default_clip(std::string clip) { default_clip_ = std::move(clip); }
    void bind_trigger(std::string trigger, std::string clip);

    // Starts the clip bound to the trigger (a warning names an unknown trigger).
    void set_trigger(std::string_view trigger);
    // Starts a clip from its beginning (a warning names an unknown clip).
    void play(std::string_view clip);
    void stop() { playing_ = false; }

    bool playing() const { return playing_; }
    const std::string& current_clip() const { return current_; }
    float clip_time() const { return time_; }

    // Runs when a clip reaches its end, with the clip's name.
    Signal<const std::string&> on_clip_finished;

  protected:
    void on_enable() override;
    void update(float dt) override;

  private:
    const AnimationClip* find_clip(std::string_view name) const;
    void apply(const AnimationClip& clip, float t) const;

    std::vector<AnimationClip> clips_;
    std::vector<std::pair<std::string, std::string>> triggers_;
    std::string default_clip_;
    bool playing_ = false;
    std::string current_;
    float time_ = 0;
};

}  // namespace engine
