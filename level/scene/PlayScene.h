#pragma once
// The play scene ("GamePlay"), built in code: the board's field, launcher,
// pots and walls, the combo ladder with its pot covers and the fever, the
// level objects (LevelSceneObjects), the templates of both, and the play
// services in the scene's registry component.
//
//   FZ2::PlayScene::Install();                      // before the scenes are registered
//   FZ2::Game::SceneBuilder::RegisterScenes(engine.Scenes());
//
// Install adds the scene's build step and fills the play scene's registry
// slots: each in-game component under its own class, the clear and effect
// managers also under the board's interfaces, the score under
// IGamePlay_ScoreManager, and the play core's links (IPlayBoard over the
// board, IPlayPopups over PopupManager, IBannerAdState over the ad port).
// The shot road's own services (shot queue, pop component, spring, bubble
// road) register themselves for as long as the scene lives.
//
// Build and RegisterServices are the same steps for tests that run the play
// scene in a harness without the boot.
#include <memory>

#include "board/field/GamePlay_BubbleSetter.h"
#include "board/scene/BoardField.h"
#include "board/shot/BoardShotScene.h"
#include "level/scene/LevelSceneObjects.h"

namespace FZ2 {

class GamePlay_ComboManager;
class BoardPlayLink;
class PolluxAnimation_Manager;
class Background_Manager;

struct PlaySceneContent {
    LevelSceneObjects level;
    BoardField field;
    BoardShotObjects shot;
    GamePlay_ComboManager* combo = nullptr;
    PolluxAnimation_Manager* pollux = nullptr;
    Background_Manager* background = nullptr;
    engine::GameObject* camera = nullptr;  // made only when the scene has no main camera
};

class PlayScene {
public:
    // The templates of the board and of level play, in their pools.
    static void RegisterTemplates();
    // Every object of the scene under `parent` (the active scene when null);
    // the shot road's services register themselves.
    static PlaySceneContent Build(engine::GameObject* parent = nullptr);
    // The play services straight into the registry (what the registry
    // component's slots do), held until `content`'s objects are destroyed.
    static void RegisterServices(const PlaySceneContent& content);
    // The scene's build step and registry slots.
    static void Install();
};

}  // namespace FZ2
