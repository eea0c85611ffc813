/*
 * Checks the static DataFolder calls against real files on disk. Each test that touches the disk
 * first creates a TempDataFolder, and the DataFolder calls after it name files relative to the
 * root. Crash and disk-full switches and a write hook are shared static state, so a test that
 * changes them has to leave later writes working normally. Most checks follow one pattern: write a
 * known text, disturb or repeat the write, then read back which text stands.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    // The vector comparison fixes the order as well as the content. The file under sub is left out
    // because its name does not begin with the prefix.
    EXPECT_EQ(DataFolder::ListByPrefix("a"), (std::vector<std::string>{"a.txt", "ab.txt"}));
    EXPECT_TRUE(DataFolder::Delete("a.txt"));
    EXPECT_FALSE(DataFolder::Exists("a.txt"));
    EXPECT_FALSE(DataFolder::ReadText("a.txt").has_value());
}

TEST(DataFolderTest, InterruptedWriteKeepsTheOldFile) {
    TempDataFolder folder;
    ASSERT_TRUE(DataFolder::WriteText("record", "old contents"));
    // The switch lasts for one write. The WriteText below it fails, and the one after succeeds
    // without anybody turning the switch off.
    DataFolder::SimulateCrashBeforeRename(true);
    EXPECT_FALSE(DataFolder::WriteText("record", "new"));
    EXPECT_EQ(*DataFolder::ReadText("record"), "old contents");
    // The next write goes through normally.
    EXPECT_TRUE(DataFolder::WriteText("record", "new"));
    EXPECT_EQ(*DataFolder::ReadText("record"), "new");
}

TEST(DataFolderTest, NamesOutsideTheFolderAreRefused) {
    TempDataFolder folder;
    // The capture has to exist before the refused calls, because it is their error message that is
    // looked up at the end.
    LogCapture log;
    EXPECT_FALSE(DataFolder::WriteText("../escape", "x"));
    EXPECT_FALSE(DataFolder::WriteText("/tmp/abs", "x"));
    EXPECT_FALSE(DataFolder::Exists("../escape"));
    EXPECT_TRUE(log.Contains("outside the data folder", LogLevel::Error));
}

TEST(DataFolderTest, KeepPreviousCopyKeepsTheReplacedFile) {
    TempDataFolder folder;
    EXPECT_TRUE(DataFolder::KeepPreviousCopy("record"));  // nothing to keep yet
    EXPECT_FALSE(DataFolder::Exists(DataFolder::PreviousCopyName("record")));
    ASSERT_TRUE(DataFolder::WriteText("record", "first"));
    ASSERT_TRUE(DataFolder::KeepPreviousCopy("record"));
    ASSERT_TRUE(DataFolder::WriteText("record", "second"));
    // The literal name is pinned here because the reads below spell out Previous/record instead of
    // asking for it.
    EXPECT_EQ(DataFolder::PreviousCopyName("record"), "Previous/record");
    EXPECT_EQ(*DataFolder::ReadText("Previous/record"), "first");
    // Damage to the current file in place leaves the copy alone.
    { std::ofstream(DataFolder::PathOf("record"), std::ios::trunc) << "junk"; }
    EXPECT_EQ(*DataFolder::ReadText("Previous/record"), "first");
    // An empty file is never kept over a good copy.
    ASSERT_TRUE(DataFolder::WriteText("record", ""));
    // True does not mean that a copy was made. With an empty record, as with a missing one, the
    // call succeeds and leaves the earlier copy as it was.
    ASSERT_TRUE(DataFolder::KeepPreviousCopy("record"));
    EXPECT_EQ(*DataFolder::ReadText("Previous/record"), "first");
    // Listings by prefix see only the record itself.
    EXPECT_EQ(DataFolder::ListByPrefix("rec"), std::vector<std::string>{"record"});
}

TEST(DataFolderTest, AtomicWriteStepsInOrder) {
    TempDataFolder folder;
    std::vector<DataFolder::WritePoint> points;
    // Written before the hook is set, so there is old content to read and the list holds the steps
    // of the second write alone.
    ASSERT_TRUE(DataFolder::WriteText("file", "old"));
    // The hook runs inside WriteText, and reading the same file from it has to work. The path it
    // gets ends in the final name, not in that of the temporary file.
    DataFolder::SetWritePointHook([&](DataFolder::WritePoint p, const std::filesystem::path& path) {
        EXPECT_EQ(path.filename(), "file");
        // Until the rename the old content stands, from then on the new one.
        const bool renamed = p == DataFolder::WritePoint::Renamed || p == DataFolder::WritePoint::FolderSynced;
        EXPECT_EQ(*DataFolder::ReadText("file"), renamed ? "new" : "old");
        points.push_back(p);
    });
    ASSERT_TRUE(DataFolder::WriteText("file", "new"));
    // The hook holds a reference to the local vector, so it is removed before the test returns. A
    // later write would otherwise push into a destroyed object.
    DataFolder::SetWritePointHook({});
    using P = DataFolder::WritePoint;
    // Syncing the temporary file before the rename keeps the name from pointing at unwritten data.
    // Syncing the folder afterwards makes the rename itself last.
    EXPECT_EQ(points, (std::vector<P>{P::TempWritten, P::TempSynced, P::Renamed, P::FolderSynced}));
}

TEST(DataFolderTest, TheFolderIsTheOwnersOnlyAndItsFilesToo) {
    TempDataFolder folder;
    namespace fs = std::filesystem;
    // Opens the root to 0755 on purpose, so the writes below must tighten it to 0700 themselves.
    fs::permissions(DataFolder::Root(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
    ASSERT_TRUE(DataFolder::WriteText("session", "token"));
    ASSERT_TRUE(DataFolder::WriteText("sub/record", "x"));
    EXPECT_EQ(fs::status(DataFolder::Root()).permissions() & fs::perms::all, fs::perms::owner_all);
    for (const char* name : {"session", "sub/record"})
        EXPECT_EQ(fs::status(DataFolder::PathOf(name)).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << name;
}

TEST(DataFolderTest, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
    TempDataFolder folder;
    ASSERT_TRUE(DataFolder::WriteText("record", "old"));
    DataFolder::SimulateDiskFull(true);
    EXPECT_FALSE(DataFolder::WriteText("record", "new"));
    DataFolder::SimulateDiskFull(false);
    EXPECT_EQ(*DataFolder::ReadText("record"), "old");
    EXPECT_TRUE(DataFolder::WriteText("record", "new"));
    EXPECT_EQ(*DataFolder::ReadText("record"), "new");
}

TEST(DataFolderTest, LeftoverAndPlainNames) {
    // A leftover name is a dot, a non-empty name, then .tmp or .download with nothing but digits
    // after it. So .a.png.tmp counts, while .tmp12 has no name in the middle and .a.tmpx ends in a
    // letter.
    struct Case {
        const char* name;
        bool leftover;
    } cases[] = {{".record.tmp123", true},  {".a.png.tmp", true},     {".x.download42", true},
                 {".x.download", true},     {"record.tmp1", false},   {".tmp", false},
                 {".tmp12", false},         {".hidden", false},       {".a.tmpx", false},
                 {"record", false},         {"..tmp", false}};
    for (const auto& c : cases) EXPECT_EQ(DataFolder::IsLeftoverName(c.name), c.leftover) << c.name;
    for (const char* ok : {"123", "-1", "dummy.png", "a..b"}) EXPECT_TRUE(DataFolder::IsPlainFileName(ok)) << ok;
    // These are std::string and not const char* because of the last one. Without the length of 3
    // it would end at the zero byte and become the plain name a.
    for (std::string bad : {std::string(""), std::string("."), std::string(".."), std::string("a/b"), std::string("a\\b"),
                            std::string("a\0b", 3)})
        EXPECT_FALSE(DataFolder::IsPlainFileName(bad)) << bad;
}

TEST(DataFolderTest, RemoveLeftoversSparesWritesInProgress) {
    TempDataFolder folder;
    ASSERT_TRUE(DataFolder::WriteText(".old.tmp1", "x"));
    ASSERT_TRUE(DataFolder::WriteText("deep/er/.old.download2", "x"));
    ASSERT_TRUE(DataFolder::WriteText(".new.tmp3", "x"));
    // One hour is far beyond the 30 seconds asked for below, while .new.tmp3 keeps its fresh time
    // and passes for a write still running.
    auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(DataFolder::PathOf(".old.tmp1"), old);
    std::filesystem::last_write_time(DataFolder::PathOf("deep/er/.old.download2"), old);
    EXPECT_EQ(DataFolder::RemoveLeftovers(std::chrono::seconds(30)), 2u);
    EXPECT_FALSE(DataFolder::Exists(".old.tmp1"));
    EXPECT_FALSE(DataFolder::Exists("deep/er/.old.download2"));
    EXPECT_TRUE(DataFolder::Exists(".new.tmp3"));
    // With an age of zero the file just spared goes too. The count is 1 because the other two are
    // already gone.
    EXPECT_EQ(DataFolder::RemoveLeftovers(std::chrono::seconds(0)), 1u);
}
