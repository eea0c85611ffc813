#pragma once
// The rewarded-ad offers: when the game offers a reward for watching a
// rewarded ad, and the offer's road (the offer popup, the ad, the reward
// claim with its grant on this device, the result popup). One rule object
// per offer, keyed by ad-event id, built from the ids the ads backend
// registered in this run; the rules read the player counters kept here.
//
//   if (offers->CheckCondition(AdsEventType::WORLDMAP_FREE_ITEM))
//       offers->ShowAdPopup(AdsEventType::WORLDMAP_FREE_ITEM, [] { /* the screen goes on */ });
//
// Faults it guards against:
//   - a reward is granted on this device only when the ads backend accepted
//     the claim (RequestReward's `granted`); a refused claim grants nothing;
//   - an ad that failed is reported to the offer as a failure, an ad the
//     player closed early as a cancel (the fail callback's `canceled`);
//   - reward entries of an odd kind or item id are logged and skipped, the
//     honey balance is left alone when it does not read as a number;
//   - the game server's limited terms are read field by field: an entry
//     without a whole reward_id is left out with a log line.
//
// Collaborators (OfferRulesParts, taken once when the registry initialises
// it): the ad configuration, the pool manager, the connectivity service,
// the popups and the clock are required (Missing is thrown without one);
// the event bus is optional (one Warning).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/game/AdsDataMgr.h"
#include "app/popups/PopupType.h"
#include "app/ports/AdService.h"
#include "app/registry/LifecycleHooks.h"
#include "app/registry/Wiring.h"
#include "level/services/NeighbourServices.h"
#include "map/flow/LevelFlowPorts.h"

class PopupManager;

namespace FZ2 {

class AdsPoolMgr;
class IRVManager;
namespace GameEvent {
class IAnalyticsEvent;
}

// The payload an offer popup is opened with.
struct AdPopupPayload {
    AdsEventType AdType = AdsEventType::NONE;
    ::PopupType PopupType = ::PopupType::None;
    std::function<void()> CloseCallback;  // may be empty: what the opening screen does next
    static const AdPopupPayload* From(const std::any& argument) { return std::any_cast<AdPopupPayload>(&argument); }
};

// The game server's reward ids of the limited offers.
enum class LegacyAdRewardType : int32_t {
    None = 0,
    HeartZero = 1,
    LevelFaild_Newbie = 2,
    LevelFaild_7days = 3,
    LevelFaild_14days = 4,
    LevelFaild_21days = 5,
    ForceShowUp = 6,
    SurpriseGift = 7,
    PrettyPlease = 8,
    Fugitive = 9,
    RetrySpin = 10,
};

// One limited term of the game info's ad_reward.user_reward.
struct ADRewardItem {
    std::string reward_id;
    std::string condition;  // "count", "time" or "unlimited"
    int32_t condition_cnt = 0;
    int32_t leftCount = 0;
};

struct OfferRulesParts {
    std::weak_ptr<AdsDataMgr> data;            // required
    std::weak_ptr<AdsPoolMgr> pool;            // required
    std::weak_ptr<IRVManager> connectivity;    // required
    std::weak_ptr<PopupManager> popups;        // required
    std::function<double()> now;               // required: wall clock, seconds
    std::function<void(const GameEvent::IAnalyticsEvent&)> fire;  // optional: the event bus
};

class ADConditionManager;

// One offer's rule. The base test: the backend item is available, the
// frontier level is high enough and the payer rule passes.
class ADConditionBase {
public:
    enum class PaidUserConditionType : int32_t { Everyone = 0, ForNotPaidUser = 1, ForPaidUser = 2 };
    using Rewards = std::vector<AdsResJson::Reward>;

    ADConditionBase(AdsEventType id, ADConditionManager& manager, LegacyAdRewardType legacy, PopupType popup,
                    PopupType resultPopup);
    virtual ~ADConditionBase() = default;

    virtual void ShowAdPopup(std::function<void()> closeCallback);
    virtual bool CheckConditions();
    virtual bool ConditionCheckLevelClear();
    virtual bool CheckPaidUserCondition();
    // Grants the claimed rewards on this device.
    virtual void ProvideReward(const Rewards* list);

    // Plays the ad; `success` runs when it was watched, `fail(canceled)` otherwise.
    bool ShowRewardAd(std::function<void()> success, std::function<void(bool canceled)> fail);
    // Claims the reward; grants it when the claim was accepted; then `done`.
    void RequestReward(std::function<void(bool granted, const Rewards* list)> done);
    bool ShowResultPopup(std::function<void()> closeCallback);
    LegacyAdRewardType GetLegacyRewardId() const { return _legacyRewardId; }
    void MarkAsShown() { _exposedToPlayerThisSession = true; }
    bool IsShown() const { return _exposedToPlayerThisSession; }
    PopupType OfferPopup() const { return _popupType; }
    PopupType ResultPopup() const { return _resultPopupType; }

    const AdsEventType AdsId;

protected:
    ADConditionManager& _adConditionManager;
    int32_t _minLevelCondition = 0;
    PaidUserConditionType _paidUserConditionType = PaidUserConditionType::Everyone;
    LegacyAdRewardType _legacyRewardId;
    bool _exposedToPlayerThisSession = false;
    PopupType _popupType;
    PopupType _resultPopupType;
};

class ADConditionManager : public IAdOfferRules, public IADConditionManager, public Ports::IAdOffers,
                           public Voxtel::IInitializable, public std::enable_shared_from_this<ADConditionManager> {
public:
    using PartsProvider = std::function<OfferRulesParts()>;
    using Rewards = ADConditionBase::Rewards;

    explicit ADConditionManager(PartsProvider parts) : provider_(std::move(parts)) {}
    void Initialize() override;
    // Tests hand the parts over directly.
    void Wire(OfferRulesParts parts);

    // The game-info answer's player state (when it carries ad_reward).
    void InitializeGameInfo(const nlohmann::ordered_json& gameInfo);
    // Builds the rules from the ids the ads backend registered.
    void InitializeConditions();
    void UpdateGameResult(bool isClearLevel, int level) override;

    bool CheckCondition(AdsEventType id);
    bool CheckCondition(int adsEventType) override { return CheckCondition(static_cast<AdsEventType>(adsEventType)); }
    void ShowAdPopup(AdsEventType id, std::function<void()> closeCallback);
    void ShowAdPopup(int adsEventType, std::function<void()> closeStep) override {
        ShowAdPopup(static_cast<AdsEventType>(adsEventType), std::move(closeStep));
    }
    bool ShowRewardAd(AdsEventType id, std::function<void()> success, std::function<void(bool canceled)> fail);
    // Not online or no rule: nothing, and `done` is not called.
    void RequestReward(AdsEventType id, std::function<void(bool granted, const Rewards* list)> done);
    bool ShowResultPopup(AdsEventType id, std::function<void()> closeCallback);
    LegacyAdRewardType GetLegacyRewardId(AdsEventType id);
    // Ports::IAdOffers (the store's screens). Its claim always answers: at
    // once with false when offline or without the rule.
    bool ShowRewardAd(int adsEventId, std::function<void()> watched, std::function<void(bool canceled)> failed) override {
        return ShowRewardAd(static_cast<AdsEventType>(adsEventId), std::move(watched), std::move(failed));
    }
    void RequestReward(int adsEventId, std::function<void(bool granted)> done) override;
    int GetLegacyRewardId(int adsEventId) override {
        return static_cast<int>(GetLegacyRewardId(static_cast<AdsEventType>(adsEventId)));
    }
    void MarkAsShown(AdsEventType id);
    void SetPaidUser() { IsPaidUser = true; }
    bool ValidateLevelFailPopup(int days) const { return _daysSinceUserRegistration >= days; }
    bool HasRule(AdsEventType id) const { return _conditions.count(id) != 0; }
    ADConditionBase* Rule(AdsEventType id);
    int DaysSinceRegistration() const { return _daysSinceUserRegistration; }
    // The welcome-back gift is due (the game info's welcome = 1, until taken).
    static bool IsWelcomeBack();
    static void ClearWelcomeBack();

    // The base grant of a reward list (the item kinds of the ads backend).
    static void Grant(const Rewards& list);
    // "2 Tokens", "Rainbow Bubble x1", ...: what a list gives, a line each.
    static std::string DescribeRewards(const Rewards& list);
    // What the last granted claim gave (the result popup shows it).
    std::string LastRewardText;

    int32_t StraightLevelClearCounter = 0;
    int32_t LatestLevelFailCounter = 0;
    int32_t ClearedLevel = 0;
    bool HasEverWatched = false;
    bool IsFailedLastTime = false;
    bool IsPaidUser = false;
    int32_t TotalPlayCountThisSession = 0;

    // For the rules.
    bool IsOnline() const;
    std::shared_ptr<AdsDataMgr> Data() const { return parts_.data.lock(); }
    std::shared_ptr<AdsPoolMgr> Pool() const { return parts_.pool.lock(); }
    std::shared_ptr<PopupManager> Popups() const { return parts_.popups.lock(); }
    void Fire(const GameEvent::IAnalyticsEvent& event) const;

private:
    void WireFromProvider();
    std::unique_ptr<ADConditionBase> MakeRule(AdsEventType id);

    PartsProvider provider_;
    OfferRulesParts parts_;
    bool wired_ = false;
    double _userRegistrationDate = 0;  // wall-clock seconds
    int32_t _daysSinceUserRegistration = 0;
    std::map<AdsEventType, std::unique_ptr<ADConditionBase>> _conditions;
    std::optional<std::map<LegacyAdRewardType, ADRewardItem>> _legacyRewards;
};

// A registration date of the game info ("2026-12-01 10:00:00", "2026-12-01"
// or Unix seconds) as wall-clock seconds; nullopt when it reads as none.
std::optional<double> ParseRegistrationDate(const std::string& text);

}  // namespace FZ2
