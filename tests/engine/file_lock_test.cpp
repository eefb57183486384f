#include "engine/file_lock.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/paths.h"

namespace {

// Two bots on one data folder: the second is turned away while the first plays, and the
// folder is free again once the first is gone.
TEST(FileLock, OneHolderAtATimeAndFreeOnceItGoes) {
    const std::string path = engine::paths::join(engine::paths::persistent_data(), "test.lock");
    std::optional<engine::FileLock> first = engine::FileLock::try_acquire(path);
    ASSERT_TRUE(first);
    EXPECT_FALSE(engine::FileLock::try_acquire(path));
    std::optional<engine::FileLock> moved = std::move(first);
    first.reset();
    EXPECT_FALSE(engine::FileLock::try_acquire(path)) << "a moved lock is still held";
    moved.reset();
    EXPECT_TRUE(engine::FileLock::try_acquire(path));
}

TEST(FileLock, AFileThatCannotBeMadeGivesNoLock) {
    EXPECT_FALSE(engine::FileLock::try_acquire("/nonexistent-folder/x.lock"));
}

}  // namespace
