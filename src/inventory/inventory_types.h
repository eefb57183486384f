#pragma once
// Makes the inventory's widgets available to layout files by their class names
// ("容器类", "格子", "物品逻辑", "物品简介框逻辑", "物品描述框", "丢弃区域逻辑", "旋转区域逻辑",
// "滚动触发区域逻辑", "色图逻辑", "容器面板逻辑", "背包面板逻辑", "仓库按钮逻辑",
// "储物袋按钮", "临时仓库按钮脚本").
void 注册库存布局类型();
