// The whole game against the stand-in game server: the game info is asked
// for again after a level (the completed popup closed) and on leaving play
// (the failed popup's close after quitting), so the world map arrives with
// the server's fresh state. Seen in the stand-in's own request table.
#include <gtest/gtest.h>

#include <string>

#include "app/popups/PopupType.h"
#include "app/settings/Preference_Manager.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "engine/input/Input.h"
#include "level/tutorial/Tutorial_Manager.h"
#include "map/stage/WorldMapSetter.h"
#include "support/GameBootFixture.h"
#include "support/ScriptedPlayer.h"

using namespace FZ2;
using FZ2::Game::SceneType;

namespace {

class GameInfoAfterPlayTest : public GameBootFixture {
protected:
    // The ready state is a static value not tied to one scene, so the shoot manager must be found
    // as well.
    bool WaitForPlay() {
        return StepUntilReal([] {
            return FindInGame<GamePlay_ShootManager>() && GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_READY;
        });
    }
    // Filters on the command alone, so a row counts whatever status or faults it was logged with.
    size_t GameInfoRequests() { return standin_.Query("SELECT id FROM requests WHERE command='gameinfo'").size(); }
    // The id of the last request of a command (0 when none).
    long long LastRequestId(const std::string& command) {
        // MAX without GROUP BY gives one row even when nothing matches, with a null id, so the
        // null check is what yields 0; ids 3 and 7 give 7.
        auto rows = standin_.Query("SELECT MAX(id) AS id FROM requests WHERE command=?1", {command});
        return rows.empty() || rows[0]["id"].is_null() ? 0 : rows[0]["id"].get<long long>();
    }
};

TEST_F(GameInfoAfterPlayTest, ClosingTheCompletedPopupAsksTheServerForTheGameInfo) {
    BootToTitle();
    PlayAsNewGuest();
    ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    auto outcome = LevelTest::ScriptedPlayer(H(), Input(), [] { return FindInGame<GamePlay_ShootManager>(); }).PlayToTheEnd(60);
    ASSERT_TRUE(outcome.won);
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::Completed); })) << AllErrorLines();
    ASSERT_TRUE(Drained());
    const size_t before = GameInfoRequests();
    EXPECT_GE(before, 1u) << "the login chain asked once";

    Advance(2.5);
    ASSERT_TRUE(TapPopupButton(PopupType::Completed, "Btn_Close"));
    ASSERT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap) && FindInGame<WorldMapSetter>(); }))
        << AllErrorLines();
    ASSERT_TRUE(Drained());
    EXPECT_EQ(GameInfoRequests(), before + 1) << "one more game-info request, after the level";
    // Ids stand for the order of logging: only a game info asked for after the report can already
    // include the finished level.
    EXPECT_GT(LastRequestId("gameinfo"), LastRequestId("game_data")) << "after the level's report";
    EXPECT_EQ(AllErrorLines(), "");
}

TEST_F(GameInfoAfterPlayTest, LeavingPlayThroughTheFailedPopupAsksTheServerForTheGameInfo) {
    BootToTitle();
    // No first-level tutorial holds the back key.
    for (int key : Tutorial_Manager::StageKeys()) Preference_Manager::SetTutorialView(key, true);
    PlayAsNewGuest();
    // The next input is the back key, so this waits for more than WaitForPlay() does: a popup
    // still open could take the key before quitting is offered.
    ASSERT_TRUE(StepUntilReal([this] {
        return FindInGame<GamePlay_ShootManager>() && !Popups()->IsPopupOpened() &&
               GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_READY &&
               GamePlayDatas::currentIngamePopupState == INGAME_POPUP_STATE::NONE;
    })) << AllErrorLines();
    H().Step(5);
    ASSERT_TRUE(Drained());
    const size_t before = GameInfoRequests();

    Input().PressKey(engine::KeyCode::Escape);
    H().Step(3);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::Quit)) << "the back key in play offers to quit";
    Advance(0.5);
    ASSERT_TRUE(TapPopupButton(PopupType::Quit, "Btn_Exit"));
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::Failed); })) << AllErrorLines();
    Advance(0.5);
    ASSERT_TRUE(TapPopupButton(PopupType::Failed, "Btn_Close"));
    ASSERT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap) && FindInGame<WorldMapSetter>(); }))
        << AllErrorLines();
    ASSERT_TRUE(Drained());
    // Two popups are closed on the way, quit and then failed, and together they must still cause a
    // single request.
    EXPECT_EQ(GameInfoRequests(), before + 1) << "one game-info request on the way out of play";
    EXPECT_EQ(AllErrorLines(), "");
}

}  // namespace
