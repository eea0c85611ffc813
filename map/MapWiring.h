#pragma once
// Fills the world map's parts (MapParts.h) at every scene build.
//
//   FZ2::MapWiring::Install();   // with the world map's scene (WorldMapScene::Install)
namespace FZ2::MapWiring {

// Where the parts are wired: the scene-owned services are wired only in
// their own scene (the play scene's in a level, the pet tutorial on the map).
enum class WiredScene { Shell, WorldMap, Play };
// The parts from the registry, made the active ones.
void Wire(WiredScene scene = WiredScene::WorldMap);
// Wire as a step of the boot's, the title's, the world map's and the play
// scene's build (after their registries).
void Install();

}  // namespace FZ2::MapWiring
