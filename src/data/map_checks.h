#pragma once
// Soundness of the map templates and realm entries, run once every reference is resolved:
// every name a route, passage or entrance uses exists, every node can be reached from the
// start, every key can be found in its realm, enemy counts match their kinds and have a
// node to stand on.
class 加载上下文;
struct 定义库;

void 检查地图模板(const 定义库& 库, 加载上下文& 上下文);
void 检查幻境(const 定义库& 库, 加载上下文& 上下文);
