// The life store's ad button in the whole game against the stand-ins (the
// game server, the ads backend, the desktop mediation ads, the social
// service): a player without lives opens the store from the map's heart
// button, watches the ad, claims the life in the result popup, and the life
// is in the profile and the ads backend's claim and the game server's
// ad_reward report are in the stand-in's database. The button shows only
// while the offer passes; an ad closed early opens no result; a refused
// claim gives nothing; the result's close callback runs once. The steps of
// the offer, a purchase and a honey exchange arrive at the social service
// as app events, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/game/AdsDataMgr.h"
#include "ads/game/offers/ADConditionManager.h"
#include "app/popups/PopupType.h"
#include "app/registry/Manager.h"
#include "app/settings/GameStartDatas.h"
#include "data/records/TableValues.h"
#include "map/hud/BtnsSetter.h"
#include "map/camera/Camera3DScroller.h"
#include "platform/store/DesktopStorePurchasing.h"
#include "store/economy/Popup_Life_Store.h"
#include "store/purchase/PurchaseConfirmationWindow.h"
#include "support/GameBootFixture.h"

using namespace FZ2;
using Tarnwick::LocalData::LocalDataManager;

namespace {

class LifeStoreAdGameTest : public GameBootFixture {
protected:
    // A player on level `gid` with `honey` and no lives, on the world map
    // with its start-up popups closed and the ads backend's items in.
    void ToTheWorldMapWithoutLives(int gid = 10, int honey = 40) {
        BootToTitle();
        ASSERT_TRUE(StepUntilReal([this] { return !AccountUid().empty(); }));
        ASSERT_EQ(standin_.Execute("UPDATE players SET gid=?1, honey=?2", {gid, honey}), 1);
        PlayAsNewGuest();
        ASSERT_TRUE(Drained());
        Advance(2.0);
        ASSERT_TRUE(Drained());
        CloseStartupPopups();
        ASSERT_FALSE(Popups()->IsPopupOpened());
        auto data = Voxtel::Manager::Get<AdsDataMgr>();
        offers_ = Voxtel::Manager::Get<ADConditionManager>();
        ASSERT_TRUE(data && offers_);
        data->isLimitLv = false;
        ASSERT_TRUE(StepUntilReal([this] { return offers_->HasRule(AdsEventType::LIFE_SHOP); }))
            << "the offers are built from the backend's items\n" << AllErrorLines();
        SetLives(0, 0);
    }
    static void SetLives(int hearts, int unlimitedSeconds) {
        auto info = LocalDataManager::Load_LOCAL_INFO();
        info->heart = hearts;
        info->heart_unlimited_time = unlimitedSeconds;
        LocalDataManager::Save_LOCAL_INFO(info, true);
    }
    static int Lives() { return LocalDataManager::Load_LOCAL_INFO()->heart; }
    engine::GameObject* FindInScene(const char* name) {
        for (engine::GameObject* root : engine::Engine::Instance().Scenes().Active().RootObjects())
            if (root->Name() == name) return root;
            else if (auto* found = root->FindInDescendants(name)) return found;
        return nullptr;
    }
    // The map's heart button opens the life store.
    Popup_Life_Store* OpenTheLifeStore() {
        TapHud(FindInScene("Btn_Heart_Add"));
        H().Step(20);
        return Popups()->IsPopupOpened(PopupType::LifeStore) ? Popups()->GetPopup<Popup_Life_Store>(PopupType::LifeStore)
                                                             : nullptr;
    }
    size_t AdRewardReports() { return standin_.Query("SELECT id FROM requests WHERE command='ad_reward'").size(); }
    // The app events the social service holds, as "NAME" or "NAME AD_type AD_step"
    // or "NAME step" for purchases, in arrival order.
    std::vector<std::string> AppEvents() {
        std::vector<std::string> out;
        for (const auto& row : standin_.Query("SELECT event_name, params FROM social_app_events ORDER BY id")) {
            const auto params = nlohmann::json::parse(row["params"].get<std::string>());
            std::string text = row["event_name"].get<std::string>();
            if (params.contains("AD_type")) text += " " + params["AD_type"].get<std::string>() + " " + params["AD_step"].get<std::string>();
            if (params.contains("step") && params["step"].is_string()) text += " " + params["step"].get<std::string>();
            if (params.contains("spend_type")) text += " " + params["spend_type"].get<std::string>();
            out.push_back(text);
        }
        return out;
    }
    // Waits until the social service holds `count` events.
    bool AppEventsArrive(size_t count) {
        return StepUntilReal([&] { return standin_.Query("SELECT id FROM social_app_events").size() >= count; });
    }
    std::shared_ptr<ADConditionManager> offers_;
};

// The player's road: no lives, the heart button, the ad, the claim.
TEST_F(LifeStoreAdGameTest, APlayerWithoutLivesWatchesTheAdAndClaimsALife) {
    ToTheWorldMapWithoutLives();
    GameStartDatas::IsAllowAge = true;  // as when the player has passed the age gate
    auto* store = OpenTheLifeStore();
    ASSERT_TRUE(store) << "the heart button opens the life store\n" << AllErrorLines();
    EXPECT_TRUE(store->IsAdLayout());
    ASSERT_TRUE(store->btnShowAds.Get() && store->btnShowAds.Get()->ActiveInHierarchy());
    EXPECT_FALSE(store->lifeBoxBasic.Get()->ActiveSelf());
    Advance(0.6);
    Shot("store_life_store_ad_button");
    ASSERT_TRUE(TapObject(store->btnShowAds.Get()));
    CloseTheAd(6);
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::LifeAds); }))
        << "the result popup\n" << AllErrorLines();
    EXPECT_FALSE(Popups()->IsPopupOpened(PopupType::LifeStore)) << "the result replaces the store";
    EXPECT_FALSE(Popups()->IsLoadingPopupActive());
    EXPECT_EQ(Lives(), 0) << "nothing before the claim";
    Advance(0.6);
    Shot("store_life_ads_result");
    ASSERT_TRUE(TapPopupButton(PopupType::LifeAds, "Btn_Claim"));
    ASSERT_TRUE(StepUntilReal([this] { return Lives() == 1 && !Popups()->IsPopupOpened(); }))
        << "one life, every popup closed\n" << AllErrorLines();
    ASSERT_TRUE(Drained());
    auto claims = standin_.Query("SELECT granted FROM ab_claims WHERE ads_id='13'");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0]["granted"], 1) << "the ads backend granted the life";
    EXPECT_EQ(LastAdRewardId(), "1") << "the game server heard the life shop's reward";
    EXPECT_FALSE(Popups()->IsLoadingPopupActive());
    Advance(2);
    Shot("store_life_ads_claimed");

    ASSERT_TRUE(AppEventsArrive(4)) << AllErrorLines();
    const std::vector<std::string> expected = {"MOBILE_AD LIFE_SHOP OPEN_AD_WINDOW", "MOBILE_AD LIFE_SHOP WATCH_AD_START",
                                               "MOBILE_AD LIFE_SHOP WATCH_AD_FINISH", "MOBILE_AD LIFE_SHOP REPORT_AD"};
    EXPECT_EQ(AppEvents(), expected);

    // With a life the offer is closed: the basic layout, no window reported.
    ASSERT_TRUE(OpenTheLifeStore());
    EXPECT_FALSE(store->IsAdLayout());
    EXPECT_FALSE(store->btnShowAds.Get()->ActiveInHierarchy());
    EXPECT_TRUE(store->lifeBoxBasic.Get()->ActiveSelf());
    Shot("store_life_store_basic");
    H().Step(30);
    EXPECT_EQ(AppEvents().size(), expected.size());
}

// The ad button follows the offer's rule at every opening.
TEST_F(LifeStoreAdGameTest, TheAdButtonShowsOnlyWhileTheOfferPasses) {
    ToTheWorldMapWithoutLives();
    struct Row {
        const char* name;
        int hearts;
        int unlimitedSeconds;
        bool ad;
    };
    const Row rows[] = {
        {"no life, no unlimited time", 0, 0, true},
        {"one life", 1, 0, false},
        {"a full heart bar", 5, 0, false},
        {"no life but unlimited time", 0, 600, false},
        {"no life again", 0, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetLives(row.hearts, row.unlimitedSeconds);
        EXPECT_EQ(offers_->CheckCondition(AdsEventType::LIFE_SHOP), row.ad);
        auto* store = OpenTheLifeStore();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->IsAdLayout(), row.ad);
        EXPECT_EQ(store->lifeBoxAds.Get()->ActiveSelf(), row.ad);
        EXPECT_EQ(store->lifeBoxBasic.Get()->ActiveSelf(), !row.ad);
        // The prices are in the layout shown.
        const auto& shown = row.ad ? store->adOffers : store->offers;
        EXPECT_EQ(shown[0].price.Get()->Text(), std::to_string(Popup_Life_Store::PriceOf(1).value_or(-1)));
        ASSERT_TRUE(TapPopupButton(PopupType::LifeStore, "Btn_Close"));
        H().Step(20);
        EXPECT_FALSE(Popups()->IsPopupOpened(PopupType::LifeStore));
    }
}

// An ad closed before its end is a failure: no result popup, no claim.
TEST_F(LifeStoreAdGameTest, AnAdClosedEarlyOpensNoResultAndClaimsNothing) {
    ToTheWorldMapWithoutLives();
    GameStartDatas::IsAllowAge = true;
    auto* store = OpenTheLifeStore();
    ASSERT_TRUE(store && store->IsAdLayout());
    const size_t reports = AdRewardReports();
    ASSERT_TRUE(TapObject(store->btnShowAds.Get()));
    CloseTheAd(0.5);
    H().Step(60);
    EXPECT_FALSE(Popups()->IsPopupOpened(PopupType::LifeAds));
    EXPECT_TRUE(Popups()->IsPopupOpened(PopupType::LifeStore)) << "the store stays";
    EXPECT_FALSE(Popups()->IsLoadingPopupActive());
    EXPECT_EQ(Lives(), 0);
    EXPECT_TRUE(standin_.Query("SELECT id FROM ab_claims").empty());
    EXPECT_EQ(AdRewardReports(), reports);
    ASSERT_TRUE(AppEventsArrive(3));
    const std::vector<std::string> expected = {"MOBILE_AD LIFE_SHOP OPEN_AD_WINDOW", "MOBILE_AD LIFE_SHOP WATCH_AD_START",
                                               "MOBILE_AD LIFE_SHOP WATCH_AD_CLOSE"};
    EXPECT_EQ(AppEvents(), expected);
}

// A claim the ads backend refuses gives no life and reports nothing to the
// game server; the result popup stays to be closed. Its close callback
// runs once, however it closes.
TEST_F(LifeStoreAdGameTest, ARefusedClaimGivesNothingAndTheCloseCallbackRunsOnce) {
    ToTheWorldMapWithoutLives();
    auto* store = OpenTheLifeStore();
    ASSERT_TRUE(store && store->IsAdLayout());
    ASSERT_TRUE(TapObject(store->btnShowAds.Get()));
    CloseTheAd(6);
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::LifeAds); })) << AllErrorLines();
    const size_t reports = AdRewardReports();
    ASSERT_TRUE(standin_.ArmFault("http:503", 1, "ads_reward"));
    ASSERT_TRUE(TapPopupButton(PopupType::LifeAds, "Btn_Claim"));
    ASSERT_TRUE(StepUntilReal([this] { return !Popups()->IsLoadingPopupActive(); })) << AllErrorLines();
    H().Step(30);
    EXPECT_EQ(Lives(), 0) << "a refused claim gives nothing";
    EXPECT_EQ(AdRewardReports(), reports) << "nothing to report";
    EXPECT_TRUE(Popups()->IsPopupOpened(PopupType::SimpleMsg)) << "the player is told";
    Shot("store_life_ads_refused");
    ASSERT_TRUE(TapPopupButton(PopupType::SimpleMsg, "Btn_Yes"));
    H().Step(20);
    EXPECT_TRUE(Popups()->IsPopupOpened(PopupType::LifeAds)) << "the result was under the message";
    ASSERT_TRUE(TapPopupButton(PopupType::LifeAds, "Btn_Close"));
    H().Step(20);
    EXPECT_FALSE(Popups()->IsPopupOpened(PopupType::LifeAds));

    // Opened with a close callback: the claim closes every popup, and the
    // callback runs once, not again when the popups are closed once more.
    SetLives(0, 0);
    int closed = 0;
    Popups()->TurnOn(PopupType::LifeAds, PopupPayload([&closed] { ++closed; }));
    H().Step(10);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::LifeAds));
    ASSERT_TRUE(TapPopupButton(PopupType::LifeAds, "Btn_Claim"));
    ASSERT_TRUE(TapPopupButton(PopupType::LifeAds, "Btn_Claim")) << "a second tap while claiming";
    ASSERT_TRUE(StepUntilReal([this] { return !Popups()->IsPopupOpened(PopupType::LifeAds); })) << AllErrorLines();
    Popups()->TurnOffAll(true);
    H().Step(10);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Lives(), 1) << "one claim, one life";
    EXPECT_EQ(AdRewardReports(), reports + 1);
}

// A purchase and an offer, as the social service hears them, in order.
TEST_F(LifeStoreAdGameTest, APurchaseAndAnOfferArriveAsAppEventsInOrder) {
    ToTheWorldMapWithoutLives(10, 200);
    GameStartDatas::IsAllowAge = true;
    // A honey pack from the honey store, through the desktop store's window.
    BtnsSetter::OnHoneyAdd();
    H().Step(20);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::HoneyStore));
    auto* pack = Popups()->GetPopupObject(PopupType::HoneyStore)->FindInDescendants("Honey_1");
    ASSERT_TRUE(pack);
    const std::string product = [] {
        auto table = LocalDataManager::LoadHoneyPriceData();
        return table && table->List && !table->List->empty() ? (*table->List)[0]->ProductId.value_or("") : std::string();
    }();
    ASSERT_TRUE(TapObject(pack->FindInDescendants("Btn_Buy")));
    ASSERT_TRUE(AppEventsArrive(1));
    engine::GameObject* layer = Popups()->LayerObject();
    engine::GameObject* window = layer ? layer->FindInDescendants(IAP::PurchaseConfirmationWindow::kObjectName) : nullptr;
    ASSERT_TRUE(window) << "the desktop store asks the player to confirm";
    ASSERT_TRUE(TapObject(window->FindInDescendants("Btn_Buy")));
    ASSERT_TRUE(Drained());
    ASSERT_TRUE(AppEventsArrive(4)) << AllErrorLines();
    ASSERT_TRUE(TapPopupButton(PopupType::HoneyStore, "Btn_Close"));
    H().Step(20);
    Popups()->TurnOffAll(false);
    H().Step(10);

    // Lives for honey: the exchange spends honey.
    SetLives(0, 0);
    auto* store = OpenTheLifeStore();
    ASSERT_TRUE(store && store->IsAdLayout());
    ASSERT_TRUE(TapPopupButton(PopupType::LifeStore, "Btn_Ads_5Lives"));
    ASSERT_TRUE(Drained());
    ASSERT_TRUE(AppEventsArrive(6)) << AllErrorLines();

    const std::vector<std::string> all = AppEvents();
    ASSERT_GE(all.size(), 6u);
    EXPECT_EQ(all[0], "MOBILE_PURCHASE click_purchase");
    // The store's answer and the confirmation sent to the game server go
    // out in one frame: either may arrive first.
    std::vector<std::string> charged = {all[1], all[2]};
    std::sort(charged.begin(), charged.end());
    EXPECT_EQ(charged, (std::vector<std::string>{"MOBILE_PURCHASE purchase end", "MOBILE_PURCHASE request_unconsumed_item"}));
    EXPECT_EQ(all[3], "MOBILE_PURCHASE recieve_item");
    EXPECT_EQ(all[4], "MOBILE_AD LIFE_SHOP OPEN_AD_WINDOW");
    EXPECT_EQ(all[5], "MOBILE_SPEND_HONEY item");
    // The keys and values as sent, with the common ones after.
    auto rows = standin_.Query("SELECT params FROM social_app_events WHERE event_name='MOBILE_SPEND_HONEY'");
    ASSERT_EQ(rows.size(), 1u);
    const auto spend = nlohmann::ordered_json::parse(rows[0]["params"].get<std::string>());
    std::vector<std::string> keys;
    for (auto it = spend.begin(); it != spend.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"spend_type", "sped_honey_count", "is_first_login", "is_payed_user",
                                              "clear_level", "current_honey"}));
    EXPECT_EQ(spend["sped_honey_count"], Popup_Life_Store::PriceOf(1).value_or(-1));
    rows = standin_.Query("SELECT params FROM social_app_events WHERE event_name='MOBILE_PURCHASE' ORDER BY id LIMIT 1");
    const auto click = nlohmann::ordered_json::parse(rows[0]["params"].get<std::string>());
    EXPECT_EQ(click["product_id"], product);
    EXPECT_EQ(click["pruchase_result"], "none");
}

}  // namespace
