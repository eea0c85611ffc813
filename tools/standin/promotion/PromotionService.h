#pragma once
// The maker's promotion server: which of the maker's other games the world
// map promotes, that game's pictures, and the view and hit reports.
//
//   GET /mobile_xpromo/list.php?from=FZ2&display=all&platform=android&data=json
//       the promotions for that platform, other than the asking game itself:
//       a JSON list of {id, destination_app, store_url, store_id, icon_url,
//       image_url}, or with data=xml <BANNERS><BANNER>..</BANNER></BANNERS>
//       (any other data value gets the JSON list)
//   GET /mobile_xpromo/log.php?origin&id&target&platform&action&action_source&device_key
//       one report ("impression" or "hit") recorded in promo_logs
//   GET /mobile_xpromo/img/<name>.png    a promotion picture (promo_pictures: width,
//       height, colour, round)
//   GET /mobile_xpromo/store/<store_id>  the promoted game's store page
//
// Picture addresses are answered on the host the game asked, so the list
// works on any port. Table promotions (id, destination_app, store_id,
// platform ('' for every platform), enabled, icon, image) holds one game at
// the start; tests change it with /standin/execute. Every list request is
// recorded in promo_requests. Faults armed for "promotion_list" and
// "promotion_picture" answer those requests.
#include <httplib.h>

#include "tools/standin/core/Context.h"

namespace standin::promotion {

class PromotionService {
public:
    explicit PromotionService(Context& ctx);
    void Register(httplib::Server& server);

private:
    Context& ctx_;
};

}  // namespace standin::promotion
