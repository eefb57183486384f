/*
 * Chains transforms up through the world-node ancestors, passing over other kinds of node in
 * between.
 */
#include "engine/world/world_node.h"

namespace engine {

namespace {
const WorldNode* world_parent(const Node& n) {
    for (const Node* p = n.parent(); p; p = p->parent())
        if (auto* w = dynamic_cast<const WorldNode*>(p)) return w;
    return nullptr;
}
}  // namespace

Affine WorldNode::world_transform() const {
    const WorldNode* p = world_parent(*this);
    return p ? p->world_transform() * local_transform() : local_transform();
}

void WorldNode::set_world_position(Vec2 world) {
    const WorldNode* p = world_parent(*this);
    if (!p) {
        position_ = world;
        return;
    }
    // A parent at (10, 0) with scale 2 turns world (14, 0) into (2, 0). Without an inverse, the
    // position stays unchanged.
    if (auto inverse = p->world_transform().inverse()) position_ = inverse->apply(world);
}

}  // namespace engine
