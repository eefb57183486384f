/*
 * Plays named clips by writing interpolated values straight into the nodes around the animator. A
 * trigger or the default clip leads to play, which records the clip's name, rewinds the time and
 * applies the first values. Each update then advances the time and applies the tracks again until
 * the end is reached, when listeners are told. Targets are looked up on every apply, so no node
 * pointers are held between frames.
 */
#include "engine/world/animator.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/world/world_node.h"

namespace engine {

namespace {
// Sets one axis and keeps the other, so separate x and y tracks can drive the same node. A null
// target or one of another type is left alone.
void move(Node* target, bool x_axis, float v) {
    if (auto* w = dynamic_cast<Widget*>(target)) {
        Vec2 p = w->anchored_position();
        w->set_anchored_position(x_axis ? Vec2{v, p.y} : Vec2{p.x, v});
    } else if (auto* n = dynamic_cast<WorldNode*>(target)) {
        Vec2 p = n->position();
        n->set_position(x_axis ? Vec2{v, p.y} : Vec2{p.x, v});
    }
}
}  // namespace

void Animator::add_clip(AnimationClip clip) {
    std::string name = clip.name;
    // A clip with a known name replaces the old one in place, which keeps names unique for
    // find_clip.
    auto it = std::find_if(clips_.begin(), clips_.end(), [&](auto& c) { return c.name == name; });
    if (it != clips_.end()) {
        *it = std::move(clip);
        return;
    }
    clips_.push_back(std::move(clip));
}

// Rebinding a trigger replaces its clip. The clip's name is not checked until the trigger fires,
// so clips may be added later.
void Animator::bind_trigger(std::string trigger, std::string clip) {
    for (auto& [t, c] : triggers_)
        if (t == trigger) {
            c = std::move(clip);
            return;
        }
    triggers_.emplace_back(std::move(trigger), std::move(clip));
}

const AnimationClip* Animator::find_clip(std::string_view name) const {
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

void Animator::set_trigger(std::string_view trigger) {
    for (auto& [t, clip] : triggers_)
        if (t == trigger) {
            play(clip);
            return;
        }
    log::warning("animator \"" + name() + "\" has no trigger \"" + std::string(trigger) + "\"");
}

void Animator::play(std::string_view clip) {
    const AnimationClip* c = find_clip(clip);
    if (!c) {
        log::warning("animator \"" + name() + "\" has no clip \"" + std::string(clip) + "\"");
        return;
    }
    playing_ = true;
    // The name is kept rather than the pointer, since add_clip may move or replace the stored
    // clips during playback.
    current_ = c->name;
    time_ = 0;
    // Shows the starting values at once instead of waiting for the next update.
    apply(*c, 0);
}

void Animator::on_enable() {
    if (!default_clip_.empty()) play(default_clip_);
}

void Animator::update(float dt) {
    const AnimationClip* clip = playing_ ? find_clip(current_) : nullptr;
    if (!clip) return;
    time_ += dt;
    // Progress from 0 to 1: 0.2 s into a 0.5 s clip gives 0.4. The cap makes a long frame land
    // exactly on the end values, and a zero duration ends on the first update.
    float t = clip->duration > 0 ? std::min(time_ / clip->duration, 1.0f) : 1.0f;
    apply(*clip, t);
    if (t < 1) return;
    // Cleared before the listeners run, so that a play() made by one of them stays in effect.
    playing_ = false;
    std::string finished = current_;  // a listener may start another clip
    on_clip_finished.invoke(finished);
}

void Animator::apply(const AnimationClip& clip, float t) const {
    if (!parent()) return;
    for (auto& track : clip.tracks) {
        Node* target = track.target.empty() ? parent() : parent()->find(track.target);
        // Going from 1 to 0, t = 0.25 gives 0.75. A target that is not of the type its property
        // needs is skipped without a warning.
        float v = track.from + (track.to - track.from) * t;
        switch (track.property) {
            case AnimatedProperty::group_alpha:
                if (auto* g = dynamic_cast<CanvasGroup*>(target)) g->set_alpha(v);
                break;
            case AnimatedProperty::color_alpha:
                if (auto* g = dynamic_cast<Graphic*>(target)) g->set_alpha(v);
                break;
            case AnimatedProperty::scale:
                if (auto* w = dynamic_cast<Widget*>(target)) w->set_local_scale({v, v});
                if (auto* w = dynamic_cast<WorldNode*>(target)) w->set_scale({v, v});
                break;
            case AnimatedProperty::fill_amount:
                if (auto* i = dynamic_cast<Image*>(target)) i->set_fill_amount(v);
                break;
            case AnimatedProperty::position_x:
            case AnimatedProperty::position_y:
                move(target, track.property == AnimatedProperty::position_x, v);
                break;
        }
    }
}

}  // namespace engine
