#pragma once
// The object tree. Every game object is a Node (or a subclass) owned by its parent; the
// App owns two roots: the active scene's and the one of nodes kept across scene loads.
//
// Lifecycle, for a node in the App's tree:
//   awake        once, when it is first active in the hierarchy of a live tree
//   on_enable    each time it becomes active in hierarchy (after awake)
//   start        once, before its first update
//   update(dt)   each frame while active in hierarchy, parents before children
//   on_disable   each time it stops being active in hierarchy, and before destruction
//   on_destroy   once, when it is destroyed (if it ever woke)
// destroy() is deferred to the end of the frame. Deactivating a node stops its routines.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine.h"

namespace engine {

class Widget;

class Node {
  public:
    explicit Node(std::string name = {});
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }

    Node* parent() const { return parent_; }
    std::size_t child_count() const { return children_.size(); }
    Node& child(std::size_t index) const { return *children_.at(index); }
    std::size_t sibling_index() const;
    void set_sibling_index(std::size_t index);
    void set_as_last_sibling();

    template <class T, class... Args>
    T& add_child(Args&&... args) {
        return static_cast<T&>(adopt(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Takes ownership of a node (made elsewhere, e.g. from a layout) as the last child.
    Node& adopt(std::unique_ptr<Node> child);
    // Moves this node (with its subtree) under another parent, as its last child,
    // keeping it alive; activation hooks run only if active-in-hierarchy changes.
    void set_parent(Node& new_parent);
    // Takes this node out of its parent and hands it over. Leaving the App's tree counts
    // as becoming inactive (on_disable runs); adopting it again enables it again.
    std::unique_ptr<Node> detach();

    // A count that grows with every change that may move, show or hide what the pointer
    // can hit: the tree's shape, a node's activity, a widget's rect, text or picture. The
    // event system looks again for what lies under a still pointer only once it grew.
    // Trees built on other threads (loading) join the App's through adopt, on its thread.
    static std::uint64_t layout_version() { return layout_version_; }
    // The part of those changes that may change a size (all but moving, turning and
    // scaling a widget): what layout groups measure, so only it makes them look again.
    static std::uint64_t size_version() { return size_version_; }

    // This node as a widget, or nullptr: what the widget walks ask of every node they
    // pass, much cheaper than a dynamic_cast.
    virtual Widget* as_widget() { return nullptr; }
    virtual const Widget* as_widget() const { return nullptr; }

    bool active_self() const { return active_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);

    // Marks the node for destruction at the end of the frame; until then it gets no
    // update and no routine steps.
    void destroy();
    bool destroy_pending() const { return destroy_pending_; }

    // Lookups by type: self first, then ancestors / descendants depth-first.
    template <class T>
    T* find_in_parents() {
        for (Node* n = this; n; n = n->parent_)
            if (auto* t = dynamic_cast<T*>(n)) return t;
        return nullptr;
    }
    template <class T>
    T* find_in_children(bool include_inactive = true) {
        if (auto* t = dynamic_cast<T*>(this)) return t;
        for (auto& c : children_) {
            if (!include_inactive && !c->active_) continue;
            if (auto* t = c->find_in_children<T>(include_inactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> find_all_in_children(bool include_inactive = true) {
        std::vector<T*> out;
        collect<T>(out, include_inactive);
        return out;
    }
    // The descendant at a '/'-separated path of names ("面板/标题"), or nullptr.
    Node* find(std::string_view path) const;

    // Moves the node to the App's root of kept nodes, so scene loads leave it alone.
    void keep_across_scenes();

    // Starts a routine on this node: it runs at once up to its first wait, then is
    // advanced each frame while the node is active, and is dropped with the node.
    void start_routine(Routine routine);
    void stop_all_routines();
    std::size_t routine_count() const;
    // The earliest game time a routine of this subtree waits for (infinity: none does).
    double next_routine_wake() const;

    bool live() const { return live_; }

    // Frame-loop entry points (called by App; also usable to drive a detached tree).
    void run_update(float dt);
    void run_routines(RoutineClock clock);
    void run_pending_destroys();
    // Makes this node a live root: its subtree wakes and enables.
    void make_live_root();
    // Runs on_disable and on_destroy over the whole subtree now (children first for
    // on_destroy) and drops its routines; the owner then deletes it.
    void tear_down();

  protected:
    virtual void awake() {}
    virtual void start() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void update(float /*dt*/) {}
    virtual void on_destroy() {}

  protected:
    static void layout_changed() {
        ++layout_version_;
        ++size_version_;
    }
    static void layout_moved() { ++layout_version_; }

  private:
    template <class T>
    void collect(std::vector<T*>& out, bool include_inactive) {
        if (auto* t = dynamic_cast<T*>(this)) out.push_back(t);
        for (auto& c : children_)
            if (include_inactive || c->active_) c->collect<T>(out, include_inactive);
    }
    // Calls visit(child, index) for each child there now that is still ours when reached.
    template <class F>
    void for_each_child(F&& visit);
    // Whether `child` is still one of ours; `hint` is where it was.
    bool owns(const Node* child, std::size_t hint = 0) const;
    bool updatable() const;
    void update_children(float dt);
    // Brings every node's enabled state in line with active-in-hierarchy.
    void refresh_activation(bool parent_active);
    void enter_live(bool parent_active);
    void leave_live();
    void clear_live();
    void disable_subtree();
    void destroy_subtree();
    void purge_stopped_routines();

    std::string name_;
    std::string tag_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    bool active_ = true;
    bool live_ = false;
    bool awoken_ = false;
    bool enabled_ = false;  // on_enable ran and on_disable has not yet
    bool started_ = false;
    bool destroy_pending_ = false;
    bool torn_down_ = false;

    struct RunningRoutine {
        Routine routine;
        bool stopped = false;
    };
    std::list<RunningRoutine> routines_;
    int routine_pass_depth_ = 0;
    inline static thread_local std::uint64_t layout_version_ = 0, size_version_ = 0;
};

}  // namespace engine
