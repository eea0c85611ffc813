#pragma once
// A simple greedy player for whole levels on the real play scene.
//
// Each turn it traces 24 aim angles across the launcher's fan (straight
// lines mirrored at the side walls, stopping at the first grid bubble or the
// top row), finds the free cell each shot would snap to, and fires at the
// angle whose landing pops the largest group of the ready bubble's colour,
// counting the bubbles that group's pop leaves hanging and any goal piece
// it frees; without a pop it lands next to the most bubbles of its colour.
// Ties keep the first angle (left to right), so a play is repeatable.
//
// It reads the live grid (GamePlayDatas::Bubble_Tile) and the launcher and
// aims the way a finger does: a touch above the launcher in the direction
// of the chosen angle.
#include <vector>

#include "board/core/GameUtils.h"
#include "engine/core/Math.h"

namespace FZ2 {
class GamePlay_ShootManager;
class GamePlay_Canon_Top;
}  // namespace FZ2

namespace levelplay {

struct AimChoice {
    float angleZ = 0;          // the launcher's angle (0 up, counter-clockwise)
    engine::Vec3 touch{};      // where to touch for it
    FZ2::GridCell cell{-1, -1};  // the cell the trace lands in (-1: none)
    int popped = 0;            // bubbles the landing pops (0: no pop)
    int dropped = 0;           // bubbles left hanging by that pop
    int goalPieces = 0;        // goal pieces among them
    double score = -1e9;
};

class GreedyPlayer {
public:
    static constexpr int kAngles = 24;
    static constexpr float kFan = 57.5f;  // the outermost angles, inside the default fan of 60

    // The choice for the ready bubble now; nullopt-like (cell -1) when the
    // launcher or the grid cannot be read.
    AimChoice Choose(const FZ2::GamePlay_ShootManager& shoot, const FZ2::GamePlay_Canon_Top& canon) const;

    // Every traced angle of the last Choose (for tests and the survey's log).
    const std::vector<AimChoice>& Traced() const { return traced_; }

private:
    mutable std::vector<AimChoice> traced_;
};

}  // namespace levelplay
