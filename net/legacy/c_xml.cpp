/*
 * Reads the older server's XML replies with pugixml. Parse turns a reply into a document and its
 * root element, and a reply that fails there is logged and changes no stored data. The load
 * methods then copy attributes and sections into c_xml's static maps and into c_gv, while the get
 * methods mostly return numbers from the root and leave storing them to the caller. Missing or
 * malformed numbers give the get methods no result, so a caller can tell them from a real 0.
 */
#include "net/legacy/c_xml.h"

#include <pugixml.hpp>

#include <charconv>
#include <memory>

#include "app/util/Log.h"
#include "net/legacy/LegacyGlobals.h"
#include "net/legacy/LegacyHttp.h"

namespace FZ2::Legacy {
namespace {

// A parsed reply and its last top-level element.
struct Reply {
    // Nodes are only handles into the document's memory. Holding the document by pointer keeps its
    // address fixed when a Reply is moved, so root stays valid; use root and its attribute texts
    // only while the Reply lives.
    std::unique_ptr<pugi::xml_document> document = std::make_unique<pugi::xml_document>();
    pugi::xml_node root;
};

void Fail(const char* parser, const std::string& why) {
    Voxtel::Util::Log::Warning(std::string("[c_xml] ") + parser + ": " + why);
}

std::optional<Reply> Parse(const char* parser, const std::string& text) {
    Reply reply;
    auto result = reply.document->load_buffer(text.data(), text.size(), pugi::parse_default);
    if (!result) {
        Fail(parser, std::string("the reply is not XML (") + result.description() + " at offset " +
                         std::to_string(result.offset) + ").");
        return std::nullopt;
    }
    // pugixml accepts several top-level elements, and the last one wins: for "<A/><B/>" root is B.
    for (auto node : reply.document->children())
        if (node.type() == pugi::node_element) reply.root = node;
    if (!reply.root) {
        Fail(parser, "the reply holds no element.");
        return std::nullopt;
    }
    return reply;
}

XmlMap Attributes(pugi::xml_node node) {
    XmlMap map;
    // When a name occurs twice, the later value replaces the earlier one.
    for (auto attribute : node.attributes()) map[attribute.name()] = attribute.value();
    return map;
}

// The entries of a section under the root, by position.
XmlMapList Entries(pugi::xml_node root, const char* section) {
    XmlMapList list;
    int index = 0;
    // A missing section yields a null node without children, hence an empty list. Only elements
    // advance the index, so the keys run from 0 without gaps.
    for (auto entry : root.child(section).children())
        if (entry.type() == pugi::node_element) list[index++] = Attributes(entry);
    return list;
}

// Stricter than ToInt32, which turns absent or bad text into 0: here an absent, empty, malformed
// or out-of-range value gives no result. "+250" gives 250, while "12.5" fails because parsing
// stops at the point.
template <class T>
std::optional<T> Number(const char* parser, pugi::xml_node node, const char* name) {
    auto attribute = node.attribute(name);
    if (!attribute) {
        Fail(parser, std::string("the reply has no \"") + name + "\".");
        return std::nullopt;
    }
    std::string_view text = attribute.value();
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || at != text.data() + text.size()) {
        Fail(parser, std::string("\"") + name + "\" is not a whole number: \"" + attribute.value() + "\".");
        return std::nullopt;
    }
    return value;
}

std::optional<int32_t> RootInt(const char* parser, const std::string& reply, const char* name) {
    auto parsed = Parse(parser, reply);
    if (!parsed) return std::nullopt;
    return Number<int32_t>(parser, parsed->root, name);
}

// All or nothing: the first name that cannot be read ends the call, so no half-filled array gets
// out. Each value has the index of its name.
template <size_t N>
std::optional<std::array<int32_t, N>> RootInts(const char* parser, const std::string& reply,
                                               const std::array<const char*, N>& names) {
    auto parsed = Parse(parser, reply);
    if (!parsed) return std::nullopt;
    std::array<int32_t, N> values{};
    for (size_t i = 0; i < N; ++i) {
        auto value = Number<int32_t>(parser, parsed->root, names[i]);
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    return values;
}

// Marks the slots whose required level is above the player's: at level 5, slots needing 1, 5 and 8
// give false, false, true. It compares with c_gv::myInfo, so the profile must be applied first. A
// slot without a level counts as needing 0.
void SlotFlags(const XmlMapList& slots) {
    c_gv::bSlotdown.assign(slots.size(), false);
    size_t i = 0;
    for (const auto& [position, entry] : slots) {
        (void)position;
        auto it = entry.find("level");
        int32_t level = it == entry.end() ? 0 : ToInt32(it->second, "level");
        c_gv::bSlotdown[i++] = c_gv::myInfo.level < level;
    }
}

bool LoadMyInfo(const char* parser, const std::string& reply, bool withFriends) {
    auto parsed = Parse(parser, reply);
    if (!parsed) return false;
    auto root = parsed->root;
    c_xml::obj = Attributes(root);
    // A reply without this attribute leaves the earlier key in place.
    if (auto key = c_xml::obj.find("signed_key"); key != c_xml::obj.end()) c_gv::NETWORK_KEY_OR = key->second;
    c_gv::myInfo.ApplyProfile(c_xml::obj);

    // Without friends, the friends list and the three counts below keep their earlier values.
    if (withFriends) {
        c_gv::friendsModel.clear();
        for (const auto& [position, entry] : Entries(root, "FRIENDSINFO")) {
            (void)position;
            // The copy gets the two names that c_user's constructor reads for a friend. They are
            // set even when the entry lacks its gift state, so an absent "sendable" ends as false.
            XmlMap texts = entry;
            // A friend's entry names its gift state "sendable" and "waiting".
            texts["collect_left_time"] = entry.count("sendable") ? entry.at("sendable") : std::string();
            texts["collect_chips"] = entry.count("waiting") ? entry.at("waiting") : std::string();
            c_gv::friendsModel.emplace_back(c_user::kFriend, texts);
            // The constructor returns before neighbor_count for a friend, so it is filled in here.
            c_gv::friendsModel.back().neighbor_count =
                ToInt32(entry.count("neighbor_count") ? entry.at("neighbor_count") : std::string(), "neighbor_count");
        }
        c_gv::iNumOfRankinList = static_cast<int32_t>(c_gv::friendsModel.size());
        c_gv::iNumOfMail = static_cast<int32_t>(Entries(root, "MESSAGEINFO").size());
        c_gv::iInviteFriends = static_cast<int32_t>(Entries(root, "INVITEINFO").size());
    }
    c_xml::userlevelinfoObj = Entries(root, "USERLEVELINFO");
    c_xml::slotinfoObj = Entries(root, "SLOTLEVELINFO");
    // The price section is looked up under a different name for each of the two replies; a name
    // that does not match gives an empty list.
    c_xml::chippriceInfoObj = Entries(root, withFriends ? "CIPPRICEINFO" : "CHIPPRICEINFO");
    c_xml::gameInfoObj = Entries(root, "GAMEINFO");
    SlotFlags(c_xml::slotinfoObj);
    // Set last, once the lists and slot flags are filled. A reply that fails to parse leaves the
    // flag as it was.
    c_gv::bParsingEnd = true;
    return true;
}

}  // namespace

bool c_xml::loadMyInfo(const std::string& reply) { return LoadMyInfo("loadMyInfo", reply, true); }

bool c_xml::loadMyInfo_nf(const std::string& reply) { return LoadMyInfo("loadMyInfo_nf", reply, false); }

bool c_xml::loadIngameInfo(const std::string& reply) {
    auto parsed = Parse("loadIngameInfo", reply);
    if (!parsed) return false;
    ingameInfoObj = Attributes(parsed->root);
    // Replaces the whole list, so a reply without this section empties it.
    jackpotInfoObj_test = Entries(parsed->root, "JACKPOTINFO");
    return true;
}

bool c_xml::loadJoin(const std::string& reply) {
    auto parsed = Parse("loadJoin", reply);
    if (!parsed) return false;
    // An absent cid clears the stored one, whereas cid="" stores an empty text.
    if (auto cid = parsed->root.attribute("cid"))
        c_gv::sCid = std::string(cid.value());
    else
        c_gv::sCid.reset();
    // A missing state reads as empty text. This method only ever raises the flag; another state
    // does not lower it.
    if (std::string_view(parsed->root.attribute("state").value()) == "1") c_gv::bFirst_play = true;
    return true;
}

bool c_xml::loadMcInfo(const std::string& reply) {
    auto parsed = Parse("loadMcInfo", reply);
    if (!parsed) return false;
    MCObj = Entries(parsed->root, "MESSAGEINFO");
    // The same counter that loadMyInfo sets, so the later of the two replies decides it.
    c_gv::iNumOfMail = static_cast<int32_t>(MCObj.size());
    return true;
}

std::optional<int32_t> c_xml::getCollectCoin(const std::string& reply) {
    return RootInt("getCollectCoin", reply, "collect_reward");
}

// Reads the same attribute as getCollectCoin; only the parser name in the log differs.
std::optional<int32_t> c_xml::getCollectCoin2(const std::string& reply) {
    return RootInt("getCollectCoin2", reply, "collect_reward");
}

std::optional<int32_t> c_xml::getcoin(const std::string& reply) { return RootInt("getcoin", reply, "coin"); }

std::optional<int32_t> c_xml::getRewardChip(const std::string& reply) {
    return RootInt("getRewardChip", reply, "reward_chip");
}

// Read as 64 bits, unlike the other amounts here, so a chip count above 2147483647 still gives a
// result.
std::optional<int64_t> c_xml::getBuyChip(const std::string& reply) {
    auto parsed = Parse("getBuyChip", reply);
    if (!parsed) return std::nullopt;
    return Number<int64_t>("getBuyChip", parsed->root, "chip");
}

std::optional<std::string> c_xml::getStartXML(const std::string& reply) {
    // Logged before parsing, so a reply that is not XML still shows up in the log, with its
    // secrets masked.
    c_util::N_LOG("fileName=" + RedactSecrets(reply));
    auto parsed = Parse("getStartXML", reply);
    if (!parsed) return std::nullopt;
    auto key = parsed->root.attribute("session_key");
    // Only an absent key fails; an empty one is returned as empty text.
    if (!key) {
        Fail("getStartXML", "the reply has no \"session_key\".");
        return std::nullopt;
    }
    return std::string(key.value());
}

std::optional<std::array<int32_t, 3>> c_xml::getExchangeXML(const std::string& reply) {
    return RootInts<3>("getExchangeXML", reply, {"jewel", "coin", "life"});
}

// Only jewel comes from the reply. The two zeros fill the places that coin and life have in
// getExchangeXML, so they must not be taken for balances.
std::optional<std::array<int32_t, 3>> c_xml::getExchangeXML2(const std::string& reply) {
    auto jewel = RootInt("getExchangeXML2", reply, "jewel");
    if (!jewel) return std::nullopt;
    return std::array<int32_t, 3>{*jewel, 0, 0};
}

std::optional<std::array<int32_t, 4>> c_xml::getClearXML(const std::string& reply) {
    // Callers get the values by position, so the order of these names is part of the result.
    return RootInts<4>("getClearXML", reply, {"jewel", "reward_coin", "star_point", "coin"});
}

std::optional<bool> c_xml::openGateXML(const std::string& reply) {
    auto parsed = Parse("openGateXML", reply);
    if (!parsed) return std::nullopt;
    auto coin = Number<int32_t>("openGateXML", parsed->root, "coin");
    if (!coin) return std::nullopt;
    // Stored before "result" is looked at, so the coin count changes even when the answer is true.
    // Without a readable coin there is no result and the count stays.
    c_gv::iCoinCnt = *coin;
    return std::string_view(parsed->root.attribute("result").value()) == "hack";
}

std::optional<std::array<int32_t, 3>> c_xml::getInGameItemXML(const std::string& reply) {
    auto parsed = Parse("getInGameItemXML", reply);
    if (!parsed) return std::nullopt;
    std::vector<pugi::xml_node> items;
    for (auto entry : parsed->root.child("ITEMINFO").children())
        if (entry.type() == pugi::node_element) items.push_back(entry);
    // The counts come from the fifth to seventh elements, indexes 4 to 6, so seven must exist. The
    // first four are never read.
    if (items.size() < 7) {
        Fail("getInGameItemXML", "\"ITEMINFO\" holds " + std::to_string(items.size()) + " entries, 7 are needed.");
        return std::nullopt;
    }
    std::array<int32_t, 3> counts{};
    for (size_t i = 0; i < 3; ++i) {
        auto count = Number<int32_t>("getInGameItemXML", items[4 + i], "leftCount");
        if (!count) return std::nullopt;
        counts[i] = *count;
    }
    return counts;
}

// The reply is not looked at; the answer is 1 for any text, even an empty one.
int c_xml::getGameStartXML(const std::string& reply) {
    (void)reply;
    return 1;
}

// True means only that the text is XML with a root element; nothing from it is stored.
bool c_xml::SyncXML(const std::string& reply) { return Parse("SyncXML", reply).has_value(); }

// Empties c_xml's own maps and lists. What the loaders wrote to c_gv, such as myInfo, friendsModel
// and the counts, stays.
void c_xml::Reset() {
    for (auto* map : {&obj, &obj2, &obj3, &ingameInfoObj, &InGameInfoObj}) map->clear();
    for (auto* list : {&slotinfoObj, &userlevelinfoObj, &inviteObj, &gameInfoObj, &jackpotInfoObj,
                       &jackpotInfoObj_test, &chippriceInfoObj, &MessageLevelsList_Temp, &MCObj})
        list->clear();
}

}  // namespace FZ2::Legacy
