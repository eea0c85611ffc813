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
    // Makes "Main Camera" (orthographic, marked main) and "World Camera"
    // (perspective, off until the world map turns it on) under `parent`
    // and returns the holder, on `parent`.
    static CameraManager* Create(engine::GameObject* parent);

    engine::WeakRef<engine::Camera> MainCamera2d;
    engine::WeakRef<engine::Camera> WorldCamera;
};
