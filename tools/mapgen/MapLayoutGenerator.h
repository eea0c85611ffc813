#pragma once
// The world map's layout: for every art stage, ten level balls along a
// winding road from the bottom of the stage to its gate at the top, stepping
// stones between the balls and a few decorations beside the road. Written
// as the packed text "MapData/map_position_info" the game reads at start-up.
//
// Coordinates are local to a stage, in world units: a stage is 6.4 wide and
// 5.1 high with its origin at its centre, so x lies in [-3.2, 3.2] and y in
// [-2.55, 2.55]. The generator is deterministic.
#include <string>
#include <vector>

namespace mapgen {

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

struct Decoration {
    int id = 0;
    Point at;
    std::string sprite;
    int depth = 5;
    bool clickable = true;
};

struct StageLayout {
    int stage = 0;                  // art stage, from 1
    std::vector<Point> balls;       // ten, bottom to top
    std::vector<Decoration> objects;
    Point gate;
};

constexpr int kArtStages = 47;
constexpr float kStageWidth = 6.4f;
constexpr float kStageHeight = 5.1f;
// The smallest distance between two level balls (a ball is 0.72 units wide).
constexpr float kMinBallDistance = 0.85f;

StageLayout GenerateStage(int artStage);
std::vector<StageLayout> GenerateAll();
// The layout as the game's JSON text (every number as text).
std::string ToJson(const std::vector<StageLayout>& stages);

}  // namespace mapgen
