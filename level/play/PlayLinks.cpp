#include "level/play/PlayLinks.h"

#include "app/events/GameEventManager.h"
#include "app/events/GameEvents.h"
#include "app/ports/NeighbourServices.h"
#include "app/registry/Manager.h"
#include "app/state/IRVManager.h"
#include "board/core/GamePlayDatas.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"

namespace FZ2::Play {

std::shared_ptr<IPlayBoard> Board() { return Voxtel::Manager::Get<IPlayBoard>(); }
std::shared_ptr<IPlayPopups> Popups() { return Voxtel::Manager::Get<IPlayPopups>(); }

void FireAnalytics(const GameEvent::IAnalyticsEvent& event) {
    if (auto bus = Voxtel::Manager::Get<Voxtel::GameEvent::IGameEventManager>())
        bus->Fire<GameEvent::IAnalyticsEvent>(event);
}

bool IsBannerShowing() {
    auto ads = Ports::Port<Ports::IBannerAds>::Get();
    return ads && ads->IsBannerShowing();
}

bool IsEnableBannerAd() {
    auto ads = Ports::Port<Ports::IBannerAds>::Get();
    return ads && ads->IsEnableBannerAd();
}

void ShowBannerAd() {
    if (auto ads = Ports::Port<Ports::IBannerAds>::Get()) ads->ShowBannerAd();
}

bool IsHoneyBoostEnabled() {
    auto boost = Voxtel::Manager::Get<IHoneyBoost>();
    return boost && boost->IsEnableHoneyBoost();
}

int HoneyBoostGrade() {
    auto boost = Voxtel::Manager::Get<IHoneyBoost>();
    return boost ? boost->GetUserGrade() : 0;
}

void AppEvent_FirstLogin(int step, const std::string& description) {
    if (auto events = Voxtel::Manager::Get<IFacebookAppEventManager>()) events->AppEvent_FirstLogin(step, description);
}

void SendAppEvent(const std::string& name, const IFacebookAppEventManager::Parameters& parameters) {
    if (auto events = Voxtel::Manager::Get<IFacebookAppEventManager>()) events->SendAppEvent(name, parameters);
}

int PlayerLevel() {
    auto info = Tarnwick::LocalData::LocalDataManager::Load_USER_INFO();
    return info ? info->gid : 0;
}

int CurrentLevel() { return GamePlayDatas::currentPlayLevel; }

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
    if (auto state = Voxtel::Manager::Get<IOnlineState>()) return state->IsOnline();
    // The shell's reachability service otherwise.
    auto reachability = Voxtel::Manager::Get<IRVManager>();
    return reachability && reachability->IsOnline();
}

void SkipUtils::RecoverTimeScale() {
    if (engine::Engine::HasInstance()) engine::Engine::Instance().GetTime().SetTimeScale(1.0);
}

void SkipUtils::FastForwardTime() {
    if (engine::Engine::HasInstance()) engine::Engine::Instance().GetTime().SetTimeScale(3.0);
}

}  // namespace FZ2::Play
