/*
 * Starts the honey-boost and piggy-bank buttons and shows or hides them by what their services
 * answer at that moment; a service that is gone counts as an event that is off.
 */
#include "map/events/EventButtons.h"

#include "map/events/EventParts.h"
#include "map/events/HoneyBoostManager.h"
#include "map/events/HoneyBoostPopups.h"
#include "map/events/PiggyBankManager.h"
#include "map/events/PiggyBankPopups.h"

namespace FZ2::Events {

void EventButtons::Force_Start() {
    const EventParts& parts = EventParts::Active();
    if (auto* button = honeyBoost.Get()) {
        auto boost = parts.honeyBoost.lock();
        const bool on = boost && boost->IsEnableHoneyBoost();
        button->Force_Start();
        button->GetGameObject()->SetActive(on);
        if (on) button->SetRemainingTime();
    }
    if (auto* button = piggyBank.Get()) {
        auto piggy = parts.piggyBank.lock();
        const bool on = piggy && piggy->IsAvailable();
        // Started only while its event is available, whereas the honey boost's button is started
        // either way and then hidden.
        if (on) button->Force_Start();
        button->GetGameObject()->SetActive(on);
    }
}

}  // namespace FZ2::Events
