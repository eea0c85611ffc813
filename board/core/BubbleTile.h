#pragma once
// A grid of bubble references indexed [column x, row y] (row 0 on top),
// used for the live grid GamePlayDatas::Bubble_Tile and for the field
// builder's grid of the field as built.
//
// Cells hold weak handles: a bubble destroyed from outside (the play scene
// unloaded) reads as an empty cell. Every access is bounds-checked: reading
// outside the grid gives null, writing outside it is refused (false).
// Main thread only; a Bubble* handed out is for immediate use.
#include <memory>
#include <vector>

#include "board/core/GameUtils.h"
#include "engine/core/GameObject.h"

namespace FZ2 {

class Bubble;

// A list of bubbles kept across frames (a popped group, the falling
// bubbles, the honey chips): weak handles, in order.
using BubbleList = std::vector<engine::WeakRef<Bubble>>;

class BubbleTile {
public:
    // No grid (width and height 0): "none".
    BubbleTile() = default;
    BubbleTile(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // A grid was made (width and height above 0).
    bool Exists() const { return width_ > 0 && height_ > 0; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    bool Inside(GridCell c) const { return Inside(c.x, c.y); }

    // The live bubble of the cell; null for an empty cell, a dead bubble or
    // a cell outside the grid.
    Bubble* Get(int x, int y) const {
        if (!Inside(x, y)) return nullptr;
        const Cell& cell = cells_[Index(x, y)];
        return cell.alive.expired() ? nullptr : cell.raw;
    }
    Bubble* Get(GridCell c) const { return Get(c.x, c.y); }
    Bubble* operator()(int x, int y) const { return Get(x, y); }
    // A weak handle to the cell's bubble (empty when none).
    engine::WeakRef<Bubble> GetRef(int x, int y) const;

    // Puts the bubble (or null to empty the cell); false outside the grid.
    bool Set(int x, int y, Bubble* bubble);
    bool Clear(int x, int y) { return Set(x, y, nullptr); }
    // Empties every cell.
    void ClearAll();
    // Number of cells holding a live bubble.
    int CountBubbles() const;
    // The largest row holding a live bubble, or -1 when none.
    int LastRow() const;

private:
    struct Cell {
        Bubble* raw = nullptr;
        std::weak_ptr<engine::Component> alive;
    };
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }

    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace FZ2
