#pragma once
// Walks the widget trees the way the screen shows them: canvases as layers in sort
// order, each layer's widgets depth-first in sibling order. Drawing and raycasting share
// it, so what is hit is what is seen. Only widgets are walked: a plain node inside a
// canvas (an animator) is skipped with its subtree.
#include <span>
#include <vector>

#include "engine/ui/draw_list.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class Canvas;
class Node;
class Widget;

namespace ui_tree {

// Canvases drawn as layers, in paint order (sort order ascending; ties in tree order).
std::vector<Canvas*> layers(std::span<Node* const> roots);
// Lets every layout group in these layers rebuild if its children changed.
void refresh_layouts(std::span<Canvas* const> layers);
// The same for the layout groups in one subtree.
void refresh_layouts(Widget& root);
// Appends a layer's widgets in paint order.
void draw_layer(const Canvas& layer, Vec2 screen_size, std::vector<DrawCommand>& out);
// Every widget under the point, front-most first.
std::vector<RaycastHit> raycast(std::span<Canvas* const> layers, Vec2 screen_size, Vec2 point);

}  // namespace ui_tree
}  // namespace engine
