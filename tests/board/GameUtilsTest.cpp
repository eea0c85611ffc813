/*
 * Pins the text formats, cell geometry and type numbering of the board helpers by feeding them
 * small literal inputs. Level text goes through the splitters, the integer parsers and the lookup
 * by enum name, and the expected values fix what comes out for empty, malformed and out-of-range
 * input. Grid positions and neighbour lists are checked against hand-computed cells. The tests
 * build what they need locally, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "board/boss/BossQueenAttack.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardTypes.h"
#include "board/core/BubbleTile.h"
#include "board/core/GameUtils.h"
#include "board/core/LevelRecord.h"

using namespace FZ2;

TEST(GameUtils, InsertCommaGroupsDigitsInThreesFromTheRight) {
    EXPECT_EQ(GameUtils::InsertComma(""), "");
    EXPECT_EQ(GameUtils::InsertComma("999"), "999");
    EXPECT_EQ(GameUtils::InsertComma("1000"), "1,000");
    EXPECT_EQ(GameUtils::InsertComma("123456"), "123,456");
    EXPECT_EQ(GameUtils::InsertComma("1234567"), "1,234,567");
    EXPECT_EQ(GameUtils::InsertComma("12345678"), "12,345,678");
}

TEST(GameUtils, CellPositions) {
    const struct {
        // Columns are 0.53 apart and rows 0.45, going down. Odd rows shift right by half a column,
        // 0.265, so cell (10, 3) lies at 10 * 0.53 + 0.265 = 5.565 and -3 * 0.45 = -1.35.
        int x, y;
        engine::Vec3 expected;
    } cases[] = {{0, 0, {0, 0, 0}}, {0, 1, {0.265f, -0.45f, 0}}, {11, 2, {5.83f, -0.9f, 0}}, {10, 3, {5.565f, -1.35f, 0}}};
    for (const auto& c : cases) {
        const engine::Vec3 p = GameUtils::GetPosXY(c.x, c.y);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.x << "," << c.y;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.x << "," << c.y;
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST(GameUtils, NeighbourOrderDependsOnRowParity) {
    // The arrays compare element by element, so the order counts as well as the set. Both rows
    // start with left, right, then go below before above. The even row takes the left cell of each
    // diagonal pair first, the odd row the right one: (4, 3) before (5, 3), but (6, 4) before (5,
    // 4).
    const std::array<GridCell, 6> even{{{4, 2}, {6, 2}, {4, 3}, {5, 3}, {4, 1}, {5, 1}}};
    const std::array<GridCell, 6> odd{{{4, 3}, {6, 3}, {6, 4}, {5, 4}, {6, 2}, {5, 2}}};
    EXPECT_EQ(GameUtils::Neighbours(5, 2), even);
    EXPECT_EQ(GameUtils::Neighbours(5, 3), odd);
}

TEST(GameUtils, SplittingKeepsEmptyParts) {
    EXPECT_EQ(GameUtils::Convert_Str_Y(""), std::vector<std::string>{""});
    // Three commas give four parts, including the empty one after the last comma. Dropping empty
    // parts would shift the following cells to the left.
    EXPECT_EQ(GameUtils::Convert_Str_X("R1,,N2,"), (std::vector<std::string>{"R1", "", "N2", ""}));
    EXPECT_EQ(GameUtils::Convert_Str_Colon("N1:25"), (std::vector<std::string>{"N1", "25"}));
    EXPECT_EQ(GameUtils::Convert_Str_Y("a/b"), (std::vector<std::string>{"a", "b"}));
}

TEST(GameUtils, IntegerParts) {
    EXPECT_EQ(GameUtils::ParseInt("-12"), -12);
    EXPECT_EQ(GameUtils::ParseInt("+7"), 7);
    EXPECT_EQ(GameUtils::ParseInt(""), std::nullopt);
    EXPECT_EQ(GameUtils::ParseInt("1a"), std::nullopt);
    EXPECT_EQ(GameUtils::ParseInt(" 1"), std::nullopt);
    // More than a 32-bit int can hold, so it is refused instead of being wrapped or clamped.
    EXPECT_EQ(GameUtils::ParseInt("99999999999"), std::nullopt);
    EXPECT_EQ(GameUtils::Convert_Str_iXYType("3_4_5"), (std::array<int, 3>{3, 4, 5}));
    EXPECT_EQ(GameUtils::Convert_Str_iXYType("3_4"), std::nullopt);
    EXPECT_EQ(GameUtils::Convert_Str_iXY("3_x"), std::nullopt);
    // Unlike the splitters, the list skips an empty part, but one bad part rejects the whole list.
    EXPECT_EQ(GameUtils::Convert_Str_intList("1,,2"), (std::vector<int>{1, 2}));
    EXPECT_EQ(GameUtils::Convert_Str_intList("1,b"), std::nullopt);
}

TEST(GameUtils, PlainColoursOnly) {
    for (BubbleType t : {BubbleType::Green_Bubble, BubbleType::Purple_Bubble, BubbleType::Red_Bubble,
                         BubbleType::Yellow_Bubble})
        EXPECT_TRUE(GameUtils::IsNormalColorBubble(t));
    for (BubbleType t : {BubbleType::None, BubbleType::O41, BubbleType::O46, BubbleType::Spider, BubbleType::Larva,
                         BubbleType::O48, BubbleType::Q1, BubbleType::D1, BubbleType::T2, BubbleType::P1,
                         BubbleType::M1, BubbleType::FireBall, BubbleType::RainBowBall, BubbleType::FeatherBall})
        EXPECT_FALSE(GameUtils::IsNormalColorBubble(t)) << ToInt(t);
}

TEST(GameUtils, CreatureSpritesByInsectNumberAndTheQueensIcons) {
    const struct {
        int number;
        // A null entry means that no sprite is expected, which differs from the empty text of
        // number 0. The two lookups part at 19, where the queen's icon repeats number 18.
        const char* creature;  // GameUtils::CreatureSprite
        const char* icon;      // the queen's attack icon
    } cases[] = {
        {-1, nullptr, nullptr},
        {0, "", ""},
        {1, "Bubble_character_01_Fly", "Bubble_character_01_Fly"},
        {7, "Bubble_character_07_Spider", "Bubble_character_07_Spider"},
        {16, "Bubble_character_16_Mite", "Bubble_character_16_Mite"},
        {18, "Bubble_character_18_Dragonfly", "Bubble_character_18_Dragonfly"},
        {19, nullptr, "Bubble_character_18_Dragonfly"},
        {20, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const char* creature = GameUtils::CreatureSprite(c.number);
        const char* icon = BossQueenAttack::AttackIconSprite(c.number);
        // EXPECT_STREQ compares the characters; plain equality on two const char* would compare
        // addresses.
        if (c.creature) EXPECT_STREQ(creature, c.creature);
        else EXPECT_EQ(creature, nullptr);
        if (c.icon) EXPECT_STREQ(icon, c.icon);
        else EXPECT_EQ(icon, nullptr);
    }
}

TEST(BoardTypes, TypeTextsAreParsedByNameIntoEachEnumeration) {
    EXPECT_EQ(ToInt(ParseByName<BubbleType>("O48")), 54);
    EXPECT_EQ(ToInt(ParseByName<ObstacleType>("O48")), 48);
    EXPECT_EQ(ToInt(ParseByName<BubbleType>("T2")), 112);
    EXPECT_EQ(ToInt(ParseByName<HoneyChipType>("T2")), 2);
    // T2 is no name in this enumeration, and an unknown name gives 0, as the empty text does. Text
    // made of digits is taken as the value itself.
    EXPECT_EQ(ToInt(ParseByName<ObstacleType>("T2")), 0);
    EXPECT_EQ(ToInt(ParseByName<BubbleType>("M1")), 301);
    EXPECT_EQ(ToInt(ParseByName<ObstacleType>("M1")), 50);
    EXPECT_EQ(ToInt(ParseByName<CollectType>("D1")), 5);
    EXPECT_EQ(ToInt(ParseByName<HoneyChipType>("D1")), 4);
    EXPECT_EQ(ToInt(ParseByName<ObstacleType>("")), 0);
    EXPECT_EQ(ToInt(ParseByName<ObstacleType>("7")), 7);
    EXPECT_EQ(ToInt(ParseByName<ObstacleType>("o7")), 0);  // exact case
    EXPECT_EQ(ToInt(ParseByName<HoneyCombType>("P3")), 3);
    EXPECT_EQ(NameOf(BubbleType::Spider_Arround), "Spider_Arround");
}

TEST(BubbleTile, OutsideCellsReadEmptyAndRefuseWrites) {
    // Valid columns are 0 to 11 and rows 0 to 2, so the reads below step just past the left, right
    // and lower edges.
    BubbleTile grid(12, 3);
    EXPECT_TRUE(grid.Exists());
    EXPECT_EQ(grid.Get(-1, 0), nullptr);
    EXPECT_EQ(grid.Get(12, 0), nullptr);
    EXPECT_EQ(grid.Get(0, 3), nullptr);
    EXPECT_FALSE(grid.Set(0, 3, nullptr));
    // With no bubble in the grid there is no last row, reported as -1 although the grid has three
    // rows.
    EXPECT_EQ(grid.LastRow(), -1);
    EXPECT_FALSE(BubbleTile{}.Exists());
}

TEST(LevelRecord, JsonRoundTrip) {
    JSON_GAMEINFO_ROOT root;
    root.game.gid = "12";
    root.game.map_data = "N1,N2/R1";
    const auto text = GameUtils::Convet_Class_JSON(root);
    // Stops the test here on failure, because the next line dereferences the result.
    ASSERT_TRUE(text);
    const auto back = GameUtils::Convert_JSON_Class<JSON_GAMEINFO_ROOT>(*text);
    EXPECT_EQ(back.game.gid, "12");
    EXPECT_EQ(back.game.map_data, "N1,N2/R1");
    EXPECT_THROW(GameUtils::Convert_JSON_Class<JSON_GAMEINFO_ROOT>("{"), std::exception);
}
