#pragma once
// Registers the run's layout types (the option entry) for the layout files.
void 注册幻境布局类型();
