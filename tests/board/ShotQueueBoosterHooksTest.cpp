// What the shot queue and the launcher tell the booster manager and the stage
// tutorial: a booster's ball leaving the cannon, the level-6 tutorial closed
// by it, the level-3 tutorial's OK pressed by a swap, and the hammer's
// follow-up clearing the hammer.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "board/launcher/GamePlay_Canon_Top.h"
#include "board/services/BoardExtrasServices.h"
#include "support/BoardShotRig.h"

namespace {

using boardshot::BoardShotRig;
using FZ2::BubbleType;
using D = FZ2::GamePlayDatas;

constexpr const char* kMixedRow = "N1,N2,N3,N4,N1,N2,N3,N4,N1,N2,N3,N4";

// Keeps the reported calls in order, so a test can check how often a booster was reported and with
// what. Swatter calls are dropped, as no test here reads them.
struct ItemLink : FZ2::IItemManagerLink {
    std::vector<std::pair<BubbleType, int>> balls;
    std::vector<bool> hammer;
    void SetUsingSwatter(bool) override {}
    void SetUsingHammer(bool inUse) override { hammer.push_back(inUse); }
    void BoosterBallShot(BubbleType kind, int ballCount) override { balls.emplace_back(kind, ballCount); }
};

// Click_OK_BT only counts and leaves viewing true, while closing tutorial 6 turns it false. A
// second OK press would therefore still be counted, which the level 3 test relies on.
struct TutorialLink : FZ2::ITutorialManagerLink {
    bool viewing = true;
    int okPresses = 0, closes6 = 0;
    bool IsTutorialViewing() const override { return viewing; }
    void Tutorial_After8_View() override {}
    void Click_OK_BT() override { ++okPresses; }
    void Popup_Close_Tutorial6() override {
        ++closes6;
        viewing = false;
    }
};

// Both links exist before the constructor body runs, although they are declared below it. They are
// registered after StartLevel, so calls made during the start do not reach their records.
struct HookRig {
    explicit HookRig(int level) {
        rig.SetLevel(kMixedRow);
        rig.StartLevel();
        D::currentPlayLevel = level;
        boardshot::RegisterService<FZ2::IItemManagerLink>(items);
        boardshot::RegisterService<FZ2::ITutorialManagerLink>(tutorial);
    }
    BoardShotRig rig;
    std::shared_ptr<ItemLink> items = std::make_shared<ItemLink>();
    std::shared_ptr<TutorialLink> tutorial = std::make_shared<TutorialLink>();
};

TEST(ShotQueueBoosterHooksTest, ABoostersBallReportsAsItLeavesAndClosesTheLevel6Tutorial) {
    struct Case {
        int level;
        bool fireball;
        int closes;
    } cases[] = {{6, false, 1}, {6, true, 1}, {7, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.fireball ? " fireball" : " rainbow"));
        HookRig h(c.level);
        auto& q = h.rig.Queue();
        if (c.fireball)
            q.MakeFireBall();
        else
            q.MakeRainbowBall();
        // Read before the shot, so a move charged to the booster's ball ahead of the report would
        // show up as a smaller count.
        const int moves = q.ballCount;
        q.Shoot_Bubble();
        ASSERT_EQ(h.items->balls.size(), 1u);
        EXPECT_EQ(h.items->balls[0].first, c.fireball ? BubbleType::FireBall : BubbleType::RainBowBall);
        EXPECT_EQ(h.items->balls[0].second, moves);
        // The link reports a viewed tutorial in all three cases, so the 0 closes on level 7 show
        // that the level number matters too.
        EXPECT_EQ(h.tutorial->closes6, c.closes);
    }
}

TEST(ShotQueueBoosterHooksTest, APlainShotTellsTheBoostersNothing) {
    // Level 6 with its tutorial viewing is where a booster's ball does close it, so the plain ball
    // is what makes the difference.
    HookRig h(6);
    h.rig.Queue().Shoot_Bubble();
    EXPECT_TRUE(h.items->balls.empty());
    EXPECT_EQ(h.tutorial->closes6, 0);
}

TEST(ShotQueueBoosterHooksTest, ASwapOnAnotherLevelPressesNothing) {
    HookRig h(4);
    h.rig.Queue().Changing_Bubble_Down();
    h.rig.Queue().Changing_Bubble_Up();
    EXPECT_EQ(h.tutorial->okPresses, 0);
}

TEST(ShotQueueBoosterHooksTest, ASwapPressesTheLevel3TutorialsOkOnce) {
    HookRig h(3);
    auto& q = h.rig.Queue();
    q.Changing_Bubble_Down();
    q.Changing_Bubble_Up();
    EXPECT_EQ(h.tutorial->okPresses, 1);
    // Lets the 0.2 s swap run out, so the next one starts from a settled queue.
    h.rig.harness.Advance(0.25);
    // The tutorial is left alone for the rest of the level.
    q.Changing_Bubble_Down();
    q.Changing_Bubble_Up();
    EXPECT_EQ(h.tutorial->okPresses, 1);
}

TEST(ShotQueueBoosterHooksTest, TheHammersFollowUpClearsTheHammer) {
    HookRig h(10);
    h.rig.Pop().isHammer = true;
    D::SetState(D::STATE_HAMMER, "the test sets it");
    h.rig.shot.canon_Top->After_Hammer();
    // Nothing may be reported at 0.4 s, and by 0.6 s in total there must be exactly one call, with
    // false.
    h.rig.harness.Advance(0.4);
    EXPECT_TRUE(h.items->hammer.empty());
    h.rig.harness.Advance(0.2);
    EXPECT_EQ(h.items->hammer, std::vector<bool>{false});
}

}  // namespace
