#pragma once
// The UI layer that holds every popup: a screen-space canvas drawn above the
// scenes' own canvases, with the dimming layer shown behind an open popup,
// the parent of every popup object (and of the loading popup), and the small
// loading circle on top.
//
// The boot scene's persistent root carries it (it lives for the process)
// and hands it to PopupManager's constructor:
//
//   auto* layer = PopupLayerComponent::Create(persistentRoot);
//   references["_popupLayerComponent"] = layer;
//
// Drawn over everything else of the game: the blind swallows the taps meant
// for the scene behind an open popup.
#include "engine/core/Component.h"

class PopupLayerComponent : public engine::Component {
public:
    // The canvas's sorting order: above every scene canvas.
    static constexpr int kSortingOrder = 100;

    // Builds the layer ("PopupCanvas" with "Img_Popup_Blind", "PopupLayer"
    // and "LoadingCircle") under `parent` (the active scene when null) and
    // returns its component. The blind and the loading circle start hidden.
    static PopupLayerComponent* Create(engine::GameObject* parent);

    // The references a scene editor would set; assigned by Create.
    engine::ObjectRef BlindObject;          // the dimming layer behind an open popup
    engine::ObjectRef LoadingCircleObject;  // the small loading indicator
    engine::ObjectRef LayerTransform;       // the parent of every popup object
};

// Turns its object steadily (the loading circle's spinner).
class LoadingCircleSpin : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = -360.0f;

protected:
    void Update() override;
};
