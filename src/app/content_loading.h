#pragma once
// Everything under content/ loads before the first scene, in phases, every problem
// collected so a content author sees all of them at once:
//   1. the definitions (read, resolve references, check the rules' needs);
//   2. every table (player, growth, loot weights, treasure slots, sounds, achievements,
//      realm scenes);
//   3. what the tables and the battle name of the definitions (and the reward tables and
//      the guild's catalogue, which are read against them);
//   4. the scene files and every layout under content/ui.
// Any problem stops the start. The layouts of `first_scene` (a scene file, or empty), the
// one to be entered first, are compiled meanwhile, so building it does not wait for them.
#include <string>

#include "data/load_problem.h"

加载问题列表 load_content(const std::string& first_scene = {});
