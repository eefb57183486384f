#pragma once
// Makes the achievement, reward, sign-in and settings widgets known to layout files by type name.
void 注册元功能布局类型();
