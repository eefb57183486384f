#pragma once
// What picking each kind of option does: search a container, open an event or an
// evacuation point, face an enemy, go into or out of an indoor area, take a passage,
// unseal a key route, probe the surroundings with spiritual sense.
class 节点类;

// Registers the action of every option kind with 选项逻辑 (once, before a run starts).
void 注册选项动作();

// Marks each neighbour of the node that holds an enemy (探查敌人情况); returns how many do.
int 探查敌人情况(节点类& 当前节点);
// Takes the node's enemy mark away once no enemy is left on it.
void 撤去敌人标识(节点类& 节点);
// Whether the node shows the enemy mark.
bool 有敌人标识(const 节点类& 节点);
