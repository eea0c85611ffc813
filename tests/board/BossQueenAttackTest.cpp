/*
 * Drives the queen's attack on small built boards and checks which bubbles change, what the gauge
 * shows and which play state is left. Boss joins a rig, a QueenHost that carries the attack logic
 * and a FakeQueen that the pool hands out as the queen, so display calls end up in plain counters.
 * A test calls Field first, because it builds the board, spawns the queen and sets STATE_READY;
 * then it fires with Shot or sets Shooting_Count to 5 and runs the check directly. Time moves only
 * through the harness, so flight, landing and rest are checked by advancing it in steps.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/boss/BossQueenAttack.h"
#include "board/character/ExtrasTemplates.h"
#include "engine/render/SpriteRenderer.h"
#include "support/BoardExtrasRig.h"

using namespace FZ2;
using boardtest::BoardExtrasRig;
using engine::GameObject;

namespace {

// Records what the attack asks of the queen's display. The gauges list keeps each value in order,
// so a reset to 0 between two rounds stays visible.
struct FakeQueen : engine::Component, IQueenDisplay {
    int starts = 0, attacks = 0;
    std::vector<int> gauges;
    void Force_Start() override { ++starts; }
    void SetAttackAnimation() override { ++attacks; }
    void SetGauge(int count) override { gauges.push_back(count); }
};

// The shot queue's queen part, as the shot queue would host it.
struct QueenHost : engine::Component, BossQueenAttack {
    // Twenty moves keep the ordinary tests away from the branch for an empty move count; a test
    // that wants that branch sets 0 itself.
    int moves = 20;
    bool dungBeetle = false;
    engine::Component* BossRoutineHost() override { return this; }
    int BossMovesLeft() const override { return moves; }
    bool BossDungBeetleStart() const override { return dungBeetle; }
};

// Writes a map with the same cell everywhere. Rows are joined by "/" and odd rows have one cell
// less, as the staggered grid needs: Rows(2, "N1") gives twelve cells, a slash, then eleven.
std::string Rows(int rows, const char* cell) {
    std::string map;
    for (int y = 0; y < rows; ++y) {
        if (y) map += "/";
        for (int x = 0; x < ((y % 2) ? 11 : 12); ++x) map += std::string(x ? "," : "") + cell;
    }
    return map;
}

// One boss level ready for shooting. The queen's template must be registered before Field runs,
// because SpawnQueen takes the queen from the in-game pool.
struct Boss {
    Boss() {
        ExtrasTemplates::RegisterMissing(PoolUtils::GetIngamePool(), PoolUtils::GetEventPool());
        PoolUtils::GetIngamePool().RegisterTemplate("Queen_Effect_Set", [](GameObject& r) { r.AddComponent<FakeQueen>(); });
        host = rig.Harness().CreateObject("ShootManager")->AddComponent<QueenHost>();
        characterParent = rig.Harness().CreateObject("Launcher");
        characterParent->SetPosition({0, -3.5f, -20});
    }
    // The mode picks what the attack does to a bubble (0 recolours, 8 and 19 put in an insect) and
    // the count is how many bubbles it aims at. A failed build leaves Field at the assertion,
    // before any queen is spawned, and the queen pointer stays null.
    void Field(const std::string& map, int mode = 0, int count = 3) {
        rig.board.SetLevel(map, "N1:25,N2:25,N3:25,N4:25", "60", "30", "4");
        rig.board.BuildAndSettle();  // the opening scroll has ended
        ASSERT_FALSE(rig.board.Setter().BuildFailed()) << rig.board.Setter().BuildError();
        GamePlayDatas::GameMode = GamePlayDatas::GameMode_Boss;
        rig.clearLink->bossMode = mode;
        rig.clearLink->bossCount = count;
        host->SpawnQueen(characterParent);
        // The cast holds because the template registered above adds a FakeQueen. Outside the boss
        // mode the manager handle is empty and the pointer becomes null.
        queen = host->queenAnimation_Manager.Get() ? static_cast<FakeQueen*>(host->queenAnimation_Manager.Get()) : nullptr;
        GamePlayDatas::SetState(GamePlayDatas::STATE_READY, "the test sets it");
    }
    // A fired shot and the check after its scroll.
    void Shot() {
        // Count first, then check: the fifth call raises the count to 5 and the check right after
        // it starts the attack.
        host->BossMode_ShootCount();
        host->Check_BossMode_ShootingCount();
    }
    // Bubbles whose kind or obstacle no longer matches the built field.
    std::vector<Bubble*> Changed(BubbleType colour) {
        // Meaningful only for a field built from one plain colour. A bubble that was built with an
        // obstacle would be listed too, even if no attack had touched it.
        std::vector<Bubble*> out;
        const BubbleTile& grid = GamePlayDatas::Bubble_Tile;
        for (int y = 0; y < grid.Height(); ++y)
            for (int x = 0; x < grid.Width(); ++x)
                if (Bubble* b = grid.Get(x, y);
                    b && (b->CurrentBubbleType != colour || b->CurrentObstacleType != ObstacleType::None))
                    out.push_back(b);
        return out;
    }

    BoardExtrasRig rig;
    QueenHost* host = nullptr;
    GameObject* characterParent = nullptr;
    FakeQueen* queen = nullptr;
};

}  // namespace

TEST(BossQueenAttack, TheQueenSitsBesideTheCharacterInTheBossModeOnly) {
    Boss b;
    b.Field(Rows(4, "N1"));
    ASSERT_NE(b.queen, nullptr);
    EXPECT_EQ(b.queen->starts, 1);
    GameObject* queen = b.host->QueenObject();
    EXPECT_EQ(queen->Parent(), b.characterParent);
    EXPECT_EQ(queen->LocalPosition(), (engine::Vec3{-1.55f, -1.67f, -1.8f}));

    // The old queen object is kept in a local pointer, so the test can ask the pool about it after
    // the host has let go of it.
    GamePlayDatas::GameMode = GamePlayDatas::GameMode_Collect;
    b.host->SpawnQueen(b.characterParent);  // a later level without the queen
    EXPECT_EQ(b.host->QueenObject(), nullptr);
    EXPECT_FALSE(PoolUtils::GetIngamePool().IsSpawned(queen));
}

TEST(BossQueenAttack, TheQueenAttacksAfterEveryFifthShot) {
    Boss b;
    b.Field(Rows(6, "N1"), 0, 1);
    std::vector<int> attacksAfter;
    // Twelve shots cover two full rounds of five and two shots of a third, which shows that the
    // count restarts after an attack.
    for (int shot = 1; shot <= 12; ++shot) {
        b.Shot();
        if (GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_BOSSATTACK) {
            attacksAfter.push_back(shot);
            // The state must be back to ready before the next shot, otherwise the following pass
            // of the loop would take the old attack for a new one.
            b.rig.Harness().Advance(1.4);  // the attack's flight and rest
            EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);
        }
    }
    EXPECT_EQ(attacksAfter, (std::vector<int>{5, 10}));
    EXPECT_EQ(b.queen->attacks, 2);
    EXPECT_EQ(b.host->Shooting_Count, 2);  // the sixth shot started again at 1
    // Each round reads 1 to 5 and then 0 when the attack starts; the closing 1, 2 belong to shots
    // 11 and 12.
    EXPECT_EQ(b.queen->gauges, (std::vector<int>{1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2}));
}

TEST(BossQueenAttack, WithNoMovesLeftTheGaugeResetsAndNothingAttacks) {
    Boss b;
    b.Field(Rows(4, "N1"));
    // Only counts, without the check, so the count stands at 5 with no attack started when the
    // moves run out.
    for (int i = 0; i < 5; ++i) b.host->BossMode_ShootCount();
    b.host->moves = 0;
    b.host->Check_BossMode_ShootingCount();
    EXPECT_EQ(b.host->Shooting_Count, 0);
    EXPECT_EQ(b.queen->gauges.back(), 0);
    EXPECT_EQ(b.queen->attacks, 0);
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);
}

TEST(BossQueenAttack, NeverAboveTheLowestTenOccupiedRows) {
    Boss b;
    // A count of 500 is more than the whole field holds, so the number of bubbles hit is limited
    // by the row rule alone.
    b.Field(Rows(16, "N1"), 0, 500);
    b.host->Shooting_Count = 5;
    b.host->Check_BossMode_ShootingCount();
    const std::vector<Bubble*> changed = b.Changed(BubbleType::Green_Bubble);
    int lowestTen = 0;
    // Rows 6 to 15 are five even rows of 12 and five odd rows of 11, which makes 60 + 55 = 115
    // bubbles.
    for (int y = 6; y < 16; ++y) lowestTen += (y % 2) ? 11 : 12;
    EXPECT_EQ(static_cast<int>(changed.size()), lowestTen);
    for (Bubble* bubble : changed) EXPECT_GE(bubble->PosY, 6);
}

TEST(BossQueenAttack, TheRecolourTurnsAGreenBubbleIntoAnotherColour) {
    Boss b;
    // Twelve of the 35 bubbles are attacked, so a wrong count in either direction would show.
    b.Field(Rows(3, "N1"), 0, 12);
    b.host->Shooting_Count = 5;
    b.host->Check_BossMode_ShootingCount();
    // No time has passed since the check: the bubble's kind changes at once, while its image still
    // waits for the landing.
    const std::vector<Bubble*> changed = b.Changed(BubbleType::Green_Bubble);
    ASSERT_EQ(changed.size(), 12u);
    for (Bubble* bubble : changed) {
        EXPECT_TRUE(IsColour(bubble->CurrentBubbleType));
        EXPECT_NE(bubble->CurrentBubbleType, BubbleType::Green_Bubble);
        EXPECT_EQ(bubble->CurrentObstacleType, ObstacleType::None);
    }
    // The image follows when the attack bubble lands.
    b.rig.Harness().Advance(0.35);
    const std::set<std::string> greens{"Bubble_Green"};
    for (Bubble* bubble : changed) EXPECT_EQ(greens.count(bubble->BubbleImg->SpriteName()), 0u);
    // One sound for each bubble that was hit, not one for the whole attack.
    EXPECT_EQ(b.rig.audio->PlayCount("fz2_Queen_Translate"), 12);
}

TEST(BossQueenAttack, EachColourGivesEveryOtherColourAndNeverItself) {
    BoardExtrasRig rig;
    for (BubbleType colour : {BubbleType::Green_Bubble, BubbleType::Purple_Bubble, BubbleType::Red_Bubble,
                              BubbleType::Yellow_Bubble}) {
        std::set<BubbleType> seen;
        // Repeated draws are needed to see all three other colours, since a single call returns
        // just one of them.
        for (int i = 0; i < 200; ++i) seen.insert(BossQueenAttack::CheckChangeBubbleColor(colour));
        EXPECT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen.count(colour), 0u);
        for (BubbleType t : seen) EXPECT_TRUE(IsColour(t));
    }
    // A kind that is not a colour comes back unchanged.
    EXPECT_EQ(BossQueenAttack::CheckChangeBubbleColor(BubbleType::O41), BubbleType::O41);
}

TEST(BossQueenAttack, AnInsectModePutsTheInsectIntoTheBubbles) {
    for (int mode : {8, 19}) {
        Boss b;
        b.Field(Rows(3, "N3"), mode, 2);
        b.host->Shooting_Count = 5;
        b.host->Check_BossMode_ShootingCount();
        // The colour stays red here; the bubbles are listed because their obstacle is no longer
        // None. Its number equals the mode, so mode 8 gives obstacle 8.
        const std::vector<Bubble*> changed = b.Changed(BubbleType::Red_Bubble);
        ASSERT_EQ(changed.size(), 2u);
        for (Bubble* bubble : changed) {
            EXPECT_EQ(bubble->CurrentBubbleType, BubbleType::Red_Bubble);
            EXPECT_EQ(ToInt(bubble->CurrentObstacleType), mode);
        }
        // The attack bubbles fly from the queen with the insect's icon.
        std::vector<GameObject*> attacks;
        // The harness has not advanced yet, so the attack bubbles are still children of the queen
        // and can be counted.
        for (GameObject* child : b.host->QueenObject()->Children())
            if (child->Name() == "Attack_Bubble_Red") attacks.push_back(child);
        ASSERT_EQ(attacks.size(), 2u);
        auto* icon = attacks[0]->Child(0)->GetComponent<engine::SpriteRenderer>();
        EXPECT_TRUE(icon->IsEnabled());
        EXPECT_EQ(icon->SpriteName(), mode == 19 ? "Bubble_character_18_Dragonfly" : "Bubble_character_08_LadyBug");
    }
}

TEST(BossQueenAttack, FewerCandidatesThanTheCountAttackOnlyThose) {
    Boss b;
    // Two plain bubbles; the rest are blockers, bees and insect carriers.
    b.Field("N1,R1:O41,N2:O3,N2,R1:Q1", 0, 3);
    b.host->Shooting_Count = 5;
    // Three are asked for, but only the cells at x = 0 and x = 3 qualify. The purple bubble at x =
    // 2 carries O3 and must keep its colour.
    const std::vector<Bubble*> candidates = b.host->BossAttackCandidates();
    ASSERT_EQ(candidates.size(), 2u);
    b.host->Check_BossMode_ShootingCount();
    EXPECT_NE(b.rig.board.At(0, 0)->CurrentBubbleType, BubbleType::Green_Bubble);
    EXPECT_NE(b.rig.board.At(3, 0)->CurrentBubbleType, BubbleType::Purple_Bubble);
    EXPECT_EQ(b.rig.board.At(2, 0)->CurrentBubbleType, BubbleType::Purple_Bubble);
}

TEST(BossQueenAttack, PlayReturnsToReadyOnlyAfterTheLastRest) {
    Boss b;
    b.Field(Rows(4, "N2"), 0, 2);
    // Taken as a base so that checks made while the field was built do not count.
    const int checksBefore = b.rig.board.clear->clearChecks;
    b.host->Shooting_Count = 5;
    b.host->Check_BossMode_ShootingCount();
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_BOSSATTACK);
    // The two advances frame the end of the attack: still running at 1.2 seconds, over at 1.35.
    b.rig.Harness().Advance(1.2);
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_BOSSATTACK);
    b.rig.Harness().Advance(0.15);
    EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);
    EXPECT_EQ(b.rig.board.clear->clearChecks - checksBefore, 2);  // one per attacked bubble
    EXPECT_EQ(PoolUtils::GetIngamePool().SpawnedCount("Eff_Boss_Gauge"), 0u);
    EXPECT_EQ(PoolUtils::GetIngamePool().SpawnedCount("Attack_Bubble_Purple"), 0u);
}

TEST(BossQueenAttack, TheDungBeetleOrADecidedLevelKeepsTheState) {
    // A decided level, or (no state given) the dung beetle running.
    for (std::optional<FZ2::PlayState> state :
         {std::optional(GamePlayDatas::STATE_SUCCESS), std::optional(GamePlayDatas::STATE_FAILED),
          std::optional<FZ2::PlayState>()}) {
        Boss b;
        b.Field(Rows(4, "N2"), 0, 1);
        // An empty optional turns the dung beetle on. Nothing then overwrites the state, so
        // STATE_BOSSATTACK is expected to remain after the attack.
        b.host->dungBeetle = !state;
        b.host->Shooting_Count = 5;
        b.host->Check_BossMode_ShootingCount();
        // Set while the attack is in flight, so its end finds a decided level and must leave that
        // result alone.
        if (state) GamePlayDatas::SetState(*state, "the test sets it");
        b.rig.Harness().Advance(1.4);
        EXPECT_EQ(GamePlayDatas::CURRENT_STATE, state.value_or(GamePlayDatas::STATE_BOSSATTACK));
    }
}

TEST(BossQueenAttack, AnAttackWithNothingToHitReturnsPlayToReady) {
    struct Case {
        const char* map;
        int mode, count;
    };
    // The first case has no candidate, the next two ask for zero and for minus two bubbles, and
    // the last two use modes that start no attack on plain bubbles.
    for (const Case c : {Case{"R1:O41,R1:O42,N1:O3", 0, 3}, Case{"N1,N2,N3", 0, 0}, Case{"N1,N2,N3", 0, -2},
                         Case{"N1,N2,N3", 25, 2}, Case{"N1,N2,N3", -1, 2}}) {
        Boss b;
        b.Field(c.map, c.mode, c.count);
        const int checks = b.rig.board.clear->clearChecks;
        b.host->Shooting_Count = 5;
        b.host->Check_BossMode_ShootingCount();
        SCOPED_TRACE(std::string(c.map) + " mode " + std::to_string(c.mode) + " count " + std::to_string(c.count));
        // Checked without advancing time: with nothing in flight, the return to ready and the
        // single clear check happen within the call itself.
        EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_READY);
        EXPECT_EQ(b.rig.board.clear->clearChecks, checks + 1);
        EXPECT_EQ(b.host->Shooting_Count, 0);
    }
}
