/*
 * Sends named gameplay events with typed parameters to the social network's app-event layer. The
 * specific event methods only build a name and parameter list; all of them end in the
 * three-argument SendAppEvent, which adds the common values and applies the age gate. Wire must
 * have succeeded before anything goes out, normally through PreInitialize. Until then events are
 * dropped, and so are events that arrive after the network layer has gone.
 */
#include "ads/analytics/FacebookAppEventManager.h"

#include <stdexcept>

#include "app/util/Log.h"
#include "platform/social/SocialAppEvents.h"

using Voxtel::Util::Log;

namespace FZ2::Analytics {

// These texts are sent as the AD_step value, so changing one changes the reported data. A value
// outside the listed cases gives an empty text.
const char* EnumADStateName(EnumADState state) {
    switch (state) {
        case EnumADState::OPEN_AD_WINDOW: return "OPEN_AD_WINDOW";
        case EnumADState::CONNECTION_LOST: return "CONNECTION_LOST";
        case EnumADState::WATCH_AD_FAILED: return "WATCH_AD_FAILED";
        case EnumADState::WATCH_AD_START: return "WATCH_AD_START";
        case EnumADState::WATCH_AD_CLOSE: return "WATCH_AD_CLOSE";
        case EnumADState::WATCH_AD_FINISH: return "WATCH_AD_FINISH";
        case EnumADState::CLICK_AD: return "CLICK_AD";
        case EnumADState::REPORT_AD: return "REPORT_AD";
        case EnumADState::GET_REWARD_WITHOUT_AD: return "GET_REWARD_WITHOUT_AD";
    }
    return "";
}

FacebookAppEventManager::FacebookAppEventManager(PartsProvider provider) : provider_(std::move(provider)) {}

// With an empty provider the manager stays unwired, and a later direct call to Wire is needed.
void FacebookAppEventManager::PreInitialize() {
    if (provider_) Wire(provider_());
}

// All checks come before the move, so a throw leaves any earlier wiring intact. Once wired_ is
// set, the callbacks can be called without testing them for emptiness.
void FacebookAppEventManager::Wire(AppEventParts parts) {
    auto missing = [](const char* what) {
        return std::logic_error(std::string("The social app events are built without ") + what);
    };
    if (parts.sdk.expired()) throw missing("the social network's app-event layer");
    if (!parts.ageAllowed) throw missing("the age gate");
    if (!parts.isFirstLogin) throw missing("the first-login flag");
    if (!parts.isPaidUser) throw missing("the paying-player flag");
    if (!parts.clearedLevel) throw missing("the cleared level");
    if (!parts.currentHoney) throw missing("the honey balance");
    parts_ = std::move(parts);
    wired_ = true;
}

void FacebookAppEventManager::SendAppEvent(const std::string& eventName, Parameters parameters,
                                           bool ignoreAdditionalParam) {
    if (!wired_) {
        Log::Warning("[AppEvents] " + eventName + " is not sent: the app events were never wired.");
        return;
    }
    // The common values are read at the moment of sending. They are appended without a duplicate
    // check, so a caller's own "clear_level" would stay in the list beside the common one.
    if (!ignoreAdditionalParam) {
        parameters.emplace_back("is_first_login", parts_.isFirstLogin());
        parameters.emplace_back("is_payed_user", parts_.isPaidUser());
        parameters.emplace_back("clear_level", parts_.clearedLevel());
        parameters.emplace_back("current_honey", parts_.currentHoney());
    }
    // The gate is asked for each event and blocks silently, the consent popup's event included.
    // Blocked events are not queued for later.
    if (!parts_.ageAllowed()) return;
    auto sdk = parts_.sdk.lock();
    if (!sdk) return;
    sdk->LogAppEvent(eventName, parameters);
}

void FacebookAppEventManager::SendAppEvent(const std::string& eventName, const Parameters& parameters) {
    SendAppEvent(eventName, parameters, false);
}

void FacebookAppEventManager::AppEvent_FirstLogin(int step, const std::string& stepDesc) {
    // The wired test must come first, because calling the empty isFirstLogin of an unwired manager
    // would throw.
    if (!wired_ || !parts_.isFirstLogin()) return;
    SendAppEvent("MOBILE_FIRST_LOGIN", {{"step", step}, {"step_desc", stepDesc}}, false);
}

// Pairs up a flat list: {"current_play_level", 7, "heart_count", 5} becomes two parameters. An odd
// length is refused before anything is appended. An empty list succeeds, so its event still goes
// out with no parameters of its own.
bool FacebookAppEventManager::PairsOf(const std::vector<Value>& list, Parameters& into) {
    if (list.size() % 2 != 0) return false;
    for (size_t i = 0; i < list.size(); i += 2) {
        std::string key = std::visit(
            [](const auto& v) -> std::string {
                using T = std::decay_t<decltype(v)>;
                // Booleans need their own branch, since std::to_string would turn true into "1"
                // instead of "True". Other non-text keys become their number text, such as 7 to
                // "7".
                if constexpr (std::is_same_v<T, std::string>) return v;
                else if constexpr (std::is_same_v<T, bool>) return v ? "True" : "False";
                else return std::to_string(v);
            },
            list[i]);
        // Only the key is turned into text; the value keeps its type.
        into.emplace_back(std::move(key), list[i + 1]);
    }
    return true;
}

void FacebookAppEventManager::SendAppEventList(const std::string& eventName, const std::vector<Value>& paramList) {
    Parameters parameters;
    if (!PairsOf(paramList, parameters)) return;
    SendAppEvent(eventName, std::move(parameters), false);
}

void FacebookAppEventManager::SendGDPREvent(const std::vector<Value>& paramList) {
    Parameters parameters;
    if (!PairsOf(paramList, parameters)) return;
    // The final true leaves out the four common parameters, so this event carries the caller's
    // pairs alone.
    SendAppEvent("GDPR_POPUP", std::move(parameters), true);
}

void FacebookAppEventManager::AppEvent_AD(const std::string& adType, EnumADState adStep) {
    // The explicit std::string picks the text alternative of the value type; a bare character
    // pointer could be converted to a boolean under older variant rules.
    SendAppEvent("MOBILE_AD", {{"AD_type", adType}, {"AD_step", std::string(EnumADStateName(adStep))}}, false);
}

void FacebookAppEventManager::AppEvent_AD_Interstitial(EnumADState adStep) {
    AppEvent_AD("interstitial", adStep);
}

void FacebookAppEventManager::AppEvent_Purchase(const std::string& productID, const std::string& step,
                                                const std::string& purcahseResult) {
    SendAppEvent("MOBILE_PURCHASE", {{"product_id", productID}, {"step", step}, {"pruchase_result", purcahseResult}},
                 false);
}

void FacebookAppEventManager::AppEvent_SpendHoney(const std::string& spendTpye, int honeyCount) {
    SendAppEvent("MOBILE_SPEND_HONEY", {{"spend_type", spendTpye}, {"sped_honey_count", honeyCount}}, false);
}

}  // namespace FZ2::Analytics
