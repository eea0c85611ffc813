// The test programs' guard of the user's own data folder: a test that saves
// without a temporary folder of its own fails and names the file; a test
// that saves into its own temporary folder passes. Each case runs this
// program again on one disabled test, as ctest would run it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Preferences.h"
#include "support/TempDataFolder.h"

namespace {

// The cases the runs below pick; disabled, so they run only when asked for.
TEST(UserFolderGuardCase, DISABLED_SavesWithoutAFolderOfItsOwn) {
    EXPECT_TRUE(engine::DataFolder::WriteText("stray-save.txt", "written where the player's saves live"));
}

TEST(UserFolderGuardCase, DISABLED_SavesPreferencesWithoutAFolderOfItsOwn) {
    engine::Preferences::SetInt("StrayKey", 1);
    EXPECT_TRUE(engine::Preferences::Save());
}

TEST(UserFolderGuardCase, DISABLED_SavesIntoItsTemporaryFolder) {
    TempDataFolder folder;
    EXPECT_TRUE(engine::DataFolder::WriteText("own-save.txt", "kept in the test's folder"));
    engine::Preferences::SetInt("OwnKey", 1);
    EXPECT_TRUE(engine::Preferences::Save());
}

struct ChildRun {
    int exitCode = -1;
    std::string output;
};

ChildRun RunCase(const std::string& name) {
    // This program, named before the shell starts (for the shell,
    // /proc/self/exe is the shell).
    std::error_code ec;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    const std::string command =
        "'" + self + "' --gtest_also_run_disabled_tests --gtest_filter=UserFolderGuardCase." + name + " 2>&1";
    ChildRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct GuardCase {
    const char* name;
    bool fails;
    const char* named;  // what the failure names
};

class UserFolderGuardTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(UserFolderGuardTest, FailsExactlyTheTestsThatWriteOutsideTheirFolder) {
    const GuardCase c = GetParam();
    const ChildRun run = RunCase(c.name);
    if (c.fails) {
        EXPECT_NE(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("wrote into the user's own data folder"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("[  FAILED  ] UserFolderGuardCase.DISABLED_" + std::string(c.name).substr(9)),
                  std::string::npos)
            << run.output;
    } else {
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("wrote into the user's own data folder"), std::string::npos) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserFolderGuardTest,
    ::testing::Values(GuardCase{"DISABLED_SavesWithoutAFolderOfItsOwn", true, "frimpo2/stray-save.txt"},
                      GuardCase{"DISABLED_SavesPreferencesWithoutAFolderOfItsOwn", true, "frimpo2/"},
                      GuardCase{"DISABLED_SavesIntoItsTemporaryFolder", false, ""}),
    [](const auto& info) { return std::string(info.param.name).substr(9); });

// The program itself runs with the stand-in home: the default data folder is
// not the user's.
TEST(UserFolderGuardTest, TheDefaultDataFolderIsInsideTheStandInHome) {
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    ASSERT_NE(home.find("frimpo2-user-home-"), std::string::npos);
    EXPECT_EQ(engine::DataFolder::Root().string().rfind(home, 0), 0u) << engine::DataFolder::Root();
}

}  // namespace
