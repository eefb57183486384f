#pragma once
// Makes the economy's widgets available to layout files by their class names
// ("商会面板逻辑", "商品格子逻辑", "制造面板逻辑", "配方按钮", "材料格子逻辑", "法宝属性面板",
// "灵石显示", "灵石加号脚本").
void 注册经济布局类型();
