// Every test runs with its files in a fresh temporary folder and a quiet log, so nothing
// touches the developer's own save or settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    char pattern[] = "/tmp/xuanming-test-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder) return 1;
    setenv("XUANMING_DATA_DIR", folder, 1);
    engine::log::set_quiet(std::getenv("XUANMING_TEST_LOG") == nullptr);
    int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(folder);
    return result;
}
