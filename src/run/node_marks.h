#pragma once
// What a node wears beside its picture: a lock while a key route from it is sealed (the
// gate shows from afar), and a grey look once the piece has stood there and every one of
// its containers has been searched. The legend ("图例面板") explains both.
class 节点类;

void 更新节点标记(节点类& 节点);
