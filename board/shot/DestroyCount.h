#pragma once
// The shared count of bubbles still popping or falling
// (GamePlayDatas::DestroyBubble_Count), as the shot road changes it. Every
// handed-over group entry, every dropped bubble and every floating piece
// removed at once is counted off exactly once, so the count returns to 0
// when the last one has finished; a debug build stops at once when it would
// go below 0 (something was counted off twice).
#include <cassert>

#include "board/core/GamePlayDatas.h"

namespace FZ2::DestroyCount {

inline void Raise(int by = 1) { GamePlayDatas::DestroyBubble_Count += by; }

inline void Lower(int by = 1) {
    GamePlayDatas::DestroyBubble_Count -= by;
    assert(GamePlayDatas::DestroyBubble_Count >= 0 && "a pop or a fall was counted off twice");
}

}  // namespace FZ2::DestroyCount
