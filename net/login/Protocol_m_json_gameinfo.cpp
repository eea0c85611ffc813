#include "net/login/Protocol_m_json_gameinfo.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <ctime>

#include "app/registry/Manager.h"
#include "app/settings/GameStartDatas.h"
#include "app/util/Log.h"
#include "data/codec/RecordJson.h"
#include "data/codec/RecordJsonCodec.h"
#include "data/keyvalue/SaveTool.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Time.h"
#include "level/records/LevelOutcomeBook.h"
#include "net/login/LoginAccountState.h"
#include "net/login/LoginEffects.h"
#include "net/login/c_data.h"
#include "net/protocol/Protocol_m_json_game_data.h"
#include "net/protocol/Protocol_m_json_game_map.h"

namespace FZ2::Network {

using namespace Tarnwick::LocalData;
using Voxtel::Util::Log;

namespace {

std::map<uint64_t, Protocol_m_json_gameinfo::Handler>& Responded() {
    static std::map<uint64_t, Protocol_m_json_gameinfo::Handler> handlers;
    return handlers;
}
uint64_t nextHandler = 1;

template <class T>
T ReadRecord(const Json& j, const char* name) {
    T record{};
    json_detail::Read(j, record, name);
    return record;
}

const Json* Member(const Json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// The world map's clock: local time in seconds.
int32_t LocalNow() {
    const auto& time = engine::Time::Current();
    const int64_t now = static_cast<int64_t>(std::floor(time.WallClock()));
    std::time_t zero = 0;
    std::tm local{};
    const int64_t offsetAt1970 = localtime_r(&zero, &local) ? static_cast<int64_t>(timegm(&local)) : 0;
    return static_cast<int32_t>(now + time.UtcOffsetSeconds() - offsetAt1970);
}

// Everything an answer writes, read and checked before the first write.
struct GameInfoAnswer {
    ProfileAnswer profile;
    std::string message;
    std::optional<std::string> isFbLogin;
    std::shared_ptr<USER_GAME> games;
    std::shared_ptr<USER_GAME_ZONE> zones;
    std::vector<std::string> zoneUnlocks;
    std::optional<USER_APP_FRIENDS> friends;
    std::optional<USER_DAILY_REWARD> daily;
    std::shared_ptr<LOCAL_PET> pets;
    std::optional<USER_PET_FREE> petFree;
    std::optional<std::string> packChk;
    std::optional<PurchaseHistoryList> purchases;
    std::optional<std::string> isPayingUser;
    int32_t level = 0;
    bool welcome = false;
};

GameInfoAnswer Read(const Json& root) {
    GameInfoAnswer a;
    const Json* user = ObjectMember(root, "user");
    if (!user) throw AnswerError("the answer has no user");
    const Json* info = ObjectMember(*user, "info");
    if (!info) throw AnswerError("the answer has no user.info");
    a.profile = ReadProfile(*info);
    if (!a.profile.gid) throw AnswerError("user.info has no gid");
    a.level = ToInt(*a.profile.gid, "gid");
    // ReadProfile checks its numbers when applied; check them now.
    USER_INFO probe;
    ApplyProfile(a.profile, probe);
    if (auto message = TextMember(*info, "message")) {
        ToInt(*message, "message");
        a.message = *message;
    }
    a.isFbLogin = TextMember(root, "is_fb_login");
    if (const Json* list = ArrayMember(*user, "game")) {
        a.games = std::make_shared<USER_GAME>();
        a.games->USER_GAME_Dic.emplace();
        for (const auto& entry : *list) {
            auto item = ReadRecord<USER_GAME_ITEM>(entry, "game");
            if (!item.gid) throw AnswerError("a game entry has no gid");
            a.games->USER_GAME_Dic->Remove(*item.gid);
            a.games->USER_GAME_Dic->Add(*item.gid, item);
        }
    }
    if (const Json* list = ArrayMember(*user, "game_zone")) {
        a.zones = std::make_shared<USER_GAME_ZONE>();
        a.zones->USER_GAME_ZONE_Dic.emplace();
        for (const auto& entry : *list) {
            ZoneAnswer z = ReadZone(entry);
            if (!z.zid) throw AnswerError("a game_zone entry has no zid");
            ToInt(*z.zid, "zid");
            if (z.send_uid.empty()) throw AnswerError("zone " + *z.zid + " has no send_uid");
            USER_GAME_ZONE_ITEM item;
            item.zid = z.zid;
            item.stage_unlock = z.stage_unlock;
            item.open_key_cnt = "1";
            item.key_cnt = "0";
            item.send_uid = std::vector<Text>{Text(z.send_uid.front())};
            a.zoneUnlocks.push_back(z.stage_unlock.value_or(""));
            a.zones->USER_GAME_ZONE_Dic->Remove(*z.zid);
            a.zones->USER_GAME_ZONE_Dic->Add(*z.zid, item);
        }
    }
    if (const Json* list = ArrayMember(*user, "app_friends")) {
        a.friends.emplace();
        a.friends->USER_APP_FRIENDS_Dic.emplace();
        for (const auto& entry : *list) {
            auto item = ReadRecord<USER_APP_FRIENDS_ITEM>(entry, "app_friends");
            if (!item.uid) throw AnswerError("an app_friends entry has no uid");
            a.friends->USER_APP_FRIENDS_Dic->Remove(*item.uid);
            a.friends->USER_APP_FRIENDS_Dic->Add(*item.uid, item);
        }
    }
    if (const Json* daily = ObjectMember(*user, "daily_reward")) a.daily = ReadRecord<USER_DAILY_REWARD>(*daily, "daily_reward");
    if (const Json* list = ArrayMember(*user, "pet")) {
        a.pets = std::make_shared<LOCAL_PET>();
        a.pets->LOCAL_PET_Dic.emplace();
        for (const auto& entry : *list) {
            PetAnswer p = ReadPet(entry);
            LOCAL_PET_ITEM item{p.p_idx, p.p_lv, p.free_end_time};
            a.pets->LOCAL_PET_Dic->Remove(*p.p_idx);
            a.pets->LOCAL_PET_Dic->Add(*p.p_idx, item);
        }
    }
    if (const Json* list = ArrayMember(*user, "pet_free")) {
        a.petFree.emplace();
        a.petFree->USER_PET_FREE_List.emplace();
        for (const auto& id : TextList(*list, "pet_free")) {
            auto& l = *a.petFree->USER_PET_FREE_List;
            if (std::find(l.begin(), l.end(), Text(id)) == l.end()) l.push_back(id);
        }
    }
    a.packChk = TextMember(*user, "pack_chk");
    if (const Json* list = ArrayMember(*user, "purchase_list")) {
        a.purchases.emplace();
        for (const auto& entry : *list) {
            if (!entry.is_object()) throw AnswerError("a purchase_list entry is not an object");
            PurchaseHistory h;
            h.SID = IntMember(entry, "sid").value_or(0);
            h.Price = IntMember(entry, "price").value_or(0);
            h.Type = TextMember(entry, "type");
            a.purchases->push_back(h);
        }
    }
    a.isPayingUser = TextMember(*user, "is_paying_user");
    a.welcome = IntMember(root, "welcome").value_or(0) == 1;
    return a;
}

}  // namespace

uint64_t Protocol_m_json_gameinfo::SubscribeResponded(Handler handler) {
    Responded().emplace(nextHandler, std::move(handler));
    return nextHandler++;
}
void Protocol_m_json_gameinfo::UnsubscribeResponded(uint64_t id) { Responded().erase(id); }
void Protocol_m_json_gameinfo::ClearResponded() { Responded().clear(); }
void Protocol_m_json_gameinfo::RaiseResponded(bool reload) {
    const auto handlers = Responded();
    for (const auto& [id, handler] : handlers)
        if (handler) handler(reload);
}

uint32_t Protocol_m_json_gameinfo::Request(const std::string& friendIds) {
    if (!QueueIsOnline()) {
        Log::Info("Protocol_m_json_gameinfo / offline: not requested");
        return 0;
    }
    Data_Network record = MakeRecord("gameinfo", ReservationType::Reservation);
    record.Properties.Set("app_users", friendIds);
    record.Properties.Set("ingame_items", LocalDataManager::GetCurrentItemInfo());
    return QueueRecord(std::move(record));
}

bool Protocol_m_json_gameinfo::IsGameMapCurrent(int32_t level) {
    auto versions = LocalDataManager::LoadDataVersionInfoForGameMap();
    if (!versions || !versions->EachStageVersionDictionary) return false;
    const int32_t* mark = versions->EachStageVersionDictionary->Find(level);
    return mark && *mark == versions->ServerVersion;
}

bool Protocol_m_json_gameinfo::Apply(const std::string& text) {
    const Json root = ParseAnswerObject(text);
    const GameInfoAnswer a = Read(root);  // throws before anything is written
    auto effects = LoginEffects();

    // Live terms to their services.
    if (const Json* event = ObjectMember(root, "event")) {
        if (const Json* boost = Member(*event, "boost")) effects->InitHoneyBoost(*boost);
        if (const Json* piggy = Member(*event, "piggybank")) effects->InitPiggyBank(*piggy);
        if (const Json* sale = Member(*event, "sale_info")) effects->InitGameEventManager(*sale);
    }
    if (Member(root, "ad_reward")) effects->InitializeGameInfo(root);
    if (const Json* notice = ObjectMember(root, "notice")) {
        if (notice->value("enabled", false))
            if (const Json* list = Member(*notice, "list")) {
                effects->SetNoticeItemList(*list);
                if (auto notices = Voxtel::Manager::Get<INoticeList>()) notices->SetNoticeItemList(*list);
            }
    }
    c_data::isWelcomeBack = a.welcome;
    if (const Json* respin = ObjectMember(root, "respin"))
        effects->SetFreeSpinInfo(IntMember(*respin, "free_spin").value_or(0), Int64Member(*respin, "cool_time").value_or(0));
    if (const Json* shop = ObjectMember(root, "token_shop"))
        if (shop->value("enabled", false)) effects->InitTokenShopInfo(*shop);
    effects->SetAdAvailable(a.isPayingUser.value_or("0") == "0");
    if (const Json* conditions = Member(root, "interstitial_v2")) effects->SetInterstitialConditions(*conditions);
    if (const Json* mrec = ObjectMember(root, "ad_mrec"))
        effects->SetMRECTerms(IntMember(*mrec, "on_off").value_or(0), IntMember(*mrec, "user_level").value_or(0));

    bool reload = GameStartDatas::isFirstLoading;
    GameStartDatas::isFirstLoading = false;
    if (a.isFbLogin) SaveTool::Save("IS_FB_LOGIN_BY_GAME_INFO", *a.isFbLogin);

    // Profile, field by field.
    auto info = LocalDataManager::Load_USER_INFO();
    const int32_t oldGid = info->gid;
    const Text oldHoney = info->fb_credit;
    ApplyProfile(a.profile, *info);
    // The badge count: the server's count of unread messages plus one.
    if (!a.message.empty()) {
        int32_t count = 0;
        auto [end, ec] = std::from_chars(a.message.data(), a.message.data() + a.message.size(), count);
        if (ec == std::errc() && end == a.message.data() + a.message.size() && count < INT32_MAX) {
            info->message = std::to_string(count + 1);
        } else {
            Log::Warning("Protocol_m_json_gameinfo / the message count \"" + a.message + "\" is not a number; kept as it came");
            info->message = a.message;
        }
    }
    if (FlagStatus::IS_NEED_RELOAD_AFTER_AUTH()) {
        FlagStatus::IS_NEED_RELOAD_AFTER_AUTH(false);
        reload = true;
    }
    // A won level whose report the server has not acknowledged yet is not
    // taken back by the server's older state.
    FZ2::LevelOutcomeBook::KeepUnacknowledged(a.games ? a.games.get() : nullptr, info.get());
    LocalDataManager::Save_USER_INFO(info);
    if (oldGid < info->gid || oldHoney != info->fb_credit) reload = true;
    auto auth = Ports::Port<ILoginAccountState>::Get();
    const bool social = IsSocialLogin() || (auth && auth->IsFacebookLogin());
    effects->InitAdsUser(info->uid.value_or(""), social ? 0 : 1);

    if (a.games) LocalDataManager::Save_USER_GAME(a.games);
    if (a.zones) {
        for (const auto& unlock : a.zoneUnlocks) GameStartDatas::stage_unlock = unlock;
        LocalDataManager::Save_USER_GAME_ZONE(a.zones);
    }
    if (a.friends) LocalDataManager::Save_USER_APP_FRIENDS(*a.friends);
    if (a.daily) LocalDataManager::Save_USER_DAILY_REWARD(*a.daily);
    if (a.pets) {
        SaveTool::Save("REFRESH_TIME_FOR_PET_FREE", LocalNow());
        LocalDataManager::Save_LOCAL_PET(std::make_shared<LOCAL_PET>(*a.pets));
    }
    if (a.petFree) LocalDataManager::Save_USER_PET_FREE(*a.petFree);
    if (a.packChk) LocalDataManager::Save_USER_PACK_CHK(*a.packChk);
    if (a.purchases) LocalDataManager::SavePurchaseHistory(*a.purchases);

    // Gate-key checks for every locked zone.
    if (auto zones = LocalDataManager::Load_USER_GAME_ZONE(); zones && zones->USER_GAME_ZONE_Dic)
        for (const auto& [zid, zone] : *zones->USER_GAME_ZONE_Dic)
            if (zone && zone->stage_unlock.value_or("") == "0") Protocol_m_json_game_data::RequestWhenGateKeyCheck(zid, {});

    // Map data around the level.
    if (!IsGameMapCurrent(a.level) || GameStartDatas::FirstRequestGameMapData) {
        GameStartDatas::FirstRequestGameMapData = false;
        Protocol_m_json_game_map::Request(a.level);
    }
    return reload;
}

engine::Routine Protocol_m_json_gameinfo::Response(NetworkAnswerPtr answer) {
    bool reload = false;
    try {
        reload = Apply(answer->text);
    } catch (const std::exception& e) {
        Log::Error(std::string("Protocol_m_json_gameinfo / the answer is refused, nothing written: ") + e.what());
        throw;
    }
    HideLoading();
    RaiseResponded(reload);
    co_await engine::NextFrame();
}

}  // namespace FZ2::Network
