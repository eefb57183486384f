#pragma once
// What each fuzz target feeds its bytes to: the readers of files a player or a content
// author can hand the game. The regression test runs the kept findings through the very
// same functions, so a fixed crash stays fixed in every build.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// The save reader, then loading the record into a player and writing it back.
void save_reader(std::string_view bytes);
// One definitions file (as the items file of a pack of its own) through the loader.
void content_reader(std::string_view bytes);
// A layout file through the layout compiler, and the tree it makes.
void layout_reader(std::string_view bytes);
// A recorded input session through the replay reader.
void replay_reader(std::string_view bytes);

// By the target's name (save, content, layout, replay); nullptr for another name.
using Entry = void (*)(std::string_view);
Entry entry_named(std::string_view name);

}  // namespace fuzz
