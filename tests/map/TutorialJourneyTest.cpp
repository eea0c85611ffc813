// Every stage tutorial met as a new player meets it, in the whole game
// against the stand-in game server: the player's progress at that level
// (the server's profile at the level, the earlier levels won, the gates
// behind it open, the earlier tutorials seen) is logged in as a guest, the
// level is started from its ball on the world map, and the scripted player
// plays the tutorial from its first box, doing what each box asks by touch:
// its OK, the raised booster, the next bubble, a shot. Each level passes
// when the tutorial has ended, nothing holds the board and the next shot
// leaves the launcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/popups/PopupType.h"
#include "app/settings/Preference_Manager.h"
#include "board/bubble/Bubble.h"
#include "board/core/GamePlayDatas.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "level/effects/GamePlay_EffectManager.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/items/GamePlay_ItemManager.h"
#include "level/tutorial/Tutorial_Manager.h"
#include "support/GameBootFixture.h"
#include "support/ScriptedPlayer.h"

using namespace FZ2;

namespace {

// The levels that open a tutorial for a new player (292: the first
// honey-chip level).
const int kTutorialLevels[] = {1,   2,   3,   4,   5,   6,   8,   10,  11,  12,  16,  21,  22,  26,
                               31,  41,  51,  61,  71,  81,  91,  111, 131, 151, 171, 191, 211, 231,
                               251, 271, 291, 292, 311, 331, 351, 371, 391, 411, 431, 451};

class TutorialJourneyTest : public GameBootFixture, public ::testing::WithParamInterface<int> {
protected:
    Tutorial_Manager* Tutorial() { return FindInGame<Tutorial_Manager>(); }
    GamePlay_EffectManager* Effects() { return FindInGame<GamePlay_EffectManager>(); }
    GamePlay_ShootManager* Queue() { return FindInGame<GamePlay_ShootManager>(); }

    // The server knows the player at `level`: every earlier level won with
    // three stars, every gate behind it open, and past level 15 the pet
    // tutorial met (Kathy's free trial claimed there).
    void ProgressOnTheServer(int level) {
        ASSERT_EQ(standin_.Execute("UPDATE players SET gid=?1", {level}), 1);
        if (level > 15) {
            ASSERT_EQ(standin_.Execute("INSERT INTO pet_free(account_id, p_idx) SELECT id, 1 FROM accounts"), 1);
        }
        standin_.Execute("WITH RECURSIVE earlier(gid) AS (SELECT 1 UNION ALL SELECT gid + 1 FROM earlier WHERE gid + 1 < ?1) "
                         "INSERT INTO game_results(account_id, gid, best_score, star_point) "
                         "SELECT accounts.id, earlier.gid, 5000, 3 FROM accounts, earlier WHERE ?1 > 1",
                         {level});
        standin_.Execute("WITH RECURSIVE behind(zid) AS (SELECT 1 UNION ALL SELECT zid + 1 FROM behind WHERE zid + 1 <= ?1) "
                         "INSERT OR REPLACE INTO zones(account_id, zid, stage_unlock) "
                         "SELECT accounts.id, behind.zid, 1 FROM accounts, behind WHERE ?1 >= 1",
                         {(level - 1) / 10});
    }
    // This device has shown every tutorial of the levels before `level`.
    static void EarlierTutorialsSeen(int level) {
        for (int key : Tutorial_Manager::StageKeys())
            if (key < level && key != Tutorial_Manager::kPetKey) Preference_Manager::SetTutorialView(key, true);
    }

    // The box of the tutorial on screen (a box with its own panel), or "".
    std::string ShownBox() {
        Tutorial_Manager* tutorial = Tutorial();
        if (!tutorial) return "";
        for (const auto& [name, ref] : tutorial->boxes) {
            engine::GameObject* box = ref.Get();
            if (box && box->ActiveInHierarchy() && box->FindChild("Panel")) return name;
        }
        return "";
    }
    bool TutorialOnScreen() {
        Tutorial_Manager* tutorial = Tutorial();
        return tutorial && (tutorial->isTutorialViewing || !ShownBox().empty());
    }
    void Touch(engine::GameObject* object) {
        ASSERT_TRUE(object) << "nothing to touch";
        Player().TouchAndRelease(object->Position());
        Advance(0.7);
    }
    // A shot as the player aims it; at a group that holds an insect's bubble
    // when asked (the fly box waits for the first fly).
    void Shoot(bool atInsects) {
        LevelTest::ScriptedPlayer::Favoured insects;
        if (atInsects) insects = [](const Bubble& b) { return b.CurrentObstacleType == ObstacleType::O1; };
        Bubble* target = Player().ChooseTarget(insects);
        Player().TouchAndRelease(target ? target->GetGameObject()->Position() : engine::Vec3{0.3f, 2.0f, 0});
        Advance(0.2);
    }
    // The level again from its result: the completed popup's OK and the
    // map's ball, or the failed popup's retry.
    void PlayAgain(int level) {
        ASSERT_TRUE(StepUntilReal([this] {
            return Popups()->IsPopupOpened(PopupType::Completed) || Popups()->IsPopupOpened(PopupType::Failed);
        })) << "a result popup";
        Advance(2.5);
        if (Popups()->IsPopupOpened(PopupType::Failed)) {
            ASSERT_TRUE(TapPopupButton(PopupType::Failed, "Btn_Retry"));
        } else {
            ASSERT_TRUE(TapPopupButton(PopupType::Completed, "Btn_Completed_Ok"));
            ASSERT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap) && FindInGame<WorldMapSetter>(); }));
            ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::LevelStart); }));
            Advance(0.5);
            ASSERT_TRUE(TapPopupButton(PopupType::LevelStart, "Btn_Close"));
            Advance(1.0);
            ASSERT_TRUE(DragIntoView(Ball(level)->GetGameObject()));
            TapWorld(Ball(level)->GetGameObject());
            ASSERT_TRUE(TapPopupButton(PopupType::LevelStart, "Btn_Play"));
        }
        ASSERT_TRUE(StepUntilReal([this, level] {
            return Queue() && Tutorial() && GamePlayDatas::currentPlayLevel == level && InScene(SceneType::GamePlay);
        }));
    }
    std::string Diagnosis() {
        auto* items = FindInGame<GamePlay_ItemManager>();
        auto* clear = FindInGame<GamePlay_GameClearManager>();
        if (!items || !clear) return "";
        return " swatter available " + std::to_string(items->isAvailable_Swatter) + " using " +
               std::to_string(items->isUsingSwatter) + " goal " + std::to_string(clear->BeforeCollect_Count) + "-" +
               std::to_string(clear->FloatingCollect_Count) + " moves " + std::to_string(Queue()->MovesLeft()) +
               " count " + std::to_string(Tarnwick::LocalData::LocalDataManager::Load_LOCAL_INFO()->item_4);
    }
    // Does what the box on screen asks, by touch; false when the box asks
    // for something no touch gives.
    bool Obey(const std::string& box) {
        Tutorial_Manager* tutorial = Tutorial();
        engine::GameObject* object = tutorial->boxes[box].Get();
        if (engine::GameObject* ok = object->FindChild("Btn_OK"); ok && ok->ActiveInHierarchy()) {
            Touch(ok);
            return true;
        }
        GamePlay_EffectManager* effects = Effects();
        if (box == "tutorial_3") {
            Touch(Queue()->SwapButtonTrasnform.Get());
        } else if (box == "tutorial_6_step1") {
            Touch(effects->Item_Ranbow_BT_Port.Get());
        } else if (box == "tutorial_6_step2") {
            Shoot(false);
        } else if (box == "tutorial_8_step2") {
            Touch(effects->Item_Swatter_BT_Port.Get());
            Advance(2.5);
        } else if (box == "tutorial_12") {
            Touch(effects->Item_LongGuide_BT_Port.Get());
        } else if (box == "tutorial_22_step2") {
            Touch(effects->Item_Hammer_BT_Port.Get());
            Bubble* bubble = Player().ChooseTarget();
            if (!bubble) return false;
            Touch(bubble->GetGameObject());
            Advance(1.0);
        } else if (box == "tutorial_26_step2") {
            Touch(effects->Item_FireBall_BT_Port.Get());
        } else {
            return false;
        }
        return true;
    }
};

TEST_P(TutorialJourneyTest, ANewPlayerPlaysTheLevelsTutorialThroughByTouches) {
    const int level = GetParam();
    BootToTitle();
    ASSERT_TRUE(StepUntilReal([this] { return !AccountUid().empty(); }));
    if (level > 1) ProgressOnTheServer(level);
    EarlierTutorialsSeen(level);
    PlayAsNewGuest();
    ASSERT_TRUE(Drained());
    Advance(2.0);
    if (level > 1) {
        // From the map: the level's ball, its start popup, Play.
        CloseStartupPopups();
        ASSERT_FALSE(Popups()->IsPopupOpened()) << static_cast<int>(Popups()->GetCurrentPopupType());
        ASSERT_TRUE(Ball(level) && Ball(level)->IsOpen()) << "level " << level << " is open on the map";
        ASSERT_TRUE(DragIntoView(Ball(level)->GetGameObject()));
        TapWorld(Ball(level)->GetGameObject());
        ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::LevelStart)) << static_cast<int>(Popups()->GetCurrentPopupType());
        ASSERT_TRUE(TapPopupButton(PopupType::LevelStart, "Btn_Play"));
    }
    // (A new player's map starts level 1 at once.)
    ASSERT_TRUE(StepUntilReal([this] { return Queue() && Tutorial(); })) << AllErrorLines();
    ASSERT_EQ(GamePlayDatas::currentPlayLevel, level);
    ASSERT_TRUE(StepUntilReal([this] { return TutorialOnScreen(); })) << "the level opens its tutorial";
    Advance(0.7);
    Shot("tutorial-level" + std::to_string(level));
    const int movesAtFirstBox = Queue()->MovesLeft();

    // Box after box, as the player is asked. Stage 8's fly box comes with
    // the first fly: the player shoots at the insects' bubbles, giving each
    // shot the fly's hold, until it shows; a level won or lost before any fly
    // came out is played again, from its first box.
    bool flyBoxSeen = false;
    for (int play = 1; play <= 3 && !flyBoxSeen; ++play) {
        std::string last;
        int sameBox = 0;
        for (int step = 0; step < 80; ++step) {
            const std::string box = ShownBox();
            if (box.empty()) {
                if (level != 8 || flyBoxSeen || LevelTest::ScriptedPlayer::Decided()) break;
                if (!Player().WaitUntilReady(600) || !ShownBox().empty()) continue;
                Shoot(true);
                Advance(2.5);
                continue;
            }
            if (box == "tutorial_8_step1") flyBoxSeen = true;
            sameBox = box == last ? sameBox + 1 : 0;
            last = box;
            ASSERT_LT(sameBox, 3) << "the board is locked on " << box << "; state "
                                  << static_cast<int>(GamePlayDatas::CURRENT_STATE) << Diagnosis() << "\n"
                                  << AllErrorLines();
            ASSERT_TRUE(Obey(box)) << box << " asks for nothing a touch gives";
        }
        if (level != 8) break;
        if (!flyBoxSeen) {
            ASSERT_TRUE(LevelTest::ScriptedPlayer::Decided()) << "play " << play << " ended without the fly box";
            EXPECT_FALSE(Preference_Manager::GetTutorialView(8)) << "the tutorial waits for a later play";
            ASSERT_NO_FATAL_FAILURE(PlayAgain(level));
            ASSERT_TRUE(StepUntilReal([this] { return TutorialOnScreen(); })) << "the level opens its tutorial again";
            Advance(0.7);
        }
    }
    if (level == 8) {
        EXPECT_TRUE(flyBoxSeen) << "the fly box showed with a first fly";
    }
    // Only the boxes that ask for a shot cost one: an OK or a booster tapped
    // fires nothing.
    if (level != 6 && level != 8) {
        EXPECT_EQ(Queue()->MovesLeft(), movesAtFirstBox) << "no shot left while the tutorial showed";
    }
    Tutorial_Manager* tutorial = Tutorial();
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(ShownBox(), "");
    EXPECT_FALSE(tutorial->isTutorialViewing);
    EXPECT_FALSE(tutorial->BlocksTouches());
    EXPECT_TRUE(Preference_Manager::GetTutorialView(GamePlayDatas::IsMode(GamePlayDatas::GameMode_HoneyChip)
                                                        ? Tutorial_Manager::kHoneyChipKey
                                                        : level));

    // The board takes the next shot.
    if (LevelTest::ScriptedPlayer::Decided()) return;
    ASSERT_TRUE(Player().WaitUntilReady()) << "state " << static_cast<int>(GamePlayDatas::CURRENT_STATE);
    if (LevelTest::ScriptedPlayer::Decided()) return;
    const int moves = Queue()->MovesLeft();
    const engine::ObjectRef ready(Queue()->mReadyBubble->GetGameObject());
    Shot("tutorial-level" + std::to_string(level) + "-after");
    Shoot(false);
    // (A booster's ball costs no move.)
    EXPECT_TRUE(H().StepUntil(
        [&] {
            Bubble* now = Queue()->mReadyBubble.Get();
            return Queue()->MovesLeft() < moves || !now || now->GetGameObject() != ready.Get() || now->isShoot ||
                   LevelTest::ScriptedPlayer::Decided();
        },
        120))
        << "the shot left the launcher; state " << static_cast<int>(GamePlayDatas::CURRENT_STATE) << Diagnosis();
    EXPECT_EQ(AllErrorLines(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryTutorialLevel, TutorialJourneyTest, ::testing::ValuesIn(kTutorialLevels),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
