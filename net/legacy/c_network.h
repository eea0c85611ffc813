#pragma once
// The older client's reachability poller and its one-at-a-time form poster.
//
// c_network::setPost prepares a post; the c_network component sends it on
// its next frame when no other post is out (c_gv::bConnect), waits for the
// reply, unpacks it when asked to (gzip), and hands the text to the parser
// of the post's type:
//
//   0, 22, 24  c_xml::loadMyInfo
//   4, 23      coin += getCollectCoin; collect_left_time = 14400; collect time noted
//   5          coin += getCollectCoin; the friends' collect time noted
//   11, 12     coin = getcoin
//   17, 21     c_xml::loadIngameInfo
//   18         coin += getRewardChip
//   20         c_xml::loadMyInfo_nf
//
// A reply a parser cannot read changes nothing (the parser logs why). The
// reply is logged with its secret attributes masked.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/http/HttpClient.h"

namespace FZ2::Legacy {

// Writes c_gv::bNetConn and c_gv::tNettime on its first frame and then
// whenever more than 1 s has passed since the last poll.
class c_chk_net : public engine::Component {
public:
    // True when the platform's reachability checker reports any connection
    // (anything but Offline and Error).
    static bool bConnNet();

protected:
    void Start() override;
    void Update() override;

private:
    static void Poll();
};

class c_network : public engine::Component {
public:
    inline static bool bNetwork = false;                 // a post is prepared and waits to go
    inline static std::optional<engine::HttpRequest> www;  // the prepared post
    inline static int32_t post_type = 0;                 // which parser reads the reply
    inline static bool bZip = false;                     // the reply is gzip

    // Ignored while a post is prepared; otherwise prepares a form POST of
    // the fields to the address and clears c_gv::bConnect.
    static void setPost(const std::string& url, const std::map<std::string, std::string>& fields, int32_t type,
                        bool zip);
    // Hands a reply text to the parser of the type (see the header comment).
    static void Dispatch(int32_t type, const std::string& text);
    // Forgets a prepared post (tests, a new session).
    static void Reset();

    // The HTTP client to post with; by default the engine's.
    void SetHttpClient(std::shared_ptr<engine::HttpClient> client) { client_ = std::move(client); }

protected:
    void Update() override;

private:
    engine::Routine Wait(engine::HttpOperationPtr request, bool zip, int32_t type);

    std::shared_ptr<engine::HttpClient> client_;
};

}  // namespace FZ2::Legacy
