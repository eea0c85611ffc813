// The boosters in the whole play scene: when each may be used, what a second
// tap does, the purchase box's answers, the hammer's tap on the field, the
// swatter's pass over the insects and the extra moves.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/events/GameEventManager.h"
#include "board/launcher/GamePlay_AimLine.h"
#include "board/obstacles/ObstacleProtocol.h"
#include "engine/core/Pool.h"
#include "engine/render/Host.h"
#include "level/items/GamePlay_ItemManager.h"
#include "level/obstacles/FlyingInsect.h"
#include "level/obstacles/ObstacleBase.h"
#include "level/obstacles/ObstaclePictures.h"
#include "level/popups/InGame_PopupItem.h"
#include "level/services/LevelEvents.h"
#include "support/LevelWholePlay.h"
#include "level/tutorial/Tutorial_Manager.h"
#include "app/settings/Preference_Manager.h"

namespace {

using FZ2::GamePlay_ItemManager;
using Booster = GamePlay_ItemManager::Booster;
using D = FZ2::GamePlayDatas;
using Tarnwick::LocalData::LocalDataManager;

// Above the level at which the swatter unlocks, and a level with an open goal, which SetUp checks.
constexpr int kLevel = 20;
// The count each booster starts with. It has to be above 1 so that a spent, a refunded and an
// empty booster give different numbers.
constexpr int kCount = 3;

// The order matters: the test of the reports uses the boosters in this order and expects their ids
// in the same one.
const Booster kAll[5] = {Booster::Rainbow, Booster::LongGuide, Booster::Hammer, Booster::Swatter, Booster::Fireball};

const char* Name(Booster b) { return GamePlay_ItemManager::ModeOf(b); }

// Records the analytics events fired on the bus.
struct BoosterEvents {
    // Kept in the order of firing.
    std::vector<std::pair<std::string, int>> used;  // item id, moves left
    // The listener is registered for the analytics interface as a whole, so other events arrive
    // here too and the cast lets just the booster events through. It captures `this`, so the
    // struct must not be moved while it is registered.
    Voxtel::GameEvent::EventListener<FZ2::GameEvent::IAnalyticsEvent> listener{
        [this](const FZ2::GameEvent::IAnalyticsEvent& e) {
            if (auto* b = dynamic_cast<const FZ2::GameEvent::InGameBoosterUsedEvent*>(&e))
                used.emplace_back(b->itemID, b->leftMoves);
        }};
};

// Boots the whole play scene with its services faked, and offers Reset to return to the starting
// state within a test. The members are public because the setup functions of the condition matrix
// reach them through a plain BoosterTest reference.
class BoosterTest : public ::testing::Test {
public:
    // The scene object comes first and Boot last: the bus, the fake services, the saved counts,
    // the player's level and the seen tutorials all have to be in place when the level starts.
    void SetUp() override {
        play = std::make_unique<LevelTest::WholePlay>();
        bus = std::make_shared<Voxtel::GameEvent::GameEventManager>();
        LevelTest::RegisterOwned<Voxtel::GameEvent::IGameEventManager>(bus);
        bus->RegisterEvent<FZ2::GameEvent::IAnalyticsEvent>(events.listener);
        exchange = std::make_shared<LevelTest::FakeExchange>();
        LevelTest::RegisterOwned<FZ2::IExchangeHoneyRequest>(exchange);
        online = std::make_shared<LevelTest::FakeOnline>();
        LevelTest::RegisterOwned<FZ2::IOnlineState>(online);
        auto user = LocalDataManager::Load_USER_INFO();
        ASSERT_TRUE(user);
        user->gid = kLevel;  // the swatter unlocks by the player's level (12)
        user->fb_credit = std::string("500");
        ASSERT_TRUE(LocalDataManager::Save_USER_INFO(user));
        SetCounts(kCount);
        // These tests are about the boosters: no first-play tutorial holds the board.
        for (int key : FZ2::Tutorial_Manager::StageKeys()) Preference_Manager::SetTutorialView(key, true);
        ASSERT_TRUE(play->Boot(kLevel));
        items = play->content.items;
        ASSERT_TRUE(items);
        items->FindObstacle_SwatterSetting();
        // The moves, the open goal and the kind of the ready bubble are remembered as the level
        // dealt them; Reset writes them back after a test has changed them.
        baseMoves = play->Queue().ballCount;
        baseBefore = play->Clear().BeforeCollect_Count;
        // With a goal already at 0, the matrix states that set it to 0 would not differ from the
        // ready state.
        ASSERT_GT(baseBefore, 0) << "level " << kLevel << " has no open goal to test with";
        ASSERT_TRUE(play->Queue().mReadyBubble);
        baseKind = play->Queue().mReadyBubble->CurrentBubbleType;
    }

    void TearDown() override {
        // The event log is a member of the fixture, so its listener is still alive while the bus
        // and the scene are let go.
        bus.reset();
        play.reset();
    }

    // Static, so that setup functions which capture nothing can call it. A failed assertion inside
    // leaves this helper and not the calling test, which runs on.
    static void SetCounts(int count) {
        auto info = LocalDataManager::Load_LOCAL_INFO();
        ASSERT_TRUE(info);
        info->item_1 = info->item_2 = info->item_3 = info->item_4 = info->item_5 = count;
        LocalDataManager::Save_LOCAL_INFO(info, false);
    }

    // Back to a ready launcher with every booster unlocked and none in use.
    void Reset() {
        auto& box = *play->content.level.popupItem;
        // The cancels come first, while the manager still knows what is selected; the state, the
        // ball and the counts they may touch are overwritten afterwards.
        items->CancelSelectedItem();
        items->CancelItem_Hammer();
        box.Close_Popup(true);
        D::SetState(D::STATE_READY, "the test sets it");
        D::isCollisioning = false;
        auto& queue = play->Queue();
        queue.ballCount = baseMoves;
        queue.Ball_Count_Kathy = 0;
        // After a shot the launcher may have no ready bubble, in which case there is none to
        // restore.
        if (FZ2::Bubble* ready = queue.mReadyBubble.Get()) {
            ready->CurrentBubbleType = baseKind;
            ready->SetBubbleImg();
            // The queue holds the kind of the ready ball a second time, so the bubble, its picture
            // and this copy are set together.
            queue.CurrentReadyBubbleType = baseKind;
        }
        content().destroyBubble->isStinkBug = false;
        content().destroyBubble->isHammer = false;
        play->Clear().BeforeCollect_Count = baseBefore;
        play->Clear().FloatingCollect_Count = 0;
        play->Score().Current_Score = 0;
        // The locked state of the matrix clears the isAvailable flags. No line here writes them
        // directly, so Reset counts on these start calls to set them again.
        items->Force_Start();
        items->FindObstacle_SwatterSetting();
        // Stands after the cancels on purpose: a cancel can give one booster back, which would
        // leave 4 in place of 3.
        SetCounts(kCount);
        D::currentIngamePopupState = FZ2::INGAME_POPUP_STATE::NONE;
    }

    FZ2::BoardShotObjects& content() { return play->content.shot; }

    void StepFor(double seconds) {
        // Rounds up to whole frames, so at least the asked time passes: at 60 frames a second 0.51
        // s is 30.6 and makes 31 steps. The small subtraction keeps 0.5 s at 30 when the division
        // comes out a hair above it.
        play->harness->Step(static_cast<int>(std::ceil(seconds / play->harness->FrameDelta() - 1e-9)));
    }

    static std::string ScreenshotPath(const std::string& name) {
        const auto folder = std::filesystem::path(FRIMPO_BINARY_DIR) / "screenshots";
        // Does nothing if the folder is there already, so each picture can ask for its path on its
        // own.
        std::filesystem::create_directories(folder);
        return (folder / name).string();
    }

    // Reads the manager's flag for one booster. The flags are separate, since the long guide may
    // be active together with another booster.
    bool InUse(Booster b) const {
        switch (b) {
            case Booster::Rainbow: return items->isUsingRainbow;
            case Booster::LongGuide: return items->isUsingLongGuide;
            case Booster::Hammer: return items->isUsingHammer;
            case Booster::Swatter: return items->isUsingSwatter;
            case Booster::Fireball: return items->isUsingFireball;
        }
        // Reached only by a value outside the enum.
        return false;
    }

    std::unique_ptr<LevelTest::WholePlay> play;
    std::shared_ptr<Voxtel::GameEvent::GameEventManager> bus;
    BoosterEvents events;
    std::shared_ptr<LevelTest::FakeExchange> exchange;
    std::shared_ptr<LevelTest::FakeOnline> online;
    // Belongs to the scene, so it is valid between a successful Boot in SetUp and the reset of
    // `play` in TearDown.
    GamePlay_ItemManager* items = nullptr;
    int baseMoves = 0;
    int baseBefore = 0;
    FZ2::BubbleType baseKind = FZ2::BubbleType::None;
};

// Used: one is spent and the booster is active. Refused: nothing changes. Refunded: a second tap
// ends the selection and returns the one it spent. Buy: none is left, so the purchase box opens.
enum class Outcome { Used, Refused, Refunded, Buy };

const char* OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::Used: return "used";
        case Outcome::Refused: return "refused";
        case Outcome::Refunded: return "refunded";
        case Outcome::Buy: return "buy";
    }
    return "";
}

// Each row of the table names a booster, a state to set up and the expected outcome of one Use
// call. A pair that is missing from the table is simply not tested.
TEST_F(BoosterTest, TheConditionMatrixOfTheFiveBoosters) {
    using Setup = std::function<void(BoosterTest&, Booster)>;
    auto none = [](BoosterTest&, Booster) {};
    struct State {
        const char* name;
        Setup setup;
    };
    const State ready{"ready", none};
    const State noMoves{"no moves left", [](BoosterTest& t, Booster) { t.play->Queue().ballCount = 0; }};
    // The pet's moves are counted apart from the player's; either kind is enough to allow a
    // booster.
    const State kathyMoves{"only the pet's moves", [](BoosterTest& t, Booster) {
                               t.play->Queue().ballCount = 0;
                               t.play->Queue().Ball_Count_Kathy = 2;
                           }};
    // Locks just the booster of the row, so a refusal must come from its own flag.
    const State locked{"locked", [](BoosterTest& t, Booster b) {
                           switch (b) {
                               case Booster::Rainbow: t.items->isAvailable_Rainbow = false; break;
                               case Booster::LongGuide: t.items->isAvailable_LongGuide = false; break;
                               case Booster::Hammer: t.items->isAvailable_Hammer = false; break;
                               case Booster::Swatter: t.items->isAvailable_Swatter = false; break;
                               case Booster::Fireball: t.items->isAvailable_Fireball = false; break;
                           }
                       }};
    const State stink{"stink bug forcing shots", [](BoosterTest& t, Booster) { t.content().destroyBubble->isStinkBug = true; }};
    const State flying{"a shot flying", [](BoosterTest&, Booster) { D::SetState(D::STATE_SHOOT, "the test sets it"); }};
    const State tutorialState{"tutorial state", [](BoosterTest&, Booster) { D::SetState(D::STATE_TUTORIAL, "the test sets it"); }};
    // The goal is met but the score is 0. The two boosters that change the ball stay usable here,
    // and the other three are refused.
    const State goalDoneBelowStar{"goal done, below one star", [](BoosterTest& t, Booster) {
                                      t.play->Clear().BeforeCollect_Count = 0;
                                      t.play->Score().Current_Score = 0;
                                  }};
    const State goalDoneStar{"goal done, one star", [](BoosterTest& t, Booster) {
                                 t.play->Clear().BeforeCollect_Count = 0;
                                 // The cast may drop a fraction, so 1 is added to be past the
                                 // one-star score in any case: 1000.5 would give 1001.
                                 t.play->Score().Current_Score = static_cast<int>(t.play->Score().score_A) + 1;
                             }};
    // One piece is open and one is on its way, so nothing remains to be done and the level counts
    // as finished before the piece lands.
    const State goalInFlight{"last goal piece in flight", [](BoosterTest& t, Booster) {
                                 t.play->Clear().BeforeCollect_Count = 1;
                                 t.play->Clear().FloatingCollect_Count = 1;
                                 t.play->Score().Current_Score = static_cast<int>(t.play->Score().score_A) + 1;
                             }};
    const State empty{"none left", [](BoosterTest&, Booster) { SetCounts(0); }};
    const State bomb{"a bomb in the cannon", [](BoosterTest& t, Booster) {
                         t.play->Queue().mReadyBubble->CurrentBubbleType = FZ2::BubbleType::M1;
                     }};
    const State feather{"a feather ball in the cannon", [](BoosterTest& t, Booster) {
                            t.play->Queue().mReadyBubble->CurrentBubbleType = FZ2::BubbleType::FeatherBall;
                        }};
    const State colliding{"a shot colliding", [](BoosterTest&, Booster) { D::isCollisioning = true; }};
    // Makes a setup that selects the given booster through the real Use call, so the state
    // includes the spent count. `first` is captured by value because the returned function
    // outlives this call.
    auto selected = [](Booster first) {
        return [first](BoosterTest& t, Booster) { t.items->Use(first); };
    };
    const State rainbowSelected{"rainbow selected", selected(Booster::Rainbow)};
    const State fireballSelected{"fireball selected", selected(Booster::Fireball)};
    const State hammerSelected{"hammer selected", selected(Booster::Hammer)};
    const State guideActive{"long guide active", selected(Booster::LongGuide)};
    const State swatterActive{"swatter working", selected(Booster::Swatter)};

    using O = Outcome;
    using B = Booster;
    // The state is held by pointer to one of the locals above, so the rows must not leave this
    // function.
    struct Row {
        Booster booster;
        const State* state;
        Outcome expected;
    };
    const std::vector<Row> rows = {
        {B::Rainbow, &ready, O::Used},          {B::LongGuide, &ready, O::Used},      {B::Hammer, &ready, O::Used},
        {B::Swatter, &ready, O::Used},          {B::Fireball, &ready, O::Used},
        {B::Rainbow, &noMoves, O::Refused},     {B::LongGuide, &noMoves, O::Refused}, {B::Hammer, &noMoves, O::Refused},
        {B::Swatter, &noMoves, O::Refused},     {B::Fireball, &noMoves, O::Refused},
        {B::Rainbow, &kathyMoves, O::Used},     {B::Hammer, &kathyMoves, O::Used},
        {B::Rainbow, &locked, O::Refused},      {B::LongGuide, &locked, O::Refused},  {B::Hammer, &locked, O::Refused},
        {B::Swatter, &locked, O::Refused},      {B::Fireball, &locked, O::Refused},
        {B::Rainbow, &stink, O::Refused},       {B::LongGuide, &stink, O::Refused},   {B::Hammer, &stink, O::Refused},
        {B::Swatter, &stink, O::Refused},       {B::Fireball, &stink, O::Refused},
        {B::Rainbow, &flying, O::Refused},      {B::LongGuide, &flying, O::Refused},  {B::Hammer, &flying, O::Refused},
        {B::Swatter, &flying, O::Refused},      {B::Fireball, &flying, O::Refused},
        {B::Swatter, &tutorialState, O::Used},  {B::Rainbow, &tutorialState, O::Refused},
        {B::Hammer, &tutorialState, O::Refused},
        {B::Rainbow, &goalDoneBelowStar, O::Used},    {B::Fireball, &goalDoneBelowStar, O::Used},
        {B::Hammer, &goalDoneBelowStar, O::Refused},  {B::LongGuide, &goalDoneBelowStar, O::Refused},
        {B::Swatter, &goalDoneBelowStar, O::Refused},
        {B::Rainbow, &goalDoneStar, O::Refused},      {B::Fireball, &goalDoneStar, O::Refused},
        {B::Hammer, &goalInFlight, O::Refused},       {B::Rainbow, &goalInFlight, O::Refused},
        {B::Rainbow, &empty, O::Buy},           {B::LongGuide, &empty, O::Buy},       {B::Hammer, &empty, O::Buy},
        {B::Swatter, &empty, O::Buy},           {B::Fireball, &empty, O::Buy},
        {B::Rainbow, &bomb, O::Refused},        {B::Fireball, &bomb, O::Refused},     {B::Hammer, &bomb, O::Used},
        {B::Rainbow, &feather, O::Refused},     {B::Fireball, &feather, O::Refused},
        {B::Hammer, &colliding, O::Refused},    {B::Rainbow, &colliding, O::Used},
        // A second tap while selected.
        {B::Rainbow, &rainbowSelected, O::Refunded},  {B::Fireball, &fireballSelected, O::Refunded},
        {B::Hammer, &hammerSelected, O::Refunded},    {B::LongGuide, &guideActive, O::Refused},
        {B::Swatter, &swatterActive, O::Refused},
        // Rainbow, fireball and hammer exclude each other; the long guide combines.
        {B::Fireball, &rainbowSelected, O::Refused},  {B::Hammer, &rainbowSelected, O::Refused},
        {B::Rainbow, &fireballSelected, O::Refused},  {B::Hammer, &fireballSelected, O::Refused},
        {B::Rainbow, &hammerSelected, O::Refused},    {B::Fireball, &hammerSelected, O::Refused},
        {B::LongGuide, &rainbowSelected, O::Used},    {B::Rainbow, &guideActive, O::Used},
        {B::Hammer, &guideActive, O::Used},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(Name(row.booster)) + " / " + row.state->name + " -> " + OutcomeName(row.expected));
        // Starting each row afresh makes the rows independent; they can be reordered or extended
        // freely.
        Reset();
        // The count is read before and after the setup, as the setup may itself spend one or empty
        // the stock. For a second tap on the rainbow the three readings are 3, 2 and 3.
        const int before = GamePlay_ItemManager::Count(row.booster);
        row.state->setup(*this, row.booster);
        const int afterSetup = GamePlay_ItemManager::Count(row.booster);
        const bool usedBefore = InUse(row.booster);
        const auto stateBefore = D::CURRENT_STATE;
        items->Use(row.booster);
        const int after = GamePlay_ItemManager::Count(row.booster);
        switch (row.expected) {
            case Outcome::Used:
                EXPECT_EQ(after, afterSetup - 1);
                EXPECT_TRUE(InUse(row.booster));
                break;
            case Outcome::Refused:
                EXPECT_EQ(after, afterSetup);
                // Compared with the earlier flag and not with false: a second tap on the active
                // long guide is refused while the guide stays in use.
                EXPECT_EQ(InUse(row.booster), usedBefore);
                EXPECT_EQ(D::CURRENT_STATE, stateBefore);
                // An open purchase box would mean the tap was taken as a wish to buy, which is a
                // different outcome from a refusal.
                EXPECT_EQ(D::currentIngamePopupState, FZ2::INGAME_POPUP_STATE::NONE);
                break;
            case Outcome::Refunded:
                EXPECT_EQ(afterSetup, before - 1);  // the selection spent one
                EXPECT_EQ(after, before);
                EXPECT_FALSE(InUse(row.booster));
                break;
            case Outcome::Buy:
                EXPECT_EQ(after, 0);
                EXPECT_FALSE(InUse(row.booster));
                // The box must be open for the very booster that was tapped, not merely open.
                EXPECT_EQ(play->content.level.popupItem->itemId, Name(row.booster));
                EXPECT_NE(D::currentIngamePopupState, FZ2::INGAME_POPUP_STATE::NONE);
                break;
        }
    }
    // Ends whatever the last row left selected before the scene is taken down.
    Reset();
}

TEST_F(BoosterTest, EachUseIsReportedOnceAndTheBallsReportWhenShot) {
    for (Booster b : kAll) {
        // Reset cancels the booster of the round before, so none blocks the next. It does not take
        // back a report already made.
        Reset();
        items->Use(b);
    }
    Reset();
    // One "ui" report each; hammer, long guide and swatter fire the event on
    // use (the hammer at its tap, not here).
    std::vector<std::string> ids;
    // An entry holds the level, the item id and the amount, in this order.
    for (const auto& use : play->reports->itemUses) {
        EXPECT_EQ(use[0], std::to_string(kLevel));
        EXPECT_EQ(use[2], "1");
        ids.push_back(use[1]);
    }
    // The ids follow the order of kAll: rainbow 9, long guide 7, hammer 8, swatter 10, fireball
    // 13.
    EXPECT_EQ(ids, (std::vector<std::string>{"9", "7", "8", "10", "13"}));
    std::vector<std::string> fired;
    for (const auto& e : events.used) fired.push_back(e.first);
    // Three are absent: the rainbow and the fireball were cancelled before they were shot, the
    // hammer before it was tapped on a bubble.
    EXPECT_EQ(fired, (std::vector<std::string>{"longguide", "swatter"}));

    // The rainbow ball reports as it leaves the cannon.
    events.used.clear();
    items->Use(Booster::Rainbow);
    ASSERT_TRUE(items->isUsingRainbow);
    // The level's pet may still be playing its turn: the queue fires after it.
    ASSERT_TRUE(play->harness->StepUntil([this] { return !play->Queue().isPetAnim; }, 1200));
    play->Queue().Shoot_Bubble();
    EXPECT_FALSE(items->isUsingRainbow);
    ASSERT_EQ(events.used.size(), 1u);
    EXPECT_EQ(events.used[0].first, "rainbow");
    // The event's moves are compared with the queue's count as it stands after the shot.
    EXPECT_EQ(events.used[0].second, play->Queue().ballCount);
}

// A refund is due once, and just as long as the booster has not taken effect. The three parts try
// a ball already shot, a repeated cancel and a hammer whose blow has fallen.
TEST_F(BoosterTest, ACancelAfterTheBallLeftOrASecondCancelRefundsNothing) {
    // The rainbow shot, then the quit popup's cancel: nothing to refund.
    items->Use(Booster::Rainbow);
    ASSERT_EQ(GamePlay_ItemManager::Count(Booster::Rainbow), kCount - 1);
    // The level's pet may still be playing its turn: the queue fires after it.
    ASSERT_TRUE(play->harness->StepUntil([this] { return !play->Queue().isPetAnim; }, 1200));
    play->Queue().Shoot_Bubble();
    // Both ways to cancel are tried, the rainbow's own and the general one; each must see that the
    // ball is gone.
    items->CancelItem_Rainbow();
    items->CancelSelectedItem();
    EXPECT_EQ(GamePlay_ItemManager::Count(Booster::Rainbow), kCount - 1);

    // The fireball cancelled twice: one refund.
    ASSERT_TRUE(play->WaitUntilReady());
    Reset();
    items->Use(Booster::Fireball);
    items->CancelItem_Fireball();
    items->CancelItem_Fireball();
    items->CancelSelectedItem();
    // Three cancels in a row: one refund takes the count from 2 back to 3, a second one would show
    // as 4.
    EXPECT_EQ(GamePlay_ItemManager::Count(Booster::Fireball), kCount);
    EXPECT_EQ(play->Queue().mReadyBubble->CurrentBubbleType, baseKind);

    // The hammer's blow made, then a cancel before its follow-up cleared it.
    Reset();
    items->Use(Booster::Hammer);
    FZ2::Bubble* target = nullptr;
    // Takes the first bubble of kind 1 to 4; the `!target` in both loops ends the search there.
    for (int y = 0; y < D::Bubble_Tile.Height() && !target; ++y)
        for (int x = 0; x < D::Bubble_Tile.Width() && !target; ++x)
            if (FZ2::Bubble* b = D::Bubble_Tile.Get(x, y); b && FZ2::ToInt(b->CurrentBubbleType) >= 1 &&
                                                          FZ2::ToInt(b->CurrentBubbleType) <= 4)
                target = b;
    ASSERT_TRUE(target);
    const engine::Vec2 screen = LevelTest::WholePlay::ScreenOf(target->GetGameObject()->Position());
    ASSERT_TRUE(items->Play_Hammer(screen));
    EXPECT_TRUE(items->isUsingHammer);  // until the follow-up, 0.5 s later
    // The flag is still set at this moment, so the cancel cannot go by it alone to decide on a
    // refund.
    items->CancelItem_Hammer();
    EXPECT_EQ(GamePlay_ItemManager::Count(Booster::Hammer), kCount - 1);
    // Past the follow-up at 0.5 s, which clears the flag; the count must come through that
    // unchanged too.
    StepFor(0.6);
    EXPECT_FALSE(items->isUsingHammer);
    EXPECT_EQ(GamePlay_ItemManager::Count(Booster::Hammer), kCount - 1);
}

// The full path as the player takes it, by touch from the button to the bubble. TouchAndRelease
// takes a world position, while Play_Hammer in the neighbouring tests wants a screen position.
TEST_F(BoosterTest, AHammerTapOnAChosenBubblePopsIt) {
    engine::HeadlessView view(*play->harness);
    // Touch the hammer's button in the bottom bar.
    engine::GameObject* button = play->content.level.boosterButtons[2];
    ASSERT_TRUE(button);
    play->TouchAndRelease(button->Position());
    ASSERT_TRUE(items->isUsingHammer);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_HAMMER);
    EXPECT_TRUE(items->Hammer_BlackBG->ActiveSelf());
    EXPECT_EQ(GamePlay_ItemManager::Count(Booster::Hammer), kCount - 1);

    // The lowest plain bubble of the middle column's neighbourhood.
    FZ2::Bubble* target = nullptr;
    // This search does not stop at the first match, so the last one wins: the highest row number
    // and, within it, the rightmost of columns 4 to 7.
    for (int y = 0; y < D::Bubble_Tile.Height(); ++y)
        for (int x = 4; x <= 7; ++x)
            if (FZ2::Bubble* b = D::Bubble_Tile.Get(x, y); b && FZ2::ToInt(b->CurrentBubbleType) >= 1 &&
                                                          FZ2::ToInt(b->CurrentBubbleType) <= 4 && !b->isDroping)
                target = b;
    ASSERT_TRUE(target);
    // The cell is copied before the tap, because the bubble may have left the field or been
    // returned to its pool by the time the cell is checked.
    const int tx = target->PosX, ty = target->PosY;
    // Selecting the hammer has moved the possible targets to a depth of their own, which sets them
    // apart from the veil.
    EXPECT_FLOAT_EQ(target->GetGameObject()->LocalPosition().z, GamePlay_ItemManager::kHammerTargetDepth);
    play->harness->Step();
    view.Render();
    EXPECT_TRUE(view.SavePng(ScreenshotPath("booster_hammer_aiming.png")));
    // The veil darkens what is not a target (the sky at the left edge).
    const int litSky = view.PixelAt(50, 300).r;
    items->Hammer_BlackBG->SetActive(false);
    view.Render();
    EXPECT_GT(view.PixelAt(50, 300).r, litSky + 40);
    // Put back so that the touch below meets the scene as it was during aiming.
    items->Hammer_BlackBG->SetActive(true);

    // Touch the chosen bubble.
    play->TouchAndRelease(target->GetGameObject()->Position());
    // The veil goes with the tap itself; the bubble is checked later, once the blow has run.
    EXPECT_FALSE(items->Hammer_BlackBG->ActiveSelf());
    ASSERT_EQ(events.used.size(), 1u);
    EXPECT_EQ(events.used[0].first, "hammer");
    StepFor(1.5);
    EXPECT_EQ(D::Bubble_Tile.Get(tx, ty), nullptr) << "the tapped bubble is still in its cell";
    EXPECT_FALSE(items->isUsingHammer);
    EXPECT_EQ(GamePlay_ItemManager::Count(Booster::Hammer), kCount - 1);
}

// A tap that hits no valid target is not a use: the hammer stays selected and no event is fired.
TEST_F(BoosterTest, AHammerTapOnNothingOrASparedKindDoesNothing) {
    items->Use(Booster::Hammer);
    ASSERT_TRUE(items->isUsingHammer);
    EXPECT_FALSE(items->Play_Hammer({20.0f, 900.0f}));  // the top bar, no bubble
    FZ2::Bubble* target = nullptr;
    for (int y = 0; y < D::Bubble_Tile.Height() && !target; ++y)
        for (int x = 0; x < D::Bubble_Tile.Width() && !target; ++x)
            if (FZ2::Bubble* b = D::Bubble_Tile.Get(x, y); b && FZ2::ToInt(b->CurrentBubbleType) >= 1 &&
                                                          FZ2::ToInt(b->CurrentBubbleType) <= 4)
                target = b;
    ASSERT_TRUE(target);
    const FZ2::BubbleType kind = target->CurrentBubbleType;
    // Only the kind is changed and the bubble stays where it is, so the refusal depends on the
    // kind alone. The kind is put back right after the tap.
    target->CurrentBubbleType = FZ2::BubbleType::D1;  // a honey-chip shell is spared
    EXPECT_FALSE(items->Play_Hammer(LevelTest::WholePlay::ScreenOf(target->GetGameObject()->Position())));
    target->CurrentBubbleType = kind;
    EXPECT_TRUE(items->isUsingHammer);
    EXPECT_TRUE(events.used.empty());
}

TEST_F(BoosterTest, AFireballSelectedAndShot) {
    engine::HeadlessView view(*play->harness);
    play->TouchAndRelease(play->content.level.boosterButtons[4]->Position());
    ASSERT_TRUE(items->isUsingFireball);
    EXPECT_EQ(play->Queue().mReadyBubble->CurrentBubbleType, FZ2::BubbleType::FireBall);
    // A few frames pass so that the changed ball is on show in the picture.
    play->harness->Step(3);
    view.Render();
    EXPECT_TRUE(view.SavePng(ScreenshotPath("booster_fireball.png")));
    // Tapping the fireball again refunds it and gives the colour back.
    play->TouchAndRelease(play->content.level.boosterButtons[4]->Position());
    EXPECT_FALSE(items->isUsingFireball);
    EXPECT_EQ(play->Queue().mReadyBubble->CurrentBubbleType, baseKind);
    // Spent and returned: 3, then 2, then 3 again.
    EXPECT_EQ(GamePlay_ItemManager::Count(Booster::Fireball), kCount);
}

// A test insect under Obstacle_Set that answers "Kill_Start" as the insects
// do: it leaves 0.1 s after the message.
class TestInsect : public FZ2::ObstacleBase {
public:
    // One counter for all insects, as the pool creates the objects and the test holds no
    // component. It outlives a test, so it has to be zeroed before use.
    static inline int left = 0;
    void DestroyImmidiate() override { Leave(); }
    void Kill_Start() override { StartRoutine(KillLater()); }

private:
    // Runs as a routine of the insect, so the swatter's message returns at once and the leaving
    // happens in a later frame.
    engine::Routine KillLater() {
        co_await engine::WaitSeconds(kKillDelay);
        Leave();
    }
    void Leave() {
        // Counts calls, not insects: exactly 3 for three insects also shows that none of them left
        // twice.
        ++left;
        PoolUtils::GetIngamePool().Despawn(GetGameObject());
    }
};

TEST_F(BoosterTest, TheSwatterClearsEveryInsect) {
    engine::Pool& pool = PoolUtils::GetIngamePool();
    // The pool is reached through a static call and may know the template already, so it is
    // registered just once.
    if (!pool.HasTemplate("Test_Insect"))
        pool.RegisterTemplate("Test_Insect", [](engine::GameObject& root) { root.AddComponent<TestInsect>(); });
    TestInsect::left = 0;
    engine::GameObject* set = items->Obstacle_Set.Get();
    ASSERT_TRUE(set);
    std::vector<engine::ObjectRef> insects;
    // Spawned under Obstacle_Set, since that is where the swatter looks for its insects.
    for (int k = 0; k < 3; ++k) insects.emplace_back(pool.Spawn("Test_Insect", set));
    items->Use(Booster::Swatter);
    ASSERT_TRUE(items->isUsingSwatter);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_TORNADO);
    // Right at the delay the message is out but the insects have not left yet, which pins the
    // moment of the message from both sides.
    StepFor(GamePlay_ItemManager::kSwatterDelay);
    // "Kill_Start" went out; 0.1 s later every insect has left.
    for (const auto& insect : insects) EXPECT_TRUE(pool.IsSpawned(insect.Get()));
    // The insect's own 0.1 s plus two frames for the rounding of the waits to whole frames.
    StepFor(0.1 + 2.0 / 60);
    EXPECT_EQ(TestInsect::left, 3);
    for (const auto& insect : insects) EXPECT_FALSE(pool.IsSpawned(insect.Get()));
    // The effect ends the swatter 2 s after its start.
    StepFor(1.6);
    EXPECT_FALSE(items->isUsingSwatter);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY);
}

// The swatter pops a spider on the field; the level's last goal piece is
// counted meanwhile, so the clear check after that pop wins the level inside
// the swatter's 2 s. The end of the swatter leaves the won level won.
TEST_F(BoosterTest, TheSwatterEndLeavesALevelItsSpiderPopDecided) {
    FZ2::Bubble* spider = nullptr;
    // Goes from the last row upward and stops at the first match, so the spider sits as low on the
    // field as possible.
    for (int y = D::Bubble_Tile.Height() - 1; y >= 0 && !spider; --y)
        for (int x = 0; x < D::Bubble_Tile.Width() && !spider; ++x)
            if (FZ2::Bubble* b = D::Bubble_Tile.Get(x, y); b && FZ2::ToInt(b->CurrentBubbleType) >= 1 &&
                                                          FZ2::ToInt(b->CurrentBubbleType) <= 4)
                spider = b;
    ASSERT_TRUE(spider);
    spider->CurrentBubbleType = FZ2::BubbleType::Spider;
    spider->SetBubbleImg();
    items->Use(Booster::Swatter);
    ASSERT_TRUE(items->isUsingSwatter);
    ASSERT_EQ(D::CURRENT_STATE, D::STATE_TORNADO);
    auto& clear = play->Clear();
    // Set after Use on purpose: with the goal already met the swatter would be refused, as the
    // matrix shows.
    clear.Collect_Count = 0;
    clear.BeforeCollect_Count = 0;
    // The score has to be past one star as well for the clear check to call the level won.
    play->Score().Current_Score = static_cast<int>(play->Score().score_A) + 1;
    StepFor(GamePlay_ItemManager::kSwatterDelay + 0.5);
    EXPECT_FALSE(spider->IsInGrid()) << "the swatter popped the spider";
    ASSERT_EQ(D::CURRENT_STATE, D::STATE_SUCCESS) << "the clear check after the pop won the level";
    // Together with the wait before, this goes past the swatter's 2 s, so its ending has run when
    // the state is read again.
    StepFor(2.0);
    EXPECT_FALSE(items->isUsingSwatter);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_SUCCESS) << "the swatter's end did not undo the win";
}

TEST_F(BoosterTest, TheSwatterClearsTheRealInsectsFlyersRidersAndRowBugs) {
    engine::Pool& pool = PoolUtils::GetIngamePool();
    FZ2::GamePlay_DestroyBubble& pop = *content().destroyBubble;
    // Gives the first bubble of kind 1 to 4 in a row that carries no ladybug yet, or null if the
    // row has none.
    auto plain = [](int y) -> FZ2::Bubble* {
        for (int x = 0; x < D::Bubble_Tile.Width(); ++x)
            if (FZ2::Bubble* b = D::Bubble_Tile.Get(x, y);
                b && FZ2::ToInt(b->CurrentBubbleType) >= 1 && FZ2::ToInt(b->CurrentBubbleType) <= 4 && !b->isLadybug)
                return b;
        return nullptr;
    };
    FZ2::Bubble* top = plain(0);
    ASSERT_TRUE(top);
    pop.CheckObstacleBubble(FZ2::ObstacleType::O1, top);   // a fly
    pop.CheckObstacleBubble(FZ2::ObstacleType::O18, top);  // four dragonflies
    // Ends as the last row that holds a plain bubble, even if rows without one lie in between.
    int lowest = 0;
    for (int y = 0; y < D::Bubble_Tile.Height(); ++y)
        if (plain(y)) lowest = y;
    FZ2::Bubble* rider = plain(lowest);
    ASSERT_TRUE(rider);
    rider->SetLadybugBubble();
    pop.CheckObstacleBubble(FZ2::ObstacleType::O17, plain(lowest - 1));  // a row bug
    // Time for the insects to appear and settle before they are counted.
    StepFor(1.0);
    const auto flyers = [&] { return pool.SpawnedCount("Obstacle_Fly") + pool.SpawnedCount("Obstacle_DragonFly"); };
    // One fly and four dragonflies. The start is checked for each group, as zeros at the end would
    // prove nothing if an insect had not come.
    ASSERT_EQ(flyers(), 5u);
    ASSERT_TRUE(rider->isLadybug);
    ASSERT_EQ(pop.InsectBug_Count, 1);

    items->Use(Booster::Swatter);
    ASSERT_TRUE(items->isUsingSwatter);
    // The delay until the message, 0.1 s until the blow and a small margin.
    StepFor(GamePlay_ItemManager::kSwatterDelay + 0.1 + 0.05);
    // Every flyer has taken its blow 0.1 s after "Kill_Start" ...
    int struck = 0;
    for (engine::GameObject* child : items->Obstacle_Set->Children()) {
        // The set can also hold despawned objects and other obstacles, so both the pool and the
        // component are asked before a child counts as a flyer.
        auto* insect = pool.IsSpawned(child) ? child->GetComponent<FZ2::FlyingInsect>() : nullptr;
        if (!insect) continue;
        ++struck;
        EXPECT_TRUE(FZ2::ObstaclePictures::Shown(insect->Kill_Anim)) << child->Name();
    }
    EXPECT_EQ(struck, 5);
    // ... and soon nothing is left on the field.
    StepFor(1.5);
    // The insects are tracked in different places: the flyers by the pool, the ladybug also by a
    // flag on its bubble and the row bug also by a counter. All of these have to agree that
    // nothing is left.
    EXPECT_EQ(flyers(), 0u);
    EXPECT_FALSE(rider->isLadybug);
    EXPECT_EQ(pool.SpawnedCount("Obstacle_Ladybug"), 0u);
    EXPECT_EQ(pop.InsectBug_Count, 0);
    EXPECT_EQ(pool.SpawnedCount("Obstacle_InsectBug"), 0u);
    EXPECT_FALSE(items->isUsingSwatter);
}

// Covers a refusal, an empty answer, an unknown code and "-1", which leads to the honey store and
// not to the lost connection.
TEST_F(BoosterTest, APurchaseAnswerThatIsNoSuccessGrantsAndUsesNothing) {
    SetCounts(0);
    auto& box = *play->content.level.popupItem;
    struct Case {
        const char* result;
        FZ2::PlayPopup shown;
    } cases[] = {{"0", FZ2::PlayPopup::ConnectLost}, {"", FZ2::PlayPopup::ConnectLost},
                 {"7", FZ2::PlayPopup::ConnectLost}, {"-1", FZ2::PlayPopup::HoneyStore}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("result \"") + c.result + "\"");
        Reset();
        // Needed after each Reset, which fills the counts to 3; with any left, Use would spend one
        // and not open the box.
        SetCounts(0);
        items->Use(Booster::Rainbow);
        ASSERT_EQ(box.itemId, "Rainbow");
        box.Buy_Item_Type1();
        ASSERT_TRUE(exchange->pending);
        // The request names the kind, the rainbow's id 9 and the index of the first offer.
        ASSERT_EQ(exchange->requests.back(), "item|9|" + std::to_string(box.p_idx_type_index[0]));
        // Cleared so that the popup found below can only stem from the answer.
        play->popups->opened.clear();
        // The callback is moved out and the slot emptied before it is called, so a request made
        // from inside the callback would not be wiped afterwards.
        auto answer = std::move(exchange->pending);
        exchange->pending = nullptr;
        // The answer lists one rainbow although the result is no success; the count staying at 0
        // shows that the goods are ignored then.
        answer({c.result, {{9, 1}}});
        EXPECT_FALSE(play->popups->loading);
        ASSERT_FALSE(play->popups->opened.empty());
        EXPECT_EQ(play->popups->opened.back(), c.shown);
        EXPECT_EQ(GamePlay_ItemManager::Count(Booster::Rainbow), 0);
        EXPECT_FALSE(items->isUsingRainbow);
        EXPECT_EQ(play->Queue().mReadyBubble->CurrentBubbleType, baseKind);
    }
}

// A booster without a count opens its box by a touch on its button; a touch
// on an offer's button asks for that offer, and the X closes the box.
TEST_F(BoosterTest, EachOfferOfTheBoxIsBoughtByATouchOnItsButton) {
    auto& box = *play->content.level.popupItem;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("offer " + std::to_string(k + 1));
        Reset();
        SetCounts(0);
        play->TouchAndRelease(play->content.level.boosterButtons[0]->Position());
        ASSERT_EQ(D::currentIngamePopupState, FZ2::INGAME_POPUP_STATE::RAINBOW);
        play->harness->Step(2);
        // The offers' names count from 1 and the index table from 0, so k = 1 touches "Offer_2"
        // and expects entry 1.
        engine::GameObject* row = box.item_Rainbow->FindChild("Offer_" + std::to_string(k + 1));
        ASSERT_TRUE(row && row->FindChild("Btn_Buy"));
        const size_t before = exchange->requests.size();
        play->TouchAndRelease(row->FindChild("Btn_Buy")->Position());
        ASSERT_EQ(exchange->requests.size(), before + 1) << "the touch asked for the offer";
        EXPECT_EQ(exchange->requests.back(), "item|9|" + std::to_string(box.p_idx_type_index[static_cast<size_t>(k)]));
        // The request is left unanswered; dropping it and the loading flag by hand frees the next
        // round from the wait.
        exchange->pending = nullptr;
        play->popups->loading = false;
    }
    // The box of the third round is still open here, as Reset closes it at the start of a round
    // and not at the end.
    play->TouchAndRelease(box.item_Rainbow->FindChild("Btn_Close")->Position());
    play->harness->Step(2);
    EXPECT_EQ(D::currentIngamePopupState, FZ2::INGAME_POPUP_STATE::NONE);
    EXPECT_FALSE(box.item_Rainbow->ActiveSelf());

    // The box as the player sees it.
    Reset();
    SetCounts(0);
    play->TouchAndRelease(play->content.level.boosterButtons[0]->Position());
    // Half a second for the box to settle before the picture is taken.
    play->harness->Advance(0.5);
    engine::HeadlessView view(*play->harness);
    view.Render();
    EXPECT_TRUE(view.SavePng(ScreenshotPath("booster_purchase_box.png")));
    box.Close_Popup(true);
}

TEST_F(BoosterTest, WhileTheBoxIsOpenATouchOnTheFieldFiresNothing) {
    SetCounts(0);
    play->TouchAndRelease(play->content.level.boosterButtons[0]->Position());
    ASSERT_EQ(D::currentIngamePopupState, FZ2::INGAME_POPUP_STATE::RAINBOW);
    FZ2::Bubble* ready = play->Queue().mReadyBubble.Get();
    ASSERT_TRUE(ready);
    // A point on the field above the launcher, away from the box's buttons.
    play->TouchAndRelease({0.3f, 1.5f, 0});
    play->harness->Step(5);
    EXPECT_FALSE(ready->isShoot);
    // The same bubble still waits in the launcher, so it was neither shot nor replaced.
    EXPECT_EQ(play->Queue().mReadyBubble.Get(), ready);
}

TEST_F(BoosterTest, ABoughtBoosterIsUsedAtOnceButABoughtSwatterWaits) {
    auto& box = *play->content.level.popupItem;
    for (Booster b : {Booster::Rainbow, Booster::Swatter}) {
        SCOPED_TRACE(Name(b));
        Reset();
        SetCounts(0);
        items->Use(b);
        box.Buy_Item_Type1();
        ASSERT_TRUE(exchange->pending);
        // The exchange command writes the goods before its callback.
        auto info = LocalDataManager::Load_LOCAL_INFO();
        // The fake exchange just keeps the request, so the test itself has to save the bought
        // item: item_1 for the rainbow, item_4 for the swatter.
        if (b == Booster::Rainbow) info->item_1 += 1;
        else info->item_4 += 1;
        LocalDataManager::Save_LOCAL_INFO(info, true);
        auto answer = std::move(exchange->pending);
        exchange->pending = nullptr;
        answer({"1", {{GamePlay_ItemManager::ItemIdOf(b), 1}}});
        EXPECT_EQ(D::currentIngamePopupState, FZ2::INGAME_POPUP_STATE::NONE);
        if (b == Booster::Rainbow) {
            EXPECT_TRUE(items->isUsingRainbow);
            // One bought and one spent straight away leaves 0, whereas the swatter below keeps its
            // 1 until the player taps it.
            EXPECT_EQ(GamePlay_ItemManager::Count(b), 0);
        } else {
            EXPECT_FALSE(items->isUsingSwatter);
            EXPECT_EQ(GamePlay_ItemManager::Count(b), 1);
        }
    }
}

TEST_F(BoosterTest, FiveBoughtMovesArriveAfterOneAndAHalfSeconds) {
    auto& queue = play->Queue();
    const int moves = queue.ballCount;
    const size_t reportsBefore = play->reports->itemUses.size();
    // Item 11 with an amount of 5 stands for five extra moves.
    items->Item_Buy_Result({"1", {{11, 5}}});
    EXPECT_EQ(queue.ballCount, moves);
    // 1.4 s is just short of the 1.5 s and the 0.2 s below go just past it, so the moment is held
    // between two checks. The use is reported with the moves and not before.
    StepFor(1.4);
    EXPECT_EQ(queue.ballCount, moves);
    EXPECT_EQ(play->reports->itemUses.size(), reportsBefore);
    StepFor(0.2);
    EXPECT_EQ(queue.ballCount, moves + 5);
    ASSERT_EQ(play->reports->itemUses.size(), reportsBefore + 1);
    EXPECT_EQ(play->reports->itemUses.back()[1], "11");
}

TEST_F(BoosterTest, AddMoveGrantsItsCountLaterAndRunsTheCallbackFirst) {
    for (int n : {2, 3, 15}) {
        SCOPED_TRACE(n);
        auto& queue = play->Queue();
        const int moves = queue.ballCount;
        // A count that cannot occur, so a callback that did not run fails the check below.
        int seenMoves = -1;
        // The callback refers to locals of this round; that holds because the wait below lets it
        // run within the same round.
        items->AddMove(n, [&] { seenMoves = queue.ballCount; });
        StepFor(GamePlay_ItemManager::kMovesEffectDelay + 0.05);
        // The callback saw the count without the new moves, so it ran before they were added.
        EXPECT_EQ(seenMoves, moves);
        EXPECT_EQ(queue.ballCount, moves + n);
    }
    EXPECT_STREQ(GamePlay_ItemManager::PlusEffectTemplate(2), "Eff_Plus2bubble");
    // An amount of 7 gets the effect of the five, while 2 has one of its own.
    EXPECT_STREQ(GamePlay_ItemManager::PlusEffectTemplate(7), "Eff_Plus5bubble");
}

TEST_F(BoosterTest, TheLongGuideDoublesTheAimLineForTheLevel) {
    auto* line = play->content.shot.aimLine;
    ASSERT_TRUE(line);
    EXPECT_EQ(line->m_iMaxDotsCount, GamePlay_ItemManager::kNormalGuideDots);
    items->Use(Booster::LongGuide);
    EXPECT_TRUE(line->isLongGuideLine);
    EXPECT_EQ(line->m_iMaxDotsCount, GamePlay_ItemManager::kLongGuideDots);
    // The rainbow cancelled keeps it.
    items->Use(Booster::Rainbow);
    // The second tap refunds the rainbow. Ending one booster must not reset the aim line that the
    // long guide has changed.
    items->Use(Booster::Rainbow);
    EXPECT_EQ(line->m_iMaxDotsCount, GamePlay_ItemManager::kLongGuideDots);
}

}  // namespace
