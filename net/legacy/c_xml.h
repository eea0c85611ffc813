#pragma once
// Parsers of the older client's XML replies (pugixml).
//
// A reply is one XML document whose root element carries the simple values
// as attributes; lists come as section elements under the root ("FRIENDSINFO",
// "MESSAGEINFO", "USERLEVELINFO", "SLOTLEVELINFO", "CIPPRICEINFO" or
// "CHIPPRICEINFO", "INVITEINFO", "GAMEINFO", "JACKPOTINFO", "ITEMINFO"),
// whose child elements each carry one entry's attributes. When a reply holds
// several top-level elements, the last one is read.
//
// A reply that is not XML, has no element, or lacks what a parser needs
// gives no result (or false) with a warning line naming the parser; the
// maps and globals are then left as they were.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "net/legacy/c_user.h"

namespace FZ2::Legacy {

// A numbered list of entries (0-based position in its section).
using XmlMapList = std::map<int, XmlMap>;

class c_xml {
public:
    inline static XmlMap obj;
    inline static XmlMap obj2;
    inline static XmlMap obj3;
    inline static XmlMapList slotinfoObj;
    inline static XmlMapList userlevelinfoObj;
    inline static XmlMapList inviteObj;
    inline static XmlMapList gameInfoObj;
    inline static XmlMap ingameInfoObj;
    inline static XmlMapList jackpotInfoObj;
    inline static XmlMapList jackpotInfoObj_test;
    inline static XmlMapList chippriceInfoObj;
    inline static XmlMap InGameInfoObj;
    inline static XmlMapList MessageLevelsList_Temp;
    inline static XmlMapList MCObj;

    // The my-info reply: root attributes into obj ("signed_key" also into
    // c_gv::NETWORK_KEY_OR, the profile members into c_gv::myInfo); friends
    // (kind 1) into c_gv::friendsModel with their number in
    // c_gv::iNumOfRankinList; the numbers of messages and invites; the
    // level, slot, chip-price and game lists; the slot-lock flags; then
    // c_gv::bParsingEnd.
    static bool loadMyInfo(const std::string& reply);
    // The same without friends, messages and invites, with "CHIPPRICEINFO".
    static bool loadMyInfo_nf(const std::string& reply);
    // Root attributes into ingameInfoObj; "JACKPOTINFO" entries into
    // jackpotInfoObj_test.
    static bool loadIngameInfo(const std::string& reply);
    // "cid" into c_gv::sCid (none when absent); "state" 1 sets c_gv::bFirst_play.
    static bool loadJoin(const std::string& reply);
    // "MESSAGEINFO" entries into MCObj; their number into c_gv::iNumOfMail.
    static bool loadMcInfo(const std::string& reply);

    static std::optional<int32_t> getCollectCoin(const std::string& reply);   // "collect_reward"
    static std::optional<int32_t> getCollectCoin2(const std::string& reply);  // "collect_reward"
    static std::optional<int32_t> getcoin(const std::string& reply);          // "coin"
    static std::optional<int32_t> getRewardChip(const std::string& reply);    // "reward_chip"
    static std::optional<int64_t> getBuyChip(const std::string& reply);       // "chip"
    // "session_key" (logs "fileName=" and the reply, secrets masked, first).
    static std::optional<std::string> getStartXML(const std::string& reply);
    // "jewel", "coin", "life".
    static std::optional<std::array<int32_t, 3>> getExchangeXML(const std::string& reply);
    // "jewel", 0, 0.
    static std::optional<std::array<int32_t, 3>> getExchangeXML2(const std::string& reply);
    // "jewel", "reward_coin", "star_point", "coin".
    static std::optional<std::array<int32_t, 4>> getClearXML(const std::string& reply);
    // c_gv::iCoinCnt = "coin"; true when "result" is "hack".
    static std::optional<bool> openGateXML(const std::string& reply);
    // "leftCount" of the fifth, sixth and seventh entry of "ITEMINFO".
    static std::optional<std::array<int32_t, 3>> getInGameItemXML(const std::string& reply);
    static int getGameStartXML(const std::string& reply);
    // Parses the reply and keeps nothing; false when it is not XML.
    static bool SyncXML(const std::string& reply);

    // Empties every map (tests, a new session).
    static void Reset();
};

}  // namespace FZ2::Legacy
