#pragma once
// Small helpers of the level-flow popups for the objects and texts their
// templates hand them by weak reference: each does nothing when its target
// is gone.
#include <memory>
#include "map/MapParts.h"
#include <string>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/registry/Manager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"

namespace FZ2::PopupRefs {

inline std::shared_ptr<PopupManager> Popups() { return MapParts::Active().popups.Lock(); }

inline void SetActive(engine::ObjectRef& ref, bool active) {
    if (auto* object = ref.Get()) object->SetActive(active);
}

inline void SetText(engine::WeakRef<engine::UIText>& ref, const std::string& text) {
    if (auto* label = ref.Get()) label->SetText(text);
}

// Places a button at local x (in world units; the popups work in design
// pixels of 100 to the unit), keeping its y.
inline void PlaceButtonX(engine::ObjectRef& ref, float unitsX) {
    auto* object = ref.Get();
    if (!object) return;
    if (auto* rect = object->GetComponent<engine::RectTransform>()) {
        const engine::Vec2 at = rect->AnchoredPosition();
        rect->SetAnchoredPosition({unitsX * PopupTemplateKit::kPixelsPerUnit, at.y});
    }
}

}  // namespace FZ2::PopupRefs
