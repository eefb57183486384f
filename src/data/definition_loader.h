#pragma once
// Loads every definition record under some folders into a new store, in three phases:
// read every file, resolve the references between records, check their consistency.
// Every problem of every phase is collected; with any problem there is no store.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "data/definition_store.h"
#include "data/load_problem.h"

struct 定义加载结果 {
    std::unique_ptr<定义库> 库;  // null when there are problems
    加载问题列表 问题;
    // With problems: what did load, to check the content that names definitions against,
    // and the names of the records in files that could not be read.
    std::unique_ptr<定义库> 已读出;
    std::unordered_set<std::string> 未载入名称;
};

// One folder of definitions in a load.
struct 定义来源 {
    std::string 文件夹;
    // Names its files in problems, joined with their path below the folder; empty: the
    // folder's own name (definitions/items/pills.json).
    std::string 显示;
    // The 资源名 of records of earlier folders its records may take the place of (a mod's
    // `replaces`); any other taken 资源名 is a duplicate.
    std::unordered_set<std::string> 可替换;
};

// Each folder holds one sub-folder per kind (items/, techniques/, buffs/, passives/,
// containers/, enemies/, enemy_groups/, recipes/) of *.json files; files are read in
// path order, each holding one record or an array of records. Problems name a file by its
// path from the folder's parent (definitions/items/pills.json).
定义加载结果 加载定义(const std::vector<定义来源>& 来源列表);
