#pragma once
// What every scene of the game stands on, set from its scene file under content/ui/scenes:
//
//   {"布局": "ui/scenes/home_layout.json",      the canvas, with 面板层, 消息层 and 按钮层
//    "黑屏预制体": "ui/fade_cover.json",         the scene switcher's cover
//    "消息框": "ui/toast.json",                  the toast
//    "面板预制体列表": ["ui/panels/...", ...],     every panel the scene offers
//    "背景音乐": ["home_theme_1", ...]}           clip names; one is picked at random
//
// The process-wide objects (player state, scene switcher, audio manager) are placed in
// every scene; the copies of a scene entered again remove themselves.
#include <string>
#include <vector>

#include "data/load_problem.h"

namespace engine {
class Node;
}
class UI管理器;

// Every problem of a scene file: its keys and the layout files it names (the layouts
// themselves are checked on their own).
加载问题列表 场景文件问题(const std::string& 场景文件);

// The layout files the scene builds when it is entered (canvas, cover, toast, panels), so
// a start can compile them ahead; whatever of them the scene file names.
std::vector<std::string> 场景布局(const std::string& 场景文件);

// Builds the scene under its root. Returns the scene's panel manager, or nullptr when the
// scene file or its layout cannot be used (logged with every problem; the scene stays
// empty). The start-up has checked both, so in the game this does not happen.
UI管理器* 搭建场景(engine::Node& 场景根, const std::string& 场景文件);
