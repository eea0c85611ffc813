#pragma once
// The publisher's common-configuration endpoint: whether the platform's
// tracking-permission prompt is enabled for one app and version.
//
//   POST /integration-backend/Api/CommonConfig.php   form packet_param={"game_index":"3","game_version":"1.0.0"}
//        -> {"return_code": "0", "return_data": {"ATT_ENABLE": 1}}
//
// The switch comes from the table cc_att (game_index, game_version,
// att_enable): the row for that index and version, else the index's row with
// version "*"; index "3" (this game) starts with 1 for every version. An
// unknown index answers return_code "1" without return_data; a request
// without a readable packet_param answers 400. Every call is kept in
// cc_calls. Faults: X-Standin-Fault or armed faults for "common_config".
#include <httplib.h>

#include "tools/standin/core/Context.h"

namespace standin::commonconfig {

class CommonConfigService {
public:
    explicit CommonConfigService(Context& ctx);
    void Register(httplib::Server& server);

private:
    Context& ctx_;
};

}  // namespace standin::commonconfig
