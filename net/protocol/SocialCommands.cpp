/*
 * Carries out the ranking, gift, invite and message commands of the social network. Each Request
 * checks the login and returns 0 without queueing when there is none; the Response methods read
 * the answers strictly. Accepting a gift changes the local records at once and keeps a Grant of
 * what was really added, which RevertGift subtracts again if the request fails. Two StaticSet
 * flags mark a ranking or message list as loading, so they must be cleared on success and failure
 * alike.
 */
#include "net/protocol/SocialCommands.h"

#include <algorithm>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupType.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/StaticSet.h"
#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"

namespace FZ2::Network {

using Tarnwick::LocalData::LocalDataManager;
using Tarnwick::LocalData::Text;
using Voxtel::Util::Log;

namespace {

// Key slots: no sender yet, filled by the game; an open gate.
const std::string kNoSender = "0";
const std::string kByGame = "-1";
const std::string kUnlocked = "1";

// Counts commas plus one: "a,b,c" gives 3, and a text without commas gives 1, the empty one
// included.
int32_t CountParts(const std::string& text) {
    return static_cast<int32_t>(std::count(text.begin(), text.end(), ',')) + 1;
}

// Swallows the AnswerError of ToInt, so that an unreadable stored number falls back instead of
// stopping a gift halfway.
int32_t IntOr(const Text& text, int32_t fallback) {
    if (!text) return fallback;
    try {
        return ToInt(*text, "value");
    } catch (const AnswerError&) {
        return fallback;
    }
}

// A stage covers ten levels. Normally gid 11 to 20 gives (gid + 9) / 10 = 2. After level 10 is
// won, gid is already 11 but the player still stands at the gate of stage 1, so with isOnGate the
// result is (11 - 1) / 10 = 1. A stage named by the registered effects takes precedence over both.
int32_t StageForKey() {
    if (auto stage = Effects()->StageForReceivedKey()) return *stage;
    auto info = LocalDataManager::Load_USER_INFO();
    auto local = LocalDataManager::Load_LOCAL_INFO();
    const int32_t gid = info ? std::max(1, info->gid) : 1;
    const bool onGate = local && local->isOnGate;
    return onGate ? std::max(1, (gid - 1) / 10) : std::max(1, (gid + 9) / 10);
}

}  // namespace

// ---- game_rank ----------------------------------------------------------------

uint32_t Protocol_m_json_game_rank::Request(const std::string& level) {
    if (!IsSocialLogin() || !QueueIsOnline()) return 0;
    // Raised before queueing, because without a running queue the failure callback runs inside
    // QueueRecord; raising it afterwards would leave it set.
    StaticSet::IS_RANKING_LOADING = true;
    Data_Network record = MakeRecord("game_rank", ReservationType::Reservation);
    record.Properties.Set("gid", level);
    std::string users;
    auto friends = LocalDataManager::Load_FB_FRIENDS();
    if (friends && friends->FB_FRIENDS_Dic && !friends->FB_FRIENDS_Dic->Empty()) {
        // Each friend's id is followed by a comma and the player's own id closes the list, as in
        // "17,23,5" for friends 17 and 23 and player 5. Without stored friends the text stays
        // empty and the own id is left out too.
        for (const auto& [key, item] : *friends->FB_FRIENDS_Dic) users += (item && item->id ? *item->id : key) + ",";
        auto local = LocalDataManager::Load_LOCAL_INFO();
        users += local && local->player_id ? *local->player_id : std::string();
    }
    record.Properties.Set("app_users", users);
    RequestCallbacks callbacks;
    callbacks.onFailure = [] {
        StaticSet::IS_RANKING_LOADING = false;
        OnGameRankLoaded.Raise();
    };
    return QueueRecord(std::move(record), std::move(callbacks));
}

void Protocol_m_json_game_rank::Response(NetworkAnswer& answer) {
    try {
        Json root = ParseAnswerObject(answer.text);
        Tarnwick::LocalData::GAME_RANK rank;
        rank.GAME_RANK_Dic.emplace();
        if (const Json* list = ArrayMember(root, "rank")) {
            for (const auto& entry : *list) {
                if (!entry.is_object()) throw AnswerError("a rank entry is not an object");
                Tarnwick::LocalData::GAME_RANK_ITEM item;
                item.uid = TextMember(entry, "uid");
                item.score = TextMember(entry, "score");
                if (!item.uid) throw AnswerError("a rank entry without uid");
                rank.GAME_RANK_Dic->Set(*item.uid, item);
            }
        }
        // Falls back to the level this record asked for, so the ranks are still saved under a
        // level when the answer names none.
        const int32_t level = ToInt(TextMember(root, "gid").value_or(answer.record.Properties.Get("gid")), "gid");
        LocalDataManager::Save_GAME_RANK(rank, level);
    } catch (const std::exception& e) {
        Log::Error(std::string("Protocol_m_json_game_rank / the answer does not fit: ") + e.what());
    }
    // Outside the try, so that whoever waits for the ranking is released after a bad answer as
    // well. The flag is cleared first, so handlers of the event already see it down.
    StaticSet::IS_RANKING_LOADING = false;
    OnGameRankLoaded.Raise();
}

// ---- gift_get ----------------------------------------------------------------

Protocol_m_json_gift_get::Grant Protocol_m_json_gift_get::ApplyGift(const std::string& sendType, int32_t senders) {
    // Holds the amounts really added after the caps, not the number of senders, so RevertGift
    // takes back no more than was given.
    Grant grant;
    grant.sendType = sendType;
    int32_t receiveCount = std::max(0, senders);
    if (sendType == SendType_Heart) {
        auto info = LocalDataManager::Load_USER_INFO();
        auto local = LocalDataManager::Load_LOCAL_INFO();
        if (!info || !local) return grant;
        // With max_heart 5 and 3 hearts, four senders give 2. Hearts already above the maximum
        // make room negative; the gift then adds 0 instead of taking some away.
        const int32_t room = info->max_heart - local->heart;
        if (receiveCount >= room) receiveCount = room < 0 ? 0 : room;
        local->AddHeart(receiveCount);
        grant.hearts = receiveCount;
        LocalDataManager::Save_LOCAL_INFO(local, false);
        LocalDataManager::Save_USER_INFO(info);
        Effects()->RefreshTopBar();
    } else if (sendType == SendType_Key) {
        const std::string stage = std::to_string(StageForKey());
        auto zones = LocalDataManager::Load_USER_GAME_ZONE();
        if (!zones) zones = std::make_shared<Tarnwick::LocalData::USER_GAME_ZONE>();
        if (!zones->USER_GAME_ZONE_Dic) zones->USER_GAME_ZONE_Dic.emplace();
        Tarnwick::LocalData::USER_GAME_ZONE_ITEM zone;
        if (auto* found = zones->USER_GAME_ZONE_Dic->Find(stage); found && *found) zone = **found;
        if (!zone.zid) zone.zid = stage;
        if (!zone.open_key_cnt) zone.open_key_cnt = StaticSet::DEFAULT_OPEN_KEY_COUNT;
        if (!zone.stage_unlock) zone.stage_unlock = StaticSet::DEFAULT_STAGE_UNLOCK;
        if (!zone.key_cnt) zone.key_cnt = StaticSet::DEFAULT_KEY_COUNT;
        // Bounds the number that sizes the slot list: an unreadable count reads as 1, and a stored
        // value outside 0 to 1000 is cut to that range.
        const int32_t open = std::clamp(IntOr(zone.open_key_cnt, 1), 0, 1000);
        if (!zone.send_uid) zone.send_uid = std::vector<Text>(static_cast<size_t>(open));
        auto& slots = *zone.send_uid;
        if (slots.size() < static_cast<size_t>(open)) slots.resize(static_cast<size_t>(open));
        GameStartDatas::stage_unlock = zone.stage_unlock;
        for (int32_t i = 0; i < open; ++i)
            if (!slots[static_cast<size_t>(i)] || slots[static_cast<size_t>(i)]->empty()) slots[static_cast<size_t>(i)] = kNoSender;
        int32_t keys = IntOr(zone.key_cnt, 0);
        // Keys beyond the gate's need are dropped: with 3 needed, 2 held and 4 senders, one is
        // added. If more than enough are already held, 0 are added.
        if (receiveCount >= open - keys) receiveCount = std::max(0, open - keys);
        keys += receiveCount;
        grant.keys = receiveCount;
        grant.stage = stage;
        zone.key_cnt = std::to_string(keys);
        for (int32_t i = 0; i < open; ++i)
            if (slots[static_cast<size_t>(i)] == kNoSender) slots[static_cast<size_t>(i)] = kByGame;
        if (keys >= open) {
            // Must be taken before stage_unlock is set: it is true just when this gift opened the
            // gate, so that RevertGift does not close one that was open before.
            grant.unlocked = zone.stage_unlock != kUnlocked;
            zone.stage_unlock = kUnlocked;
            GameStartDatas::stage_unlock = kUnlocked;
        }
        zones->USER_GAME_ZONE_Dic->Set(*zone.zid, zone);
        LocalDataManager::Save_USER_GAME_ZONE(zones);
    } else if (sendType == SendType_Ticket) {
        auto info = LocalDataManager::Load_USER_INFO();
        if (!info) return grant;
        // Five tickets per sender with no upper limit, so three senders give 15.
        info->ticket += receiveCount * 5;
        grant.tickets = receiveCount * 5;
        LocalDataManager::Save_USER_INFO(info);
        Effects()->RefreshTopBar();
    }
    return grant;
}

// Subtracts the granted amounts from the records as they are now instead of restoring old values,
// so changes made in the meantime survive. Results stop at 0: with 2 hearts granted and 1 left,
// the player ends with 0.
void Protocol_m_json_gift_get::RevertGift(const Grant& grant) {
    if (grant.hearts > 0) {
        if (auto local = LocalDataManager::Load_LOCAL_INFO()) {
            local->heart = std::max(0, local->heart - grant.hearts);
            LocalDataManager::Save_LOCAL_INFO(local, false);
        }
    }
    if (grant.tickets > 0) {
        if (auto info = LocalDataManager::Load_USER_INFO()) {
            info->ticket = std::max(0, info->ticket - grant.tickets);
            LocalDataManager::Save_USER_INFO(info);
        }
    }
    if (grant.keys > 0) {
        auto zones = LocalDataManager::Load_USER_GAME_ZONE();
        if (zones && zones->USER_GAME_ZONE_Dic) {
            if (auto* found = zones->USER_GAME_ZONE_Dic->Find(grant.stage); found && *found) {
                auto zone = **found;
                zone.key_cnt = std::to_string(std::max(0, IntOr(zone.key_cnt, 0) - grant.keys));
                if (grant.unlocked) {
                    zone.stage_unlock = StaticSet::DEFAULT_STAGE_UNLOCK;
                    GameStartDatas::stage_unlock = zone.stage_unlock;
                }
                zones->USER_GAME_ZONE_Dic->Set(grant.stage, zone);
                LocalDataManager::Save_USER_GAME_ZONE(zones);
            }
        }
    }
    if (auto info = LocalDataManager::Load_USER_INFO()) {
        info->message = std::to_string(IntOr(info->message, 0) + 1);
        LocalDataManager::Save_USER_INFO(info);
    }
    Log::Warning("Protocol_m_json_gift_get / the server did not take the accepted " + grant.sendType +
                 " gift; it is taken back and stays in the message centre");
    Effects()->RefreshTopBar();
}

uint32_t Protocol_m_json_gift_get::Request(const std::string& senderUids, const std::string& actionType,
                                           const std::string& sendType) {
    if (!IsSocialLogin()) return 0;
    Data_Network record = MakeRecord("gift_get", ReservationType::Reservation);
    record.Properties.Set("action_type", actionType);
    record.Properties.Set("send_type", sendType);
    record.Properties.Set("s_uid", senderUids);
    // Granted before the request is queued, so that a request the queue
    // fails at once takes back what it granted.
    const Grant grant = ApplyGift(sendType, CountParts(senderUids));
    // Also ahead of queueing, as RevertGift raises the count again and may run inside QueueRecord.
    SubtractMessageCount();
    RequestCallbacks callbacks;
    callbacks.onFailure = [grant] { RevertGift(grant); };
    const uint32_t idx = QueueRecord(std::move(record), std::move(callbacks));
    if (auto popups = Voxtel::Manager::Get<PopupManager>()) popups->TurnOff(PopupType::All, true);
    RequestedEvent.Raise();
    return idx;
}

// For keys and tickets the local grant stands as it is and the answer is not parsed. A heart
// answer's myinfo overwrites the stored profile members it contains.
void Protocol_m_json_gift_get::Response(NetworkAnswer& answer) {
    // This request's own send type decides (not the last request's).
    if (answer.record.Properties.Get("send_type") != SendType_Heart) return;
    Json root = ParseAnswerObject(answer.text);
    const Json* myinfo = ObjectMember(root, "myinfo");
    if (!myinfo) {
        Log::Warning("Protocol_m_json_gift_get / a heart answer without myinfo; the local change stands");
        return;
    }
    ProfileAnswer profile = ReadProfile(*myinfo);
    auto info = LocalDataManager::Load_USER_INFO();
    if (!info) return;
    ApplyProfile(profile, *info);
    LocalDataManager::Save_USER_INFO(info);
}

// ---- gift_send ----------------------------------------------------------------

uint32_t Protocol_m_json_gift_send::Request(const std::string& senderUids, const std::string& actionType,
                                            const std::string& sendType) {
    if (!IsSocialLogin()) return 0;
    SubtractMessageCount();
    Data_Network record = MakeRecord("gift_send", ReservationType::Reservation);
    record.Properties.Set("action_type", actionType);
    record.Properties.Set("send_type", sendType);
    record.Properties.Set("s_uid", senderUids);
    const uint32_t idx = QueueRecord(std::move(record));
    RequestedEvent.Raise();
    return idx;
}

// Stores nothing: reading the list serves to raise an AnswerError when the answer has the wrong
// shape.
void Protocol_m_json_gift_send::Response(NetworkAnswer& answer) {
    Json root = ParseAnswerObject(answer.text);
    if (const Json* list = ArrayMember(root, "send_uid")) TextList(*list, "send_uid");
}

// ---- invite ----------------------------------------------------------------

uint32_t Protocol_m_json_invite::Request(const std::string& ids) {
    if (!IsSocialLogin()) return 0;
    Data_Network record = MakeRecord("invite", ReservationType::Reservation);
    record.Properties.Set("ids", ids);
    return QueueRecord(std::move(record));
}

void Protocol_m_json_invite::Response(NetworkAnswer& answer) { ParseAnswerObject(answer.text); }

// ---- message ----------------------------------------------------------------

uint32_t Protocol_m_json_message::Request() {
    if (!IsSocialLogin()) return 0;
    RequestCallbacks callbacks;
    // Neither the loading screen nor the flag is raised in this method; the callback clears them
    // on failure, and Response does so on an answer.
    callbacks.onFailure = [] {
        HideLoading();
        StaticSet::IS_MESSAGE_LOADING = false;
    };
    return QueueRecord(MakeRecord("message", ReservationType::Reservation), std::move(callbacks));
}

// A missing action or type becomes an empty text and a missing send_uid is passed over, but an
// entry of the wrong shape rejects the whole answer.
std::vector<JSON_Message_Msg> Protocol_m_json_message::ReadMessages(const std::string& text) {
    Json root = ParseAnswerObject(text);
    std::vector<JSON_Message_Msg> messages;
    if (const Json* list = ArrayMember(root, "msg")) {
        for (const auto& entry : *list) {
            if (!entry.is_object()) throw AnswerError("a msg entry is not an object");
            JSON_Message_Msg m;
            m.action = TextMember(entry, "action").value_or("");
            m.type = TextMember(entry, "type").value_or("");
            if (const Json* uids = ArrayMember(entry, "send_uid")) m.send_uid = TextList(*uids, "send_uid");
            messages.push_back(std::move(m));
        }
    }
    return messages;
}

void Protocol_m_json_message::Response(NetworkAnswer& answer) {
    // Cleared before the answer is read, so that an exception from ReadMessages cannot leave the
    // loading screen up.
    HideLoading();
    StaticSet::IS_MESSAGE_LOADING = false;
    // Read strictly first: a bad entry throws before the message centre or OnMessages sees any of
    // the answer.
    const auto messages = ReadMessages(answer.text);
    Effects()->MessageCentreAnswer(ParseAnswerObject(answer.text));
    if (OnMessages) OnMessages(messages);
}

}  // namespace FZ2::Network
