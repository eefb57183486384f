#pragma once
// One cell of a grid container's occupancy table.
struct 物品实例;
class 格子;

struct 网格单元格 {
    bool 是否被占用 = false;
    物品实例* 所含物品 = nullptr;  // the item covering the cell; its list owns it
    class 格子* 格子 = nullptr;    // the cell's background widget; none without a view
};
