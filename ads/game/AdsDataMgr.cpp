/*
 * Decides whether an ad may appear and carries reward claims to the ads backend. Initialize takes
 * the collaborators, Init sets the player's identity and creates the claim client, and
 * Request_AdsInfo fetches the answer that Apply turns into registered units and cool-down timers.
 * The rule methods then read that answer, the flags and terms set from outside, the player's level
 * and the play counters. A claim's reply leads to a new fetch, so later questions meet the
 * backend's newer terms.
 */
#include "ads/game/AdsDataMgr.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "ads/game/AdsPoolMgr.h"
#include "app/settings/BuildSet.h"
#include "app/util/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"

namespace FZ2 {

using Voxtel::Ads::AdType;
using Voxtel::Util::Log;

// The table is indexed by the enum's value, so its order must follow AdsEventType: 0 gives
// "INTERSTITIAL" and 28 "HONEYBOOST". A new id needs its name at the same position; 29 is past the
// end and gives "".
const char* AdsEventTypeName(AdsEventType id) {
    static constexpr const char* kNames[] = {
        "INTERSTITIAL",   "LEVEL_CLEAR",     "LEVEL_FAIL",           "DAILY_SPIN",
        "HONEY_SHOP",     "TOKEN_SHOP",      "MOVE_ITEM",            "INGAME_ITEMS",
        "SETTING",        "NOTICE",          "TOKEN_STORE",          "MESSAGE_CENTER",
        "RETRY_SPIN_BANNER", "LIFE_SHOP",    "LEVEL_FAIL_FREE_ITEM", "LEVEL_FAIL_SURPRISE_GIFT",
        "DONT_LEAVE_NEWBIE_GIFT", "WORLDMAP_FREE_ITEM", "PRETTY_PLEASE_WATCH", "WELCOME_BACK",
        "RETRY_SPIN",     "RESET_TOKEN_SHOP_TIMER", "UPDATE",         "COMPLETE",
        "FAIL",           "LEVEL_START",     "LEVEL_END",            "INGAME",
        "HONEYBOOST",
    };
    const int v = static_cast<int>(id);
    if (v == -1) return "NONE";
    return v >= 0 && v < static_cast<int>(std::size(kNames)) ? kNames[v] : "";
}

// ---- TimerData ------------------------------------------------------------

TimerData::TimerData(int id, int64_t remain, int64_t total, int32_t totalCount, Clock now)
    : adsId(id), timeTotal(total), timeRemain(remain), ableTotalCnt(totalCount), now_(std::move(now)) {
    // The backend sends the seconds left, which are turned into a fixed end time on the wall
    // clock. With 90 left at clock 1000 the end is 1090; zero or less means the cool-down is
    // already over.
    endTime = now_() + (remain > 0 ? static_cast<double>(remain) : 0.0);
    // The count saved by an earlier run wins; without one, all claims start open.
    ableCurCnt = engine::Preferences::GetInt(PreferenceKey(adsId), totalCount);
}

std::string TimerData::PreferenceKey(int id) { return "Timer_AdsId_" + std::to_string(id) + "_Key"; }

// A test with a side effect: once the end time is reached, a call raises the open count by one
// until it equals the total. The end time is left alone here; Update and ResetTimer move it. With
// a total of 1 and a count of 0, the first call after the end makes the count 1 and later calls
// leave it there.
bool TimerData::IsCheckAbleEvent() {
    if (usingTimer && endTime - now_() <= 0) {
        if (ableCurCnt != ableTotalCnt) ++ableCurCnt;
        return true;
    }
    return ableCurCnt > 0;
}

void TimerData::Used() {
    // Keeps the count from going below zero, and skips the write to the preferences when nothing
    // changes.
    if (ableCurCnt <= 0) return;
    --ableCurCnt;
    Save();
}

void TimerData::ClearAbleCnt() {
    ableCurCnt = ableTotalCnt;
    Save();
}

void TimerData::ResetTimer() { endTime = now_() + static_cast<double>(timeTotal); }

// Replaces the counts in memory without saving them; they reach the preferences with the next Used
// or ClearAbleCnt that saves.
void TimerData::SetLegacyAdsAbleCnt(int32_t open, int32_t total, bool usesTimer) {
    ableCurCnt = open;
    ableTotalCnt = total;
    usingTimer = usesTimer;
}

void TimerData::Update(int64_t remain, int64_t total) {
    timeRemain = remain;
    timeTotal = total;
    // A remainder of zero leaves the old end time in place, so a cool-down that has ended stays
    // ended and one still running by the local clock runs out.
    if (remain >= 1) endTime = now_() + static_cast<double>(remain);
}

void TimerData::Save() const {
    engine::Preferences::SetInt(PreferenceKey(adsId), ableCurCnt);
    if (!engine::Preferences::Save()) Log::Warning("[AdsDataMgr] The preferences could not be saved.");
}

// ---- settings -------------------------------------------------------------

std::string AdsBackendSettings::DefaultUrl(const std::string& serverUrl) {
    // The search for the path starts three characters past the scheme's colon, so the two slashes
    // after it are not taken for the path. For a server at host:8080/api everything after the
    // first slash following the port is cut before "adsbackend/" is added; with no path a slash is
    // added first.
    const auto scheme = serverUrl.find("://");
    const auto path = scheme == std::string::npos ? std::string::npos : serverUrl.find('/', scheme + 3);
    return (path == std::string::npos ? serverUrl + "/" : serverUrl.substr(0, path + 1)) + "adsbackend/";
}

AdsBackendSettings AdsBackendSettings::Load() {
    AdsBackendSettings s;
    // The defaults go in before anything is read, so each early return below still gives usable
    // addresses.
    s.liveUrl = s.devUrl = DefaultUrl(BuildSet::ServerURL);
    auto asset = engine::Settings::Load("Ads");
    if (!asset || !asset->is_object() || !asset->contains("ads_backend")) return s;
    const auto& b = (*asset)["ads_backend"];
    auto text = [&](const char* key, std::string& into) {
        if (!b.contains(key)) return;
        const auto& v = b[key];
        // The prefix test comes first and fails on an empty string, so back() is not reached with
        // one. The closing slash is required of a setting because the default address ends in one
        // too.
        if (v.is_string() && v.get<std::string>().rfind("https://", 0) == 0 && v.get<std::string>().back() == '/')
            into = v.get<std::string>();
        else
            Log::Error(std::string("[Ads] Setting ads_backend.") + key +
                       " is not an https address ending in \"/\"; its default holds.");
    };
    // Must come before the first use of `text`, which looks up members of `b` as an object.
    if (!b.is_object()) {
        Log::Error("[Ads] Setting ads_backend is not an object; the defaults hold.");
        return s;
    }
    text("live_url", s.liveUrl);
    text("dev_url", s.devUrl);
    if (b.contains("timeout_seconds")) {
        if (b["timeout_seconds"].is_number() && b["timeout_seconds"].get<double>() > 0)
            s.timeoutSeconds = b["timeout_seconds"].get<double>();
        else
            Log::Error("[Ads] Setting ads_backend.timeout_seconds is not a positive number; its default holds.");
    }
    return s;
}

// ---- AdsDataMgr -----------------------------------------------------------

AdsDataMgr::AdsDataMgr(PartsProvider parts, AdsBackendSettings settings, std::string caFile)
    : provider_(std::move(parts)), settings_(std::move(settings)), caFile_(std::move(caFile)) {}

// Checks everything before storing anything: a throw leaves the earlier state and `wired_`
// unchanged, so a later Initialize tries again.
void AdsDataMgr::Wire(AdsDataParts parts) {
    if (!parts.http.lock()) throw AdsDataParts::Missing("HTTP client");
    if (!parts.pool.lock()) throw AdsDataParts::Missing("ad pool manager");
    if (!parts.now) throw AdsDataParts::Missing("clock");
    if (!parts.level) throw AdsDataParts::Missing("player's level");
    if (!parts.playCount || !parts.playStart || !parts.resetPlayCounters)
        throw AdsDataParts::Missing("interstitial counters");
    parts_ = std::move(parts);
    wired_ = true;
}

void AdsDataMgr::Initialize() {
    // Runs once; Init and Request_AdsInfo call it too, so they work whichever comes first. Without
    // a provider the parts are empty and Wire throws for the HTTP client.
    if (!wired_) Wire(provider_ ? provider_() : AdsDataParts{});
}

// Built anew for each use, so an info request follows the server type of the latest Init.
VoxtelAdsSDK::Endpoint AdsDataMgr::Endpoint() const {
    return {serverType_ == VoxtelAdsSDK::ServerType::Live ? settings_.liveUrl : settings_.devUrl, caFile_,
            settings_.timeoutSeconds, parts_.http};
}

void AdsDataMgr::Init(std::string uid, VoxtelAdsSDK::GameType game, VoxtelAdsSDK::ServerType server,
                      VoxtelAdsSDK::UserType user) {
    Initialize();
    serverType_ = server;
    context_ = VoxtelAdsSDK::Context(std::move(uid), game, server, user);
    // One claim client for the process; it keeps the identity of the first Init.
    if (!adRewardRequest) adRewardRequest = std::make_unique<VoxtelAdsSDK::AdRewardRequest>(Endpoint(), context_);
}

void AdsDataMgr::SetMRECTerms(int isOn, int minLevel) {
    // Just the value 1 switches MREC ads on; 0, 2 and negative values switch them off.
    IsMRECAvailable = isOn == 1;
    LimitMRECLevel = minLevel;
}

void AdsDataMgr::Request_AdsInfo(std::function<void()> callback) {
    Initialize();
    // A weak pointer, so a request under way does not keep the manager alive.
    std::weak_ptr<AdsDataMgr> weak = weak_from_this();
    VoxtelAdsSDK::AdInfoRequest::Send(
        Endpoint(), context_, [weak, callback](bool ok, std::optional<AdsResJson::AdsResData> data) {
            auto self = weak.lock();
            if (!self) return;
            if (ok && data) {
                // Stored before Apply runs, and both before the callback and the event, so
                // listeners find the new items and timers in place. On failure both still run,
                // over the earlier answer.
                self->adsData_ = std::move(data);
                self->Apply(*self->adsData_);
            } else {
                Log::Error("AdsDataMgr / Request_AdsInfo / Failed to request");
            }
            if (callback) callback();
            self->OnAdsDataUpdated.Raise();
        });
}

void AdsDataMgr::Apply(const AdsResJson::AdsResData& data) {
    // An empty answer leaves the registered units and the timers as they are, but it has already
    // replaced the stored answer, so IsEnableResData turns false.
    if (data.Items.empty()) return;
    auto pool = parts_.pool.lock();
    for (const auto& [key, item] : data.Items) {
        // An inactive item is passed over whole: no unit is registered and its timer, if there is
        // one, gets no new terms.
        if (!item.info.Active) continue;
        int id = 0;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
        // The whole key must be a number. For "12a" from_chars reads 12 and stops at the "a", so
        // the end test rejects the key.
        if (ec != std::errc() || end != key.data() + key.size()) {
            Log::Error("AdsDataMgr / Update_AdsObjPool / Failed to parse, Key: " + key);
            continue;
        }
        AdType kind = AdType::None;
        const std::string& type = item.info.Type_1_8_0;
        if (type == "inter") kind = AdType::Interstitial;
        else if (type == "reward") kind = AdType::Reward;
        else if (type == "banner") kind = AdType::Banner;
        else if (type == "mrec") kind = AdType::MREC;
        else Log::Error("AdsDataMgr / Update_AdsObjePool / Not Found Ads Type: " + type);
        if (pool)
            pool->Register(id, kind,
                           AdUnitInfo{item.info.IdAosUnitForVoxtelMax, item.info.IdAmazonUnitForVoxtelMax,
                                      item.info.IdIosUnitForVoxtelMax});
        const int64_t remain = item.conditions.TimeRemain, total = item.conditions.TimeTotal;
        // A known timer takes the new terms and keeps its open count. A new one is made only for
        // an item with a cool-down, with a total of 1; an item without a timer counts as open in
        // IsActivedAds.
        if (auto it = _timerData_Dic.find(id); it != _timerData_Dic.end()) {
            it->second.Update(remain, total);
        } else if (total > 0) {
            _timerData_Dic.emplace(id, TimerData(id, remain, total, 1, parts_.now));
        }
    }
}

// The pointer leads into the stored answer and is valid until the next successful Request_AdsInfo
// replaces it. Null means no answer yet or no such key.
const AdsResJson::Item* AdsDataMgr::GetAdsItem(const std::string& id) const {
    if (!adsData_) return nullptr;
    for (const auto& [key, item] : adsData_->Items)
        if (key == id) return &item;
    return nullptr;
}

std::vector<AdsResJson::Reward> AdsDataMgr::GetAdsRewardList(int adsId) const {
    const auto* item = GetAdsItem(std::to_string(adsId));
    return item ? item->Rewards : std::vector<AdsResJson::Reward>{};
}

std::optional<AdsResJson::Reward> AdsDataMgr::GetAdsRewardData(int adsId) const {
    const auto* item = GetAdsItem(std::to_string(adsId));
    if (!item || item->Rewards.empty()) return std::nullopt;
    return item->Rewards.front();
}

int AdsDataMgr::GetAdsRewardCnt(int adsId) const {
    // Adds up the quantities of all rewards, whatever they are: 2 of one and 3 of another give 5.
    // The sum is kept in 64 bits so that it can pass the range of int before it is clamped.
    int64_t sum = 0;
    for (const auto& r : GetAdsRewardList(adsId)) sum += r.Quantity;
    // The port counts in int: a backend total past its range is clamped.
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Null when the item has no timer. The pointer outlasts later answers, since timers are added to
// the map but not removed and a map does not move its elements.
TimerData* AdsDataMgr::GetTimeData(int adsId) {
    auto it = _timerData_Dic.find(adsId);
    return it == _timerData_Dic.end() ? nullptr : &it->second;
}

bool AdsDataMgr::IsActivedAds(int adsId) const {
    auto it = _timerData_Dic.find(adsId);
    // No timer means no limit. The call may raise the timer's open count, which is why the map is
    // mutable in this const method.
    return it == _timerData_Dic.end() || it->second.IsCheckAbleEvent();
}

void AdsDataMgr::Request_AdsRewad(int adsId, RewardCallback callback) {
    // Wraps the callback so the paths below need no test for an empty one.
    auto run = [callback](bool ok, int id, std::vector<AdsResJson::Reward> rewards) {
        if (callback) callback(ok, id, std::move(rewards));
    };
    // Both refusals call back with false before this method returns: no item for the id, or no
    // Init yet and so no claim client.
    const auto* item = GetAdsItem(std::to_string(adsId));
    if (!item || !adRewardRequest) {
        if (!item) Log::Warning("[AdsDataMgr] No ads-backend item for ad event " + std::to_string(adsId) + ": no claim.");
        else Log::Error("[AdsDataMgr] A reward was claimed before the player was identified to the ads backend.");
        return run(false, adsId, {});
    }
    std::weak_ptr<AdsDataMgr> weak = weak_from_this();
    // Copied now because the refresh after the claim replaces the stored answer; the caller must
    // receive the rewards that were claimed, not those of the newer answer.
    std::vector<AdsResJson::Reward> rewards = item->Rewards;
    adRewardRequest->Send(item, [weak, adsId, run, rewards](bool ok) {
        auto self = weak.lock();
        if (!self) return run(ok, adsId, rewards);
        if (auto* timer = self->GetTimeData(adsId)) timer->Used();
        // The caller hears of the claim after the refresh has ended. `ok` is the claim's own
        // result, captured here, so a failed refresh does not change it.
        self->Request_AdsInfo([run, ok, adsId, rewards] { run(ok, adsId, rewards); });
    });
}

void AdsDataMgr::RequestAdsReward(int adsEventId, std::function<void(bool granted)> done) {
    Request_AdsRewad(adsEventId, [done](bool ok, int, std::vector<AdsResJson::Reward>) {
        if (done) done(ok);
    });
}

// Sets the counts by hand and makes a timer if there is none. Nothing is saved here. With 2 open
// and `usingTimer` false, the end time is ignored and the ad stays open until Used has run twice.
void AdsDataMgr::SetLegacyAdsTotalAbleCnt(int adsId, int32_t open, int32_t total, bool usingTimer) {
    auto it = _timerData_Dic.find(adsId);
    if (it == _timerData_Dic.end())
        it = _timerData_Dic.emplace(adsId, TimerData(adsId, 0, std::numeric_limits<int32_t>::max(), 1, parts_.now)).first;
    it->second.usingTimer = usingTimer;
    it->second.ableTotalCnt = total;
    it->second.ableCurCnt = open;
}

void AdsDataMgr::ClearAbleCntAll() {
    // Each timer saves itself, so the preferences are written once per timer.
    for (auto& [id, timer] : _timerData_Dic) timer.ClearAbleCnt();
}

bool AdsDataMgr::IsEnableBannerAd() const {
    // The force switch comes ahead of every other test in this rule and in the four that follow.
    if (isForceAd) return true;
    auto pool = parts_.pool.lock();
    if (pool && pool->IsShowingFullScreenAds()) return false;
    // The limit is exclusive. With `isLimitLv` at its default, level 5 gets no banner and level 6
    // follows the availability flag.
    return Level() > LIMIT_AD_BANNER ? IsAdAvailableFlag : !isLimitLv;
}

bool AdsDataMgr::IsEnableRewardAd() const {
    if (isForceAd) return true;
    // Past the limit, reward ads depend on the backend's items and not on the availability flag.
    return Level() > LIMIT_AD_REWARD ? IsEnableResData() : !isLimitLv;
}

bool AdsDataMgr::IsEnableInterstitialAd() const {
    if (isForceAd) return true;
    // An empty `playCount` means Wire has not run. Wire demands the clock and the other counters
    // along with it, so they are called below without tests of their own.
    if (!IsAdAvailableFlag || !IsEnableResData() || !parts_.playCount) return false;
    const int level = Level();
    for (const auto& row : _conditionArray) {
        // The first row below the player's level decides and later rows are not read, so the order
        // of the rows matters. With rows for levels 20 and 5 in that order, level 30 uses the
        // first and level 10 the second.
        if (row.user_level >= level) continue;
        const auto start = parts_.playStart();
        const auto now = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(parts_.now())));
        // The smallest time point stands for a start that was not recorded. It counts as no time
        // passed, and subtracting it from the present would overflow.
        const int64_t passed =
            start == std::chrono::system_clock::time_point::min()
                ? 0
                : std::chrono::duration_cast<std::chrono::seconds>(now - start).count();
        // Either condition is enough. With a row of 3 plays and 180 seconds, one play after 200
        // seconds allows the ad, and so do three plays after 10 seconds.
        return parts_.playCount() >= row.play_count || passed >= row.passed_time;
    }
    return false;
}

bool AdsDataMgr::IsEnableInterstitialAdInGameQuit() const {
    if (isForceAd) return true;
    if (!IsAdAvailableFlag || !IsEnableResData()) return false;
    // The rows and counters play no part when the player quits a level. With the limit on, the ad
    // starts at level 6; with it off, at any level.
    return isLimitLv ? Level() > LIMIT_AD_INTERSTITIAL : true;
}

bool AdsDataMgr::IsEnableMRECAd() const {
    if (isForceAd) return true;
    if (!IsMRECAvailable) return false;
    // The level from the game info is exclusive as well: with 10 set and the limit on, level 10
    // gets no MREC ad and level 11 follows the availability flag.
    return Level() > LimitMRECLevel ? IsAdAvailableFlag : !isLimitLv;
}

void AdsDataMgr::ResetConditionInterstitialAds() {
    // Before Wire has run there are no counters, and the call does nothing.
    if (parts_.resetPlayCounters) parts_.resetPlayCounters();
}

}  // namespace FZ2
