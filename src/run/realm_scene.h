#pragma once
// The run of the realm scene: the map camera, taps on the map and the run controller,
// set up on the scene's canvas (its top bar with 剩余时间显示 and 幻境名称, the middle
// area 中部区域 where the map shows, the option bar 选项栏 with 选项父对象) for the realm
// and difficulty chosen on the realm-selection panel.
namespace engine {
class Node;
}
class 地图管理器;

// Returns the run controller, or nullptr (logged) when the run cannot be set up.
地图管理器* 搭建幻境(engine::Node& 场景根);
