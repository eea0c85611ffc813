/*
 * Keeps the one shared BoardParts that pooled objects read; setting or clearing replaces all slots
 * together.
 */
#include "board/services/BoardParts.h"

namespace FZ2 {

namespace {

BoardParts& ActiveParts() {
    // Created empty on first use, so reading it before any wiring is valid.
    static BoardParts parts;
    return parts;
}

}  // namespace

const BoardParts& BoardParts::Active() { return ActiveParts(); }
void BoardParts::SetActive(const BoardParts& parts) { ActiveParts() = parts; }
void BoardParts::ClearActive() { ActiveParts() = BoardParts{}; }

}  // namespace FZ2
