#pragma once
// The world-map scene ("WorldMap"), built in code: the column of stages
// (pooled "Stage_X" objects under "WorldMapCanvas"), the camera rig
// ("Camera3DRoot" with its perspective "Camera3D"), the top bar, the HUD
// buttons and the scene controller "WorldMap".
//
//   FZ2::WorldMapScene::Install();            // before the scenes are registered
//   FZ2::Game::SceneBuilder::RegisterScenes(engine.Scenes());
//
// The stages lie 100 units to the right of the 2D camera's view, where only
// the map's own perspective camera sees them: taps on the HUD go to the 2D
// camera's objects, taps elsewhere to the balls, gates and decorations.
#include "engine/core/GameObject.h"

namespace FZ2 {

class WorldMap;
class WorldMapSetter;
class Camera3DScroller;
class TextPrinterForWorldMap;
class BtnsSetter;
class WorldMapEffectManager;

struct WorldMapSceneContent {
    WorldMap* worldMap = nullptr;
    WorldMapSetter* setter = nullptr;
    Camera3DScroller* scroller = nullptr;
    TextPrinterForWorldMap* printer = nullptr;
    BtnsSetter* buttons = nullptr;
    WorldMapEffectManager* effects = nullptr;
    engine::GameObject* topBar = nullptr;
};

class WorldMapScene {
public:
    static constexpr float kMapX = 100.0f;
    // The height of the column of stages, and of the map's camera above the
    // rig's root (see Build).
    static constexpr float kCanvasY = -2.7f;
    static constexpr float kCameraAboveRoot = 1.6f;

    // The map's templates in the world and event pools.
    static void RegisterTemplates();
    // Every object of the scene under `parent` (the active scene when null),
    // wired together.
    static WorldMapSceneContent Build(engine::GameObject* parent = nullptr);
    // The scene's build step and its registry slots.
    static void Install();
};

}  // namespace FZ2
