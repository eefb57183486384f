#pragma once
// The kinds of definition records: the folder each kind is authored in under
// content/definitions, how one record is read, and how the kind's records are checked
// once every reference is resolved.
#include <span>
#include <string_view>

class 记录读取器;
class 加载上下文;
struct 定义库;

struct 定义种类 {
    std::string_view 文件夹;
    // Reads one record (资源名 included), to be added to the store when its file is taken
    // into the load.
    void (*读取)(记录读取器& 读取器);
    // Consistency of the kind's records, references resolved.
    void (*检查)(const 定义库& 库, 加载上下文& 上下文);
};

std::span<const 定义种类> 定义种类表();
