// The road of one shot, driven by touches on a headless field: aiming,
// flight, landing cell, the pop routine's timeline, the drop into the pots,
// the count of running pops and falls, and the end of the turn.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/shot/BubbleRoad.h"
#include "support/BoardShotRig.h"

namespace {

using boardshot::BoardShotRig;
using FZ2::Bubble;
using FZ2::BubbleType;
using FZ2::GridCell;
using D = FZ2::GamePlayDatas;

constexpr const char* kYellowRow = "N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4,N4";

GridCell CellOf(const Bubble* b) { return b ? GridCell{b->PosX, b->PosY} : GridCell{-9, -9}; }

TEST(ShotRoadTest, StraightShotRestsUnderTheTopRow) {
    BoardShotRig rig;
    rig.SetLevel(kYellowRow);
    rig.StartLevel();
    ASSERT_EQ(D::CURRENT_STATE, D::STATE_READY);
    rig.SetReady(BubbleType::Red_Bubble);
    Bubble* ready = rig.Queue().mReadyBubble.Get();

    rig.Fire(0.0f);
    EXPECT_FLOAT_EQ(rig.shot.cannon->LocalRotationZ(), 0.0f);
    ASSERT_TRUE(ready->isShoot);
    ASSERT_TRUE(rig.RunUntilLanded(ready));

    // Straight up from x = 0 the shot meets the top row between its columns
    // 5 and 6 and rests in the nearest free cell below them: (5, 1).
    EXPECT_EQ(CellOf(ready), (GridCell{5, 1}));
    EXPECT_EQ(rig.At(5, 1), ready);
    EXPECT_EQ(rig.combo->removes, 1) << "a landing that pops nothing takes the combo's miss step";
    EXPECT_EQ(rig.trace.Count("InGame_Play_Bubble_Adhere"), 1);
}

TEST(ShotRoadTest, ShotBouncesOffTheRightWallOnce) {
    BoardShotRig rig;
    rig.SetLevel(kYellowRow);
    rig.StartLevel();
    rig.SetReady(BubbleType::Red_Bubble);
    Bubble* ready = rig.Queue().mReadyBubble.Get();

    rig.Fire(315.0f);  // 45 degrees to the right
    EXPECT_NEAR(rig.shot.cannon->LocalRotationZ(), 315.0f, 0.01f);
    ASSERT_TRUE(rig.RunUntilLanded(ready));

    // Up and right in steps of 0.3 (0.212 on each axis): the step to x 3.18
    // (height -0.37) passes the wall at 3.05, the next one turns back, and
    // up and left the probe meets the top row at about (-1.27, 4.09): under
    // column 3 of row 0, whose nearest free cell is (3, 1).
    EXPECT_EQ(rig.trace.Count("InGame_Play_Bubble_Collision"), 1);
    EXPECT_EQ(CellOf(ready), (GridCell{3, 1}));
}

TEST(ShotRoadTest, NearestFreeCellTiesKeepTheLowestColumnThenRow) {
    BoardShotRig rig;
    rig.SetLevel(kYellowRow);
    rig.StartLevel();
    // Halfway between the free cells (3, 2) and (4, 2): the lower column.
    const engine::Vec3 a = FZ2::GameUtils::GetPosXY(3, 2);
    const engine::Vec3 b = FZ2::GameUtils::GetPosXY(4, 2);
    EXPECT_EQ(FZ2::BubbleRoad::CheckCloseRange({(a.x + b.x) / 2, a.y, 0}), (GridCell{3, 2}));
    // Halfway between (0, 2) and (0, 4) at the left edge: row 3's cells lie
    // farther, so the lower row of the two wins.
    const engine::Vec3 c = FZ2::GameUtils::GetPosXY(0, 2);
    const engine::Vec3 d = FZ2::GameUtils::GetPosXY(0, 4);
    EXPECT_EQ(FZ2::BubbleRoad::CheckCloseRange({-1.0f, (c.y + d.y) / 2, 0}), (GridCell{0, 2}));
    // Occupied cells are skipped: under the full top row the point at
    // (0, 0) goes to (0, 1).
    EXPECT_EQ(FZ2::BubbleRoad::CheckCloseRange({0, 0, 0}), (GridCell{0, 1}));
}

// Row 0 green, reds at (4, 1) and (6, 1), a yellow at (4, 2) hanging from
// (4, 1) only: a red shot straight up lands at (5, 1) and pops the three
// reds; the yellow loses its hold and falls into pot 2.
constexpr const char* kGroupMap = "N1,N1,N1,N1,N1,N1,N1,N1,N1,N1,N1,N1/0,0,0,0,N3,0,N3/0,0,0,0,N4";

TEST(ShotRoadTest, GroupOfThreePopsOnTheTimelineThenDropsIntoThePot) {
    BoardShotRig rig;
    rig.SetLevel(kGroupMap);
    rig.StartLevel();
    rig.SetReady(BubbleType::Red_Bubble);
    Bubble* ready = rig.Queue().mReadyBubble.Get();
    engine::WeakRef<Bubble> hanging = rig.At(4, 2)->Self();
    double dropStarted = -1;
    rig.harness.BeforeFrame([&] {
        if (dropStarted < 0 && hanging && hanging->isDroping) dropStarted = rig.trace.Now();
    });

    rig.Fire(0.0f);
    ASSERT_TRUE(rig.RunUntilLanded(ready));
    ASSERT_EQ(rig.combo->adds, 1) << rig.trace.Dump();
    const double landed = rig.trace.TimesOf("AddCombo").at(0);
    EXPECT_EQ(D::DestroyBubble_Count, 3);

    rig.harness.Advance(3.0);

    const auto pops = rig.trace.TimesOf("InGame_Play_Bubble_Destroy");
    ASSERT_EQ(pops.size(), 3u) << rig.trace.Dump();
    EXPECT_NEAR(pops[0] - landed, 0.10, 0.011);
    EXPECT_NEAR(pops[1] - landed, 0.15, 0.011);
    EXPECT_NEAR(pops[2] - landed, 0.20, 0.011);
    // The next bubble is called after the last pop, the drop starts 0.3 s
    // after the landing (not before).
    const auto changing = rig.trace.TimesOf("state 2");
    ASSERT_FALSE(changing.empty()) << rig.trace.Dump();
    EXPECT_NEAR(changing[0] - landed, 0.25, 0.011);
    ASSERT_GT(dropStarted, 0);
    EXPECT_GE(dropStarted - landed, 0.30 - 1e-6);
    EXPECT_NEAR(dropStarted - landed, 0.30, 0.011);

    // Three pops of 20 points, then the yellow in pot 2: 500 + 100.
    EXPECT_EQ(rig.score->added, (std::vector<int>{20, 20, 20, 600}));
    EXPECT_EQ(rig.trace.Count("InGame_Play_IntoPot"), 1);
    EXPECT_EQ(D::DestroyBubble_Count, 0);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY);
    EXPECT_EQ(rig.At(4, 2), nullptr);
    EXPECT_EQ(rig.At(5, 1), nullptr);
    // The last arrival ran the final check with nothing left running.
    ASSERT_FALSE(rig.clear->countAtClearCheck.empty());
    EXPECT_EQ(rig.clear->countAtClearCheck.back(), 0);
    EXPECT_FALSE(FZ2::GamePlay_DestroyBubble::IS_DESTROY());
}

TEST(ShotRoadTest, TraceOfOneTurnFollowsTheRoad) {
    BoardShotRig rig;
    rig.SetLevel(kGroupMap);
    rig.StartLevel();
    rig.SetReady(BubbleType::Red_Bubble);
    Bubble* ready = rig.Queue().mReadyBubble.Get();
    const int start = static_cast<int>(rig.trace.entries.size());
    rig.Fire(0.0f);
    ASSERT_TRUE(rig.RunUntilLanded(ready));
    rig.harness.Advance(3.0);

    // Shot, landing with a group (combo up), three pops, the next bubble
    // called (STATE_CHANGING), the drop and scroll settle, the turn ends
    // (STATE_READY), the falling bubble lands in a pot and the final check
    // runs last.
    const std::vector<std::string> road{"InGame_Play_Bubble_Shoot", "state 1", "AddCombo",
                                        "InGame_Play_Bubble_Destroy", "InGame_Play_Bubble_Destroy",
                                        "InGame_Play_Bubble_Destroy", "state 2", "state 0", "InGame_Play_IntoPot",
                                        "Check_GameClear"};
    int at = start;
    for (const std::string& step : road) {
        const int found = rig.trace.IndexOf(step, at);
        ASSERT_GE(found, 0) << "missing " << step << " after entry " << at << "\n" << rig.trace.Dump();
        at = found + 1;
    }
}

TEST(ShotRoadTest, PullBackAimingTurnsAwayFromTheFinger) {
    BoardShotRig rig;
    rig.SetLevel(kYellowRow);
    rig.StartLevel();
    // A touch below the dividing height, down and to the left of the cannon,
    // aims up and to the right.
    const engine::Vec3 c = rig.shot.cannon->Position();
    const engine::Vec2 s = BoardShotRig::ScreenOf({c.x - 0.6f, c.y - 0.6f, 0});
    rig.input.TouchDown(s.x, s.y);
    rig.harness.Step(2);
    EXPECT_EQ(rig.shot.canon_Top->touchMode, 1);
    EXPECT_NEAR(rig.shot.canon_Top->GetGameObject()->LocalRotationZ(), 315.0f, 0.05f);
    EXPECT_TRUE(rig.Queue().isDrawAimLine);
    // Into the upper zone: the aim is cancelled and the line hidden.
    const engine::Vec2 up = BoardShotRig::ScreenOf({c.x - 0.6f, 0.0f, 0});
    rig.input.TouchMove(up.x, up.y);
    rig.harness.Step(2);
    EXPECT_FALSE(rig.shot.canon_Top->isAim);
    EXPECT_FALSE(rig.Queue().isDrawAimLine);
    // Released there: nothing is fired.
    Bubble* ready = rig.Queue().mReadyBubble.Get();
    rig.input.TouchUp(up.x, up.y);
    rig.harness.Step(2);
    EXPECT_FALSE(ready->isShoot);
    EXPECT_EQ(D::CURRENT_STATE, D::STATE_READY);
}

TEST(ShotRoadTest, FanClampTable) {
    BoardShotRig rig;
    FZ2::GamePlay_Canon_Top& canon = *rig.shot.canon_Top;
    struct Case {
        float in, out;
    };
    for (const Case c : {Case{61, 60}, Case{60, 60}, Case{180, 300}, Case{299, 300}, Case{300, 300}, Case{10, 10},
                         Case{359, 359}, Case{0, 0}})
        EXPECT_FLOAT_EQ(canon.ClampToFan(c.in), c.out) << c.in;
    canon.L_Aim = 1;  // the cicada's right half
    EXPECT_FLOAT_EQ(canon.ClampToFan(30), 1);
}

TEST(ShotRoadTest, ShotDirectionTable) {
    struct Case {
        float angle;
        float x, y;
    };
    const float s70 = std::sin(70.0f * 3.14159265f / 180.0f), c70 = std::cos(70.0f * 3.14159265f / 180.0f);
    for (const Case c : {Case{0, 0, 1}, Case{290, s70, c70}, Case{70, -s70, c70}, Case{71, 0, 1}, Case{289, 0, 1},
                         Case{180, 0, 1}}) {
        const engine::Vec3 d = FZ2::BubbleRoad::ShotDirection(c.angle);
        EXPECT_NEAR(d.x, c.x, 1e-5) << c.angle;
        EXPECT_NEAR(d.y, c.y, 1e-5) << c.angle;
    }
}

TEST(ShotRoadTest, SpaceKeyFiresWhileAiming) {
    BoardShotRig rig;
    rig.SetLevel(kYellowRow);
    rig.StartLevel();
    Bubble* ready = rig.Queue().mReadyBubble.Get();
    const engine::Vec2 s = BoardShotRig::ScreenOf(rig.PointAtAngle(10, 3));
    rig.input.TouchDown(s.x, s.y);
    rig.harness.Step(2);
    rig.input.PressKey(engine::KeyCode::Space);
    rig.harness.Step();
    EXPECT_TRUE(ready->isShoot);
    EXPECT_EQ(rig.Queue().ballCount, 19);
}

}  // namespace
