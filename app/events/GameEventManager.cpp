/*
 * Keeps an ordered listener list for each event type and calls its entries one after another on
 * the caller's stack. Registering and unregistering share one search by identity (target, function
 * and owner type), so a freshly built callback can remove one registered earlier. Firing walks a
 * copy of the list, then prunes dead listeners from the stored one.
 */
#include "app/events/GameEventManager.h"

#include <exception>

#include "app/util/Log.h"

namespace Voxtel::GameEvent {

using Util::Log;

namespace detail {

void ReportUnownedListener(const std::string& ownerName) {
    Log::Error("[GameEventManager] A listener of " + ownerName +
               " was not registered: its object is not held by a shared_ptr");
}

}  // namespace detail

void GameEventManager::RemoveLast(std::vector<detail::ErasedListener>& list, const detail::ErasedListener& listener) {
    // Testing `i-- > 0` before the body lets the unsigned index reach 0 without wrapping.
    // Returning straight after the erase matters, since later elements have shifted.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].SameAs(listener)) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void GameEventManager::RegisterErased(TypeKey type, const detail::ErasedListener& listener) {
    auto& list = eventTable_[type].Callback;
    RemoveLast(list, listener);
    list.push_back(listener);
}

void GameEventManager::UnregisterErased(TypeKey type, const detail::ErasedListener& listener) {
    RemoveLast(eventTable_[type].Callback, listener);
}

void GameEventManager::FireErased(TypeKey type, const void* eventArgs) {
    auto it = eventTable_.find(type);
    if (it == eventTable_.end() || it->second.Callback.empty()) return;
    // Changes made by the listeners take effect from the next Fire.
    const std::vector<detail::ErasedListener> snapshot = it->second.Callback;
    bool sawDead = false;
    for (const auto& listener : snapshot) {
        // Checked at each listener's turn, because an earlier one in this same pass may have
        // destroyed its object.
        if (listener.IsDead()) {
            sawDead = true;
            continue;
        }
        try {
            if (!listener.invoke(eventArgs)) sawDead = true;
        } catch (const std::exception& e) {
            Log::Error("[GameEventManager] A listener of " + type.Name() + " threw: " + e.what());
        } catch (...) {
            Log::Error("[GameEventManager] A listener of " + type.Name() + " threw");
        }
    }
    if (sawDead) {
        // Forget the listeners whose objects are gone (the table may have
        // been changed meanwhile; look the entry up again).
        auto again = eventTable_.find(type);
        if (again == eventTable_.end()) return;
        auto& list = again->second.Callback;
        // Tests liveness again instead of using snapshot positions, which nested calls may have
        // made stale.
        std::erase_if(list, [](const detail::ErasedListener& l) { return l.IsDead(); });
    }
}

}  // namespace Voxtel::GameEvent
