/*
 * Builds the splash's object tree in code and times it with a routine that ends in a single
 * finishing step. That step either runs the stored end callback or leaves a flag, so whoever waits
 * has to read the flag first and store a callback only while it is still false. A separate
 * component holds the process-wide display settings.
 */
#include "app/boot/SplashScreen.h"

#include <SDL.h>

#include "app/popups/PopupTemplateKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"

SplashScreen* SplashScreen::Create(engine::GameObject* parent, float animationTime) {
    auto* root = engine::GameObject::Create("SplashScreen", parent);
    auto* canvasObject = root->CreateChild("SplashCanvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(150);
    auto* picture = canvasObject->CreateChild("Img_Splash");
    auto* image = picture->AddComponent<engine::UIImage>("Title_Background");
    image->SetRaycastTarget(true);
    picture->GetComponent<engine::RectTransform>()->Stretch();
    auto* name = PopupTemplateKit::BodyText(*canvasObject, "Txt_Title", "Frimpo 2", {0.0f, 120.0f}, {600.0f, 140.0f});
    PopupTemplateKit::StyleLabel(*name, 96);
    name->SetOutline(PopupTemplateKit::LabelOutlineColor(), 6);

    auto* splash = root->AddComponent<SplashScreen>();
    // Set before BeginWait, because the routine takes its waiting time from this member.
    splash->_animationTime = animationTime;
    splash->_canvas = canvasObject;
    splash->BeginWait();
    return splash;
}

void SplashScreen::BeginWait() {
    if (waiting_) return;
    waiting_ = true;
    StartRoutine(Wait());
}

engine::Routine SplashScreen::Wait() {
    co_await engine::WaitSeconds(_animationTime);
    Finish();
}

void SplashScreen::Finish() {
    if (_disableOnCompleted)
        if (auto* canvas = _canvas.Get()) canvas->SetActive(false);
    if (EndSplashScreenAnimationCallback) {
        // Taken out of the member before the call, so the callback can store another one without
        // overwriting the function that is running.
        auto callback = std::move(EndSplashScreenAnimationCallback);
        EndSplashScreenAnimationCallback = nullptr;
        callback();
    } else {
        _isFinished = true;
    }
}

void DontDestroy_Set::Awake() {
    GetGameObject()->KeepAcrossScenes();
    engine::Engine::Instance().SetTargetFrameRate(kTargetFrameRate);
    SDL_DisableScreenSaver();
}

void DontDestroy_Set::Start() { SDL_DisableScreenSaver(); }
