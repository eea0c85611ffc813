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
    // Gives the position of the last active star object, not a count of active ones: objects 0 and
    // 1 active give 2, and object 2 alone would give 3. A missing ball gives 0.
    int StarsShown(int32_t level) {
        LevelBall_X* ball = Ball(level);
        int shown = 0;
        for (size_t i = 0; i < 3; ++i)
            if (ball && ball->_starObjects[i].Get() && ball->_starObjects[i].Get()->ActiveSelf()) shown = static_cast<int>(i) + 1;
        return shown;
    }
    // The tokens a level pays for so many stars, by the level table.
    static int TokensFor(int32_t level, int stars) {
        // A missing table, level or reward, an unreadable number and a star count outside 1 to 3
        // all give 0, so callers check that the result is above 0 before relying on it.
        auto table = LocalDataManager::Load_SPEC_GAME_MAP_M();
        if (!table || !table->SPEC_GAME_MAP_M_Dic || stars < 1 || stars > 3) return 0;
        auto found = table->SPEC_GAME_MAP_M_Dic->Find(level);
        if (!found) return 0;
        const auto& row = **found;
        const auto& reward = stars == 3 ? row.star_reward_3 : stars == 2 ? row.star_reward_2 : row.star_reward_1;
        return Tarnwick::LocalData::TryParseInt(reward.value_or("0")).value_or(0);
    }
    // The saved games are keyed by the level as text, unlike the level table above, which is keyed
    // by number. A level without a saved result gives 0.
    static int StarsSaved(int32_t level) {
        auto games = LocalDataManager::Load_USER_GAME();
        if (!games || !games->USER_GAME_Dic) return 0;
        auto found = games->USER_GAME_Dic->Find(std::to_string(level));
        if (!found) return 0;
        return Tarnwick::LocalData::TryParseInt((*found)->star_point.value_or("0")).value_or(0);
    }
};

TEST_F(GameRoundTripTest, ANewPlayerGoesFromTheTitleThroughLevelOneToLevelTwo) {
    BootToTitle();
    Advance(3.5);
    // An empty data folder has no remembered login, and the button says so by its text; a
    // remembered guest would see "Play" here.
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
    // Kept for later: the map must show this many stars on ball 1, and the token checks at the end
    // work out the reward from it.
    const int stars = StarsSaved(1);
    EXPECT_GE(stars, 1);
    ASSERT_TRUE(TapPopupButton(PopupType::Completed, "Btn_Completed_Ok"));

    // Back on the map: the picture walks on to level 2, whose level-start
    // popup opens on arrival; closed, the map shows level 1's stars.
    ASSERT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap) && FindInGame<WorldMapSetter>(); }))
        << AllErrorLines();
    // The arrival popup has to be closed before the balls are checked and touched, as it would lie
    // over the map.
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::LevelStart); })) << AllErrorLines();
    Advance(0.5);
    ASSERT_TRUE(TapPopupButton(PopupType::LevelStart, "Btn_Close"));
    Advance(1.0);
    EXPECT_FALSE(Popups()->IsPopupOpened());
    EXPECT_EQ(StarsShown(1), stars);
    EXPECT_TRUE(InView(Ball(1)->GetGameObject())) << "level 1's ball and stars show, y " << OnScreen(Ball(1)->GetGameObject()).y;
    ASSERT_TRUE(Ball(2) && Ball(2)->IsOpen());
    EXPECT_TRUE(InView(Ball(2)->GetGameObject()));
    Shot("map");

    // The settings button opens the settings popup; its close button closes it.
    engine::GameObject* option = H().GetEngine().Find("Btn_Option");
    ASSERT_TRUE(option);
    // The settings button belongs to the 2D camera, not to the map's world, so its touch point is
    // worked out with that camera.
    engine::Camera* hud = FindInGame<Camera3DScroller>()->camera2D.Get();
    ASSERT_TRUE(hud);
    const engine::Vec3 at = hud->WorldToScreenPoint(option->Position());
    Input().Tap(at.x, at.y);
    H().Step(10);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::Settings));
    ASSERT_TRUE(Popups()->GetPopupObject(PopupType::Settings)->ActiveSelf());
    Advance(0.5);
    ASSERT_TRUE(TapPopupButton(PopupType::Settings, "Btn_Close"));
    H().Step(30);
    EXPECT_FALSE(Popups()->IsPopupOpened());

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
    // Read in the order of arrival as type and level: level 1 started, level 1 ended, level 2
    // started. Level 2 is still being played, so a fourth row would mean a report sent twice or
    // too early.
    auto reports = standin_.Query("SELECT pt, gid, result FROM reports ORDER BY id");
    std::vector<std::string> seen;
    for (const auto& row : reports) seen.push_back(row["pt"].get<std::string>() + " " + row["gid"].get<std::string>());
    EXPECT_EQ(seen, (std::vector<std::string>{"gs 1", "ge 1", "gs 2"}));
    auto players = standin_.Query("SELECT gid, ticket FROM players");
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]["gid"], 2) << "the new headmost level";
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->gid, 2);
    // TokensFor() gives 0 when the table has no row; without this line a missing reward and an
    // uncredited one would match as 0 and 0.
    EXPECT_GT(TokensFor(1, stars), 0);
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->ticket, TokensFor(1, stars)) << "level 1's tokens";
    EXPECT_EQ(players[0]["ticket"], LocalDataManager::Load_USER_INFO()->ticket) << "the server credited level 1's tokens";
    EXPECT_EQ(AllErrorLines(), "") << "a normal boot, a level and the way back log no error";
}

}  // namespace

// The player reaches the gate after level 10 (the server's profile set to
// level 10 before the login) by playing level 10, and opens it once with
// honey and once with tokens.
TEST_F(GameRoundTripTest, TheGateAfterLevelTenOpensWithHoneyAndWithTokens) {
    struct Case {
        const char* name;
        bool withTokens;
        const char* button;
        const char* exchange;  // the command the server is asked
    };
    // Each case asks the server with a different command, so the count of requests at the end of
    // one round is not disturbed by the other.
    const Case cases[] = {{"honey", false, "Btn_Buy", "exchange_honey"}, {"tokens", true, "Btn_Token", "exchange_ticket"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The game is shut down before its folder is removed, so that nothing running still uses
        // the old save. Deleting exactly one account confirms that the first round made just one;
        // the later checks again expect a single row in players and in zones.
        if (std::string(c.name) == "tokens") {
            // A second player on a fresh device and server account.
            Shutdown();
            ASSERT_EQ(standin_.Execute("DELETE FROM accounts"), 1);
            std::filesystem::remove_all(folder_.Path());
            std::filesystem::create_directories(folder_.Path());
        }
        BootToTitle();
        // The UPDATE below must hit exactly one players row, so the account has to exist first.
        ASSERT_TRUE(StepUntilReal([this] { return !AccountUid().empty(); }));
        auto zones = LocalDataManager::Load_SPEC_GAME_ZONE();
        ASSERT_TRUE(zones && zones->SPEC_GAME_ZONE_Dic && zones->SPEC_GAME_ZONE_Dic->Find(1));
        const auto& zone = **zones->SPEC_GAME_ZONE_Dic->Find(1);
        const int honeyPrice = Tarnwick::LocalData::TryParseInt(zone.key_price.value_or("0")).value_or(0);
        const int tokenPrice = Tarnwick::LocalData::TryParseInt(zone.key_t_price.value_or("0")).value_or(0);
        ASSERT_GT(honeyPrice, 0);
        ASSERT_GT(tokenPrice, 0);
        // Only the currency of the case is handed out, with a small remainder that shows the exact
        // price was taken: honey ends at price + 7 - price = 7, and tokens at price + 2 - price =
        // 2 plus the level's reward.
        const int honey = c.withTokens ? 0 : honeyPrice + 7;
        const int tokens = c.withTokens ? tokenPrice + 2 : 0;
        // Written on the server before the guest login, because the login is what brings the
        // profile into the save; the check of gid 10 after it depends on this order.
        ASSERT_EQ(standin_.Execute("UPDATE players SET gid=10, honey=?1, ticket=?2", {honey, tokens}), 1);
        // Levels 1 to 9 get three stars each, while level 10 gets no result, so its reward comes
        // from this test's own win.
        for (int level = 1; level <= 9; ++level)
            standin_.Execute("INSERT INTO game_results(account_id, gid, best_score, star_point) "
                             "SELECT id, ?1, 1000, 3 FROM accounts",
                             {level});

        PlayAsNewGuest();
        ASSERT_EQ(LocalDataManager::Load_USER_INFO()->gid, 10) << "the login brought the server's profile";
        // Drained twice with time in between, so that requests the map makes after its arrival are
        // also answered before the start-up popups are closed.
        ASSERT_TRUE(Drained());
        Advance(2.0);
        ASSERT_TRUE(Drained());
        Advance(2.0);
        // The start-up popups (the server's notice) are closed by touch.
        CloseStartupPopups();
        EXPECT_FALSE(Popups()->IsPopupOpened()) << static_cast<int>(Popups()->GetCurrentPopupType());
        EXPECT_TRUE(InView(Ball(10)->GetGameObject())) << "the map opens over the player's level, y " << OnScreen(Ball(10)->GetGameObject()).y;
        // A touch lands only on what the camera shows, so the ball is dragged into view before it
        // is tapped.
        ASSERT_TRUE(DragIntoView(Ball(10)->GetGameObject()));
        TapWorld(Ball(10)->GetGameObject());
        ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::LevelStart)) << static_cast<int>(Popups()->GetCurrentPopupType());
        ASSERT_TRUE(TapPopupButton(PopupType::LevelStart, "Btn_Play"));
        ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
        ASSERT_EQ(GamePlayDatas::currentPlayLevel, 10);
        auto outcome = Player().PlayToTheEnd(80);
        ASSERT_TRUE(outcome.won) << "the scripted player wins level 10 in " << outcome.shots << " shots";
        ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::Completed); })) << AllErrorLines();
        Advance(1.0);
        // Worked out from the stars just saved, and used again for the final balance after the
        // gate's price is paid.
        const int reward = TokensFor(10, StarsSaved(10));
        EXPECT_GT(reward, 0);
        EXPECT_EQ(LocalDataManager::Load_USER_INFO()->ticket, tokens + reward) << "the game adds level 10's tokens";
        ASSERT_TRUE(TapPopupButton(PopupType::Completed, "Btn_Completed_Ok"));

        // On the map the picture walks to the gate, whose check opens the
        // unlock popup.
        ASSERT_TRUE(StepUntilReal([this] { return Popups() && Popups()->IsPopupOpened(PopupType::Unlock); }))
            << AllErrorLines();
        Advance(1.2);
        auto* unlock = Popups()->GetPopupObject(PopupType::Unlock);
        // In the honey case the player holds only level 10's reward in tokens and the button is
        // expected off; in the other case the player holds the price plus 2 plus that reward, and
        // it is expected on.
        EXPECT_EQ(unlock->FindInDescendants("Btn_Token")->ActiveSelf(), c.withTokens);
        if (c.withTokens) Shot("unlock");
        ASSERT_TRUE(TapPopupButton(PopupType::Unlock, c.button));
        ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::Congratulations); }))
            << AllErrorLines();
        Advance(0.5);
        if (c.withTokens) Shot("congratulations");
        auto user = LocalDataManager::Load_USER_INFO();
        // The save keeps honey as text. Unreadable text becomes -1, which matches neither expected
        // value, so it cannot pass for an empty purse.
        EXPECT_EQ(Tarnwick::LocalData::TryParseInt(user->fb_credit.value_or("0")).value_or(-1), c.withTokens ? 0 : 7);
        ASSERT_TRUE(TapPopupButton(PopupType::Congratulations, "Btn_Ok"));
        ASSERT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap) && FindInGame<WorldMapSetter>(); }));
        Advance(3.0);
        ASSERT_TRUE(Drained());
        auto opened = standin_.Query("SELECT stage_unlock FROM zones WHERE zid=1");
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0]["stage_unlock"], 1) << "the server opened the gate";
        auto asked = standin_.Query("SELECT command FROM requests WHERE command=?1", {c.exchange});
        // Counts every logged request of this command, served or not, so a repeated exchange fails
        // here even if the balance came out right.
        EXPECT_EQ(asked.size(), 1u) << c.exchange;
        auto players = standin_.Query("SELECT gid, honey, ticket FROM players");
        ASSERT_EQ(players.size(), 1u);
        EXPECT_EQ(players[0]["gid"], 11);
        EXPECT_EQ(players[0]["honey"], c.withTokens ? 0 : 7);
        // Honey case: 0 + reward - 0, the reward untouched. Token case: (price + 2) + reward -
        // price, which is reward + 2. The server and the save must both hold this number.
        const int tokensLeft = tokens + reward - (c.withTokens ? tokenPrice : 0);
        EXPECT_EQ(players[0]["ticket"], tokensLeft) << "the server credited level 10's tokens";
        EXPECT_EQ(LocalDataManager::Load_USER_INFO()->ticket, tokensLeft) << "the game shows what the server keeps";
    }
    // Checked once after both rounds, outside the loop.
    EXPECT_EQ(AllErrorLines(), "");
}
