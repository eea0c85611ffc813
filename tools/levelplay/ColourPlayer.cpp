#include "tools/levelplay/ColourPlayer.h"

#include <cmath>
#include <vector>

#include "board/bubble/Bubble.h"
#include "board/core/GamePlayDatas.h"
#include "board/launcher/GamePlay_Canon_Top.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "board/shot/BubbleRoad.h"
#include "engine/core/GameObject.h"

namespace levelplay {

namespace {

// A grid bubble as a circle a shot's centre cannot enter.
struct Disc {
    float x = 0, y = 0, radius = 0;
    int colour = 0;
};

std::vector<Disc> ReadDiscs(float& top) {
    std::vector<Disc> discs;
    const auto& grid = FZ2::GamePlayDatas::Bubble_Tile;
    top = -1e9f;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            const FZ2::Bubble* b = grid.Get(x, y);
            if (!b || b->isDroping || !b->GetGameObject()) continue;
            const engine::GameObject& object = *b->GetGameObject();
            const engine::Vec3 at = object.Position();
            const float radius = (FZ2::BubbleRoad::kShotRadius + FZ2::BubbleRoad::kGridRadius) * object.LossyScale().x;
            discs.push_back({at.x, at.y, radius, FZ2::ToInt(b->CurrentBubbleType)});
            top = std::max(top, at.y);
        }
    return discs;
}

// The distance along a unit ray from (px, py) to where a point moving on it
// first comes within the disc's radius; negative when it never does.
float Entry(const Disc& d, float px, float py, float dx, float dy) {
    const float ox = px - d.x, oy = py - d.y;
    const float b = ox * dx + oy * dy;
    const float c = ox * ox + oy * oy - d.radius * d.radius;
    if (c <= 0) return 0;  // already touching
    const float disc = b * b - c;
    if (b > 0 || disc < 0) return -1;
    return -b - std::sqrt(disc);
}

// The colour of the first grid bubble a shot along `angleZ` touches (0 when
// it reaches the top first or gets nowhere).
int FirstColour(const std::vector<Disc>& discs, float top, engine::Vec3 from, float angleZ, float wall) {
    const engine::Vec3 dir = FZ2::BubbleRoad::ShotDirection(angleZ);
    float px = from.x, py = from.y, dx = dir.x, dy = dir.y;
    for (int bounce = 0; bounce < 8 && dy > 0; ++bounce) {
        // How far this leg runs before a side wall mirrors it.
        float toWall = 1e9f;
        if (dx > 1e-6f) toWall = (wall - px) / dx;
        else if (dx < -1e-6f) toWall = (-wall - px) / dx;
        if (toWall < 0) toWall = 0;
        float nearest = 1e9f;
        int colour = 0;
        for (const Disc& d : discs) {
            const float t = Entry(d, px, py, dx, dy);
            if (t >= 0 && t < nearest) nearest = t, colour = d.colour;
        }
        if (nearest <= toWall) return colour;
        if ((top - py) / dy < toWall) return 0;
        px += dx * toWall;
        py += dy * toWall;
        dx = -dx;
    }
    return 0;
}

}  // namespace

std::optional<ColourPlayer::Aim> ColourPlayer::Choose(const FZ2::GamePlay_ShootManager& shoot,
                                                      const FZ2::GamePlay_Canon_Top& canon) {
    const FZ2::Bubble* ready = shoot.mReadyBubble.Get();
    if (!ready || !canon.mTransform) return std::nullopt;
    const engine::Vec3 pivot = canon.mTransform->Position();
    const int colour = FZ2::ToInt(ready->CurrentBubbleType);
    float top = 0;
    const std::vector<Disc> discs = ReadDiscs(top);

    // Lines from the fan's right edge (R_Aim, e.g. 300) round through 0 up
    // to its left edge (L_Aim, e.g. 60), a step inside each edge.
    std::vector<float> lines, matching;
    for (float a = canon.R_Aim - 360.0f + kAngleStep; a < canon.L_Aim - kAngleStep / 2; a += kAngleStep) {
        const float angleZ = a < 0 ? a + 360.0f : a;
        lines.push_back(angleZ);
        if (!discs.empty() && FirstColour(discs, top, pivot, angleZ, shoot.Aim_Area) == colour) matching.push_back(angleZ);
    }
    if (lines.empty()) return std::nullopt;
    const std::vector<float>& pool = matching.empty() ? lines : matching;
    Aim aim;
    // Plain modulo, not a std distribution: the same draws with every standard library.
    aim.angleZ = pool[random_() % pool.size()];
    aim.lines = static_cast<int>(lines.size());
    aim.matching = static_cast<int>(matching.size());
    const engine::Vec3 dir = FZ2::BubbleRoad::ShotDirection(aim.angleZ);
    aim.touch = {pivot.x + dir.x * kTouchReach, pivot.y + dir.y * kTouchReach, 0};
    return aim;
}

}  // namespace levelplay
