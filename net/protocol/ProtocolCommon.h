#pragma once
// What the game-server commands share: building and queueing their records,
// reading their answers strictly (a wrong type or a missing required member
// is an AnswerError, raised before anything is written), and the screens and
// services of later subsystems that their answers reach.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/registry/Wiring.h"
#include "data/records/PlayerRecords.h"
#include "level/services/NeighbourServices.h"
#include "net/queue/NetworkManager.h"

enum class PopupType : int32_t;

namespace FZ2::Network {

using Json = nlohmann::ordered_json;

// An answer that does not fit its record.
class AnswerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A new record for "m_json_<command>.php" handled by "Protocol_m_json_<command>".
Data_Network MakeRecord(const std::string& command, ReservationType kind, int32_t type = RequestType::Other);
// Hands the record to the running queue; without one the failure callback
// runs at once. The queue number, or 0.
uint32_t QueueRecord(Data_Network record, RequestCallbacks callbacks = {});
// The queue's view of the connection (false without a queue).
bool QueueIsOnline();

// ---- Strict answer reading
// The answer text as a JSON object.
Json ParseAnswerObject(std::string_view text);
// A member read as text: a JSON string, or a number written in decimal.
// Absent or null: nullopt. Any other type: AnswerError.
std::optional<std::string> TextMember(const Json& object, std::string_view name);
// A member read as a 32/64-bit integer: a JSON integer or a decimal text.
// Absent, null or "": nullopt. Anything else: AnswerError.
std::optional<int32_t> IntMember(const Json& object, std::string_view name);
std::optional<int64_t> Int64Member(const Json& object, std::string_view name);
// A decimal text as an integer; AnswerError otherwise.
int32_t ToInt(const std::string& text, std::string_view what);
// A member that must be an object / array when present (nullptr when absent).
const Json* ObjectMember(const Json& object, std::string_view name);
const Json* ArrayMember(const Json& object, std::string_view name);
// A list of texts (strings or numbers).
std::vector<std::string> TextList(const Json& array, std::string_view what);

// The player profile of an answer (`JSON_USER_INFO` / `USER_INFO` members).
struct ProfileAnswer {
    std::optional<std::string> uid, gid, star_point, ticket, max_heart, fb_credit, like_app, start_unix_time, message;
};
ProfileAnswer ReadProfile(const Json& object);
// Writes the present members into the record (numbers parsed, checked when read).
void ApplyProfile(const ProfileAnswer& profile, Tarnwick::LocalData::USER_INFO& info);

// A gate zone of an answer.
struct ZoneAnswer {
    std::optional<std::string> zid, stage_unlock, open_key_cnt, freekey_time, key_cnt;
    std::vector<std::string> send_uid;
};
ZoneAnswer ReadZone(const Json& object);

// A pet of an answer.
struct PetAnswer {
    std::optional<std::string> p_idx, p_lv, free_end_time;
};
PetAnswer ReadPet(const Json& object);

// Stores a pet into LOCAL_PET under its index and, when asked, into the
// free-trial list (moved to its end, or added when missing).
void StorePet(const PetAnswer& pet, bool moveToEndOfFreeList);

// Adds `count` to the booster of an item id (7, 8, 9, 10, 13) or, for ids
// 1 to 3 when `hearts` is set, to the lives. False for other ids.
bool AddItemCount(Tarnwick::LocalData::LOCAL_INFO& info, int32_t itemId, int32_t count, bool hearts, bool item13);

// Lowers USER_INFO.message by one, never below 0.
void SubtractMessageCount();

// ---- What the answers reach in later subsystems. The world map, the popups
// and the live events register one under this interface; every call has a
// default that does nothing (or the shell's popup), so an absent screen is
// skipped.
class IProtocolEffects {
public:
    virtual ~IProtocolEffects() = default;
    virtual void RefreshTopBar() {}
    virtual void PlayPaySuccess() {}
    virtual void SetPiggyBankPoints(int32_t /*points*/) {}
    // The pets popup's after-purchase effect; the pet becomes the one in use.
    virtual void PetPurchased(int32_t /*petIndex*/) {}
    virtual void ClosePetTutorial() {}
    virtual void DailyBonusOpened() {}
    virtual void GateUnlockResult() {}
    virtual void GateKeyCheck() {}
    // The message centre's answer; false when the message centre is not open.
    virtual bool MessageCentreAnswer(const Json& /*answer*/) { return false; }
    // The stage a received key goes to (the world map's headmost stage);
    // nullopt: derived from the player's level.
    virtual std::optional<int32_t> StageForReceivedKey() { return std::nullopt; }
};

// The pets' part (the world map's pets popup and pet tutorial), registered
// under its own key beside the general effects; Effects() hands each call
// to both.
class IPetProtocolEffects : public IProtocolEffects {};

// The registered effects, or a do-nothing instance (never null).
std::shared_ptr<IProtocolEffects> Effects();

// Whether the player is logged in to the social network (the queue's view).
bool IsSocialLogin();

// An event without arguments (subscribe, unsubscribe, raise).
class SimpleEvent {
public:
    using Id = uint64_t;
    Id Subscribe(std::function<void()> handler) {
        handlers_.emplace_back(next_, std::move(handler));
        return next_++;
    }
    void Unsubscribe(Id id) { std::erase_if(handlers_, [id](const auto& h) { return h.first == id; }); }
    void Raise() {
        const auto handlers = handlers_;
        for (const auto& [id, handler] : handlers)
            if (handler) handler();
    }
    void Clear() { handlers_.clear(); }

private:
    std::vector<std::pair<Id, std::function<void()>>> handlers_;
    Id next_ = 1;
};

// The collaborators of the commands themselves: the social network's app
// events (a purchase sent to the game server, the honey an exchange
// spends). Handed over once, when the boot's services exist (NetInstall);
// optional: without them the events are skipped, and that is said once.
struct ProtocolParts {
    Wiring::Optional<IFacebookAppEventManager> appEvents;
    static ProtocolParts& Active();
};

// Shell popups (skipped without a popup manager).
void OpenPopup(PopupType type, bool stacked);
void CloseAllPopups();
void HideLoading();
void ShowLoading();

}  // namespace FZ2::Network
