#pragma once
// The holder of the game's two cameras, registered in the persistent
// registry as a ready-made instance: the main 2D camera that draws every
// 2D screen (and through which the launcher tests UI rays) and the world
// camera of the world map. The boot scene makes both on the persistent
// root, so they live for the process.
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

class CameraManager : public engine::Component {
public:
    // The main camera's depth: nearer than anything a 2D scene places (the
    // play scene reaches -460), so that taps reach all of it.
    static constexpr float kMainCameraZ = -1000.0f;

    // Makes "Main Camera" (orthographic, marked main) and "World Camera"
    // (perspective, off until the world map turns it on) under `parent`
    // and returns the holder, on `parent`.
    static CameraManager* Create(engine::GameObject* parent);

    engine::WeakRef<engine::Camera> MainCamera2d;
    engine::WeakRef<engine::Camera> WorldCamera;
};
