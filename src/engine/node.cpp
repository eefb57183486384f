#include "engine/node.h"

#include <algorithm>
#include <limits>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {

namespace {
RoutineClock current_clock() {
    return {Time::since_start(), Time::frame_count()};
}

}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

template <class F>
void Node::for_each_child(F&& visit) {
    // Hooks may add, move, detach or free children while we walk: walk the children as
    // they were, skipping any that have left since, without touching one that was freed.
    std::vector<Node*> snapshot;
    snapshot.reserve(children_.size());
    for (auto& c : children_)
        snapshot.push_back(c.get());
    // A child added during the walk is not in the snapshot, so this walk does not visit it.
    for (std::size_t i = 0; i < snapshot.size(); ++i)
        if (owns(snapshot[i], i)) visit(*snapshot[i], i);
}

// Compares addresses and does not read through `child`, which may already be freed. The hint
// settles the usual case at once; the search is for children that have moved.
bool Node::owns(const Node* child, std::size_t hint) const {
    if (hint < children_.size() && children_[hint].get() == child) return true;
    return std::any_of(children_.begin(), children_.end(),
                       [child](auto& c) { return c.get() == child; });
}

// Looks at this node's own flags only: the passes do not descend below a node that fails this
// test, which covers the ancestors.
bool Node::updatable() const {
    return active_ && !destroy_pending_;
}

Node::~Node() = default;

std::size_t Node::sibling_index() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void Node::set_sibling_index(std::size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto from = siblings.begin() + static_cast<std::ptrdiff_t>(sibling_index());
    auto owned = std::move(*from);
    siblings.erase(from);
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    layout_changed();
}

void Node::set_as_last_sibling() {
    if (parent_) set_sibling_index(parent_->children_.size());
}

Node& Node::adopt(std::unique_ptr<Node> child) {
    Node& c = *child;
    c.parent_ = this;
    children_.push_back(std::move(child));
    layout_changed();
    if (live_) c.enter_live(active_in_hierarchy());
    return c;
}

void Node::set_parent(Node& new_parent) {
    if (parent_ == &new_parent) {
        set_as_last_sibling();
        return;
    }
    if (!parent_) {
        log::warning("set_parent on a root node \"" + name_ + "\" is ignored");
        return;
    }
    auto& siblings = parent_->children_;
    auto it = siblings.begin() + static_cast<std::ptrdiff_t>(sibling_index());
    auto owned = std::move(*it);
    siblings.erase(it);
    parent_ = &new_parent;
    new_parent.children_.push_back(std::move(owned));
    layout_changed();
    if (new_parent.live_ && live_)
        refresh_activation(new_parent.active_in_hierarchy());
    else if (new_parent.live_)
        enter_live(new_parent.active_in_hierarchy());
    else if (live_)
        leave_live();
}

std::unique_ptr<Node> Node::detach() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = siblings.begin() + static_cast<std::ptrdiff_t>(sibling_index());
    auto owned = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    layout_changed();
    if (live_) leave_live();
    return owned;
}

bool Node::active_in_hierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::set_active(bool active) {
    if (active_ == active) return;
    active_ = active;
    layout_changed();
    if (live_) refresh_activation(!parent_ || parent_->active_in_hierarchy());
}

void Node::destroy() {
    destroy_pending_ = true;
    layout_changed();
}

// Takes one name per round: "a/b" finds child a, then b inside it. An empty path gives this node.
// Among siblings of the same name the first is followed, without trying the others if the rest of
// the path fails there.
Node* Node::find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        auto piece = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == piece) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(at);
}

void Node::keep_across_scenes() {
    App* app = App::current();
    if (!app) {
        log::warning("keep_across_scenes without a running App: \"" + name_ + "\"");
        return;
    }
    // A node already there keeps its place; set_parent() would move it to the end.
    if (parent_ != &app->kept_root()) set_parent(app->kept_root());
}

void Node::start_routine(Routine routine) {
    if (!live_ || !active_in_hierarchy()) {
        log::warning("routine not started: \"" + name_ + "\" is not active");
        return;
    }
    routines_.push_back({std::move(routine)});
    auto& started = routines_.back();
    // The first step may stop routines or start more. The raised depth keeps this entry from being
    // freed under it, and the list keeps `started` valid as others are added.
    ++routine_pass_depth_;
    started.routine.begin(current_clock());
    --routine_pass_depth_;
    if (started.routine.done()) started.stopped = true;
    purge_stopped_routines();
}

void Node::stop_all_routines() {
    for (auto& r : routines_)
        r.stopped = true;
    purge_stopped_routines();
}

std::size_t Node::routine_count() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r.stopped; }));
}

void Node::purge_stopped_routines() {
    // A routine may stop the others, or itself, while it runs: its frame is freed only
    // once no routine of this node is on the stack.
    if (routine_pass_depth_ == 0) routines_.remove_if([](auto& r) { return r.stopped; });
}

// Takes the same steps as update_children() for the node the pass begins at, which has no parent
// to look it up in; its hooks must therefore not free it.
void Node::run_update(float dt) {
    if (!updatable()) return;
    if (!started_) {
        started_ = true;
        start();
        if (!updatable()) return;
    }
    update(dt);
    if (updatable()) update_children(dt);
}

void Node::update_children(float dt) {
    // A child's hooks may free the child itself: look it up again before each step.
    for_each_child([this, dt](Node& c, std::size_t at) {
        // The ownership test must come first: it keeps updatable() from reading a freed child.
        auto still_due = [&] { return owns(&c, at) && c.updatable(); };
        if (!c.updatable()) return;
        if (!c.started_) {
            c.started_ = true;
            c.start();
            if (!still_due()) return;
        }
        c.update(dt);
        if (still_due()) c.update_children(dt);
    });
}

void Node::run_routines(RoutineClock clock) {
    if (!updatable()) return;
    ++routine_pass_depth_;
    // A routine started during this loop joins the end of the list and is reached in the same
    // pass.
    for (auto& r : routines_)
        if (!r.stopped && r.routine.advance(clock)) r.stopped = true;
    --routine_pass_depth_;
    purge_stopped_routines();
    if (updatable()) for_each_child([clock](Node& c, std::size_t) { c.run_routines(clock); });
}

double Node::next_routine_wake() const {
    double wake = std::numeric_limits<double>::infinity();
    if (!updatable()) return wake;
    for (const auto& r : routines_)
        if (!r.stopped) wake = std::min(wake, r.routine.wake_time());
    for (const auto& c : children_)
        wake = std::min(wake, c->next_routine_wake());
    return wake;
}

void Node::run_pending_destroys() {
    for (std::size_t i = 0; i < children_.size();) {
        Node* c = children_[i].get();
        if (!c->destroy_pending_) {
            c->run_pending_destroys();
            ++i;
            continue;
        }
        c->tear_down();
        // The hooks may have reordered the children: erase by identity.
        auto it =
            std::find_if(children_.begin(), children_.end(), [c](auto& p) { return p.get() == c; });
        if (it != children_.end()) {
            // The index stays on the erased place, where the next sibling now stands: with B
            // marked in [A, B, C], C is looked at next at 1.
            i = static_cast<std::size_t>(it - children_.begin());
            children_.erase(it);
        }
    }
}

void Node::make_live_root() {
    layout_changed();
    if (!live_) enter_live(true);
}

void Node::tear_down() {
    if (torn_down_) return;
    layout_changed();
    disable_subtree();
    destroy_subtree();
}

void Node::enter_live(bool parent_active) {
    live_ = true;
    if (parent_active && active_) {
        if (!awoken_) {
            awoken_ = true;
            awake();
        }
        // Checked again because awake() may have switched this node or an ancestor off, or already
        // had it enabled through set_active().
        if (!enabled_ && active_in_hierarchy()) {
            enabled_ = true;
            on_enable();
        }
    }
    bool now_active = enabled_;
    // Children adopted by the hooks above became live in adopt() and are skipped.
    for_each_child([now_active](Node& c, std::size_t) {
        if (!c.live_) c.enter_live(now_active);
    });
}

void Node::leave_live() {
    disable_subtree();
    // Comes after the on_disable hooks, which still see a live node. It calls no hooks, so it can
    // loop over the children directly.
    clear_live();
}

void Node::clear_live() {
    live_ = false;
    for (auto& c : children_)
        c->clear_live();
}

void Node::refresh_activation(bool parent_active) {
    if (!live_) return;
    bool now_active = parent_active && active_;
    if (now_active && !enabled_) {
        if (!awoken_) {
            awoken_ = true;
            awake();
        }
        enabled_ = true;
        on_enable();
    } else if (!now_active && enabled_) {
        enabled_ = false;
        stop_all_routines();
        on_disable();
    }
    // Goes down even when this node did not change; nodes already in the right state run no hook.
    for_each_child([now_active](Node& c, std::size_t) { c.refresh_activation(now_active); });
}

void Node::disable_subtree() {
    if (enabled_) {
        enabled_ = false;
        stop_all_routines();
        on_disable();
    }
    for_each_child([](Node& c, std::size_t) { c.disable_subtree(); });
}

void Node::destroy_subtree() {
    // Set before any hook, so a tear_down() called from one does nothing.
    torn_down_ = true;
    for_each_child([](Node& c, std::size_t) { c.destroy_subtree(); });
    stop_all_routines();
    if (awoken_) on_destroy();
    live_ = false;
}

}  // namespace engine
