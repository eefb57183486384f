#pragma once
// The definition registry: every item, technique, buff, passive effect, container, enemy
// template and recipe, loaded from content/definitions before the first scene and handed
// out by name. A load either succeeds as a whole or changes nothing.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/definition_loader.h"
#include "data/definition_store.h"
#include "data/load_problem.h"

class 物品数据管理器 {
  public:
    static 物品数据管理器& 实例();

    物品数据管理器(const 物品数据管理器&) = delete;
    物品数据管理器& operator=(const 物品数据管理器&) = delete;

    // Loads the shipped definitions (content/definitions). Returns every problem found;
    // on any problem the registry keeps what it had before.
    加载问题列表 初始化();
    // Loads every record under the folders together (tests add their own packs).
    加载问题列表 加载(const std::vector<std::string>& 文件夹列表);
    // The shipped definitions and the mods' folders over them.
    加载问题列表 加载(const std::vector<定义来源>& 来源列表);
    加载问题列表 加载(const std::string& 文件夹) { return 加载(std::vector{文件夹}); }

    // Lookups by the registry keys; a miss writes an error line and yields nullptr.
    const 物品数据* 获取物品数据(std::string_view id) const;
    const 功法数据* 获取功法数据(std::string_view id) const;
    const buff数据* 获取buff数据(std::string_view id) const;
    const 配方数据* 获取配方数据(std::string_view id) const;

    // Every definition of the last successful load, by kind, with lookups by 资源名
    // (for other content that references definitions: map templates, shops, events).
    const 定义库& 定义() const { return *库_; }

    // After a load that failed, what of it did load, and the names of the records in the
    // files that could not be read: the content that names definitions is checked against
    // these, so a broken file does not hide every other problem. Null after a success.
    const 定义加载结果* 上次失败() const { return 失败_.get(); }

  private:
    物品数据管理器();
    ~物品数据管理器();

    void 加载所有物品数据();
    void 加载所有功法数据();
    void 加载所有buff数据();
    void 加载所有配方数据();

    std::unique_ptr<定义库> 库_;
    std::vector<std::unique_ptr<定义库>> 旧库_;
    std::unique_ptr<定义加载结果> 失败_;
    std::unordered_map<std::string, const 物品数据*> _物品数据字典;
    std::unordered_map<std::string, const 功法数据*> _功法数据字典;
    std::unordered_map<std::string, const buff数据*> _buff数据字典;
    std::unordered_map<std::string, const 配方数据*> _配方数据字典;
};
