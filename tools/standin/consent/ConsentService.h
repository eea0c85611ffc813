#pragma once
// The IP-geolocation service and the maker's consent switch.
//
//   GET  /geo/json/?fields=49155&key=<key>   {"countryCode": "FR"}; another key: 401
//   POST /common/gdpr_info                   deviceID, storeMarket, appVersion (form)
//                                            -> {"id", "status", "text_1", "text_2"}
//
// What they answer lives in the database, so tests set it with
// /standin/execute: geo_settings (one row: country_code, api_key; an empty
// country answers 500) and gdpr_status (one row: id, status, text_1,
// text_2). Every call is recorded in consent_calls (endpoint, fields).
#include <httplib.h>

#include "tools/standin/core/Context.h"

namespace standin::consent {

class ConsentService {
public:
    static constexpr const char* kApiKey = "frimpoStandin01";
    explicit ConsentService(Context& ctx);
    void Register(httplib::Server& server);

private:
    Context& ctx_;
};

}  // namespace standin::consent
