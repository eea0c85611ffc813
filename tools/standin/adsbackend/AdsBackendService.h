#pragma once
// The publisher's ads backend, under /adsbackend/.
//
//   GET  /adsbackend/loadInfo?uid=&game=fz2&platform=mobile&server_type=live|dev&user_type=fb|guest
//        -> {"req": <the query echoed>, "res": {"monetization": {"items": {...}}, "timeline": {...}}}
//   POST /adsbackend/requestAdReward   {"context": {...}, "req": <one item as loadInfo gave it>}
//   POST /adsbackend/sendTimelineLog   form context=<json>&endpoint=<text>&req=<json>&res=<json>
//        -> stored in ab_timeline (the feature service's traffic log)
//
// The answer's "res" is read from a JSON file a person can edit (the
// --ads-items option; by default adsbackend/items.json next to this file),
// again at every request, so edits show at the next refresh. The same
// document answers the feature service's loadInfo query (its "timeline").
//
// Each item with a cool-down ("time_total" above 0) answers, per player,
// the seconds left since that player's last granted claim in
// "time_remain". A claim must name an item this server issues, with the
// same info and rewards; one made while the item's cool-down still runs is
// refused (409), so a replayed claim is granted once. Claims are recorded
// in ab_claims (uid, ads_id, claimed_at, granted), every call in ab_calls.
// Faults: X-Standin-Fault or armed faults for "ads_loadinfo" and
// "ads_reward" and "timeline_log".
#include <httplib.h>

#include "tools/standin/core/Context.h"

namespace standin::adsbackend {

class AdsBackendService {
public:
    explicit AdsBackendService(Context& ctx);
    void Register(httplib::Server& server);

private:
    Context& ctx_;
};

}  // namespace standin::adsbackend
