#pragma once
// Small layouts of the shell's own tests (tests/shell/layouts), so that reworking the
// shipped panels never breaks them.
#include <filesystem>
#include <string>

inline std::string 夹具布局(const std::string& 文件) {
    return (std::filesystem::path(XUANMING_TESTS_DIR) / "shell" / "layouts" / 文件).string();
}
