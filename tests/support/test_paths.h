#pragma once
// Where the tests find their own files and the game binary. Only test_paths.cpp knows the
// absolute paths, so a clone elsewhere still hits the compiler cache for every other test.
#include <string>

std::string tests_folder();     // the tests/ source folder
std::string fixtures_folder();  // tests/fixtures
std::string game_binary();      // the xuanming executable of this build
