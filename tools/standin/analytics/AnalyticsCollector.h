#pragma once
// The publisher's analytics collector, under /analytics/.
//
//   PUT /analytics/v1/events    one event: the JSON body {"ev_name", "user_id",
//                               "p_user_id", "params"}, the header x-api-key
//
// A key the collector did not issue (an_keys) is refused with 401; a body
// that is not such an event with 400. Every call is recorded in an_events
// (received order in id, the key's check, the event's name and user, the
// body exactly as received, the status answered). Faults: the header
// X-Standin-Fault or armed faults for the command "analytics_event".
#include <httplib.h>

#include "tools/standin/core/Context.h"

namespace standin::analytics {

class AnalyticsCollector {
public:
    explicit AnalyticsCollector(Context& ctx);
    void Register(httplib::Server& server);

    // The key the collector issues (the game's built-in one).
    static constexpr const char* kLiveKey = "fz2-analytics-live-4e19a";

private:
    Context& ctx_;
};

}  // namespace standin::analytics
