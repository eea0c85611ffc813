/*
 * Returns the older client's shared state to its start values and stamps collect times with
 * ProtocolUtil's server time.
 */
#include "net/legacy/LegacyGlobals.h"

#include "app/util/Log.h"

namespace FZ2::Legacy {

// Repeats the initial values from the class, so a new field needs a line here too, or its value
// survives the reset.
void c_gv::Reset() {
    bNetConn = false;
    tNettime = {};
    bConnect = false;
    bLoading = false;
    tRequestTime = {};
    myInfo = c_user();
    friendsModel.clear();
    iNumOfRankinList = 0;
    iNumOfMail = 0;
    iInviteFriends = 0;
    bSlotdown.clear();
    bParsingEnd = false;
    NETWORK_KEY_OR.clear();
    sCid.reset();
    bFirst_play = false;
    iCoinCnt = 0;
    tCollectTime = {};
    tFriendCollectTime = {};
}

void c_util::N_LOG(std::string_view message) { Voxtel::Util::Log::Info(message); }

void c_util::SetCollectTime() { c_gv::tCollectTime = ProtocolUtil::GetServerTime(); }

void c_util::SetFriendCollectTime(const std::vector<c_user>& friends) {
    (void)friends;
    c_gv::tFriendCollectTime = ProtocolUtil::GetServerTime();
}

}  // namespace FZ2::Legacy
