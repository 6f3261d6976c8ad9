// One game per data folder: the second taker of the lock is refused with a clear reason.
#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "platform/linux/DataFolderLock.h"

namespace {

using platform::DataFolderLock;

TEST(DataFolderLockTest, ASecondGameOnTheSameFolderIsRefusedUntilTheFirstEnds)
{
    ScratchDir dir;
    std::string error;
    // The lock lasts as long as the returned holder does, so it is kept in a variable for the rest
    // of the test.
    auto first = DataFolderLock::Acquire(dir.Path().string(), &error);
    ASSERT_TRUE(first) << error;

    // Both takers live in one process here, so the lock must also conflict inside a process. A
    // POSIX record lock, which belongs to the process, would let this second call through.
    EXPECT_FALSE(DataFolderLock::Acquire(dir.Path().string(), &error));
    EXPECT_NE(error.find("already running"), std::string::npos) << error;
    EXPECT_NE(error.find(dir.Path().string()), std::string::npos) << "names the folder";

    ScratchDir other;
    // This holder is a temporary, so its lock ends with the statement.
    EXPECT_TRUE(DataFolderLock::Acquire(other.Path().string(), &error)) << "another folder is free";
    first.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(dir.Path().string(), &error)) << error;
}

TEST(DataFolderLockTest, AFolderThatCannotHoldTheLockFileSaysWhy)
{
    std::string error;
    EXPECT_FALSE(DataFolderLock::Acquire("/nonexistent-lumorisle-folder", &error));
    EXPECT_NE(error.find("cannot make the lock file"), std::string::npos) << error;
}

} // namespace
