#pragma once
// The board's enumerations with their fixed integer values.
//
// The names are also the texts of the level data: a type text of the map is
// turned into a value of one enumeration by name (ParseByName). The same
// name stands for different numbers in different enumerations and nothing
// converts between them by number: "O48" is 54 as a BubbleType but 48 as an
// ObstacleType, "M1" is 301 as a BubbleType and 50 as an ObstacleType.
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace FZ2 {

// The kind of a bubble.
enum class BubbleType : int {
    None = 0,
    Green_Bubble = 1,
    Purple_Bubble = 2,
    Red_Bubble = 3,
    Yellow_Bubble = 4,
    O41 = 41,  // black blocker
    O42 = 42,  // wooden blocker
    O43 = 43,  // breakable stone
    O44 = 44,  // hard stone (cracks into O43)
    O45 = 45,  // spike
    O46 = 46,  // tornado
    Spider = 50,
    Spider_Arround = 51,  // webbed bubble around a spider
    Larva = 52,
    O47 = 53,  // named after the ice overlay
    O48 = 54,  // named after the crystal overlay
    O49 = 55,  // named after the smoke overlay
    Q1 = 101,  // bee bubbles of the Collect mode
    Q2 = 102,
    Q3 = 103,
    Q4 = 104,
    D1 = 105,  // honey-chip shell
    T1 = 111,  // honey chips
    T2 = 112,
    T3 = 113,
    P1 = 201,  // plug kinds (declared, never placed)
    P2 = 202,
    P3 = 203,
    P4 = 204,
    M1 = 301,  // the bomb play uses
    M2 = 302, M3 = 303, M4 = 304, M5 = 305, M6 = 306, M7 = 307,
    M8 = 308, M9 = 309, M10 = 310, M11 = 311, M12 = 312,
    FireBall = 401,
    RainBowBall = 402,
    FeatherBall = 403,
};

// The creature or overlay placed on a cell.
enum class ObstacleType : int {
    None = 0,
    O1 = 1, O2, O3, O4, O5, O6, O7, O8, O9, O10, O11, O12, O13, O14, O15, O16, O17, O18, O19,
    O41 = 41, O42, O43, O44, O45, O46,
    O47 = 47,  // ice
    O48 = 48,  // crystal
    O49 = 49,  // smoke
    M1 = 50,   // bomb mark
};

enum class CollectType : int { None = 0, Q1 = 1, Q2 = 2, Q3 = 3, Q4 = 4, D1 = 5 };
enum class HoneyCombType : int { None = 0, P1 = 1, P2 = 2, P3 = 3, P4 = 4, P5 = 5 };
enum class ClusterType : int { None = 0, R1 = 1, C = 2, P = 3 };
enum class HoneyChipType : int { None = 0, T1 = 1, T2 = 2, T3 = 3, D1 = 4 };
enum class HoneyChipColorType : int { None = 0, Green = 1, Purple = 2, Red = 3, Yellow = 4 };
// The insect riding a bubble during play.
enum class CurrentObstacle : int { None = 0, Spider = 1, Spider_Arround = 2, LadyBug = 3, Mosquito = 4, FireFly = 5, Mite = 6 };
enum class INGAME_POPUP_STATE : int {
    MODE = 0, RAINBOW = 1, LONG_GUIDE = 2, HONEY_DIPPER = 3, SWATTER = 4, FIRE_BALL = 5, PLUS_5 = 6, NONE = 7
};

template <class E>
constexpr int ToInt(E value) { return static_cast<int>(value); }

// The enumerator names of each enumeration, for ParseByName and NameOf.
template <class E>
std::span<const std::pair<std::string_view, int>> EnumNames();
template <>
std::span<const std::pair<std::string_view, int>> EnumNames<BubbleType>();
template <>
std::span<const std::pair<std::string_view, int>> EnumNames<ObstacleType>();
template <>
std::span<const std::pair<std::string_view, int>> EnumNames<CollectType>();
template <>
std::span<const std::pair<std::string_view, int>> EnumNames<HoneyCombType>();
template <>
std::span<const std::pair<std::string_view, int>> EnumNames<ClusterType>();
template <>
std::span<const std::pair<std::string_view, int>> EnumNames<HoneyChipType>();
template <>
std::span<const std::pair<std::string_view, int>> EnumNames<HoneyChipColorType>();
template <>
std::span<const std::pair<std::string_view, int>> EnumNames<CurrentObstacle>();
template <>
std::span<const std::pair<std::string_view, int>> EnumNames<INGAME_POPUP_STATE>();

// A type text as a value of enumeration E: an empty text gives 0 (None); a
// text equal to an enumerator's name (exact case) gives its value; a text of
// decimal digits gives that number; anything else gives 0.
template <class E>
E ParseByName(std::string_view text) {
    if (text.empty()) return static_cast<E>(0);
    for (const auto& [name, value] : EnumNames<E>())
        if (name == text) return static_cast<E>(value);
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return static_cast<E>(0);
        if (number > 100000000) return static_cast<E>(0);  // far beyond any enumerator
        number = number * 10 + (c - '0');
    }
    return static_cast<E>(number);
}

// The enumerator's name, or "" for a number without a name.
template <class E>
std::string_view NameOf(E value) {
    for (const auto& [name, v] : EnumNames<E>())
        if (v == static_cast<int>(value)) return name;
    return {};
}

// Plain colours: Green_Bubble, Purple_Bubble, Red_Bubble, Yellow_Bubble.
constexpr bool IsColour(BubbleType type) { return ToInt(type) >= 1 && ToInt(type) <= 4; }

}  // namespace FZ2
