#pragma once
// A scene showing every kind of widget with the game's art: the page to look at when the
// toolkit or the window backend changes (xuanming --scene gallery).
namespace engine {
class Node;
}

// Builds the gallery under `root`: one canvas with coloured rich text, an SVG picture,
// item cells with a cooldown cover and a quarter-turned item, buttons, toggles (one group
// of three), a slider,
// a dropdown, an input field, bars, a scrolled list and a half-faded group.
void build_gallery_scene(engine::Node& root);
