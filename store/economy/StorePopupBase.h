#pragma once
// What every store popup shares: its collaborators, handed over once when
// its template is spawned (Wire), and the small steps they all take (the
// connection check, the connection-lost popup, the top bar's effect).
#include <memory>
#include <string>

#include "app/popups/PopupBase.h"
#include "app/popups/PopupManager.h"
#include "app/ports/AdService.h"
#include "app/registry/Wiring.h"
#include "level/services/NeighbourServices.h"
#include "store/services/StoreParts.h"

namespace engine {
class UIText;
}

namespace FZ2 {

class StorePopupBase : public PopupBase {
public:
    // Popups and connectivity are required; the purchases and the top bar
    // only where a popup uses them (the popup checks its own); the app
    // events are optional (one Warning without them).
    void Wire(const StoreParts& parts, const char* self);

protected:
    std::shared_ptr<PopupManager> Popups() const { return popups_.lock(); }
    bool IsOnline() const;
    // Opens the connection-lost popup (over this one when `stacked`).
    void ShowConnectLost(bool stacked) const;
    void ShowLoading() const;
    void HideLoading() const;
    // Icons fly from `from` to the top bar, which is then printed again.
    void FlyToTopBar(engine::Vec3 from, IStoreTopBar::Icon icon, int count, std::function<void()> done = {}) const;
    void ReprintTopBar() const;
    // Honey and tokens of the saved profile (0 when unreadable).
    static int32_t SavedHoney();
    static int32_t SavedTokens();

    std::weak_ptr<PopupManager> popups_;
    std::weak_ptr<IRVManager> connectivity_;
    std::weak_ptr<IAP::IAPManager> iap_;
    // The rewarded ads, for the popups that offer one (WireAds).
    Wiring::Optional<Ports::IAdService> ads_;
    void WireAds(const StoreParts& parts, const char* self) { ads_.Wire(parts.ads, self, "ad service"); }
    // The rewarded-ad offers, for the popups that run one (WireOffers).
    Wiring::Optional<Ports::IAdOffers> offers_;
    void WireOffers(const StoreParts& parts, const char* self) { offers_.Wire(parts.offers, self, "ad offers"); }
    // The social network's app events ("MOBILE_AD" of an ad offer's steps).
    Wiring::Optional<IFacebookAppEventManager> appEvents_;
    void ReportAd(const char* adType, Analytics::EnumADState step) const;
    const StoreParts* parts_ = nullptr;  // for the scene's top bar, which changes with the scene
};

// The world position of an object's centre (the start of flying icons).
engine::Vec3 WorldPositionOf(const engine::GameObject* object);

// The small steps of the popups over their weak references (nothing when
// the target is gone).
namespace StoreUi {
void Show(engine::ObjectRef& object, bool shown);
void Set(engine::WeakRef<engine::UIText>& text, const std::string& value);
// "{0:#,###}": group separators, nothing for 0.
std::string Grouped(int64_t value);
}  // namespace StoreUi

}  // namespace FZ2
