// The catchers, screen blockers and launcher interferers on the real play
// scene: each released from a bubble the scripted player pops, then held to
// its main rule by shots, touches and falling bubbles.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "board/launcher/GamePlay_Canon_Top.h"
#include "engine/render/SpriteRenderer.h"
#include "level/obstacles/Obstacle_Ant.h"
#include "level/popups/InGame_PopupItem.h"
#include "level/obstacles/Obstacle_Beetle.h"
#include "level/obstacles/Obstacle_Butterfly.h"
#include "level/obstacles/Obstacle_Cicada.h"
#include "level/obstacles/Obstacle_DungBeetle.h"
#include "level/obstacles/Obstacle_Flybug.h"
#include "level/obstacles/Obstacle_Moth.h"
#include "level/obstacles/Obstacle_Scorpion.h"
#include "level/obstacles/Obstacle_StinkBug.h"
#include "support/InsectPlay.h"

namespace {

using FZ2::GamePlayDatas;
using FZ2::ObstacleType;
using LevelTest::InsectPlay;

// An object is back in the pool once the ingame pool stops listing it as spawned. The tests keep
// the raw pointer from before the return and ask with it afterwards, since the component's own
// handles may be cleared by then.
bool Pooled(engine::GameObject* o) { return !::PoolUtils::GetIngamePool().IsSpawned(o); }

// Returns a reference, so the empty name has to be static to outlive the call. A null bubble, or
// one without an image, gives that empty name instead of a crash.
const std::string& SpriteOf(FZ2::Bubble* b) {
    static const std::string none;
    return b && b->BubbleImg ? b->BubbleImg->SpriteName() : none;
}

// ---- Catchers ------------------------------------------------------------------

TEST(CatcherInterfererTest, BeetleCatchesAFallingBubbleAndItsPotScoresNothing) {
    InsectPlay play;
    ASSERT_TRUE(play.BootWithoutGoal());
    ASSERT_GT(play.Release(ObstacleType::O2, "Obstacle_Beetle"), 0);
    auto* beetle = play.Insect<FZ2::Obstacle_Beetle>("Obstacle_Beetle");
    ASSERT_NE(beetle, nullptr);
    EXPECT_TRUE(play.Pop().isBeetle);
    ASSERT_TRUE(play.WaitUntilReady());
    play.harness->Advance(1.2);  // the Start picture is over

    // Above pot 3 it takes the falling bubble: no points, the running drops counted off.
    const engine::Vec3 at = beetle->GetGameObject()->Position();
    // Read after the releasing turn and the wait, so that the points of the release itself stay
    // out of the comparison below.
    const int score = play.Score().Current_Score;
    // The start point has the beetle's own x and lies 0.8 above it, so the bubble comes straight
    // down onto it.
    FZ2::Bubble* falling = play.FallFrom({at.x, at.y + 0.8f, at.z});
    ASSERT_NE(falling, nullptr);
    // Taken while the bubble is still falling: the pool is asked about the object, not about the
    // Bubble component on it.
    engine::GameObject* fallingObject = falling->GetGameObject();
    ASSERT_TRUE(play.harness->StepUntil([&] { return Pooled(fallingObject); }, 120));
    // The count starts at kCatches and one catch takes one off.
    EXPECT_EQ(beetle->Beetle_HP, FZ2::Obstacle_Beetle::kCatches - 1);
    EXPECT_EQ(beetle->GetCurrentBeetleAnim(), FZ2::Beetle_AnimType::Hit);
    EXPECT_EQ(play.Score().Current_Score, score);
    // The catch has to count the bubble off as a normal landing would. The level's result waits
    // while this count is above zero, so a bubble left in it would hold up the end of the level.
    EXPECT_EQ(GamePlayDatas::DestroyBubble_Count, 0);

    // The same fall beside it reaches pot 2 and scores.
    FZ2::Bubble* free = play.FallFrom({at.x - FZ2::BoardShotSceneBuilder::kPotWidth * play.content.shot.root->LocalScale().x,
                                       at.y + 0.8f, at.z});
    ASSERT_NE(free, nullptr);
    // kPotWidth is in the shot root's local units, hence the factor of the root's scale in the
    // start point: the bubble starts one pot to the left at the same height, clear of the beetle.
    engine::GameObject* freeObject = free->GetGameObject();
    ASSERT_TRUE(play.harness->StepUntil([&] { return Pooled(freeObject); }, 200));
    EXPECT_GT(play.Score().Current_Score, score);
    // Still one catch down: a bubble one pot away costs the beetle nothing.
    EXPECT_EQ(beetle->Beetle_HP, FZ2::Obstacle_Beetle::kCatches - 1);
}

// Beetle_HP is set to 0 by hand, in place of catching kCatches bubbles. Reaching 0 does not send
// the beetle away by itself: it stays until the next bubble comes down on it, and that bubble is
// let through.
TEST(CatcherInterfererTest, BeetleWithNoCatchesLeftLeavesAndTheBubbleFallsOn) {
    InsectPlay play;
    ASSERT_TRUE(play.BootWithoutGoal());
    ASSERT_GT(play.Release(ObstacleType::O2, "Obstacle_Beetle"), 0);
    auto* beetle = play.Insect<FZ2::Obstacle_Beetle>("Obstacle_Beetle");
    ASSERT_NE(beetle, nullptr);
    ASSERT_TRUE(play.WaitUntilReady());
    beetle->Beetle_HP = 0;
    const engine::Vec3 at = beetle->GetGameObject()->Position();
    FZ2::Bubble* falling = play.FallFrom({at.x, at.y + 0.8f, at.z});
    ASSERT_NE(falling, nullptr);
    // The wait ends on the step where the leave starts, so the bubble is looked at while it is
    // still on its way past the beetle.
    ASSERT_TRUE(play.harness->StepUntil([&] { return beetle->Leaving(); }, 120));
    EXPECT_EQ(beetle->GetCurrentBeetleAnim(), FZ2::Beetle_AnimType::Gone);
    EXPECT_TRUE(falling->isDroping);  // not caught
    // Just over half a second covers the Gone picture. After it the object is pooled, and the pop
    // component has dropped both its flag and its handle, so neither points at an object that may
    // be handed out again.
    play.harness->Advance(0.55);
    EXPECT_TRUE(Pooled(beetle->GetGameObject()));
    EXPECT_FALSE(play.Pop().isBeetle);
    EXPECT_FALSE(play.Pop().Obstacle_BeetleObj);
}

// A rider of a caught bubble goes back with it: nothing keeps a handle to it.
TEST(CatcherInterfererTest, ACaughtBubblesRiderGoesBackToThePool) {
    InsectPlay play;
    ASSERT_TRUE(play.BootWithoutGoal());
    ASSERT_GT(play.Release(ObstacleType::O2, "Obstacle_Beetle"), 0);
    auto* beetle = play.Insect<FZ2::Obstacle_Beetle>("Obstacle_Beetle");
    ASSERT_NE(beetle, nullptr);
    ASSERT_TRUE(play.WaitUntilReady());
    const engine::Vec3 at = beetle->GetGameObject()->Position();
    FZ2::Bubble* falling = play.FallFrom({at.x, at.y + 0.8f, at.z});
    ASSERT_NE(falling, nullptr);
    // The ladybug is put on while the bubble is already falling, so the catch meets a bubble with
    // a second pooled object attached.
    falling->SetLadybugBubble();
    // The handle is read now because the catch clears it. Without this copy there would be nothing
    // left to ask the pool about.
    engine::GameObject* rider = falling->LadyBug_Transform.Get();
    ASSERT_NE(rider, nullptr);
    engine::GameObject* fallingObject = falling->GetGameObject();
    ASSERT_TRUE(play.harness->StepUntil([&] { return Pooled(fallingObject); }, 120));
    EXPECT_TRUE(Pooled(rider));
    // The bubble is pooled as well and can be spawned again, so a flag or handle left on it would
    // carry over to its next use.
    EXPECT_FALSE(falling->isLadybug);
    EXPECT_FALSE(falling->LadyBug_Transform);
}

// Scorpion_HP goes from kCatches - 1 after the first catch down to 0 after the last. The catch
// that brings it to 0 does not end the scorpion; the bubble after that one does, and it is not
// caught.
TEST(CatcherInterfererTest, ScorpionPatrolsAndCatchesFiveThenLeaves) {
    InsectPlay play;
    ASSERT_TRUE(play.BootWithoutGoal());
    ASSERT_GT(play.Release(ObstacleType::O4, "Obstacle_Scorpion"), 0);
    auto* scorpion = play.Insect<FZ2::Obstacle_Scorpion>("Obstacle_Scorpion");
    ASSERT_NE(scorpion, nullptr);
    ASSERT_TRUE(play.WaitUntilReady());
    // It walks the pot row.
    const float x0 = scorpion->GetGameObject()->Position().x;
    // Two seconds of walking are enough to see it move from x0. The first leg goes left, and
    // LeftMovePos is the end of it; the 1e-3 allows for float rounding.
    play.harness->Advance(2.0);
    EXPECT_TRUE(scorpion->isMoving);
    EXPECT_LT(scorpion->GetGameObject()->Position().x, x0);
    EXPECT_GE(scorpion->GetGameObject()->Position().x, scorpion->LeftMovePos - 1e-3f);

    for (int catchNo = 1; catchNo <= FZ2::Obstacle_Scorpion::kCatches; ++catchNo) {
        // Read anew for each bubble because the scorpion keeps walking between catches. Starting
        // just 0.1 above it leaves it little time to walk out from under the bubble.
        const engine::Vec3 at = scorpion->GetGameObject()->Position();
        FZ2::Bubble* falling = play.FallFrom({at.x, at.y + 0.1f, at.z});
        ASSERT_NE(falling, nullptr);
        engine::GameObject* o = falling->GetGameObject();
        ASSERT_TRUE(play.harness->StepUntil([&] { return Pooled(o); }, 120)) << "catch " << catchNo;
        EXPECT_EQ(scorpion->Scorpion_HP, FZ2::Obstacle_Scorpion::kCatches - catchNo);
    }
    const engine::Vec3 at = scorpion->GetGameObject()->Position();
    FZ2::Bubble* sixth = play.FallFrom({at.x, at.y + 0.1f, at.z});
    ASSERT_NE(sixth, nullptr);
    ASSERT_TRUE(play.harness->StepUntil([&] { return scorpion->Leaving(); }, 120));
    EXPECT_EQ(scorpion->GetCurrentScorpionAnim(), FZ2::Scorpion_AnimType::Kill);
    // The walk has to stop with the leave. A tween still running would go on moving the object
    // during the Kill picture and after its return to the pool.
    EXPECT_FALSE(scorpion->Move_Tweener);
    play.harness->Advance(0.55);
    EXPECT_TRUE(Pooled(scorpion->GetGameObject()));
}

// The pots move away as soon as the ant is released and come back by themselves. Ant_HP reads 3
// after the releasing shot and 2, 1, 0 after the next three; the countdown that finds it at 0
// starts the return.
TEST(CatcherInterfererTest, AntTakesPotsOneAndFiveAwayAndBringsThemBackOnTheFifthCountdown) {
    InsectPlay play;
    ASSERT_TRUE(play.BootWithoutGoal());
    engine::GameObject* pot1 = play.content.shot.pots[0];
    engine::GameObject* pot5 = play.content.shot.pots[4];
    // The home places have to be read before the release, which moves the pots at once: the checks
    // below follow it with no step in between.
    const engine::Vec3 home1 = pot1->Position(), home5 = pot5->Position();
    ASSERT_GT(play.Release(ObstacleType::O3, "Obstacle_Ant"), 0);
    auto* ant = play.Insect<FZ2::Obstacle_Ant>("Obstacle_Ant");
    ASSERT_NE(ant, nullptr);
    EXPECT_TRUE(play.Pop().isAnt);
    // Pot 1 goes off to the left and pot 5 to the right, each by more than 5 units, so neither is
    // left where a falling bubble could reach it.
    EXPECT_LT(pot1->Position().x, home1.x - 5.0f);
    EXPECT_GT(pot5->Position().x, home5.x + 5.0f);
    ASSERT_TRUE(play.WaitUntilReady());
    EXPECT_EQ(ant->Ant_HP, 3);  // the releasing shot's countdown counted
    for (int shot = 1; shot <= 3; ++shot) {
        ASSERT_TRUE(play.ShootAndSettle());
        // The pots stay away even after the third shot, when the count has already reached 0.
        EXPECT_TRUE(ant->PotsAway()) << "shot " << shot;
        EXPECT_FALSE(ant->Returning());
    }
    EXPECT_EQ(ant->Ant_HP, 0);
    // Fired without settling, so that the start of the return can be watched from the shot on.
    ASSERT_TRUE(play.ShootOnce());
    // Either sign ends the wait, so a return that is over very quickly is not missed. The second
    // wait then runs until the ant is pooled, and the pots must be home by that time.
    ASSERT_TRUE(play.harness->StepUntil([&] { return ant->Returning() || Pooled(ant->GetGameObject()); }, 300));
    ASSERT_TRUE(play.harness->StepUntil([&] { return Pooled(ant->GetGameObject()); }, 120));
    EXPECT_FALSE(play.Pop().isAnt);
    EXPECT_NEAR(pot1->Position().x, home1.x, 1e-3);
    EXPECT_NEAR(pot1->Position().y, home1.y, 1e-3);
    EXPECT_NEAR(pot5->Position().x, home5.x, 1e-3);
    // The flight also turns the pots, so the angle has to come back along with the place.
    EXPECT_NEAR(pot1->RotationZ(), 0.0f, 1e-2);
}

// ---- Screen blockers ---------------------------------------------------------------

TEST(CatcherInterfererTest, ButterflyLeavesWhenTheSeventhShotAfterItIsFired) {
    // Butterfly_HP reads 6 once it is out, and firing takes one off: 5 after the first shot, 0
    // after the sixth. The seventh shot finds it at 0 and starts the leave.
    InsectPlay play;
    ASSERT_TRUE(play.BootWithoutGoal());
    ASSERT_GT(play.Release(ObstacleType::O10, "Obstacle_Butterfly"), 0);
    auto* butterfly = play.Insect<FZ2::Obstacle_Butterfly>("Obstacle_Butterfly");
    ASSERT_NE(butterfly, nullptr);
    EXPECT_EQ(butterfly->Butterfly_HP, 6);
    for (int shot = 1; shot <= 6; ++shot) {
        // The count is checked straight after the shot, with no wait for the turn to settle,
        // because it moves with the firing and not with the end of the turn.
        ASSERT_TRUE(play.ShootOnce());
        EXPECT_EQ(butterfly->Butterfly_HP, 6 - shot);
        EXPECT_FALSE(butterfly->Leaving());
    }
    ASSERT_TRUE(play.ShootOnce());
    EXPECT_TRUE(butterfly->Leaving());
    play.harness->Advance(0.55);
    EXPECT_TRUE(Pooled(butterfly->GetGameObject()));
}

TEST(CatcherInterfererTest, MothFliesToANewSpotAtEveryShotAndNeverLeavesByItself) {
    InsectPlay play;
    ASSERT_TRUE(play.BootWithoutGoal());
    ASSERT_GT(play.Release(ObstacleType::O14, "Obstacle_Moth"), 0);
    auto* moth = play.Insect<FZ2::Obstacle_Moth>("Obstacle_Moth");
    ASSERT_NE(moth, nullptr);
    EXPECT_FLOAT_EQ(moth->GetGameObject()->Position().z, moth->Depth());
    // Places are stored in hundredths, so x = -1.60 becomes -160. Rounding makes two flights to
    // the same place one entry in spite of float noise.
    std::set<std::pair<int, int>> spots;
    for (int shot = 1; shot <= 8; ++shot) {
        ASSERT_TRUE(play.ShootOnce());
        // The flight has to be running as soon as the shot is fired, before the bubble's turn is
        // over.
        EXPECT_TRUE(moth->Moth_Tweener) << "shot " << shot;
        ASSERT_TRUE(play.WaitUntilReady());
        // Lets the flight finish, so the place measured is where the moth settles and not a point
        // on the way.
        play.harness->Advance(0.9);
        const engine::Vec3 p = moth->GetGameObject()->Position();
        // The moth's area is x from -1.60 to 1.69 and y from 1.30 to 3.39, with 1e-4 for float
        // rounding. Its depth must stay as it was at the release.
        EXPECT_GE(p.x, -1.60f - 1e-4f);
        EXPECT_LE(p.x, 1.69f + 1e-4f);
        EXPECT_GE(p.y, 1.30f - 1e-4f);
        EXPECT_LE(p.y, 3.39f + 1e-4f);
        EXPECT_FLOAT_EQ(p.z, moth->Depth());
        spots.insert({static_cast<int>(std::lround(p.x * 100)), static_cast<int>(std::lround(p.y * 100))});
    }
    // Eight flights with at least six different places: a chance repeat or two passes, a moth that
    // stays put or swings between a few places does not.
    EXPECT_GE(spots.size(), 6u);
    EXPECT_FALSE(Pooled(moth->GetGameObject()));
}

// ---- Launcher interferers -----------------------------------------------------------------

TEST(CatcherInterfererTest, CicadaClosesHalfTheAimFanUntilItLeaves) {
    InsectPlay play;
    ASSERT_TRUE(play.BootWithoutGoal());
    ASSERT_GT(play.Release(ObstacleType::O9, "Obstacle_Cicada"), 0);
    auto* cicada = play.Insect<FZ2::Obstacle_Cicada>("Obstacle_Cicada");
    ASSERT_NE(cicada, nullptr);
    auto* canon = play.content.shot.canon_Top;
    ASSERT_TRUE(play.WaitUntilReady());
    // The closed side can be either one, so the rest of the test works out its expected numbers
    // from this flag.
    const bool leftClosed = cicada->Side() == 1;
    // Angles run from 0 to 360, with left turns counting up from 0 and right turns down from 360.
    // The open fan is therefore 60 on the left and 300 on the right; a closed side stops at 1 or
    // at 359.
    EXPECT_FLOAT_EQ(canon->L_Aim, leftClosed ? 1.0f : 60.0f);
    EXPECT_FLOAT_EQ(canon->R_Aim, leftClosed ? 300.0f : 359.0f);

    // A finger far to each side: the closed side turns the launcher at most
    // one degree, the open side the full 60.
    const engine::Vec3 pivot = canon->GetGameObject()->Position();
    // Touches at dx beside the pivot and 1 above it and returns the launcher's angle. With dx = 4
    // the finger is about 76 degrees off the vertical, past the 60 degree limit, so the result is
    // the limit itself. The angle is read while the finger is down, because lifting it fires the
    // shot.
    auto aimAt = [&](float dx) {
        const engine::Vec2 s = InsectPlay::ScreenOf({pivot.x + dx, pivot.y + 1.0f, 0});
        play.input->TouchDown(s.x, s.y);
        play.harness->Step(2);
        const float z = canon->GetGameObject()->LocalRotationZ();
        play.input->TouchUp(s.x, s.y);
        play.harness->Step();
        return z;
    };
    const float left = aimAt(-4.0f);  // the shot goes, the turn ends
    // The first aiming shot used up a turn, so the launcher has to be ready again before it can
    // follow a second touch.
    ASSERT_TRUE(play.WaitUntilReady());
    const float right = aimAt(4.0f);
    if (leftClosed) {
        EXPECT_LE(left, 1.0f + 1e-3f);
        EXPECT_NEAR(right, 300.0f, 1e-3);
    } else {
        EXPECT_NEAR(left, 60.0f, 1e-3);
        EXPECT_GE(right, 359.0f - 1e-3f);
    }
    // Those were two countdowns; three more close it, the fifth opens the fan.
    for (int shot = 0; shot < 2 && cicada->Cicada_HP > 0; ++shot) ASSERT_TRUE(play.ShootAndSettle());
    // The loop above stops as soon as Cicada_HP is 0, and even then the cicada is still out. As
    // with the ant, it takes one more countdown to end it.
    EXPECT_TRUE(play.Pop().isCicada);
    ASSERT_TRUE(play.WaitUntilReady());
    ASSERT_TRUE(play.ShootOnce());
    // The flag drops during the turn, at a moment the test does not fix, so it is waited for. The
    // fan must be open by then, although the cicada's leaving picture still runs and the object is
    // pooled about a second later.
    ASSERT_TRUE(play.harness->StepUntil([&] { return !play.Pop().isCicada; }, 300));
    EXPECT_FLOAT_EQ(canon->L_Aim, 60.0f);
    EXPECT_FLOAT_EQ(canon->R_Aim, 300.0f);
    play.harness->Advance(1.05);
    EXPECT_TRUE(Pooled(cicada->GetGameObject()));
}

TEST(CatcherInterfererTest, FlybugLocksTheSwapUntilItLeaves) {
    InsectPlay play;
    ASSERT_TRUE(play.BootWithoutGoal());
    auto& queue = play.Queue();
    engine::GameObject* swap = play.content.shot.swapButton;
    ASSERT_NE(swap, nullptr);
    // Taps the button where it stands and gives the swap 0.3 s to finish before the queue is
    // looked at.
    auto tapSwap = [&] {
        play.TouchAndRelease(swap->Position());
        play.harness->Advance(0.3);
    };
    // Unlocked, the swap button swaps.
    ASSERT_TRUE(play.WaitUntilReady());
    // After a swap the bubble that was ready must be the waiting one. Trying this before the
    // release proves that the button works, so a refused tap later can be put down to the flybug.
    FZ2::Bubble* ready = queue.mReadyBubble.Get();
    tapSwap();
    EXPECT_EQ(queue.mChangeBubble.Get(), ready);

    ASSERT_GT(play.Release(ObstacleType::O6, "Obstacle_Flybug"), 0);
    auto* flybug = play.Insect<FZ2::Obstacle_Flybug>("Obstacle_Flybug");
    ASSERT_NE(flybug, nullptr);
    const engine::Vec3 button = swap->Position();
    EXPECT_NEAR(flybug->GetGameObject()->Position().x, button.x + 0.2f, 1e-3);
    ASSERT_TRUE(play.WaitUntilReady());
    // Read again because the releasing shot used up the earlier bubble and the queue moved on.
    ready = queue.mReadyBubble.Get();
    tapSwap();
    EXPECT_EQ(queue.mReadyBubble.Get(), ready) << "the flybug lets the bubbles swap";
    // The refused tap must also leave the turn alone: the launcher is still ready, so the touch
    // was not taken for a shot.
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);

    // Locked until the sixth countdown, the releasing shot's included.
    for (int shot = 1; shot <= 4; ++shot) {
        ASSERT_TRUE(play.ShootAndSettle());
        EXPECT_TRUE(play.Pop().isFlybug) << "shot " << shot;
    }
    // The releasing shot, the four in the loop and this one make six countdowns. The lock ends
    // within this turn, while the object needs another half second for its leaving picture.
    ASSERT_TRUE(play.ShootAndSettle());
    EXPECT_FALSE(play.Pop().isFlybug);
    play.harness->Advance(0.55);
    EXPECT_TRUE(Pooled(flybug->GetGameObject()));
    // The same tap as at the start: the lock must be gone for good and not just the insect's
    // picture.
    ASSERT_TRUE(play.WaitUntilReady());
    ready = queue.mReadyBubble.Get();
    tapSwap();
    EXPECT_EQ(queue.mChangeBubble.Get(), ready);
}

TEST(CatcherInterfererTest, DungBeetleHidesTheColoursAndSplashesWhereAShotLands) {
    InsectPlay play;
    ASSERT_TRUE(play.BootWithoutGoal());
    auto& queue = play.Queue();
    ASSERT_GT(play.Release(ObstacleType::O15, "Obstacle_DungBeetle"), 0);
    auto* dung = play.Insect<FZ2::Obstacle_DungBeetle>("Obstacle_DungBeetle");
    ASSERT_NE(dung, nullptr);
    // Two flags follow each other: this one stands for the opening, and isDungBeetle for the time
    // after it, when the colours are hidden.
    EXPECT_TRUE(play.Pop().isDungBeetle_Animationing);
    // The opening holds the launcher, then both bubbles wear dung.
    ASSERT_TRUE(play.harness->StepUntil([&] { return !dung->Opening(); }, 60 * 5));
    // This flag on the queue is what holds the launcher. It has to drop with the end of the
    // opening, or the player could not shoot with the dung beetle out.
    EXPECT_FALSE(queue.isDungBeetle_Start);
    EXPECT_TRUE(play.Pop().isDungBeetle);
    ASSERT_TRUE(play.WaitUntilReady());
    EXPECT_EQ(SpriteOf(queue.mReadyBubble.Get()), "Bubble_Dung");
    EXPECT_EQ(SpriteOf(queue.mChangeBubble.Get()), "Bubble_Dung");

    // A landing shot shows its colour and the dung splashes there for 0.5 s.
    FZ2::Bubble* shot = queue.mReadyBubble.Get();
    ASSERT_TRUE(play.ShootOnce());
    // isShoot goes false when the bubble lands. The splash is checked on that very step, since it
    // lasts just half a second.
    ASSERT_TRUE(play.harness->StepUntil([&] { return !shot->isShoot; }, 120));
    EXPECT_NE(SpriteOf(shot), "Bubble_Dung");
    engine::GameObject* splash = dung->Dung_Out.Get();
    EXPECT_TRUE(splash->ActiveSelf());
    play.harness->Advance(0.55);
    EXPECT_FALSE(splash->ActiveSelf());
    ASSERT_TRUE(play.WaitUntilReady());
    // The bubbles that move up after the shot must be covered as well, so hiding is not a one-time
    // change made at the opening.
    EXPECT_EQ(SpriteOf(queue.mReadyBubble.Get()), "Bubble_Dung");

    // The fifth shot after the opening brings the colours back.
    for (int n = 2; n <= 5 && play.Pop().isDungBeetle; ++n) ASSERT_TRUE(play.ShootAndSettle());
    // The loop above begins at 2 because the shot that made the splash was the first. It stops as
    // soon as the flag drops, so no extra shot is fired.
    EXPECT_FALSE(play.Pop().isDungBeetle);
    ASSERT_TRUE(play.WaitUntilReady());
    EXPECT_NE(SpriteOf(queue.mReadyBubble.Get()), "Bubble_Dung");
    play.harness->Advance(1.6);
    EXPECT_TRUE(Pooled(dung->GetGameObject()));
}

TEST(CatcherInterfererTest, StinkBugFiresTheNextTwoShotsItselfAndLeaves) {
    InsectPlay play;
    ASSERT_TRUE(play.BootWithoutGoal());
    auto& queue = play.Queue();
    ASSERT_GT(play.Release(ObstacleType::O13, "Obstacle_StinkBug"), 0);
    auto* bug = play.Insect<FZ2::Obstacle_StinkBug>("Obstacle_StinkBug");
    ASSERT_NE(bug, nullptr);
    EXPECT_TRUE(play.Pop().isStinkBug);
    // No touch from here: the next two shots go by themselves.
    const int moves = queue.MovesLeft();
    // The wait accepts two or more moves gone, so it cannot hang if the count runs past. The exact
    // check further down then proves there was no third shot.
    ASSERT_TRUE(play.harness->StepUntil([&] { return queue.MovesLeft() <= moves - 2; }, 60 * 10));
    ASSERT_TRUE(play.harness->StepUntil([&] { return Pooled(bug->GetGameObject()); }, 60 * 3));
    ASSERT_TRUE(play.WaitUntilReady());
    EXPECT_FALSE(play.Pop().isStinkBug);
    EXPECT_EQ(queue.MovesLeft(), moves - 2);
    // The player has the launcher back.
    EXPECT_TRUE(play.ShootOnce());
}

// A stink bug released once the turn's next bubble has moved in (as a turning
// honey chip's pop releases it) still fires its two shots.
TEST(CatcherInterfererTest, StinkBugReleasedAfterTheTurnEndedStillShoots) {
    InsectPlay play;
    ASSERT_TRUE(play.BootWithoutGoal());
    auto& queue = play.Queue();
    ASSERT_TRUE(play.WaitUntilReady());
    // The carrier is popped directly through the pop component while the launcher is ready. No
    // turn is running whose end could set off the bug's first shot, so the bug has to start it on
    // its own.
    FZ2::Bubble* carrier = play.ChooseTarget();
    ASSERT_NE(carrier, nullptr);
    carrier->CurrentObstacleType = ObstacleType::O13;
    play.Pop().ResetBubble(carrier->PosX, carrier->PosY);
    ASSERT_TRUE(play.Pop().isStinkBug);
    const int moves = queue.MovesLeft();
    ASSERT_TRUE(play.harness->StepUntil([&] { return queue.MovesLeft() <= moves - 2; }, 60 * 10))
        << "the launcher sat ready with the stink bug out";
    ASSERT_TRUE(play.WaitUntilReady());
    // Gives the bug time to leave after its second shot before the flag is read.
    play.harness->Advance(1.5);
    EXPECT_FALSE(play.Pop().isStinkBug);
    EXPECT_TRUE(play.ShootOnce());
}

// ---- The swatter's message and the level reset ------------------------------------------

struct KillCase {
    ObstacleType kind;
    // The name that FirstOut looks the spawned insect up by, also printed when a check fails.
    const char* templateName;
    // The kind's leave has started on the object.
    std::function<bool(engine::GameObject*)> leaving;
};

// A picture that the insect does not have counts as not shown. Used for the kinds whose leave is
// recognised by their DisAppear_Anim child being switched on.
bool Shown(engine::GameObject* insect, const char* picture) {
    engine::GameObject* p = insect->FindChild(picture);
    return p && p->ActiveSelf();
}

TEST(CatcherInterfererTest, EachKindLeavesATenthOfASecondAfterKillStart) {
    const std::vector<KillCase> cases = {
        {ObstacleType::O2, "Obstacle_Beetle", [](auto* o) { return o->template GetComponent<FZ2::Obstacle_Beetle>()->Leaving(); }},
        {ObstacleType::O3, "Obstacle_Ant", [](auto* o) { return o->template GetComponent<FZ2::Obstacle_Ant>()->Returning(); }},
        {ObstacleType::O4, "Obstacle_Scorpion", [](auto* o) { return o->template GetComponent<FZ2::Obstacle_Scorpion>()->Leaving(); }},
        {ObstacleType::O6, "Obstacle_Flybug", [](auto* o) { return Shown(o, "DisAppear_Anim"); }},
        {ObstacleType::O9, "Obstacle_Cicada", [](auto* o) { return Shown(o, "DisAppear_Anim"); }},
        {ObstacleType::O10, "Obstacle_Butterfly", [](auto* o) { return o->template GetComponent<FZ2::Obstacle_Butterfly>()->Leaving(); }},
        {ObstacleType::O13, "Obstacle_StinkBug", [](auto* o) { return o->template GetComponent<FZ2::Obstacle_StinkBug>()->Leaving(); }},
        {ObstacleType::O14, "Obstacle_Moth", [](auto* o) { return o->template GetComponent<FZ2::Obstacle_Moth>()->Leaving(); }},
        {ObstacleType::O15, "Obstacle_DungBeetle", [](auto* o) { return Shown(o, "DisAppear_Anim"); }},
    };
    InsectPlay play;
    ASSERT_TRUE(play.BootWithoutGoal());
    ASSERT_TRUE(play.WaitUntilReady());
    // All of them out at once, released by the pop component as a popped
    // carrier releases them.
    for (const KillCase& c : cases) {
        FZ2::Bubble* carrier = play.ChooseTarget();
        ASSERT_NE(carrier, nullptr);
        // Released without a shot, so the insects come out one after another in the same step and
        // their shot counts do not run down in between.
        play.Pop().CheckObstacleBubble(c.kind, carrier);
        ASSERT_NE(play.FirstOut(c.templateName), nullptr) << c.templateName;
    }
    play.harness->Step();
    // The swatter's blow: "Kill_Start" to every spawned child of Obstacle_Set.
    engine::GameObject* set = play.Pop().Obstacle_Set.Get();
    for (engine::GameObject* child : set->Children())
        if (::PoolUtils::GetIngamePool().IsSpawned(child)) child->SendMessage("Kill_Start");
    // At 0.08 s none may have started to leave. At 0.08 + 0.04 = 0.12 s they must have, yet still
    // be spawned, because the leave itself takes longer. This pins the delay between the two
    // readings.
    play.harness->Advance(0.08);
    for (const KillCase& c : cases) {
        engine::GameObject* o = play.FirstOut(c.templateName);
        ASSERT_NE(o, nullptr) << c.templateName;
        EXPECT_FALSE(c.leaving(o)) << c.templateName << " left before 0.1 s";
    }
    play.harness->Advance(0.04);
    for (const KillCase& c : cases) {
        engine::GameObject* o = play.FirstOut(c.templateName);
        ASSERT_NE(o, nullptr) << c.templateName;
        EXPECT_TRUE(c.leaving(o)) << c.templateName << " did not start leaving at 0.1 s";
    }
    play.harness->Advance(1.6);
    for (const KillCase& c : cases) EXPECT_EQ(play.FirstOut(c.templateName), nullptr) << c.templateName;
    // Being killed has to undo the same things as leaving normally: the flags drop and the
    // cicada's half of the fan opens again.
    EXPECT_FALSE(play.Pop().isBeetle || play.Pop().isAnt || play.Pop().isFlybug || play.Pop().isCicada ||
                 play.Pop().isDungBeetle || play.Pop().isDungBeetle_Animationing);
    EXPECT_FLOAT_EQ(play.content.shot.canon_Top->L_Aim, 60.0f);
    EXPECT_FLOAT_EQ(play.content.shot.canon_Top->R_Aim, 300.0f);
}

// A retry in place removes every insect at once; nothing of theirs (the
// pots' flight, the dung beetle's hold of the launcher, the fan) outlives it.
TEST(CatcherInterfererTest, ARetryRemovesEveryInsectAtOnceAndNothingOfTheirsRunsOn) {
    InsectPlay play;
    ASSERT_TRUE(play.BootWithoutGoal());
    ASSERT_TRUE(play.WaitUntilReady());
    engine::GameObject* pot1 = play.content.shot.pots[0];
    // Read before the ant is released, as the release moves this pot.
    const engine::Vec3 home1 = pot1->Position();
    for (ObstacleType kind : {ObstacleType::O2, ObstacleType::O3, ObstacleType::O4, ObstacleType::O6, ObstacleType::O9,
                              ObstacleType::O10, ObstacleType::O14, ObstacleType::O15})
        play.Pop().CheckObstacleBubble(kind, play.ChooseTarget());
    play.harness->Advance(0.5);  // the dung beetle's opening holds the launcher
    // The retry has to come in the middle of the opening. If the hold were already over, the check
    // after the retry would prove nothing.
    ASSERT_TRUE(play.Queue().isDungBeetle_Start);
    auto local = Tarnwick::LocalData::LocalDataManager::Load_LOCAL_INFO();
    // Hearts are put in and the unlimited time is switched off, so the retry runs from a known
    // stock.
    local->heart = 3;
    local->heart_unlimited_time = 0;
    play.content.level.popupItem->Click_Retry();
    // One step is all they get: a retry cuts the insects off without a leaving picture or the
    // flight of the pots.
    play.harness->Step();
    engine::GameObject* set = play.Pop().Obstacle_Set.Get();
    for (engine::GameObject* child : set->Children())
        EXPECT_FALSE(::PoolUtils::GetIngamePool().IsSpawned(child)) << child->Name();
    EXPECT_NEAR(pot1->Position().x, home1.x, 1e-3);
    EXPECT_FALSE(play.Queue().isDungBeetle_Start);
    EXPECT_FALSE(play.Pop().isAnt || play.Pop().isBeetle || play.Pop().isCicada || play.Pop().isFlybug ||
                 play.Pop().isDungBeetle || play.Pop().isDungBeetle_Animationing);
    ASSERT_TRUE(play.WaitUntilReady());
    // Three seconds are longer than the insects' openings and leaves in these tests. A tween or
    // timer that survived the retry would move the pot, narrow the fan or change the state by now.
    play.harness->Advance(3.0);
    EXPECT_NEAR(pot1->Position().x, home1.x, 1e-3);
    EXPECT_FLOAT_EQ(play.content.shot.canon_Top->L_Aim, 60.0f);
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);
}

}  // namespace
