#include "player/run_history.h"

#include "player/record_date.h"

void 记入历程(std::vector<幻境历程条目>& 历程, 幻境历程条目 条目) {
    条目.日期 = 记事日期();
    历程.push_back(std::move(条目));
    只留最近(历程);
}

void 只留最近(std::vector<幻境历程条目>& 历程) {
    if (历程.size() > 历程上限) 历程.erase(历程.begin(), 历程.end() - static_cast<long>(历程上限));
}
