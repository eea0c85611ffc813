// The ad layer in the whole game, headless, with the desktop stand-in ads:
// a level played with a banner showing and the field lifted above it, and a
// life for an ad on the level-failed popup, watched to the end of the
// stand-in rewarded ad, with the sound off while it shows. The ad rules are
// the test's (the ad configuration from the ads backend is not part of this
// layer); everything else is the game's own.
#include <gtest/gtest.h>

#include "ads/game/AdsPoolMgr.h"
#include "ads/game/BannerLayout.h"
#include "ads/service/VCrossPromotionAdvertisementsService.h"
#include "ads/xpromo/views/CrossPromotionUI.h"
#include "app/ports/AdService.h"
#include "app/settings/Preference_Manager.h"
#include "app/sound/AudioPlay_Manager.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "level/layout/PlayLayout.h"
#include "level/tutorial/Tutorial_Manager.h"
#include "map/flow/PopupFailed.h"
#include "support/GameBootFixture.h"
#include "support/ScriptedAdRules.h"
#include "support/ScriptedPlayer.h"

using namespace FZ2;
using FZ2::Game::SceneType;
using Tarnwick::LocalData::LocalDataManager;

namespace {


class AdsInGameTest : public GameBootFixture {
protected:
    void BootWithRules() {
        Boot();
        for (int key : Tutorial_Manager::StageKeys()) Preference_Manager::SetTutorialView(key, true);
        // Before the first frame, when the ad layer takes its collaborators.
        // The test's rules stand in for the ad configuration the game declares.
        rules_ = std::make_shared<ScriptedAdRules>();
        Voxtel::Manager::Instance()->RemoveInstance(Voxtel::TypeKey::Of<Ports::IAdRules>());
        Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<Ports::IAdRules>(),
                                                 Voxtel::ServiceInstance::Owned<Ports::IAdRules>(rules_));
        ASSERT_TRUE(StepUntilReal([this] { return PlayButton() && PlayButton()->GetGameObject()->ActiveInHierarchy(); }))
            << AllErrorLines();
        Advance(1.2);
        ASSERT_TRUE(StepUntilReal([this] { return Popups() && !Popups()->IsLoadingPopupActive(); }));
    }
    // Until the player may shoot (the mode banner gone, no popup open).
    bool WaitForPlay() {
        const bool ready = StepUntilReal([this] {
            return FindInGame<GamePlay_ShootManager>() && GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_READY &&
                   GamePlayDatas::currentIngamePopupState == INGAME_POPUP_STATE::NONE && !Popups()->IsPopupOpened();
        });
        H().Step(5);
        return ready;
    }
    // Back key, Exit: the level is given up and the failed popup opens.
    void GiveUpTheLevel() {
        Input().PressKey(engine::KeyCode::Escape);
        H().Step(3);
        ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::Quit));
        ASSERT_TRUE(TapPopupButton(PopupType::Quit, "Btn_Exit"));
        ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::Failed); }));
        Advance(0.5);
    }
    std::shared_ptr<ScriptedAdRules> rules_;
};

TEST_F(AdsInGameTest, ALevelIsPlayedWithTheBannerShowingAndTheFieldLiftedAboveIt) {
    BootWithRules();
    PlayAsNewGuest();
    ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    auto pool = Voxtel::Manager::Get<AdsPoolMgr>();
    ASSERT_TRUE(pool);
    ASSERT_TRUE(StepUntilReal([&] { return pool->IsBannerShowing(); })) << "the play scene asks for a banner";
    Advance(0.5);
    auto* field = FindInGame<GameScale>();
    ASSERT_TRUE(field);
    auto* room = field->GetGameObject()->GetComponent<ReplacementForBanner>();
    ASSERT_TRUE(room) << "the field makes room for the banner";
    const float height = pool->GetBannerRect().height;
    EXPECT_GT(height, 0);
    EXPECT_NEAR(field->GetGameObject()->LocalPosition().y, room->OriginalLocalPosition().y + height * 0.01f, 1e-4);
    engine::GameObject* bottom = H().GetEngine().Find("Anchor_BottomUI");
    ASSERT_TRUE(bottom && bottom->GetComponent<UIAnchorForBanner>()) << "the bottom bar makes room too";
    EXPECT_NEAR(bottom->GetComponent<engine::CameraAnchor>()->Offset().y, height + 50, 1e-3);
    engine::GameObject* banner = StandInAds()->FindChild("Banner");
    ASSERT_TRUE(banner && banner->ActiveSelf()) << "the stand-in strip is drawn";
    Shot("ads-level-with-banner");

    // Shots fly over the lifted field as ever.
    auto outcome = LevelTest::ScriptedPlayer(H(), Input(), [] { return FindInGame<GamePlay_ShootManager>(); }).PlayToTheEnd(3);
    EXPECT_GE(outcome.shots, 1);

    // The banner closes: the field goes back 0.2 s after the hide event.
    pool->CloseBanner();
    Advance(0.1);
    EXPECT_NE(field->GetGameObject()->LocalPosition().y, room->OriginalLocalPosition().y);
    Advance(0.2);
    EXPECT_NEAR(field->GetGameObject()->LocalPosition().y, room->OriginalLocalPosition().y, 1e-4);
    EXPECT_NEAR(bottom->GetComponent<engine::CameraAnchor>()->Offset().y, 50, 1e-3);
}

TEST_F(AdsInGameTest, ALifeForAnAdOnTheFailedPopupComesThroughTheStandInRewardedAd) {
    BootWithRules();
    PlayAsNewGuest();
    ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    auto info = LocalDataManager::Load_LOCAL_INFO();
    info->heart = 0;
    LocalDataManager::Save_LOCAL_INFO(info, true);

    GiveUpTheLevel();
    engine::GameObject* adButton = Popups()->GetPopupObject(PopupType::Failed)->FindInDescendants("Btn_AdsPlay");
    ASSERT_TRUE(adButton && adButton->ActiveInHierarchy()) << "no life left and a rewarded ad allowed";
    Shot("ads-failed-popup-life-for-an-ad");

    const bool effects = Preference_Manager::GetEffectSound(), music = Preference_Manager::GetBGMSound();
    ASSERT_TRUE(TapObject(adButton));
    auto pool = Voxtel::Manager::Get<AdsPoolMgr>();
    ASSERT_TRUE(StepUntilReal([this] { return FullScreenAdShows(); }))
        << "the stand-in rewarded ad covers the screen";
    EXPECT_TRUE(pool->IsShowingFullScreenAds());
    EXPECT_FALSE(AudioPlay_Manager::isMusic || AudioPlay_Manager::isEffect) << "no sound under the ad";
    EXPECT_EQ(Preference_Manager::GetBGMSound(), music) << "the player's setting is not written";
    Advance(2);
    Shot("ads-stand-in-rewarded");
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 0) << "no life before the ad was watched";

    // The countdown runs out (the reward), then the player closes the ad.
    ASSERT_TRUE(H().StepUntil([this] { return rules_->claims.size() == 1; }, 400)) << "the reward is claimed when the ad was watched";
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 1) << "the life for the ad";
    EXPECT_EQ(AudioPlay_Manager::isEffect, effects);
    EXPECT_EQ(AudioPlay_Manager::isMusic, music);
    engine::GameObject* close = StandInAds()->FindChild("FullScreen")->FindInDescendants("Btn_Close");
    ASSERT_TRUE(TapObject(close));
    H().Step(3);
    EXPECT_FALSE(StandInAds()->FindChild("FullScreen")->ActiveSelf());

    // The retry spends the life on the level again.
    ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, 0) << "spent by the retry";
    EXPECT_EQ(rules_->claims, std::vector<int>{LevelFail::kLevelFail});
}

TEST_F(AdsInGameTest, ALevelGivenUpIsFollowedOnTheMapByAnInterstitialWhenTheRulesAllowOne) {
    BootWithRules();
    rules_->quitInterstitial = true;
    PlayAsNewGuest();
    ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    GiveUpTheLevel();
    ASSERT_TRUE(TapPopupButton(PopupType::Failed, "Btn_Close"));
    ASSERT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap) && FullScreenAdShows(); }))
        << "the stand-in interstitial on the map\n" << AllErrorLines();
    EXPECT_FALSE(AudioPlay_Manager::isMusic) << "no map music under the ad";
    Advance(1);
    Shot("ads-stand-in-interstitial-on-the-map");
    ASSERT_TRUE(TapObject(StandInAds()->FindChild("FullScreen")->FindInDescendants("Btn_Close")));
    ASSERT_TRUE(StepUntilReal([this] { return !FullScreenAdShows() && !Popups()->IsLoadingPopupActive(); }));
    EXPECT_EQ(AudioPlay_Manager::isMusic, Preference_Manager::GetBGMSound());
}

// With house ads on (the stand-in's ratios at 100), the combined service asks
// the house-ad network first: the interstitial between levels is the house
// ad, in its own view, skipped and closed by touch.
TEST_F(AdsInGameTest, AHouseInterstitialComesInFrontOfMediationBetweenLevels) {
    standin_.Execute("UPDATE xp_ratios SET banner=0, interstitial=100, reward=100");
    BootWithRules();
    rules_->quitInterstitial = true;
    auto pool = Voxtel::Manager::Get<AdsPoolMgr>();
    ASSERT_TRUE(pool && pool->Combined());
    auto house = std::dynamic_pointer_cast<Voxtel::Ads::VCrossPromotionAdvertisementsService>(
        pool->Combined()->Services().front().Service);
    ASSERT_NE(house, nullptr) << "the house-ad network is asked first";
    PlayAsNewGuest();
    ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    ASSERT_TRUE(StepUntilReal([&] { return house->IsAdReady(Voxtel::Ads::AdType::Interstitial); }))
        << AllErrorLines();
    GiveUpTheLevel();
    ASSERT_TRUE(TapPopupButton(PopupType::Failed, "Btn_Close"));
    auto* views = dynamic_cast<Voxtel::CrossPromotion::UI::CrossPromotionUI*>(house->Sdk()->DataController()->GetUI());
    ASSERT_NE(views, nullptr);
    auto* view = views->Interstitial();
    ASSERT_TRUE(StepUntilReal([&] { return InScene(SceneType::WorldMap) && view->UIObject()->ActiveSelf(); }))
        << "the house interstitial on the map\n" << AllErrorLines();
    EXPECT_FALSE(FullScreenAdShows()) << "mediation is not asked";
    EXPECT_FALSE(AudioPlay_Manager::isMusic) << "no map music under the ad";
    ASSERT_TRUE(StepUntilReal([&] { return view->IsSkipShown(); }));
    Shot("ads-house-interstitial-on-the-map");
    ASSERT_TRUE(TapObject(view->SkipObject()));
    ASSERT_TRUE(view->IsCloseShown());
    ASSERT_TRUE(TapObject(view->CloseObject()));
    ASSERT_TRUE(StepUntilReal([&] { return !view->UIObject()->ActiveSelf() && !Popups()->IsLoadingPopupActive(); }));
    EXPECT_EQ(AudioPlay_Manager::isMusic, Preference_Manager::GetBGMSound());
    EXPECT_FALSE(pool->IsShowingFullScreenAds());
}

}  // namespace
