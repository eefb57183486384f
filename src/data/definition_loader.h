#pragma once
// Loads every definition record under some folders into a new store, in three phases:
// read every file, resolve the references between records, check their consistency.
// Every problem of every phase is collected; with any problem there is no store.
#include <memory>
#include <string>
#include <vector>

#include "data/definition_store.h"
#include "data/load_problem.h"

struct 定义加载结果 {
    std::unique_ptr<定义库> 库;  // null when there are problems
    加载问题列表 问题;
};

// Each folder holds one sub-folder per kind (items/, techniques/, buffs/, passives/,
// containers/, enemies/, enemy_groups/, recipes/) of *.json files; files are read in
// path order, each holding one record or an array of records.
定义加载结果 加载定义(const std::vector<std::string>& 文件夹列表);
