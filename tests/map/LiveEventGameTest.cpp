// The live events in the whole game against the stand-in game server: a
// honey boost played through three won levels and a quit, each result's
// popup routing the player on; the piggy bank's jar bought through the
// stand-in store, from its own popup and from the honey store; the timed
// sale opened with its promotion, and from the map's sale button, bought.
// Screenshots of each popup are saved for a look.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupType.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/Preference_Manager.h"
#include "board/core/GamePlayDatas.h"
#include "data/store/LocalDataManager.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/popups/InGame_PopupClose.h"
#include "level/tutorial/Tutorial_Manager.h"
#include "engine/core/Harness.h"
#include "engine/render/Canvas.h"
#include "map/camera/Camera3DScroller.h"
#include "map/events/Btn_DefaultEvent.h"
#include "map/events/EventParts.h"
#include "platform/Platform.h"
#include "platform/ads/DesktopMediationSdk.h"
#include "map/events/GamePromotionManager.h"
#include "map/events/HoneyBoostManager.h"
#include "map/events/HoneyBoostPopups.h"
#include "map/events/PiggyBankManager.h"
#include "map/events/PiggyBankPopups.h"
#include "store/purchase/PurchaseConfirmationWindow.h"
#include "support/GameBootFixture.h"

using namespace FZ2;
using Tarnwick::LocalData::LocalDataManager;

namespace {

constexpr int64_t kFarFuture = 4102444800;  // 2100-01-01

nlohmann::json RunningBoost() {
    return {{"m_evt_idx", 3}, {"start_time", 1}, {"end_time", kFarFuture}, {"min_level", 1}};
}

class LiveEventGameTest : public GameBootFixture {
protected:
    // A player on level `gid` (levels before it won with 3 stars), on the
    // world map; the start-up popups are left open for the test.
    void ToTheWorldMap(int gid, const std::function<void()>& serverSetUp = {}) {
        BootToTitle();
        ASSERT_TRUE(StepUntilReal([this] { return !AccountUid().empty(); }));
        ASSERT_EQ(standin_.Execute("UPDATE players SET gid=?1", {gid}), 1);
        if (serverSetUp) serverSetUp();
        for (int level = 1; level < gid; ++level)
            standin_.Execute("INSERT INTO game_results(account_id, gid, best_score, star_point) SELECT id, ?1, 1000, 3 FROM accounts",
                             {level});
        for (int key : Tutorial_Manager::StageKeys()) Preference_Manager::SetTutorialView(key, true);
        PlayAsNewGuest();
        ASSERT_TRUE(Drained());
        Advance(2.0);
        ASSERT_TRUE(Drained());
    }
    // Closes start-up popups by touch until `stopAt` opens (or none is left);
    // the types seen in order.
    std::string CloseStartUpPopupsUntil(PopupType stopAt) {
        std::string seen;
        for (int i = 0; i < 8 && Popups()->IsPopupOpened(); ++i) {
            const PopupType open = Popups()->GetCurrentPopupType();
            seen += std::string(PopupTypeName(open)) + " ";
            if (open == stopAt) break;
            if (open == PopupType::DailyBonus && TapPopupButton(open, "btnOpen")) {
                Drained();
                H().Step(30);
            }
            if (!TapPopupButton(open, "Btn_Close") && !TapPopupButton(open, "Btn_OK")) break;
            H().Step(30);
        }
        return seen;
    }
    std::shared_ptr<Events::HoneyBoostManager> Boost() { return Events::EventParts::Active().honeyBoost.lock(); }
    Events::Popup_HoneyBoost* BoostPopup() {
        auto* object = Popups()->GetPopupObject(PopupType::HoneyBoost);
        return object ? object->GetComponent<Events::Popup_HoneyBoost>() : nullptr;
    }
    bool Showing(PopupType type, const char* name) {
        auto* object = Popups()->GetPopupObject(type);
        auto* child = object ? object->FindInDescendants(name) : nullptr;
        return child && child->ActiveInHierarchy();
    }
    int ServerGrade() {
        auto rows = standin_.Query("SELECT boost_grade FROM event_players");
        return rows.size() == 1 ? rows[0]["boost_grade"].get<int>() : -1;
    }
    int SavedHoney() {
        auto info = LocalDataManager::Load_USER_INFO();
        return info ? Tarnwick::LocalData::TryParseInt(info->fb_credit.value_or("")).value_or(-1) : -1;
    }
    // From the map into `level` (its level-start popup and Play).
    void StartLevel(int level) {
        // The player's picture may still be walking to its ball.
        ASSERT_TRUE(StepUntilReal([] { return !GameStartDatas::isPlayerPictureMoving; }));
        for (int tries = 0; tries < 3 && !Popups()->IsPopupOpened(PopupType::LevelStart); ++tries) {
            CloseFullScreenAd();
            if (Popups()->IsPopupOpened()) CloseStartUpPopupsUntil(PopupType::LevelStart);
            if (Popups()->IsPopupOpened(PopupType::LevelStart)) break;
            ASSERT_TRUE(DragIntoView(Ball(level)->GetGameObject()));
            TapWorld(Ball(level)->GetGameObject());
            H().Step(30);
        }
        if (!Popups()->IsPopupOpened(PopupType::LevelStart)) Shot("live_events_no_level_start");
        ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::LevelStart))
            << PopupTypeName(Popups()->GetCurrentPopupType()) << " state " << static_cast<int>(GameStartDatas::currentWorldMapState)
            << " ball at " << OnScreen(Ball(level)->GetGameObject()).x << "," << OnScreen(Ball(level)->GetGameObject()).y;
        ASSERT_TRUE(TapPopupButton(PopupType::LevelStart, "Btn_Play"));
        ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
        ASSERT_EQ(GamePlayDatas::currentPlayLevel, level);
    }
    // The stand-in's full-screen ad card (the map's interstitial after a
    // lost level), closed by its button.
    void CloseFullScreenAd() {
        auto sdk = std::dynamic_pointer_cast<platform::DesktopMediationSdk>(platform::Platform::Get().mediation);
        if (!sdk || !sdk->IsFullScreenOnScreen()) return;
        Advance(1.0);
        sdk->CloseFullScreen();
        H().Step(30);
    }
    // Buys through the desktop store's confirmation window.
    void ConfirmPurchase() {
        ASSERT_TRUE(ConfirmationWindow()) << "the desktop store asks the player to confirm";
        ASSERT_TRUE(TapObject(ConfirmationWindow()->FindInDescendants("Btn_Buy")));
    }
};

// Three wins fill the boost (0 -> 1 -> 2 -> 3), each result popup going on
// to the level-completed popup; a quit and a retry each drop it a step and
// go on to the failed popup and to the level started again. The server
// follows every step.
TEST_F(LiveEventGameTest, AHoneyBoostThroughThreeWinsAQuitAndARetryRoutesEachResult) {
    ASSERT_TRUE(standin_.SetLiveEvents({{"boost", RunningBoost()}}));
    ToTheWorldMap(5);
    ASSERT_TRUE(Boost() && Boost()->IsEnableHoneyBoost()) << "the game information brought the boost";
    // The start-up queue: the notice, then the boost popup itself.
    const std::string seen = CloseStartUpPopupsUntil(PopupType::HoneyBoostNotice);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::HoneyBoostNotice)) << seen;
    Shot("honeyboost_notice");
    ASSERT_TRUE(TapPopupButton(PopupType::HoneyBoostNotice, "Btn_OK"));
    H().Step(30);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::HoneyBoost)) << "the boost popup follows its notice";
    EXPECT_TRUE(Showing(PopupType::HoneyBoost, "_buttonAD")) << "below the top the ad may add a step";
    ASSERT_TRUE(TapPopupButton(PopupType::HoneyBoost, "Btn_Close"));
    H().Step(30);
    CloseStartUpPopupsUntil(PopupType::None);
    ASSERT_FALSE(Popups()->IsPopupOpened());
    auto* button = FindInGame<Events::ButtonHoneyBoost>();
    ASSERT_TRUE(button && button->GetGameObject()->ActiveInHierarchy()) << "the map shows the boost's button";

    for (int win = 1; win <= 3; ++win) {
        SCOPED_TRACE("win " + std::to_string(win));
        StartLevel(4 + win);
        if (HasFatalFailure()) return;
        auto outcome = Player().PlayToTheEnd(80);
        ASSERT_TRUE(outcome.won) << outcome.shots << " shots";
        ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::HoneyBoost); })) << AllErrorLines();
        EXPECT_EQ(BoostPopup()->_boostState, Events::HoneyBoostState::Complete);
        Advance(2.0);  // the needle's turn
        EXPECT_EQ(Boost()->GetUserGrade(), win);
        EXPECT_EQ(BoostPopup()->_gauge.Get()->_currentGrade, win);
        EXPECT_EQ(Showing(PopupType::HoneyBoost, "_buttonOK"), win == 3) << "OK once full";
        EXPECT_EQ(Showing(PopupType::HoneyBoost, "_fullText"), win == 3);
        Shot("honeyboost_win_" + std::to_string(win));
        ASSERT_TRUE(TapPopupButton(PopupType::HoneyBoost, win == 3 ? "_buttonOK" : "Btn_Close"));
        ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::Completed); })) << AllErrorLines();
        Advance(2.5);
        ASSERT_TRUE(TapPopupButton(PopupType::Completed, "Btn_Completed_Ok"));
        ASSERT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap) && FindInGame<WorldMap>(); })) << AllErrorLines();
        ASSERT_TRUE(Drained());
        Advance(3.0);
        ASSERT_TRUE(Drained());
        EXPECT_EQ(ServerGrade(), win) << "the server counted the win";
        EXPECT_EQ(Boost()->GetUserGrade(), win) << "the next game information keeps the grade";
        if (Popups()->IsPopupOpened() && !Popups()->IsPopupOpened(PopupType::LevelStart)) CloseStartUpPopupsUntil(PopupType::LevelStart);
    }

    // A quit: the boost popup in its quit state, one step down, then the
    // failed popup.
    StartLevel(8);
    if (HasFatalFailure()) return;
    Popups()->TurnOn(PopupType::Quit);  // as the back key opens it
    H().Step(20);
    ASSERT_TRUE(TapPopupButton(PopupType::Quit, "Btn_Exit"));
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::HoneyBoost); })) << AllErrorLines();
    EXPECT_EQ(BoostPopup()->_boostState, Events::HoneyBoostState::Quit);
    Advance(2.0);
    EXPECT_EQ(Boost()->GetUserGrade(), 2);
    EXPECT_TRUE(Showing(PopupType::HoneyBoost, "_lostText"));
    EXPECT_TRUE(Showing(PopupType::HoneyBoost, "_lostPollux"));
    Shot("honeyboost_quit");
    ASSERT_TRUE(TapPopupButton(PopupType::HoneyBoost, "Btn_Close"));
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::Failed); })) << AllErrorLines();
    ASSERT_TRUE(Drained());
    EXPECT_EQ(ServerGrade(), 2) << "the server counted the loss";

    // A retry from the quit popup: the boost popup in its retry state, one
    // step down, and the level starts again.
    ASSERT_TRUE(TapPopupButton(PopupType::Failed, "Btn_Close"));
    ASSERT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap) && FindInGame<WorldMap>(); })) << AllErrorLines();
    ASSERT_TRUE(Drained());
    Advance(3.0);
    StartLevel(8);
    if (HasFatalFailure()) return;
    const int run = FindInGame<GamePlay_GameClearManager>()->LevelRun();
    Popups()->TurnOn(PopupType::Quit);
    H().Step(20);
    ASSERT_TRUE(TapPopupButton(PopupType::Quit, "Btn_CancelRetry"));
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::HoneyBoost); })) << AllErrorLines();
    EXPECT_EQ(BoostPopup()->_boostState, Events::HoneyBoostState::Retry);
    Advance(2.0);
    EXPECT_EQ(Boost()->GetUserGrade(), 1);
    ASSERT_TRUE(TapPopupButton(PopupType::HoneyBoost, "Btn_Close"));
    ASSERT_TRUE(WaitForPlay()) << AllErrorLines();
    EXPECT_TRUE(InScene(SceneType::GamePlay));
    EXPECT_EQ(GamePlayDatas::currentPlayLevel, 8);
    EXPECT_GT(FindInGame<GamePlay_GameClearManager>()->LevelRun(), run) << "the level started again";
    EXPECT_EQ(AllErrorLines(), "");
}

// A level out of moves with the boost at 2: the offer's close opens the
// boost popup in its failure state, one step down, then the failed popup.
// The boost's gifts come in the level's first seconds (the long guide line
// at 3 s, two moves landing at 6 s): the level is left to give them all
// before its moves are cut to one, so the gift's moves cannot land after
// the cut and leave the player moves in hand after the last shot.
TEST_F(LiveEventGameTest, AHoneyBoostLevelOutOfMovesDropsAStepAndGoesOnToTheFailedPopup) {
    ASSERT_TRUE(standin_.SetLiveEvents({{"boost", RunningBoost()}}));
    ToTheWorldMap(5, [this] {
        ASSERT_EQ(standin_.Execute("INSERT INTO event_players(account_id, boost_grade, piggy_points) SELECT id, 2, 0 FROM accounts"),
                  1);
    });
    if (HasFatalFailure()) return;
    ASSERT_EQ(Boost()->GetUserGrade(), 2);
    StartLevel(5);
    if (HasFatalFailure()) return;
    auto player = Player();
    Advance(8.0);  // past the last gift (grade 2: 3 s + 1.5 s + the moves effect's 1.5 s)
    ASSERT_TRUE(player.WaitUntilReady());
    auto* shoot = FindInGame<GamePlay_ShootManager>();
    shoot->SetBall_Count(1);
    Advance(2.0);
    ASSERT_EQ(shoot->ballCount, 1) << "nothing adds moves after the gifts";
    ASSERT_EQ(player.PlayToTheEnd(1).shots, 1);
    ASSERT_TRUE(StepUntilReal([] { return GamePlayDatas::currentIngamePopupState == INGAME_POPUP_STATE::PLUS_5; }))
        << "moves left " << shoot->ballCount << "\n" << AllErrorLines();
    Advance(1.0);
    InGame_PopupClose* offerClose = nullptr;
    for (engine::GameObject* root : engine::Engine::Instance().Scenes().Active().RootObjects())
        for (auto* closer : root->GetComponentsInChildren<InGame_PopupClose>(true))
            if (closer->GetGameObject()->Parent() && closer->GetGameObject()->Parent()->Name() == "Popup_fail")
                offerClose = closer;
    ASSERT_TRUE(offerClose);
    offerClose->ClosePopup();  // the offer's close button
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::HoneyBoost); })) << AllErrorLines();
    EXPECT_EQ(BoostPopup()->_boostState, Events::HoneyBoostState::Fail);
    Advance(2.0);
    EXPECT_EQ(Boost()->GetUserGrade(), 1);
    Shot("honeyboost_fail");
    ASSERT_TRUE(TapPopupButton(PopupType::HoneyBoost, "Btn_Close"));
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::Failed); })) << AllErrorLines();
    ASSERT_TRUE(Drained());
    EXPECT_EQ(ServerGrade(), 1) << "the server counted the loss";
}

// A jar with enough points is offered at the first world-map start of the
// day and bought through the stand-in store: its honey reaches the profile
// and the server, and the reopened popup shows the empty jar.
TEST_F(LiveEventGameTest, APiggyBankJarBoughtThroughTheStandinStore) {
    ASSERT_TRUE(standin_.SetLiveEvents({{"piggybank",
                                         {{"pid", 1}, {"price", 4.99}, {"start_gid", 1}, {"adding_point", 50},
                                          {"buyable_point", 200}, {"max_point", 600}}}}));
    ToTheWorldMap(5, [this] {
        ASSERT_EQ(standin_.Execute("INSERT INTO event_players(account_id, boost_grade, piggy_points) SELECT id, 0, 350 FROM accounts"),
                  1);
    });
    if (HasFatalFailure()) return;
    const std::string seen = CloseStartUpPopupsUntil(PopupType::PiggyBankPackage);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::PiggyBankPackage)) << seen;
    EXPECT_TRUE(Showing(PopupType::PiggyBankPackage, "_gbjHoneyJar_1"));
    EXPECT_TRUE(Showing(PopupType::PiggyBankPackage, "_gbjPurchasableButton"));
    Shot("piggybank_package");
    const int honey = SavedHoney();
    ASSERT_TRUE(TapPopupButton(PopupType::PiggyBankPackage, "_gbjPurchasableButton"));
    ASSERT_TRUE(ConfirmationWindow()) << "the desktop store asks the player to confirm";
    ASSERT_TRUE(TapObject(ConfirmationWindow()->FindInDescendants("Btn_Buy")));
    ASSERT_TRUE(StepUntilReal([&] { return SavedHoney() == honey + 350; })) << AllErrorLines();
    ASSERT_TRUE(Drained());
    H().Step(30);
    auto rows = standin_.Query("SELECT piggy_points FROM event_players");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["piggy_points"].get<int>(), 0) << "the server emptied the jar";
    EXPECT_EQ(standin_.Query("SELECT honey FROM players")[0]["honey"].get<int>(), honey + 350);
    // The honey earned reaches analytics.
    ASSERT_TRUE(StepUntilReal(
        [this] { return standin_.Query("SELECT body FROM an_events WHERE ev_name='hard_currency_earned'").size() == 1; }));
    EXPECT_NE(standin_.Query("SELECT body FROM an_events WHERE ev_name='hard_currency_earned'")[0]["body"]
                  .get<std::string>()
                  .find(R"({"key":"quantity","string_value":null,"numeric_value":350})"),
              std::string::npos);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::PiggyBankPackage)) << "the popup opens again on the empty jar";
    EXPECT_TRUE(Showing(PopupType::PiggyBankPackage, "_gbjHoneyJar_0"));
    EXPECT_TRUE(Showing(PopupType::PiggyBankPackage, "_gbjUnPurchasableButton"));
    Shot("piggybank_package_bought");
    ASSERT_TRUE(TapPopupButton(PopupType::PiggyBankPackage, "Btn_Close"));
    H().Step(30);
    auto* button = FindInGame<Events::Btn_PiggyBank>();
    ASSERT_TRUE(button && button->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(button->_texCurPoint.Get()->Text(), "0");

    // A won level with new stars: the collect popup counts its points into
    // the jar, then the completed popup follows; the server counts them too.
    CloseStartUpPopupsUntil(PopupType::None);
    StartLevel(5);
    if (HasFatalFailure()) return;
    auto outcome = Player().PlayToTheEnd(80);
    ASSERT_TRUE(outcome.won) << outcome.shots << " shots";
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::PiggyBankCollect); })) << AllErrorLines();
    auto* collect = Popups()->GetPopupObject(PopupType::PiggyBankCollect)->GetComponent<Events::PopUp_PiggyBank_Collect>();
    const int gained = collect->_getCoin;
    EXPECT_GT(gained, 0);
    EXPECT_EQ(gained % 50, 0) << "50 points a new star";
    Advance(3.0);
    Shot("piggybank_collect");
    ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::Completed); })) << AllErrorLines();
    EXPECT_EQ(Events::EventParts::Active().piggyData.lock()->CurPoint(), gained);
    ASSERT_TRUE(Drained());
    EXPECT_EQ(standin_.Query("SELECT piggy_points FROM event_players")[0]["piggy_points"].get<int>(), gained);
    EXPECT_EQ(AllErrorLines(), "");
}

// A sale announced by the game information is offered by the timed-sale
// popup at the world map's start, with its product and count-down.
TEST_F(LiveEventGameTest, TheTimedSaleShowsThePromotionOfTheGameInformation) {
    ASSERT_TRUE(standin_.SetLiveEvents({{"sale_info",
                                         {{"enabled", true}, {"product_id", 3}, {"start_time", 1}, {"end_time", kFarFuture},
                                          {"product_name", "fz2_120_honey_shop_package"}, {"min_version", 0}}}}));
    ToTheWorldMap(5);
    if (HasFatalFailure()) return;
    auto promotion = Events::EventParts::Active().promotion.lock();
    ASSERT_TRUE(promotion && promotion->IsPromotionAvailableAndNotPaid());
    const std::string seen = CloseStartUpPopupsUntil(PopupType::DefaultPromotion);
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::DefaultPromotion)) << seen;
    EXPECT_TRUE(Showing(PopupType::DefaultPromotion, "Btn_Buy"));
    Shot("timed_sale");
    EXPECT_EQ(AllErrorLines(), "");
}

// A sale running on the stand-in: the map's sale button counts its days;
// a touch opens the promotion popup, the product is bought through the
// desktop store, and once its honey has flown the button goes off. Without
// a piggy bank the honey store closes up over the jar's place.
TEST_F(LiveEventGameTest, TheMapsSaleButtonOpensThePromotionAndGoesOffOnceItIsBought) {
    const int64_t end = static_cast<int64_t>(engine::Harness::kStartWallClock) + 3 * 86400 + 7200;
    ASSERT_TRUE(standin_.SetLiveEvents({{"sale_info",
                                         {{"enabled", true}, {"product_id", 3}, {"start_time", 1}, {"end_time", end},
                                          {"product_name", "fz2_120_honey_shop_package"}, {"min_version", 0}}}}));
    ToTheWorldMap(5);
    if (HasFatalFailure()) return;
    CloseStartUpPopupsUntil(PopupType::None);
    ASSERT_FALSE(Popups()->IsPopupOpened());
    auto* button = FindInGame<Events::Btn_DefaultEvent>();
    ASSERT_TRUE(button && button->IsTappable()) << "the map shows the sale's button";
    EXPECT_TRUE(button->goIconObject.Get()->ActiveInHierarchy());
    EXPECT_FALSE(button->isSwitched) << "more than a day is left";
    EXPECT_EQ(button->timeText.Get()->Text(), "03 days");
    Shot("sale_button");

    TapHud(button->GetGameObject());
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::DefaultPromotion)) << PopupTypeName(Popups()->GetCurrentPopupType());
    ASSERT_TRUE(Showing(PopupType::DefaultPromotion, "Btn_Buy"));
    Advance(1.0);
    Shot("sale_button_popup");
    const int honey = SavedHoney();
    ASSERT_TRUE(TapPopupButton(PopupType::DefaultPromotion, "Btn_Buy"));
    ConfirmPurchase();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StepUntilReal([this] { return !Popups()->IsPopupOpened() && !Popups()->IsLoadingPopupActive(); }))
        << AllErrorLines();
    EXPECT_GT(SavedHoney(), honey) << "the package's honey";
    EXPECT_FALSE(Events::EventParts::Active().promotion.lock()->IsPromotionAvailableAndNotPaid());
    EXPECT_FALSE(button->IsTappable());
    EXPECT_FALSE(button->IsCounting());
    EXPECT_FALSE(button->goIconObject.Get()->ActiveSelf());
    Advance(2.0);
    EXPECT_FALSE(button->IsTappable()) << "it stays off";
    Shot("sale_button_bought");

    TapHud(H().GetEngine().Find("Btn_Honey_Add"));
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::HoneyStore));
    Advance(1.0);  // its opening bounce
    EXPECT_FALSE(Showing(PopupType::HoneyStore, "HoneyStorePiggyBankUI")) << "no piggy bank runs";
    Shot("honey_store_without_piggy_bank");
    EXPECT_EQ(AllErrorLines(), "");
}

// A player with 350 points in a jar of 600 (buyable from 200) opens the
// honey store from the top bar: the filling jar with its points and price;
// its button opens the jar's purchase popup, where it is bought through the
// desktop store and the stand-in. The store then shows the empty jar.
TEST_F(LiveEventGameTest, TheHoneyStoresPiggyJarLeadsToItsPurchase) {
    ASSERT_TRUE(standin_.SetLiveEvents({{"piggybank",
                                         {{"pid", 1}, {"price", 4.99}, {"start_gid", 1}, {"adding_point", 50},
                                          {"buyable_point", 200}, {"max_point", 600}}}}));
    ToTheWorldMap(5, [this] {
        ASSERT_EQ(standin_.Execute("INSERT INTO event_players(account_id, boost_grade, piggy_points) SELECT id, 0, 350 FROM accounts"),
                  1);
    });
    if (HasFatalFailure()) return;
    CloseStartUpPopupsUntil(PopupType::None);
    ASSERT_FALSE(Popups()->IsPopupOpened());
    TapHud(H().GetEngine().Find("Btn_Honey_Add"));
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::HoneyStore));
    Advance(1.0);  // its opening bounce
    EXPECT_TRUE(Showing(PopupType::HoneyStore, "HoneyStorePiggyBankUI"));
    EXPECT_TRUE(Showing(PopupType::HoneyStore, "_gbjHoneyJar1"));
    EXPECT_FALSE(Showing(PopupType::HoneyStore, "_gbjHoneyJar0"));
    EXPECT_FALSE(Showing(PopupType::HoneyStore, "_gbjIsFull"));
    EXPECT_TRUE(Showing(PopupType::HoneyStore, "_gbjPurchasableBtn"));
    EXPECT_FALSE(Showing(PopupType::HoneyStore, "_gbjUnPurchasableBtn"));
    auto* store = Popups()->GetPopupObject(PopupType::HoneyStore);
    auto text = [store](const char* name) {
        auto* object = store->FindInDescendants(name);
        auto* label = object ? object->GetComponentInChildren<engine::UIText>() : nullptr;
        return label ? label->Text() : std::string("(none)");
    };
    EXPECT_EQ(text("_texCurPoint"), "350");
    EXPECT_EQ(text("_gbjPurchasableBtn"), "$ 4.99");
    Shot("honey_store_piggy_bank");

    ASSERT_TRUE(TapPopupButton(PopupType::HoneyStore, "_gbjPurchasableBtn"));
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::PiggyBankPackage)) << PopupTypeName(Popups()->GetCurrentPopupType());
    const int honey = SavedHoney();
    ASSERT_TRUE(TapPopupButton(PopupType::PiggyBankPackage, "_gbjPurchasableButton"));
    ConfirmPurchase();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StepUntilReal([&] { return SavedHoney() == honey + 350; })) << AllErrorLines();
    ASSERT_TRUE(Drained());
    H().Step(30);
    EXPECT_EQ(standin_.Query("SELECT piggy_points FROM event_players")[0]["piggy_points"].get<int>(), 0)
        << "the server emptied the jar";
    ASSERT_TRUE(TapPopupButton(PopupType::PiggyBankPackage, "Btn_Close"));
    H().Step(30);
    ASSERT_FALSE(Popups()->IsPopupOpened()) << "the store was not kept under the jar's popup";

    TapHud(H().GetEngine().Find("Btn_Honey_Add"));
    ASSERT_TRUE(Popups()->IsPopupOpened(PopupType::HoneyStore));
    Advance(1.0);  // its opening bounce
    EXPECT_TRUE(Showing(PopupType::HoneyStore, "_gbjHoneyJar0"));
    EXPECT_TRUE(Showing(PopupType::HoneyStore, "_gbjUnPurchasableBtn"));
    EXPECT_FALSE(Showing(PopupType::HoneyStore, "_gbjPurchasableBtn"));
    EXPECT_EQ(text("_texCurPoint"), "0");
    Shot("honey_store_piggy_bank_bought");
    EXPECT_EQ(AllErrorLines(), "");
}

}  // namespace
