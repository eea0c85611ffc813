#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "support/TempDataFolder.h"

using namespace engine;

TEST(DataFolderTest, WriteReadListDelete) {
    TempDataFolder folder;
    EXPECT_FALSE(DataFolder::Exists("a.txt"));
    ASSERT_TRUE(DataFolder::WriteText("a.txt", "hello"));
    ASSERT_TRUE(DataFolder::WriteText("ab.txt", "x"));
    ASSERT_TRUE(DataFolder::WriteText("sub/c.txt", "deep"));
    EXPECT_EQ(*DataFolder::ReadText("a.txt"), "hello");
    EXPECT_EQ(*DataFolder::Size("a.txt"), 5u);
    EXPECT_EQ(*DataFolder::ReadText("sub/c.txt"), "deep");
    EXPECT_EQ(DataFolder::ListByPrefix("a"), (std::vector<std::string>{"a.txt", "ab.txt"}));
    EXPECT_TRUE(DataFolder::Delete("a.txt"));
    EXPECT_FALSE(DataFolder::Exists("a.txt"));
    EXPECT_FALSE(DataFolder::ReadText("a.txt").has_value());
}

TEST(DataFolderTest, InterruptedWriteKeepsTheOldFile) {
    TempDataFolder folder;
    ASSERT_TRUE(DataFolder::WriteText("record", "old contents"));
    DataFolder::SimulateCrashBeforeRename(true);
    EXPECT_FALSE(DataFolder::WriteText("record", "new"));
    EXPECT_EQ(*DataFolder::ReadText("record"), "old contents");
    // The next write goes through normally.
    EXPECT_TRUE(DataFolder::WriteText("record", "new"));
    EXPECT_EQ(*DataFolder::ReadText("record"), "new");
}

TEST(DataFolderTest, NamesOutsideTheFolderAreRefused) {
    TempDataFolder folder;
    LogCapture log;
    EXPECT_FALSE(DataFolder::WriteText("../escape", "x"));
    EXPECT_FALSE(DataFolder::WriteText("/tmp/abs", "x"));
    EXPECT_FALSE(DataFolder::Exists("../escape"));
    EXPECT_TRUE(log.Contains("outside the data folder", LogLevel::Error));
}
