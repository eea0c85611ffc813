/*
 * Sends the game's economy requests and applies their answers: purchases, honey and ticket
 * exchanges, daily and ad rewards, spins, the token shop, free pets and the welcome bonus. A
 * Request makes a record and queues it, with WithFailure pairing the caller's callback with a
 * failure path where there is one; the matching Response parses the answer, updates the local
 * stores it concerns and then calls back. The two exchange commands share one answer type and
 * RewriteExchangedZone. Answers are parsed before the first store is written.
 */
#include "net/protocol/EconomyCommands.h"

#include "app/popups/PopupType.h"
#include "app/settings/BuildSet.h"
#include "app/settings/GameStartDatas.h"
#include "app/util/Log.h"
#include "board/core/GamePlayDatas.h"
#include "board/core/GameUtils.h"
#include "data/store/LocalDataManager.h"

namespace FZ2::Network {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace {

// Response fetches the callback again by its type, so F has to be the type that Response names in
// answer.Callback.
template <class F>
RequestCallbacks WithFailure(F callback, std::function<void()> onFailure) {
    RequestCallbacks callbacks;
    callbacks.answer = std::move(callback);
    callbacks.onFailure = std::move(onFailure);
    return callbacks;
}

// Lays the answer's fields over the stored profile, then saves it. Without a stored profile
// nothing is saved, since there is nothing to lay them over.
void SaveProfile(const ProfileAnswer& profile) {
    auto info = LocalDataManager::Load_USER_INFO();
    if (!info) return;
    ApplyProfile(profile, *info);
    LocalDataManager::Save_USER_INFO(info);
}

}  // namespace

// ---- Answers -------------------------------------------------------------------

JSON_Exchange_Honey_Root JSON_Exchange_Honey_Root::Read(const std::string& text) {
    Json root = ParseAnswerObject(text);
    JSON_Exchange_Honey_Root r;
    // hasResult keeps an absent result apart from one that was sent: the ticket exchange picks a
    // different gate effect for each.
    if (auto v = TextMember(root, "result")) {
        r.result = *v;
        r.hasResult = true;
    }
    if (const Json* o = ObjectMember(root, "myinfo")) r.myinfo = ReadProfile(*o);
    if (const Json* list = ArrayMember(root, "item")) {
        // A list that was sent but is empty stays different from no list at all.
        r.item.emplace();
        for (const auto& entry : *list) {
            if (!entry.is_object()) throw AnswerError("an item entry is not an object");
            JSON_Buy_Item item;
            item.iid = TextMember(entry, "iid").value_or("");
            item.cnt = TextMember(entry, "cnt").value_or("");
            item.valid_time = TextMember(entry, "valid_time").value_or("");
            // The numbers are thrown away here: the calls only make a text that is no number
            // throw, before Response has stored part of the answer.
            ToInt(item.iid, "iid");
            ToInt(item.cnt, "cnt");
            r.item->push_back(std::move(item));
        }
    }
    if (const Json* o = ObjectMember(root, "game_zone")) {
        r.game_zone = ReadZone(*o);
        // Checked for the same reason, because RewriteExchangedZone converts both texts again
        // after the profile has been saved.
        ToInt(r.game_zone->open_key_cnt.value_or(""), "open_key_cnt");
        ToInt(r.game_zone->key_cnt.value_or(""), "key_cnt");
    }
    if (const Json* o = ObjectMember(root, "pet")) r.pet = ReadPet(*o);
    return r;
}

JSON_Buy_Credit JSON_Buy_Credit::Read(const std::string& text) {
    Json root = ParseAnswerObject(text);
    JSON_Buy_Credit r;
    r.network_result = TextMember(root, "network_result").value_or("");
    if (const Json* o = ObjectMember(root, "myinfo")) r.myinfo = ReadProfile(*o);
    r.verified = TextMember(root, "verified").value_or("");
    if (const Json* list = ArrayMember(root, "purchase_list")) {
        r.purchase_list.emplace();
        // An entry that is no object refuses the whole answer, while a missing sid or price reads
        // 0 and a missing type reads as empty.
        for (const auto& entry : *list) {
            if (!entry.is_object()) throw AnswerError("a purchase_list entry is not an object");
            JSON_PurchaseHistory p;
            p.sid = IntMember(entry, "sid").value_or(0);
            p.price = IntMember(entry, "price").value_or(0);
            p.type = TextMember(entry, "type").value_or("");
            r.purchase_list->push_back(std::move(p));
        }
    }
    return r;
}

// Builds the zone record afresh and puts it in place of the stored one, so fields not set here
// fall back to their defaults. With open_key_cnt 3, key_cnt 1 and one sender "7" the slots become
// "7", "0", "0" and stage_unlock is not set; with key_cnt 3 it becomes "1".
void RewriteExchangedZone(const ZoneAnswer& zone, const std::string& targetId) {
    // A negative count is raised to 0, which gives no slots; a key_cnt of 0 or more is then enough
    // to unlock the zone.
    const int32_t open = std::max(0, ToInt(zone.open_key_cnt.value_or(""), "open_key_cnt"));
    const int32_t keys = ToInt(zone.key_cnt.value_or(""), "key_cnt");
    Tarnwick::LocalData::USER_GAME_ZONE_ITEM item;
    item.open_key_cnt = zone.open_key_cnt;
    item.key_cnt = zone.key_cnt;
    // One slot per key; slots the answer leaves out read "0" (no sender).
    std::vector<Tarnwick::LocalData::Text> slots;
    // Runs to the key count and not to the sender count, so senders beyond it are cut off.
    for (int32_t i = 0; i < open; ++i)
        slots.push_back(static_cast<size_t>(i) < zone.send_uid.size() ? zone.send_uid[static_cast<size_t>(i)] : "0");
    item.send_uid = std::move(slots);
    if (keys >= open) item.stage_unlock = "1";
    // The running game keeps its own copy of the mark, which has to change together with the
    // stored record.
    GameStartDatas::stage_unlock = item.stage_unlock;
    auto stored = LocalDataManager::Load_USER_GAME_ZONE();
    // The first zone to be saved may find neither a record nor a dictionary, so both are made on
    // demand.
    if (!stored) stored = std::make_shared<Tarnwick::LocalData::USER_GAME_ZONE>();
    if (!stored->USER_GAME_ZONE_Dic) stored->USER_GAME_ZONE_Dic.emplace();
    stored->USER_GAME_ZONE_Dic->Set(targetId, item);
    LocalDataManager::Save_USER_GAME_ZONE(stored);
}

// ---- buy_credit ------------------------------------------------------------------

uint32_t Protocol_m_json_buy_credit::Request(const std::string& productId, Callback callback, const std::string& hid,
                                             const std::string& signature, const std::string& signedData,
                                             const std::string& iapItem, const std::string& receipt,
                                             const std::string& buyType, bool isRetry) {
    // Reported before the request is queued, so a purchase that later fails has been reported too.
    // productId goes into this event and not into the record.
    if (auto events = ProtocolParts::Active().appEvents.Lock())
        events->AppEvent_Purchase(productId, isRetry ? "request_unconsumed_item" : "request_item", buyType);
    ShowLoading();
    Data_Network record = MakeRecord("buy_credit", ReservationType::Direct);
    record.Properties.Set("buy_type", buyType.empty() ? "honey" : buyType);
    record.Properties.Set("hid", hid);
    record.Properties.Set("is_retry", isRetry ? "1" : "0");
    // The proof of purchase differs by platform: only the fields of the current one are sent, and
    // arguments meant for the others are ignored.
    switch (BuildSet::CurrentPlatformType) {
        case BuildSet::PlatformType::ios:
            record.Properties.Set("iap_item", iapItem);
            record.Properties.Set("receipt", receipt);
            break;
        case BuildSet::PlatformType::android:
            record.Properties.Set("signature", signature);
            record.Properties.Set("signed_data", signedData);
            break;
        case BuildSet::PlatformType::amazon:
            record.Properties.Set("signature", signature);
            break;
    }
    // Holds its own copy of the callback, so the caller hears nullopt when the request fails and
    // the result when an answer arrives.
    auto onFailure = [callback] {
        if (callback) callback(std::nullopt);
    };
    return QueueRecord(std::move(record), WithFailure(callback, onFailure));
}

void Protocol_m_json_buy_credit::Response(NetworkAnswer& answer) {
    JSON_Buy_Credit result = JSON_Buy_Credit::Read(answer.text);
    // An answer without the list leaves the stored history alone, while an empty list is saved
    // like a full one. myinfo is not stored here and reaches the caller only through the result.
    if (result.purchase_list) {
        Tarnwick::LocalData::PurchaseHistoryList list;
        for (const auto& p : *result.purchase_list) list.push_back(Tarnwick::LocalData::PurchaseHistory{p.sid, p.price, p.type});
        LocalDataManager::SavePurchaseHistory(list);
    }
    if (const auto* callback = answer.Callback<Callback>(); callback && *callback) (*callback)(result);
}

// ---- exchange_honey ----------------------------------------------------------------

uint32_t Protocol_m_json_exchange_honey::Request(int32_t price, const std::string& targetType,
                                                 const std::string& targetId, const std::string& action,
                                                 const std::string& pIdx, Callback callback) {
    // Reported before sending, whatever the server later decides.
    if (auto events = ProtocolParts::Active().appEvents.Lock()) events->AppEvent_SpendHoney(targetType, price);
    auto info = LocalDataManager::Load_USER_INFO();
    Data_Network record = MakeRecord("exchange_honey", ReservationType::Direct);
    // Without a stored profile the gid sent is 0.
    record.Properties.Set("gid", std::to_string(info ? info->gid : 0));
    record.Properties.Set("target_type", targetType);
    // Response reads this property back from the record, because the answer's zone is stored under
    // it.
    record.Properties.Set("target_id", targetId);
    if (!action.empty()) record.Properties.Set("action", action);
    if (!pIdx.empty()) record.Properties.Set("p_idx", pIdx);
    record.Properties.Set("stuck", GamePlayDatas::isAfterStuck ? "1" : "0");
    record.Properties.Set("ab_test", GameStartDatas::userType != 0 ? "b" : "a");
    auto onFailure = [callback] {
        if (callback) callback(std::nullopt);
    };
    return QueueRecord(std::move(record), WithFailure(callback, onFailure));
}

// The profile and the zone are stored whatever the result says; the pet and the goods need result
// "1". The callback comes last, so it finds the stores up to date.
void Protocol_m_json_exchange_honey::Response(NetworkAnswer& answer) {
    JSON_Exchange_Honey_Root root = JSON_Exchange_Honey_Root::Read(answer.text);
    if (root.myinfo) SaveProfile(*root.myinfo);
    if (root.game_zone) RewriteExchangedZone(*root.game_zone, answer.record.Properties.Get("target_id"));
    if (root.pet && root.result == "1") StorePet(*root.pet, false);
    if (root.item && root.result == "1") {
        // The goods are added to one loaded record, which is saved once at the end. Read has
        // checked the numbers, so ToInt does not stop halfway through the list.
        if (auto local = LocalDataManager::Load_LOCAL_INFO()) {
            for (const auto& good : *root.item)
                AddItemCount(*local, ToInt(good.iid, "iid"), ToInt(good.cnt, "cnt"), true, true);
            LocalDataManager::Save_LOCAL_INFO(local, true);
        }
    }
    if (const auto* callback = answer.Callback<Callback>(); callback && *callback) (*callback)(root);
}

// Bridges the game's plain interface to the command: the typed answer is turned into an Answer
// before the callback sees it, and a failed request arrives as the default Answer.
void ExchangeHoneyRequest::Request(int price, const std::string& kind, const std::string& itemId,
                                   const std::string& extra, const std::string& priceRow,
                                   std::function<void(const Answer&)> callback) {
    Protocol_m_json_exchange_honey::Request(
        price, kind, itemId, extra, priceRow,
        [callback = std::move(callback)](const std::optional<JSON_Exchange_Honey_Root>& root) {
            if (callback) callback(ToAnswer(root));
        });
}

// nullopt gives a default Answer. Each good is parsed by itself, and one that does not parse is
// logged and left out while the others stay.
FZ2::IExchangeHoneyRequest::Answer ExchangeHoneyRequest::ToAnswer(const std::optional<JSON_Exchange_Honey_Root>& root) {
    Answer answer;
    if (!root) return answer;
    answer.result = root->result;
    if (root->item)
        for (const auto& good : *root->item) {
            auto iid = GameUtils::ParseInt(good.iid);
            auto cnt = GameUtils::ParseInt(good.cnt);
            if (!iid || !cnt) {
                Log::Warning("exchange_honey: a granted good with iid \"" + good.iid + "\" and cnt \"" + good.cnt +
                             "\" is left out");
                continue;
            }
            answer.item.push_back({*iid, *cnt});
        }
    return answer;
}

// ---- exchange_ticket ----------------------------------------------------------------

uint32_t Protocol_m_json_exchange_ticket::Request(const std::string& targetType, const std::string& targetId,
                                                  const std::string& action, Done done) {
    auto info = LocalDataManager::Load_USER_INFO();
    Data_Network record = MakeRecord("exchange_ticket", ReservationType::Direct);
    record.Properties.Set("gid", std::to_string(info ? info->gid : 0));
    record.Properties.Set("target_type", targetType);
    record.Properties.Set("target_id", targetId);
    if (!action.empty()) record.Properties.Set("action", action);
    // A failed request looks to the caller like the server's result "0": same popup, same text.
    // The copy of done is taken here, before the original is moved into WithFailure.
    auto onFailure = [done] {
        OpenPopup(PopupType::ConnectLost, true);
        if (done) done("0");
    };
    return QueueRecord(std::move(record), WithFailure(std::move(done), onFailure));
}

void Protocol_m_json_exchange_ticket::Response(NetworkAnswer& answer) {
    const Done* done = answer.Callback<Done>();
    auto tell = [done](const std::string& result) {
        if (done && *done) (*done)(result);
    };
    JSON_Exchange_Honey_Root root;
    try {
        // A text that is just the JSON word null counts as a lost connection. Text that cannot be
        // parsed gives a discarded value, which is not null, and so goes on to Read and throws
        // there.
        if (Json::parse(answer.text, nullptr, false).is_null()) {
            OpenPopup(PopupType::ConnectLost, true);
            tell("0");
            return;
        }
        root = JSON_Exchange_Honey_Root::Read(answer.text);
    } catch (const std::exception& e) {
        Log::Error(std::string("Funnel error ticket / ") + e.what());
        throw;
    }
    // Both refusals, "0" here and "-1" below, return before the profile, the zone or the pet is
    // stored.
    if (root.result == "0") {
        OpenPopup(PopupType::ConnectLost, true);
        tell("0");
        return;
    }
    if (root.result == "-1") {
        OpenPopup(PopupType::HoneyStore, true);
        tell("-1");
        return;
    }
    if (root.myinfo) SaveProfile(*root.myinfo);
    // The pay and top-bar effects run on the world map only, and after the profile has been saved.
    if (auto queue = NetworkManager::Current(); queue && queue->Environment().IsWorldMap()) {
        Effects()->PlayPaySuccess();
        Effects()->RefreshTopBar();
    }
    // The zone is stored first, then the effect is picked: no result at all gives
    // GateUnlockResult, "1" gives GateKeyCheck, and another value changes the record without an
    // effect.
    if (root.game_zone) {
        RewriteExchangedZone(*root.game_zone, answer.record.Properties.Get("target_id"));
        if (!root.hasResult)
            Effects()->GateUnlockResult();
        else if (root.result == "1")
            Effects()->GateKeyCheck();
    }
    if (root.pet && root.result == "1") {
        StorePet(*root.pet, true);
        Effects()->PetPurchased(ToInt(*root.pet->p_idx, "p_idx"));
    }
    // Told last, so the caller finds the stores written and the effects already called.
    tell(root.result);
}

// ---- daily_reward ----------------------------------------------------------------

uint32_t Protocol_m_json_daily_reward::Request() {
    return QueueRecord(MakeRecord("daily_reward", ReservationType::Direct));
}

void Protocol_m_json_daily_reward::Response(NetworkAnswer& answer) {
    Json root = ParseAnswerObject(answer.text);
    const Json* reward = ObjectMember(root, "daily_reward");
    if (!reward) throw AnswerError("daily_reward is missing");
    // The members are read before the first write, so one that throws does so while nothing has
    // changed.
    const auto days = TextMember(*reward, "days");
    const auto rGet = TextMember(*reward, "r_get");
    const auto rType = TextMember(*reward, "r_type");
    const auto rIdx = TextMember(*reward, "r_idx");
    const auto rCnt = TextMember(*reward, "r_cnt");
    std::optional<ProfileAnswer> myinfo;
    if (const Json* o = ObjectMember(root, "myinfo")) myinfo = ReadProfile(*o);

    HideLoading();
    Tarnwick::LocalData::USER_DAILY_REWARD record;
    record.days = days;
    record.r_get = rGet;
    // Saved before the check below, so the day and its r_get are kept even when the reward is then
    // refused.
    LocalDataManager::Save_USER_DAILY_REWARD(record);

    // Grant only what the table row of that day names.
    const Tarnwick::LocalData::SPEC_DAILY_REWARD_ITEM* row = nullptr;
    auto table = LocalDataManager::Load_SPEC_DAILY_REWARD();
    int32_t day = 0;
    // Turns a day that is no number into false instead of an exception, so it ends in the mismatch
    // branch with its log and closed popups.
    const bool dayOk = days && [&] {
        try {
            day = ToInt(*days, "days");
            return true;
        } catch (const AnswerError&) {
            return false;
        }
    }();
    if (dayOk && table && table->SPEC_DAILY_REWARD_ITEM_Dic)
        if (const auto* found = table->SPEC_DAILY_REWARD_ITEM_Dic->Find(day); found && *found) row = &**found;
    // The three values must equal the row's: for a row with item, 5 and 2, an answer of item, 5
    // and 3 grants nothing. They are compared as text, so "02" is not "2". The checks for absent
    // values also cover the dereferences below.
    if (!row || !rType || !rIdx || !rCnt || row->r_type != rType || row->r_idx != rIdx || row->r_cnt != rCnt) {
        Log::Error("Protocol_m_json_daily_reward / the reward does not match the table row of day " +
                   days.value_or("(none)") + "; nothing granted");
        CloseAllPopups();
        return;
    }
    // Honey and tickets arrive through the profile the server sends, so r_cnt is not added;
    // without myinfo the stored profile stays as it is. Hearts and items are counted locally and
    // are added in the branches below.
    if (*rType == "honey" || *rType == "ticket") {
        if (myinfo) {
            auto info = LocalDataManager::Load_USER_INFO();
            if (info) {
                ApplyProfile(*myinfo, *info);
                if (myinfo->message) info->message = myinfo->message;
                LocalDataManager::Save_USER_INFO(info);
            }
        }
    } else if (*rType == "heart") {
        if (auto local = LocalDataManager::Load_LOCAL_INFO()) {
            local->AddHeart(ToInt(*rCnt, "r_cnt"));
            LocalDataManager::Save_LOCAL_INFO(local, true);
        }
    } else if (*rType == "item") {
        if (auto local = LocalDataManager::Load_LOCAL_INFO()) {
            // The record is written back only when AddItemCount returns true.
            if (AddItemCount(*local, ToInt(*rIdx, "r_idx"), ToInt(*rCnt, "r_cnt"), false, false))
                LocalDataManager::Save_LOCAL_INFO(local, true);
        }
    }
    // Reached for each reward that matched its row, also for a type that has no branch above.
    Effects()->DailyBonusOpened();
}

// ---- ad_reward ----------------------------------------------------------------

uint32_t Protocol_m_json_ad_reward::Request(const std::string& rewardId, const std::string& adWatched,
                                            Callback callback) {
    // Offline the callback runs inside this call, before Request returns, so the caller must be
    // ready for it beforehand. The spin, token-shop and welcome requests do the same.
    if (!QueueIsOnline()) {
        if (callback) callback(std::nullopt);
        return 0;
    }
    Data_Network record = MakeRecord("ad_reward", ReservationType::Direct);
    record.Properties.Set("reward_id", rewardId);
    record.Properties.Set("ad_watched", adWatched);
    auto onFailure = [callback] {
        if (callback) callback(std::nullopt);
    };
    return QueueRecord(std::move(record), WithFailure(callback, onFailure));
}

void Protocol_m_json_ad_reward::Response(NetworkAnswer& answer) {
    Json root = ParseAnswerObject(answer.text);
    NET_ADResultInfo info;
    info.ca_command = TextMember(root, "ca_command").value_or("");
    info.ticket = IntMember(root, "ticket").value_or(0);
    info.reward_spin_idx = IntMember(root, "reward_spin_idx").value_or(0);
    info.network_result = TextMember(root, "network_result").value_or("");
    const auto* callback = answer.Callback<Callback>();
    if (!callback || !*callback) return;
    // IsOk decides, and a refused answer looks to the caller like a failed request: nullopt in
    // both cases.
    if (info.IsOk())
        (*callback)(info);
    else
        (*callback)(std::nullopt);
}

// ---- spin ----------------------------------------------------------------

uint32_t Protocol_m_json_spin::Request(const std::string& spinType, const std::string& charge, Callback callback) {
    if (!QueueIsOnline()) {
        if (callback) callback(false, 0, 0, 0);
        return 0;
    }
    Data_Network record = MakeRecord("spin", ReservationType::Direct);
    record.Properties.Set("spin_type", spinType);
    record.Properties.Set("charge", charge);
    auto onFailure = [callback] {
        if (callback) callback(false, 0, 0, 0);
    };
    return QueueRecord(std::move(record), WithFailure(callback, onFailure));
}

// A missing result reads 0 and counts as refused. The caller then gets zeros, even if the answer
// carried a credit or a spin index.
void Protocol_m_json_spin::Response(NetworkAnswer& answer) {
    Json root = ParseAnswerObject(answer.text);
    const std::string caCommand = TextMember(root, "ca_command").value_or("");
    const int32_t result = IntMember(root, "result").value_or(0);
    const int32_t credit = IntMember(root, "fb_credit").value_or(0);
    const int32_t spinIdx = IntMember(root, "reward_spin_idx").value_or(0);
    const int64_t coolTime = Int64Member(root, "cool_time").value_or(0);
    const auto* callback = answer.Callback<Callback>();
    if (result != 1) {
        Log::Error("NET_ADResultInfo Error : " + caCommand);
        if (callback && *callback) (*callback)(false, 0, 0, 0);
        return;
    }
    if (callback && *callback) (*callback)(true, credit, spinIdx, coolTime);
}

// ---- token_shop ----------------------------------------------------------------

uint32_t Protocol_m_json_token_shop::Request(int32_t productId, const std::string& purchaseType, Callback callback) {
    if (!QueueIsOnline()) {
        if (callback) callback(0, 0, false);
        return 0;
    }
    Data_Network record = MakeRecord("token_shop", ReservationType::Direct);
    record.Properties.Set("product_id", std::to_string(productId));
    record.Properties.Set("pt", purchaseType);
    auto onFailure = [callback] {
        if (callback) callback(0, 0, false);
    };
    return QueueRecord(std::move(record), WithFailure(callback, onFailure));
}

void Protocol_m_json_token_shop::Response(NetworkAnswer& answer) {
    Json root = ParseAnswerObject(answer.text);
    const int32_t result = IntMember(root, "result").value_or(0);
    const int32_t ticket = IntMember(root, "ticket").value_or(0);
    const int32_t left = IntMember(root, "purchase_left_time").value_or(0);
    // A refused purchase still passes on the ticket count and the time left, unlike the spin, so
    // the caller has to look at the flag and not at the numbers.
    const bool ok = result == 1;
    if (!ok) Log::Error("NET_ADResultInfo Error : " + std::to_string(result));
    if (const auto* callback = answer.Callback<Callback>(); callback && *callback) (*callback)(ticket, left, ok);
}

// ---- pet_free ----------------------------------------------------------------

uint32_t Protocol_m_json_pet_free::Request(const std::string& pIdx) {
    Data_Network record = MakeRecord("pet_free", ReservationType::Direct);
    record.Properties.Set("p_idx", pIdx);
    // No callback goes along: Response works through the stores and the effects alone.
    return QueueRecord(std::move(record));
}

void Protocol_m_json_pet_free::Response(NetworkAnswer& answer) {
    Json root = ParseAnswerObject(answer.text);
    const std::string result = TextMember(root, "result").value_or("");
    std::optional<PetAnswer> pet;
    if (const Json* o = ObjectMember(root, "pet")) pet = ReadPet(*o);
    // Both are needed: the result says the pet was granted, and the pet object supplies what is
    // stored.
    if (result == "1" && pet) {
        StorePet(*pet, false);
        // Keeps a pet from being listed twice when the same one is answered again. The stored list
        // is copied, extended and saved whole, and a first pet starts a new list.
        if (!LocalDataManager::CONTAINS_USER_PET_FREE(ToInt(*pet->p_idx, "p_idx"))) {
            Tarnwick::LocalData::USER_PET_FREE list;
            if (auto stored = LocalDataManager::Load_USER_PET_FREE()) list = *stored;
            if (!list.USER_PET_FREE_List) list.USER_PET_FREE_List.emplace();
            list.USER_PET_FREE_List->push_back(pet->p_idx);
            LocalDataManager::Save_USER_PET_FREE(list);
        }
        Effects()->ClosePetTutorial();
        Effects()->PetPurchased(ToInt(*pet->p_idx, "p_idx"));
        return;
    }
    // Only these two results raise the connection popup; with another one the flag and the screen
    // stay as they are.
    if (result == "-1" || result == "0") {
        GameStartDatas::isPetTutorialDisconnected = true;
        HideLoading();
        OpenPopup(PopupType::ConnectLost, false);
    }
}

// ---- welcome ----------------------------------------------------------------

uint32_t Protocol_m_json_welcome::Request(const std::string& adShow, Callback callback) {
    if (!QueueIsOnline()) {
        if (callback) callback(false, 0);
        return 0;
    }
    Data_Network record = MakeRecord("welcome", ReservationType::Direct);
    record.Properties.Set("ad_show", adShow);
    auto onFailure = [callback] {
        if (callback) callback(false, 0);
    };
    return QueueRecord(std::move(record), WithFailure(callback, onFailure));
}

void Protocol_m_json_welcome::Response(NetworkAnswer& answer) {
    Json root = ParseAnswerObject(answer.text);
    const int32_t result = IntMember(root, "result").value_or(0);
    const int32_t credit = IntMember(root, "fb_credit").value_or(0);
    const auto* callback = answer.Callback<Callback>();
    if (!callback || !*callback) return;
    // With result 0 and fb_credit 50 the caller gets false and 0, so the credit of a refused
    // answer does not reach it.
    if (result == 1)
        (*callback)(true, credit);
    else
        (*callback)(false, 0);
}

}  // namespace FZ2::Network
