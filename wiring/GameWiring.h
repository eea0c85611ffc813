#pragma once
// The game's one install list: every subsystem installed into the boot, in
// the one order the game (game/main.cpp) and the whole-game tests
// (tests/support/GameBootFixture.h) both use: the shell, the game-server
// client and its login, the world map's services, the level flow with the
// title, the play scene, and the store. This library sits above every subsystem, so a
// new subsystem (store/, ads/...) adds its install here, after the ones it
// builds on, and nowhere else.
//
//   FZ2::GameWiring::Install();
//   FZ2::Game::SceneBuilder::RegisterScenes(engine.Scenes());
//   engine.Scenes().LoadNow("GameStart");
namespace FZ2::GameWiring {

void Install();

}  // namespace FZ2::GameWiring
