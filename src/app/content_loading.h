#pragma once
// Everything under content/ loads before the first scene, in phases, every problem
// collected so a content author sees all of them at once:
//   1. the definitions (read, resolve references, check the rules' needs), and meanwhile
//      every kind of the content manifest that needs no definitions (app/content_manifest.h);
//   2. the manifest's kinds that name definitions, then each kind's check against them;
//   3. every layout under content/ui.
// Any problem stops the start. The layouts of `first_scene` (a scene file, or empty), the
// one to be entered first, are compiled meanwhile, so building it does not wait for them.
#include <string>
#include <vector>

#include "data/load_problem.h"
#include "data/mod_catalogue.h"

// `mods` (in load order) join the definitions one by one, each only when the load with it
// is clean: a broken mod is left out whole, its problems noted in its state, and the rest
// loads as if it were not there.
加载问题列表 load_content(const std::string& first_scene = {},
                          std::vector<模组状态>* mods = nullptr);
