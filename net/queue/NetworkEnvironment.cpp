/*
 * Connects the request queue to the running game by forwarding each question or action to a
 * registered service, a login port or static settings. Services are looked up anew on every call
 * and nothing is cached here, so one that is registered later is picked up by the next call. When
 * a service is absent, questions get a negative or null answer and actions do nothing, apart from
 * a logged warning for full storage.
 */
#include "net/queue/NetworkEnvironment.h"

#include <memory>

#include "app/identity/DeviceUID.h"
#include "app/popups/PopupManager.h"
#include "app/popups/PopupType.h"
#include "app/ports/NeighbourServices.h"
#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "app/settings/BuildSet.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/StaticSet.h"
#include "app/state/IRVManager.h"
#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"
#include "net/queue/DeleteLeftPayload.h"

namespace FZ2::Network {

constexpr const char* kStorageFullText =
    "Your device's storage is full,\nso your progress cannot be saved.\nFree some space: the game keeps it until then.";

// Code 7 gives a first line of "[Error 7] " followed by the fixed network text.
std::string ErrorNoticeText(int code) {
    return "[Error " + std::to_string(code) + "] \nWe could not load the game data\ndue to an unstable network";
}

// Without a connectivity service this reports offline, so callers cannot tell the two cases apart.
bool ShellNetworkEnvironment::IsOnline() {
    auto connectivity = Voxtel::Manager::Get<FZ2::IRVManager>();
    return connectivity && connectivity->IsOnline();
}

std::string ShellNetworkEnvironment::DeviceIdentifier() { return DeviceUID::GetDeviceUniqueIdentifier(false); }

std::string ShellNetworkEnvironment::StoredDeviceId() { return Tarnwick::LocalData::LocalDataManager::GetDeviceId(); }

bool ShellNetworkEnvironment::IsIPhone() { return BuildSet::CurrentPlatformType == BuildSet::PlatformType::ios; }

std::string ShellNetworkEnvironment::Platform() { return StaticSet::GetPlatformString(); }

std::string ShellNetworkEnvironment::AppVersion() { return StaticSet::AppVer; }

std::shared_ptr<ILoginIdentity> ShellNetworkEnvironment::Login() { return Voxtel::Manager::Get<ILoginIdentity>(); }

// Showing and hiding pass the same LoadingType, so both calls address the same kind of loading
// popup.
void ShellNetworkEnvironment::ShowLoading(bool show) {
    auto popups = Voxtel::Manager::Get<PopupManager>();
    if (!popups) return;
    if (show)
        popups->ShowLoadingPopup(LoadingType::None);
    else
        popups->HideLoadingPopup(LoadingType::None);
}

void ShellNetworkEnvironment::ShowLoadingCircle(bool show) {
    auto popups = Voxtel::Manager::Get<PopupManager>();
    if (!popups) return;
    if (show)
        popups->TurnOnLoadingCircleClip();
    else
        popups->TurnOffLoadingCircleClip();
}

// False also when no scene manager is registered.
bool ShellNetworkEnvironment::IsWorldMap() {
    auto scenes = Voxtel::Manager::Get<FZ2::Game::SceneManager>();
    return scenes && scenes->IsCurrentScene(FZ2::Game::SceneType::WorldMap);
}

void ShellNetworkEnvironment::OpenConnectLost() {
    if (auto popups = Voxtel::Manager::Get<PopupManager>()) popups->TurnOn(PopupType::ConnectLost, {}, true);
}

void ShellNetworkEnvironment::ShowErrorNotice(int code) {
    if (auto popups = Voxtel::Manager::Get<PopupManager>()) popups->Show_MsgPopup_OK("Notice", ErrorNoticeText(code), nullptr, true);
}

// Unlike the other popup calls, this one leaves a log line when it cannot be shown, since the
// player would otherwise get no hint that progress is not being saved.
void ShellNetworkEnvironment::ShowStorageFull() {
    auto popups = Voxtel::Manager::Get<PopupManager>();
    if (!popups) {
        Voxtel::Util::Log::Warning("NetworkEnvironment / the storage is full, and there is no popup service to say so");
        return;
    }
    popups->Show_MsgPopup_OK("Storage Full", kStorageFullText, nullptr, true);
}

// The null callback becomes an empty std::function in the payload. Invoking an empty one throws
// std::bad_function_call, so whoever reads PlatformLoginCallback has to test it first.
void ShellNetworkEnvironment::OpenDeleteAccountLeft(int64_t remainSeconds) {
    if (auto popups = Voxtel::Manager::Get<PopupManager>())
        popups->TurnOn(PopupType::DeleteAccountLeft, std::make_shared<DeleteLeftPayload>(remainSeconds, nullptr));
}

// Only the two shared flags are cleared; no popup is called from here.
void ShellNetworkEnvironment::HideBackLoading() {
    StaticSet::IS_RANKING_LOADING = false;
    StaticSet::IS_MESSAGE_LOADING = false;
}

void ShellNetworkEnvironment::ClearFirstLoading() { GameStartDatas::isFirstLoading = false; }

// True means only that a login was asked for, not that it succeeded. False tells the caller that
// no login will follow from this call.
bool ShellNetworkEnvironment::RequestLogin() {
    auto login = FZ2::Ports::Port<FZ2::Ports::IAuthLogin>::Get();
    if (!login) return false;
    login->Try_Auth(true);
    return true;
}

// Lets the caller skip building the redacted copies when no log is registered. TrafficLog still
// does its own lookup, so it does not depend on this having been asked first.
bool ShellNetworkEnvironment::WantsTrafficLog() { return Voxtel::Manager::Has<INetworkTrafficLog>(); }

// Every step other than 0 and 1 is logged as a failure, so a new step number needs its own branch
// before the last else.
void ShellNetworkEnvironment::Funnel(int step, const std::string& name) {
    auto funnel = Voxtel::Manager::Get<INetworkFunnel>();
    if (!funnel) return;
    if (step == 0)
        funnel->LogProtocolRequest(name);
    else if (step == 1)
        funnel->LogProtocolResponseSuccess(name);
    else
        funnel->LogProtocolResponseFail(name);
}

// The JSON is passed on as it comes; nothing is redacted here, so the caller must hand in copies
// that already are.
void ShellNetworkEnvironment::TrafficLog(const std::string& endpoint, const nlohmann::ordered_json& request,
                                         const nlohmann::ordered_json& answer) {
    if (auto log = Voxtel::Manager::Get<INetworkTrafficLog>()) log->Record(endpoint, request, answer);
}

}  // namespace FZ2::Network
