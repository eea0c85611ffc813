// The ad configuration in the whole game, headless, against the stand-ins
// (the game server, the ads backend, the desktop mediation ads): the login
// identifies the player to the ads backend and its items arrive; the
// in-play "+2 moves" ad adds two moves only when it was watched; the
// level-failed popup's life for an ad is claimed from the ads backend.
#include <gtest/gtest.h>

#include "ads/game/AdsDataMgr.h"
#include "ads/game/AdsItem.h"
#include "ads/game/AdsPoolMgr.h"
#include "app/registry/Manager.h"
#include "app/settings/Preference_Manager.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "engine/render/Camera.h"
#include "level/services/PlayBoard.h"
#include "level/tutorial/Tutorial_Manager.h"
#include "map/flow/PopupFailed.h"
#include "support/GameBootFixture.h"

using namespace FZ2;
using FZ2::Game::SceneType;
using Tarnwick::LocalData::LocalDataManager;

namespace {

class AdsRulesInGameTest : public GameBootFixture {
protected:
    void BootAndPlay() {
        Boot();
        for (int key : Tutorial_Manager::StageKeys()) Preference_Manager::SetTutorialView(key, true);
        ASSERT_TRUE(StepUntilReal([this] { return PlayButton() && PlayButton()->GetGameObject()->ActiveInHierarchy(); }))
            << AllErrorLines();
        Advance(1.2);
        ASSERT_TRUE(StepUntilReal([this] { return Popups() && !Popups()->IsLoadingPopupActive(); }));
        data_ = Voxtel::Manager::Get<AdsDataMgr>();
        ASSERT_TRUE(data_);
        // A new player is at level 1: the developer console's switch lifts
        // the level limit that keeps rewarded ads off until level 6.
        data_->isLimitLv = false;
        PlayAsNewGuest();
        ASSERT_TRUE(StepUntilReal([this] { return data_->IsEnableResData(); })) << "the ads backend's items arrive\n"
                                                                                 << AllErrorLines();
        EXPECT_EQ(data_->CurrentContext().user_type, "guest");
        EXPECT_EQ(data_->CurrentContext().uid, AccountUid());
        ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    }
    bool WaitForPlay() {
        const bool ready = StepUntilReal([this] {
            return FindInGame<GamePlay_ShootManager>() && GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_READY &&
                   GamePlayDatas::currentIngamePopupState == INGAME_POPUP_STATE::NONE && !Popups()->IsPopupOpened();
        });
        H().Step(5);
        return ready;
    }
    std::shared_ptr<AdsDataMgr> data_;
};

TEST_F(AdsRulesInGameTest, TheExtraMovesAdAddsTwoMovesOnlyWhenWatched) {
    BootAndPlay();
    engine::GameObject* button = H().GetEngine().Find("AdsItem");
    ASSERT_TRUE(button && button->ActiveInHierarchy()) << "shown at level start when rewarded ads are enabled";
    Shot("ads-extra-moves-button");
    auto board = Voxtel::Manager::Get<IPlayBoard>();
    ASSERT_TRUE(board);
    const int moves = board->MovesLeft();
    auto* camera = engine::Camera::Main();
    ASSERT_TRUE(camera);
    const engine::Vec3 at = camera->WorldToScreenPoint(button->Position());
    Input().Tap(at.x, at.y);
    H().Step(2);
    EXPECT_FALSE(button->ActiveSelf()) << "one use per level";
    ASSERT_TRUE(StepUntilReal([this] { return FullScreenAdShows(); })) << "the stand-in rewarded ad";
    // Watched to its end (the countdown), then closed.
    Advance(6);
    ASSERT_TRUE(TapObject(StandInAds()->FindChild("FullScreen")->FindInDescendants("Btn_Close")));
    ASSERT_TRUE(StepUntilReal([&] { return board->MovesLeft() == moves + AdsItem::kMoves; }))
        << "two more moves after the ad\n" << AllErrorLines();
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_TRUE(standin_.Query("SELECT id FROM ab_calls WHERE endpoint='requestAdReward'").empty())
        << "nothing is claimed from the ads backend";
}

TEST_F(AdsRulesInGameTest, TheFailedPopupsLifeForAnAdIsClaimedFromTheAdsBackend) {
    BootAndPlay();
    auto info = LocalDataManager::Load_LOCAL_INFO();
    info->heart = 0;
    LocalDataManager::Save_LOCAL_INFO(info, true);
    Input().PressKey(engine::KeyCode::Escape);
    H().Step(3);
    ASSERT_TRUE(TapPopupButton(PopupType::Quit, "Btn_Exit"));
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::Failed); }));
    Advance(0.5);
    engine::GameObject* adButton = Popups()->GetPopupObject(PopupType::Failed)->FindInDescendants("Btn_AdsPlay");
    ASSERT_TRUE(adButton && adButton->ActiveInHierarchy());
    ASSERT_TRUE(TapObject(adButton));
    ASSERT_TRUE(StepUntilReal([this] { return FullScreenAdShows(); }));
    ASSERT_TRUE(StepUntilReal([this] { return !standin_.Query("SELECT id FROM ab_claims WHERE granted=1").empty(); }))
        << "the claim reaches the ads backend\n" << AllErrorLines();
    auto claims = standin_.Query("SELECT uid, ads_id FROM ab_claims");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0]["ads_id"], std::to_string(LevelFail::kLevelFail));
    EXPECT_EQ(claims[0]["uid"], AccountUid());
    ASSERT_TRUE(StepUntilReal([] { return LocalDataManager::Load_LOCAL_INFO()->heart == 1; })) << "the life for the ad";
    // The claim is followed by a refresh of the items.
    EXPECT_GE(standin_.Query("SELECT id FROM ab_calls WHERE endpoint='loadInfo'").size(), 2u);
}

}  // namespace
