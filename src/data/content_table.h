#pragma once
// The shipped copy of a content table. A table type T says where it lives and how it is
// read, every problem collected:
//
//   static std::string 默认文件();
//   static 加载问题列表 加载(const std::string& 文件, T& 结果);  // 结果 kept on any problem
//
// A table that names definitions is read against them and is kept in 依定义内容表<T>:
//
//   static 加载问题列表 加载(const std::string& 文件, const 定义库& 定义, T& 结果);
//
// The start-up asks every table for its problems before the first scene and stops on
// any, logging the whole list (app/content_loading.cpp); code that runs without the
// start-up (tests, tools) gets the table read on first use.
#include "data/item_registry.h"
#include "data/load_problem.h"

template <class T>
class 内容表 {
  public:
    static const T& 实例() { return 已载入().表; }
    static const 加载问题列表& 问题() { return 已载入().问题; }

  private:
    struct 载入结果 {
        T 表{};
        加载问题列表 问题;
    };
    static const 载入结果& 已载入() {
        static const 载入结果 结果 = [] {
            载入结果 r;
            r.问题 = T::加载(T::默认文件(), r.表);
            return r;
        }();
        return 结果;
    }
};

// Read against the registry's definitions on first use, and again only once the
// definitions have been loaded anew (a test's own pack), so the table never points into
// definitions other than those in use. The game loads its definitions once, so it reads
// such a table once.
template <class T>
class 依定义内容表 {
  public:
    static const T& 实例() { return 已载入().表; }
    static const 加载问题列表& 问题() { return 已载入().问题; }

  private:
    struct 载入结果 {
        const 定义库* 定义 = nullptr;
        T 表{};
        加载问题列表 问题;
    };
    static const 载入结果& 已载入() {
        static 载入结果 结果;
        const 定义库& 现在 = 物品数据管理器::实例().定义();
        if (结果.定义 != &现在) {
            结果 = {&现在, T{}, {}};
            结果.问题 = T::加载(T::默认文件(), 现在, 结果.表);
        }
        return 结果;
    }
};
