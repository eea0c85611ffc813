#pragma once
// One wiring for every scene that holds level play: the play scene and the
// rigs that run the level objects over a stand-in board.
//
//   LevelParts parts = LevelWiring::PartsOf(level);   // the level objects just built
//   LevelWiring::Wire(parts, &level);                  // after the play services are registered
//
// Wire fills the slots left empty from the service registry (the one place
// level play looks services up), hands the parts to every level component
// present (each takes what it needs and throws Wiring::Missing without a
// required one), wires the play links (PlayLinks.h) and makes them the
// active parts that pooled insects take when they start. WireShell gives
// the play links the shell's and the later subsystems' services at boot,
// before any play scene, for the title and the world map.
#include "level/services/LevelParts.h"

namespace FZ2 {

struct LevelSceneObjects;

class LevelWiring {
public:
    static LevelParts PartsOf(const LevelSceneObjects& level);
    static void Wire(LevelParts parts, const LevelSceneObjects* level = nullptr);
    static void WireShell();
    // The empty slots filled from the registry (and the banner port).
    static void FillFromRegistry(LevelParts& parts);
};

}  // namespace FZ2
