#pragma once
// One wiring for every scene that holds a board: the play scene, the board
// test scene and the test rigs all build their BoardParts and call Wire.
//
//   BoardParts parts = BoardWiring::PartsOf(field, &shot);  // the board's own components
//   BoardWiring::Wire(parts);                                // after level play's services are registered
//
// Wire fills the level-play slots left empty from the service registry,
// hands the parts to every board component present (each takes what it
// needs and throws BoardParts::Missing without a required one), and makes
// them the active parts that pooled bubbles take when they are spawned.
#include "board/services/BoardParts.h"

namespace FZ2 {

struct BoardField;
struct BoardShotObjects;

class BoardWiring {
public:
    // The board's components of a field and, when given, its shot road
    // (with the services its BoardShotServices made).
    static BoardParts PartsOf(const BoardField& field, const BoardShotObjects* shot = nullptr);
    static void Wire(BoardParts parts);
};

}  // namespace FZ2
