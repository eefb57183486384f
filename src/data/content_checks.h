#pragma once
// Consistency checks of each kind of definition, run once every reference is resolved:
// what the rules need of the data beyond well-typed fields (per-level arrays long enough,
// three difficulties per enemy group, an item's kind matching its category code, ...).
class 加载上下文;
struct 定义库;

void 检查物品(const 定义库& 库, 加载上下文& 上下文);
void 检查功法(const 定义库& 库, 加载上下文& 上下文);
void 检查buff(const 定义库& 库, 加载上下文& 上下文);
void 检查被动效果(const 定义库& 库, 加载上下文& 上下文);
void 检查容器(const 定义库& 库, 加载上下文& 上下文);
void 检查敌人模板(const 定义库& 库, 加载上下文& 上下文);
void 检查敌人组(const 定义库& 库, 加载上下文& 上下文);
void 检查配方(const 定义库& 库, 加载上下文& 上下文);
void 检查事件(const 定义库& 库, 加载上下文& 上下文);
