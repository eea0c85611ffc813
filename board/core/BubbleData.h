#pragma once
// One cell of the level as built, kept by the field builder (its grid
// `_bubbleData`, 12 columns by the map's rows) so that the Endless mode can
// rebuild the top of the field. A record is made for every occupied cell
// after the colours are given, so BubbleType holds the final colour of a
// random cell.
#include "board/core/BoardTypes.h"

namespace FZ2 {

struct BubbleData {
    FZ2::BubbleType BubbleType = FZ2::BubbleType::None;
    FZ2::CollectType CollectType = FZ2::CollectType::None;
    FZ2::ObstacleType ObstacleType = FZ2::ObstacleType::None;
    FZ2::HoneyCombType PlugType = FZ2::HoneyCombType::None;
    FZ2::ClusterType ClusterType = FZ2::ClusterType::None;  // always None: nothing sets it
    int PosX = -1;
    int PosY = -1;

    // The cell holds a record (an empty cell's record has PosX -1).
    bool IsSet() const { return PosX >= 0; }
};

}  // namespace FZ2
