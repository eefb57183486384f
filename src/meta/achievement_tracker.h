#pragma once
// The one achievement tracker of the process. It counts the behaviour achievements from
// the event bus, refreshes the attribute achievements when the panel shows, pays claimed
// rewards in destiny points and keeps the progress in the stored setting "成就进度".
//
// The stored document matches entries by position, as older games wrote it; beside it the
// setting "成就进度编号" lists the ids in the stored order, so a list reordered by a later
// version still gives every achievement its own progress.
#include <vector>

#include "engine/node.h"
#include "engine/single_instance.h"
#include "meta/achievement.h"

namespace engine {
class StoredSettings;
}

class 成就管理器 : public engine::Node, public engine::SingleInstance<成就管理器> {
  public:
    explicit 成就管理器(std::vector<成就> 所有成就, engine::StoredSettings* 设置 = nullptr);
    ~成就管理器() override;

    // The live tracker, or nullptr.
    static 成就管理器* instance() { return live_instance(); }

    std::vector<成就> 所有成就;
    std::vector<成就进度数据> 成就进度数组;

    void 初始化成就进度数组();
    void 订阅所有行为成就事件();
    void 处理属性变化();
    void 处理行为事件(int 成就ID);
    // Pays only a completed achievement not yet claimed; false when nothing was paid.
    bool 领取奖励(int 成就ID);
    void 保存成就进度();
    void 加载成就进度();
    bool 清空成就存档();

    int 已完成数量() const;

  protected:
    void awake() override;
    void on_destroy() override;

  private:
    成就* 按编号(int 成就ID);
    void 同步(std::size_t i);
    bool 按编号读取(const std::vector<成就进度数据>& 存储, const std::vector<int>& 编号);
    engine::StoredSettings& 设置() const;

    engine::StoredSettings* 设置_;
};
