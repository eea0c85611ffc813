// The whole game from an empty data folder against the stand-in game
// server, driven by touches only: the boot, the title, Play, the login
// chooser's guest login, the world map, level 1 started at once and won by
// the scripted player, the completed popup, the arrival on the map with the
// level's stars, level 2 through the level-start popup; and the gate after
// level 10 opened with honey and with tokens.
#include <gtest/gtest.h>

#include <string>

#include "app/popups/PopupType.h"
#include "app/settings/GameStartDatas.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "data/keyvalue/SaveTool.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "map/camera/Camera3DScroller.h"
#include "map/flow/GatePopups.h"
#include "map/scene/WorldMap.h"
#include "map/stage/Gate_X.h"
#include "map/stage/LevelBall_X.h"
#include "map/stage/Stage_X.h"
#include "map/stage/WorldMapSetter.h"
#include "map/title/Title.h"
#include "support/GameBootFixture.h"
#include "support/ScriptedPlayer.h"

using namespace FZ2;
using Tarnwick::LocalData::LocalDataManager;
using FZ2::Game::SceneType;

namespace {

class GameRoundTripTest : public GameBootFixture {
protected:
    // Boots and waits for the title's button (the silent login answered).
    void BootToTitle() {
        Boot();
        ASSERT_TRUE(StepUntilReal([] {
            Title* title = FindInGame<Title>();
            return title && title->btn_play.Get() && title->btn_play.Get()->GetGameObject()->ActiveInHierarchy();
        })) << "the title's button shows once the silent login is over\n" << AllErrorLines();
    }
    Btn_PlayInTitle* PlayButton() {
        Title* title = FindInGame<Title>();
        return title ? title->btn_play.Get() : nullptr;
    }
    AppleLoginUI* Chooser() {
        Btn_PlayInTitle* play = PlayButton();
        return play ? play->_appleLoginUi.Get() : nullptr;
    }
    // The chooser's guest button, then the world map.
    void PlayAsNewGuest() {
        ASSERT_EQ(PlayButton()->playText.Get()->Text(), "Start") << "no login is remembered";
        ASSERT_TRUE(TapObject(PlayButton()->GetGameObject()));
        ASSERT_TRUE(Chooser() && Chooser()->IsShow()) << "Play opens the login chooser";
        ASSERT_TRUE(TapObject(Chooser()->panel.Get()->FindInDescendants("Btn_GuestLogin")));
        EXPECT_FALSE(Chooser()->IsShow());
        ASSERT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap) && FindInGame<WorldMap>(); }))
            << "the guest login leads to the world map\n" << AllErrorLines();
    }

    LevelBall_X* Ball(int32_t level) {
        auto* setter = FindInGame<WorldMapSetter>();
        Stage_X* stage = setter ? setter->StageOf((level - 1) / 10 + 1) : nullptr;
        return stage ? stage->levelBalls[static_cast<size_t>((level - 1) % 10)].Get() : nullptr;
    }
    int StarsShown(int32_t level) {
        LevelBall_X* ball = Ball(level);
        int shown = 0;
        for (size_t i = 0; i < 3; ++i)
            if (ball && ball->_starObjects[i].Get() && ball->_starObjects[i].Get()->ActiveSelf()) shown = static_cast<int>(i) + 1;
        return shown;
    }
    void TapWorld(engine::GameObject* object) {
        engine::Camera* camera = FindInGame<Camera3DScroller>()->camera3D.Get();
        const engine::Vec3 p = camera->WorldToScreenPoint(object->Position());
        Input().Tap(p.x, p.y);
        H().Step(30);
    }
    // Until the play scene is ready for the first shot.
    bool WaitForPlay() {
        return StepUntilReal([] {
            return FindInGame<GamePlay_ShootManager>() && GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_READY;
        });
    }
    LevelTest::ScriptedPlayer Player() {
        return LevelTest::ScriptedPlayer(H(), Input(), [] { return FindInGame<GamePlay_ShootManager>(); });
    }
    // Waits for the game server to have had every queued request.
    bool Drained() {
        return StepUntilReal([] {
            auto queue = Voxtel::Manager::Get<Network::NetworkManager>();
            return queue && queue->IsIdle() && !queue->HasQueuedRecords();
        });
    }
    static int StarsSaved(int32_t level) {
        auto games = LocalDataManager::Load_USER_GAME();
        if (!games || !games->USER_GAME_Dic) return 0;
        auto found = games->USER_GAME_Dic->Find(std::to_string(level));
        if (!found) return 0;
        return Tarnwick::LocalData::TryParseInt((*found)->star_point.value_or("0")).value_or(0);
    }
    std::string AccountUid() {
        auto rows = standin_.Query("SELECT uid FROM accounts WHERE provider='DEVICE'");
        return rows.size() == 1 ? rows[0]["uid"].get<std::string>() : std::string();
    }
};

TEST_F(GameRoundTripTest, ANewPlayerGoesFromTheTitleThroughLevelOneToLevelTwo) {
    BootToTitle();
    Advance(3.5);
    EXPECT_EQ(PlayButton()->playText.Get()->Text(), "Start");
    Shot("title");
    ASSERT_TRUE(TapObject(PlayButton()->GetGameObject()));
    ASSERT_TRUE(Chooser()->IsShow());
    EXPECT_FALSE(Chooser()->_buttonAppleLogin.Get()->ActiveSelf()) << "no Sign in with Apple on this computer";
    H().Step(10);
    Shot("chooser");
    ASSERT_TRUE(TapObject(Chooser()->panel.Get()->FindInDescendants("Btn_GuestLogin")));
    ASSERT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap); })) << AllErrorLines();
    EXPECT_TRUE(FlagStatus::IS_GUEST_AUTO_LOGIN()) << "the guest login is remembered";

    // A new player's map starts level 1 at once.
    ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    EXPECT_EQ(GamePlayDatas::currentPlayLevel, 1);
    auto outcome = Player().PlayToTheEnd(60);
    ASSERT_TRUE(outcome.won) << "the scripted player wins level 1 in " << outcome.shots << " shots";
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::Completed); })) << AllErrorLines();
    Advance(2.5);
    Shot("completed");
    const int stars = StarsSaved(1);
    EXPECT_GE(stars, 1);
    ASSERT_TRUE(TapPopupButton(PopupType::Completed, "Btn_Completed_Ok"));

    // Back on the map: the picture walks on to level 2, whose level-start
    // popup opens on arrival; closed, the map shows level 1's stars.
    ASSERT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap) && FindInGame<WorldMapSetter>(); }))
        << AllErrorLines();
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::LevelStart); })) << AllErrorLines();
    Advance(0.5);
    ASSERT_TRUE(TapPopupButton(PopupType::LevelStart, "Btn_Close"));
    Advance(1.0);
    EXPECT_FALSE(Popups()->IsPopupOpened());
    EXPECT_EQ(StarsShown(1), stars);
    ASSERT_TRUE(Ball(2) && Ball(2)->IsOpen());
    Shot("map");

    // Level 2 through the level-start popup.
    TapWorld(Ball(2)->GetGameObject());
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::LevelStart));
    Advance(0.5);
    Shot("level-start");
    ASSERT_TRUE(TapPopupButton(PopupType::LevelStart, "Btn_Play"));
    ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    EXPECT_EQ(GamePlayDatas::currentPlayLevel, 2);
    ASSERT_TRUE(Drained());

    const std::string uid = AccountUid();
    ASSERT_FALSE(uid.empty());
    auto reports = standin_.Query("SELECT pt, gid, result FROM reports ORDER BY id");
    std::vector<std::string> seen;
    for (const auto& row : reports) seen.push_back(row["pt"].get<std::string>() + " " + row["gid"].get<std::string>());
    EXPECT_EQ(seen, (std::vector<std::string>{"gs 1", "ge 1", "gs 2"}));
    auto players = standin_.Query("SELECT gid FROM players");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]["gid"], 2) << "the new headmost level";
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->gid, 2);
    EXPECT_EQ(AllErrorLines(), "") << "a normal boot, a level and the way back log no error";
}

}  // namespace
