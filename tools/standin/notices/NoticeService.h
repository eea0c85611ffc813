#pragma once
// The game server's notices, and the notice pictures, under /notices/.
//
//   GET /notices/img/<name>.png      a notice's title picture
//
// The notice block that gameinfo answers comes from the database, so tests
// set it with /standin/execute: notice_settings (one row: enabled) and
// notices (seq, title_img, description, notice_type, lines, link_url), in
// seq order. The block is off until a test or the operator turns it on.
// Pictures are served for names in notice_pictures (name, rgb); another
// name answers 404. Every picture request is recorded in notice_downloads.
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "tools/standin/core/Context.h"

namespace standin::notices {

class NoticeService {
public:
    explicit NoticeService(Context& ctx);
    void Register(httplib::Server& server);

    // gameinfo's "notice" member; the caller holds ctx.dbMutex.
    static nlohmann::ordered_json NoticeBlock(Context& ctx);

private:
    Context& ctx_;
};

}  // namespace standin::notices
