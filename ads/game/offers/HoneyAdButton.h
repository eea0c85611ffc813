#pragma once
// The honey store's honey-for-an-ad button: an AdGroup bound to HONEY_SHOP
// (ad event 4). Each time the store opens it is set up again and shown
// only while the item is available; a watched ad whose claim the ads
// backend accepted adds the reward's honey on this device, flies honey to
// the top bar and prints it again.
//
// It sits on an always-active holder under the store's panel (the holder's
// OnEnable runs when the store opens); the button is the holder's child.
#include <functional>
#include <memory>

#include "ads/game/offers/AdGroup.h"
#include "store/services/StoreParts.h"

namespace FZ2 {
namespace GameEvent {
class IAnalyticsEvent;
}

class HoneyAdButton : public engine::Component {
public:
    static constexpr const char* kPurpose = "honey_shop";

    void Wire(const AdGroupParts& parts, const StoreParts& store,
              std::function<void(const GameEvent::IAnalyticsEvent&)> fire);
    void OnAdFinished(AdGroup& group, bool success, std::optional<AdsResJson::Reward> reward);

    engine::ObjectRef _button;  // the AdGroup's object
    engine::ObjectRef _honeyEffectPosition;
    engine::WeakRef<AdGroup> _adGroup;

    // Adds the button to the honey store's template (after the store built it).
    static void AddTo(engine::GameObject& storeRoot, const AdGroupParts& parts,
                      std::function<void(const GameEvent::IAnalyticsEvent&)> fire);

protected:
    void OnEnable() override;

private:
    void Refresh();
    std::weak_ptr<AdsDataMgr> data_;
    const StoreParts* store_ = nullptr;
    std::function<void(const GameEvent::IAnalyticsEvent&)> fire_;
};

}  // namespace FZ2
