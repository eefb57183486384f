#pragma once
// Owns every definition of one load: the records by kind in load order and each kind's
// index by 资源名. A store is filled by the loader and then only read.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "data/buff_definition.h"
#include "data/container_definition.h"
#include "data/enemy_template.h"
#include "data/event_definition.h"
#include "data/item_definition.h"
#include "data/map_template.h"
#include "data/passive_effect.h"
#include "data/recipe_definition.h"
#include "data/technique_definition.h"

// The records of one kind: owned in load order, indexed by 资源名.
template <class T>
class 定义表 {
  public:
    // Adds a record; false (and nothing added) when its 资源名 is already taken.
    bool 添加(std::unique_ptr<T> 记录) {
        auto [位置, 新] = 索引_.try_emplace(记录->资源名, 记录.get());
        if (!新) return false;
        视图_.push_back(记录.get());
        记录_.push_back(std::move(记录));
        return true;
    }
    // Puts a record in the place of the one with its 资源名 (a mod's replacement) and
    // gives that one back; nothing changes, and null comes back, when there is none.
    std::unique_ptr<T> 替换(std::unique_ptr<T>& 记录) {
        auto 位置 = 索引_.find(记录->资源名);
        if (位置 == 索引_.end()) return nullptr;
        for (std::size_t i = 0; i < 记录_.size(); ++i) {
            if (记录_[i].get() != 位置->second) continue;
            位置->second = 视图_[i] = 记录.get();
            std::swap(记录_[i], 记录);
            return std::move(记录);
        }
        return nullptr;
    }
    const T* 查找(std::string_view 资源名) const {
        auto 位置 = 索引_.find(std::string(资源名));
        return 位置 == 索引_.end() ? nullptr : 位置->second;
    }
    const std::vector<const T*>& 全部() const { return 视图_; }

  private:
    std::vector<std::unique_ptr<T>> 记录_;
    std::vector<const T*> 视图_;
    std::unordered_map<std::string, const T*> 索引_;
};

struct 定义库 {
    定义表<物品数据> 物品;
    定义表<功法数据> 功法;
    定义表<buff数据> buff;
    定义表<被动效果> 被动;
    定义表<容器数据> 容器;
    定义表<敌人模板> 敌人;
    定义表<EnemyTemplateGroup> 敌人组;
    定义表<配方数据> 配方;
    定义表<地图模板> 地图;
    定义表<幻境数据> 幻境;
    定义表<事件数据> 事件;

    // The record of kind T with that 资源名; an item subtype only when the item is one.
    template <class T>
    const T* 查找(std::string_view 资源名) const {
        if constexpr (std::is_base_of_v<物品数据, T>) {
            return dynamic_cast<const T*>(物品.查找(资源名));
        } else {
            return 表<T>().查找(资源名);
        }
    }

    template <class T>
    const 定义表<T>& 表() const {
        if constexpr (std::is_same_v<T, 物品数据>)
            return 物品;
        else if constexpr (std::is_same_v<T, 功法数据>)
            return 功法;
        else if constexpr (std::is_same_v<T, buff数据>)
            return buff;
        else if constexpr (std::is_same_v<T, 被动效果>)
            return 被动;
        else if constexpr (std::is_same_v<T, 容器数据>)
            return 容器;
        else if constexpr (std::is_same_v<T, 敌人模板>)
            return 敌人;
        else if constexpr (std::is_same_v<T, EnemyTemplateGroup>)
            return 敌人组;
        else if constexpr (std::is_same_v<T, 地图模板>)
            return 地图;
        else if constexpr (std::is_same_v<T, 幻境数据>)
            return 幻境;
        else if constexpr (std::is_same_v<T, 事件数据>)
            return 事件;
        else
            return 配方;
    }
};
