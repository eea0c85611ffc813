/*
 * Wires the analytics objects into the persistent registry and supplies the collaborators they ask
 * for later. Install declares what two registry slots create; the handler, the app-event manager
 * and the screen analytics each receive a provider function instead of finished parts. When a
 * provider runs, it gathers services from the registry, the platform and the engine, so those must
 * be registered by then. Values that change during play are handed over as callbacks and read
 * afresh on each call, and the callbacks that need a registered service hold it weakly.
 */
#include "ads/analytics/AnalyticsInstall.h"

#include <nlohmann/json.hpp>

#include "ads/analytics/FacebookAppEventManager.h"
#include "ads/analytics/ScreenAnalytics.h"
#include "ads/analytics/VoxtelFeature.h"
#include "app/ports/AdService.h"
#include "app/settings/GameStartDatas.h"
#include "data/store/LocalDataManager.h"
#include "net/queue/NetworkManager.h"

#include "app/identity/DeviceUID.h"
#include "app/ports/ServicePort.h"
#include "app/state/DeviceState.h"
#include "app/util/Log.h"
#include "app/routines/CoroutineManager.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/http/HttpSystem.h"
#include "net/account/AuthManager.h"
#include "platform/Platform.h"

namespace FZ2::Analytics::AnalyticsInstall {

// A missing asset, a non-object asset or an absent key gives the default silently. Only a key that
// is present but unusable, such as the number 5 or an empty text, is logged as well.
std::string RevenueEventToken() {
    auto settings = engine::Settings::Load("Attribution");
    if (!settings || !settings->is_object() || !settings->contains("revenue_event_token"))
        return DefaultRevenueEventToken;
    const auto& token = (*settings)["revenue_event_token"];
    if (token.is_string() && !token.get<std::string>().empty()) return token.get<std::string>();
    Voxtel::Util::Log::Error(
        "[Analytics] Setting Attribution.revenue_event_token is not a non-empty text; its default holds.");
    return DefaultRevenueEventToken;
}

AppEventParts AppEventPartsFromRegistry() {
    AppEventParts parts;
    parts.sdk = platform::Platform::Get().socialAppEvents;
    // This flag and the ones below are wrapped in callbacks because they can change after wiring;
    // copying the values here would freeze them at their start-up state.
    parts.ageAllowed = [] { return GameStartDatas::IsAllowAge; };
    parts.isFirstLogin = [] { return Network::NetworkManager::IsFirstLogin; };
    // Held weakly so that the stored callback does not keep the ad rules alive.
    std::weak_ptr<Ports::IAdRules> rules = Voxtel::Manager::Get<Ports::IAdRules>();
    if (rules.expired())
        Voxtel::Util::Log::Warning("[AppEvents] No ad rules are registered: every player counts as not paying.");
    // The ad rules turn ads off for a paying player (game info's is_paying_user).
    parts.isPaidUser = [rules] {
        // Once the rules are gone the player counts as not paying, the same answer as when none
        // were registered.
        auto live = rules.lock();
        return live && !live->IsAdAvailable();
    };
    parts.clearedLevel = [] {
        auto user = Tarnwick::LocalData::LocalDataManager::Load_USER_INFO();
        // The saved gid is taken as the level being played, so the cleared one is the level
        // before: gid 8 gives 7. A gid of 1 or less, or no saved user, gives 0.
        return user && user->gid > 1 ? user->gid - 1 : 0;
    };
    parts.currentHoney = [] {
        auto user = Tarnwick::LocalData::LocalDataManager::Load_USER_INFO();
        // The balance is optional in the saved user; without a user or a balance the text is
        // empty.
        return user && user->fb_credit ? *user->fb_credit : std::string();
    };
    return parts;
}

ScreenAnalyticsParts ScreenPartsFromRegistry() {
    ScreenAnalyticsParts parts;
    parts.bus = Voxtel::Manager::Get<Voxtel::GameEvent::IGameEventManager>();
    // The registry holds the interface but the screens need the concrete class. If another
    // implementation is registered, the cast gives null, which ScreenAnalytics::Wire rejects with
    // an exception; a null funnel only costs a warning there.
    parts.timeline = std::dynamic_pointer_cast<TimelineController>(Voxtel::Manager::Get<ITimelineController>());
    parts.funnel = std::dynamic_pointer_cast<StartupFunnel>(Voxtel::Manager::Get<Ports::IStartupFunnel>());
    return parts;
}

AnalyticsParts PartsFromRegistry() {
    AnalyticsParts parts;
    parts.bus = Voxtel::Manager::Get<Voxtel::GameEvent::IGameEventManager>();
    parts.routines = Voxtel::Manager::Get<Voxtel::Util::ICoroutineManager>();
    // Without an engine or its HTTP system the client is left unset, and the remaining parts are
    // still filled.
    if (engine::Engine::HasInstance())
        if (auto* http = engine::Engine::Instance().GetSystem<engine::HttpSystem>()) parts.http = http->ClientPtr();
    parts.analyticsSdk = platform::Platform::Get().analytics;
    parts.attributionSdk = platform::Platform::Get().attribution;
    parts.revenueEventToken = RevenueEventToken();
    parts.userId = [] { return Network::UserInfoUtils::GetUserId(); };
    parts.deviceId = [] { return DeviceUID::GetDeviceUniqueIdentifier(false); };
    parts.funnel = std::dynamic_pointer_cast<StartupFunnel>(Voxtel::Manager::Get<Ports::IStartupFunnel>());
    if (!parts.funnel) Voxtel::Util::Log::Warning("[Analytics] No start-up funnel is registered: its steps are not sent.");
    std::weak_ptr<FirebaseInit> firebase = Voxtel::Manager::Get<FirebaseInit>();
    if (firebase.expired()) Voxtel::Util::Log::Warning("[Analytics] No FirebaseInit: funnel steps skip the analytics SDK.");
    // Readiness is asked on each call because initialisation may finish after the parts are taken;
    // a FirebaseInit that no longer exists counts as not ready.
    parts.analyticsSdkReady = [firebase] {
        auto init = firebase.lock();
        return init && init->IsInit();
    };
    return parts;
}

void Install() {
    using Root = ::PersistentManagerSystemComponent;
    Root::Declarations::Set(Root::Slot::AnalyticsHandler, [](Root& c) {
        // One funnel serves both the registry and TrackingAppEventUtil, so steps reported by
        // either route reach the same object.
        auto funnel = std::make_shared<StartupFunnel>();
        c.RegisterInstance<Ports::IStartupFunnel>(std::shared_ptr<Ports::IStartupFunnel>(funnel));
        TrackingAppEventUtil::SetTracker(funnel);
        // The provider is passed as a function and not called here, so its lookups can also find
        // services registered after this line.
        c.RegisterInstance<IAnalyticsHandler>(std::make_shared<AnalyticsHandler>(&PartsFromRegistry));
        // The publisher's feature switches and the traffic log they govern.
        auto feature = std::make_shared<Voxtel::VoxtelFeature>(Voxtel::VoxtelFeatureSettings::Load(), [] {
            // The client is looked up on each call, not captured, so the result is null until the
            // engine and its HTTP system exist.
            std::shared_ptr<engine::HttpClient> client;
            if (engine::Engine::HasInstance())
                if (auto* http = engine::Engine::Instance().GetSystem<engine::HttpSystem>()) client = http->ClientPtr();
            return client;
        });
        // The same object is registered again below as the traffic log, so the switches and the
        // log share their state.
        c.RegisterInstance<Voxtel::VoxtelFeature>(feature);
        c.RegisterInstance<IFacebookAppEventManager>(std::shared_ptr<IFacebookAppEventManager>(
            std::make_shared<FacebookAppEventManager>(&AppEventPartsFromRegistry)));
        c.RegisterInstance<ScreenAnalytics>(std::make_shared<ScreenAnalytics>(&ScreenPartsFromRegistry));
        c.RegisterInstance<Network::INetworkTrafficLog>(std::shared_ptr<Network::INetworkTrafficLog>(feature));
    });
    // Registers the concrete TimelineController, which the cast in ScreenPartsFromRegistry depends
    // on.
    Root::Declarations::Set(Root::Slot::TimelineController, [](Root& c) {
        c.RegisterInstance<ITimelineController>(std::make_shared<TimelineController>());
    });
    Ports::Port<Ports::IStartupFunnel>::BindRegistry<Ports::IStartupFunnel>();
    Ports::Port<Ports::IVoxtelFeature>::BindRegistry<Voxtel::VoxtelFeature>();
}

}  // namespace FZ2::Analytics::AnalyticsInstall
