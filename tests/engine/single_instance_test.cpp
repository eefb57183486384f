/*
 * Checks the rule that one object of a class at a time holds the live place, first with nodes run
 * by an App, then with plain objects outside a scene. Manager claims in awake and releases in
 * on_destroy, while Plain claims by an explicit call and gives the place up when it is freed. The
 * place is reached through static functions, so it outlives a single App and one left held would
 * be seen by the next test.
 */
#include "engine/single_instance.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app.h"
#include "engine/node.h"

namespace {

using engine::App;

// A manager as the game writes them: claims in awake, gives the place up in on_destroy.
class Manager : public engine::Node, public engine::SingleInstance<Manager> {
  public:
    static Manager* instance() { return live_instance(); }
    bool woke_as_live = false;

  protected:
    void awake() override { woke_as_live = claim_instance_or_destroy(); }
    // The release is unconditional, so it must leave the place alone when called on a manager that
    // was refused it.
    void on_destroy() override { release_instance(); }
};

class Plain : public engine::SingleInstance<Plain> {
  public:
    bool claim() { return claim_instance(); }
    static Plain* instance() { return live_instance(); }
};

TEST(SingleInstance, ASecondManagerRemovesItselfAndTheFirstStays) {
    App app;
    auto& first = app.scene_root().add_child<Manager>();
    auto& second = app.scene_root().add_child<Manager>();
    EXPECT_TRUE(first.woke_as_live);
    EXPECT_FALSE(second.woke_as_live);
    EXPECT_TRUE(second.destroy_pending());
    EXPECT_FALSE(first.destroy_pending());
    // The refused manager was only marked until now; the step takes it out of the tree.
    app.step(0.1f);
    EXPECT_EQ(Manager::instance(), &first);
    EXPECT_EQ(app.scene_root().child_count(), 1u);
}

TEST(SingleInstance, ThePlaceIsFreeOnceTheLiveOneGoes) {
    App app;
    auto& first = app.scene_root().add_child<Manager>();
    first.destroy();
    app.step(0.1f);
    EXPECT_EQ(Manager::instance(), nullptr);
    auto& next = app.scene_root().add_child<Manager>();
    EXPECT_EQ(Manager::instance(), &next);

    // Dropped without a tear-down (taken out of the tree and freed): nothing dangles.
    next.detach().reset();
    EXPECT_EQ(Manager::instance(), nullptr);
}

TEST(SingleInstance, APlainObjectIsRefusedWhileAnotherHoldsThePlace) {
    auto first = std::make_unique<Plain>();
    Plain second;
    EXPECT_TRUE(first->claim());
    EXPECT_TRUE(first->claim()) << "claiming again changes nothing";
    EXPECT_FALSE(second.claim());
    EXPECT_EQ(Plain::instance(), first.get());
    first.reset();
    EXPECT_EQ(Plain::instance(), nullptr);
    EXPECT_TRUE(second.claim());
}

}  // namespace
