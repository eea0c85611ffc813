/*
 * Picks the shot with the best immediate result by trying a fixed fan of angles on a snapshot of
 * the grid. For each angle Trace finds the landing cell and Judge scores what popping and dropping
 * would follow there. Choose keeps the highest score and records each angle tried in traced_.
 * Nothing is random, so the same board and ready bubble give the same aim.
 */
#include "tools/levelplay/GreedyPlayer.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

#include "board/bubble/Bubble.h"
#include "board/core/GamePlayDatas.h"
#include "board/launcher/GamePlay_Canon_Top.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "engine/core/GameObject.h"

namespace levelplay {

namespace {

using FZ2::Bubble;
using FZ2::GameUtils;
using FZ2::GridCell;

// The live grid as the player sees it: what is there and where the field's
// cells lie in the world (the field container may be moved and scaled).
struct Field {
    int width = 0, height = 0;
    std::vector<const Bubble*> cells;  // row-major; null for empty
    engine::Vec3 origin{};             // world position of cell (0, 0)
    float scale = 1;
    bool readable = false;

    // Null also stands for cells outside the grid, so callers can probe neighbours without
    // checking bounds first.
    const Bubble* At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
        return cells[static_cast<size_t>(y * width + x)];
    }
    // Sets no lower end to the rows, because a shot can come to rest below the last row the grid
    // holds now.
    static bool Exists(int x, int y) { return x >= 0 && y >= 0 && x < (GameUtils::IsOddRow(y) ? 11 : 12); }
    engine::Vec3 WorldOf(int x, int y) const {
        const engine::Vec3 local = GameUtils::GetPosXY(x, y);
        return {origin.x + local.x * scale, origin.y + local.y * scale, 0};
    }
};

// Works out origin and scale from two bubbles by comparing their world positions with their local
// cell positions. The second is the one most grid steps from the first, which keeps small position
// errors from weighing much in the scale.
Field ReadField() {
    Field f;
    const auto& grid = FZ2::GamePlayDatas::Bubble_Tile;
    f.width = grid.Width();
    f.height = grid.Height();
    f.cells.assign(static_cast<size_t>(std::max(0, f.width * f.height)), nullptr);
    const Bubble* first = nullptr;
    const Bubble* far = nullptr;
    GridCell firstCell{}, farCell{};
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const Bubble* b = grid.Get(x, y);
            // A falling bubble counts as an empty cell: it can neither stop a shot nor hold others
            // up.
            if (!b || !b->GetGameObject() || b->isDroping) continue;
            f.cells[static_cast<size_t>(y * f.width + x)] = b;
            if (!first) {
                first = b;
                firstCell = {x, y};
            } else if (!far || std::abs(x - firstCell.x) + std::abs(y - firstCell.y) >
                                   std::abs(farCell.x - firstCell.x) + std::abs(farCell.y - firstCell.y)) {
                far = b;
                farCell = {x, y};
            }
        }
    if (!first) return f;
    const engine::Vec3 w1 = first->GetGameObject()->Position();
    const engine::Vec3 l1 = GameUtils::GetPosXY(firstCell.x, firstCell.y);
    if (far) {
        const engine::Vec3 w2 = far->GetGameObject()->Position();
        const engine::Vec3 l2 = GameUtils::GetPosXY(farCell.x, farCell.y);
        const float dl = std::hypot(l2.x - l1.x, l2.y - l1.y);
        // Bubbles 5 apart in local units and 4 apart in the world give a scale of 0.8. With a
        // single bubble the scale stays 1.
        if (dl > 1e-3f) f.scale = std::hypot(w2.x - w1.x, w2.y - w1.y) / dl;
    }
    f.origin = {w1.x - l1.x * f.scale, w1.y - l1.y * f.scale, 0};
    f.readable = true;
    return f;
}

bool IsGoalPiece(const Bubble& b) {
    const int kind = FZ2::ToInt(b.CurrentBubbleType);
    return (kind >= 101 && kind <= 104) || b.CurrentCollectType != FZ2::CollectType::None ||
           b.CurrentHoneyChipType != FZ2::HoneyChipType::None || b.CurrentHoneyCombType != FZ2::HoneyCombType::None;
}

// The cell a shot along `angleZ` lands in, tracing from the launcher.
std::optional<GridCell> Trace(const Field& f, engine::Vec3 from, float angleZ, float wallX) {
    // Angle 0 points straight up and growing angles turn left: 30 gives dx = -0.5, 330 gives dx =
    // 0.5.
    const float rad = angleZ * 3.14159265f / 180.0f;
    float dx = -std::sin(rad), dy = std::cos(rad);
    float px = from.x, py = from.y;
    const float contact = 0.75f * GameUtils::kCellWidth * f.scale;
    const float ceiling = f.WorldOf(0, 0).y;
    const float step = 0.04f;
    // Bounds the flight to 2000 * 0.04 = 80 world units, so a line that meets nothing ends with no
    // landing.
    for (int i = 0; i < 2000; ++i) {
        px += dx * step;
        py += dy * step;
        // The direction is tested too, so a point still just outside the wall after a bounce is
        // not turned round again.
        if ((px > wallX && dx > 0) || (px < -wallX && dx < 0)) dx = -dx;
        bool hit = py >= ceiling;
        if (!hit) {
            // Only rows near the point can touch it.
            const int row = static_cast<int>(std::lround((ceiling - py) / (GameUtils::kRowHeight * f.scale)));
            for (int y = std::max(0, row - 2); y <= std::min(f.height - 1, row + 2) && !hit; ++y)
                for (int x = 0; x < f.width && !hit; ++x) {
                    if (!f.At(x, y)) continue;
                    const engine::Vec3 c = f.WorldOf(x, y);
                    if ((c.x - px) * (c.x - px) + (c.y - py) * (c.y - py) < contact * contact) hit = true;
                }
        }
        if (!hit) continue;
        // The nearest free cell to where the shot stopped.
        std::optional<GridCell> best;
        float bestD = 1e9f;
        const int row = std::max(0, static_cast<int>(std::lround((ceiling - py) / (GameUtils::kRowHeight * f.scale))));
        // Unlike the contact search, this one is not cut off at the grid's height, since the free
        // cell may lie in a new row beneath it.
        for (int y = std::max(0, row - 2); y <= row + 2; ++y)
            for (int x = 0; x < 12; ++x) {
                if (!Field::Exists(x, y) || f.At(x, y)) continue;
                const engine::Vec3 c = f.WorldOf(x, y);
                const float d = (c.x - px) * (c.x - px) + (c.y - py) * (c.y - py);
                if (d < bestD) bestD = d, best = GridCell{x, y};
            }
        return best;
    }
    return std::nullopt;
}

// Scores a landing of `colour` in `cell`.
void Judge(const Field& f, GridCell cell, int colour, bool honeyChipMode, AimChoice& choice) {
    auto sameColour = [&](const Bubble* b) { return b && FZ2::ToInt(b->CurrentBubbleType) == colour; };
    // Colours above 4 do not grow a group here: only the bubbles touched on landing are counted,
    // and no pop is predicted.
    const bool special = colour > 4;
    // The group the shot joins.
    std::vector<GridCell> group{cell};
    // Has spare rows because the landing cell may lie below the grid.
    std::vector<char> inGroup(static_cast<size_t>(std::max(1, f.width * (f.height + 3))), 0);
    auto index = [&](GridCell c) { return static_cast<size_t>(c.y * f.width + c.x); };
    auto inside = [&](GridCell c) { return c.x >= 0 && c.y >= 0 && c.x < f.width && c.y < f.height + 2; };
    int touching = 0;
    // The group grows while it is walked, which makes this a flood fill; an index is used because
    // push_back may move the elements.
    for (size_t i = 0; i < group.size(); ++i)
        for (const GridCell& n : GameUtils::Neighbours(group[i].x, group[i].y)) {
            if (!inside(n) || inGroup[index(n)]) continue;
            const Bubble* b = f.At(n.x, n.y);
            if (!b) continue;
            if (i == 0) ++touching;
            if (special ? i == 0 : sameColour(b)) {
                inGroup[index(n)] = 1;
                if (!special) group.push_back(n);
            }
        }
    const int size = static_cast<int>(group.size());
    choice.cell = cell;
    // A shot joining one bubble of its colour and touching three in row 5 scores 6 + 3 - 0.5 =
    // 8.5. A pop starts at 130, so it beats any landing scored here.
    if (special || size < 3) {
        // No pop: sit beside its own colour, high up rather than low.
        choice.score = (special ? touching * 4.0 : (size - 1) * 6.0 + touching) - cell.y * 0.1;
        return;
    }
    choice.popped = size;
    // What hangs from nothing once the group is gone.
    std::vector<char> held(static_cast<size_t>(f.width * f.height), 0);
    // Spreads from the anchors through bubbles that stay; what is not reached would fall. In honey
    // chip mode the anchors are the chip bubbles, otherwise the top row.
    std::deque<GridCell> open;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const Bubble* b = f.At(x, y);
            if (!b || inGroup[index({x, y})]) continue;
            const bool anchor = honeyChipMode ? b->CurrentHoneyChipType != FZ2::HoneyChipType::None : y == 0;
            if (anchor) {
                held[index({x, y})] = 1;
                open.push_back({x, y});
            }
        }
    while (!open.empty()) {
        const GridCell c = open.front();
        open.pop_front();
        for (const GridCell& n : GameUtils::Neighbours(c.x, c.y)) {
            if (n.x < 0 || n.y < 0 || n.x >= f.width || n.y >= f.height) continue;
            if (held[index(n)] || inGroup[index(n)] || !f.At(n.x, n.y)) continue;
            held[index(n)] = 1;
            open.push_back(n);
        }
    }
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const Bubble* b = f.At(x, y);
            if (!b) continue;
            const bool popped = inGroup[index({x, y})] != 0;
            const bool drops = !popped && !held[index({x, y})];
            // The landing cell is still empty in the grid, so the shot bubble adds to popped but
            // not to dropped or goalPieces.
            if (drops) ++choice.dropped;
            if ((popped || drops) && IsGoalPiece(*b)) ++choice.goalPieces;
        }
    // Popping 3, dropping 2 and taking one goal piece among them gives 100 + 30 + 24 + 60 = 214,
    // so one goal piece weighs as much as five dropped bubbles.
    choice.score = 100.0 + size * 10.0 + choice.dropped * 12.0 + choice.goalPieces * 60.0;
}

}  // namespace

AimChoice GreedyPlayer::Choose(const FZ2::GamePlay_ShootManager& shoot, const FZ2::GamePlay_Canon_Top& canon) const {
    traced_.clear();
    AimChoice best;
    const Bubble* ready = shoot.mReadyBubble.Get();
    const Field f = ReadField();
    if (!ready || !canon.mTransform || !f.readable) return best;
    const engine::Vec3 pivot = canon.mTransform->Position();
    const int colour = FZ2::ToInt(ready->CurrentBubbleType);
    const bool honeyChipMode = FZ2::GamePlayDatas::GameMode == FZ2::GamePlayDatas::GameMode_HoneyChip;
    for (int i = 0; i < kAngles; ++i) {
        // Runs evenly from -kFan to kFan, both ends included; negative angles are then stored as
        // 0..360, so -30 becomes 330.
        const float a = -kFan + 2.0f * kFan * static_cast<float>(i) / static_cast<float>(kAngles - 1);
        AimChoice choice;
        choice.angleZ = a < 0 ? a + 360.0f : a;
        const float rad = choice.angleZ * 3.14159265f / 180.0f;
        choice.touch = {pivot.x - std::sin(rad) * 2.5f, pivot.y + std::cos(rad) * 2.5f, 0};
        if (auto cell = Trace(f, pivot, choice.angleZ, shoot.Aim_Area)) Judge(f, *cell, colour, honeyChipMode, choice);
        // Angles without a landing are recorded as well, with their score left at its initial
        // value.
        traced_.push_back(choice);
        // On equal scores the earlier angle stays, which is the one further right, as the fan is
        // walked from right to left.
        if (choice.score > best.score) best = choice;
    }
    return best;
}

}  // namespace levelplay
