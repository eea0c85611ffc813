#pragma once
// The player's funnel as app events of the social network (first session,
// levels, ads, purchases, honey spent, the consent popup), so that the
// network's campaign tools can measure it.
//
//   appEvents->AppEvent_Purchase("honey_1", "click_purchase", "none");
//   appEvents->SendAppEvent("MOBILE_LEVEL_START", {"current_play_level", 7, "heart_count", 5, ...});
//
// Every event but "GDPR_POPUP" carries four common parameters after the
// caller's own: "is_first_login", "is_payed_user", "clear_level",
// "current_honey". Nothing at all is sent until the player has passed the
// age gate (GameStartDatas::IsAllowAge). An alternating key/value list of
// odd length sends nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/registry/LifecycleHooks.h"
#include "level/services/NeighbourServices.h"

namespace platform {
class ISocialAppEvents;
}

namespace FZ2::Analytics {

// EnumADState (level/services/NeighbourServices.h) by name: "OPEN_AD_WINDOW"...
const char* EnumADStateName(EnumADState state);

struct AppEventParts {
    std::weak_ptr<platform::ISocialAppEvents> sdk;  // required
    std::function<bool()> ageAllowed;               // required: the age gate has passed
    std::function<bool()> isFirstLogin;             // required: the server marked this login as the first
    std::function<bool()> isPaidUser;               // required
    std::function<int()> clearedLevel;              // required: the highest cleared level
    std::function<std::string()> currentHoney;      // required: the saved honey text
};

class FacebookAppEventManager : public IFacebookAppEventManager, public Voxtel::IPreInitializable {
public:
    using Value = IFacebookAppEventManager::Value;
    using Parameters = IFacebookAppEventManager::Parameters;
    using PartsProvider = std::function<AppEventParts()>;

    // Takes its parts from the provider at the registry's pre-initialise pass.
    explicit FacebookAppEventManager(PartsProvider provider);
    void PreInitialize() override;
    // Throws std::logic_error naming a missing part.
    void Wire(AppEventParts parts);

    // The core send: the caller's parameters, then (unless ignored) the common ones.
    void SendAppEvent(const std::string& eventName, Parameters parameters, bool ignoreAdditionalParam);
    // IFacebookAppEventManager.
    void SendAppEvent(const std::string& eventName, const Parameters& parameters) override;
    void AppEvent_FirstLogin(int step, const std::string& stepDesc) override;

    // Alternating keys and values (a key is sent as its text form).
    void SendAppEventList(const std::string& eventName, const std::vector<Value>& paramList);
    void SendGDPREvent(const std::vector<Value>& paramList);
    // "AD_type" = the ad-event name.
    void AppEvent_AD(const std::string& adType, EnumADState adStep) override;
    void AppEvent_AD_Interstitial(EnumADState adStep);
    void AppEvent_Purchase(const std::string& productID, const std::string& step,
                           const std::string& purcahseResult) override;
    void AppEvent_SpendHoney(const std::string& spendTpye, int honeyCount) override;

private:
    static bool PairsOf(const std::vector<Value>& list, Parameters& into);

    PartsProvider provider_;
    AppEventParts parts_;
    bool wired_ = false;
};

}  // namespace FZ2::Analytics
