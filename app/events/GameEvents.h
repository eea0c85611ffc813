#pragma once
// The event records carried by the bus (GameEventManager.h). All are plain
// records; only IAnalyticsEvent has an operation.
namespace Voxtel::Analytics {
// The analytics manager of the publisher's SDK (built with analytics);
// every analytics event logs itself to it.
class IAnalyticsManager;
}  // namespace Voxtel::Analytics

namespace FZ2::GameEvent {

// A game event for analytics, fired as IAnalyticsEvent from about fifty
// places and received by the analytics handler, which hands it the
// analytics manager; each implementing class names its event and parameters.
class IAnalyticsEvent {
public:
    virtual ~IAnalyticsEvent() = default;
    virtual void LogEvent(Voxtel::Analytics::IAnalyticsManager& analyticsManager) const = 0;
};

// Fired once by the boot scene on its first frame; the analytics handler
// starts the publisher's analytics service on it.
struct SessionStart {};

// The piggy-bank package was bought.
struct PiggyBankPurchaseEvent {};

// The account-deletion countdown popup was closed.
struct DeleteAccountPopupCloseEvent {};

}  // namespace FZ2::GameEvent

namespace Voxtel::GameEvent {

// A banner ad has been shown (fired by the banner placements).
struct ShowBannerEvent {};

// A banner ad has been closed.
struct HideBannerEvent {};

// Declared with the banner events; nothing fires or receives it.
struct BannerLoadedEvent {};

}  // namespace Voxtel::GameEvent
