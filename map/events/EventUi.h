#pragma once
// The small steps the live events' popups and buttons share: their parts,
// the popup manager, and showing objects and writing texts through weak
// references (nothing when the target is gone).
#include <memory>
#include <string>

#include "app/popups/PopupManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "map/events/EventParts.h"

namespace FZ2::Events::EventUi {

inline const EventParts& Parts() { return EventParts::Active(); }
inline std::shared_ptr<PopupManager> Popups() { return Parts().popups.Lock(); }

inline void Show(engine::ObjectRef& ref, bool on) {
    if (auto* object = ref.Get()) object->SetActive(on);
}
inline void Write(engine::WeakRef<engine::UIText>& ref, const std::string& text) {
    if (auto* label = ref.Get()) label->SetText(text);
}

}  // namespace FZ2::Events::EventUi
