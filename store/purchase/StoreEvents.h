#pragma once
// The store's analytics events, fired on the event bus as
// FZ2::GameEvent::IAnalyticsEvent:
//
//   bus->Fire<FZ2::GameEvent::IAnalyticsEvent>(FZ2::GameEvent::PurchaseInitiatedEvent(product));
#include <string>

#include "level/services/LevelEvents.h"
#include "platform/store/StorePurchasing.h"

namespace FZ2::GameEvent {

// A store purchase was started: "purchase_initiated" with the product's
// localised price (a float), its currency code, its id in the store and
// the game's product id.
class PurchaseInitiatedEvent : public LevelAnalyticsEvent {
public:
    explicit PurchaseInitiatedEvent(platform::StoreProduct product) : product(std::move(product)) {}
    platform::StoreProduct product;
    std::string EventName() const override { return "purchase_initiated"; }
    Parameters EventParameters() const override {
        return {{"price", static_cast<float>(product.localizedPrice)},
                {"currency", product.isoCurrencyCode},
                {"sku", product.storeSpecificId},
                {"internal_sku", product.id}};
    }
};

// The daily bonus's open button was tapped: "daily_bonus" with the day
// number of the reward collected.
class DailyBonusEvent : public LevelAnalyticsEvent {
public:
    explicit DailyBonusEvent(int progress) : progress(progress) {}
    int progress = 0;
    std::string EventName() const override { return "daily_bonus"; }
    Parameters EventParameters() const override { return {{"progress", progress}}; }
};

}  // namespace FZ2::GameEvent
