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
#include "ads/analytics/AnalyticsHandler.h"

namespace FZ2::Analytics::AnalyticsInstall {

void Install();
AnalyticsParts PartsFromRegistry();

}  // namespace FZ2::Analytics::AnalyticsInstall
