/*
 * Scales the label's object evenly in x and y: text 200 wide in 100 pixels gets 0.5, and text that
 * fits gets 1.
 */
#include "app/ui/LabelFit.h"

#include "engine/core/GameObject.h"
#include "engine/render/Label.h"

void FitLabelToWidth(engine::Label& label, float pixels) {
    engine::GameObject* object = label.GetGameObject();
    if (!object) return;
    const float width = label.PixelSize().x;
    const float scale = width > pixels && width > 0.0f && pixels > 0.0f ? pixels / width : 1.0f;
    object->SetLocalScale({scale, scale, 1.0f});
}
