#pragma once
// The game's subsystems installed into the boot, in the one order the game
// and the whole-game tests use: the shell, the game-server client and its
// login, the world map's services, the level flow with the title, and the
// play scene. Each subsystem above the map adds its own install after it.
//
//   FZ2::GameWiring::Install();
//   FZ2::Game::SceneBuilder::RegisterScenes(engine.Scenes());
//   engine.Scenes().LoadNow("GameStart");
namespace FZ2::GameWiring {

void Install();

}  // namespace FZ2::GameWiring
