/*
 * Checks single bubbles on tiny boards: their images, the obstacles attached to them, the look at
 * their six neighbours, and the effects that change them over time. Field builds a map and lets
 * the opening scroll end, then tests address bubbles by column and row. Results are read from the
 * bubble, from the pool's count of spawned objects and from the rig's recorders for cues, cell
 * resets and states. Timed changes need the harness to advance, while attaching or removing an
 * overlay shows at once. The last test replaces the cue recorder to check the way from a cue to
 * the sound played.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/sound/AudioPlay_Manager.h"
#include "board/scene/BoardCueBoard.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "support/BoardTestRig.h"
#include "support/RecordingAudio.h"

using namespace FZ2;
using boardtest::BoardTestRig;
using D = GamePlayDatas;

namespace {

// The name of the picture on the ball itself; insects are drawn by obstacle_Img or by objects of
// their own.
std::string BallSprite(Bubble* b) { return b->BubbleImg->SpriteName(); }

// Counts objects currently taken from the in-game pool. A 0 after a removal shows that the overlay
// went back and was not merely hidden.
size_t Spawned(const char* name) { return PoolUtils::GetIngamePool().SpawnedCount(name); }

// A field of fixed colours; the opening scroll has finished.
struct Field {
    // The cue list is emptied last, so that a test counts only the cues it causes and not those of
    // the build.
    explicit Field(const std::string& map) {
        rig.SetLevel(map, "N1:100");
        rig.BuildAndSettle();
        rig.cues.clear();
    }
    Bubble* At(int x, int y) { return rig.At(x, y); }
    // Turns a bubble into a temporary kind keeping its colour.
    void Make(Bubble* b, BubbleType kind) {
        // The old kind must be saved before it is overwritten, because the Return methods read
        // BeforeBubbleType to give the colour back.
        b->BeforeBubbleType = b->CurrentBubbleType;
        b->CurrentBubbleType = kind;
        b->SetBubbleImg();
    }
    int Cues(const char* cue) { return static_cast<int>(std::count(rig.cues.begin(), rig.cues.end(), cue)); }
    BoardTestRig rig;
};

}  // namespace

TEST(Bubble, ImagesByKind) {
    // One cell for each rule: plain colour, plug in its bubble's colour, two blockers, a shell and
    // an insect carrier.
    Field f("N1,N2:P2,R1:O42,R1:O44,R1:D1,N3:O1");
    EXPECT_EQ(BallSprite(f.At(0, 0)), "Bubble_Green");
    EXPECT_EQ(BallSprite(f.At(1, 0)), "Plug_Purple");
    EXPECT_EQ(BallSprite(f.At(2, 0)), "Bubble_O42");
    EXPECT_EQ(BallSprite(f.At(3, 0)), "Bubble_O44");
    EXPECT_FALSE(f.At(4, 0)->BubbleImg->IsEnabled());  // a shell shows the chip instead
    EXPECT_EQ(f.At(5, 0)->obstacle_Img->SpriteName(), "Bubble_character_01_Fly");
    EXPECT_TRUE(f.At(5, 0)->obstacle_Img->IsEnabled());
    EXPECT_FALSE(f.At(0, 0)->obstacle_Img->IsEnabled());
}

TEST(Bubble, ABombOutsideTheGridKeepsItsImage) {
    Field f("N1");
    // Spawned straight from the setter, so it has no cell yet. SetBubbleImg leaves the red picture
    // alone until PosX and PosY name one.
    Bubble* bomb = f.rig.Setter().SpawnBubble("Blue_Bubble");
    bomb->BubbleImg->SetSprite("Bubble_Red");
    bomb->CurrentBubbleType = BubbleType::M1;
    bomb->SetBubbleImg();
    EXPECT_EQ(BallSprite(bomb), "Bubble_Red");
    bomb->PosX = 3;
    bomb->PosY = 0;
    bomb->SetBubbleImg();
    EXPECT_EQ(BallSprite(bomb), "Bubble_bomb_active");
    // The active bomb's picture is also moved slightly along z, to -0.1.
    EXPECT_FLOAT_EQ(bomb->BubbleImg->GetGameObject()->LocalPosition().z, -0.1f);
}

TEST(Bubble, AHoneyChipNeverKeepsItsColour) {
    // The chip at (1, 1) has shells on all six sides. Its row is odd, so its neighbours above and
    // below are in columns 1 and 2, and column 0 stays empty in those rows.
    Field f("0,R1:D1,R1:D1/R1:D1,R1:T1,R1:D1/0,R1:D1,R1:D1");
    Bubble* chip = f.At(1, 1);
    // Repeated because each call picks a new colour; a single pass could differ from the old one
    // by luck.
    for (int i = 0; i < 40; ++i) {
        const HoneyChipColorType before = chip->CurrentHoneyChipColorType;
        chip->SetHoneyChipImg();
        EXPECT_NE(chip->CurrentHoneyChipColorType, before);
        int shown = 0;
        // Exactly one face may be active, otherwise two colours would lie on top of each other.
        for (auto* face : {&chip->Honeychip_Green, &chip->Honeychip_Purple, &chip->Honeychip_Red, &chip->Honeychip_Yellow})
            shown += face->Get()->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
    }
}

TEST(Bubble, ReImagingDropsAttachedInsectsAndOverlays) {
    Field f("N1,N2:O47,R1:O45,R1:O46");
    f.At(0, 0)->SetLadybugBubble();
    // The second insect does not remove the first: CurrentObstacle names the mite, yet the
    // ladybug's object is still spawned. Re-imaging therefore has to send back both.
    f.At(0, 0)->SetMiteBubble();
    EXPECT_EQ(f.At(0, 0)->CurrentObstacle, CurrentObstacle::Mite);
    EXPECT_EQ(f.Cues("Ladybug_Appear"), 1);
    EXPECT_EQ(Spawned("Obstacle_Ladybug"), 1u);
    f.At(0, 0)->SetBubbleImg();
    EXPECT_EQ(Spawned("Obstacle_Ladybug"), 0u);
    EXPECT_EQ(Spawned("Obstacle_Mite"), 0u);
    EXPECT_FALSE(f.At(0, 0)->isLadybug);
    EXPECT_EQ(f.At(0, 0)->CurrentObstacle, CurrentObstacle::None);
    // Ice, spike and tornado come back once each, never twice.
    for (int x = 1; x < 4; ++x) f.At(x, 0)->SetBubbleImg();
    EXPECT_EQ(Spawned("Obstacle_Ice"), 1u);
    EXPECT_EQ(Spawned("Obstacle_Spike"), 1u);
    EXPECT_EQ(Spawned("Obstacle_Tornado"), 1u);
}

TEST(Bubble, AFireflyDiesWithACue) {
    Field f("N1");
    f.At(0, 0)->SetFireFlyBubble();
    EXPECT_EQ(f.Cues("FireFly_Appear"), 1);
    f.At(0, 0)->DespawnFireFlyBubble();
    EXPECT_EQ(f.Cues("FireFly_Die"), 1);
    // The handle is already empty, so a second removal must not play the cue again.
    f.At(0, 0)->DespawnFireFlyBubble();  // nothing attached: nothing happens
    EXPECT_EQ(f.Cues("FireFly_Die"), 1);
}

TEST(Bubble, TwoAdjacentStonesAreFoundOnce) {
    Field f("N1,R1:O43,R1:O44/R1:O43");
    std::vector<Bubble*> list;
    EXPECT_TRUE(f.At(0, 0)->CheckBrokenStoneArround(list));
    // The list starts with the asking bubble, followed by the stones that touch it. The blocker at
    // (2, 0) is missing because it touches only the stone at (1, 0), not (0, 0).
    EXPECT_EQ(list, (std::vector<Bubble*>{f.At(0, 0), f.At(1, 0), f.At(0, 1)}));
    EXPECT_EQ(f.Cues("Brokenstone_Destroy"), 2);
    std::vector<Bubble*> fromStone;
    EXPECT_TRUE(f.At(2, 0)->CheckBrokenStoneArround(fromStone));
    // The stone at (0, 1) touches (1, 0) but not (2, 0), so it is left out: the search covers
    // direct neighbours and does not spread from stone to stone.
    EXPECT_EQ(fromStone, (std::vector<Bubble*>{f.At(2, 0), f.At(1, 0)}));
}

TEST(Bubble, SixNeighbourTests) {
    // Around (1, 0) lie the spike at (2, 0), the tornado at (0, 1) and the shell at (1, 1), so one
    // bubble serves the checks that find something as well as those that find nothing.
    Field f("N1,N2,R1:O45/R1:O46,R1:D1");
    Bubble* b = f.At(1, 0);
    EXPECT_TRUE(b->CheckSpikeArround());
    EXPECT_TRUE(b->CheckTornadoArround());
    // Besides its answer, the tornado check leaves the bubble it found in FindTornadoBubble.
    EXPECT_EQ(b->FindTornadoBubble.Get(), f.At(0, 1));
    EXPECT_FALSE(b->CheckSpiderArround());
    EXPECT_EQ(b->CheckM1Arround(), nullptr);
    EXPECT_TRUE(b->CheckD1Arround());
    EXPECT_EQ(b->FindHoneyChipBubble.Get(), nullptr);  // a shell outside the honey-chip mode has no chip
}

TEST(Bubble, WoodenBlockersAroundPopAtOnce) {
    Field f("N1,R1:O42,N2/R1:O42");
    f.At(0, 0)->CheckWoodenArround();
    // The blocker to the right is reset before the one below. No time is advanced, so the cell is
    // already empty when the call returns.
    EXPECT_EQ(f.rig.destroy->resets, (std::vector<GridCell>{{1, 0}, {0, 1}}));
    EXPECT_EQ(f.At(1, 0), nullptr);
}

TEST(Bubble, OnlyWebbedNeighboursGetTheirColourBackWhenTheSpiderDies) {
    //   row 0:  spider  web   larva
    //   row 1:    ice  spider2
    Field f("N1,N2,N3/N4:O47,N1");
    // Only (1, 0) and (0, 1) touch this spider. The ice at (0, 1) is the neighbour that must be
    // passed over, while the larva and the second spider lie one cell further away.
    Bubble* spider = f.At(0, 0);
    f.Make(spider, BubbleType::Spider);
    f.Make(f.At(1, 0), BubbleType::Spider_Arround);
    f.Make(f.At(2, 0), BubbleType::Larva);
    f.Make(f.At(1, 1), BubbleType::Spider);
    spider->ReturnSpiderArround();
    EXPECT_EQ(spider->CurrentBubbleType, BubbleType::Green_Bubble);
    EXPECT_EQ(f.At(1, 0)->CurrentBubbleType, BubbleType::Purple_Bubble);
    // The saved kind is cleared once it has been given back.
    EXPECT_EQ(f.At(1, 0)->BeforeBubbleType, BubbleType::None);
    EXPECT_EQ(f.At(2, 0)->CurrentBubbleType, BubbleType::Larva);
    EXPECT_EQ(f.At(0, 1)->CurrentObstacleType, ObstacleType::O47);
    EXPECT_EQ(f.At(1, 1)->CurrentBubbleType, BubbleType::Spider);
}

TEST(Bubble, IceAndLarvaeAroundReturnToTheirColours) {
    Field f("N1,N2:O47,N3");
    f.Make(f.At(2, 0), BubbleType::Larva);
    // Frees only the ice at (1, 0). The larva touches that bubble and not (0, 0), so its return
    // has to be asked for from (1, 0).
    f.At(0, 0)->ReturnIceArround();
    EXPECT_EQ(f.At(1, 0)->CurrentBubbleType, BubbleType::Purple_Bubble);
    EXPECT_EQ(f.At(1, 0)->CurrentObstacleType, ObstacleType::None);
    EXPECT_TRUE(f.At(1, 0)->isBreakingIce);
    EXPECT_EQ(Spawned("Obstacle_Ice"), 0u);
    f.At(1, 0)->ReturnLarvaArround();
    EXPECT_EQ(f.At(2, 0)->CurrentBubbleType, BubbleType::Red_Bubble);
    // Counts the cue over both return calls of this test.
    EXPECT_EQ(f.Cues("Larva_DisAppear"), 2);
    // The disappear effect is spawned a frame later, so it needs one step before it can be
    // counted.
    f.rig.harness.Step();
    EXPECT_EQ(Spawned("Eff_Larva_disappear"), 1u);
    f.rig.harness.Advance(0.6);
    EXPECT_EQ(Spawned("Eff_Larva_disappear"), 0u);
}

TEST(Bubble, SmokeAroundClears) {
    Field f("N1,N2:O49");
    EXPECT_EQ(Spawned("Obstacle_Smoke"), 1u);
    f.At(0, 0)->ReturnSmokeArround();
    EXPECT_EQ(f.At(1, 0)->CurrentObstacleType, ObstacleType::None);
    // Obstacle type, flag, picture and overlay all describe the smoke, and they must change
    // together.
    EXPECT_FALSE(f.At(1, 0)->isSmoke);
    EXPECT_EQ(BallSprite(f.At(1, 0)), "Bubble_Purple");
    EXPECT_EQ(Spawned("Obstacle_Smoke"), 0u);
}

TEST(Bubble, CrystalSwapsToItsOtherColour) {
    Field f("N1:O48");
    Bubble* crystal = f.At(0, 0);
    // The second colour is not fixed by the map, so it is read from the bubble instead of being
    // written into the test.
    const BubbleType other = crystal->CrystalBubbleType;
    engine::GameObject* first = crystal->CurrentCrystal_Effect.Get();
    // Both colour effects exist from the build on, with only the current one active. The swap
    // exchanges the two handles and their visibility and spawns nothing new.
    engine::GameObject* second = crystal->NewCrystal_Effect.Get();
    EXPECT_EQ(first->Name(), "Obstacle_Crystal_G");
    EXPECT_FALSE(second->ActiveSelf());
    crystal->ChangeCrystal_Bubble();
    EXPECT_EQ(crystal->CurrentBubbleType, other);
    EXPECT_EQ(crystal->CrystalBubbleType, BubbleType::Green_Bubble);
    EXPECT_EQ(crystal->BeforeBubbleType, BubbleType::Green_Bubble);
    EXPECT_EQ(crystal->CurrentCrystal_Effect.Get(), second);
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_FALSE(first->ActiveSelf());
    crystal->DespawnCrystalBubble();
    EXPECT_FALSE(crystal->isCrystal);
    // Summed over all four colours because the second one differs from run to run.
    EXPECT_EQ(Spawned("Obstacle_Crystal_G") + Spawned("Obstacle_Crystal_P") + Spawned("Obstacle_Crystal_R") +
                  Spawned("Obstacle_Crystal_Y"),
              0u);
}

TEST(Bubble, DespawnReturnsTheBubbleAndEverythingOnIt) {
    Field f("R1:Q2,N1:O47");
    Bubble* bee = f.At(0, 0);
    Bubble* ice = f.At(1, 0);
    EXPECT_EQ(Spawned("Obstacle_Workbee"), 1u);
    // The pointers remain usable after this: the pool takes the object back and keeps it, which
    // lets the test read the fields that were reset.
    bee->Despawn();
    ice->Despawn();
    // A position of -1 means no cell. Kind and collect type are cleared as well, so the next user
    // of the pooled bubble does not inherit them.
    EXPECT_EQ(bee->PosX, -1);
    EXPECT_EQ(bee->CurrentBubbleType, BubbleType::None);
    EXPECT_EQ(bee->CurrentCollectType, CollectType::None);
    EXPECT_TRUE(bee->mCircleCollider2D->IsTrigger());
    EXPECT_FALSE(PoolUtils::GetIngamePool().IsSpawned(bee->GetGameObject()));
    EXPECT_EQ(Spawned("Obstacle_Workbee") + Spawned("Obstacle_Workbee_bubble") + Spawned("Obstacle_Workbee_re"), 0u);
    EXPECT_EQ(Spawned("Obstacle_Ice"), 0u);
    EXPECT_FALSE(ice->Ice_Bubble.IsAlive());
}

// ---- Timed effects -----------------------------------------------------------

TEST(BubbleEffects, LarvaKeepsItsKindHalfASecondThenChangesSilently) {
    // At 0.3 seconds the bubble is still red. At 0.6 its kind is Larva while the red picture stays
    // under the effect, and at 1.1 the cocoon is shown and the effect has gone back.
    Field f("N3");
    Bubble* b = f.At(0, 0);
    b->SetLarvaBubble(false);
    f.rig.harness.Advance(0.3);
    EXPECT_EQ(b->CurrentBubbleType, BubbleType::Red_Bubble);
    f.rig.harness.Advance(0.3);
    EXPECT_EQ(b->CurrentBubbleType, BubbleType::Larva);
    EXPECT_EQ(b->BeforeBubbleType, BubbleType::Red_Bubble);
    EXPECT_EQ(BallSprite(b), "Bubble_Red");
    EXPECT_EQ(Spawned("Eff_Larva"), 1u);
    f.rig.harness.Advance(0.5);
    EXPECT_EQ(BallSprite(b), "Cocoon_A");
    EXPECT_EQ(Spawned("Eff_Larva"), 0u);
    EXPECT_EQ(f.Cues("Larva_Appear"), 0);
    // The flag decides about the cue alone; false was silent above, true plays it once.
    b->SetLarvaBubble(true);
    f.rig.harness.Advance(0.6);
    EXPECT_EQ(f.Cues("Larva_Appear"), 1);
}

TEST(BubbleEffects, SpiderBall) {
    Field f("N2");
    Bubble* b = f.At(0, 0);
    b->SetSpiderBubble();
    // Enough time for the whole change, so kind, picture and the returned effect can be checked
    // together.
    f.rig.harness.Advance(1.1);
    EXPECT_EQ(b->CurrentBubbleType, BubbleType::Spider);
    EXPECT_EQ(b->BeforeBubbleType, BubbleType::Purple_Bubble);
    EXPECT_EQ(BallSprite(b), "spider_ball");
    EXPECT_EQ(Spawned("Eff_Spider_ball"), 0u);
}

TEST(BubbleEffects, AnEffectOfABubbleThatLeavesGoesBackToo) {
    Field f("N2");
    Bubble* b = f.At(0, 0);
    b->SetLarvaBubble(false);
    f.rig.harness.Advance(0.6);
    ASSERT_EQ(Spawned("Eff_Larva"), 1u);
    // At 0.6 seconds the effect is still out. Leaving now must return it, since the bubble will
    // not stay to finish the change.
    b->Despawn();
    EXPECT_EQ(Spawned("Eff_Larva"), 0u);
}

// The web ends the turn's waiting only when no other step holds the game.
TEST(BubbleEffects, WebRespectsTheStatesThatHoldTheGame) {
    // Only the shooting and changing states go back to ready; the six others must come out exactly
    // as they went in.
    const struct {
        FZ2::PlayState state;
        FZ2::PlayState expected;
    } cases[] = {{D::STATE_SHOOT, D::STATE_READY},
                 {D::STATE_CHANGING, D::STATE_READY},
                 {D::STATE_SUCCESS, D::STATE_SUCCESS},
                 {D::STATE_FAILED, D::STATE_FAILED},
                 {D::STATE_TUTORIAL, D::STATE_TUTORIAL},
                 {D::STATE_BOSSATTACK, D::STATE_BOSSATTACK},
                 {D::STATE_SCROLLING, D::STATE_SCROLLING},
                 {D::STATE_STARTSCROLLING, D::STATE_STARTSCROLLING}};
    for (const auto& c : cases) {
        SCOPED_TRACE(FZ2::ToInt(c.state));
        Field f("N4");
        Bubble* b = f.At(0, 0);
        b->CurrentBubbleType = BubbleType::FeatherBall;  // a feather landed next to a spider
        D::SetState(c.state, "the test sets it");
        b->SetSpiderArroundBubble();
        // The combo is removed at the call, before the web has formed; the kind and the state
        // follow with time.
        EXPECT_EQ(f.rig.combo->removes, 1);
        f.rig.harness.Advance(1.1);
        EXPECT_EQ(b->CurrentBubbleType, BubbleType::Spider_Arround);
        EXPECT_EQ(b->BeforeBubbleType, BubbleType::FeatherBall);
        EXPECT_EQ(D::CURRENT_STATE, c.expected);
        // The kind saved under the web need not be a colour: the feather comes back as a feather.
        b->ReturnBeforeColor();
        EXPECT_EQ(b->CurrentBubbleType, BubbleType::FeatherBall);
    }
}

TEST(BubbleEffects, TwoTornadoAbsorbsEachEndOnTheIdleFace) {
    Field f("R1:O46,N1,N2");
    Bubble* tornado = f.At(0, 0);
    f.rig.harness.Advance(0.6);  // the appear face has given way to the idle face
    EXPECT_TRUE(tornado->Tornado_Default->ActiveSelf());
    for (int shot = 1; shot <= 2; ++shot) {
        SCOPED_TRACE(shot);
        Bubble* source = f.At(shot, 0);
        // The routine runs up to its first wait as soon as it is started, so the collision face is
        // already showing without a step.
        f.rig.field.root->GetComponent<GamePlay_BubbleSetter>()->StartRoutine(tornado->SetTornado_Collision(source));
        EXPECT_TRUE(tornado->Tornado_Collision->ActiveSelf());
        EXPECT_FALSE(tornado->Tornado_Default->ActiveSelf());
        f.rig.harness.Advance(0.6);
        EXPECT_TRUE(tornado->Tornado_Default->ActiveSelf());
        EXPECT_FALSE(tornado->Tornado_Collision->ActiveSelf());
        EXPECT_FALSE(tornado->Tornado_Appear->ActiveSelf());
        // The absorbed bubble's cell is the last one reset, and the ready and obstacle counters
        // grow by one for each shot.
        EXPECT_EQ(f.rig.destroy->resets.back(), (GridCell{shot, 0}));
        EXPECT_EQ(f.rig.road->readyStates, shot);
        EXPECT_EQ(f.rig.destroy->obstacleCounts, shot);
    }
}

TEST(BubbleEffects, ABeeColliderPausesWhileAFireballPasses) {
    Field f("R1:Q1");
    Bubble* bee = f.At(0, 0);
    // The routine is static and receives the bee through its handle, and it is started on the
    // setter rather than on the bee.
    f.rig.field.root->GetComponent<GamePlay_BubbleSetter>()->StartRoutine(Bubble::DelayCollectObj(bee->Self()));
    EXPECT_FALSE(bee->mCircleCollider2D->IsEnabled());
    f.rig.harness.Advance(0.25);
    EXPECT_TRUE(bee->mCircleCollider2D->IsEnabled());
}

// Without a recording sink the cues go to the sound cue board.
TEST(BoardCues, CuesPlayThroughTheCueBoard) {
    auto audio = std::make_shared<RecordingAudio>();
    // Must come before SetAudio so that the recorder is installed on a fresh manager. The empty
    // sink and Connect then lead cues to the cue board.
    AudioPlay_Manager::ResetForTests();
    AudioPlay_Manager::SetAudio(audio);
    BoardCues::SetSink({});
    BoardCueBoard::Connect();
    BoardCues::Play(BoardCues::Brokenstone_Destroy);
    BoardCues::Play(BoardCues::FrimpoFriends_OscarBomb);
    // A name the board does not know is passed over without a sound, so the played list holds only
    // two entries.
    BoardCues::Play("No_Such_Cue");
    EXPECT_EQ(audio->Played(), (std::vector<std::string>{"fz2_brokenstone_destroy", "fz2_friends_Oscar_Bomb"}));
    AudioPlay_Manager::isEffect = false;
    BoardCues::Play(BoardCues::Larva_Appear);  // the effect switch applies
    EXPECT_EQ(audio->PlayCount("fz2_larva_appear"), 0);
    // The manager's members are static and outlive this test, which is why the reset stands at the
    // end as well as at the start.
    AudioPlay_Manager::ResetForTests();
}
