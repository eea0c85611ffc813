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

// The grid's class for any component type; BubbleTile is the one the board
// uses. Written as a template so that this folder needs nothing of the
// bubble itself: the members that take a bubble are compiled where they are
// used, with the bubble's header at hand.
template <class TBubble>
class BasicBubbleTile {
public:
    // No grid (width and height 0): "none".
    BasicBubbleTile() = default;
    BasicBubbleTile(int width, int height)
        : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
        if (width_ == 0 || height_ == 0) width_ = height_ = 0;
        cells_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    // A grid was made (width and height above 0).
    bool Exists() const { return width_ > 0 && height_ > 0; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    bool Inside(GridCell c) const { return Inside(c.x, c.y); }

    // The live bubble of the cell; null for an empty cell, a dead bubble or
    // a cell outside the grid.
    TBubble* Get(int x, int y) const {
        if (!Inside(x, y)) return nullptr;
        const Cell& cell = cells_[Index(x, y)];
        return cell.alive.expired() ? nullptr : cell.raw;
    }
    TBubble* Get(GridCell c) const { return Get(c.x, c.y); }
    TBubble* operator()(int x, int y) const { return Get(x, y); }
    // A weak handle to the cell's bubble (empty when none).
    engine::WeakRef<TBubble> GetRef(int x, int y) const { return engine::WeakRef<TBubble>(Get(x, y)); }

    // Puts the bubble (or null to empty the cell); false outside the grid.
    bool Set(int x, int y, TBubble* bubble) {
        if (!Inside(x, y)) return false;
        Cell& cell = cells_[Index(x, y)];
        cell.raw = bubble;
        cell.alive = bubble ? std::shared_ptr<TBubble>(bubble->SharedComponent(), bubble) : std::shared_ptr<TBubble>{};
        return true;
    }
    bool Clear(int x, int y) {
        if (!Inside(x, y)) return false;
        cells_[Index(x, y)] = Cell{};
        return true;
    }
    // Empties every cell.
    void ClearAll() {
        for (auto& cell : cells_) cell = Cell{};
    }
    // Number of cells holding a live bubble.
    int CountBubbles() const {
        int n = 0;
        for (const auto& cell : cells_)
            if (!cell.alive.expired()) ++n;
        return n;
    }
    // The largest row holding a live bubble, or -1 when none.
    int LastRow() const {
        for (int y = height_ - 1; y >= 0; --y)
            for (int x = 0; x < width_; ++x)
                if (Get(x, y)) return y;
        return -1;
    }

private:
    struct Cell {
        TBubble* raw = nullptr;
        std::weak_ptr<TBubble> alive;
    };
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }

    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
};

using BubbleTile = BasicBubbleTile<Bubble>;

}  // namespace FZ2
