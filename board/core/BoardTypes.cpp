/*
 * Holds the name tables behind ParseByName and NameOf, one for each enumeration, and hands them
 * out through the EnumNames specialisations. Both searches go through a table from the top, so
 * names and numbers must each occur once in it. The numbers are typed in by hand and the compiler
 * does not compare them with the enumerators, so a change in the header has to be repeated here.
 */
#include "board/core/BoardTypes.h"

#include <array>

namespace FZ2 {

namespace {
using Entry = std::pair<std::string_view, int>;

// O47, O48 and O49 break the pattern: their numbers are 53 to 55. The text "O47" therefore gives
// 53 here, while the text "47" is read as digits and gives 47, a number without a name.
constexpr std::array kBubbleTypeNames{
    Entry{"None", 0}, Entry{"Green_Bubble", 1}, Entry{"Purple_Bubble", 2}, Entry{"Red_Bubble", 3},
    Entry{"Yellow_Bubble", 4}, Entry{"O41", 41}, Entry{"O42", 42}, Entry{"O43", 43}, Entry{"O44", 44},
    Entry{"O45", 45}, Entry{"O46", 46}, Entry{"Spider", 50}, Entry{"Spider_Arround", 51}, Entry{"Larva", 52},
    Entry{"O47", 53}, Entry{"O48", 54}, Entry{"O49", 55}, Entry{"Q1", 101}, Entry{"Q2", 102}, Entry{"Q3", 103},
    Entry{"Q4", 104}, Entry{"D1", 105}, Entry{"T1", 111}, Entry{"T2", 112}, Entry{"T3", 113}, Entry{"P1", 201},
    Entry{"P2", 202}, Entry{"P3", 203}, Entry{"P4", 204}, Entry{"M1", 301}, Entry{"M2", 302}, Entry{"M3", 303},
    Entry{"M4", 304}, Entry{"M5", 305}, Entry{"M6", 306}, Entry{"M7", 307}, Entry{"M8", 308}, Entry{"M9", 309},
    Entry{"M10", 310}, Entry{"M11", 311}, Entry{"M12", 312}, Entry{"FireBall", 401}, Entry{"RainBowBall", 402},
    Entry{"FeatherBall", 403},
};

// Numbers 20 to 40 have no row, so NameOf returns an empty name for them.
constexpr std::array kObstacleTypeNames{
    Entry{"None", 0}, Entry{"O1", 1}, Entry{"O2", 2}, Entry{"O3", 3}, Entry{"O4", 4}, Entry{"O5", 5},
    Entry{"O6", 6}, Entry{"O7", 7}, Entry{"O8", 8}, Entry{"O9", 9}, Entry{"O10", 10}, Entry{"O11", 11},
    Entry{"O12", 12}, Entry{"O13", 13}, Entry{"O14", 14}, Entry{"O15", 15}, Entry{"O16", 16}, Entry{"O17", 17},
    Entry{"O18", 18}, Entry{"O19", 19}, Entry{"O41", 41}, Entry{"O42", 42}, Entry{"O43", 43}, Entry{"O44", 44},
    Entry{"O45", 45}, Entry{"O46", 46}, Entry{"O47", 47}, Entry{"O48", 48}, Entry{"O49", 49}, Entry{"M1", 50},
};

constexpr std::array kCollectTypeNames{Entry{"None", 0}, Entry{"Q1", 1}, Entry{"Q2", 2},
                                       Entry{"Q3", 3},   Entry{"Q4", 4}, Entry{"D1", 5}};
constexpr std::array kHoneyCombTypeNames{Entry{"None", 0}, Entry{"P1", 1}, Entry{"P2", 2},
                                         Entry{"P3", 3},   Entry{"P4", 4}, Entry{"P5", 5}};
constexpr std::array kClusterTypeNames{Entry{"None", 0}, Entry{"R1", 1}, Entry{"C", 2}, Entry{"P", 3}};
// D1 is 4 here, 5 as a CollectType and 105 as a BubbleType, so a value must be parsed with the
// enumeration it is meant for.
constexpr std::array kHoneyChipTypeNames{Entry{"None", 0}, Entry{"T1", 1}, Entry{"T2", 2}, Entry{"T3", 3},
                                         Entry{"D1", 4}};
constexpr std::array kHoneyChipColorTypeNames{Entry{"None", 0}, Entry{"Green", 1}, Entry{"Purple", 2},
                                              Entry{"Red", 3}, Entry{"Yellow", 4}};
// Matching is by exact case: "LadyBug" gives 3, "Ladybug" gives 0.
constexpr std::array kCurrentObstacleNames{Entry{"None", 0},   Entry{"Spider", 1},   Entry{"Spider_Arround", 2},
                                           Entry{"LadyBug", 3}, Entry{"Mosquito", 4}, Entry{"FireFly", 5},
                                           Entry{"Mite", 6}};
// Zero is MODE in this table, not an empty state. An empty or unknown text, and also "None",
// parses to MODE; only "NONE" gives 7.
constexpr std::array kPopupStateNames{Entry{"MODE", 0},         Entry{"RAINBOW", 1},   Entry{"LONG_GUIDE", 2},
                                      Entry{"HONEY_DIPPER", 3}, Entry{"SWATTER", 4},   Entry{"FIRE_BALL", 5},
                                      Entry{"PLUS_5", 6},       Entry{"NONE", 7}};
}  // namespace

// The general template has no body, so an enumeration without a specialisation fails at link time
// when it is parsed or named. The spans point into the constant tables above and stay valid for
// the whole run.
template <>
std::span<const Entry> EnumNames<BubbleType>() { return kBubbleTypeNames; }
template <>
std::span<const Entry> EnumNames<ObstacleType>() { return kObstacleTypeNames; }
template <>
std::span<const Entry> EnumNames<CollectType>() { return kCollectTypeNames; }
template <>
std::span<const Entry> EnumNames<HoneyCombType>() { return kHoneyCombTypeNames; }
template <>
std::span<const Entry> EnumNames<ClusterType>() { return kClusterTypeNames; }
template <>
std::span<const Entry> EnumNames<HoneyChipType>() { return kHoneyChipTypeNames; }
template <>
std::span<const Entry> EnumNames<HoneyChipColorType>() { return kHoneyChipColorTypeNames; }
template <>
std::span<const Entry> EnumNames<CurrentObstacle>() { return kCurrentObstacleNames; }
template <>
std::span<const Entry> EnumNames<INGAME_POPUP_STATE>() { return kPopupStateNames; }

}  // namespace FZ2
