/*
 * Stores the grid as one flat vector of cells, each pairing a raw pointer with a weak handle to
 * the same bubble's component. Set writes both together, and lookups and counts go by the handle,
 * so a raw pointer is not handed out once its bubble has died.
 */
#include "board/core/BubbleTile.h"

#include "board/bubble/Bubble.h"

namespace FZ2 {

BubbleTile::BubbleTile(int width, int height)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0) {
    // One zero side makes both zero, so a 5 by 0 request ends up the same as no grid.
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
    cells_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
}

engine::WeakRef<Bubble> BubbleTile::GetRef(int x, int y) const {
    Bubble* b = Get(x, y);
    return b ? b->Self() : engine::WeakRef<Bubble>{};
}

bool BubbleTile::Set(int x, int y, Bubble* bubble) {
    if (!Inside(x, y)) return false;
    Cell& cell = cells_[Index(x, y)];
    cell.raw = bubble;
    cell.alive = bubble ? std::weak_ptr<engine::Component>(bubble->SharedComponent()) : std::weak_ptr<engine::Component>{};
    return true;
}

void BubbleTile::ClearAll() {
    for (auto& cell : cells_) cell = Cell{};
}

int BubbleTile::CountBubbles() const {
    int n = 0;
    for (const auto& cell : cells_)
        if (!cell.alive.expired()) ++n;
    return n;
}

int BubbleTile::LastRow() const {
    for (int y = height_ - 1; y >= 0; --y)
        for (int x = 0; x < width_; ++x)
            if (Get(x, y)) return y;
    return -1;
}

}  // namespace FZ2
