#pragma once
// Every kind of content the start-up loads besides the definitions and the layouts, in one
// table: its name, where it lives, how it is read and how it is checked against the
// definitions. load_content walks it (app/content_loading.cpp): the reads that
// need no definitions run on a thread of their own while the definitions load, the rest
// once these are in, then every check, each in table order.
//
// The definitions' own kinds (folder, reader, checker) are the table in
// data/definition_kinds.cpp, which the registry walks; the layouts under content/ui are
// found by walking the folder.
#include <span>
#include <string>
#include <string_view>

#include "data/load_problem.h"

struct 定义库;

struct 内容种类 {
    std::string_view 名称;
    // The file or folder it lives in (the table's own 默认文件, in the content folder).
    std::string (*文件)();
    // Reads the kind and gives its problems. A kind that names definitions is read against
    // them (依定义读取); a check of definitions alone has neither.
    加载问题列表 (*读取)();
    加载问题列表 (*依定义读取)(const 定义库& 定义);
    // Its consistency with the definitions, once these are in; nullptr: none.
    加载问题列表 (*检查)(const 定义库& 定义);
};

std::span<const 内容种类> 内容清单();
