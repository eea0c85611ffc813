#pragma once
// The gate at the top of a world-map stage: closed until its zone opens,
// then open with the picture of whoever sent the first key. Tapping a closed
// gate the player stands before asks the server about the gate.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitShape.h"
#include "map/stage/WorldMapLinks.h"

namespace FZ2 {

class Gate_X : public engine::Component {
public:
    engine::ObjectRef _gateCloseObject;
    engine::WeakRef<engine::HitShape> _gateCloseCollider;
    engine::WeakRef<engine::Button> _gateButton;
    engine::ObjectRef _gateOpenObject;
    engine::ObjectRef _friendBoxBoardTransform;  // where the key sender's picture goes
    float _onDownPosY = 0.0f;
    int32_t _stage = 0;

    void SetLinks(const WorldMapLinks& links) { links_ = links; }
    // Shows the gate's state for the zone of `stage` (the zone keyed by the
    // stage number).
    void Initialize(int32_t stage);
    void EnableCloseGateButton();
    bool IsOpen() const;

    void OnTouchDown();
    void OnTap();

private:
    void Close(bool tappable);

    WorldMapLinks links_;
    bool subscribed_ = false;
};

}  // namespace FZ2
