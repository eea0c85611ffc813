#pragma once
// The honey store's piggy-bank section: the jar as the points fill it
// (empty, filling, full with its "full" mark), the points, the jar's price
// and its button, which opens the piggy bank's purchase popup once the jar
// can be bought (greyed before). While shown it follows every purchase of
// the jar (PiggyBankPurchaseEvent). The store shows the section only while
// the piggy bank runs for this player.
//
// Collaborators: the piggy bank and its data (required when the store's
// template is spawned), the popup manager and the bus (from the store's
// parts).
#include <memory>

#include "app/events/GameEvents.h"
#include "engine/core/GameObject.h"

namespace engine {
class UIText;
}

namespace FZ2 {

struct StoreParts;
namespace Events {
class PiggyBankManager;
class PiggyBankDataManager;
}  // namespace Events

class HoneyStorePiggyBankUI : public engine::Component {
public:
    engine::ObjectRef _gbjHoneyJar0, _gbjHoneyJar1, _gbjHoneyJar2;
    engine::WeakRef<engine::UIText> _texCurPoint;
    engine::ObjectRef _gbjIsFull;
    engine::WeakRef<engine::UIText> _texPrice;
    engine::ObjectRef _gbjUnPurchasableBtn, _gbjPurchasableBtn;
    std::weak_ptr<Events::PiggyBankManager> _manager;
    std::weak_ptr<Events::PiggyBankDataManager> _data;

    void Wire(const StoreParts& parts);
    bool IsAvailable() const;
    void Initialize();
    void OnClickPurchase();
    void OnPurchased(const GameEvent::PiggyBankPurchaseEvent&) { Initialize(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const StoreParts* parts_ = nullptr;
    bool listening_ = false;
};

}  // namespace FZ2
