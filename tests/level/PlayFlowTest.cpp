// Effects and the end bonus, the in-game popups and top bar, and the play
// scene root's boot, back key and ways out, on the real level objects with
// a fake launcher side.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/settings/GameStartDatas.h"
#include "app/settings/PoolUtils.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardRandom.h"
#include "board/scene/BoardTemplates.h"
#include "data/store/LocalDataManager.h"
#include "engine/input/InputDriver.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/ui/Button.h"
#include "engine/render/Label.h"
#include "level/popups/InGame_PopupFailed.h"
#include "level/popups/InGame_PopupManager.h"
#include "support/LevelPlayFixture.h"
#include "support/WorldBounds.h"

namespace {

using FZ2::GamePlayDatas;
using FZ2::INGAME_POPUP_STATE;
using FZ2::PlayPopup;
using LevelTest::Level;
using Tarnwick::LocalData::LocalDataManager;

// Adds win, ready-bubble and bonus helpers to the shared level fixture. A test starts a level,
// usually lets the goal banner finish, drives the level objects by hand and then reads what the
// fakes recorded: board stands in for the launcher side, while popups, reports and appEvents keep
// what was asked of them. The helpers act on the running level, so Start has to come before
// WinWithMoves.
class PlayFlowTest : public LevelTest::LevelPlayFixture {
protected:
    // Both bee counters go to zero before the check, so the level counts as won whatever its goal
    // was. The moves still on the board at that moment become the bonus throw: 7 gives seven
    // bubbles, 0 gives none. The 5000 points lie above the star scores used here (100, 200, 300).
    void WinWithMoves(int moves) {
        board->ballCount = moves;
        Clear().BeforeCollect_Count = 0;
        Clear().Collect_Count = 0;
        Score().AddScore(5000);
        Clear().Before_ClearCheck();
        Clear().Check_GameClear();
    }
    // A spawned ready bubble of a colour in the fake launcher.
    void ReadyBubble(int colour) {
        // The pool spawns by name, so the templates are registered first. The object is a
        // Red_Bubble for every colour; only readyType carries the colour, and that is what the
        // bonus and the guide line effect go by.
        FZ2::BoardTemplates::RegisterMissing(PoolUtils::GetIngamePool());
        engine::GameObject* object = PoolUtils::GetIngamePool().Spawn("Red_Bubble");
        board->readyBubble = object;
        board->readyType = colour;
    }
    // Looks at the drop set's direct children only, in child order, so index 0 is the first bonus
    // bubble. isLastBubble tells a bonus bubble from a field bubble that dropped into the same
    // set.
    std::vector<engine::GameObject*> BonusBubbles() {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* child : board->dropSet->Children())
            if (auto* b = child->GetComponent<FZ2::Bubble>(); b && b->isLastBubble) found.push_back(child);
        return found;
    }
};

// ---- End bonus ----------------------------------------------------------------------

TEST_F(PlayFlowTest, SevenMovesBecomeSevenBubblesThrownTwoSecondsLater) {
    Start(Level(1, 1, "1", 20, "100", "200", "300"));
    WaitForBanner();
    // The ready bubble has to stand in the launcher before the win, because the first bonus bubble
    // copies its colour during the clear check; colour 3 comes out as Red_Bubble below.
    ReadyBubble(3);
    // A fixed seed makes the board's random draws the same in every run.
    FZ2::BoardRandom::Seed(7);
    WinWithMoves(7);
    auto bubbles = BonusBubbles();
    ASSERT_EQ(bubbles.size(), 7u);
    EXPECT_EQ(Effects().LastBubbleCount, 7);
    EXPECT_TRUE(Effects().Bonus_BubbleTime->ActiveSelf());
    EXPECT_TRUE(Effects().SkipButtonObject->ActiveSelf());
    EXPECT_EQ(bubbles[0]->GetComponent<FZ2::Bubble>()->CurrentBubbleType, FZ2::BubbleType::Red_Bubble)
        << "the first takes the ready bubble's colour";
    EXPECT_FLOAT_EQ(bubbles[0]->Position().z, -201.0f);
    EXPECT_FLOAT_EQ(bubbles[1]->Position().z, -200.0f);
    auto* body = bubbles[0]->GetComponent<engine::RigidBody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsKinematic());
    // 1.9 s is just short of the throw: the bubbles still hang and the moves are still counted.
    // The next 0.2 s pass the two-second mark, which releases the bodies and takes the moves from
    // 7 to 0 in one go.
    H().Advance(1.9);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(board->ballCount, 7);
    H().Advance(0.2);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_FALSE(Effects().Bonus_BubbleTime->ActiveSelf());
    EXPECT_EQ(board->ballCount, 0);
    // The success road waits for every landing.
    EXPECT_FALSE(Clear().isOpenPopup);
    // Landings are reported by hand, one call for each bubble. Six of seven must leave the success
    // road closed; the seventh opens it and hides the skip button.
    for (int i = 0; i < 6; ++i) Effects().SetLastBubbleCount();
    EXPECT_FALSE(Clear().isOpenPopup);
    Effects().SetLastBubbleCount();
    EXPECT_TRUE(Clear().isOpenPopup);
    EXPECT_FALSE(Effects().SkipButtonObject->ActiveSelf());
}

TEST_F(PlayFlowTest, DroppedFieldBubblesAreWaitedForToo) {
    Start(Level(1, 1, "1", 20, "100", "200", "300"));
    WaitForBanner();
    // Set before the win, since the clear check takes the count of falling bubbles from it. With
    // no moves left there is no bonus throw, so the wait rests on these three alone.
    board->remainingField = 3;
    WinWithMoves(0);
    EXPECT_EQ(Effects().LastDropBubbleCount, 3);
    EXPECT_FALSE(Clear().isOpenPopup);
    EXPECT_TRUE(Effects().Endless_Wall->ActiveSelf());
    // Two of three landings keep the road shut. The third opens it, takes the wall away again and
    // leaves the top blocker up.
    Effects().SetLastDropBubbleCount();
    Effects().SetLastDropBubbleCount();
    EXPECT_FALSE(Clear().isOpenPopup);
    Effects().SetLastDropBubbleCount();
    EXPECT_TRUE(Clear().isOpenPopup);
    EXPECT_FALSE(Effects().Endless_Wall->ActiveSelf());
    EXPECT_TRUE(Clear().TopBlocker->ActiveSelf());
}

TEST_F(PlayFlowTest, ABonusThatNeverFinishesLandingStillOpensTheSuccessRoad) {
    Start(Level(1, 1, "1", 20, "100", "200", "300"));
    WaitForBanner();
    ReadyBubble(1);
    // The capture must exist before the win, so that it catches the warning logged when the wait
    // is given up.
    engine::LogCapture log;
    WinWithMoves(2);
    // No landing is ever reported here, so only the time limit can open the road. It has to fall
    // between 11.0 s and 12.2 s after the win.
    H().Advance(11.0);
    EXPECT_FALSE(Clear().isOpenPopup);
    H().Advance(1.2);
    EXPECT_TRUE(Clear().isOpenPopup);
    EXPECT_TRUE(log.Contains("did not finish landing", engine::LogLevel::Warning));
    // isOpenPopup only says that the success road was taken; the Completed popup itself is looked
    // for 3.1 s later, and must have been opened once.
    H().Advance(3.1);
    EXPECT_EQ(popups->Count(PlayPopup::Completed), 1);
}

TEST_F(PlayFlowTest, SkipRunsTheBonusFastAndTheSuccessRoadSetsTheSpeedBack) {
    Start(Level(1, 1, "1", 20, "100", "200", "300"));
    WaitForBanner();
    ReadyBubble(2);
    WinWithMoves(1);
    objects.skipButton->GetComponent<engine::Button>()->Click();
    EXPECT_FLOAT_EQ(H().GetTime().TimeScale(), 3.0f);
    EXPECT_FALSE(objects.skipButton->ActiveSelf());
    // The bonus had one bubble, so this one landing ends it. The speed belongs to the clock of the
    // whole scene: without the reset, everything after the bonus would go on at three times the
    // speed.
    Effects().SetLastBubbleCount();
    EXPECT_FLOAT_EQ(H().GetTime().TimeScale(), 1.0f);
}

TEST_F(PlayFlowTest, ASecondPotScoreRestartsTheTextFromItsStart) {
    Start(Level(1, 1, "3"));
    // Pots are numbered from 1 and the texts from 0, so pot 2 writes to index 1.
    engine::Label* text = Effects().Pot_Score[1].Get();
    // The text shows the points the pot added to the score: an acorn's
    // multiplier is already inside them.
    Effects().Add_PotScoreEffect(2, 700, 2);
    // The third argument, 2, must not be multiplied in again: 700 shows as +700, not +1400.
    EXPECT_EQ(text->Text(), "+700");
    EXPECT_TRUE(text->GetGameObject()->ActiveSelf());
    H().Advance(0.5);
    EXPECT_GT(text->GetGameObject()->LocalPosition().y, 0.98f);
    EXPECT_LT(text->Alpha(), 1.0f);
    // The second score comes while the first text is still rising and fading. Height and alpha
    // must jump back to their start, or the new text would begin half faded.
    Effects().Add_PotScoreEffect(2, 100, 1);
    EXPECT_EQ(text->Text(), "+100");
    EXPECT_FLOAT_EQ(text->GetGameObject()->LocalPosition().y, 0.98f);
    EXPECT_FLOAT_EQ(text->Alpha(), 1.0f);
    // A full run is over within 0.9 s: the text has risen from 0.98 to 1.40 and is hidden, but its
    // position stays at the top until the next score sets it back.
    H().Advance(0.9);
    EXPECT_FALSE(text->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(text->GetGameObject()->LocalPosition().y, 1.40f, 1e-3);
    Effects().Add_PotScoreEffect(6, 100, 1);  // no such pot: nothing
    Effects().Bonus_ComboEffect(3);           // no combo text over the middle pot
}

TEST_F(PlayFlowTest, LauncherEffectFollowsTheReadyBubblesKind) {
    // The name lookup is static and needs no running level. Special kinds have effects of their
    // own (301, 402), while 52 shares the naming of the plain colours.
    EXPECT_STREQ(FZ2::GamePlay_EffectManager::LongGuideLineTemplate(1), "Eff_Lguideline_G");
    EXPECT_STREQ(FZ2::GamePlay_EffectManager::LongGuideLineTemplate(301), "Eff_turtle_gl");
    EXPECT_STREQ(FZ2::GamePlay_EffectManager::LongGuideLineTemplate(402), "Eff_Rainbow_gl");
    EXPECT_STREQ(FZ2::GamePlay_EffectManager::LongGuideLineTemplate(52), "Eff_Lguideline_Y");
    Start(Level(1, 1, "3"));
    Effects().LongGuideLine_Effect_Spawn();  // no ready bubble: nothing
    EXPECT_FALSE(Effects().Canon_GuideLine_Effect);
    ReadyBubble(3);
    Effects().LongGuideLine_Effect_Spawn();
    ASSERT_TRUE(Effects().Canon_GuideLine_Effect);
    EXPECT_EQ(Effects().Canon_GuideLine_Effect->Name(), "Eff_Lguideline_R");
    // Hanging under the cannon's top, the effect turns and moves along with it.
    EXPECT_EQ(Effects().Canon_GuideLine_Effect->Parent(), board->cannonTop.Get());
    Effects().LongGuideLine_Effect_DeSpawn();
    EXPECT_FALSE(Effects().Canon_GuideLine_Effect);
}

// ---- Mode banner and popup state ----------------------------------------------------

TEST_F(PlayFlowTest, BannerShowsTheGoalThenHandsOverToPlay) {
    Start(Level(1, 1, "4"));
    EXPECT_EQ(GamePlayDatas::currentIngamePopupState, INGAME_POPUP_STATE::MODE);
    // After 0.6 s the ribbon and its text are up; at 2.7 s the ribbon is gone again. The black
    // backing is checked only after WaitForBanner, when the play has taken over.
    H().Advance(0.6);
    EXPECT_TRUE(objects.popupManager->Popup_CollectMode->ActiveSelf());
    EXPECT_EQ(objects.popupManager->CollectMode_Text->Text(), "Knockdown 4 Bees");
    H().Advance(2.1);
    EXPECT_FALSE(objects.popupManager->Popup_CollectMode->ActiveSelf());
    WaitForBanner();
    EXPECT_FALSE(objects.popupManager->Black_BG->ActiveSelf());
    // The count appears only in the modes that collect something: 3 shows up in the beehive text,
    // whereas the 9, 1 and 2 passed to the other three leave no trace in theirs.
    EXPECT_EQ(FZ2::InGame_PopupManager::BannerText(FZ2::GamePlayDatas::GameMode_Plug, 3), "Collect 3 Beehives");
    EXPECT_EQ(FZ2::InGame_PopupManager::BannerText(FZ2::GamePlayDatas::GameMode_Endless, 9), "Drop Bubbles into the pot");
    EXPECT_EQ(FZ2::InGame_PopupManager::BannerText(FZ2::GamePlayDatas::GameMode_Boss, 1), "Drop the honeycombs");
    EXPECT_EQ(FZ2::InGame_PopupManager::BannerText(FZ2::GamePlayDatas::GameMode_HoneyChip, 2), "Hit the honeychips");
}

// Each mode's goal text, with a two-digit count, lies on the ribbon's face
// (between its folded ends) once the ribbon has bounced to its size; the
// text "Knockdown 3 Bees" ran past the face onto the ends.
TEST_F(PlayFlowTest, EveryBannerTextLiesOnItsRibbon) {
    Start(Level(1, 1, "4"));
    H().Advance(0.6);
    engine::GameObject* ribbon = objects.popupManager->Popup_BG.Get();
    ASSERT_TRUE(ribbon && ribbon->ActiveInHierarchy());
    std::optional<engine::Rect> box = WorldBounds::Own(ribbon);
    ASSERT_TRUE(box);
    // The folded ends take 27 of the picture's 256 pixels at each side.
    const float end = 0.27f * ribbon->LocalScale().x;
    // 27 pixels count as 0.27 units, so the picture is taken at 100 pixels to a unit. At scale 1
    // the 2.56 wide ribbon keeps a face of 2.02; the scale is multiplied in because the box is
    // measured as it stands in the world.
    const engine::Rect face = engine::Rect::MinMax(box->XMin() + end, box->YMin(), box->XMax() - end, box->YMax());
    EXPECT_TRUE(WorldBounds::Inside(*box, WorldBounds::Frame())) << WorldBounds::Describe(*box);
    engine::Label* label = objects.popupManager->CollectMode_Text.Get();
    ASSERT_TRUE(label && label->GetGameObject()->ActiveInHierarchy());
    for (auto mode : {FZ2::GamePlayDatas::GameMode_Plug, FZ2::GamePlayDatas::GameMode_Collect,
                      FZ2::GamePlayDatas::GameMode_Endless, FZ2::GamePlayDatas::GameMode_Boss,
                      FZ2::GamePlayDatas::GameMode_HoneyChip}) {
        const std::string text = FZ2::InGame_PopupManager::BannerText(mode, 88);
        SCOPED_TRACE(text);
        // The banner's own label is reused for every mode, so each text is measured with the font
        // size and scale the player sees.
        label->SetText(text);
        std::optional<engine::Rect> words = WorldBounds::Own(label->GetGameObject());
        ASSERT_TRUE(words);
        EXPECT_TRUE(WorldBounds::Inside(*words, face))
            << WorldBounds::Describe(*words) << " on " << WorldBounds::Describe(face);
    }
}

// ---- Purchase box and out-of-moves offer ------------------------------------------------

TEST_F(PlayFlowTest, BoosterBoxFillsItsPriceGroupOffers) {
    Start(Level(1, 1, "3"));
    WaitForBanner();
    auto& box = *objects.popupItem;
    box.Popup_Buy_Item("Rainbow");
    EXPECT_EQ(GamePlayDatas::currentIngamePopupState, INGAME_POPUP_STATE::RAINBOW);
    EXPECT_TRUE(box.item_Rainbow->ActiveSelf());
    EXPECT_FALSE(box.item_Hammer->ActiveSelf());
    // The seeded tables give the rainbow (item 9) a price group with three rows.
    auto items = LocalDataManager::Load_SPEC_ITEM();
    ASSERT_TRUE(items && items->SPEC_ITEM_Dic);
    // Find gives a pointer to an optional row: the key may be absent, or present without a row,
    // and both have to be ruled out before the row is read.
    const auto* rainbow = items->SPEC_ITEM_Dic->Find(9);
    ASSERT_TRUE(rainbow && rainbow->has_value());
    auto prices = LocalDataManager::Load_SPEC_ITEM_PRICE_M();
    int k = 0;
    // k is the offer slot. Rows of other groups are skipped without using up a slot, so the k-th
    // matching row in the table's order must stand in slot k; rows past the third have no slot.
    for (const auto& [key, row] : *prices->SPEC_ITEM_PRICE_M_Dic) {
        if (!row || row->p_grp != (*rainbow)->p_grp || k >= 3) continue;
        // A missing onsale counts as "0", not on sale. The flag only chooses which count is shown;
        // the price below is compared with sale_price in either case.
        const bool onSale = (*rainbow)->onsale.value_or("0") != "0";
        EXPECT_EQ(box.p_idx_type_index[static_cast<size_t>(k)], key);
        EXPECT_EQ(box.offers[0][static_cast<size_t>(k)].itemcount->Text(),
                  "x " + (onSale ? row->sale_cnt : row->normal_cnt).value_or(""));
        EXPECT_EQ(box.GetItemPrice(key), std::stoi(row->sale_price.value_or("0")));
        ++k;
    }
    // Without this, a group that matched no row would pass with nothing compared.
    EXPECT_GT(k, 0);
    box.Close_Popup(true);
    EXPECT_EQ(GamePlayDatas::currentIngamePopupState, INGAME_POPUP_STATE::NONE);
    EXPECT_FALSE(box.item_Rainbow->ActiveSelf());
    // An unknown price key answers 0.
    EXPECT_EQ(box.GetItemPrice(987654), 0);
}

// A price group of one row shows one offer: the two rows below it, with
// their buy buttons, stay hidden (they showed empty, and their buttons
// would have bought with the rows of the box opened before).
TEST_F(PlayFlowTest, APriceGroupOfOneRowShowsOneOffer) {
    Start(Level(1, 1, "3"));
    WaitForBanner();
    auto& box = *objects.popupItem;
    auto items = LocalDataManager::Load_SPEC_ITEM();
    ASSERT_TRUE(items && items->SPEC_ITEM_Dic);
    const auto* rainbow = items->SPEC_ITEM_Dic->Find(9);
    ASSERT_TRUE(rainbow && rainbow->has_value());
    const std::string group = (*rainbow)->p_grp.value_or("0");
    ASSERT_NE(group, "0");
    // Every price row of the group but the first moves to a group of its own.
    auto prices = LocalDataManager::Load_SPEC_ITEM_PRICE_M();
    ASSERT_TRUE(prices && prices->SPEC_ITEM_PRICE_M_Dic);
    int kept = 0;
    // The rows are changed through the loaded table and never saved. The test therefore relies on
    // the box getting the same table from its own load.
    for (auto& [key, row] : *prices->SPEC_ITEM_PRICE_M_Dic) {
        if (!row || row->p_grp != group) continue;
        // The first match sees kept at 0 and stays; the second sees 1 and moves away, as does each
        // one after it.
        if (kept++ > 0) row->p_grp = std::string("elsewhere");
    }
    ASSERT_GE(kept, 2) << "the seeded group has more than one row";
    box.Popup_Buy_Item("Rainbow");
    engine::GameObject* boosterBox = box.item_Rainbow.Get();
    ASSERT_TRUE(boosterBox);
    EXPECT_TRUE(boosterBox->FindChild("Offer_1")->ActiveSelf());
    EXPECT_FALSE(boosterBox->FindChild("Offer_2")->ActiveSelf());
    EXPECT_FALSE(boosterBox->FindChild("Offer_3")->ActiveSelf());
    box.Close_Popup(true);
}

TEST_F(PlayFlowTest, BuyingOfflineOrWithoutHoneySendsNothing) {
    // The exchange and online fakes are registered before Start, so they are already in place when
    // the level's objects come up.
    auto exchange = std::make_shared<LevelTest::FakeExchange>();
    LevelTest::RegisterOwned<FZ2::IExchangeHoneyRequest>(exchange);
    auto online = std::make_shared<LevelTest::FakeOnline>();
    LevelTest::RegisterOwned<FZ2::IOnlineState>(online);
    Start(Level(1, 1, "3"));
    WaitForBanner();
    auto& box = *objects.popupItem;
    box.Popup_Buy_Item(FZ2::InGame_PopupItem::kPlusFiveMode);
    // The refusals come in a fixed order: the connection is asked about first, then the honey.
    // Offline ends in the connection popup, online with "0" honey in the store, and only the third
    // try sends a request.
    online->online = false;
    box.Buy_Item();
    EXPECT_EQ(popups->Count(PlayPopup::ConnectLost), 1);
    online->online = true;
    auto info = LocalDataManager::Load_USER_INFO();
    info->fb_credit = "0";
    box.Buy_Item();
    EXPECT_EQ(popups->Count(PlayPopup::HoneyStore), 1);
    EXPECT_TRUE(exchange->requests.empty());
    info->fb_credit = "100000";
    box.Buy_Item();
    ASSERT_EQ(exchange->requests.size(), 1u);
    EXPECT_EQ(exchange->requests[0], "item|11|");
    // The loading cover stays up while the request waits for its answer, which this test never
    // gives.
    EXPECT_TRUE(popups->loading);
}

TEST_F(PlayFlowTest, ThirdOutOfMovesOfferHasNoAdButtonAndACentredHoneyButton) {
    // One fake serves both ad interfaces, so the button's check and the ad itself share one state.
    auto ads = std::make_shared<LevelTest::FakeAds>();
    LevelTest::RegisterOwned<FZ2::IAdsDataMgr>(ads);
    LevelTest::RegisterOwned<FZ2::IAdsPoolMgr>(ads);
    auto items = std::make_shared<LevelTest::FakeItemManager>();
    Start(Level(1, 1, "3"));
    LevelTest::RegisterOwned<FZ2::IGamePlay_ItemManager>(items);
    Rewire();  // the offer takes the stand-in booster manager
    WaitForBanner();
    auto& box = *objects.popupItem;
    // Offers 1 and 2 have the ad button and the honey button beside it at -1.12. By the third, two
    // ads have been used, so the ad button is gone and the honey button moves to 0.
    for (int offer = 1; offer <= 3; ++offer) {
        box.Popup_Buy_Item(FZ2::InGame_PopupItem::kPlusFiveMode);
        const bool adShown = objects.offerAdButton->ActiveSelf();
        EXPECT_EQ(adShown, offer <= 2) << offer;
        EXPECT_FLOAT_EQ(objects.offerHoneyButton->LocalPosition().x, adShown ? -1.12f : 0.0f);
        if (adShown) {
            objects.popupFailed->OnClickAdsButton();
            ASSERT_TRUE(ads->pending);
            // Calling pending plays the part of an ad watched to its end. It is then cleared, so
            // that the next round's check proves a new ad was asked for.
            ads->pending(true, false);
            ads->pending = nullptr;
        }
    }
    EXPECT_EQ(GamePlayDatas::FailRewardAdsCount, 2);
    EXPECT_EQ(items->addedMoves, (std::vector<int>{2, 2}));
    // The third offer was opened and never closed, so its state still stands.
    EXPECT_EQ(GamePlayDatas::currentIngamePopupState, INGAME_POPUP_STATE::PLUS_5);
}

TEST_F(PlayFlowTest, ClosingTheOfferDuringHoneyBoostOpensItsFailurePopup) {
    honeyBoost->enabled = true;
    Start(Level(1, 1, "3"));
    WaitForBanner();
    // No moves left and bees still to free: the clear check opens the out-of-moves offer instead
    // of ending the level.
    board->ballCount = 0;
    Clear().Before_ClearCheck();
    Clear().Check_GameClear();
    objects.offerCloseButton->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(popups->Count(PlayPopup::HoneyBoostFail), 1);
    // The loss is not final while the honey boost popup is up. The report goes out only when that
    // popup closes.
    EXPECT_TRUE(reports->ends.empty());
    Clear().AfterHoneyBoostClose();
    EXPECT_EQ(reports->ends.size(), 1u);
}

TEST_F(PlayFlowTest, TopBarHeartsAndTimerTexts) {
    Start(Level(1, 1, "3"));
    auto& box = *objects.popupItem;
    auto local = LocalDataManager::Load_LOCAL_INFO();
    local->heart = 4;
    local->heart_unlimited_time = 0;
    // 75 seconds read as 1 minute 15, shown only while lives are being counted; otherwise the text
    // is FULL.
    local->heart_process_time = 75;
    GameStartDatas::is_heart_counting = true;
    box.SetTopUIText();
    EXPECT_EQ(box.heart_count->Text(), "5");  // one above the stored lives
    EXPECT_EQ(box.heart_time->Text(), "01 : 15");
    EXPECT_FALSE(box.goHeartUnlimited_Icon->ActiveSelf());
    GameStartDatas::is_heart_counting = false;
    box.SetTopUIText();
    EXPECT_EQ(box.heart_time->Text(), "FULL");
    // 10862 seconds are 3 h, 1 min and 2 s. Unlimited time wins over the FULL text although no
    // life is being counted, and swaps the number of lives for its icon.
    local->heart_unlimited_time = 3 * 3600 + 62;
    box.SetTopUIText();
    EXPECT_EQ(box.heart_time->Text(), "03:01:02");
    EXPECT_TRUE(box.goHeartUnlimited_Icon->ActiveSelf());
    EXPECT_FALSE(box.heart_count->GetGameObject()->ActiveSelf());
    auto info = LocalDataManager::Load_USER_INFO();
    info->fb_credit = "12345";
    info->ticket = 1200;
    box.SetTopUIText();
    EXPECT_EQ(box.honey_count->Text(), "12,345");
    EXPECT_EQ(box.token_count->Text(), "1,200");
}

// ---- The scene root -------------------------------------------------------------------------

TEST_F(PlayFlowTest, BootStartsTheServicesInOrderAndReportsTheLevelStart) {
    auto items = std::make_shared<LevelTest::FakeItemManager>();
    LevelTest::RegisterOwned<FZ2::IGamePlay_ItemManager>(items);
    Start(Level(4, 1, "3"));
    EXPECT_EQ(board->calls.at(0), "FieldBuilder");
    // Other calls may lie between the five services, so they are filtered out and only the order
    // of these is compared.
    std::vector<std::string> order;
    for (const auto& c : board->calls)
        if (c == "FieldBuilder" || c == "Launcher" || c == "Combo" || c == "Pollux" || c == "Background") order.push_back(c);
    EXPECT_EQ(order, (std::vector<std::string>{"FieldBuilder", "Launcher", "Combo", "Pollux", "Background"}));
    EXPECT_EQ(items->calls.at(0), "Force_Start");
    EXPECT_EQ(reports->starts, (std::vector<std::string>{"4"}));
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_START);
    EXPECT_FLOAT_EQ(board->aimHalfWidth, 2.85f);  // the fitted field is not at scale 1
    EXPECT_EQ(appEvents->events.at(0).first, "MOBILE_LEVEL_START");
    // The swatter button follows the field every second until a result.
    H().Advance(2.05);
    // 2.05 s hold two whole seconds, so two updates are due; the extra 0.05 keeps the check off
    // the edge of the second one.
    int swatter = 0;
    for (const auto& c : items->calls) swatter += c == "Swatter";
    EXPECT_EQ(swatter, 2);
}

TEST_F(PlayFlowTest, HoneyBoostGiftsAfterTheAdMovesHoldAimingUntilTheyEnd) {
    auto items = std::make_shared<LevelTest::FakeItemManager>();
    LevelTest::RegisterOwned<FZ2::IGamePlay_ItemManager>(items);
    honeyBoost->enabled = true;
    honeyBoost->grade = 3;
    // Both the ad flag and the boost grade are set before Start, because the boot reads them to
    // line up the gifts and to hold aiming from the first moment.
    GamePlayDatas::isAdsMove = true;
    Start(Level(4, 1, "3"));
    EXPECT_TRUE(GamePlayDatas::IsIngameItemEffect);
    H().Advance(5.05);
    EXPECT_EQ(items->addedMoves, (std::vector<int>{2}));  // the ad's two moves at 5 s
    H().Advance(1.0);
    // The guide line gift is due by 6.05 s. It need not be the last call, as the swatter update
    // goes on every second, so being there exactly once is enough too.
    EXPECT_EQ(items->calls.back() == "AddGuideLine" || std::count(items->calls.begin(), items->calls.end(), "AddGuideLine") == 1, true);
    H().Advance(1.5);
    EXPECT_EQ(items->addedMoves, (std::vector<int>{2, 2}));
    H().Advance(1.5);
    // The list adds up over the whole run: the ad's 2, then the boost's 2 and 3. Aiming is still
    // held after the last gift and is released only by the step that follows, within 10.55 s.
    EXPECT_EQ(items->addedMoves, (std::vector<int>{2, 2, 3}));
    EXPECT_TRUE(GamePlayDatas::IsIngameItemEffect);
    H().Advance(1.5);
    EXPECT_FALSE(GamePlayDatas::IsIngameItemEffect);
    EXPECT_FALSE(GamePlayDatas::isAdsMove);
}

TEST_F(PlayFlowTest, FirstLevelOfTheRunWarmsThePoolOnce) {
    Start(Level(4, 1, "3"));
    // The boot clears the flag itself, and a retry must not set it again, or the pool would be
    // warmed a second time.
    EXPECT_FALSE(GamePlayDatas::isFirstPlay);
    EXPECT_GE(PoolUtils::GetIngamePool().WaitingCount("Eff_Drop"), 1u);
    objects.main->RetryGame(false);
    EXPECT_FALSE(GamePlayDatas::isFirstPlay);
}

TEST_F(PlayFlowTest, BackKeyOnlyActsInPlayStatesAndFollowsThePopups) {
    engine::InputDriver input(H());
    Start(Level(4, 1, "3"));
    auto press = [&] {
        // Two frames follow each press, so that the key has been taken up before the test looks at
        // the popups.
        input.PressKey(engine::KeyCode::Escape);
        H().Step(2);
    };
    press();  // during the banner: nothing
    EXPECT_TRUE(popups->opened.empty());
    WaitForBanner();
    GamePlayDatas::SetState(GamePlayDatas::STATE_SHOOT, "the test sets it");
    press();
    EXPECT_TRUE(popups->opened.empty());
    GamePlayDatas::SetState(GamePlayDatas::STATE_READY, "the test sets it");
    // While the loading cover is up the key is swallowed, even in a state where it would otherwise
    // open the quit popup.
    popups->loading = true;
    press();
    EXPECT_TRUE(popups->opened.empty());
    popups->loading = false;
    press();
    EXPECT_EQ(popups->opened, (std::vector<PlayPopup>{PlayPopup::Quit}));
    press();  // a popup is open: it closes
    EXPECT_FALSE(popups->open);
    // The out-of-moves offer open: the back key declines it.
    board->ballCount = 0;
    Clear().Before_ClearCheck();
    Clear().Check_GameClear();
    ASSERT_EQ(GamePlayDatas::currentIngamePopupState, INGAME_POPUP_STATE::PLUS_5);
    // The fake's open flag is cleared so that the key reaches the offer; with a popup marked open,
    // the press would close that one instead.
    popups->open = false;
    press();
    // Declining reports the loss and clears the popup state at once, while the Failed popup
    // follows within 0.6 s.
    EXPECT_EQ(reports->ends.size(), 1u);
    EXPECT_EQ(GamePlayDatas::currentIngamePopupState, INGAME_POPUP_STATE::NONE);
    H().Advance(0.6);
    EXPECT_EQ(popups->Count(PlayPopup::Failed), 1);
}

TEST_F(PlayFlowTest, LeavingWithoutHeartsAsksForTheLifeStoreAndSetsTheSpeedBack) {
    Start(Level(4, 1, "3"));
    auto local = LocalDataManager::Load_LOCAL_INFO();
    // Unlimited time has to be zero as well, since it would let the player go on with no lives
    // stored.
    local->heart = 0;
    local->heart_unlimited_time = 0;
    H().GetTime().SetTimeScale(3.0f);
    objects.popupItem->Click_Close();
    EXPECT_TRUE(GameStartDatas::needLifePopupAfterFail);
    EXPECT_EQ(GameStartDatas::currentWorldMapState, WorldMapState::STATE_STAGE_FAILED);
    EXPECT_FLOAT_EQ(H().GetTime().TimeScale(), 1.0f);
    EXPECT_GE(board->Count("CleanObstacle"), 1);
}

TEST_F(PlayFlowTest, RetryWithoutAHeartLeavesForTheWorldMap) {
    Start(Level(4, 1, "3"));
    auto local = LocalDataManager::Load_LOCAL_INFO();
    local->heart = 0;
    local->heart_unlimited_time = 0;
    objects.popupItem->Click_Retry();
    EXPECT_EQ(GameStartDatas::currentWorldMapState, WorldMapState::STATE_STAGE_FAILED);
    // The one start on record is from Start above; a retry that booted the level would add a
    // second.
    EXPECT_EQ(reports->starts.size(), 1u) << "no second boot";
}

TEST_F(PlayFlowTest, SettingsButtonOpensSettingsOnlyWhileTheLevelRuns) {
    Start(Level(4, 1, "3"));
    WaitForBanner();
    objects.optionButton->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(popups->Count(PlayPopup::Settings), 1);
    GamePlayDatas::SetState(GamePlayDatas::STATE_FAILED, "the test sets it");
    objects.optionButton->GetComponent<engine::Button>()->Click();
    // The count stays at 1: the click in the failed state opened nothing.
    EXPECT_EQ(popups->Count(PlayPopup::Settings), 1);
}

TEST_F(PlayFlowTest, NetworkErrorOffersTheWayToTheTitle) {
    Start(Level(4, 1, "3"));
    objects.main->OnNetworkCommandError("503");
    ASSERT_EQ(popups->messages.back(), "Connection Failed|Code 503");
    // The fake keeps the message's OK action, and running it here stands for the player's tap.
    // Only then is the title asked to sign in again.
    popups->lastOk();
    EXPECT_TRUE(GameStartDatas::TryAuthInTitle);
}

TEST_F(PlayFlowTest, HoneyStoreBringsTheTopBarToTheFront) {
    Start(Level(4, 1, "3"));
    objects.popupItem->Popup_Buy_Honey();
    // Being in front is a matter of depth, so the check reads the bar's local z.
    EXPECT_FLOAT_EQ(objects.main->topBar->LocalPosition().z, -120.0f);
}

}  // namespace
