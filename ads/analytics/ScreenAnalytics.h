#pragma once
// Turns the title's and the world map's marker events (app/events/ScreenEvents.h)
// into the analytics layer's timing events and start-up funnel steps:
//
//   title's first game info "time_init_title"; before the world map was first
//                          reached also "time_init_facebook",
//                          "time_auto_login_facebook", "time_auto_login_apple"
//                          for each stopwatch that exists
//   login's answer         "time_login_facebook" / "time_login_apple" while running
//   play, chooser, logins  "tracking_title_click_button_play", "tracking_title_popup_login",
//                          "tracking_title_click_button_login_FB" / "_Guest" / "_Apple"
//   world map loaded       "time_title_to_worldmap", "time_gameplay_to_worldmap"
//                          (each while its stopwatch runs); the initialise check goes on
//
// Wired at the registry's pre-initialise pass; the bus is required, the
// funnel optional (one Warning without it).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/events/AnalyticsManager.h"
#include "app/events/GameEventManager.h"
#include "app/events/GameEvents.h"
#include "app/events/ScreenEvents.h"
#include "app/registry/LifecycleHooks.h"

namespace FZ2::Analytics {

class StartupFunnel;
class TimelineController;

// A loading time in milliseconds under its event's name ("time").
class LogTimeParent : public GameEvent::IAnalyticsEvent {
public:
    LogTimeParent() = default;
    LogTimeParent(std::string eventName, int32_t loadingTime)
        : loadingTime(loadingTime), eventName(std::move(eventName)) {}
    void LogEvent(Voxtel::Analytics::IAnalyticsManager& analyticsManager) const override;
    virtual void SetLoadingTime(int32_t /*time*/) {}

    int32_t loadingTime = 0;
    std::string eventName;
};

// One timing record per stopwatch: the empty constructor has no name until
// SetLoadingTime runs.
template <const char* Name>
class LogTimeEvent : public LogTimeParent {
public:
    LogTimeEvent() = default;
    explicit LogTimeEvent(int32_t time) : LogTimeParent(Name, time) {}
    void SetLoadingTime(int32_t time) override {
        loadingTime = time;
        eventName = Name;
    }
};

inline constexpr char kTimeInitTitle[] = "time_init_title";
inline constexpr char kTimeInitFacebook[] = "time_init_facebook";
inline constexpr char kTimeAutoLoginFacebook[] = "time_auto_login_facebook";
inline constexpr char kTimeAutoLoginApple[] = "time_auto_login_apple";
inline constexpr char kTimeLoginFacebook[] = "time_login_facebook";
inline constexpr char kTimeLoginApple[] = "time_login_apple";
inline constexpr char kTimeTitleToWorldmap[] = "time_title_to_worldmap";
inline constexpr char kTimeGamePlayToWorldmap[] = "time_gameplay_to_worldmap";

using TimeInitTitleEvent = LogTimeEvent<kTimeInitTitle>;
using TimeInitFacebookEvent = LogTimeEvent<kTimeInitFacebook>;
using TimeAutoLoginFacebookEvent = LogTimeEvent<kTimeAutoLoginFacebook>;
using TimeAutoLoginAppleEvent = LogTimeEvent<kTimeAutoLoginApple>;
using TimeLoginFacebookEvent = LogTimeEvent<kTimeLoginFacebook>;
using TimeLoginAppleEvent = LogTimeEvent<kTimeLoginApple>;
using TimeTitleToWorldmapEvent = LogTimeEvent<kTimeTitleToWorldmap>;
using TimeGamePlayToWorldEvent = LogTimeEvent<kTimeGamePlayToWorldmap>;

struct ScreenAnalyticsParts {
    std::weak_ptr<Voxtel::GameEvent::IGameEventManager> bus;  // required
    std::weak_ptr<TimelineController> timeline;               // required
    std::weak_ptr<StartupFunnel> funnel;                      // optional
};

class ScreenAnalytics : public Voxtel::IPreInitializable, public Voxtel::IDisposable {
public:
    using PartsProvider = std::function<ScreenAnalyticsParts()>;
    explicit ScreenAnalytics(PartsProvider provider);
    ~ScreenAnalytics() override;
    void PreInitialize() override;
    void Dispose() override;
    // Subscribes to the screens' events; throws std::logic_error without a bus or stopwatches.
    void Wire(ScreenAnalyticsParts parts);

    void OnTitleGameInfoLoaded(const GameEvent::TitleGameInfoLoaded&);
    void OnTitleLoginAnswered(const GameEvent::TitleLoginAnswered&);
    void OnTitlePlayClicked(const GameEvent::TitlePlayClicked&);
    void OnTitleLoginChooserShown(const GameEvent::TitleLoginChooserShown&);
    void OnTitleLoginClicked(const GameEvent::TitleLoginClicked&);
    void OnWorldMapLoaded(const GameEvent::WorldMapLoaded&);

private:
    // Listens while the listener is kept (destroying it ends the listening).
    template <class T>
    void Listen(Voxtel::GameEvent::IGameEventManager& bus, void (ScreenAnalytics::*method)(const T&));
    // Fires the record with the stopwatch's elapsed time; `end` ends it first;
    // nothing when the stopwatch is unknown (or, with `mustRun`, not running).
    template <class Record>
    void Report(const char* stopwatch, bool mustRun, bool end);

    PartsProvider provider_;
    ScreenAnalyticsParts parts_;
    std::vector<std::shared_ptr<void>> listeners_;
};

}  // namespace FZ2::Analytics
