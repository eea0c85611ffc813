#pragma once
// The older XML client's shared state and small helpers.
//
// FZ2::Legacy::c_gv holds the fields of the global holder that only the
// older client uses (its connection flags, the player and friends of the
// older product, counters); the fields the game's live roads share (the
// advertising identifier) stay in the boot's ::c_gv (app/boot/c_gv.h).
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/legacy/ProtocolUtil.h"
#include "net/legacy/c_user.h"

namespace FZ2::Legacy {

class c_gv {
public:
    inline static bool bNetConn = false;   // the internet was reachable at the last poll
    inline static DateTime tNettime{};     // when it was polled
    inline static bool bConnect = false;   // a post is out
    inline static bool bLoading = false;   // a screen waits for the post
    inline static DateTime tRequestTime{}; // when the last post went out
    inline static c_user myInfo{};
    inline static std::vector<c_user> friendsModel;
    inline static int32_t iNumOfRankinList = 0;
    inline static int32_t iNumOfMail = 0;
    inline static int32_t iInviteFriends = 0;
    // One flag per slot of the slot-level list: true while the player's
    // level is below the slot's "level".
    inline static std::vector<bool> bSlotdown;
    inline static bool bParsingEnd = false;
    inline static std::string NETWORK_KEY_OR;  // the signed key of the last my-info reply
    inline static std::optional<std::string> sCid;
    inline static bool bFirst_play = false;
    inline static int32_t iCoinCnt = 0;
    inline static DateTime tCollectTime{};        // when the player last collected
    inline static DateTime tFriendCollectTime{};  // when the friends' gifts were last collected

    // Back to the start values (tests, a new session).
    static void Reset();
};

class c_util {
public:
    // An informational line of the older client.
    static void N_LOG(std::string_view message);
    // Notes the player's collect time (now).
    static void SetCollectTime();
    // Notes the time the friends' gifts were collected (now).
    static void SetFriendCollectTime(const std::vector<c_user>& friends);
};

}  // namespace FZ2::Legacy
