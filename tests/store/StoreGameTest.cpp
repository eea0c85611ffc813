// The store as a player meets it, in the whole game against the stand-in
// server and its store service: a honey pack bought from the honey store
// through the desktop store's confirmation window, a purchase whose game is
// killed before the server's answer, the token store's countdown, the
// daily bonus and the life store, the daily spin from its map button, the
// honey for an ad and the token store's reset by an ad; and a look at every
// store popup.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ads/game/AdsDataMgr.h"
#include "app/popups/PopupType.h"
#include "app/registry/Manager.h"
#include "app/settings/GameStartDatas.h"
#include "data/records/TableValues.h"
#include "engine/core/Files.h"
#include "map/hud/BtnsSetter.h"
#include "platform/store/DesktopStorePurchasing.h"
#include "store/economy/OfferPopups.h"
#include "store/economy/Popup_Honey_Store.h"
#include "store/economy/Popup_Life_Store.h"
#include "store/economy/Popup_TokenExchangeStore.h"
#include "store/economy/TokenShopInfoManager.h"
#include "store/purchase/IAPManager.h"
#include "store/purchase/PurchaseConfirmationWindow.h"
#include "support/GameBootFixture.h"

using namespace FZ2;
using Tarnwick::LocalData::LocalDataManager;
using FZ2::Game::SceneType;

namespace {

class StoreGameTest : public GameBootFixture {
protected:
    int SavedHoney() {
        auto info = LocalDataManager::Load_USER_INFO();
        return info ? Tarnwick::LocalData::TryParseInt(info->fb_credit.value_or("")).value_or(-1) : -1;
    }
    int ServerHoney() {
        auto rows = standin_.Query("SELECT honey FROM players");
        return rows.size() == 1 ? rows[0]["honey"].get<int>() : -1;
    }
    int ServerPurchases() { return static_cast<int>(standin_.Query("SELECT sid FROM purchases").size()); }

    // A player on level `gid` with `honey`, on the world map with its
    // start-up popups closed (the daily bonus collected).
    void ToTheWorldMap(int gid, int honey) {
        BootToTitle();
        ASSERT_TRUE(StepUntilReal([this] { return !AccountUid().empty(); }));
        ASSERT_EQ(standin_.Execute("UPDATE players SET gid=?1, honey=?2", {gid, honey}), 1);
        PlayAsNewGuest();
        ASSERT_TRUE(Drained());
        Advance(2.0);
        ASSERT_TRUE(Drained());
        CloseStartUpPopups();
    }
    void CloseStartUpPopups() {
        for (int i = 0; i < 6 && Popups()->IsPopupOpened(); ++i) {
            const PopupType open = Popups()->GetCurrentPopupType();
            if (open == PopupType::DailyBonus && TapPopupButton(open, "btnOpen")) {
                ASSERT_TRUE(Drained());
                H().Step(30);
            }
            if (!TapPopupButton(open, "Btn_Close") && !TapPopupButton(open, "Btn_OK")) break;
            H().Step(30);
        }
        ASSERT_FALSE(Popups()->IsPopupOpened()) << static_cast<int>(Popups()->GetCurrentPopupType());
    }
    // Opens the honey store from the top bar and taps the first honey pack.
    void TapFirstHoneyPack() {
        BtnsSetter::OnHoneyAdd();
        H().Step(20);
        ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::HoneyStore));
        auto* pack = Popups()->GetPopupObject(PopupType::HoneyStore)->FindInDescendants("Honey_1");
        ASSERT_TRUE(pack);
        ASSERT_TRUE(TapObject(pack->FindInDescendants("Btn_Buy")));
        ASSERT_TRUE(ConfirmationWindow()) << "the desktop store asks the player to confirm";
    }
    static int FirstPackHoney() {
        auto table = LocalDataManager::LoadHoneyPriceData();
        return table && table->List && !table->List->empty()
                   ? Tarnwick::LocalData::TryParseInt((*table->List)[0]->Honey.value_or("")).value_or(0)
                   : 0;
    }
    // The store's and the purchase's log lines so far (for failure messages).
    std::string StoreLines() {
        std::string out;
        for (const auto& line : H().Log().Lines())
            if (line.text.find("store") != std::string::npos || line.text.find("Purchase") != std::string::npos ||
                line.text.find("IAP") != std::string::npos)
                out += line.text + "\n";
        return out;
    }
    static bool Outstanding() { return engine::DataFolder::Exists(IAP::PurchaseConsumeManager::FileName()); }

    // The ads backend's items have arrived, and rewarded ads are on for a
    // new player (the developer console's switch lifts the level limit).
    void AdsReady() {
        auto data = Voxtel::Manager::Get<AdsDataMgr>();
        ASSERT_TRUE(data);
        data->isLimitLv = false;
        ASSERT_TRUE(StepUntilReal([&] { return data->IsEnableResData(); })) << AllErrorLines();
    }
    auto Claims(int adsId) {
        return standin_.Query("SELECT granted FROM ab_claims WHERE ads_id=?1", {std::to_string(adsId)});
    }
};

TEST_F(StoreGameTest, AHoneyPackBoughtInTheHoneyStoreReachesTheProfileAndTheServer) {
    ToTheWorldMap(10, 40);
    ASSERT_EQ(SavedHoney(), 40);
    TapFirstHoneyPack();
    H().Step(5);
    Shot("store_purchase_confirmation");
    // Cancel first: nothing is charged.
    ASSERT_TRUE(TapObject(ConfirmationWindow()->FindInDescendants("Btn_Cancel")));
    H().Step(10);
    EXPECT_FALSE(ConfirmationWindow());
    EXPECT_FALSE(Popups()->IsLoadingPopupActive()) << "a cancelled purchase closes the loading popup";
    EXPECT_TRUE(standin_.Query("SELECT order_id FROM store_orders").empty());

    const int pack = FirstPackHoney();
    ASSERT_GT(pack, 0);
    auto* pack1 = Popups()->GetPopupObject(PopupType::HoneyStore)->FindInDescendants("Honey_1");
    ASSERT_TRUE(TapObject(pack1->FindInDescendants("Btn_Buy")));
    ASSERT_TRUE(TapObject(ConfirmationWindow()->FindInDescendants("Btn_Buy")));
    ASSERT_TRUE(StepUntilReal([&] { return SavedHoney() == 40 + pack && !Outstanding(); })) << StoreLines();
    ASSERT_TRUE(Drained());
    EXPECT_EQ(ServerHoney(), 40 + pack) << "the server's database holds the new honey";
    EXPECT_EQ(ServerPurchases(), 1);
    EXPECT_EQ(standin_.Query("SELECT order_id FROM store_orders").size(), 1u);
    EXPECT_TRUE(platform::DesktopStorePurchasing::LoadUnfinished().empty()) << "the transaction is finished";
    auto form = standin_.Query("SELECT form FROM requests WHERE command='buy_credit'");
    ASSERT_EQ(form.size(), 1u);
    EXPECT_NE(form[0]["form"].get<std::string>().find("\"is_retry\""), std::string::npos);
    H().Step(30);
    EXPECT_FALSE(Popups()->IsLoadingPopupActive());
    EXPECT_TRUE(Popups()->IsPopupOpened(PopupType::HoneyStore)) << "the store stays open after a purchase";
    EXPECT_EQ(AllErrorLines(), "");
}

// The game is killed while its confirmation is out: the purchase is on disk
// and the store's transaction unfinished; the next run sends it again and
// the honey arrives exactly once, whether the server had applied the first
// request (its answer was lost) or never got it.
TEST_F(StoreGameTest, APurchaseKilledBeforeTheServersAnswerArrivesOnceAfterTheRestart) {
    struct Case {
        const char* name;
        const char* fault;
    };
    const Case cases[] = {{"the answer was lost", "slow:3000"}, {"the server never got it", "drop"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) != cases[0].name) {
            Shutdown();
            ASSERT_EQ(standin_.Execute("DELETE FROM accounts"), 1);
            std::filesystem::remove_all(folder_.Path());
            std::filesystem::create_directories(folder_.Path());
        }
        ToTheWorldMap(10, 40);
        const int pack = FirstPackHoney();
        TapFirstHoneyPack();
        ASSERT_TRUE(standin_.ArmFault(c.fault, 5, "buy_credit"));
        ASSERT_TRUE(TapObject(ConfirmationWindow()->FindInDescendants("Btn_Buy")));
        ASSERT_TRUE(StepUntilReal([] { return Outstanding(); })) << "the purchase is written down first\n" << StoreLines();
        EXPECT_EQ(platform::DesktopStorePurchasing::LoadUnfinished().size(), 1u) << "and left unfinished in the store";
        H().Step(3);
        Shutdown();  // killed
        // The slow server may apply the first request after the game is gone.
        std::this_thread::sleep_for(std::chrono::milliseconds(3500));
        ASSERT_TRUE(standin_.ClearFaults());

        BootToTitle();
        ASSERT_EQ(PlayButton()->playText.Get()->Text(), "Play");
        ASSERT_TRUE(TapObject(PlayButton()->GetGameObject()));
        ASSERT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap); })) << AllErrorLines();
        ASSERT_TRUE(StepUntilReal([] { return !Outstanding(); })) << "the next run confirms it" << AllErrorLines();
        ASSERT_TRUE(Drained());
        EXPECT_EQ(ServerHoney(), 40 + pack) << "credited once";
        EXPECT_EQ(ServerPurchases(), 1);
        EXPECT_EQ(SavedHoney(), 40 + pack);
        EXPECT_TRUE(platform::DesktopStorePurchasing::LoadUnfinished().empty());
        auto sent = standin_.Query("SELECT status FROM requests WHERE command='buy_credit' AND status=200");
        EXPECT_GE(sent.size(), 1u);
    }
}

TEST_F(StoreGameTest, TheTokenStoresDailyDealCountsDownOnTheGameClock) {
    ToTheWorldMap(10, 40);
    ASSERT_EQ(standin_.Execute("UPDATE players SET ticket=30"), 1);
    auto info = LocalDataManager::Load_USER_INFO();
    info->ticket = 30;
    LocalDataManager::Save_USER_INFO(info);
    auto shop = GameDataManager::TokenShopInfo();
    ASSERT_TRUE(shop->IsOpened()) << "the game info opened the token shop";
    ASSERT_TRUE(Popups()->TurnOn(PopupType::TokenExchangePopup));
    H().Step(30);
    auto* popup = Popups()->GetPopup<Popup_TokenExchangeStore>(PopupType::TokenExchangePopup);
    ASSERT_TRUE(popup);
    auto timer = [&] { return popup->textDailyDealTimer.Get()->Text(); };
    EXPECT_EQ(timer(), "00:00:00") << "the daily deal is buyable";
    Shot("store_token_exchange");
    const auto* deal = shop->GetRewardInfo(1);
    ASSERT_TRUE(deal);
    const int price = deal->token_price;
    const auto before = *LocalDataManager::Load_LOCAL_INFO();
    ASSERT_TRUE(TapObject(popup->buttonDailyDealPurchase.Get()));
    ASSERT_TRUE(Drained());
    H().Step(5);
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->ticket, 30 - price) << "the server's token count";
    const auto after = *LocalDataManager::Load_LOCAL_INFO();
    EXPECT_EQ(after.item_5, before.item_5 + deal->sale_item1_cnt);
    EXPECT_EQ(after.heart_unlimited_time, before.heart_unlimited_time + deal->sale_item2_cnt * 3600);
    const int64_t left = static_cast<int64_t>(shop->DailyPurchaseTimeLeft());
    ASSERT_GT(left, 3600);
    // The label is printed once a second: it shows now or a second ago.
    auto shows = [&](int64_t seconds) {
        return timer() == Popup_TokenExchangeStore::FormatTimeLeft(seconds) ||
               timer() == Popup_TokenExchangeStore::FormatTimeLeft(seconds + 1);
    };
    EXPECT_TRUE(shows(left)) << timer();
    EXPECT_TRUE(popup->soldOutImg.Get()->ActiveSelf());
    // Ten minutes on, by the game's clock.
    H().SetWallClock(StoreUtcNow() + 600.0);
    Advance(1.5);
    EXPECT_TRUE(shows(static_cast<int64_t>(shop->DailyPurchaseTimeLeft()))) << timer();
    EXPECT_LE(shop->DailyPurchaseTimeLeft(), static_cast<double>(left - 599));
    // The rest of the cool-down: the deal can be bought again.
    H().SetWallClock(StoreUtcNow() + static_cast<double>(left));
    H().Step(90);
    EXPECT_EQ(timer(), "00:00:00");
    EXPECT_FALSE(popup->soldOutImg.Get()->ActiveSelf());
    EXPECT_TRUE(popup->buttonDailyDealPurchase.Get()->ActiveSelf());
}

TEST_F(StoreGameTest, TheDailyBonusShowsItsCycleAndGrantsWhatTheServerSays) {
    BootToTitle();
    ASSERT_TRUE(StepUntilReal([this] { return !AccountUid().empty(); }));
    ASSERT_EQ(standin_.Execute("UPDATE players SET gid=10, honey=40"), 1);
    PlayAsNewGuest();
    ASSERT_TRUE(Drained());
    Advance(2.0);
    // The start-up popups before it (the server's notice) are closed by touch.
    for (int i = 0; i < 6 && !Popups()->IsPopupOpened(PopupType::DailyBonus); ++i) {
        const PopupType open = Popups()->GetCurrentPopupType();
        if (open != PopupType::None && !TapPopupButton(open, "Btn_Close")) TapPopupButton(open, "Btn_OK");
        H().Step(30);
    }
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::DailyBonus))
        << "the daily bonus is a start-up popup; open: " << static_cast<int>(Popups()->GetCurrentPopupType());
    auto* bonus = Popups()->GetPopup<Popup_DailyBonus>(PopupType::DailyBonus);
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->slots[0].day.Get()->Text(), "Day 1");
    EXPECT_TRUE(bonus->slots[0].ready.Get()->ActiveSelf()) << "day 1 is today";
    EXPECT_FALSE(bonus->btnClose.Get()->ActiveSelf());
    H().Step(30);
    Shot("store_daily_bonus");
    auto table = LocalDataManager::Load_SPEC_DAILY_REWARD();
    const auto& row = **table->SPEC_DAILY_REWARD_ITEM_Dic->Find(1);
    const auto before = *LocalDataManager::Load_LOCAL_INFO();
    const int honeyBefore = SavedHoney();
    const std::string day = LocalDataManager::Load_USER_DAILY_REWARD()->days.value_or("");
    ASSERT_TRUE(TapPopupButton(PopupType::DailyBonus, "btnOpen"));
    ASSERT_TRUE(Drained());
    // The collection reaches analytics with the day collected.
    ASSERT_TRUE(StepUntilReal([this] { return standin_.Query("SELECT body FROM an_events WHERE ev_name='daily_bonus'").size() == 1; }));
    EXPECT_NE(standin_.Query("SELECT body FROM an_events WHERE ev_name='daily_bonus'")[0]["body"].get<std::string>().find(
                  R"({"key":"progress","string_value":null,"numeric_value":)" + (day.empty() ? "0" : day) + "}"),
              std::string::npos);
    H().Step(10);
    EXPECT_TRUE(bonus->btnClose.Get()->ActiveSelf()) << "the answer matched the table: granted";
    const int count = Tarnwick::LocalData::TryParseInt(row.r_cnt.value_or("")).value_or(0);
    const auto after = *LocalDataManager::Load_LOCAL_INFO();
    if (row.r_type == "honey") {
        EXPECT_EQ(SavedHoney(), honeyBefore + count);
    } else if (row.r_type == "heart") {
        EXPECT_EQ(after.heart, before.heart + count);
    }
    EXPECT_EQ(LocalDataManager::Load_USER_DAILY_REWARD()->r_get.value_or(""), "1");

    // The streak a week on: the cycle of days 7 to 12, day 7 collected.
    Tarnwick::LocalData::USER_DAILY_REWARD streak;
    streak.days = "8";
    streak.r_get = "0";
    LocalDataManager::Save_USER_DAILY_REWARD(streak);
    ASSERT_TRUE(Popups()->TurnOn(PopupType::DailyBonus));
    H().Step(5);
    EXPECT_EQ(bonus->slots[0].day.Get()->Text(), "Day 7");
    EXPECT_EQ(bonus->slots[5].day.Get()->Text(), "Day 12");
    EXPECT_TRUE(bonus->slots[0].check.Get()->ActiveSelf());
    EXPECT_TRUE(bonus->slots[1].ready.Get()->ActiveSelf());
    EXPECT_EQ(bonus->reservedIndex, 1);
}

TEST_F(StoreGameTest, TheLifeStoreExchangesHoneyForLivesOrSendsThePlayerToTheHoneyStore) {
    ToTheWorldMap(10, 0);
    const int price = Popup_Life_Store::PriceOf(1).value_or(0);
    ASSERT_GT(price, 0);
    // One honey short: the honey store opens over it, nothing is sent.
    ASSERT_EQ(standin_.Execute("UPDATE players SET honey=?1", {price - 1}), 1);
    auto info = LocalDataManager::Load_USER_INFO();
    info->fb_credit = std::to_string(price - 1);
    LocalDataManager::Save_USER_INFO(info);
    BtnsSetter::OnHeartAdd();
    H().Step(30);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::LifeStore));
    Shot("store_life_store");
    ASSERT_TRUE(TapPopupButton(PopupType::LifeStore, "Btn_5Lives"));
    EXPECT_TRUE(Popups()->IsPopupOpened(PopupType::HoneyStore));
    EXPECT_TRUE(standin_.Query("SELECT id FROM requests WHERE command='exchange_honey'").empty());
    ASSERT_TRUE(TapPopupButton(PopupType::HoneyStore, "Btn_Close"));
    H().Step(10);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::LifeStore)) << "closing the honey store shows the life store again";

    // Exactly the price: sent, and the lives come from the server.
    info = LocalDataManager::Load_USER_INFO();
    info->fb_credit = std::to_string(price);
    LocalDataManager::Save_USER_INFO(info);
    ASSERT_EQ(standin_.Execute("UPDATE players SET honey=?1", {price}), 1);
    const int heartsBefore = LocalDataManager::Load_LOCAL_INFO()->heart;
    ASSERT_TRUE(TapPopupButton(PopupType::LifeStore, "Btn_5Lives"));
    ASSERT_TRUE(Drained());
    H().Step(10);
    EXPECT_EQ(SavedHoney(), 0);
    EXPECT_EQ(ServerHoney(), 0);
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->heart, heartsBefore + 5);
    EXPECT_FALSE(Popups()->IsLoadingPopupActive());
}

// The map's daily-spin button opens the wheel and turns its own; the wheel
// turns for four seconds and rests on sector 0, within its jitter; nothing
// is granted and nothing is sent.
TEST_F(StoreGameTest, TheDailySpinFromItsMapButtonTurnsTheWheelOntoItsSector) {
    ToTheWorldMap(10, 40);
    auto* buttons = FindInGame<BtnsSetter>();
    ASSERT_TRUE(buttons && buttons->_dailySpinBtn.Get());
    engine::GameObject* button = buttons->_dailySpinBtn.Get()->GetGameObject();
    ASSERT_TRUE(button->ActiveInHierarchy());
    const size_t requests = standin_.Query("SELECT id FROM requests").size();
    Shot("store_map_daily_spin_button");
    TapHud(button);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::DailySpin)) << "not the stand-in message";
    auto* buttonWheel = button->FindInDescendants("Icon")->GetComponent<SpinController>();
    ASSERT_TRUE(buttonWheel);
    EXPECT_TRUE(buttonWheel->isRunSpin) << "the button turns its own wheel";
    auto* spin = Popups()->GetPopup<Popup_DailySpin>(PopupType::DailySpin);
    ASSERT_TRUE(spin && spin->spinController.Get());
    Advance(0.5);
    Shot("store_daily_spin");
    ASSERT_TRUE(TapPopupButton(PopupType::DailySpin, "Btn_Spin"));
    H().Step(2);
    EXPECT_TRUE(spin->spinController.Get()->isRunSpin);
    Advance(1.0);
    Shot("store_daily_spin_turning");
    Advance(3.5);
    EXPECT_FALSE(spin->spinController.Get()->isRunSpin);
    EXPECT_FALSE(buttonWheel->isRunSpin);
    // Sector 0 with at most 20 degrees of jitter either way.
    const float rest = spin->spinController.Get()->wheel_Tr.Get()->LocalRotationZ();
    EXPECT_TRUE(rest <= SpinController::RestAngle(0, -20) || rest >= SpinController::RestAngle(0, 19)) << rest;
    ASSERT_TRUE(TapPopupButton(PopupType::DailySpin, "Btn_Close"));
    H().Step(10);
    EXPECT_FALSE(Popups()->IsPopupOpened());
    EXPECT_EQ(SavedHoney(), 40);
    EXPECT_EQ(standin_.Query("SELECT id FROM requests").size(), requests) << "the wheel sends nothing";
}

// The honey store's ad button: the stand-in's rewarded ad, the ads
// backend's claim, the claim's honey added on the device; the button then
// waits out the ad's cool-down.
TEST_F(StoreGameTest, TheHoneyStoresAdButtonAddsTheClaimedHoney) {
    ToTheWorldMap(10, 40);
    AdsReady();
    BtnsSetter::OnHoneyAdd();
    H().Step(20);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::HoneyStore));
    auto* store = Popups()->GetPopup<Popup_Honey_Store>(PopupType::HoneyStore);
    ASSERT_TRUE(store);
    engine::GameObject* ad = store->_honeyAdButton.Get();
    ASSERT_TRUE(ad && ad->ActiveInHierarchy()) << "the ad event allows an ad";
    Shot("store_honey_ad_button");
    ASSERT_TRUE(TapObject(ad));
    WatchTheAd();
    ASSERT_TRUE(StepUntilReal([this] { return SavedHoney() == 42; })) << "the claim's two honey\n" << AllErrorLines();
    auto claims = Claims(Popup_Honey_Store::kHoneyShopAd);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0]["granted"], 1);
    H().Step(10);
    EXPECT_FALSE(ad->ActiveSelf()) << "the ad's cool-down hides the button";
    EXPECT_FALSE(Popups()->IsLoadingPopupActive());
}

// The daily deal's cool-down, once the earlier one ran out, offers the
// reset by an ad: watched, the server resets the deal and it can be bought
// again; one ad per cool-down.
TEST_F(StoreGameTest, TheTokenStoresResetByAnAdMakesTheDailyDealBuyableAgain) {
    ToTheWorldMap(10, 40);
    AdsReady();
    ASSERT_EQ(standin_.Execute("UPDATE players SET ticket=30"), 1);
    auto info = LocalDataManager::Load_USER_INFO();
    info->ticket = 30;
    LocalDataManager::Save_USER_INFO(info);
    auto shop = GameDataManager::TokenShopInfo();
    ASSERT_TRUE(shop->IsOpened());
    ASSERT_TRUE(Popups()->TurnOn(PopupType::TokenExchangePopup));
    H().Step(30);
    auto* popup = Popups()->GetPopup<Popup_TokenExchangeStore>(PopupType::TokenExchangePopup);
    ASSERT_TRUE(popup);
    auto buyDeal = [&] {
        ASSERT_TRUE(TapObject(popup->buttonDailyDealPurchase.Get()));
        ASSERT_TRUE(Drained());
        H().Step(5);
    };
    buyDeal();
    const int64_t left = static_cast<int64_t>(shop->DailyPurchaseTimeLeft());
    ASSERT_GT(left, 0);
    EXPECT_TRUE(popup->soldOutImg.Get()->ActiveSelf()) << "the first cool-down offers no ad";
    EXPECT_FALSE(popup->buttondailyDealAD.Get()->ActiveSelf());
    // The cool-down runs out on the game's clock, which turns the ad on.
    H().SetWallClock(StoreUtcNow() + static_cast<double>(left));
    H().Step(90);
    ASSERT_TRUE(popup->buttonDailyDealPurchase.Get()->ActiveSelf());
    Advance(2.5);  // the first purchase's effect has ended
    buyDeal();
    ASSERT_TRUE(popup->buttondailyDealAD.Get()->ActiveSelf()) << "the reset by an ad";
    EXPECT_FALSE(popup->soldOutImg.Get()->ActiveSelf());
    Shot("store_token_exchange_reset");
    const int tokens = LocalDataManager::Load_USER_INFO()->ticket;
    GameStartDatas::IsAllowAge = true;  // as when the player has passed the age gate
    ASSERT_TRUE(TapObject(popup->buttondailyDealAD.Get()));
    WatchTheAd();
    ASSERT_TRUE(StepUntilReal([&] { return popup->buttonDailyDealPurchase.Get()->ActiveSelf() &&
                                           !popup->buttondailyDealAD.Get()->ActiveSelf(); }))
        << AllErrorLines();
    ASSERT_TRUE(Drained());
    H().Step(5);
    EXPECT_EQ(popup->textDailyDealTimer.Get()->Text(), "00:00:00");
    EXPECT_LE(shop->DailyPurchaseTimeLeft(), 0.0);
    const auto* deal = shop->GetRewardInfo(1);
    ASSERT_TRUE(deal);
    EXPECT_FALSE(deal->enable_ad) << "one ad per cool-down";
    EXPECT_EQ(LocalDataManager::Load_USER_INFO()->ticket, tokens) << "a reset leaves the tokens";
    auto resets = standin_.Query("SELECT form FROM requests WHERE command='token_shop'");
    ASSERT_GE(resets.size(), 3u);
    EXPECT_NE(resets.back()["form"].get<std::string>().find("reset"), std::string::npos);
    EXPECT_FALSE(Popups()->IsLoadingPopupActive());
    // The reset's steps as the social service's app events.
    ASSERT_TRUE(StepUntilReal([this] { return standin_.Query("SELECT id FROM social_app_events").size() >= 3; }));
    std::vector<std::string> steps;
    for (const auto& row : standin_.Query("SELECT params FROM social_app_events WHERE event_name='MOBILE_AD' ORDER BY id")) {
        const auto params = nlohmann::json::parse(row["params"].get<std::string>());
        steps.push_back(params.value("AD_type", "") + " " + params.value("AD_step", ""));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"RESET_TOKEN_SHOP_TIMER WATCH_AD_START",
                                               "RESET_TOKEN_SHOP_TIMER WATCH_AD_FINISH",
                                               "RESET_TOKEN_SHOP_TIMER REPORT_AD"}));
}

TEST_F(StoreGameTest, EveryStorePopupOnTheWorldMap) {
    ToTheWorldMap(25, 500);
    LocalDataManager::Save_USER_PACK_CHK("0");
    const std::pair<PopupType, const char*> popups[] = {{PopupType::HoneyStore, "store_honey_store"},
                                                        {PopupType::StarterPack, "store_starter_pack"},
                                                        {PopupType::DefaultPromotion, "store_timed_sale"}};
    for (const auto& [type, name] : popups) {
        ASSERT_TRUE(Popups()->TurnOn(type));
        H().Step(30);
        EXPECT_TRUE(Popups()->IsPopupOpened(type)) << name;
        EXPECT_EQ(Popups()->GetPopupObject(type)->FindInDescendants("Msg"), nullptr) << "not the stand-in message";
        Shot(name);
        Popups()->TurnOffAll(false);
        H().Step(5);
    }
    EXPECT_EQ(AllErrorLines(), "");
}

}  // namespace
