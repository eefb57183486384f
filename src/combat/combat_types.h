#pragma once
// Makes the battle screen's classes known to layout files.
void 注册战斗布局类型();
