/*
 * Builds the popup canvas as a small object tree and turns its loading circle. Create adds the
 * blind, the popup layer and the circle as siblings, then hands their references to one component,
 * through which PopupManager reaches them later. Each frame the circle advances by a step scaled
 * to the elapsed time.
 */
#include "app/popups/PopupLayerComponent.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"

PopupLayerComponent* PopupLayerComponent::Create(engine::GameObject* parent) {
    auto* canvasObject = engine::GameObject::Create("PopupCanvas", parent);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);

    auto* blind = canvasObject->CreateChild("Img_Popup_Blind");
    auto* dim = blind->AddComponent<engine::UIImage>();
    dim->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    dim->SetRaycastTarget(true);
    blind->GetComponent<engine::RectTransform>()->Stretch();
    blind->SetActive(false);

    auto* layer = canvasObject->CreateChild("PopupLayer");
    layer->AddComponent<engine::RectTransform>()->Stretch();

    auto* circle = canvasObject->CreateChild("LoadingCircle");
    auto* spinner = circle->AddComponent<engine::UIImage>("UI_Spinner");
    // Unlike the blind, the circle takes no raycasts, so it does not intercept taps itself.
    spinner->SetRaycastTarget(false);
    circle->GetComponent<engine::RectTransform>()->Place(engine::AnchorPoint::MiddleCenter, {0.0f, 0.0f},
                                                         {72.0f, 72.0f});
    circle->AddComponent<LoadingCircleSpin>();
    circle->SetActive(false);

    auto* component = canvasObject->AddComponent<PopupLayerComponent>();
    component->BlindObject = blind;
    component->LoadingCircleObject = circle;
    component->LayerTransform = layer;
    return component;
}

// Scaling by the frame time keeps the speed independent of the frame rate: a 0.05 s frame turns it
// by -18 degrees.
void LoadingCircleSpin::Update() {
    GetGameObject()->SetLocalRotationZ(GetGameObject()->LocalRotationZ() +
                                       kDegreesPerSecond * engine::Engine::Instance().GetTime().DeltaTime());
}
