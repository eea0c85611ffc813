/*
 * Polls the platform's reachability into c_gv and carries form posts from game code to the reply
 * parsers. setPost fills static fields, a c_network component's Update takes them on a later frame
 * and starts Wait, and Wait turns the reply into text for Dispatch. Dispatch either lets c_xml
 * store the reply or changes c_gv::myInfo itself. bNetwork marks a post waiting to go, and
 * c_gv::bConnect holds Update back while a reply is awaited.
 */
#include "net/legacy/c_network.h"

#include "engine/core/Engine.h"
#include "net/legacy/Gzip.h"
#include "net/legacy/LegacyGlobals.h"
#include "net/legacy/LegacyHttp.h"
#include "net/legacy/XTea.h"
#include "net/legacy/c_xml.h"
#include "platform/Platform.h"

namespace FZ2::Legacy {

// ---- c_chk_net ----------------------------------------------------------

bool c_chk_net::bConnNet() {
    const auto& reachability = platform::Platform::Get().reachability;
    // Without a checker the game counts as offline.
    if (!reachability) return false;
    auto status = reachability->Status();
    return status != platform::ReachabilityStatus::Offline && status != platform::ReachabilityStatus::Error;
}

void c_chk_net::Poll() {
    c_gv::tNettime = ProtocolUtil::GetServerTime();
    c_gv::bNetConn = bConnNet();
}

void c_chk_net::Start() { Poll(); }

void c_chk_net::Update() {
    // Strictly more than a second: after a poll at 10.0 s, a frame at 11.0 s does nothing and one
    // at 11.02 s polls.
    if (ProtocolUtil::GetServerTime() - c_gv::tNettime > std::chrono::seconds(1)) Poll();
}

// ---- c_network ----------------------------------------------------------

void c_network::setPost(const std::string& url, const std::map<std::string, std::string>& fields, int32_t type,
                        bool zip) {
    if (bNetwork) return;
    bZip = zip;
    post_type = type;
    c_gv::bConnect = false;
    bNetwork = true;
    engine::HttpForm form;
    for (const auto& [name, value] : fields) form.Add(name, value);
    www = engine::HttpRequest::PostForm(url, std::move(form));
}

// Touches the prepared post only. A Wait already running has its own zip and type, and
// c_gv::bConnect stays as it is.
void c_network::Reset() {
    bNetwork = false;
    www.reset();
    post_type = 0;
    bZip = false;
}

void c_network::Update() {
    if (!bNetwork || c_gv::bConnect) return;
    c_gv::bConnect = true;
    bNetwork = false;
    c_util::N_LOG("POST");
    c_gv::tRequestTime = ProtocolUtil::GetServerTime();
    if (!client_) client_ = LegacyHttpClient();
    engine::HttpOperationPtr request;
    if (www) request = client_->Send(std::move(*www));
    // Moving the request out leaves the optional engaged, so it is emptied here.
    www.reset();
    // The flags go by value because setPost may overwrite the static ones before the reply
    // arrives.
    StartRoutine(Wait(std::move(request), bZip, post_type));
}

engine::Routine c_network::Wait(engine::HttpOperationPtr request, bool zip, int32_t type) {
    if (request) co_await request;
    // A null request takes the failure branch too, so the flags below are still cleared.
    if (!request || request->Failed()) {
        c_util::N_LOG("WWW Error: " + (request ? request->Error() : std::string("no request")));
    } else {
        std::optional<std::string> text;
        if (zip) {
            if (auto unpacked = Gunzip(request->Body())) text = DecodeUtf8(*unpacked);
        } else {
            text = DecodeUtf8(request->Body());
        }
        if (!text) {
            c_util::N_LOG("WWW Error: the reply is not gzip");
        } else {
            c_util::N_LOG("WWW Ok!: " + RedactSecrets(*text));
            Dispatch(type, *text);
        }
    }
    request.reset();
    c_gv::bLoading = false;
    c_gv::bConnect = false;
}

void c_network::Dispatch(int32_t type, const std::string& text) {
    switch (type) {
        case 0:
        case 22:
        case 24:
            c_xml::loadMyInfo(text);
            break;
        case 4:
        case 23:
            if (auto coin = c_xml::getCollectCoin(text)) {
                // The reply holds an amount to add: 1000 coins and a reward of 250 give 1250. The
                // countdown restarts only when that amount could be read.
                c_gv::myInfo.coin += *coin;
                c_gv::myInfo.collect_left_time = 14400;
                c_util::SetCollectTime();
            }
            break;
        case 5:
            if (auto coin = c_xml::getCollectCoin(text)) {
                c_gv::myInfo.coin += *coin;
                c_util::SetFriendCollectTime(c_gv::friendsModel);
            }
            break;
        case 11:
        case 12:
            // Here the reply holds the new balance, which replaces the old one.
            if (auto coin = c_xml::getcoin(text)) c_gv::myInfo.coin = *coin;
            break;
        case 17:
        case 21:
            c_xml::loadIngameInfo(text);
            break;
        case 18:
            if (auto chip = c_xml::getRewardChip(text)) c_gv::myInfo.coin += *chip;
            break;
        case 20:
            c_xml::loadMyInfo_nf(text);
            break;
        default:
            break;
    }
}

}  // namespace FZ2::Legacy
