#pragma once
// The files under the content folder that content names by path (pictures, sounds): a
// path that leads to no file is a problem of the record that names it, told with the
// nearest name that is there when one is close, so a slip of the pen reads as one.
#include <string>

namespace 内容文件 {

// Empty when `路径` names a file under the content folder; otherwise what is wrong:
// "art/items/pil.svg 不存在；是否为 art/items/pill.svg？", or a path that would leave the
// content folder.
std::string 问题(const std::string& 路径);

}  // namespace 内容文件
