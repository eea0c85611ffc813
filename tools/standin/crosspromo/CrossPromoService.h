#pragma once
// The publisher's cross-promotion (house-ad) server, under /xpromo/.
//
//   GET  /xpromo/v1/session?<common>               the show ratios
//   GET  /xpromo/v1/request?<common>&ad_type=...    one ad of the kind
//   PUT  /xpromo/v1/<loaded|impression|skip|finish|click>   reports (JSON)
//   GET  /xpromo/res/<name>                         picture and video files (every
//                                                   .mp4 is the --video file, an
//                                                   MPEG-4 clip made at build time)
//   PUT  /xpromo/postback/<rest>                    impression postbacks
//
// Every call names an application key the server issued (xp_apps); another
// key is refused with 401. A report must name an ad the server handed to
// that user (else 400, recorded as refused). Everything is recorded in
// xp_calls (endpoint, key, user, the raw query, the body, the status), each
// file served in xp_downloads. What the server answers lives in the
// database, so tests set it with /standin/execute: xp_ratios (one row),
// xp_ads (the ads per placement: the answer member that carries each, the
// address of its file, relative addresses made absolute with the request's
// host). Faults: the header X-Standin-Fault or armed faults for the
// commands "xpromo_session", "xpromo_request", "xpromo_res", "xpromo_report".
#include <httplib.h>

#include "tools/standin/core/Context.h"

namespace standin::crosspromo {

class CrossPromoService {
public:
    explicit CrossPromoService(Context& ctx);
    void Register(httplib::Server& server);

    // The keys the server issues (the game's built-in ones).
    static constexpr const char* kLiveAndroidKey = "fz2-live-android-7d41c";
    static constexpr const char* kLiveIosKey = "fz2-live-ios-93be0";
    static constexpr const char* kDevAndroidKey = "fz2-dev-android-2a6f8";
    static constexpr const char* kDevIosKey = "fz2-dev-ios-c05d1";

private:
    Context& ctx_;
};

}  // namespace standin::crosspromo
