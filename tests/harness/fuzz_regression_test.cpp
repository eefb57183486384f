// Hostile inputs and every input a fuzzer once crashed on, kept under
// tests/fixtures/fuzz/<target>/, go through their reader again: each must come back,
// under the sanitizers too.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/item_registry.h"
#include "engine/files.h"
#include "fuzz/fuzz_entries.h"
#include "support/test_paths.h"

TEST(FuzzFindings, EveryKeptInputIsReadWithoutHarm) {
    const std::filesystem::path root = fixtures_folder() + "/fuzz";
    int inputs = 0;
    for (const auto& target : std::filesystem::directory_iterator(root)) {
        if (!target.is_directory()) continue;
        auto entry = fuzz::entry_named(target.path().filename().string());
        ASSERT_NE(entry, nullptr) << "no fuzz target " << target.path().filename();
        for (const auto& input : std::filesystem::directory_iterator(target)) {
            SCOPED_TRACE(input.path().string());
            entry(*engine::files::read_text(input.path().string()));
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0);
}
