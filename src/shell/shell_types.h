#pragma once
// Makes the shell's widgets available to layout files by their class names
// ("提醒框逻辑", "动画控制脚本", "延时自动销毁脚本", "按钮打开面板", "关闭面板按钮" and the
// frame's plain widgets).
void 注册外壳布局类型();
