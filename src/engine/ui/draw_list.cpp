#include "engine/ui/draw_list.h"

#include "engine/app.h"

namespace engine {

std::vector<DrawCommand> build_draw_list(App& app) {
    Node* roots[] = {&app.kept_root(), &app.scene_root()};
    return build_draw_list(roots, app.backend().screen_size());
}

std::vector<DrawCommand> build_draw_list(std::span<Node* const>, Vec2) { return {}; }

}  // namespace engine
