#pragma once
// Small layouts of the shell's own tests (tests/shell/layouts), so that reworking the
// shipped panels never breaks them.
#include <filesystem>
#include <string>

#include "support/test_paths.h"

inline std::string 夹具布局(const std::string& 文件) {
    return (std::filesystem::path(tests_folder()) / "shell" / "layouts" / 文件).string();
}
