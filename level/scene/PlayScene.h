#pragma once
// The play scene ("GamePlay"), built in code: the board's field, launcher,
// pots and walls, the combo ladder with its pot covers and the fever, the
// level objects (LevelSceneObjects), the templates of both, and the play
// services in the scene's registry component.
//
//   FZ2::PlayScene::Install();                      // before the scenes are registered
//   FZ2::Game::SceneBuilder::RegisterScenes(engine.Scenes());
//
// The scene is made in three steps, the same for the game and every rig:
// Build (the objects; the shot road's own services register themselves),
// RegisterServices (one list: each in-game component under its own class,
// the clear and effect managers also under the board's interfaces, the
// score under IGamePlay_ScoreManager, and the play core's links: IPlayBoard
// over the board, IPlayPopups over PopupManager, IBannerAdState over the ad
// port) and Wire (every board and level component takes its collaborators,
// failing with Wiring::Missing when a required one is absent).
//
// Install runs them as the scene's build steps: Build before the registry
// component, the list in its first slot, Wire after it. Rigs that run the
// play scene in a harness without the boot call Assemble, which runs the
// same three steps with the list going straight into the registry.
#include <memory>

#include "board/field/GamePlay_BubbleSetter.h"
#include "board/scene/BoardField.h"
#include "board/scene/BoardShotScene.h"
#include "level/scene/LevelSceneObjects.h"

namespace FZ2 {

class GamePlay_ComboManager;
class BoardPlayLink;
class PolluxAnimation_Manager;
class Background_Manager;
class GamePlay_ItemManager;
class Tutorial_Manager;

struct PlaySceneContent {
    LevelSceneObjects level;
    BoardField field;
    BoardShotObjects shot;
    GamePlay_ComboManager* combo = nullptr;
    PolluxAnimation_Manager* pollux = nullptr;
    Background_Manager* background = nullptr;
    GamePlay_ItemManager* items = nullptr;  // the boosters, bound to the bottom bar's buttons
    Tutorial_Manager* tutorial = nullptr;
    engine::GameObject* camera = nullptr;  // made only when the scene has no main camera
};

class PlayScene {
public:
    // The templates of the board and of level play, in their pools.
    static void RegisterTemplates();
    // Every object of the scene under `parent` (the active scene when null);
    // the shot road's services register themselves.
    static PlaySceneContent Build(engine::GameObject* parent = nullptr);
    // The play services straight into the registry (the list the registry
    // component's slot declares), held until `content`'s objects are
    // destroyed. A popup stand-in registered before is kept.
    static void RegisterServices(const PlaySceneContent& content);
    // The level objects' part of that list alone, for rigs that run the level
    // objects over a stand-in board.
    static void RegisterLevelServices(const LevelSceneObjects& level);
    // Hands the board's components their collaborators (after the services
    // are registered); throws BoardParts::Missing when one is absent.
    static void Wire(const PlaySceneContent& content);
    // The level objects' part of that wiring alone (LevelWiring), for rigs
    // that register the level services over a stand-in board.
    static void WireLevel(const LevelSceneObjects& level);
    // Build, RegisterServices and Wire: the whole scene for a rig.
    static PlaySceneContent Assemble(engine::GameObject* parent = nullptr);
    // The scene's build steps and registry slot.
    static void Install();
};

}  // namespace FZ2
