#pragma once
// The analytics install: the persistent registry's AnalyticsHandler slot
// (the handler, key IAnalyticsHandler) and TimelineController slot (the
// stopwatches, key ITimelineController).
//
//   FZ2::Analytics::AnalyticsInstall::Install();   // in GameWiring::Install
//
// The handler takes its collaborators once, at the registry's
// pre-initialise pass (PartsFromRegistry): the bus and the routine host from
// the registry, the HTTP client from the engine, the SDKs from the platform.
#include <string>

#include "ads/analytics/AnalyticsHandler.h"
#include "ads/analytics/FacebookAppEventManager.h"
#include "ads/analytics/ScreenAnalytics.h"

namespace FZ2::Analytics::AnalyticsInstall {

void Install();
AnalyticsParts PartsFromRegistry();
AppEventParts AppEventPartsFromRegistry();
ScreenAnalyticsParts ScreenPartsFromRegistry();

// The attribution account's revenue event: the settings asset "Attribution"
// ({"revenue_event_token": "..."}); DefaultRevenueEventToken without one, and
// with one that is not a non-empty text (logged).
inline constexpr const char* DefaultRevenueEventToken = "fzrev1";
std::string RevenueEventToken();

}  // namespace FZ2::Analytics::AnalyticsInstall
