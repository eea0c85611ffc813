/*
 * Decides which rewarded-ad offers a player can get, shows their popups and ads, and pays the
 * rewards. InitializeGameInfo reads the payer flag, the frontier level, the account age and the
 * limited terms; InitializeConditions has to follow it, since it builds one rule per ad id from
 * those values. UpdateGameResult then maintains the counters that the rules read. Checking,
 * showing and claiming look up the rule by id and need a connection, while ads and claims answer
 * later through callbacks. An accepted claim ends in Grant, which edits the saved player records,
 * or in the level-fail rule's own booster.
 */
#include "ads/game/offers/ADConditionManager.h"

#include <cmath>
#include <ctime>
#include <iomanip>
#include <limits>
#include <sstream>

#include "ads/game/AdsPoolMgr.h"
#include "app/popups/PopupManager.h"
#include "app/state/IRVManager.h"
#include "app/util/Log.h"
#include "data/records/TableValues.h"
#include "data/store/LocalDataManager.h"
#include "level/services/LevelEvents.h"
#include "net/login/c_data.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;
using Tarnwick::LocalData::TryParseInt;
using Voxtel::Util::Log;
using Popup = ::PopupType;

namespace {

// The rules of the offers. Only CheckConditions differs (and the level-fail
// grant); popups, minimum level and payer rule are set by each constructor.
class ADConditionHeartZero : public ADConditionBase {
public:
    ADConditionHeartZero(AdsEventType id, ADConditionManager& m, LegacyAdRewardType legacy)
        : ADConditionBase(id, m, legacy, Popup::None, Popup::None) {}
    // Doesn't call the base check, so neither the active flag in the ad configuration nor a
    // minimum level matters here. A player at 0 hearts who still has unlimited time left doesn't
    // qualify.
    bool CheckConditions() override {
        auto info = LocalDataManager::Load_LOCAL_INFO();
        return CheckPaidUserCondition() && info && info->heart_unlimited_time <= 0 && info->heart <= 0;
    }
};

// Offered after repeated losses at the frontier level. The constructor's legacy id, chosen by
// account age in MakeRule, decides which booster is paid.
class ADConditionLevelFail : public ADConditionBase {
public:
    ADConditionLevelFail(AdsEventType id, ADConditionManager& m, LegacyAdRewardType legacy, Popup popup, Popup result)
        : ADConditionBase(id, m, legacy, popup, result) {
        _minLevelCondition = 10;
    }
    bool CheckConditions() override {
        auto info = LocalDataManager::Load_LOCAL_INFO();
        // The counter passes 2 at the third loss on the frontier level, and a win there sets it
        // back to 0. A player with exactly 0 hearts is left to ADConditionHeartZero.
        return _adConditionManager.LatestLevelFailCounter > 2 && info && info->heart != 0 &&
               ADConditionBase::CheckConditions();
    }
    // The offer's own booster, whatever the backend's list holds.
    void ProvideReward(const Rewards*) override {
        auto info = LocalDataManager::Load_LOCAL_INFO();
        if (!info) return;
        const auto legacy = _legacyRewardId;
        // The two younger account groups get the booster in item_2, the two older ones the booster
        // in item_1. The texts match what DescribeRewards gives for items 7 and 9, which Grant
        // books to the same two fields.
        if (legacy == LegacyAdRewardType::LevelFaild_Newbie || legacy == LegacyAdRewardType::LevelFaild_7days) {
            info->item_2 += 1;
            _adConditionManager.LastRewardText = "Long Guide Line x1";
        } else if (legacy == LegacyAdRewardType::LevelFaild_14days || legacy == LegacyAdRewardType::LevelFaild_21days) {
            info->item_1 += 1;
            _adConditionManager.LastRewardText = "Rainbow Bubble x1";
        }
        LocalDataManager::Save_LOCAL_INFO(info, true);
    }
};

// For non-payers who have never watched an ad and have just lost at the frontier level. MakeRule
// creates it only from day 7 after registration.
class ADConditionSurpriseFreeGift : public ADConditionBase {
public:
    ADConditionSurpriseFreeGift(AdsEventType id, ADConditionManager& m, LegacyAdRewardType legacy)
        : ADConditionBase(id, m, legacy, Popup::AD_SurpriseFreeGift, Popup::AD_SurpriseFreeGiftResult) {
        _paidUserConditionType = PaidUserConditionType::ForNotPaidUser;
    }
    bool CheckConditions() override {
        const auto& m = _adConditionManager;
        return !_exposedToPlayerThisSession && !m.HasEverWatched && m.IsFailedLastTime && ADConditionBase::CheckConditions();
    }
};

// For non-payers in their first days: MakeRule creates it up to and including day 7.
class ADConditionFugitive : public ADConditionBase {
public:
    ADConditionFugitive(AdsEventType id, ADConditionManager& m, LegacyAdRewardType legacy)
        : ADConditionBase(id, m, legacy, Popup::AD_WaitDontLeave, Popup::AD_WaitDontLeaveResult) {
        _minLevelCondition = 10;
        _paidUserConditionType = PaidUserConditionType::ForNotPaidUser;
    }
    bool CheckConditions() override {
        auto info = LocalDataManager::Load_LOCAL_INFO();
        // Replays count towards the three plays, because UpdateGameResult raises that counter
        // before it looks at the level. An unlimited time above 600 keeps the offer shut.
        return !_exposedToPlayerThisSession && _adConditionManager.TotalPlayCountThisSession >= 3 && info &&
               info->heart_unlimited_time <= 600 && ADConditionBase::CheckConditions();
    }
};

class ADConditionForceShowUp : public ADConditionBase {
public:
    ADConditionForceShowUp(AdsEventType id, ADConditionManager& m, LegacyAdRewardType legacy)
        : ADConditionBase(id, m, legacy, Popup::AD_BonusItem, Popup::AD_BonusItemResult) {
        _minLevelCondition = 30;
    }
    bool CheckConditions() override {
        // The streak counts frontier wins. A frontier loss resets it to 0, but losing a replayed
        // older level leaves it alone.
        return !_exposedToPlayerThisSession && _adConditionManager.StraightLevelClearCounter >= 3 &&
               ADConditionBase::CheckConditions();
    }
};

class ADConditionPrettyPlease : public ADConditionBase {
public:
    ADConditionPrettyPlease(AdsEventType id, ADConditionManager& m, LegacyAdRewardType legacy)
        : ADConditionBase(id, m, legacy, Popup::AD_PrettyPlease, Popup::None) {
        _paidUserConditionType = PaidUserConditionType::ForNotPaidUser;
    }
    bool CheckConditions() override {
        const auto& m = _adConditionManager;
        // Needs the last game not to be a frontier loss, where ADConditionSurpriseFreeGift needs
        // the opposite, so the two can't both pass for the same game result.
        return !_exposedToPlayerThisSession && !m.HasEverWatched && m.TotalPlayCountThisSession > 2 &&
               !m.IsFailedLastTime && ADConditionBase::CheckConditions();
    }
};

class ADConditionWelcomeBack : public ADConditionBase {
public:
    ADConditionWelcomeBack(AdsEventType id, ADConditionManager& m, LegacyAdRewardType legacy)
        : ADConditionBase(id, m, legacy, Popup::AD_WelcomeBack, Popup::None) {}
    // Goes by the login flag alone and skips the active, level and payer checks of the base. The
    // offer stays open until ClearWelcomeBack or other code resets that flag.
    bool CheckConditions() override { return ADConditionManager::IsWelcomeBack(); }
};

// Uses the base check as it is. Having no popup types, it makes ShowAdPopup do nothing and
// ShowResultPopup return false.
class ADConditionRetrySpin : public ADConditionBase {
public:
    ADConditionRetrySpin(AdsEventType id, ADConditionManager& m, LegacyAdRewardType legacy)
        : ADConditionBase(id, m, legacy, Popup::None, Popup::None) {}
};

// A whole number of a JSON member that may come as a number or as text.
std::optional<int32_t> WholeMember(const nlohmann::ordered_json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_number_integer()) {
        const auto v = it->get<int64_t>();
        // A number outside the 32-bit range counts as missing instead of wrapping: 3000000000
        // gives no value.
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return static_cast<int32_t>(v);
    }
    if (it->is_string()) return TryParseInt(it->get<std::string>());
    return std::nullopt;
}

// Numbers become their decimal text, so a caller can compare 1 and "1" alike. Booleans, fractions,
// null and missing members all come back as empty text.
std::string TextMember(const nlohmann::ordered_json& object, const char* key) {
    if (!object.is_object()) return "";
    auto it = object.find(key);
    if (it == object.end()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
    return "";
}

}  // namespace

// Turns a registration date into seconds since the epoch. A whole number is taken as those seconds
// directly; other text has to match one of the listed formats completely. Date-only text means
// midnight, because the time fields stay zero.
std::optional<double> ParseRegistrationDate(const std::string& text) {
    if (text.empty()) return std::nullopt;
    if (auto seconds = TryParseInt(text)) return static_cast<double>(*seconds);
    for (const char* format : {"%Y-%m-%d %H:%M:%S", "%Y-%m-%dT%H:%M:%S", "%Y/%m/%d %H:%M:%S", "%Y-%m-%d", "%Y/%m/%d"}) {
        // A fresh tm for each format, so fields filled by a failed attempt can't leak into the
        // next one.
        std::tm tm{};
        std::istringstream in(text);
        // The classic locale keeps parsing independent of the global locale of the process.
        in.imbue(std::locale::classic());
        in >> std::get_time(&tm, format);
        if (in.fail()) continue;
        in >> std::ws;
        // Rejects leftover text. Without this, a date followed by hours and minutes but no seconds
        // would fail the longer formats and then pass as a bare date, silently losing its time.
        if (!in.eof()) continue;
        // A negative value lets mktime work out whether daylight saving time applies. The text is
        // read as local time of the device.
        tm.tm_isdst = -1;
        const std::time_t at = std::mktime(&tm);
        if (at == static_cast<std::time_t>(-1)) continue;
        return static_cast<double>(at);
    }
    return std::nullopt;
}

// ---- ADConditionBase -----------------------------------------------------

ADConditionBase::ADConditionBase(AdsEventType id, ADConditionManager& manager, LegacyAdRewardType legacy, Popup popup,
                                 Popup resultPopup)
    : AdsId(id), _adConditionManager(manager), _legacyRewardId(legacy), _popupType(popup), _resultPopupType(resultPopup) {}

// Without a popup type or a popup manager nothing opens, and closeCallback is dropped without
// being called.
void ADConditionBase::ShowAdPopup(std::function<void()> closeCallback) {
    if (_popupType == Popup::None) return;
    auto popups = _adConditionManager.Popups();
    if (!popups) return;
    popups->HideLoadingPopup(LoadingType::None);
    popups->TurnOn(_popupType, AdPopupPayload{AdsId, _popupType, std::move(closeCallback)}, false);
}

// The common gate: the ad id must be active in the configuration, the frontier level high enough
// and the payer rule met. Most rules add their own tests in front of it, so a change here reaches
// those that call it but not ADConditionHeartZero or ADConditionWelcomeBack.
bool ADConditionBase::CheckConditions() {
    auto data = _adConditionManager.Data();
    return data && data->IsActivedAds(static_cast<int>(AdsId)) && ConditionCheckLevelClear() && CheckPaidUserCondition();
}

// The limit itself is enough: a minimum of 10 passes when ClearedLevel is 10.
bool ADConditionBase::ConditionCheckLevelClear() { return _adConditionManager.ClearedLevel >= _minLevelCondition; }

bool ADConditionBase::CheckPaidUserCondition() {
    switch (_paidUserConditionType) {
        case PaidUserConditionType::Everyone: return true;
        case PaidUserConditionType::ForNotPaidUser: return !_adConditionManager.IsPaidUser;
        case PaidUserConditionType::ForPaidUser: return _adConditionManager.IsPaidUser;
    }
    return false;
}

// Replaces LastRewardText on every call; a null list empties it and grants nothing.
void ADConditionBase::ProvideReward(const Rewards* list) {
    _adConditionManager.LastRewardText = list ? ADConditionManager::DescribeRewards(*list) : std::string();
    if (list) ADConditionManager::Grant(*list);
}

// Returns true even without a pool, since the result is reported through the callbacks:
// fail(false) then runs before this returns. Only the callbacks are captured, not the rule, so the
// ad may finish after InitializeConditions has replaced the rules.
bool ADConditionBase::ShowRewardAd(std::function<void()> success, std::function<void(bool canceled)> fail) {
    auto pool = _adConditionManager.Pool();
    if (!pool) {
        if (fail) fail(false);
        return true;
    }
    pool->ShowRewardAd([success, fail](bool ok, bool canceled, Voxtel::Ads::AdType) {
        if (ok) {
            if (success) success();
        } else if (fail) {
            fail(canceled);
        }
    });
    return true;
}

void ADConditionBase::RequestReward(std::function<void(bool granted, const Rewards* list)> done) {
    auto data = _adConditionManager.Data();
    if (!data) {
        if (done) done(false, nullptr);
        return;
    }
    const int id = static_cast<int>(AdsId);
    // The id and legacy id are copied because this rule may be destroyed before the backend
    // answers. The callback therefore must not use the rule's own members.
    const auto legacy = _legacyRewardId;
    ADConditionManager* manager = &_adConditionManager;
    std::weak_ptr<ADConditionManager> alive = manager->weak_from_this();
    data->Request_AdsRewad(id, [manager, alive, id, legacy, done](bool ok, int, std::vector<AdsResJson::Reward> list) {
        // The rule may have been rebuilt by a game-info answer meanwhile:
        // the grant goes by the rule that holds the id now.
        auto self = alive.lock();
        ADConditionBase* rule = self ? manager->Rule(static_cast<AdsEventType>(id)) : nullptr;
        if (!ok) {
            Log::Warning("[ADConditionManager] The ads backend refused the reward claim of ad event " +
                         std::to_string(id) + ": nothing is granted.");
        } else if (rule && rule->GetLegacyRewardId() == legacy) {
            // A virtual call: ADConditionLevelFail pays its own booster here, other rules pay the
            // list. The legacy id must still match, because a rebuild can change it, for example
            // from LevelFaild_Newbie to LevelFaild_7days when the account turns 7 days old.
            rule->ProvideReward(&list);
        } else {
            // A game-info answer rebuilt the offers during the claim: the
            // accepted claim still pays its list.
            manager->LastRewardText = ADConditionManager::DescribeRewards(list);
            ADConditionManager::Grant(list);
        }
        // The list lives only for the duration of this call, so done must copy whatever it wants
        // to keep. If there was no ad configuration, done received a null list instead.
        if (done) done(ok, &list);
    });
}

// False means no popup was opened and closeCallback won't run, so the caller has to carry on by
// itself.
bool ADConditionBase::ShowResultPopup(std::function<void()> closeCallback) {
    if (_resultPopupType == Popup::None) return false;
    auto popups = _adConditionManager.Popups();
    if (!popups) return false;
    popups->HideLoadingPopup(LoadingType::None);
    popups->TurnOn(_resultPopupType, PopupPayload(std::move(closeCallback)));
    return true;
}

// ---- ADConditionManager --------------------------------------------------

void ADConditionManager::Initialize() { WireFromProvider(); }

void ADConditionManager::WireFromProvider() {
    // Once wired, further calls do nothing, and the provider isn't asked again.
    if (wired_ || !provider_) return;
    Wire(provider_());
}

void ADConditionManager::Wire(OfferRulesParts parts) {
    const char* self = "ADConditionManager";
    Wiring::Require(parts.data, self, "ad configuration");
    Wiring::Require(parts.pool, self, "ad pool manager");
    Wiring::Require(parts.connectivity, self, "connectivity service");
    Wiring::Require(parts.popups, self, "popup manager");
    if (!parts.now) throw Wiring::Missing(self, "clock");
    // The event bus is the one optional part: its absence is reported, and Fire then does nothing.
    if (!parts.fire) Wiring::SayAbsent(self, "event bus");
    // Stored only after the checks, so an exception from them leaves the earlier parts and wired_
    // untouched.
    parts_ = std::move(parts);
    wired_ = true;
}

bool ADConditionManager::IsOnline() const {
    // A connectivity service that no longer exists counts as offline, which shuts the offers.
    auto connectivity = parts_.connectivity.lock();
    return connectivity && connectivity->IsOnline();
}

void ADConditionManager::Fire(const GameEvent::IAnalyticsEvent& event) const {
    if (parts_.fire) parts_.fire(event);
}

bool ADConditionManager::IsWelcomeBack() { return c_data::isWelcomeBack; }
void ADConditionManager::ClearWelcomeBack() { c_data::isWelcomeBack = false; }

void ADConditionManager::InitializeGameInfo(const nlohmann::ordered_json& gameInfo) {
    // The membership tests come first because operator[] on a const JSON object must not be used
    // with a missing key. The conditional yields a temporary whose life the const reference
    // extends, so user, info and adReward stay valid to the end of the method.
    const auto& user = gameInfo.is_object() && gameInfo.contains("user") ? gameInfo["user"] : nlohmann::ordered_json();
    const auto& info = user.is_object() && user.contains("info") ? user["info"] : nlohmann::ordered_json();
    const auto& adReward =
        gameInfo.is_object() && gameInfo.contains("ad_reward") ? gameInfo["ad_reward"] : nlohmann::ordered_json();
    IsPaidUser = TextMember(user, "is_paying_user") == "1";
    HasEverWatched = TextMember(adReward, "watched") == "1";
    if (auto gid = WholeMember(info, "gid")) ClearedLevel = *gid;
    else Log::Warning("[ADConditionManager] The game info has no whole user.info.gid: the frontier level stays " +
                      std::to_string(ClearedLevel) + ".");

    // The clock is unset until Wire has run; the system time stands in for it then.
    const double now = parts_.now ? parts_.now() : static_cast<double>(std::time(nullptr));
    const std::string wdate = TextMember(info, "wdate");
    auto registered = ParseRegistrationDate(wdate);
    if (!registered) {
        Log::Warning("[ADConditionManager] The registration date \"" + wdate + "\" does not read as a date: today counts.");
        registered = now;
    }
    _userRegistrationDate = *registered;
    // Whole days, rounded down: 13.9 days count as 13. A registration later than now gives 0, as
    // does an unreadable date, so such a player is treated as new.
    _daysSinceUserRegistration = static_cast<int32_t>(std::max(0.0, std::floor((now - *registered) / 86400.0)));

    // Drops the terms of an earlier answer first, so an answer without terms leaves none behind.
    _legacyRewards.emplace();
    const auto& terms = adReward.is_object() && adReward.contains("user_reward") ? adReward["user_reward"]
                                                                                  : nlohmann::ordered_json();
    if (!terms.is_object() && !terms.is_array() && !terms.is_null())
        Log::Error("[ADConditionManager] ad_reward.user_reward is neither a map nor a list: no limited terms.");
    if (!terms.is_object() && !terms.is_array()) return;
    // Iterating a JSON object yields its values, so a map and a list go through the same loop. Map
    // keys are ignored; the id comes from the entry's own reward_id.
    for (const auto& entry : terms) {
        ADRewardItem item;
        item.reward_id = TextMember(entry, "reward_id");
        item.condition = TextMember(entry, "condition");
        item.condition_cnt = WholeMember(entry, "condition_cnt").value_or(0);
        item.leftCount = WholeMember(entry, "leftCount").value_or(0);
        // An unlimited term has no count to hand on, so it isn't stored.
        if (item.condition == "unlimited") continue;
        auto id = TryParseInt(item.reward_id);
        if (!id) {
            Log::Error("[ADConditionManager] A limited ad term has no whole reward_id (\"" + item.reward_id +
                       "\"); it is left out.");
            continue;
        }
        // One term per reward id is expected; a second one replaces the first.
        (*_legacyRewards)[static_cast<LegacyAdRewardType>(*id)] = item;
    }
}

// Creates the rule for an ad id, or null when the id has no rule or the account age doesn't fit.
// The age is fixed at this point, so a rule doesn't change group until InitializeConditions runs
// again.
std::unique_ptr<ADConditionBase> ADConditionManager::MakeRule(AdsEventType id) {
    auto& self = *this;
    const int d = _daysSinceUserRegistration;
    using L = LegacyAdRewardType;
    switch (id) {
        case AdsEventType::LIFE_SHOP: return std::make_unique<ADConditionHeartZero>(id, self, L::HeartZero);
        case AdsEventType::LEVEL_FAIL_FREE_ITEM:
            // The age picks the group by the first limit it stays under: day 6 gives
            // LevelFaild_Newbie, day 7 LevelFaild_7days, day 14 LevelFaild_14days and day 21
            // LevelFaild_21days. The popups switch from line to rainbow at day 14, in step with
            // the booster that ProvideReward pays.
            if (d < 7)
                return std::make_unique<ADConditionLevelFail>(id, self, L::LevelFaild_Newbie, Popup::AD_DontWorryLinePopup,
                                                              Popup::AD_DontWorryLineResultPopup);
            if (d < 14)
                return std::make_unique<ADConditionLevelFail>(id, self, L::LevelFaild_7days, Popup::AD_DontWorryLinePopup,
                                                              Popup::AD_DontWorryLineResultPopup);
            return std::make_unique<ADConditionLevelFail>(id, self, d < 21 ? L::LevelFaild_14days : L::LevelFaild_21days,
                                                          Popup::AD_DontWorryRainbowPopup,
                                                          Popup::AD_DontWorryRainbowResultPopup);
        case AdsEventType::LEVEL_FAIL_SURPRISE_GIFT:
            if (d >= 7) return std::make_unique<ADConditionSurpriseFreeGift>(id, self, L::SurpriseGift);
            return nullptr;
        case AdsEventType::DONT_LEAVE_NEWBIE_GIFT:
            if (d <= 7) return std::make_unique<ADConditionFugitive>(id, self, L::Fugitive);
            return nullptr;
        case AdsEventType::WORLDMAP_FREE_ITEM: return std::make_unique<ADConditionForceShowUp>(id, self, L::ForceShowUp);
        case AdsEventType::PRETTY_PLEASE_WATCH:
            if (d >= 7) return std::make_unique<ADConditionPrettyPlease>(id, self, L::PrettyPlease);
            return nullptr;
        case AdsEventType::WELCOME_BACK: return std::make_unique<ADConditionWelcomeBack>(id, self, L::None);
        case AdsEventType::RETRY_SPIN: return std::make_unique<ADConditionRetrySpin>(id, self, L::RetrySpin);
        default: return nullptr;
    }
}

void ADConditionManager::InitializeConditions() {
    // Destroys the current rules, so pointers obtained from Rule() must not be kept across this
    // call. If the pool or the configuration is gone, no offers remain, but the stored terms are
    // kept for a later call.
    _conditions.clear();
    auto pool = Pool();
    auto data = Data();
    if (!pool || !data) return;
    for (int raw : pool->GetAdsIdList()) {
        const auto id = static_cast<AdsEventType>(raw);
        // The pool's list may repeat an id; the first occurrence builds the rule and sets its
        // term.
        if (_conditions.count(id)) continue;
        auto rule = MakeRule(id);
        if (!rule) continue;
        if (_legacyRewards && id != AdsEventType::WELCOME_BACK) {
            auto it = _legacyRewards->find(rule->GetLegacyRewardId());
            if (it != _legacyRewards->end()) {
                const ADRewardItem& term = it->second;
                // A "count" term passes on its left count and condition_cnt, while a "time" term
                // passes a fixed 1 and sets the last argument. Any other condition leaves the
                // configuration as it is.
                if (term.condition == "count") data->SetLegacyAdsTotalAbleCnt(raw, term.leftCount, term.condition_cnt, false);
                else if (term.condition == "time") data->SetLegacyAdsTotalAbleCnt(raw, term.leftCount, 1, true);
            }
        }
        _conditions.emplace(id, std::move(rule));
    }
    // Each answer's terms are applied once. Rebuilding the rules later without a new answer
    // therefore doesn't write an old left count over the current one.
    if (_legacyRewards) _legacyRewards->clear();
}

// Expects one call per finished game. Every game counts as a play and clears IsFailedLastTime, but
// only the frontier level moves the other counters. With ClearedLevel at 42, winning 42 makes it
// 43 and extends the streak, while losing level 10 changes neither the streak nor the loss count.
void ADConditionManager::UpdateGameResult(bool isClearLevel, int level) {
    IsFailedLastTime = false;
    TotalPlayCountThisSession += 1;
    if (level != ClearedLevel) return;
    if (isClearLevel) {
        LatestLevelFailCounter = 0;
        ClearedLevel = level + 1;
        StraightLevelClearCounter += 1;
    } else {
        IsFailedLastTime = true;
        StraightLevelClearCounter = 0;
        LatestLevelFailCounter += 1;
    }
}

ADConditionBase* ADConditionManager::Rule(AdsEventType id) {
    auto it = _conditions.find(id);
    return it == _conditions.end() ? nullptr : it->second.get();
}

bool ADConditionManager::CheckCondition(AdsEventType id) {
    auto* rule = Rule(id);
    return IsOnline() && rule && rule->CheckConditions();
}

void ADConditionManager::ShowAdPopup(AdsEventType id, std::function<void()> closeCallback) {
    auto* rule = Rule(id);
    if (IsOnline() && rule) rule->ShowAdPopup(std::move(closeCallback));
}

// Checks the conditions again at the moment of showing. False means nothing was started and
// neither callback will run; true means the outcome arrives through success or fail.
bool ADConditionManager::ShowRewardAd(AdsEventType id, std::function<void()> success,
                                      std::function<void(bool canceled)> fail) {
    auto* rule = Rule(id);
    if (!IsOnline() || !rule || !rule->CheckConditions()) return false;
    const std::string purpose = AdsEventTypeName(id);
    // Reported before the pool is asked, so the event also covers ads that then fail or are
    // canceled.
    Fire(GameEvent::RewardAdsImpressionEvent(purpose));
    std::weak_ptr<ADConditionManager> weak = weak_from_this();
    return rule->ShowRewardAd(
        [weak, success, purpose] {
            // Runs even if the manager is gone by the time the ad ends. It also runs before
            // HasEverWatched is set, so a condition check made inside it still sees the old value.
            if (success) success();
            if (auto self = weak.lock()) {
                self->HasEverWatched = true;
                self->Fire(GameEvent::RewardAdsFinishedEvent(purpose));
            }
        },
        std::move(fail));
}

// Offline or without a rule, done isn't called. A caller that needs an answer in those cases uses
// the overload taking a number.
void ADConditionManager::RequestReward(AdsEventType id, std::function<void(bool granted, const Rewards* list)> done) {
    auto* rule = Rule(id);
    if (IsOnline() && rule) rule->RequestReward(std::move(done));
}

// Takes the raw ad id and answers false when the device is offline or the offer has gone since the
// ad was shown, which a rebuild of the rules can cause.
void ADConditionManager::RequestReward(int adsEventId, std::function<void(bool granted)> done) {
    const auto id = static_cast<AdsEventType>(adsEventId);
    if (!IsOnline() || !Rule(id)) {
        Log::Warning("[ADConditionManager] No claim for ad event " + std::to_string(adsEventId) +
                     (IsOnline() ? ": the offer is gone." : ": offline."));
        if (done) done(false);
        return;
    }
    RequestReward(id, [done](bool granted, const Rewards*) {
        if (done) done(granted);
    });
}

bool ADConditionManager::ShowResultPopup(AdsEventType id, std::function<void()> closeCallback) {
    auto* rule = Rule(id);
    return IsOnline() && rule && rule->ShowResultPopup(std::move(closeCallback));
}

LegacyAdRewardType ADConditionManager::GetLegacyRewardId(AdsEventType id) {
    auto* rule = Rule(id);
    return IsOnline() && rule ? rule->GetLegacyRewardId() : LegacyAdRewardType::None;
}

void ADConditionManager::MarkAsShown(AdsEventType id) {
    if (auto* rule = Rule(id)) rule->MarkAsShown();
}

// One line per reward, joined by line breaks. Unknown types and items are skipped without leaving
// a blank line: 5 soft_currency, an unknown type and two of item 9 read "5 Tokens" and "Rainbow
// Bubble x2".
std::string ADConditionManager::DescribeRewards(const Rewards& list) {
    std::string text;
    for (const auto& r : list) {
        const std::string n = std::to_string(r.Quantity);
        std::string line;
        if (r.ItemType == "soft_currency") line = n + " Tokens";
        else if (r.ItemType == "hard_currency") line = n + " Honey";
        else if (r.ItemType == "life") line = n + (r.Quantity == 1 ? " Life" : " Lives");
        else if (r.ItemType == "timed_life") line = "Unlimited lives for " + std::to_string(r.Quantity / 60) + " min";
        else if (r.ItemType == "item") {
            // These ids must stay in step with the switch in Grant, or the text would name a
            // different booster from the one added.
            switch (r.ItemId) {
                case 7: line = "Long Guide Line x" + n; break;
                case 8: line = "Honey Dipper x" + n; break;
                case 9: line = "Rainbow Bubble x" + n; break;
                case 10: line = "Swatter x" + n; break;
                case 13: line = "Fireball x" + n; break;
                default: break;
            }
        }
        if (line.empty()) continue;
        if (!text.empty()) text += "\n";
        text += line;
    }
    return text;
}


// Applies the whole list to the two loaded records and saves each changed record once at the end.
// An entry that can't be applied is skipped on its own, and the rest of the list is still paid.
void ADConditionManager::Grant(const Rewards& list) {
    auto local = LocalDataManager::Load_LOCAL_INFO();
    auto user = LocalDataManager::Load_USER_INFO();
    bool localChanged = false, userChanged = false;
    for (const auto& reward : list) {
        const auto amount = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(reward.Quantity)));
        const std::string& type = reward.ItemType;
        if (type == "soft_currency") {
            if (!user) continue;
            user->ticket += amount;
            userChanged = true;
        } else if (type == "hard_currency") {
            if (!user) continue;
            auto honey = TryParseInt(user->fb_credit.value_or(""));
            if (!honey) {
                Log::Error("[ADConditionManager] The honey balance does not read as a number: the honey reward is left out.");
                continue;
            }
            // The balance is kept as text, so it is parsed, added to in 64 bits and written back
            // as text.
            user->fb_credit = std::to_string(static_cast<int64_t>(*honey) + amount);
            userChanged = true;
        } else if (type == "life" || type == "timed_life" || type == "item") {
            if (!local) continue;
            if (type == "life") {
                local->AddHeart(amount);
            } else if (type == "timed_life") {
                local->AddFreeHeartTime(amount);
            } else {
                int32_t* slot = nullptr;
                // The numbering differs between the two sides: item 7 goes to item_2, while item 9
                // goes to item_1. ADConditionLevelFail writes to these same fields directly.
                switch (reward.ItemId) {
                    case 7: slot = &local->item_2; break;
                    case 8: slot = &local->item_3; break;
                    case 9: slot = &local->item_1; break;
                    case 10: slot = &local->item_4; break;
                    case 13: slot = &local->item_5; break;
                    default: break;
                }
                if (!slot) {
                    Log::Warning("[ADConditionManager] A reward names booster " + std::to_string(reward.ItemId) +
                                 ", which the game does not have: it adds nothing.");
                    continue;
                }
                *slot += amount;
            }
            localChanged = true;
        } else {
            Log::Error("ProvideReward no match : " + type);
        }
    }
    if (userChanged) LocalDataManager::Save_USER_INFO(user);
    if (localChanged) LocalDataManager::Save_LOCAL_INFO(local, true);
}

}  // namespace FZ2
