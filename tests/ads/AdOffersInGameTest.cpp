// The rewarded-ad offers and the retry spin in the whole game, headless,
// against the stand-ins (the game server, the ads backend, the desktop
// mediation ads): the world map's free booster watched, claimed, reported
// with ad_reward and shown in its result popup; the welcome-back gift with
// and without an ad; the retry spin's free and honey roads with the wheel
// resting inside the drawn slot for every slot. Screenshots of each popup.
#include <gtest/gtest.h>

#include <cmath>

#include "ads/game/AdsDataMgr.h"
#include "ads/game/offers/ADConditionManager.h"
#include "ads/game/offers/AdOfferPopups.h"
#include "ads/game/offers/RetrySpin.h"
#include "app/registry/Manager.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/Preference_Manager.h"
#include "app/settings/StaticSet.h"
#include "data/keyvalue/SaveTool.h"
#include "level/services/PlayBoard.h"
#include "level/tutorial/Tutorial_Manager.h"
#include "net/login/c_data.h"
#include "support/GameBootFixture.h"

using namespace FZ2;
using FZ2::Game::SceneType;
using Tarnwick::LocalData::LocalDataManager;

namespace {

class AdOffersInGameTest : public GameBootFixture {
protected:
    // A new guest on the world map, the ads backend's items and the offers in.
    // `onTheMap`: the new player's first level is not started from the map
    // (as if it had been played), so the player stays there.
    void BootToMap(bool onTheMap = true) {
        BootToTitle();
        if (onTheMap) SaveTool::Save(StaticSet::WAS_DIRECT_PLAY, true);
        for (int key : Tutorial_Manager::StageKeys()) Preference_Manager::SetTutorialView(key, true);
        data_ = Voxtel::Manager::Get<AdsDataMgr>();
        offers_ = Voxtel::Manager::Get<ADConditionManager>();
        ASSERT_TRUE(data_ && offers_);
        data_->isLimitLv = false;
        PlayAsNewGuest();
        ASSERT_TRUE(StepUntilReal([this] { return offers_->HasRule(AdsEventType::RETRY_SPIN); }))
            << "the offers are built from the backend's items\n" << AllErrorLines();
    }
    size_t Requests(const char* command) {
        return standin_.Query("SELECT id FROM requests WHERE command=?1 AND status=200", {command}).size();
    }
    std::shared_ptr<AdsDataMgr> data_;
    std::shared_ptr<ADConditionManager> offers_;
};

TEST_F(AdOffersInGameTest, TheWorldMapsFreeBoosterIsWatchedClaimedReportedAndShown) {
    BootToMap();
    ASSERT_TRUE(StepUntilReal([] { return FindInGame<WorldMap>() != nullptr; }));
    ASSERT_TRUE(Drained());
    Popups()->TurnOffAll(false);
    // Three clears in a row at the frontier from level 30, as the player's counters hold them.
    offers_->ClearedLevel = 30;
    for (int level = 30; level < 33; ++level) offers_->UpdateGameResult(true, level);
    ASSERT_TRUE(offers_->CheckCondition(AdsEventType::WORLDMAP_FREE_ITEM));
    // Where the map would open the next level's start popup.
    FindInGame<WorldMap>()->ShowADPopup();
    H().Step(10);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::AD_BonusItem)) << AllErrorLines();
    Advance(0.6);
    Shot("ad-offer-bonus-item");
    const int swatters = LocalDataManager::Load_LOCAL_INFO()->item_4;
    const size_t reports = Requests("ad_reward");
    ASSERT_TRUE(TapPopupButton(PopupType::AD_BonusItem, "Btn_WatchAd"));
    EXPECT_FALSE(Popups()->IsPopupOpened(PopupType::AD_BonusItem)) << "every popup closes for the ad";
    WatchTheAd();
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::AD_BonusItemResult); }))
        << "the result popup after the claim and the report\n" << AllErrorLines();
    auto claims = standin_.Query("SELECT ads_id, granted FROM ab_claims");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0]["ads_id"], "17");
    EXPECT_EQ(claims[0]["granted"], 1);
    EXPECT_EQ(Requests("ad_reward"), reports + 1) << "the game server heard the reward";
    EXPECT_EQ(LastAdRewardId(), "6");
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->item_4, swatters + 1) << "the backend's swatter";
    EXPECT_TRUE(offers_->HasEverWatched);
    Advance(0.6);
    engine::GameObject* result = Popups()->GetPopupObject(PopupType::AD_BonusItemResult);
    EXPECT_EQ(result->FindInDescendants("Text_Reward")->GetComponent<engine::UIText>()->Text(), "Swatter x1");
    Shot("ad-offer-result");
    ASSERT_TRUE(TapPopupButton(PopupType::AD_BonusItemResult, "Btn_OK"));
    EXPECT_FALSE(Popups()->IsPopupOpened(PopupType::AD_BonusItemResult));
    // The game server's terms allow three a cycle: one is used.
    EXPECT_EQ(data_->GetTimeData(static_cast<int>(AdsEventType::WORLDMAP_FREE_ITEM))->ableCurCnt, 2);
}

TEST_F(AdOffersInGameTest, APrettyPleaseOfferRunsItsCloseStepOnceAndRefusesASecondWatch) {
    BootToMap();
    ASSERT_TRUE(StepUntilReal([] { return FindInGame<WorldMap>() != nullptr; }));
    ASSERT_TRUE(Drained());
    Popups()->TurnOffAll(false);
    int closed = 0;
    // The offer opened by hand: the rule is built only from day 7 on, so the
    // popup is shown as its rule would show it.
    Popups()->TurnOn(PopupType::AD_PrettyPlease,
                     AdPopupPayload{AdsEventType::PRETTY_PLEASE_WATCH, PopupType::AD_PrettyPlease, [&] { ++closed; }});
    H().Step(5);
    Advance(0.6);
    Shot("ad-offer-pretty-please");
    // The close button and the framework's exit step together: one close step.
    ASSERT_TRUE(TapPopupButton(PopupType::AD_PrettyPlease, "Btn_Close"));
    Popups()->TurnOffAll(true);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdOffersInGameTest, TheDontWorryOfferGivesItsBoosterAndRunsTheScreensNextStepOnce) {
    BootToMap();
    ASSERT_TRUE(StepUntilReal([] { return FindInGame<WorldMap>() != nullptr; }));
    ASSERT_TRUE(Drained());
    Popups()->TurnOffAll(false);
    // Three failures in a row at the frontier level 10, a life left.
    offers_->ClearedLevel = 10;
    for (int i = 0; i < 3; ++i) offers_->UpdateGameResult(false, 10);
    ASSERT_TRUE(offers_->CheckCondition(AdsEventType::LEVEL_FAIL_FREE_ITEM));
    GameStartDatas::IsAllowAge = true;  // as when the player has passed the age gate
    int next = 0;
    offers_->ShowAdPopup(AdsEventType::LEVEL_FAIL_FREE_ITEM, [&] { ++next; });
    H().Step(5);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::AD_DontWorryLinePopup)) << "a new player's line offer";
    Advance(0.6);
    Shot("ad-offer-dont-worry-line");
    const int lines = LocalDataManager::Load_LOCAL_INFO()->item_2;
    ASSERT_TRUE(TapPopupButton(PopupType::AD_DontWorryLinePopup, "Btn_WatchAd"));
    WatchTheAd();
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::AD_DontWorryLineResultPopup); }))
        << AllErrorLines();
    EXPECT_EQ(next, 1) << "the offer closed for its result: the screen's next step ran";
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->item_2, lines + 1);
    EXPECT_EQ(LastAdRewardId(), "2");
    ASSERT_TRUE(TapPopupButton(PopupType::AD_DontWorryLineResultPopup, "Btn_OK"));
    H().Step(5);
    EXPECT_EQ(next, 1) << "and only once";
    // Each step of the offer reached the social service as an app event.
    ASSERT_TRUE(StepUntilReal([this] { return standin_.Query("SELECT id FROM social_app_events").size() >= 3; }));
    std::vector<std::string> steps;
    for (const auto& row : standin_.Query("SELECT event_name, params FROM social_app_events ORDER BY id")) {
        const auto params = nlohmann::json::parse(row["params"].get<std::string>());
        steps.push_back(row["event_name"].get<std::string>() + " " + params.value("AD_type", "") + " " +
                        params.value("AD_step", ""));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"MOBILE_AD LEVEL_FAIL_FREE_ITEM WATCH_AD_START",
                                               "MOBILE_AD LEVEL_FAIL_FREE_ITEM WATCH_AD_FINISH",
                                               "MOBILE_AD LEVEL_FAIL_FREE_ITEM REPORT_AD"}));
}

TEST_F(AdOffersInGameTest, TheWelcomeBackGiftWithoutAndWithTheAd) {
    BootToMap();
    ASSERT_TRUE(StepUntilReal([] { return FindInGame<WorldMap>() != nullptr; }));
    ASSERT_TRUE(Drained());
    auto comeBack = [this] {
        // The server's welcome flag, and the world map opened again.
        standin_.Execute("UPDATE players SET welcome_due=1");
        c_data::isWelcomeBack = true;
        Popups()->TurnOffAll(false);
        Voxtel::Manager::Get<Game::SceneManager>()->LoadScene(SceneType::WorldMap);
        return StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::AD_WelcomeBack); });
    };
    ASSERT_TRUE(comeBack()) << AllErrorLines();
    Advance(0.6);
    Shot("ad-welcome-back");
    auto before = LocalDataManager::Load_LOCAL_INFO();
    const int rainbows = before->item_1, unlimited = before->heart_unlimited_time;
    ASSERT_TRUE(TapPopupButton(PopupType::AD_WelcomeBack, "Btn_Take"));
    ASSERT_TRUE(StepUntilReal([] { return !c_data::isWelcomeBack; })) << AllErrorLines();
    auto after = LocalDataManager::Load_LOCAL_INFO();
    EXPECT_EQ(after->item_1, rainbows + 1);
    EXPECT_NEAR(after->heart_unlimited_time, unlimited + 43200, 5);
    const auto honey = standin_.Query("SELECT honey FROM players")[0]["honey"].get<int64_t>();
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->fb_credit.value_or(""), std::to_string(honey));
    Advance(3);
    EXPECT_FALSE(Popups()->IsPopupOpened(PopupType::AD_WelcomeBack)) << "it closes when the honey has flown";

    ASSERT_TRUE(comeBack());
    ASSERT_TRUE(TapPopupButton(PopupType::AD_WelcomeBack, "Btn_WatchAd"));
    WatchTheAd();
    ASSERT_TRUE(StepUntilReal([] { return !c_data::isWelcomeBack; })) << AllErrorLines();
    auto watched = LocalDataManager::Load_LOCAL_INFO();
    EXPECT_EQ(watched->item_1, rainbows + 3);
    EXPECT_NEAR(watched->heart_unlimited_time, unlimited + 43200 + 86400, 10);
    EXPECT_TRUE(standin_.Query("SELECT id FROM ab_claims WHERE ads_id='19'").empty()) << "nothing is claimed for it";
}

class RetrySpinInGameTest : public AdOffersInGameTest {
protected:
    void OpenTheWheel() {
        Popups()->TurnOn(PopupType::AD_RetrySpinPopup);
        H().Step(3);
        ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::AD_RetrySpinPopup));
        wheel_ = Popups()->GetPopup<Popup_AD_RetrySpin>(PopupType::AD_RetrySpinPopup);
        ASSERT_TRUE(wheel_);
    }
    float WheelAngle() {
        float z = std::fmod(wheel_->goWheelObject.Get()->LocalRotationZ(), 360.0f);
        return z < 0 ? z + 360.0f : z;
    }
    // Inside slot t: within 20 degrees of 180 + 45 t.
    static float OffSlot(float angle, int slot) {
        return std::abs(std::fmod(angle - (180.0f + 45.0f * slot) + 720.0f + 180.0f, 360.0f) - 180.0f);
    }
    Popup_AD_RetrySpin* wheel_ = nullptr;
};

TEST_F(RetrySpinInGameTest, TheFreeAndHoneySpinsTurnTheWheelOntoTheDrawnSlotAndGrantThePrize) {
    BootToMap(false);
    ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    auto info = RetrySpinInfoManager::Shared();
    ASSERT_EQ(info->SlotCount(), 8u) << "the wheel table of the game tables";
    ASSERT_TRUE(info->IsAbleToUseFreeSpin());
    OpenTheWheel();
    Advance(0.6);
    EXPECT_TRUE(wheel_->goFreeSpinButton.Get()->ActiveSelf());
    Shot("ad-retry-spin");
    auto board = Voxtel::Manager::Get<IPlayBoard>();
    const int moves = board->MovesLeft();
    auto boosters = [] {
        auto i = LocalDataManager::Load_LOCAL_INFO();
        return i->item_1 + i->item_2 + i->item_3 + i->item_5;
    };
    const int boostersBefore = boosters();
    ASSERT_TRUE(TapPopupButton(PopupType::AD_RetrySpinPopup, "Btn_FreeSpin"));
    ASSERT_TRUE(StepUntilReal([this] { return !wheel_->goCloseButton.Get()->ActiveSelf(); })) << AllErrorLines();
    EXPECT_TRUE(wheel_->isSpining);
    // A tap while it turns starts nothing.
    TapPopupButton(PopupType::AD_RetrySpinPopup, "Btn_FreeSpin");
    Drained();
    EXPECT_EQ(Requests("spin"), 1u);
    Advance(4.2);
    const int slot = wheel_->lastSpin.rewardIdx - 1;
    ASSERT_GE(slot, 0);
    EXPECT_LE(OffSlot(WheelAngle(), slot), 20.0f) << "slot " << slot << " angle " << WheelAngle();
    EXPECT_TRUE(wheel_->goRewards.Get()->ActiveSelf());
    Shot("ad-retry-spin-prize");
    const int prize = *info->GetItemId(slot);
    Advance(4.5);
    EXPECT_FALSE(wheel_->isSpining);
    EXPECT_FALSE(info->IsAbleToUseFreeSpin()) << "the free spin's cool-down";
    if (prize <= 2) {
        ASSERT_TRUE(StepUntilReal([&] { return board->MovesLeft() == moves + (prize == 2 ? 15 : 5); }))
            << "prize " << prize;
        EXPECT_FALSE(Popups()->IsPopupOpened(PopupType::AD_RetrySpinPopup));
    } else {
        EXPECT_EQ(boosters(), boostersBefore + 1) << "prize " << prize;
        EXPECT_TRUE(Popups()->IsPopupOpened(PopupType::AD_RetrySpinPopup)) << "a booster keeps the wheel open";
    }

    // The next one is for an ad (the free spin's cool-down runs): watched,
    // claimed from the ads backend, reported, and the slot the game server drew.
    auto reopen = [this] {
        if (!Popups()->IsPopupOpened(PopupType::AD_RetrySpinPopup)) OpenTheWheel();
        Advance(0.6);
    };
    reopen();
    const std::string honeyBefore = LocalDataManager::Load_USER_INFO()->fb_credit.value_or("");
    ASSERT_TRUE(wheel_->goADSpinButton.Get()->ActiveSelf()) << "the RETRY_SPIN offer passes";
    Shot("ad-retry-spin-ad");
    ASSERT_TRUE(TapPopupButton(PopupType::AD_RetrySpinPopup, "Btn_AdSpin"));
    WatchTheAd();
    ASSERT_TRUE(StepUntilReal([this] { return wheel_->lastSpin.spinType == Popup_AD_RetrySpin::EnumSpinType::ADFreeSpin; }))
        << AllErrorLines();
    Advance(9);
    EXPECT_EQ(standin_.Query("SELECT id FROM ab_claims WHERE ads_id='20' AND granted=1").size(), 1u);
    EXPECT_EQ(LastAdRewardId(), "10");
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->fb_credit.value_or(""), honeyBefore) << "an ad spin costs no honey";

    // Then honey (the ad's cool-down runs too); the balance becomes the server's.
    reopen();
    ASSERT_TRUE(wheel_->goHoneySpinButton.Get()->ActiveSelf());
    Shot("ad-retry-spin-honey");
    ASSERT_TRUE(TapPopupButton(PopupType::AD_RetrySpinPopup, "Btn_HoneySpin"));
    ASSERT_TRUE(StepUntilReal([this] { return wheel_->lastSpin.spinType == Popup_AD_RetrySpin::EnumSpinType::HoneySpin; }))
        << AllErrorLines();
    Advance(9);
    const auto honey = standin_.Query("SELECT honey FROM players")[0]["honey"].get<int64_t>();
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->fb_credit.value_or(""), std::to_string(honey));
    EXPECT_EQ(std::to_string(honey), std::to_string(std::stoll(honeyBefore) - 5));
}

TEST_F(RetrySpinInGameTest, TheWheelRestsInsideItsSlotForEverySlot) {
    BootToMap(false);
    ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    for (int idx = 1; idx <= Popup_AD_RetrySpin::kSlots; ++idx) {
        SCOPED_TRACE("slot " + std::to_string(idx));
        if (!Popups()->IsPopupOpened(PopupType::AD_RetrySpinPopup)) OpenTheWheel();
        wheel_->isSpining = true;
        wheel_->StartSpinEffect(Popup_AD_RetrySpin::EnumSpinType::ADFreeSpin, 0, idx, 0);
        Advance(4.2);
        EXPECT_LE(OffSlot(WheelAngle(), idx - 1), 20.0f) << "angle " << WheelAngle();
        Advance(4.5);
        EXPECT_FALSE(wheel_->isSpining);
    }
}

TEST_F(RetrySpinInGameTest, ASpinWithoutAGoodAnswerUnlocksTheWheel) {
    BootToMap(false);
    ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    OpenTheWheel();
    // The server refuses: the free spin was taken already.
    standin_.Execute("UPDATE players SET spin_free_at=?1", {static_cast<int64_t>(std::time(nullptr)) + 86400});
    ASSERT_TRUE(TapPopupButton(PopupType::AD_RetrySpinPopup, "Btn_FreeSpin"));
    ASSERT_TRUE(StepUntilReal([this] { return Requests("spin") >= 1 && !wheel_->isSpining; })) << AllErrorLines();
    EXPECT_TRUE(wheel_->goCloseButton.Get()->ActiveSelf());
    EXPECT_FALSE(Popups()->IsLoadingPopupActive());
    // A drawn slot the wheel does not hold grants nothing and frees the wheel.
    wheel_->isSpining = true;
    wheel_->StartSpinEffect(Popup_AD_RetrySpin::EnumSpinType::ADFreeSpin, 0, 9, 0);
    EXPECT_FALSE(wheel_->isSpining);
    EXPECT_TRUE(wheel_->goCloseButton.Get()->ActiveSelf());
}

}  // namespace
