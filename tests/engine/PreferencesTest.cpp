/*
 * Checks the Preferences and Settings stores, which are reached through static calls and so share
 * their state between tests. The preference tests first put a TempDataFolder in place, then change
 * values in memory, save them to the file there and reload to see what a new start would find. The
 * settings test puts its own folder at the head of the resource roots, and restores the roots and
 * clears the store at the end.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "support/TempDataFolder.h"

using namespace engine;

TEST(PreferencesTest, TypedValuesSurviveARestart) {
    TempDataFolder folder;
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("NetworkOrder"));
    EXPECT_EQ(Preferences::GetInt("NetworkOrder", 7), 7);
    Preferences::SetInt("NetworkOrder", 42);
    Preferences::SetFloat("Volume", 0.25f);
    Preferences::SetString("Language", "Korean");
    // A float without a fraction must keep its type in the file. If it came back as the integer 2,
    // GetFloat would give its default, as it does for NetworkOrder below.
    Preferences::SetFloat("Whole", 2.0f);
    EXPECT_TRUE(Preferences::Save());
    Preferences::Reload();  // as after a restart
    EXPECT_EQ(Preferences::GetInt("NetworkOrder"), 42);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Volume"), 0.25f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Whole"), 2.0f);
    EXPECT_EQ(Preferences::GetString("Language"), "Korean");
    // A typed read of another type gives the default.
    EXPECT_EQ(Preferences::GetInt("Language", -1), -1);
    EXPECT_EQ(Preferences::GetString("NetworkOrder", "none"), "none");
    EXPECT_FLOAT_EQ(Preferences::GetFloat("NetworkOrder", 1.5f), 1.5f);

    Preferences::DeleteKey("Volume");
    EXPECT_FALSE(Preferences::HasKey("Volume"));
    // The deletion has to be saved before the reload, or the old file would bring Volume back.
    Preferences::Save();
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("Volume"));
    EXPECT_TRUE(Preferences::HasKey("Language"));
    Preferences::DeleteAll();
    Preferences::Save();
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("Language"));
}

TEST(PreferencesTest, UnsavedChangesAreLostButQuitAndPauseSave) {
    TempDataFolder folder;
    Preferences::Reload();
    Preferences::SetInt("A", 1);
    // Reload replaces the values in memory with those of the file, so A, which was never saved, is
    // gone.
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("A"));
    {
        Harness h;
        Preferences::SetInt("A", 2);
        h.GetEngine().SendApplicationPause(true);
        // Nothing here calls Save, so A can only be 2 after this reload if the pause wrote it. B
        // is set after the pause and therefore depends on the quit.
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetInt("A"), 2);
        Preferences::SetInt("B", 3);
        h.GetEngine().SendApplicationQuit();
    }
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("B"), 3);
}

TEST(PreferencesTest, InterruptedWriteLeavesTheOldFileIntact) {
    TempDataFolder folder;
    Preferences::Reload();
    Preferences::SetInt("Level", 10);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("Level", 11);
    // Makes the next write stop before the new file takes the place of the old one. Memory then
    // holds 11 while the file still holds 10.
    DataFolder::SimulateCrashBeforeRename(true);
    EXPECT_FALSE(Preferences::Save());
    Preferences::Reload();  // the process died: start again from the file
    EXPECT_EQ(Preferences::GetInt("Level"), 10);
}

TEST(PreferencesTest, DamagedFileIsKeptAsideAndPreferencesStartEmpty) {
    TempDataFolder folder;
    // The JSON object is never closed, so the whole file fails to parse and even the readable
    // Level entry is not taken over.
    ASSERT_TRUE(DataFolder::WriteText(Preferences::kFileName, "{\"Level\": 1, broken"));
    LogCapture log;
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("Level"));
    EXPECT_TRUE(log.Contains("damaged", LogLevel::Error));
    EXPECT_TRUE(DataFolder::Exists(std::string(Preferences::kFileName) + ".damaged"));
    // After the damaged file has been set aside, saving and loading must work as usual under the
    // normal name.
    Preferences::SetInt("Level", 2);
    EXPECT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("Level"), 2);
}

TEST(PreferencesTest, FollowsTheDataFolder) {
    TempDataFolder first;
    Preferences::SetString("Who", "first");
    Preferences::Save();
    {
        TempDataFolder second;
        // There is no Reload in this test: changing the data folder must by itself switch the
        // values, both when second takes over and when its scope ends and first applies again.
        EXPECT_FALSE(Preferences::HasKey("Who"));
    }
    EXPECT_EQ(Preferences::GetString("Who"), "first");
}

namespace {
struct AdsConfig {
    int weight = 0;
};
}  // namespace

TEST(SettingsTest, RegisteredFilesAndObjects) {
    Settings::Clear();
    TempDataFolder assets;  // a folder we can put settings files in
    // Kept so that the roots can be put back at the end; otherwise later lookups would still
    // search this test's folder.
    auto roots = Resources::Roots();
    Resources::AddRootFirst(assets.Path());
    std::filesystem::create_directories(assets.Path() / "settings");
    // Writes into the settings subfolder of the new root, which therefore has to be created first.
    auto write = [&](const char* name, const std::string& text) {
        return WriteFileAtomic(assets.Path() / "settings" / name, text.data(), text.size());
    };
    ASSERT_TRUE(write("VoxtelAnalyticsConfig.json", R"({"apiKey":"abc","flush":30})"));
    ASSERT_TRUE(write("Broken.json", "{oops"));
    LogCapture log;
    auto cfg = Settings::Load("VoxtelAnalyticsConfig");
    ASSERT_TRUE(cfg.has_value());
    EXPECT_EQ((*cfg)["apiKey"], "abc");
    EXPECT_EQ((*cfg)["flush"], 30);
    EXPECT_FALSE(Settings::Load("Broken").has_value());
    EXPECT_TRUE(log.Contains("Broken is damaged", LogLevel::Error));
    EXPECT_FALSE(Settings::Exists("Missing"));
    EXPECT_FALSE(Settings::Load("../escape").has_value());

    // A registered value wins over the file of the same name, which is still on disk with "abc".
    Settings::Register("VoxtelAnalyticsConfig", nlohmann::json{{"apiKey", "override"}});
    EXPECT_EQ((*Settings::Load("VoxtelAnalyticsConfig"))["apiKey"], "override");

    Settings::RegisterObject("Ads", std::make_shared<AdsConfig>(AdsConfig{5}));
    ASSERT_NE(Settings::GetObject<AdsConfig>("Ads"), nullptr);
    EXPECT_EQ(Settings::GetObject<AdsConfig>("Ads")->weight, 5);
    // The stored object is looked up by name and type together, so asking for Ads as an int gives
    // null instead of a misread AdsConfig.
    EXPECT_EQ(Settings::GetObject<int>("Ads"), nullptr);
    Resources::SetRoots(roots);
    Settings::Clear();
}
