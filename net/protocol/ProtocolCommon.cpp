/*
 * Shared groundwork for the network commands: it builds and queues requests, turns JSON answers
 * into checked values, writes them to the saved records and reaches the effects and popups. An
 * answer passes through ParseAnswerObject, then the Read functions, and then ApplyProfile or
 * StorePet. The readers throw AnswerError on a wrong shape and touch no saved data, so a whole
 * answer can be read before anything changes. Values mostly stay optional text, where an unset one
 * means the server did not send it. The queue, effects and popup manager are looked up on each
 * call and may be absent.
 */
#include "net/protocol/ProtocolCommon.h"

#include <algorithm>
#include <charconv>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupType.h"
#include "app/registry/Manager.h"
#include "app/settings/BuildSet.h"
#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"

namespace FZ2::Network {

using Tarnwick::LocalData::LocalDataManager;

// One command name gives both the script and the response handler: "spin" yields a URL ending in
// m_json_spin.php and the callback name Protocol_m_json_spin. A command's spelling must therefore
// fit both.
Data_Network MakeRecord(const std::string& command, ReservationType kind, int32_t type) {
    Data_Network record;
    record.Url = BuildSet::ServerURL + "m_json_" + command + ".php";
    record.ResponseCallBack = "Protocol_m_json_" + command;
    record.mReservationType = kind;
    record.Type = type;
    return record;
}

// Returns 0 when there is no queue. In that case onFailure has already run, before the caller gets
// the return value, so callers must have their state ready before calling.
uint32_t QueueRecord(Data_Network record, RequestCallbacks callbacks) {
    auto queue = NetworkManager::Current();
    if (!queue) {
        Voxtel::Util::Log::Error("No request queue: " + record.ScriptName() + " is not sent");
        if (callbacks.onFailure) callbacks.onFailure();
        return 0;
    }
    return queue->Regist_NetworkData(std::move(record), std::move(callbacks));
}

// A missing queue counts as offline.
bool QueueIsOnline() {
    auto queue = NetworkManager::Current();
    return queue && queue->Environment().IsOnline();
}

// False also when there is no queue or no login object yet.
bool IsSocialLogin() {
    auto queue = NetworkManager::Current();
    if (!queue) return false;
    auto login = queue->Environment().Login();
    return login && login->IsFacebookLogin();
}

Json ParseAnswerObject(std::string_view text) {
    // The false argument turns off the JSON library's own exceptions; bad text gives a discarded
    // value instead, so callers have only AnswerError to handle.
    Json answer = Json::parse(text, nullptr, false);
    if (answer.is_discarded()) throw AnswerError("the answer is not JSON");
    if (!answer.is_object()) throw AnswerError("the answer is not a JSON object");
    return answer;
}

// Accepts a value sent as text or as a whole number: 12 and "12" both give "12". A missing or null
// member gives nullopt, but an empty string is returned as present. Fractions, booleans, lists and
// objects throw.
std::optional<std::string> TextMember(const Json& object, std::string_view name) {
    if (!object.is_object()) throw AnswerError(std::string(name) + ": not inside an object");
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
    if (it->is_number_unsigned()) return std::to_string(it->get<uint64_t>());
    throw AnswerError(std::string(name) + " is not text");
}

// The whole text must be one int32: "12" passes, while "", "12a", " 12" and "3000000000" throw.
// The end check is what catches "12a", since from_chars stops at the letter and reports success.
int32_t ToInt(const std::string& text, std::string_view what) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw AnswerError(std::string(what) + " \"" + text.substr(0, 40) + "\" is not a number");
    return value;
}

// Reads 64 bits wide first so that an oversized value is seen rather than cut: 3000000000 fits
// int64 but throws here.
std::optional<int32_t> IntMember(const Json& object, std::string_view name) {
    auto v = Int64Member(object, name);
    if (!v) return std::nullopt;
    if (*v < INT32_MIN || *v > INT32_MAX) throw AnswerError(std::string(name) + " is out of range");
    return static_cast<int32_t>(*v);
}

// Takes a number or numeric text. Unlike ToInt, it treats an empty string as absent, not as an
// error.
std::optional<int64_t> Int64Member(const Json& object, std::string_view name) {
    if (!object.is_object()) throw AnswerError(std::string(name) + ": not inside an object");
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        if (s.empty()) return std::nullopt;
        int64_t value = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (ec != std::errc() || end != s.data() + s.size())
            throw AnswerError(std::string(name) + " \"" + s.substr(0, 40) + "\" is not a number");
        return value;
    }
    throw AnswerError(std::string(name) + " is not a number");
}

// The pointer refers into the given object, so that object must outlive it and stay unchanged
// while it is used. Null means missing or JSON null; another type throws.
const Json* ObjectMember(const Json& object, std::string_view name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!it->is_object()) throw AnswerError(std::string(name) + " is not an object");
    return &*it;
}

// Same lifetime rule and same null result as ObjectMember; an empty list is still returned as a
// list.
const Json* ArrayMember(const Json& object, std::string_view name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!it->is_array()) throw AnswerError(std::string(name) + " is not a list");
    return &*it;
}

// Keeps the order and any duplicates, so [7, "8"] becomes "7", "8". One unusable entry, null
// included, rejects the whole list.
std::vector<std::string> TextList(const Json& array, std::string_view what) {
    std::vector<std::string> texts;
    for (const auto& v : array) {
        if (v.is_string())
            texts.push_back(v.get<std::string>());
        else if (v.is_number_integer())
            texts.push_back(std::to_string(v.get<int64_t>()));
        else
            throw AnswerError(std::string(what) + " holds an entry that is not text");
    }
    return texts;
}

ProfileAnswer ReadProfile(const Json& o) {
    if (!o.is_object()) throw AnswerError("myinfo is not an object");
    ProfileAnswer p;
    p.uid = TextMember(o, "uid");
    p.gid = TextMember(o, "gid");
    p.star_point = TextMember(o, "star_point");
    p.ticket = TextMember(o, "ticket");
    p.max_heart = TextMember(o, "max_heart");
    p.fb_credit = TextMember(o, "fb_credit");
    p.like_app = TextMember(o, "like_app");
    p.start_unix_time = TextMember(o, "start_unix_time");
    p.message = TextMember(o, "message");
    // Numbers are checked now, so that applying cannot fail half-way.
    for (auto* field : {&p.gid, &p.star_point, &p.ticket, &p.max_heart, &p.like_app})
        if (*field) ToInt(**field, "myinfo");
    return p;
}

// Overwrites only what the answer carried, so a partial profile leaves the other fields as they
// were. It changes the record in memory only; saving is up to the caller. The ToInt calls rely on
// ReadProfile having checked the same texts. The answer's message is not copied.
void ApplyProfile(const ProfileAnswer& p, Tarnwick::LocalData::USER_INFO& info) {
    if (p.uid) info.uid = p.uid;
    if (p.gid) info.gid = ToInt(*p.gid, "gid");
    if (p.star_point) info.star_point = ToInt(*p.star_point, "star_point");
    if (p.ticket) info.ticket = ToInt(*p.ticket, "ticket");
    if (p.max_heart) info.max_heart = ToInt(*p.max_heart, "max_heart");
    if (p.fb_credit) info.fb_credit = p.fb_credit;
    if (p.like_app) info.like_app = ToInt(*p.like_app, "like_app");
    if (p.start_unix_time) info.start_unix_time = p.start_unix_time;
}

ZoneAnswer ReadZone(const Json& o) {
    if (!o.is_object()) throw AnswerError("game_zone entry is not an object");
    ZoneAnswer z;
    z.zid = TextMember(o, "zid");
    z.stage_unlock = TextMember(o, "stage_unlock");
    z.open_key_cnt = TextMember(o, "open_key_cnt");
    z.freekey_time = TextMember(o, "freekey_time");
    z.key_cnt = TextMember(o, "key_cnt");
    // A missing list leaves send_uid at its default, whereas an empty one assigns an empty list.
    if (const Json* list = ArrayMember(o, "send_uid")) z.send_uid = TextList(*list, "send_uid");
    return z;
}

// p_idx is mandatory and must be numeric, because StorePet dereferences it without a check and
// uses it as the key. The other fields may be absent.
PetAnswer ReadPet(const Json& o) {
    if (!o.is_object()) throw AnswerError("pet is not an object");
    PetAnswer p;
    p.p_idx = TextMember(o, "p_idx");
    p.p_lv = TextMember(o, "p_lv");
    p.free_end_time = TextMember(o, "free_end_time");
    if (!p.p_idx) throw AnswerError("pet without p_idx");
    ToInt(*p.p_idx, "p_idx");
    return p;
}

// Writes the pet to two records: its entry in LOCAL_PET, created if needed, and its place in the
// free list. Requires p_idx to be set, as ReadPet ensures.
void StorePet(const PetAnswer& pet, bool moveToEndOfFreeList) {
    using namespace Tarnwick::LocalData;
    auto pets = LocalDataManager::Load_LOCAL_PET();
    if (!pets) pets = std::make_shared<LOCAL_PET>();
    if (!pets->LOCAL_PET_Dic) pets->LOCAL_PET_Dic.emplace();
    // Built from the answer alone, so a level or end time the answer lacks is not carried over
    // from an earlier entry.
    LOCAL_PET_ITEM item;
    item.p_idx = pet.p_idx;
    item.p_lv = pet.p_lv;
    item.free_end_time = pet.free_end_time;
    pets->LOCAL_PET_Dic->Set(*pet.p_idx, item);
    LocalDataManager::Save_LOCAL_PET(pets);
    auto freeList = LocalDataManager::Load_USER_PET_FREE();
    // The pet entry is already saved here; without a free list record none is created.
    if (!freeList) return;
    // Works on a copy, leaving the loaded record untouched until the save.
    USER_PET_FREE updated = *freeList;
    if (!updated.USER_PET_FREE_List) updated.USER_PET_FREE_List.emplace();
    auto& list = *updated.USER_PET_FREE_List;
    auto same = [&](const Text& t) { return t && *t == *pet.p_idx; };
    const bool present = std::any_of(list.begin(), list.end(), same);
    // With the list 3, 5, 8 and pet 5, moving gives 3, 8, 5; otherwise the list stays as it is.
    // Erasing before appending keeps the pet from being listed twice.
    if (moveToEndOfFreeList) {
        std::erase_if(list, same);
        list.push_back(pet.p_idx);
    } else if (!present) {
        list.push_back(pet.p_idx);
    }
    LocalDataManager::Save_USER_PET_FREE(updated);
}

// Returns true only if the count was added, so callers can tell which goods were not handled. The
// two flags let a caller decline hearts (ids 1 to 3) and id 13. Changes info in memory without
// saving it.
bool AddItemCount(Tarnwick::LocalData::LOCAL_INFO& info, int32_t itemId, int32_t count, bool hearts, bool item13) {
    switch (itemId) {
        case 1:
        case 2:
        case 3:
            if (!hearts) return false;
            info.AddHeart(count);
            return true;
        // Ids and fields do not run in step: 7 goes to item_2, 8 to item_3, 9 to item_1.
        case 7: info.item_2 += count; return true;
        case 8: info.item_3 += count; return true;
        case 9: info.item_1 += count; return true;
        case 10: info.item_4 += count; return true;
        case 13:
            if (!item13) return false;
            info.item_5 += count;
            return true;
        default: return false;
    }
}

// Lowers the saved count by one, never below zero: "3" becomes "2" and "0" stays "0". Missing or
// unreadable text counts as 0, so a plain "0" is written back.
void SubtractMessageCount() {
    auto info = LocalDataManager::Load_USER_INFO();
    if (!info) return;
    int32_t count = 0;
    if (info->message) {
        auto [end, ec] = std::from_chars(info->message->data(), info->message->data() + info->message->size(), count);
        if (ec != std::errc()) count = 0;
    }
    info->message = std::to_string(std::max(0, count - 1));
    LocalDataManager::Save_USER_INFO(info);
}

namespace {

// Hands each call to the general effects, then to the pets'.
class BothProtocolEffects : public IProtocolEffects {
public:
    // Both pointers must be non-null, since they are dereferenced unchecked; Effects builds this
    // only when both exist.
    BothProtocolEffects(std::shared_ptr<IProtocolEffects> first, std::shared_ptr<IProtocolEffects> second)
        : first_(std::move(first)), second_(std::move(second)) {}
    void RefreshTopBar() override { Each([](IProtocolEffects& e) { e.RefreshTopBar(); }); }
    void PlayPaySuccess() override { Each([](IProtocolEffects& e) { e.PlayPaySuccess(); }); }
    void SetPiggyBankPoints(int32_t points) override { Each([&](IProtocolEffects& e) { e.SetPiggyBankPoints(points); }); }
    void PetPurchased(int32_t petIndex) override { Each([&](IProtocolEffects& e) { e.PetPurchased(petIndex); }); }
    void ClosePetTutorial() override { Each([](IProtocolEffects& e) { e.ClosePetTutorial(); }); }
    void DailyBonusOpened() override { Each([](IProtocolEffects& e) { e.DailyBonusOpened(); }); }
    void GateUnlockResult() override { Each([](IProtocolEffects& e) { e.GateUnlockResult(); }); }
    void GateKeyCheck() override { Each([](IProtocolEffects& e) { e.GateKeyCheck(); }); }
    // Unlike the notifications, this stops at the first taker: if the general effects return true,
    // the pets' are not asked.
    bool MessageCentreAnswer(const Json& answer) override {
        return first_->MessageCentreAnswer(answer) || second_->MessageCentreAnswer(answer);
    }
    // The general effects' stage wins; the pets' are asked only when there is none.
    std::optional<int32_t> StageForReceivedKey() override {
        if (auto stage = first_->StageForReceivedKey()) return stage;
        return second_->StageForReceivedKey();
    }

private:
    template <class F>
    void Each(F call) {
        call(*first_);
        call(*second_);
    }
    std::shared_ptr<IProtocolEffects> first_, second_;
};

}  // namespace

// Never returns null, so callers can use the result directly. Looking the parts up each time means
// a newly registered one is used from the next call on; with neither present, a shared plain
// IProtocolEffects stands in.
std::shared_ptr<IProtocolEffects> Effects() {
    auto general = Voxtel::Manager::Get<IProtocolEffects>();
    std::shared_ptr<IProtocolEffects> pets = Voxtel::Manager::Get<IPetProtocolEffects>();
    if (general && pets) return std::make_shared<BothProtocolEffects>(general, pets);
    if (general) return general;
    if (pets) return pets;
    static const auto none = std::make_shared<IProtocolEffects>();
    return none;
}

// One shared instance, built on first use and kept for the life of the program.
ProtocolParts& ProtocolParts::Active() {
    static ProtocolParts parts;
    return parts;
}

// Like the other popup helpers below, does nothing when no PopupManager is registered, so an
// answer can be handled without a UI.
void OpenPopup(PopupType type, bool stacked) {
    if (auto popups = Voxtel::Manager::Get<PopupManager>()) popups->TurnOn(type, {}, stacked);
}

void CloseAllPopups() {
    if (auto popups = Voxtel::Manager::Get<PopupManager>()) popups->TurnOffAll(true);
}

void HideLoading() {
    if (auto popups = Voxtel::Manager::Get<PopupManager>()) popups->HideLoadingPopup(LoadingType::None);
}

void ShowLoading() {
    if (auto popups = Voxtel::Manager::Get<PopupManager>()) popups->ShowLoadingPopup(LoadingType::None);
}

}  // namespace FZ2::Network
