#pragma once
// The analytics events of the maker's promoted game on the world map:
// "cross_promo_impression" when its button is tapped, "cross_promo_landed"
// when the promotion popup's play button sends the player to its store page.
//
//   bus->Fire<FZ2::GameEvent::IAnalyticsEvent>(FZ2::GameEvent::CrossPromotionImpressionEvent("WorldMap", id));
#include <string>
#include <utility>

#include "app/events/AnalyticsManager.h"
#include "app/events/GameEvents.h"

namespace FZ2::GameEvent {

template <const char* Name>
class CrossPromotionEvent : public IAnalyticsEvent {
public:
    CrossPromotionEvent(std::string source, std::string destination)
        : source(std::move(source)), destination(std::move(destination)) {}
    std::string source;
    std::string destination;

    static constexpr const char* EventName() { return Name; }
    void LogEvent(Voxtel::Analytics::IAnalyticsManager& analyticsManager) const override {
        analyticsManager.LogEvent(Voxtel::Analytics::AnalyticsServiceType::Voxtel, Name,
                                  Voxtel::Analytics::AnalyticsArgs{{{"source", source}, {"destination", destination}}});
    }
};

inline constexpr char kCrossPromotionImpressionName[] = "cross_promo_impression";
inline constexpr char kCrossPromotionLandedName[] = "cross_promo_landed";
using CrossPromotionImpressionEvent = CrossPromotionEvent<kCrossPromotionImpressionName>;
using CrossPromotionLandedEvent = CrossPromotionEvent<kCrossPromotionLandedName>;

}  // namespace FZ2::GameEvent
