/*
 * Keeps one shared set of links to the services that level play uses and offers them as free
 * functions. Wire replaces the whole set, and each function then locks its link for the length of
 * the call, so a service that has gone away turns the call into a no-op, false or 0 instead of a
 * failure. The time scale helpers and the player data readers do not use the links.
 */
#include "level/play/PlayLinks.h"

#include "app/events/GameEventManager.h"
#include "app/events/GameEvents.h"
#include "app/ports/NeighbourServices.h"
#include "app/registry/Wiring.h"
#include "app/state/IRVManager.h"
#include "board/core/GamePlayDatas.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "level/services/LevelParts.h"

namespace FZ2::Play {

namespace {

struct Links {
    Wiring::Optional<IPlayBoard> board;
    Wiring::Optional<IPlayPopups> popups;
    Wiring::Optional<Voxtel::GameEvent::IGameEventManager> events;
    Wiring::Optional<Ports::IBannerAds> bannerAds;
    Wiring::Optional<IHoneyBoost> honeyBoost;
    Wiring::Optional<IFacebookAppEventManager> appEvents;
    // The online state: IOnlineState when a subsystem registered one, else
    // the shell's reachability service.
    std::weak_ptr<IOnlineState> online;
    Wiring::Optional<IRVManager> reachability;
};

Links& Current() {
    // Built on the first call, so it does not depend on the order in which static objects are
    // initialised.
    static Links links;
    return links;
}

}  // namespace

// The new set is built aside and moved in whole at the end, so no link from the previous wiring
// survives, including those this call leaves unset.
void Wire(const LevelParts& parts, bool inPlay) {
    constexpr const char* self = "level play";
    Links links;
    if (inPlay) {
        links.board.Wire(parts.board, self, "board link");
        links.popups.Wire(parts.popups, self, "popups");
    } else {
        // Outside play the board and the popups are expected to be absent, so they are wired as
        // none rather than looked up.
        links.board.WireNone();
        links.popups.WireNone();
    }
    links.events.Wire(parts.events, self, "event bus");
    links.bannerAds.Wire(parts.bannerAds, self, "banner ads");
    links.honeyBoost.Wire(parts.honeyBoost, self, "honey boost");
    links.appEvents.Wire(parts.appEvents, self, "app events");
    links.online = parts.online;
    // The shell's service is wired only when no online state is registered at this moment; a state
    // registered later needs another call to Wire.
    if (links.online.expired()) links.reachability.Wire(parts.reachability, self, "online state");
    Current() = std::move(links);
}

std::shared_ptr<IPlayBoard> Board() { return Current().board.Lock(); }
std::shared_ptr<IPlayPopups> Popups() { return Current().popups.Lock(); }

void FireAnalytics(const GameEvent::IAnalyticsEvent& event) {
    if (auto bus = Current().events.Lock()) bus->Fire<GameEvent::IAnalyticsEvent>(event);
}

bool IsBannerShowing() {
    auto ads = Current().bannerAds.Lock();
    return ads && ads->IsBannerShowing();
}

bool IsEnableBannerAd() {
    auto ads = Current().bannerAds.Lock();
    return ads && ads->IsEnableBannerAd();
}

void ShowBannerAd() {
    if (auto ads = Current().bannerAds.Lock()) ads->ShowBannerAd();
}

bool IsHoneyBoostEnabled() {
    auto boost = Current().honeyBoost.Lock();
    return boost && boost->IsEnableHoneyBoost();
}

int HoneyBoostGrade() {
    auto boost = Current().honeyBoost.Lock();
    return boost ? boost->GetUserGrade() : 0;
}

void AppEvent_FirstLogin(int step, const std::string& description) {
    if (auto events = Current().appEvents.Lock()) events->AppEvent_FirstLogin(step, description);
}

void SendAppEvent(const std::string& name, const IFacebookAppEventManager::Parameters& parameters) {
    if (auto events = Current().appEvents.Lock()) events->SendAppEvent(name, parameters);
}

// The value is the user record's gid, or 0 when no record loads; CurrentLevel below reads the
// level in play instead.
int PlayerLevel() {
    auto info = Tarnwick::LocalData::LocalDataManager::Load_USER_INFO();
    return info ? info->gid : 0;
}

int CurrentLevel() { return GamePlayDatas::currentPlayLevel; }

// Without a local record all six entries are still sent, each as 0. The item numbers are tied to
// the names here: an item_3 of 2 is reported as "honey_dipper" 2.
IFacebookAppEventManager::Parameters HeartAndItemParameters() {
    auto local = Tarnwick::LocalData::LocalDataManager::Load_LOCAL_INFO();
    int heart = local ? local->heart : 0;
    return {{"heart_count", heart},
            {"rainbow_bubble", local ? local->item_1 : 0},
            {"guide_line", local ? local->item_2 : 0},
            {"honey_dipper", local ? local->item_3 : 0},
            {"swatter", local ? local->item_4 : 0},
            {"fireball", local ? local->item_5 : 0}};
}

bool IsOnline() {
    // A registered online state decides alone: when it says offline, the shell's service is not
    // asked. With neither available the answer is offline.
    if (auto state = Current().online.lock()) return state->IsOnline();
    // The shell's reachability service otherwise.
    auto reachability = Current().reachability.Lock();
    return reachability && reachability->IsOnline();
}

void SkipUtils::RecoverTimeScale() {
    // Does nothing when there is no engine instance, so it can be called while none exists.
    if (engine::Engine::HasInstance()) engine::Engine::Instance().GetTime().SetTimeScale(1.0);
}

void SkipUtils::FastForwardTime() {
    // Three seconds of game time pass in one real second. The scale belongs to the whole engine
    // and stays until it is set again, as RecoverTimeScale does.
    if (engine::Engine::HasInstance()) engine::Engine::Instance().GetTime().SetTimeScale(3.0);
}

}  // namespace FZ2::Play
