/*
 * Stores each status the reachability checker reports and turns it into screen repairs. Initialize
 * subscribes and copies the checker's present status without running any repair. Later reports
 * enter netStatusChanged, which records the status, stops there in the title and game-start
 * scenes, may begin a login, and then hands over to CheckCurrentNetStatus. That method works from
 * the stored status, so the status has to be written first.
 */
#include "app/state/IRVManager.h"

#include <string>

#include "app/popups/PopupManager.h"
#include "app/popups/Popup_Connectlost.h"
#include "app/ports/NeighbourServices.h"
#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "app/settings/GameStartDatas.h"
#include "app/util/Log.h"
#include "platform/Platform.h"

namespace FZ2 {

using FZ2::Game::SceneType;
using FZ2::Ports::Port;
using Voxtel::Util::Log;

// The handler captures this, so the subscription must end before the object does. An id of 0 means
// none was made.
IRVManager::~IRVManager() {
    if (reachability_ && subscription_ != 0) reachability_->StatusChanged().Unsubscribe(subscription_);
}

void IRVManager::Initialize() {
    // A repeated call returns here, which keeps one subscription per object. When the platform has
    // no checker the pointer stays null, so a later call tries again.
    if (reachability_) return;
    reachability_ = platform::Platform::Get().reachability;
    if (!reachability_) return;
    subscription_ = reachability_->StatusChanged().Subscribe([this](Status status) { netStatusChanged(status); });
    // A report made before the subscription is not lost: the checker's status
    // is its last report. Still checking (PendingVerification) is taken too.
    CurrentNetStatus = reachability_->Status();
}

void IRVManager::netStatusChanged(Status newStatus) {
    // Stored before the scene check below, so IsOnline is right even in scenes where the rest is
    // skipped.
    CurrentNetStatus = newStatus;
    if (newStatus == Status::Error) {
        const std::string error = reachability_ ? reachability_->LastError() : std::string();
        Log::Error("IRVManager / netStatusChanged() / error  = " + error);
    }

    auto scenes = Voxtel::Manager::Get<FZ2::Game::SceneManager>();
    if (scenes && (scenes->IsCurrentScene(SceneType::Title) || scenes->IsCurrentScene(SceneType::GameStart))) return;

    if (newStatus == Status::NetVerified) {
        auto store = Port<Ports::IStorePurchasing>::Get();
        if (store && !store->IsStoreInitialized()) {
            if (auto popups = Voxtel::Manager::Get<PopupManager>()) popups->ShowLoadingPopup(LoadingType::None);
            GameStartDatas::NeedToShowStartUpPopups = true;
            if (auto auth = Port<Ports::IAuthLogin>::Get()) auth->Try_Auth(true);
        }
    }
    CheckCurrentNetStatus();
}

void IRVManager::CheckCurrentNetStatus() {
    // Error and PendingVerification stop here: they make IsOnline false but open no popup and
    // leave the request queue alone.
    if (CurrentNetStatus != Status::Offline && CurrentNetStatus != Status::NetVerified) return;

    auto popups = Voxtel::Manager::Get<PopupManager>();
    auto scenes = Voxtel::Manager::Get<FZ2::Game::SceneManager>();
    const bool onWorldMap = scenes && scenes->IsCurrentScene(SceneType::WorldMap);
    const bool offline = CurrentNetStatus == Status::Offline;

    if (onWorldMap && popups) {
        const PopupType open = popups->GetCurrentPopupType();
        switch (open) {
            case PopupType::Invite_Scrollable:
            case PopupType::AskForLives_Scrollable:
            case PopupType::MessageCenter_Scrollable:
                // Only going offline replaces these lists; a verified connection leaves the open
                // one as it is.
                if (offline) popups->TurnOn(PopupType::ConnectLost, {}, false);
                break;
            case PopupType::Unlock:
            case PopupType::Congratulations:
                if (auto* popup = popups->GetPopup<IConnectionDependentPopup>(open)) popup->SetButtons();
                break;
            case PopupType::ConnectLost:
                if (auto* popup = popups->GetPopup<Popup_Connectlost>(open)) popup->SetPopup();
                break;
            default:
                break;
        }
    }

    // Needs neither the world map nor a popup manager, and runs for both settled statuses.
    if (auto queue = Port<Ports::INetworkQueue>::Get()) queue->FlushProtocols();
    if (offline && popups) {
        popups->TurnOffLoadingCircleClip();
        popups->HideLoadingPopup(LoadingType::None);
    }
}

}  // namespace FZ2
