/*
 * Draws the piggy-bank section from the manager's state and the data's points, and redraws it when
 * a purchase event arrives. Wire must run first, as it supplies the manager, the data and the way
 * to the bus; before that the other methods do nothing. OnEnable and OnDisable tie the bus
 * subscription to the time the section is enabled.
 */
#include "store/economy/HoneyStorePiggyBankUI.h"

#include <string>

#include "app/events/GameEventManager.h"
#include "app/popups/PopupManager.h"
#include "app/popups/PopupType.h"
#include "map/events/PiggyBankManager.h"
#include "store/economy/StorePopupBase.h"
#include "store/services/StoreParts.h"

namespace FZ2 {

using State = Events::PiggyBankManager::PiggyBankState;
using StoreUi::Set;
using StoreUi::Show;

void HoneyStorePiggyBankUI::Wire(const StoreParts& parts) {
    constexpr const char* self = "HoneyStorePiggyBankUI";
    // Only the address is kept, so the parts must outlive this component.
    parts_ = &parts;
    _manager = StoreParts::Require(parts.piggyBank, self, "piggy bank");
    _data = StoreParts::Require(parts.piggyData, self, "piggy bank's data");
}

bool HoneyStorePiggyBankUI::IsAvailable() const {
    auto manager = _manager.lock();
    return manager && manager->IsAvailable();
}

void HoneyStorePiggyBankUI::Initialize() {
    auto manager = _manager.lock();
    auto data = _data.lock();
    if (!manager || !data) return;
    const State state = manager->GetState();
    Show(_gbjHoneyJar0, state == State::UnPurchasable);
    Show(_gbjHoneyJar1, state == State::Purchasable);
    Show(_gbjHoneyJar2, state == State::Full);
    Show(_gbjIsFull, state == State::Full);
    Show(_gbjUnPurchasableBtn, state == State::UnPurchasable);
    // Full counts as purchasable: the third jar and the full mark show together with the active
    // button.
    Show(_gbjPurchasableBtn, state != State::UnPurchasable);
    Set(_texPrice, data->GetPiggyBankPrice());
    Set(_texCurPoint, std::to_string(data->CurPoint()));
}

void HoneyStorePiggyBankUI::OnClickPurchase() {
    auto manager = _manager.lock();
    if (!manager || manager->GetState() == State::UnPurchasable) return;
    auto popups = parts_ ? parts_->popups.lock() : nullptr;
    if (popups) popups->TurnOn(PopupType::PiggyBankPackage, {}, false);
}

void HoneyStorePiggyBankUI::OnEnable() {
    // listening_ is set only once a bus was found, so repeated enables do not register twice and a
    // later one can try again.
    if (listening_ || !parts_) return;
    if (auto bus = parts_->events.lock()) {
        bus->RegisterEvent(this, &HoneyStorePiggyBankUI::OnPurchased);
        listening_ = true;
    }
}

void HoneyStorePiggyBankUI::OnDisable() {
    if (!listening_) return;
    if (auto bus = parts_ ? parts_->events.lock() : nullptr) bus->UnregisterEvent(this, &HoneyStorePiggyBankUI::OnPurchased);
    listening_ = false;
}

}  // namespace FZ2
