#pragma once
// Registers the run's layout types (the option entry, the realm-map panel and its entries) for the
// layout files.
void 注册幻境布局类型();
