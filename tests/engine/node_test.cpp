#include "engine/node.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app.h"

namespace {

using engine::App;
using engine::Node;

// Records its lifecycle calls into a shared journal.
class Probe : public Node {
  public:
    Probe(std::string name, std::vector<std::string>& journal)
        : Node(std::move(name)), journal_(journal) {}
    int updates = 0;
    std::function<void(Probe&)> on_update;

  protected:
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void update(float) override {
        ++updates;
        if (on_update) on_update(*this);
    }
    void on_destroy() override { note("destroy"); }

  private:
    void note(const char* what) { journal_.push_back(name() + ":" + what); }
    std::vector<std::string>& journal_;
};

TEST(Node, LifecycleRunsInOrderWhenAddedToTheLiveTree) {
    std::vector<std::string> j;  // outlives the app, whose teardown still writes to it
    App app;
    auto& a = app.scene_root().add_child<Probe>("a", j);
    a.add_child<Probe>("b", j);
    EXPECT_EQ(j, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable"}));
    j.clear();
    app.step(0.1f);
    EXPECT_EQ(j, (std::vector<std::string>{"a:start", "b:start"}));
    EXPECT_EQ(a.updates, 1);
}

TEST(Node, DeactivatingAnAncestorDisablesTheSubtreeAndReactivatingEnablesIt) {
    std::vector<std::string> j;  // outlives the app, whose teardown still writes to it
    App app;
    auto& a = app.scene_root().add_child<Probe>("a", j);
    auto& b = a.add_child<Probe>("b", j);
    auto made_inactive = std::make_unique<Probe>("c", j);
    made_inactive->set_active(false);
    auto& c = static_cast<Probe&>(b.adopt(std::move(made_inactive)));
    j.clear();
    a.set_active(false);
    EXPECT_EQ(j, (std::vector<std::string>{"a:disable", "b:disable"}));
    EXPECT_FALSE(b.active_in_hierarchy());
    EXPECT_TRUE(b.active_self());
    j.clear();
    a.set_active(true);
    EXPECT_EQ(j, (std::vector<std::string>{"a:enable", "b:enable"}));
    j.clear();
    c.set_active(true);  // it never was active: its first activation wakes it
    EXPECT_EQ(j, (std::vector<std::string>{"c:awake", "c:enable"}));
}

TEST(Node, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
    std::vector<std::string> j;  // outlives the app, whose teardown still writes to it
    App app;
    auto& a = app.scene_root().add_child<Probe>("a", j);
    auto& b = app.scene_root().add_child<Probe>("b", j);
    int b_updates = 0;  // b itself is gone after the frame
    b.on_update = [&](Probe&) { ++b_updates; };
    a.on_update = [&](Probe&) {
        b.destroy();
        EXPECT_EQ(app.scene_root().child_count(), 2u);  // still there this frame
    };
    app.step(0.1f);
    EXPECT_EQ(app.scene_root().child_count(), 1u);
    EXPECT_EQ(b_updates, 0);  // a destroyed node gets no further update
    EXPECT_EQ(j.back(), "b:destroy");
    a.on_update = [](Probe& self) { self.destroy(); };
    j.clear();
    app.step(0.1f);
    EXPECT_EQ(app.scene_root().child_count(), 0u);
    EXPECT_EQ(j, (std::vector<std::string>{"a:disable", "a:destroy"}));
}

// Hooks that free, move or deactivate nodes while the frame walks the tree: every node
// still in place is updated once, and none that left or went inactive.
TEST(Node, HooksMayChangeTheTreeWhileItIsWalked) {
    std::vector<std::string> j;  // outlives the app, whose teardown still writes to it
    App app;
    Node& root = app.scene_root();
    auto& a = root.add_child<Probe>("a", j);
    root.add_child<Probe>("b", j);
    auto& c = root.add_child<Probe>("c", j);
    auto& d = root.add_child<Probe>("d", j);
    d.add_child<Probe>("d1", j);
    auto& e = root.add_child<Probe>("e", j);
    auto& e_child = e.add_child<Probe>("e1", j);
    a.on_update = [](Probe& self) { self.parent()->child(1).detach(); };  // frees b
    c.on_update = [](Probe& self) { self.keep_across_scenes(); };
    bool d_ran = false;
    d.on_update = [&d_ran](Probe& self) {
        d_ran = true;
        self.detach();  // frees itself and d1
    };
    e.on_update = [](Probe& self) { self.set_active(false); };
    app.step(0.1f);
    EXPECT_TRUE(d_ran) << "a sibling that moved away must not hide the next one";
    EXPECT_EQ(c.updates, 1);
    EXPECT_EQ(e.updates, 1);
    EXPECT_EQ(e_child.updates, 0) << "a node made inactive in its update takes its children along";
    EXPECT_EQ(app.kept_root().find("c"), &c);
}

TEST(Node, DisableHookMayFreeALaterSibling) {
    std::vector<std::string> j;  // outlives the app, whose teardown still writes to it
    App app;
    auto& group = app.scene_root().add_child<Node>("group");
    auto& first = group.add_child<Probe>("first", j);
    group.add_child<Probe>("second", j);
    group.add_child<Probe>("third", j);
    bool freed = false;
    struct Freer : Node {
        std::function<void()> on_off;
        void on_disable() override { on_off(); }
    };
    auto& freer = first.add_child<Freer>();
    freer.on_off = [&] {
        if (!freed) group.child(1).detach();
        freed = true;
    };
    j.clear();
    group.set_active(false);
    EXPECT_EQ(j, (std::vector<std::string>{"first:disable", "second:disable", "third:disable"}));
    EXPECT_EQ(group.child_count(), 2u);
}

TEST(Node, FindsComponentsUpAndDownAndByPath) {
    std::vector<std::string> j;  // outlives the app, whose teardown still writes to it
    App app;
    auto& a = app.scene_root().add_child<Probe>("a", j);
    auto& plain = a.add_child<Node>("plain");
    auto& deep = plain.add_child<Probe>("deep", j);
    EXPECT_EQ(plain.find_in_parents<Probe>(), &a);
    EXPECT_EQ(deep.find_in_parents<Probe>(), &deep);
    EXPECT_EQ(plain.find_in_children<Probe>(), &deep);
    EXPECT_EQ(app.scene_root().find("a/plain/deep"), &deep);
    EXPECT_EQ(app.scene_root().find("a/missing"), nullptr);
    EXPECT_EQ(app.scene_root().find_all_in_children<Probe>().size(), 2u);
}

TEST(Node, SceneLoadKeepsKeptNodesAndTearsDownTheRest) {
    std::vector<std::string> j;  // outlives the app, whose teardown still writes to it
    App app;
    Probe* kept = nullptr;
    app.scenes().add("zero", [&](Node& root) {
        root.add_child<Probe>("scene-thing", j);
        kept = &root.add_child<Probe>("kept", j);
        kept->keep_across_scenes();
    });
    app.scenes().add("one", [&](Node& root) { root.add_child<Probe>("next", j); });
    app.scenes().load_now(0);
    auto load = app.scenes().load_async(1);
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->done);
    EXPECT_EQ(app.scenes().active_index(), 0);
    j.clear();
    app.step(0.1f);
    EXPECT_TRUE(load->done);
    EXPECT_EQ(app.scenes().active_index(), 1);
    EXPECT_EQ(app.kept_root().find("kept"), kept);
    EXPECT_NE(std::find(j.begin(), j.end(), "scene-thing:destroy"), j.end());
    EXPECT_EQ(std::find(j.begin(), j.end(), "kept:destroy"), j.end());
    EXPECT_NE(app.scene_root().find("next"), nullptr);
    auto replaced = app.scenes().load_async(0);
    auto last = app.scenes().load_async(1);
    app.step(0.1f);
    EXPECT_TRUE(replaced->done && last->done) << "a replaced request must not wait forever";
    EXPECT_EQ(app.scenes().active_index(), 1);
    EXPECT_EQ(app.scenes().load_async(2), nullptr);
    EXPECT_EQ(app.scenes().load_async(-1), nullptr);
}

}  // namespace
