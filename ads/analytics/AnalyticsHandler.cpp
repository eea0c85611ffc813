/*
 * Carries analytics events from the event bus to the back ends that want them. AnalyticsHandler
 * subscribes in PreInitialize; each event it hears calls back into AnalyticsManager, which finds
 * the service of the named kind, and that service converts the arguments to its own format. The
 * publisher's service has a client only after the first SessionStart, so events sent to it earlier
 * are dropped, while the two SDK services need no start. PreInitialize has to come first, and
 * Dispose ends the subscriptions.
 */
#include "ads/analytics/AnalyticsHandler.h"

#include <type_traits>

#include "app/util/Log.h"
#include "engine/core/Preferences.h"

namespace FZ2::Analytics {

using Voxtel::Util::Log;
namespace va = Voxtel::Analytics;

// The first service of a kind stays: a null service or a second one of the same kind is ignored
// without a message.
void AnalyticsManager::RegisterService(AnalyticsServiceType type, std::shared_ptr<IAnalyticsService> service) {
    if (!service || Service(type)) return;
    services_.emplace_back(type, std::move(service));
}

std::shared_ptr<IAnalyticsService> AnalyticsManager::Service(AnalyticsServiceType type) const {
    for (const auto& [t, s] : services_)
        if (t == type) return s;
    return nullptr;
}

void AnalyticsManager::Initialize(AnalyticsServiceType type) {
    if (auto s = Service(type)) s->Initialize();
}

void AnalyticsManager::LogEvent(AnalyticsServiceType type, const std::string& eventName, const AnalyticsArgs& args) {
    if (auto s = Service(type)) s->LogEvent(eventName, args);
}

void AnalyticsManager::LogIAPEvent(AnalyticsServiceType type, const std::string& eventName, const AnalyticsArgs& args,
                                   const AnalyticsPurchase& product, bool isRestored) {
    if (auto s = Service(type)) s->LogIAPEvent(eventName, args, product, isRestored);
}

// Keeps the difference between no arguments and an empty set: a null args gives nullopt, an empty
// one an empty list.
va::EventParams ToEventParams(const AnalyticsArgs& args) {
    if (!args) return std::nullopt;
    std::vector<va::EventParam> params;
    for (const auto& [key, value] : *args) {
        // The init-capture gives the lambda its own name for key, since structured bindings cannot
        // be captured portably before C++20.
        std::visit(
            [&, &key = key](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // An entry without a value is kept as a parameter with only its key set, so the
                // name still reaches the publisher.
                if constexpr (std::is_same_v<T, std::monostate>) {
                    va::EventParam p;
                    p.Key = key;
                    params.push_back(std::move(p));
                } else {
                    params.emplace_back(key, v);
                }
            },
            value);
    }
    return params;
}

// The publisher's service.

void VoxtelAnalyticsService::Initialize() {
    // An existing client means the service has started; a second call must not replace it or queue
    // the start events again.
    if (client_) return;
    va::VoxtelAnalyticsManager::Parts parts;
    parts.http = parts_.http;
    parts.routines = parts_.routines;
    const std::string deviceId = parts_.deviceId ? parts_.deviceId() : std::string();
    const std::string userId = parts_.userId ? parts_.userId() : std::string();
    parts.deviceId = deviceId;
    parts.user = std::make_shared<Voxtel::UserId::UserInformation>(userId, deviceId);
    if (parts.http.expired()) Log::Warning("[Analytics] No HTTP client: analytics events stay queued on disk.");
    // Assigned before the settings are loaded, because the callback below works through client_.
    client_ = std::make_shared<va::VoxtelAnalyticsManager>(std::move(parts));
    client_->LoadConfigImmediately(parts_.configName, [this] {
        // The client is initialised first, since the funnel and the event below both use it.
        client_->Initialize();
        if (parts_.funnel) parts_.funnel->Initialize(client_, parts_.analyticsSdk, parts_.analyticsSdkReady);
        // The same key names the stored flag and the event. The flag is written after logging, so
        // an interruption in between can repeat the event but not lose it.
        if (engine::Preferences::GetInt(kRegisteredInGameKey, 0) == 0) {
            client_->LogEvent(kRegisteredInGameKey, std::nullopt);
            engine::Preferences::SetInt(kRegisteredInGameKey, 1);
            engine::Preferences::Save();
        }
    });
}

void VoxtelAnalyticsService::LogEvent(const std::string& eventName, const AnalyticsArgs& args) {
    // Before the first session start there is no client: nothing is logged.
    if (client_) client_->LogEvent(eventName, ToEventParams(args));
}

void VoxtelAnalyticsService::LogIAPEvent(const std::string&, const AnalyticsArgs& args, const AnalyticsPurchase&,
                                         bool) {
    if (client_) client_->LogEvent("purchase", ToEventParams(args));
}

// The mobile analytics SDK.

platform::AnalyticsParameters FirebaseAnalyticsService::Convert(const AnalyticsArgs& args) {
    // Null arguments give an empty list here, not a missing one. Whole numbers are widened to 64
    // bits and an entry without a value is sent as empty text, unlike in ToEventParams.
    platform::AnalyticsParameters out;
    if (!args) return out;
    for (const auto& [key, value] : *args) {
        if (const int* i = std::get_if<int>(&value)) {
            out.push_back({key, int64_t{*i}});
        } else if (const std::string* s = std::get_if<std::string>(&value)) {
            out.push_back({key, *s});
        } else if (std::holds_alternative<std::monostate>(value)) {
            out.push_back({key, std::string()});
        } else {
            // A float is reported and left out while the rest still goes: level 3 with score 1.5
            // sends only level.
            Log::Error("Can't convert '" + key + " / " + std::to_string(std::get<float>(value)) +
                       "' data. The value type is float");
        }
    }
    return out;
}

void FirebaseAnalyticsService::LogEvent(const std::string& eventName, const AnalyticsArgs& args) {
    if (sdk_) sdk_->LogEvent(eventName, Convert(args));
}

void FirebaseAnalyticsService::LogIAPEvent(const std::string&, const AnalyticsArgs& args, const AnalyticsPurchase&,
                                           bool isRestored) {
    // A restored purchase was already paid for earlier, so it is not logged as a new one.
    if (isRestored || !sdk_) return;
    sdk_->LogPurchase(Convert(args));
}

// The attribution SDK.

void AdjustAnalyticsService::LogIAPEvent(const std::string&, const AnalyticsArgs&, const AnalyticsPurchase& product,
                                         bool) {
    // Everything sent comes from the product; the arguments and the restored flag are not looked
    // at.
    if (!sdk_) return;
    platform::AttributionEvent event;
    event.eventToken = revenueToken_;
    event.revenue = product.localizedPrice;
    event.currency = product.isoCurrencyCode;
    event.transactionId = product.transactionId;
    sdk_->TrackEvent(event);
}

// The handler.

AnalyticsHandler::AnalyticsHandler(PartsProvider provider) : provider_(std::move(provider)) {}

// The listeners capture this, so they must leave the bus before the object goes.
AnalyticsHandler::~AnalyticsHandler() { Dispose(); }

void AnalyticsHandler::PreInitialize() {
    // A repeated call changes nothing. The required parts are checked before anything is
    // subscribed, so after a Missing exception there is nothing to undo.
    if (subscribed_) return;
    if (provider_) parts_ = provider_();
    if (!parts_.bus) throw AnalyticsParts::Missing("AnalyticsHandler needs the event bus");
    if (parts_.routines.expired()) throw AnalyticsParts::Missing("AnalyticsHandler needs the routine host");
    if (!parts_.analyticsSdk) Log::Warning("[Analytics] No mobile analytics SDK: its events are not sent.");
    if (!parts_.attributionSdk) Log::Warning("[Analytics] No attribution SDK: purchases are not attributed.");
    sessionListener_ = Voxtel::GameEvent::EventListener<GameEvent::SessionStart>(
        [this](const GameEvent::SessionStart& e) { OnSessionStart(e); });
    eventListener_ = Voxtel::GameEvent::EventListener<GameEvent::IAnalyticsEvent>(
        [this](const GameEvent::IAnalyticsEvent& e) { OnLogEvent(e); });
    parts_.bus->RegisterEvent<GameEvent::SessionStart>(sessionListener_);
    parts_.bus->RegisterEvent<GameEvent::IAnalyticsEvent>(eventListener_);
    subscribed_ = true;
    // This service keeps a reference to parts_, not a copy. That holds because parts_ is declared
    // before manager_ and so is destroyed after it.
    manager_.RegisterService(AnalyticsServiceType::Voxtel, std::make_shared<VoxtelAnalyticsService>(parts_));
    manager_.RegisterService(AnalyticsServiceType::Firebase,
                             std::make_shared<FirebaseAnalyticsService>(parts_.analyticsSdk));
    manager_.RegisterService(AnalyticsServiceType::Adjust,
                             std::make_shared<AdjustAnalyticsService>(parts_.attributionSdk, parts_.revenueEventToken));
}

void AnalyticsHandler::Dispose() {
    if (!subscribed_) return;
    parts_.bus->UnregisterEvent<GameEvent::IAnalyticsEvent>(eventListener_);
    // OnSessionStart has already removed this listener once a session has started, so it is
    // removed here only if that never happened.
    if (!sessionStarted_) parts_.bus->UnregisterEvent<GameEvent::SessionStart>(sessionListener_);
    subscribed_ = false;
}

void AnalyticsHandler::OnSessionStart(const GameEvent::SessionStart&) {
    // Only the first session start counts; the listener is then taken off the bus and the
    // publisher's service started.
    if (sessionStarted_) return;
    sessionStarted_ = true;
    parts_.bus->UnregisterEvent<GameEvent::SessionStart>(sessionListener_);
    manager_.Initialize(AnalyticsServiceType::Voxtel);
}

// The event decides which service it is for and what to send, so a new event type needs no change
// here.
void AnalyticsHandler::OnLogEvent(const GameEvent::IAnalyticsEvent& event) { event.LogEvent(manager_); }

void AnalyticsHandler::LogIAPEvent(const AnalyticsArgs& args, const AnalyticsPurchase& product, bool isRestored) {
    manager_.LogIAPEvent(AnalyticsServiceType::Firebase, "", args, product, isRestored);
    manager_.LogIAPEvent(AnalyticsServiceType::Adjust, "", args, product, isRestored);
}

std::shared_ptr<va::VoxtelAnalyticsManager> AnalyticsHandler::PublisherClient() const {
    // Null in two cases: before PreInitialize no service is registered, and before the first
    // SessionStart the service has no client.
    auto service = std::dynamic_pointer_cast<VoxtelAnalyticsService>(manager_.Service(AnalyticsServiceType::Voxtel));
    return service ? service->Client() : nullptr;
}

}  // namespace FZ2::Analytics
