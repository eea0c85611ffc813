#include "ads/analytics/AnalyticsInstall.h"

#include "app/identity/DeviceUID.h"
#include "app/ports/ServicePort.h"
#include "app/state/DeviceState.h"
#include "app/util/Log.h"
#include "app/routines/CoroutineManager.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "engine/core/Engine.h"
#include "engine/http/HttpSystem.h"
#include "net/account/AuthManager.h"
#include "platform/Platform.h"

namespace FZ2::Analytics::AnalyticsInstall {

AnalyticsParts PartsFromRegistry() {
    AnalyticsParts parts;
    parts.bus = Voxtel::Manager::Get<Voxtel::GameEvent::IGameEventManager>();
    parts.routines = Voxtel::Manager::Get<Voxtel::Util::ICoroutineManager>();
    if (engine::Engine::HasInstance())
        if (auto* http = engine::Engine::Instance().GetSystem<engine::HttpSystem>()) parts.http = http->ClientPtr();
    parts.analyticsSdk = platform::Platform::Get().analytics;
    parts.attributionSdk = platform::Platform::Get().attribution;
    parts.revenueEventToken = "fzrev1";
    parts.userId = [] { return Network::UserInfoUtils::GetUserId(); };
    parts.deviceId = [] { return DeviceUID::GetDeviceUniqueIdentifier(false); };
    parts.funnel = std::dynamic_pointer_cast<StartupFunnel>(Voxtel::Manager::Get<Ports::IStartupFunnel>());
    if (!parts.funnel) Voxtel::Util::Log::Warning("[Analytics] No start-up funnel is registered: its steps are not sent.");
    std::weak_ptr<FirebaseInit> firebase = Voxtel::Manager::Get<FirebaseInit>();
    if (firebase.expired()) Voxtel::Util::Log::Warning("[Analytics] No FirebaseInit: funnel steps skip the analytics SDK.");
    parts.analyticsSdkReady = [firebase] {
        auto init = firebase.lock();
        return init && init->IsInit();
    };
    return parts;
}

void Install() {
    using Root = ::PersistentManagerSystemComponent;
    Root::Declarations::Set(Root::Slot::AnalyticsHandler, [](Root& c) {
        auto funnel = std::make_shared<StartupFunnel>();
        c.RegisterInstance<Ports::IStartupFunnel>(std::shared_ptr<Ports::IStartupFunnel>(funnel));
        TrackingAppEventUtil::SetTracker(funnel);
        c.RegisterInstance<IAnalyticsHandler>(std::make_shared<AnalyticsHandler>(&PartsFromRegistry));
    });
    Root::Declarations::Set(Root::Slot::TimelineController, [](Root& c) {
        c.RegisterInstance<ITimelineController>(std::make_shared<TimelineController>());
    });
    Ports::Port<Ports::IStartupFunnel>::BindRegistry<Ports::IStartupFunnel>();
}

}  // namespace FZ2::Analytics::AnalyticsInstall
