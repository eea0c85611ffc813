#include "app/boot/CameraManager.h"

#include "engine/core/GameObject.h"

CameraManager* CameraManager::Create(engine::GameObject* parent) {
    auto* holder = parent->AddComponent<CameraManager>();

    auto* main = parent->CreateChild("Main Camera");
    // In front of every depth the scenes use (the play scene's popups at
    // -260, its tutorial overlay and raised buttons down to -460): taps are
    // rays from the camera's near plane and reach only what lies beyond it.
    main->SetLocalPosition({0.0f, 0.0f, kMainCameraZ});
    auto* camera2d = main->AddComponent<engine::Camera>();
    camera2d->SetMain(true);
    camera2d->SetBackgroundColor({0.16f, 0.42f, 0.72f, 1.0f});
    holder->MainCamera2d = camera2d;

    auto* world = parent->CreateChild("World Camera");
    world->SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* worldCamera = world->AddComponent<engine::Camera>();
    worldCamera->SetProjection(engine::Projection::Perspective);
    worldCamera->SetDepth(-1.0f);
    world->SetActive(false);
    holder->WorldCamera = worldCamera;
    return holder;
}
