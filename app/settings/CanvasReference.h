#pragma once
// The UI canvas's rectangle, registered in the persistent registry as a
// ready-made instance so that any screen can read the canvas scale.
#include "engine/core/Component.h"

class CanvasReference : public engine::Component {
public:
    // `rectTransform`: the canvas's object; by default the object this
    // component is on.
    explicit CanvasReference(engine::ObjectRef rectTransform = {}) : rectTransform_(rectTransform) {}

    // The canvas rectangle's vertical local scale (1 when it is gone).
    float GetScaleFactor() const;

protected:
    void Awake() override;

private:
    engine::ObjectRef rectTransform_;
};
