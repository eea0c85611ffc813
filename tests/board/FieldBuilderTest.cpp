/*
 * Turns level texts into fields through the rig's setter and checks the grid, colours and messages
 * that result. Rows of a map are split by '/', cells by ',', and an overlay may follow a ':'.
 * Fixed cells take their kind from the text, cluster cells share one colour per number, and random
 * cells are coloured from a plan of counts and seeds. SetLevel must come before Build, and At,
 * LastColourPlan and the log describe the latest build. Random source, preferences and player data
 * outlive a rig, so tests that depend on them set them first.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/store/LocalDataManager.h"
#include "support/BoardTestRig.h"

using namespace FZ2;
using boardtest::BoardTestRig;

namespace {

// Counts the bubbles that are out of the pool, by template. A bee or an iced cell adds one as
// well, because its extra object hangs on a bubble of these templates: the six-cell map with both
// further down gives 6.
int CountSpawnedBubbles() {
    int n = 0;
    auto& pool = PoolUtils::GetIngamePool();
    for (const char* t : {"Green_Bubble", "Purple_Bubble", "Red_Bubble", "Yellow_Bubble", "Blue_Bubble", "HoneyChip"})
        n += static_cast<int>(pool.SpawnedCount(t));
    return n;
}

}  // namespace

// One-cell maps: what each cell text becomes (after the colours are given).
TEST(FieldBuilder, CellKindsFollowTheMapGrammar) {
    // One cell text and what is expected at (0,0). counted is what the cell adds to
    // _totalBubbleCount; random kinds that become fixed pieces, such as R1:O41 or R1:D1, add 0.
    struct Case {
        const char* map;
        BubbleType kind;  // None with `empty` for an empty cell; Green_Bubble for "some colour"
        ObstacleType obstacle;
        HoneyCombType plug;
        int counted;
        bool empty = false;
        bool anyColour = false;
    };
    // Letter and overlay decide together. N2:P3 gets plug P2, from the cell's colour and not from
    // the 3. C3:M counts as a bubble while R1:M does not. 0:O7 stays empty, so an overlay alone
    // makes no bubble, and a lone X makes a counted bubble without a kind.
    const Case cases[] = {
        {"N2", BubbleType::Purple_Bubble, ObstacleType::None, HoneyCombType::None, 1},
        {"N2:P3", BubbleType::Purple_Bubble, ObstacleType::None, HoneyCombType::P2, 1},
        {"N2:O47", BubbleType::Purple_Bubble, ObstacleType::O47, HoneyCombType::None, 1},
        {"N4:O7", BubbleType::Yellow_Bubble, ObstacleType::O7, HoneyCombType::None, 1},
        {"C3:M", BubbleType::M1, ObstacleType::M1, HoneyCombType::None, 1},
        {"R1:M", BubbleType::M1, ObstacleType::M1, HoneyCombType::None, 0},
        {"R1:O48", BubbleType::O48, ObstacleType::O48, HoneyCombType::None, 0},
        {"R1:O45", BubbleType::O45, ObstacleType::O45, HoneyCombType::None, 0},
        {"R1:O41", BubbleType::O41, ObstacleType::O41, HoneyCombType::None, 0},
        {"R1:O47", BubbleType::None, ObstacleType::O47, HoneyCombType::None, 1, false, true},
        {"R1:O8", BubbleType::None, ObstacleType::O8, HoneyCombType::None, 1, false, true},
        {"R1:D1", BubbleType::D1, ObstacleType::None, HoneyCombType::None, 0},
        {"R1:P3", BubbleType::None, ObstacleType::None, HoneyCombType::None, 0, true},
        {"R1:F1", BubbleType::None, ObstacleType::None, HoneyCombType::None, 0, true},
        {"R1:X", BubbleType::None, ObstacleType::None, HoneyCombType::None, 0, true},
        {"0", BubbleType::None, ObstacleType::None, HoneyCombType::None, 0, true},
        {"0:O7", BubbleType::None, ObstacleType::None, HoneyCombType::None, 0, true},
        {"R1", BubbleType::None, ObstacleType::None, HoneyCombType::None, 1, false, true},
        {"X", BubbleType::None, ObstacleType::None, HoneyCombType::None, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        BoardTestRig rig;
        // The shares add up to 100%, so that a random cell in the table has colours to draw from.
        rig.SetLevel(c.map, "N1:25,N2:25,N3:25,N4:25", "60");
        rig.Build();
        ASSERT_FALSE(rig.Setter().BuildFailed()) << rig.Setter().BuildError();
        EXPECT_EQ(rig.Setter()._totalBubbleCount, c.counted);
        Bubble* b = rig.At(0, 0);
        // An empty cell has no bubble to read, so the rest of the checks is skipped for it.
        if (c.empty) {
            EXPECT_EQ(b, nullptr);
            continue;
        }
        ASSERT_NE(b, nullptr);
        // The colour is drawn, so the check asks just whether the kind is one of the colours.
        if (c.anyColour) EXPECT_TRUE(IsColour(b->CurrentBubbleType)) << ToInt(b->CurrentBubbleType);
        else EXPECT_EQ(b->CurrentBubbleType, c.kind);
        EXPECT_EQ(b->CurrentObstacleType, c.obstacle);
        EXPECT_EQ(b->CurrentHoneyCombType, c.plug);
        EXPECT_EQ(b->PosX, 0);
        EXPECT_EQ(b->PosY, 0);
    }
}

TEST(FieldBuilder, OverlaysAndSpecialCellsAreAttached) {
    BoardTestRig rig;
    rig.SetLevel("N2:O47,R1:O45,R1:Q4,R1:P5,N1:O48,N3:O49");
    rig.Build();
    Bubble* ice = rig.At(0, 0);
    EXPECT_TRUE(ice->Ice_Bubble.IsAlive());
    // The N2 from the text is also kept here while the ice lies over the bubble.
    EXPECT_EQ(ice->BeforeBubbleType, BubbleType::Purple_Bubble);
    EXPECT_TRUE(rig.At(1, 0)->Spike_Bubble.IsAlive());
    // A Q4 bee is placed as Q3 and shown and counted as Q3.
    Bubble* bee = rig.At(2, 0);
    EXPECT_EQ(bee->CurrentBubbleType, BubbleType::Q3);
    EXPECT_EQ(bee->CurrentCollectType, CollectType::Q3);
    EXPECT_EQ(bee->Bee_Anim->Name(), "Obstacle_Generalbee");
    EXPECT_FALSE(bee->Bee_Anim_Goal->ActiveSelf());
    // A P5 random cell takes the plug of the colour it gets.
    Bubble* plug = rig.At(3, 0);
    ASSERT_TRUE(IsColour(plug->CurrentBubbleType));
    // Plugs and colours share their numbering, so equal integers mean a plug that matches the
    // drawn colour, not the 5 in the text.
    EXPECT_EQ(ToInt(plug->CurrentHoneyCombType), ToInt(plug->CurrentBubbleType));
    Bubble* crystal = rig.At(4, 0);
    EXPECT_TRUE(crystal->isCrystal);
    // A crystal carries a second colour, which must be a real colour other than the cell's own
    // green.
    EXPECT_NE(crystal->CrystalBubbleType, BubbleType::Green_Bubble);
    EXPECT_TRUE(IsColour(crystal->CrystalBubbleType));
    EXPECT_TRUE(rig.At(5, 0)->isSmoke);
    EXPECT_EQ(rig.At(5, 0)->CurrentObstacleType, ObstacleType::O49);
}

TEST(FieldBuilder, RowEndingsAndShortRows) {
    BoardTestRig rig;
    rig.SetLevel("R1,N1,/N2");
    rig.Build();
    // R1, N1, the empty text after the trailing ',' and N2 make four. An empty text is therefore
    // not the same as "0", which leaves its cell without a bubble and adds nothing.
    EXPECT_EQ(rig.Setter()._totalBubbleCount, 4);
    ASSERT_NE(rig.At(2, 0), nullptr);
    EXPECT_EQ(rig.At(2, 0)->CurrentBubbleType, BubbleType::None);  // the kindless bubble of the trailing ','
    EXPECT_EQ(rig.At(3, 0), nullptr);
    // A row may be shorter than the one above it; the cells past its end stay empty.
    EXPECT_EQ(rig.At(1, 1), nullptr);
    EXPECT_EQ(rig.At(0, 1)->CurrentBubbleType, BubbleType::Purple_Bubble);
}

TEST(FieldBuilder, GridHeightFollowsMovesAndRows) {
    const std::string fifteenRows = "N1/N1/N1/N1/N1/N1/N1/N1/N1/N1/N1/N1/N1/N1/N1";
    {
        BoardTestRig rig;
        rig.SetLevel(fifteenRows, "N1:100", "60", "20", "1");
        rig.Build();
        // 55 is 15 rows plus 20 moves plus 20 more; the test with the unreadable move count gets
        // its 21 the same way, from 1 row and 0 moves.
        EXPECT_EQ(GamePlayDatas::MaxHeight, 55);
        EXPECT_EQ(GamePlayDatas::Bubble_Tile.Height(), 55);
        EXPECT_EQ(GamePlayDatas::Bubble_Tile.Width(), 12);
        // The setter's own grid covers just the rows of the map, while the one in GamePlayDatas
        // has the full height. Indexing the smaller one with a row of the larger one would go past
        // its end.
        EXPECT_EQ(rig.Setter().Bubble_Tile.Height(), 15);
    }
    {
        BoardTestRig rig;
        rig.SetLevel(fifteenRows, "N1:100", "60", "20", "3");
        rig.Build();
        // In the endless mode, controller 3, the same map and moves give 15 rows more than the 55
        // above.
        EXPECT_EQ(GamePlayDatas::MaxHeight, 70);
        EXPECT_EQ(GamePlayDatas::GameMode, GamePlayDatas::GameMode_Endless);
        rig.harness.Step();
        EXPECT_FLOAT_EQ(rig.Container()->LocalPosition().y, 0.9f);
        EXPECT_FLOAT_EQ(rig.Container()->LocalPosition().z, 100.0f);
    }
}

TEST(FieldBuilder, ClusterCellsShareTheirNumbersColour) {
    BoardTestRig rig;
    rig.SetLevel("C1,C2,C3,C4,C5/C1,N1,C1");
    rig.Build();
    std::set<BubbleType> firstFour;
    for (int x = 0; x < 4; ++x) firstFour.insert(rig.At(x, 0)->CurrentBubbleType);
    // Four numbers share out four colours, so none repeats among C1 to C4. C5 comes when all four
    // are used up and has to repeat one.
    EXPECT_EQ(firstFour.size(), 4u);
    for (BubbleType t : firstFour) EXPECT_TRUE(IsColour(t));
    EXPECT_TRUE(IsColour(rig.At(4, 0)->CurrentBubbleType));
    EXPECT_EQ(rig.At(0, 1)->CurrentBubbleType, rig.At(0, 0)->CurrentBubbleType);
    // (2,1) does not touch (0,0): the number links cluster cells, not their position.
    EXPECT_EQ(rig.At(2, 1)->CurrentBubbleType, rig.At(0, 0)->CurrentBubbleType);
    EXPECT_EQ(rig.At(0, 0)->C_Cluster_Num, 1);
    EXPECT_EQ(rig.At(4, 0)->C_Cluster_Num, 5);
}

// With as many seeds as random cells every cell is a seed, so each colour
// gets exactly its count.
TEST(FieldBuilder, ColourCountsFollowThePercentages) {
    BoardTestRig rig;
    rig.SetLevel("R1,R1,R1,R1,R1,R1,R1,R1,R1,R1", "N1:25,N2:25,N3:25,N4:25", "10");
    rig.Build();
    const auto& plan = rig.Setter().LastColourPlan();
    int sum = 0;
    for (int c = 0; c < 4; ++c) {
        EXPECT_GE(plan.count[c], 2);  // 25% of 10 is 2, the last two cells go by draws
        // 2 + 2 = 4 when both leftover cells go to the same colour.
        EXPECT_LE(plan.count[c], 4);
        sum += plan.count[c];
    }
    EXPECT_EQ(sum, 10);
    int seeds = 0;
    for (int c = 0; c < 4; ++c) seeds += plan.seeds[c];
    EXPECT_EQ(seeds, 10);
    int colours[4] = {};
    for (int x = 0; x < 10; ++x) {
        ASSERT_TRUE(IsColour(rig.At(x, 0)->CurrentBubbleType));
        // Colours are numbered from 1, the plan's arrays from 0.
        ++colours[ToInt(rig.At(x, 0)->CurrentBubbleType) - 1];
    }
    for (int c = 0; c < 4; ++c) EXPECT_EQ(colours[c], plan.count[c]) << c;
    EXPECT_FALSE(rig.harness.Log().Contains("not distributted"));
}

// A colour without seeds gets no cells; cells beyond the colours' budgets
// stay without a colour and are reported.
TEST(FieldBuilder, ColoursWithoutSeedsGetNoCells) {
    BoardTestRig rig;
    // The shares give 3 + 2 + 3 + 2 = 10 cells without adjusting, but there are just 4 seeds, so a
    // colour can end up with cells planned and no seed to grow them from.
    rig.SetLevel("R1,R1,R1,R1,R1,R1,R1,R1,R1,R1", "N1:30,N2:20,N3:30,N4:20", "4");
    rig.Build();
    const auto& plan = rig.Setter().LastColourPlan();
    EXPECT_EQ(plan.count[0] + plan.count[1] + plan.count[2] + plan.count[3], 10);
    EXPECT_EQ(plan.seeds[0] + plan.seeds[1] + plan.seeds[2] + plan.seeds[3], 4);
    int coloured = 0;
    for (int x = 0; x < 10; ++x) {
        const BubbleType t = rig.At(x, 0)->CurrentBubbleType;
        // A cell may stay without a colour here; one that has a colour must belong to a colour
        // with a seed.
        if (!IsColour(t)) continue;
        ++coloured;
        EXPECT_GT(plan.seeds[ToInt(t) - 1], 0);
    }
    // How many cells are left over depends on the draws, so the message is looked for just when
    // there are some, with the exact number in it.
    if (coloured < 10) {
        EXPECT_TRUE(rig.harness.Log().Contains(
            "There are left randome bubbles not distributted! " + std::to_string(10 - coloured), engine::LogLevel::Error));
    }
}

TEST(FieldBuilder, ColoursNotInTheLevelNeverAppear) {
    BoardTestRig rig;
    // N9 is not one of the four colours, so its 40% is dropped and the other two shares stay at
    // 50. N2 and N4 are absent and count as 0%.
    rig.SetLevel("R1,R1,R1,R1,R1,R1/R1,R1,R1,R1,R1,R1", "N1:50,N3:50,N9:40", "4");
    rig.Build();
    EXPECT_EQ(GamePlayDatas::GreenBubblePercentage, 50);
    EXPECT_EQ(GamePlayDatas::PurpleBubblePercentage, 0);
    EXPECT_EQ(GamePlayDatas::RedBubblePercentage, 50);
    EXPECT_EQ(GamePlayDatas::YellowBubblePercentage, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x) {
            const BubbleType t = rig.At(x, y)->CurrentBubbleType;
            EXPECT_TRUE(t == BubbleType::Green_Bubble || t == BubbleType::Red_Bubble) << ToInt(t);
        }
}

TEST(FieldBuilder, SameSeedSameField) {
    // Builds one level that mixes random and cluster cells and returns its kinds as a string of
    // numbers. The seed is set before Build, since that is where the draws are made, and a new rig
    // for each call keeps two builds from sharing a field.
    auto build = [](uint64_t seed) {
        BoardTestRig rig;
        BoardRandom::Seed(seed);
        rig.SetLevel("R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1/R1,R1,R1,R1,R1,R1,R1,R1,R1,R1,R1/C1,C2,C1,C2", "N1:30,N2:30,N3:40", "6");
        rig.Build();
        std::string kinds;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 12; ++x)
                if (Bubble* b = rig.At(x, y)) kinds += std::to_string(ToInt(b->CurrentBubbleType));
        return kinds;
    };
    EXPECT_EQ(build(7), build(7));
    // Two seeds may give the same field by chance; 7 and 8 are a fixed pair that does not, so the
    // check is stable as long as the builder's draws stay the same.
    EXPECT_NE(build(7), build(8));
}

// With no colour in the level, or no seeds to add to, the adjustments stop
// instead of drawing for ever; the cells left without a colour are reported.
TEST(FieldBuilder, AdjustmentsEndWhenNothingCanBeAdjusted) {
    {
        BoardTestRig rig;
        // No shares at all: N1 keeps its own colour and the three random cells get none, hence the
        // 3 in the message.
        rig.SetLevel("R1,R1,R1,N1", "", "60");
        rig.Build();
        EXPECT_FALSE(rig.Setter().BuildFailed());
        EXPECT_TRUE(rig.harness.Log().Contains("There are left randome bubbles not distributted! 3", engine::LogLevel::Error));
    }
    {
        BoardTestRig rig;
        // A quarter of one seed rounds down to 0 for each of the four colours. The counts are
        // planned, but without a seed none of the four random cells is reached, hence the 4 in the
        // message.
        rig.SetLevel("N1,N2,N3,N4,R1,R1,R1,R1", "N1:25,N2:25,N3:25,N4:25", "1");
        rig.Build();
        const auto& plan = rig.Setter().LastColourPlan();
        EXPECT_EQ(plan.seeds[0] + plan.seeds[1] + plan.seeds[2] + plan.seeds[3], 0);
        EXPECT_TRUE(rig.harness.Log().Contains("There are left randome bubbles not distributted! 4", engine::LogLevel::Error));
    }
    {
        BoardTestRig rig;  // no random cells: no seeds, no rounds, nothing to report
        rig.SetLevel("N1,N2,C1,C1", "N1:50,N2:50", "60");
        rig.Build();
        const auto& plan = rig.Setter().LastColourPlan();
        EXPECT_EQ(plan.seeds[0] + plan.seeds[1] + plan.seeds[2] + plan.seeds[3], 0);
        EXPECT_FALSE(rig.harness.Log().Contains("not distributted"));
    }
}

TEST(FieldBuilder, SeedCountForNormalAndStuckPlayers) {
    struct Case {
        const char* clusterCount;
        bool stuck;
        int expected;
    } cases[] = {{"0", false, 60}, {"90", false, 90}, {"90", true, 60}, {"1", true, 60}, {"4", true, 2}, {"abc", false, 60}};
    // 60 is used for a count of 0 and for text that is no number. For a stuck player 4 becomes 2,
    // but 1 and 90 both become 60, so the rule is not a plain halving.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clusterCount) + (c.stuck ? " stuck" : ""));
        BoardTestRig rig;
        // Player data and preferences are shared state. They are reset before the round and again
        // at its end, so that one case cannot leak into the next.
        Tarnwick::LocalData::LocalDataManager::ResetState();
        auto info = Tarnwick::LocalData::LocalDataManager::Load_USER_INFO();
        ASSERT_TRUE(info);
        // The info is changed in place, without a save. It has to match the level number 7 given
        // to SetLevel below, or the stuck rule would not apply.
        info->gid = 7;  // the furthest open level
        // Five failures are still normal; six make the player stuck.
        engine::Preferences::SetInt("failCount", c.stuck ? 6 : 5);
        rig.SetLevel("R1,R1", "N1:100", c.clusterCount, "20", "1", "7");
        rig.Build();
        EXPECT_EQ(rig.Setter()._clusterCount, c.expected);
        engine::Preferences::DeleteKey("failCount");
        Tarnwick::LocalData::LocalDataManager::ResetState();
    }
}

TEST(FieldBuilder, StuckRuleOnlyOnTheFurthestLevel) {
    BoardTestRig rig;
    Tarnwick::LocalData::LocalDataManager::ResetState();
    // Progress stands at 9 while level 7 is built, so eight failures do not count and the 90 from
    // the level text stays.
    Tarnwick::LocalData::LocalDataManager::Load_USER_INFO()->gid = 9;
    engine::Preferences::SetInt("failCount", 8);
    rig.SetLevel("R1,R1", "N1:100", "90", "20", "1", "7");
    rig.Build();
    EXPECT_EQ(rig.Setter()._clusterCount, 90);
    // The count would otherwise outlive the test and could make a later build treat its player as
    // stuck.
    engine::Preferences::DeleteKey("failCount");
    Tarnwick::LocalData::LocalDataManager::ResetState();
}

TEST(FieldBuilder, BossCollectablesAndHoneyChipsRaiseTheGoal) {
    {
        BoardTestRig rig;
        rig.SetLevel("N1,R1:F1,N2/N1,N1", "N1:100", "60", "20", "4");
        rig.Build();
        // The F1 cell gives a goal of one. It becomes an object in _bossObjectList and not a
        // bubble, so its cell in the grid stays empty although the object stands at that place.
        EXPECT_EQ(rig.clear->Collect_Count, 1);
        EXPECT_EQ(rig.clear->BeforeCollect_Count, 1);
        EXPECT_EQ(rig.clear->bossModes, 1);
        ASSERT_EQ(rig.Setter()._bossObjectList.size(), 1u);
        EXPECT_EQ(rig.At(1, 0), nullptr);
        engine::GameObject* boss = rig.Setter()._bossObjectList[0].Get();
        EXPECT_EQ(boss->Parent(), rig.Setter().Bubbles_Transform.Get());
        // 0.53 is the width of one column, and even rows have no shift.
        EXPECT_NEAR(boss->LocalPosition().x, 0.53f, 1e-5f);
        EXPECT_FLOAT_EQ(boss->LocalScale().x, 0.65f);  // keeps its own scale
    }
    {
        BoardTestRig rig;
        // Two chips, each in a full shell.
        rig.SetLevel("0,R1:D1,R1:D1,0,R1:D1,R1:D1/R1:D1,R1:T1,R1:D1,R1:D1,R1:T3,R1:D1/0,R1:D1,R1:D1,0,R1:D1,R1:D1",
                     "N1:100", "60", "20", "5");
        rig.Build();
        ASSERT_FALSE(rig.Setter().BuildFailed()) << rig.Setter().BuildError();
        // One goal piece per chip, and the chip mode is reported once for each of them, unlike the
        // single call for the boss level.
        EXPECT_EQ(rig.clear->Collect_Count, 2);
        EXPECT_EQ(rig.clear->chipModes, 2);
        ASSERT_EQ(rig.Setter().HoneyChipObjectList.size(), 2u);
        Bubble* first = rig.Setter().HoneyChipObjectList[0].Get();
        Bubble* last = rig.Setter().HoneyChipObjectList[1].Get();
        EXPECT_EQ(first->CurrentBubbleType, BubbleType::T1);
        EXPECT_EQ(first->CurrentHoneyChipType, HoneyChipType::T1);
        // The list follows the map order, so index 1 is the chip at (4,1). The first chip starts
        // with isHoneyChipInActive false, the second with true.
        EXPECT_EQ(last->HoneyChipIdx, 1);
        EXPECT_FALSE(first->isHoneyChipInActive);
        EXPECT_TRUE(last->isHoneyChipInActive);
        EXPECT_NE(last->CurrentHoneyChipColorType, HoneyChipColorType::None);
        // Chips are not scaled to the 0.65 of ordinary bubbles, and they lie at their own depth.
        EXPECT_FLOAT_EQ(last->GetGameObject()->LocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(last->GetGameObject()->LocalPosition().z, -1.0f);
        // (1,1) is the first chip's cell. All six cells around it must hold shell bubbles that are
        // marked as its children and refer back to this chip and not to the one beside it.
        for (const GridCell& n : GameUtils::Neighbours(1, 1)) {
            Bubble* shell = rig.At(n.x, n.y);
            ASSERT_NE(shell, nullptr);
            EXPECT_TRUE(shell->isHoneyChipChild);
            EXPECT_EQ(shell->HoneyChip_Transform.Get(), first->GetGameObject());
        }
    }
}

TEST(FieldBuilder, PlacesEveryBubbleOnItsCell) {
    BoardTestRig rig;
    rig.SetLevel("N1,N2/N3,N4");
    rig.Build();
    Bubble* b = rig.At(1, 1);
    EXPECT_EQ(b->GetGameObject()->Parent(), rig.Setter().Bubbles_Transform.Get());
    // 0.53 * 1 plus 0.265, the half-cell shift of odd rows, gives 0.795; rows go down by 0.45.
    EXPECT_NEAR(b->GetGameObject()->LocalPosition().x, 0.795f, 1e-5f);
    EXPECT_NEAR(b->GetGameObject()->LocalPosition().y, -0.45f, 1e-5f);
    EXPECT_FLOAT_EQ(b->GetGameObject()->LocalScale().x, 0.65f);
    // A bubble is recorded in more than one place. The data table and the setter's own grid must
    // agree with what At returns for the same cell.
    const BubbleData& data = rig.Setter()._bubbleData.At(1, 1);
    EXPECT_EQ(data.BubbleType, BubbleType::Yellow_Bubble);
    EXPECT_EQ(data.PosX, 1);
    EXPECT_EQ(data.PosY, 1);
    EXPECT_EQ(rig.Setter().Bubble_Tile.Get(1, 1), b);
    // The index of the last map row, not the number of rows: two rows give 1.
    EXPECT_EQ(rig.Setter().GetMakeLastPos(), 1);
}

TEST(FieldBuilder, TheNextLevelStartsFromAnEmptyField) {
    BoardTestRig rig;
    rig.SetLevel("N1,N2,N3/R1,R1:Q1/N1:O47");
    rig.Build();
    EXPECT_EQ(CountSpawnedBubbles(), 6);
    // No clean-up is called between the two builds, so Build itself must give the six old bubbles
    // and their ice and bee objects back to the pool; any that stayed out would show in the counts
    // below.
    rig.SetLevel("N4,N4");
    rig.Build();
    EXPECT_EQ(CountSpawnedBubbles(), 2);
    EXPECT_EQ(PoolUtils::GetIngamePool().SpawnedCount("Obstacle_Ice"), 0u);
    EXPECT_EQ(PoolUtils::GetIngamePool().SpawnedCount("Obstacle_Honeybee"), 0u);
    EXPECT_EQ(GamePlayDatas::Bubble_Tile.CountBubbles(), 2);
}

TEST(FieldBuilder, CrystalColoursAreFixedPerLevel) {
    BoardTestRig rig;
    rig.SetLevel("N1");
    rig.Build();
    auto& setter = rig.Setter();
    for (int colour = 0; colour < 4; ++colour) {
        // Colours are numbered from 0 here, unlike the kinds, which start at 1.
        const int other = setter.GetRandomBubbleNumber(colour);
        EXPECT_NE(other, colour);
        EXPECT_GE(other, 0);
        EXPECT_LE(other, 3);
        // Asking again must not draw again: the partner of a colour stays fixed within the level.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(setter.GetRandomBubbleNumber(colour), other);
    }
    // An index above the last colour is treated as 3.
    EXPECT_EQ(setter.GetRandomBubbleNumber(9), setter.GetRandomBubbleNumber(3));
}

// Level texts the builder cannot read fail that level cleanly: an error line
// names the level and the problem, nothing of the field stays and no
// opening scroll starts.
TEST(FieldBuilder, UnreadableLevelTextsFailTheLevelCleanly) {
    // A map that cannot be read, the controller it is built under and a piece of the expected
    // error text.
    struct Case {
        const char* map;
        const char* controller;
        const char* problem;
    } cases[] = {
        {"N1,N1,N1,N1,N1,N1,N1,N1,N1,N1,N1,N1,N1", "1", "13 cells"},
        {"N1/N1,N1,N1,N1,N1,N1,N1,N1,N1,N1,N1,N2", "1", "odd row"},
        {"N1,Nx", "1", "does not end in an integer"},
        {"R1:O4a", "1", "does not end in an integer"},
        {"C1a", "1", "does not end in an integer"},
        {"N1:", "1", "empty type"},
        {"N1:P1:O7", "1", "more than one ':'"},
        {"R1:T1,R1:D1/R1:D1,R1:D1", "5", "six sides"},
        {"R1:D1,R1:D1,R1:D1/R1:D1,R1:T2,0/R1:D1,R1:D1,R1:D1", "5", "six sides"},
    };
    // Even rows take 12 cells and odd rows 11, so the first two maps have one cell too many. The
    // chip maps fail because a chip needs its shell on all six sides: T1 lies in the corner, and
    // T2 has an empty cell to its right.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        BoardTestRig rig;
        // A good level is built first, so the checks below also prove that a failed build clears
        // the field that was there before.
        rig.SetLevel("N1,N2/N3");
        rig.Build();
        rig.SetLevel(c.map, "N1:100", "60", "20", c.controller, "12");
        rig.Build();
        EXPECT_TRUE(rig.Setter().BuildFailed());
        EXPECT_TRUE(rig.harness.Log().Contains("Level 12 cannot be built", engine::LogLevel::Error));
        EXPECT_TRUE(rig.harness.Log().Contains(c.problem, engine::LogLevel::Error)) << rig.Setter().BuildError();
        EXPECT_FALSE(GamePlayDatas::Bubble_Tile.Exists());
        EXPECT_EQ(CountSpawnedBubbles(), 0);
        // -1 is the last position when there is no field.
        EXPECT_EQ(rig.Setter().GetLastPos(), -1);
        // Gives an opening scroll, had one been started, time to change the state.
        rig.harness.Advance(3.0);
        EXPECT_EQ(GamePlayDatas::CURRENT_STATE, GamePlayDatas::STATE_START);
    }
}

// A honey chip at the edge is only refused in the honey-chip mode, where its
// shell is marked; elsewhere it is an ordinary cell of fixed kind.
TEST(FieldBuilder, HoneyChipShellRuleOnlyInTheHoneyChipMode) {
    BoardTestRig rig;
    rig.SetLevel("R1:T1,R1:D1/R1:D1,R1:D1", "N1:100", "60", "20", "1");
    rig.Build();
    EXPECT_FALSE(rig.Setter().BuildFailed());
}

TEST(FieldBuilder, UnreadableCountsAreWarnedAndCountAsZero) {
    BoardTestRig rig;
    // These faults lie in the numbers and not in the map, so the build goes on: the moves count as
    // 0, N2 and N3 get no share, and N1 keeps its 50.
    rig.SetLevel("N1,R1", "N1:50,N2,N3:x", "60", "many", "1", "4");
    rig.Build();
    EXPECT_FALSE(rig.Setter().BuildFailed());
    // 1 row + 0 moves + 20.
    EXPECT_EQ(GamePlayDatas::MaxHeight, 21);
    EXPECT_EQ(GamePlayDatas::GreenBubblePercentage, 50);
    EXPECT_EQ(GamePlayDatas::RedBubblePercentage, 0);
    EXPECT_TRUE(rig.harness.Log().Contains("Level 4: the move count \"many\" is not a number", engine::LogLevel::Warning));
    EXPECT_TRUE(rig.harness.Log().Contains("colour entry \"N2\" has no percentage", engine::LogLevel::Warning));
    EXPECT_TRUE(rig.harness.Log().Contains("the colour percentage \"x\"", engine::LogLevel::Warning));
}

// The cluster colours under a fixed seed, worked out by replaying the
// builder's draws: with four cluster cells and shares of 25% each the counts
// are exact (no adjusting draws) and there are no random cells, so the only
// draws are the bag's: an index into the colours still in the bag, one per
// cluster number in map order, the bag refilled when empty.
TEST(FieldBuilder, ClusterColoursUnderAFixedSeed) {
    for (uint64_t seed : {1u, 42u, 977u}) {
        SCOPED_TRACE(seed);
        BoardTestRig rig;
        rig.SetLevel("C3,C1,C2,C4,C5/C1,C3", "N1:25,N2:25,N3:25,N4:25", "60");
        // Set right before Build, so that the builder and the replay start at the same draw.
        BoardRandom::Seed(seed);
        rig.Build();
        EXPECT_EQ(rig.Setter()._totalBubbleCount, 7);

        // A second generator with the same seed gives the same numbers as long as it makes the
        // same calls in the same order as the builder. One draw more or less shifts the cluster
        // colours, so a change to the builder's draws has to be followed here.
        engine::Random replay(seed);
        // The order of the list matters: the draws are indexes into it.
        const std::vector<BubbleType> colours{BubbleType::Green_Bubble, BubbleType::Purple_Bubble,
                                              BubbleType::Red_Bubble, BubbleType::Yellow_Bubble};
        // T = 7: counts 1 each, 3 short: three adjusting draws of 1..4, each adds.
        for (int i = 0; i < 3; ++i) replay.Range(1, 5);
        std::vector<BubbleType> bag;
        std::map<int, BubbleType> expected;
        // The fifth number, 5, draws from a bag that has just been refilled, so its colour may
        // repeat an earlier one. C1 and C3 in the second row draw nothing.
        for (int number : {3, 1, 2, 4, 5}) {  // first cells of each number, map order
            if (bag.empty()) bag = colours;
            // The upper bound of Range is exclusive, so k is a valid index; the refill above keeps
            // the bag from being empty.
            const int k = replay.Range(0, static_cast<int>(bag.size()));
            expected[number] = bag[static_cast<size_t>(k)];
            // Erasing keeps the order of the colours that remain, which the next index relies on;
            // swapping with the last one would give other colours.
            bag.erase(bag.begin() + k);
        }
        EXPECT_EQ(rig.At(0, 0)->CurrentBubbleType, expected[3]);
        EXPECT_EQ(rig.At(1, 0)->CurrentBubbleType, expected[1]);
        EXPECT_EQ(rig.At(2, 0)->CurrentBubbleType, expected[2]);
        EXPECT_EQ(rig.At(3, 0)->CurrentBubbleType, expected[4]);
        EXPECT_EQ(rig.At(4, 0)->CurrentBubbleType, expected[5]);
        EXPECT_EQ(rig.At(0, 1)->CurrentBubbleType, expected[1]);
        EXPECT_EQ(rig.At(1, 1)->CurrentBubbleType, expected[3]);
    }
}
