/*
 * Reads the canvas scale from a referenced object, which Awake defaults to its own.
 */
#include "app/settings/CanvasReference.h"

void CanvasReference::Awake() {
    if (!rectTransform_) rectTransform_ = engine::ObjectRef(GetGameObject());
}

float CanvasReference::GetScaleFactor() const {
    engine::GameObject* rect = rectTransform_.Get();
    return rect ? rect->LocalScale().y : 1.0f;
}
