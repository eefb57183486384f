/*
 * Returns paths that macros fix when this code is compiled.
 */
#include "support/test_paths.h"

std::string tests_folder() {
    return XUANMING_TESTS_DIR;
}
std::string fixtures_folder() {
    return XUANMING_TESTS_DIR "/fixtures";
}
std::string game_binary() {
    return XUANMING_BINARY;
}
