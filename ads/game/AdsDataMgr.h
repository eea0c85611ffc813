#pragma once
// The ad configuration: what decides whether an ad may appear, and the
// reward claims. It holds the ad terms of the game-info answer (whether the
// player sees ads at all, the interstitial and MREC terms), the ads
// backend's last answer (this player's items keyed by ad-event id: units,
// cool-down terms, rewards) and one cool-down timer per item that has one,
// whose open-claim count is kept in the preferences
// ("Timer_AdsId_<id>_Key") across restarts. It answers the ad rules
// (Ports::IAdRules), registers the active items' units with the pool
// manager and claims rewards from the backend.
//
//   mgr->Init(uid, GameType::Frimpo2, ServerType::Live, UserType::Guest);
//   mgr->Request_AdsInfo([] { ... });           // the answer arrived (or failed)
//   mgr->Request_AdsRewad(AdsEventType::HONEY_SHOP, [](bool ok, int id, auto rewards) { if (ok) Grant(rewards); });
//
// Faults it guards against:
//   - a claim's success is the backend's own answer: the caller grants on
//     it alone (RequestAdsReward's `granted`), never on the refresh after;
//   - a failed or damaged answer keeps the earlier one (logged); keys that
//     are not ad-event ids, unknown kinds and items with no unit are logged
//     and left out;
//   - every claim ends with exactly one callback, also when the refresh
//     after it fails.
//
// Collaborators (AdsDataParts, taken once when the registry initialises
// it): the HTTP client, the pool manager, the clock and the player's level
// are required (Missing is thrown without them).
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/backend/AdsBackendClient.h"
#include "app/ports/AdService.h"
#include "app/registry/LifecycleHooks.h"
#include "engine/core/Event.h"

namespace FZ2 {

class AdsPoolMgr;

// The ad-event ids; the backend keys its items by their decimal text.
enum class AdsEventType : int32_t {
    NONE = -1,
    INTERSTITIAL = 0,
    LEVEL_CLEAR = 1,
    LEVEL_FAIL = 2,
    DAILY_SPIN = 3,
    HONEY_SHOP = 4,
    TOKEN_SHOP = 5,
    MOVE_ITEM = 6,
    INGAME_ITEMS = 7,
    SETTING = 8,
    NOTICE = 9,
    TOKEN_STORE = 10,
    MESSAGE_CENTER = 11,
    RETRY_SPIN_BANNER = 12,
    LIFE_SHOP = 13,
    LEVEL_FAIL_FREE_ITEM = 14,
    LEVEL_FAIL_SURPRISE_GIFT = 15,
    DONT_LEAVE_NEWBIE_GIFT = 16,
    WORLDMAP_FREE_ITEM = 17,
    PRETTY_PLEASE_WATCH = 18,
    WELCOME_BACK = 19,
    RETRY_SPIN = 20,
    RESET_TOKEN_SHOP_TIMER = 21,
    UPDATE = 22,
    COMPLETE = 23,
    FAIL = 24,
    LEVEL_START = 25,
    LEVEL_END = 26,
    INGAME = 27,
    HONEYBOOST = 28,
};
// "WORLDMAP_FREE_ITEM" and so on; "" for other values.
const char* AdsEventTypeName(AdsEventType id);

// The cool-down and open-claim count of one item.
class TimerData {
public:
    using Clock = std::function<double()>;  // wall clock, seconds
    TimerData(int adsId, int64_t remain, int64_t total, int32_t totalCount, Clock now);

    // The key of its open count in the preferences.
    static std::string PreferenceKey(int adsId);
    // Open when the cool-down has ended (that opens one more claim, in
    // memory) or while claims stay open.
    bool IsCheckAbleEvent();
    // One claim used (saved).
    void Used();
    // Every claim open again (saved).
    void ClearAbleCnt();
    void ResetTimer();
    void SetLegacyAdsAbleCnt(int32_t open, int32_t total, bool usesTimer);
    // The backend's newer terms.
    void Update(int64_t remain, int64_t total);

    int adsId;
    int64_t timeTotal;
    int64_t timeRemain;
    double endTime;  // wall-clock seconds
    int32_t ableTotalCnt;
    int32_t ableCurCnt;
    bool usingTimer = true;

private:
    void Save() const;
    Clock now_;
};

// One interstitial terms row of the game info.
struct InterstitialTerms {
    int32_t user_level = 0;
    int32_t play_count = 0;
    int32_t passed_time = 0;  // seconds
};

struct AdsDataParts {
    std::weak_ptr<engine::HttpClient> http;  // required
    std::weak_ptr<AdsPoolMgr> pool;          // required
    std::function<double()> now;             // required: wall clock, seconds
    std::function<int()> level;              // required: the player's level
    // The interstitial counters: plays since the last reset and when it was.
    std::function<int()> playCount;                                       // required
    std::function<std::chrono::system_clock::time_point()> playStart;     // required
    std::function<void()> resetPlayCounters;                              // required

    class Missing : public std::logic_error {
    public:
        explicit Missing(const std::string& what) : std::logic_error("AdsDataMgr is built without its " + what) {}
    };
};

// Where the ads backend is (the "ads_backend" member of the "Ads" settings).
// Without a setting, both addresses are "adsbackend/" on the game server's
// host (BuildSet::ServerURL), where the stand-in answers.
struct AdsBackendSettings {
    std::string liveUrl;
    std::string devUrl;
    double timeoutSeconds = 20.0;
    static AdsBackendSettings Load();
    // "https://host:port/adsbackend/" of a server address.
    static std::string DefaultUrl(const std::string& serverUrl);
};

class AdsDataMgr : public Ports::IAdRules, public Voxtel::IInitializable, public std::enable_shared_from_this<AdsDataMgr> {
public:
    using PartsProvider = std::function<AdsDataParts()>;
    using RewardCallback = std::function<void(bool success, int adsId, std::vector<AdsResJson::Reward> rewards)>;
    static constexpr int LIMIT_AD_BANNER = 5;
    static constexpr int LIMIT_AD_REWARD = 5;
    static constexpr int LIMIT_AD_INTERSTITIAL = 5;

    AdsDataMgr(PartsProvider parts, AdsBackendSettings settings, std::string caFile);
    void Initialize() override;

    void Init(std::string uid, VoxtelAdsSDK::GameType game, VoxtelAdsSDK::ServerType server, VoxtelAdsSDK::UserType user);
    void Request_AdsInfo(std::function<void()> callback = nullptr);
    void SetAdAvailable(bool available) { IsAdAvailableFlag = available; }
    void SetInterstitialTerms(std::vector<InterstitialTerms> rows) { _conditionArray = std::move(rows); }
    void SetMRECTerms(int isOn, int minLevel);

    const AdsResJson::Item* GetAdsItem(const std::string& id) const;
    std::vector<AdsResJson::Reward> GetAdsRewardList(int adsId) const;
    std::optional<AdsResJson::Reward> GetAdsRewardData(int adsId) const;
    TimerData* GetTimeData(int adsId);
    void Request_AdsRewad(int adsId, RewardCallback callback);
    void SetLegacyAdsTotalAbleCnt(int adsId, int32_t open, int32_t total, bool usingTimer);
    void ClearAbleCntAll();
    bool IsEnableResData() const { return adsData_ && !adsData_->Items.empty(); }

    // The ad rules.
    bool IsAdAvailable() const override { return IsAdAvailableFlag; }
    bool IsActivedAds(int adsEventId) const override;
    bool IsEnableBannerAd() const override;
    bool IsEnableRewardAd() const override;
    bool IsEnableInterstitialAd() const override;
    bool IsEnableInterstitialAdInGameQuit() const override;
    bool IsEnableMRECAd() const override;
    void ResetConditionInterstitialAds() override;
    void RequestAdsReward(int adsEventId, std::function<void(bool granted)> done) override;
    int GetAdsRewardCnt(int adsEventId) const override;

    engine::Event<> OnAdsDataUpdated;
    int32_t LimitMRECLevel = 0;
    bool IsMRECAvailable = false;
    bool IsAdAvailableFlag = false;
    bool isLimitLv = true;
    bool isForceAd = false;

    const std::optional<AdsResJson::AdsResData>& AdsData() const { return adsData_; }
    const VoxtelAdsSDK::Context& CurrentContext() const { return context_; }

private:
    void Wire(AdsDataParts parts);
    void Apply(const AdsResJson::AdsResData& data);
    VoxtelAdsSDK::Endpoint Endpoint() const;
    int Level() const { return parts_.level ? parts_.level() : 0; }

    PartsProvider provider_;
    AdsBackendSettings settings_;
    std::string caFile_;
    AdsDataParts parts_;
    bool wired_ = false;
    std::optional<AdsResJson::AdsResData> adsData_;
    std::unique_ptr<VoxtelAdsSDK::AdRewardRequest> adRewardRequest;
    VoxtelAdsSDK::Context context_;
    VoxtelAdsSDK::ServerType serverType_ = VoxtelAdsSDK::ServerType::Live;
    // Mutable: an able test may open a claim whose cool-down has ended.
    mutable std::map<int, TimerData> _timerData_Dic;
    std::vector<InterstitialTerms> _conditionArray;
};

}  // namespace FZ2
