// The developer console: the command line's parsing (every argument form,
// usage on a bad line), and the console as a developer meets it: the game
// started from the console's scene, the console kept across the boot, the
// title and a level, commands typed after F1 changing the records, the
// running level and the ad switches, and the ones that must refuse.
#include <gtest/gtest.h>

#if FRIMPO_DEVELOPER_TOOLS
#include <string>
#include <vector>

#include "ads/console/ConsoleInstall.h"
#include "ads/console/DebugConsole.h"
#include "ads/game/AdsDataMgr.h"
#include "app/settings/StaticSet.h"
#include "board/services/ShotRoadServices.h"
#include "data/keyvalue/SaveTool.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "support/GameBootFixture.h"

using namespace FZ2;
using FZ2::DevConsole::DebugConsole;
using FZ2::DevConsole::DebugTools;
using Tarnwick::LocalData::LOCAL_INFO;
using Tarnwick::LocalData::LocalDataManager;

namespace {

TEST(DebugConsoleLine, EachArgumentFormTakesItsLineAndRefusesOthers) {
    engine::Harness h;
    auto* console = h.CreateObject("Console")->AddComponent<DebugConsole>();
    std::vector<std::string> ran;
    console->AddCommand("none", "", std::function<void()>([&] { ran.push_back("none"); }));
    console->AddCommand("one", "one [n]", std::function<void(int)>([&](int n) { ran.push_back("one " + std::to_string(n)); }));
    console->AddCommand("two", "two [a] [b]", std::function<void(int, int)>([&](int a, int b) {
        ran.push_back("two " + std::to_string(a) + " " + std::to_string(b));
    }));
    console->AddCommand("dec", "dec [f]", std::function<void(float)>([&](float f) {
        ran.push_back("dec " + std::to_string(static_cast<int>(f * 10)));
    }));
    console->AddCommand("word", "word [text]", std::function<void(const std::string&)>([&](const std::string& t) {
        ran.push_back("word " + t);
    }));
    struct Case {
        const char* line;
        bool runs;
        const char* expected;  // what ran, or the usage printed
    };
    const Case cases[] = {
        {"none", true, "none"},
        {"  none  ", true, "none"},
        {"none 1", false, "Usage: none"},
        {"one 42", true, "one 42"},
        {"one -7", true, "one -7"},
        {"one", false, "Usage: one [n]"},
        {"one 4x", false, "Usage: one [n]"},
        {"one 99999999999", false, "Usage: one [n]"},
        {"two 3 4", true, "two 3 4"},
        {"two 3", false, "Usage: two [a] [b]"},
        {"dec 1.5", true, "dec 15"},
        {"dec abc", false, "Usage: dec [f]"},
        {"word a b  c", true, "word a b  c"},
        {"word", false, "Usage: word [text]"},
        {"nothing", false, "Unknown command \"nothing\" (type help)"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ran.clear();
        engine::LogCapture log;
        EXPECT_EQ(console->Run(c.line), c.runs);
        if (c.runs) {
            ASSERT_EQ(ran.size(), 1u);
            EXPECT_EQ(ran[0], c.expected);
        } else {
            EXPECT_TRUE(ran.empty());
            if (*c.expected) {
                EXPECT_TRUE(log.Contains(c.expected, engine::LogLevel::Error));
            }
        }
    }
    engine::LogCapture log;
    EXPECT_TRUE(console->Run("help"));
    EXPECT_TRUE(log.Contains("two: two [a] [b]"));
    // The scroll-back keeps the latest lines only.
    for (int i = 0; i < 40; ++i) console->Print("line " + std::to_string(i));
    EXPECT_EQ(console->ScrollBack().size(), DebugConsole::kScrollBack);
    EXPECT_EQ(console->ScrollBack().back(), "line 39");
}

class DebugConsoleGameTest : public GameBootFixture {
protected:
    void BootWithConsole() {
        Boot([](engine::SceneManager& scenes) { DevConsole::ConsoleInstall::RegisterScene(scenes); },
             DebugTools::kSceneName);
    }
    // The console lives in the scene kept across loads.
    DebugConsole* Console() {
        for (engine::GameObject* root : engine::Engine::Instance().Scenes().Kept().RootObjects())
            if (auto* console = root->GetComponentInChildren<DebugConsole>(true)) return console;
        return nullptr;
    }
    // Types a line into the open console, as a developer does.
    void Type(const std::string& line) {
        Input().TypeText(line);
        H().Step(1);
        Input().PressKey(engine::KeyCode::Return);
        H().Step(2);
    }
};

TEST_F(DebugConsoleGameTest, TheGameStartsFromTheConsoleAndItsCommandsReachTheGame) {
    BootWithConsole();
    if (HasFatalFailure()) return;
    // The console's scene hands over to the boot at once; the console stays.
    ASSERT_TRUE(StepUntilReal([this] { return FindInGame<Title>() != nullptr; })) << AllErrorLines();
    ASSERT_TRUE(Console());
    EXPECT_EQ(Console()->CommandCount(), 49u);
    EXPECT_FALSE(Console()->IsOpen());
    Input().PressKey(engine::KeyCode::F1);
    H().Step(2);
    ASSERT_TRUE(Console()->IsOpen());

    // Saved records: lives, items (number 6 changes nothing), tutorials.
    auto local = LocalDataManager::Load_LOCAL_INFO();
    ASSERT_TRUE(local);
    const LOCAL_INFO before = *local;
    Type("heart 3");
    Type("item 2 9");
    Type("item 6 4");
    local = LocalDataManager::Load_LOCAL_INFO();
    EXPECT_EQ(local->heart, 3);
    EXPECT_EQ(local->item_2, 9);
    EXPECT_EQ(std::vector<int>({local->item_1, local->item_3, local->item_4, local->item_5}),
              std::vector<int>({before.item_1, before.item_3, before.item_4, before.item_5}));
    engine::Preferences::SetInt("8", 1);
    Type("resettutorial 8");
    EXPECT_EQ(engine::Preferences::GetInt("8", -1), 0);
    // Refusals: the tracking-prompt count out of range, a save key that
    // would leave the save folder, a level command outside a level.
    engine::LogCapture log;
    Type("attcount 3");
    EXPECT_TRUE(log.Contains("The count value should be from 0 to 2", engine::LogLevel::Error));
    EXPECT_EQ(engine::Preferences::GetInt("ATTRequestCount", -5), -5);
    Type("attcount 2");
    EXPECT_EQ(engine::Preferences::GetInt("ATTRequestCount", -5), 2);
    SaveTool::Save("KeepMe", int32_t{7});
    Type("removesave ../KeepMe");
    EXPECT_TRUE(log.Contains("A save key has only letters, digits and _.", engine::LogLevel::Error));
    EXPECT_TRUE(SaveTool::Exists("KeepMe"));
    Type("removesave KeepMe");
    EXPECT_FALSE(SaveTool::Exists("KeepMe"));
    Type("ballcount 7");
    EXPECT_TRUE(log.Contains("No level is running.", engine::LogLevel::Error));
    // The ad switches.
    auto ads = Voxtel::Manager::Get<AdsDataMgr>();
    ASSERT_TRUE(ads);
    Type("adslvoff");
    Type("adsforceon");
    EXPECT_FALSE(ads->isLimitLv);
    EXPECT_TRUE(ads->isForceAd);
    EXPECT_TRUE(log.Contains("AdLvOff") && log.Contains("AdForceOn"));
    Shot("developer-console");

    // Into a level (a new guest's map starts level 1): the moves change.
    Input().PressKey(engine::KeyCode::F1);
    H().Step(2);
    ASSERT_FALSE(Console()->IsOpen());
    Advance(1.2);
    ASSERT_TRUE(StepUntilReal([this] { return Popups() && !Popups()->IsLoadingPopupActive(); }));
    PlayAsNewGuest();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StepUntilReal([this] { return InScene(SceneType::GamePlay); })) << AllErrorLines();
    Advance(3.0);
    ASSERT_TRUE(Console()) << "the console lives on in the level";
    auto shooter = Voxtel::Manager::Get<IGamePlay_ShootManager>();
    ASSERT_TRUE(shooter);
    // Once the launcher holds its first bubble the level's moves are set.
    ASSERT_TRUE(StepUntilReal([&] { return shooter->mReadyBubble.Get() != nullptr; }));
    Advance(1.0);
    const int movesBefore = shooter->ballCount;
    ASSERT_NE(movesBefore, 7);
    Input().PressKey(engine::KeyCode::F1);
    H().Step(2);
    Type("ballcount 7");
    std::string lines;
    for (const std::string& line : Console()->ScrollBack()) lines += line + "\n";
    EXPECT_EQ(shooter->ballCount, 7) << lines;
}

}  // namespace
#endif
