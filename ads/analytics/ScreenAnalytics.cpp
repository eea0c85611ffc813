/*
 * Listens for title and world-map events on the bus and turns them into timing records or start-up
 * funnel steps. Timings pass through Report, which reads a named stopwatch and fires a record back
 * onto the bus; that record later writes itself to an analytics manager through LogEvent. Funnel
 * steps go straight to the funnel if it still exists. Reaching the world map sets a flag in the
 * shared timeline that stops the sign-in timings from being reported on later title visits.
 */
#include "ads/analytics/ScreenAnalytics.h"

#include <stdexcept>

#include "ads/analytics/AnalyticsHandler.h"
#include "ads/analytics/TrackingAppEvents.h"
#include "app/util/Log.h"

namespace FZ2::Analytics {

// The event name must be set by now: a default-constructed record has none until SetLoadingTime
// fills in both name and time.
void LogTimeParent::LogEvent(Voxtel::Analytics::IAnalyticsManager& analyticsManager) const {
    analyticsManager.LogEvent(Voxtel::Analytics::AnalyticsServiceType::Voxtel, eventName,
                              std::vector<std::pair<std::string, Voxtel::Analytics::AnalyticsValue>>{
                                  {"time", static_cast<int>(loadingTime)}});
}

ScreenAnalytics::ScreenAnalytics(PartsProvider provider) : provider_(std::move(provider)) {}
ScreenAnalytics::~ScreenAnalytics() = default;

void ScreenAnalytics::PreInitialize() {
    if (provider_) Wire(provider_());
}

// Dropping the listeners ends the subscriptions. Their handlers hold a plain pointer to this
// object, so they must not outlive it.
void ScreenAnalytics::Dispose() { listeners_.clear(); }

template <class T>
void ScreenAnalytics::Listen(Voxtel::GameEvent::IGameEventManager& bus, void (ScreenAnalytics::*method)(const T&)) {
    Voxtel::GameEvent::EventListener<T> listener([this, method](const T& event) { (this->*method)(event); });
    // Registration comes before the move, which would leave the local listener empty. The stored
    // copy is what keeps the subscription alive.
    bus.RegisterEvent<T>(listener);
    listeners_.push_back(std::make_shared<Voxtel::GameEvent::EventListener<T>>(std::move(listener)));
}

// Required parts are checked before any state changes, so a failed call leaves earlier
// subscriptions in place.
void ScreenAnalytics::Wire(ScreenAnalyticsParts parts) {
    auto bus = parts.bus.lock();
    if (!bus) throw std::logic_error("The screens' analytics are built without the event bus");
    if (parts.timeline.expired()) throw std::logic_error("The screens' analytics are built without the stopwatches");
    if (parts.funnel.expired())
        Voxtel::Util::Log::Warning("[Analytics] No start-up funnel: the title's funnel steps are not sent.");
    // Without this, wiring a second time would handle every event twice.
    listeners_.clear();
    parts_ = std::move(parts);
    Listen(*bus, &ScreenAnalytics::OnTitleGameInfoLoaded);
    Listen(*bus, &ScreenAnalytics::OnTitleLoginAnswered);
    Listen(*bus, &ScreenAnalytics::OnTitlePlayClicked);
    Listen(*bus, &ScreenAnalytics::OnTitleLoginChooserShown);
    Listen(*bus, &ScreenAnalytics::OnTitleLoginClicked);
    Listen(*bus, &ScreenAnalytics::OnWorldMapLoaded);
}

// With mustRun and end both set, a running stopwatch at 1500 ms is stopped and reported as 1500,
// and a second call sends nothing because it no longer runs. With both false, a stopped stopwatch
// is still reported and a running one is left running.
template <class Record>
void ScreenAnalytics::Report(const char* stopwatch, bool mustRun, bool end) {
    auto timeline = parts_.timeline.lock();
    auto bus = parts_.bus.lock();
    if (!timeline || !bus) return;
    const bool running = timeline->IsRunning(stopwatch);
    if (mustRun && !running) return;
    if (end && running) timeline->EndStopwatch(stopwatch);
    const long long elapsed = timeline->GetElapsedTime(stopwatch);
    // A negative time marks a stopwatch that does not exist, so no record is made for it.
    if (elapsed < 0) return;
    Record record;
    record.SetLoadingTime(static_cast<int32_t>(elapsed));
    bus->Fire<GameEvent::IAnalyticsEvent>(record);
}

void ScreenAnalytics::OnTitleGameInfoLoaded(const GameEvent::TitleGameInfoLoaded&) {
    // Once per showing of the title: its stopwatch runs until the first
    // answer, and the sign-in timings go with it.
    auto timeline = parts_.timeline.lock();
    // Tested here as well as in Report, whose early return would not stop the sign-in timings
    // below.
    if (!timeline || !timeline->IsRunning("InitializeTitle")) return;
    Report<TimeInitTitleEvent>("InitializeTitle", true, true);
    // Set by OnWorldMapLoaded; from then on a return to the title reports only its own timing.
    if (timeline->GetInitializeCheck()) return;
    Report<TimeInitFacebookEvent>("InitializeFacebook", false, false);
    Report<TimeAutoLoginFacebookEvent>("AutoLoginFacebook", false, false);
    Report<TimeAutoLoginAppleEvent>("AutoLoginApple", false, false);
}

// The answer does not say which login it belongs to, so both are tried and only a running
// stopwatch is reported.
void ScreenAnalytics::OnTitleLoginAnswered(const GameEvent::TitleLoginAnswered&) {
    Report<TimeLoginFacebookEvent>("LoginFacebook", true, true);
    Report<TimeLoginAppleEvent>("LoginApple", true, true);
}

void ScreenAnalytics::OnTitlePlayClicked(const GameEvent::TitlePlayClicked&) {
    if (auto funnel = parts_.funnel.lock()) funnel->LogTitleClickButtonPlay();
}

void ScreenAnalytics::OnTitleLoginChooserShown(const GameEvent::TitleLoginChooserShown&) {
    if (auto funnel = parts_.funnel.lock()) funnel->LogTitlePopupLogin();
}

void ScreenAnalytics::OnTitleLoginClicked(const GameEvent::TitleLoginClicked& event) {
    auto funnel = parts_.funnel.lock();
    if (!funnel) return;
    switch (event.kind) {
        case GameEvent::TitleLoginKind::Facebook: funnel->LogTitleClickFacebookLogin(); break;
        case GameEvent::TitleLoginKind::Guest: funnel->LogTitleClickGuestLogin(); break;
        case GameEvent::TitleLoginKind::Apple: funnel->LogTitleClickAppleLogin(); break;
    }
}

void ScreenAnalytics::OnWorldMapLoaded(const GameEvent::WorldMapLoaded&) {
    Report<TimeTitleToWorldmapEvent>("TitleToWorldMap", true, true);
    Report<TimeGamePlayToWorldEvent>("GamePlayToWorldmap", true, true);
    // Set even when neither timing was sent, and after both reports.
    if (auto timeline = parts_.timeline.lock()) timeline->SetInitializeCheck(true);
}

}  // namespace FZ2::Analytics
