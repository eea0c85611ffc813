// The boss queen's display, the pot-cover bump and the play field's fitting.
#include <gtest/gtest.h>

#include "app/settings/PoolUtils.h"
#include "board/bubble/Bubble.h"
#include "board/core/GamePlayDatas.h"
#include "engine/core/Harness.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "level/boss/QueenAnimation_Manager.h"
#include "level/layout/PlayLayout.h"
#include "level/pots/PotCover_Collision.h"
#include "level/scene/LevelTemplates.h"
#include "support/AppTestState.h"
#include "support/LevelPlayFixture.h"

namespace {

using FZ2::GamePlayDatas;
using FZ2::Queen;
using FZ2::QueenAnimation_Manager;

// Checks three displays that share no state. The queen tests set the board's boss pieces, start a
// level through the fixture and only then take a queen from the ingame pool, because her icon and
// gauge are read against that level. The pot-cover tests build a cover by hand on a bare harness
// and step time through a bump. The fitting tests check the height arithmetic alone, then on a
// field with two marker lines.
class QueenTest : public LevelTest::LevelPlayFixture {
protected:
    // Gives null when the pool hands out no object or the object carries no queen component. Call
    // it after Start.
    QueenAnimation_Manager* SpawnQueen() {
        engine::GameObject* object = PoolUtils::GetIngamePool().Spawn("Queen_Effect_Set");
        return object ? object->GetComponent<QueenAnimation_Manager>() : nullptr;
    }
    // Reads each slot's own switch, so a hidden parent would not change the result. Every slot
    // must be bound, since the references are followed unchecked.
    static std::vector<bool> Shown(const std::array<engine::ObjectRef, 5>& slots) {
        std::vector<bool> shown;
        for (const auto& s : slots) shown.push_back(s->ActiveSelf());
        return shown;
    }
    // Adds the four switches as 0 or 1. A sum of 1 means the previous animation was switched off
    // when the new one came on; 2 would mean both are drawn over each other.
    static int AnimationsShown(QueenAnimation_Manager& q) {
        return q.Anim_Default->ActiveSelf() + q.Anim_Success->ActiveSelf() + q.Anim_Fail->ActiveSelf() +
               q.Anim_Attack->ActiveSelf();
    }
};

TEST_F(QueenTest, GaugeShowsSlotsUpToTheCountWithTheGlowOnTheLast) {
    board->bossPieces = 1;
    // The first number of the last argument arrives as the queen's AttackMode, here 19.
    Start(LevelTest::Level(20, 4, "19,3"));
    QueenAnimation_Manager* queen = SpawnQueen();
    ASSERT_NE(queen, nullptr);
    queen->Force_Start();
    EXPECT_EQ(Shown(queen->Gauge), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_EQ(Shown(queen->Aurora), (std::vector<bool>{false, false, false, false, false}));
    queen->SetGauge(3);
    EXPECT_EQ(Shown(queen->Gauge), (std::vector<bool>{true, true, true, false, false}));
    // The glow sits at index count - 1: a count of 3 lights gauge slots 0 to 2 and glow slot 2
    // alone.
    EXPECT_EQ(Shown(queen->Aurora), (std::vector<bool>{false, false, true, false, false}));
    queen->SetGauge(5);
    EXPECT_EQ(Shown(queen->Gauge), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(Shown(queen->Aurora), (std::vector<bool>{false, false, false, false, true}));
    queen->SetGauge(7);  // out of range: nothing changes on screen
    // The count is stored as given and not clamped to the five slots, so GaugeCount must not be
    // used as a slot index without a range check.
    EXPECT_EQ(queen->GaugeCount, 7);
    EXPECT_EQ(Shown(queen->Gauge), (std::vector<bool>{true, true, true, true, true}));
    // Mode 19 shows the dragonfly, like 18.
    EXPECT_EQ(queen->AttackMode, 19);
    EXPECT_EQ(queen->Attack_Mode_Img->SpriteName(), "Bubble_character_18_Dragonfly");
    EXPECT_TRUE(queen->Attack_Mode_Img->IsEnabled());
}

TEST_F(QueenTest, AttackModeIconsByValue) {
    EXPECT_STREQ(QueenAnimation_Manager::AttackIconSprite(0), "");
    EXPECT_STREQ(QueenAnimation_Manager::AttackIconSprite(1), "Bubble_character_01_Fly");
    EXPECT_STREQ(QueenAnimation_Manager::AttackIconSprite(16), "Bubble_character_16_Mite");
    // Compares the text, not the addresses, so the two modes may return separate literals.
    EXPECT_STREQ(QueenAnimation_Manager::AttackIconSprite(18), QueenAnimation_Manager::AttackIconSprite(19));
    EXPECT_EQ(QueenAnimation_Manager::AttackIconSprite(20), nullptr);
    board->bossPieces = 1;
    Start(LevelTest::Level(20, 4, "0,3"));
    QueenAnimation_Manager* queen = SpawnQueen();
    queen->Force_Start();
    EXPECT_FALSE(queen->Attack_Mode_Img->IsEnabled());  // mode 0 recolours: no insect icon
}

TEST_F(QueenTest, AttackReturnsToDefaultOverAResultShownMeanwhile) {
    board->bossPieces = 1;
    Start(LevelTest::Level(20, 4, "3,3"));
    QueenAnimation_Manager* queen = SpawnQueen();
    queen->Force_Start();
    EXPECT_TRUE(queen->Anim_Default->ActiveSelf());
    queen->SetAnimation(Queen::Queen_AnimType::Attack);
    EXPECT_EQ(queen->CurrentQueenAnimType, Queen::Queen_AnimType::Attack);
    EXPECT_TRUE(queen->Anim_Attack->ActiveSelf());
    EXPECT_EQ(AnimationsShown(*queen), 1);
    // The level is lost while she swings: the Fail animation shows, then
    // Default replaces it when the attack ends 1 s later.
    H().Step(2);
    GamePlayDatas::SetState(GamePlayDatas::STATE_FAILED, "the test sets it");
    // Showing Fail does not cancel the return to Default that the attack has already scheduled.
    queen->SetAnimation(Queen::Queen_AnimType::Fail);
    H().Advance(1.1);
    EXPECT_TRUE(queen->Anim_Default->ActiveSelf());
    EXPECT_EQ(AnimationsShown(*queen), 1);
    // The type follows the picture back to Default although the level state is still failed.
    EXPECT_EQ(queen->CurrentQueenAnimType, Queen::Queen_AnimType::Default);
}

TEST(PotCoverTest, OneBumpPerHitWindowAndTheCoverComesBack) {
    AppTestState fresh;
    engine::Harness h;
    engine::GameObject* cover = h.CreateObject("Pot_Cover_1");
    cover->SetPosition({1.0f, -4.0f, 0});
    engine::GameObject* hit = cover->CreateChild("Collision_PotCover");
    // Starts switched off, so that finding it active later proves the bump turned it on.
    hit->SetActive(false);
    auto* bump = cover->AddComponent<FZ2::PotCover_Collision>();
    engine::GameObject* picture = cover->CreateChild("Default");
    picture->SetLocalPosition({0, 0, 0});
    bump->Default_PotCover = picture;
    bump->Collision_PotCover = hit;
    engine::GameObject* bubble = h.CreateObject("Bubble");
    bubble->AddComponent<FZ2::Bubble>();
    engine::GameObject* stone = h.CreateObject("Stone");

    bump->OnHitBy(stone);  // not a bubble
    EXPECT_FALSE(bump->isCollision);
    bump->OnHitBy(bubble);
    EXPECT_TRUE(bump->isCollision);
    EXPECT_TRUE(hit->ActiveSelf());
    // The picture is moved 1000 units left for the bump: 1 - 1000 = -999. A second shift on top of
    // this one would read -1999.
    EXPECT_FLOAT_EQ(picture->Position().x, 1.0f - 1000.0f);
    h.Advance(0.15);
    bump->OnHitBy(bubble);  // during the bump: no second one
    EXPECT_FLOAT_EQ(picture->Position().x, 1.0f - 1000.0f);
    // Brings the total to 0.32 s after the first hit, by which time the window has closed and the
    // picture is back at the cover's x of 1.
    h.Advance(0.17);
    EXPECT_FALSE(bump->isCollision);
    EXPECT_FALSE(hit->ActiveSelf());
    EXPECT_FLOAT_EQ(picture->Position().x, 1.0f);
}

TEST(PotCoverTest, CoverSwitchedOffMidBumpComesBackInPlace) {
    AppTestState fresh;
    engine::Harness h;
    engine::GameObject* cover = h.CreateObject("Pot_Cover_2");
    auto* bump = cover->AddComponent<FZ2::PotCover_Collision>();
    engine::GameObject* picture = cover->CreateChild("Default");
    bump->Default_PotCover = picture;
    bump->Collision_PotCover = cover->CreateChild("Hit");
    engine::GameObject* bubble = h.CreateObject("Bubble");
    bubble->AddComponent<FZ2::Bubble>();
    bump->OnHitBy(bubble);
    cover->SetActive(false);
    // No time is stepped between switching off and this check, so the restore happens in the
    // switch-off itself and does not wait for the bump's timer.
    EXPECT_FLOAT_EQ(picture->Position().x, 0.0f);
    EXPECT_FALSE(bump->isCollision);
}

struct FitCase {
    int width, height;
    float expectedHeight;
};

class GameScaleTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(GameScaleTest, FieldHeightFollowsTheScreenOnceAndKeepsTheFirstFit) {
    const FitCase c = GetParam();
    EXPECT_NEAR(FZ2::GameScale::FittedHeight(8.0f, c.width, c.height), c.expectedHeight, 1e-4);
}

// The height is scaled by (640 / width) * (height / 960), but only upwards. For 768x1024 that
// product would give 8 * 0.833 * 1.067 = 7.11, yet 8 is kept. For 1000x1600 it gives 8.53, and for
// 1080x1920 it gives 9.48, which the cap cuts to 9.3.
INSTANTIATE_TEST_SUITE_P(Screens, GameScaleTest,
                         ::testing::Values(FitCase{640, 960, 8.0f},                       // ratio 1.5: the markers' height
                                           FitCase{768, 1024, 8.0f},                      // 1.33: uncapped, unchanged
                                           FitCase{1000, 1600, 8.0f * 0.64f * 1600 / 960},  // 1.6: grown, under the cap
                                           FitCase{1080, 1920, 9.3f}));                     // 1.78: 9.48, capped at 9.3

TEST(GameScale, SecondFittingGivesTheFirstResultWhateverTheScreenSaysThen) {
    AppTestState fresh;
    engine::Harness h;
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject* root = h.CreateObject("Root");
    engine::GameObject* field = root->CreateChild("Field");
    auto* scale = field->AddComponent<FZ2::GameScale>();
    scale->TopLine_Transform = root->CreateChild("Top");
    scale->TopLine_Transform->SetLocalPosition({0, 3.75f, 0});
    scale->BottomLine_Transform = root->CreateChild("Bottom");
    scale->BottomLine_Transform->SetLocalPosition({0, -4.65f, 0});
    scale->Force_Portrait();
    // The markers are 3.75 + 4.65 = 8.4 apart. On this screen that grows to about 9.96 and is
    // capped at 9.3, so the scale is 1 and the centre lies at 3.75 - 4.65 = -0.9, which keeps the
    // field's top edge on the top marker.
    const float h1 = std::min(8.4f * 640 / 1080 * 1920 / 960, 9.3f);
    EXPECT_NEAR(field->LocalScale().x, h1 / 9.3f, 1e-4);
    EXPECT_NEAR(field->LocalPosition().y, 3.75f - 0.5f * h1, 1e-4);
    // Measured afresh, this screen would give 8.4 / 9.3, about 0.903. The unchanged scale shows
    // that the first height is kept.
    engine::Screen::SetSize(640, 960);
    field->SetLocalScale(1.0f);
    scale->Force_Portrait();
    EXPECT_NEAR(field->LocalScale().x, h1 / 9.3f, 1e-4);
    // The screen size is static and outlives this harness, so it is put back for the tests that
    // follow.
    engine::Screen::Reset();
}

}  // namespace
