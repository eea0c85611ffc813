#pragma once
// A second, weaker player for whole levels: it looks only at the colour of
// the first bubble each line of the fan touches.
//
// Each turn it casts a ray every 0.5 degrees across the launcher's fan (the
// launcher's own limits, the board's shot direction, mirrored at the side
// walls the flight bounces at) and notes the first grid bubble the ray
// touches. It fires along one of the lines whose first bubble has the ready
// bubble's colour, picked at random; when no line finds its colour it fires
// along any line at random. It never looks further than that first bubble:
// no group sizes, no hanging bubbles, no goal pieces. Its random draws come
// from its own seed, so a play is repeatable.
//
// It knows nothing of the greedy player (GreedyPlayer.h): the two measure a
// level from two sides, so a level both find fair is fair for more than one
// way of playing.
#include <cstdint>
#include <optional>
#include <random>

#include "engine/core/Math.h"

namespace FZ2 {
class GamePlay_ShootManager;
class GamePlay_Canon_Top;
}  // namespace FZ2

namespace levelplay {

class ColourPlayer {
public:
    static constexpr float kAngleStep = 0.5f;
    // How far above the pivot the finger touches along the chosen line.
    static constexpr float kTouchReach = 2.5f;

    struct Aim {
        float angleZ = 0;        // launcher angle (0 up, counter-clockwise, 0..360)
        engine::Vec3 touch{};    // where a finger touches for it
        int lines = 0;           // lines cast this turn
        int matching = 0;        // lines whose first bubble had the ready colour
    };

    explicit ColourPlayer(uint32_t seed) : random_(seed) {}

    // The aim for the ready bubble now; nullopt when there is no ready
    // bubble or launcher to read.
    std::optional<Aim> Choose(const FZ2::GamePlay_ShootManager& shoot, const FZ2::GamePlay_Canon_Top& canon);

private:
    std::mt19937 random_;
};

}  // namespace levelplay
