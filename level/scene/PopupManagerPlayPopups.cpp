#include "level/scene/PopupManagerPlayPopups.h"

#include <any>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupType.h"

namespace FZ2 {

namespace {

bool FromType(PopupType type, PlayPopup& popup) {
    for (PlayPopup p : {PlayPopup::HoneyStore, PlayPopup::ConnectLost, PlayPopup::Completed, PlayPopup::Failed,
                        PlayPopup::FailedLowPoint, PlayPopup::PiggyBankCollect, PlayPopup::Quit, PlayPopup::Settings}) {
        if (PopupManagerPlayPopups::TypeOf(p) == type) {
            popup = p;
            return true;
        }
    }
    return false;
}

}  // namespace

PopupManagerPlayPopups::PopupManagerPlayPopups(std::weak_ptr<PopupManager> popups) {
    _popupManager.Wire(popups, "the play scene's popups", "popup manager");
    Subscribe();
}

PopupManagerPlayPopups::~PopupManagerPlayPopups() {
    if (auto manager = _popupManager.Handle().lock(); manager && !subscribedTo_.expired()) manager->PopupEvent().Unsubscribe(subscription_);
}

void PopupManagerPlayPopups::Subscribe() {
    auto manager = _popupManager.Lock();
    if (!manager) return;
    subscribedTo_ = manager;
    subscription_ = manager->PopupEvent().Subscribe([this](PopupType type, bool shown) {
        PlayPopup popup;
        if (type == PopupType::HoneyBoost)
            PopupEvent.Raise(PlayPopup::HoneyBoostFail, shown);
        else if (FromType(type, popup))
            PopupEvent.Raise(popup, shown);
    });
}

PopupType PopupManagerPlayPopups::TypeOf(PlayPopup popup) {
    switch (popup) {
        case PlayPopup::HoneyStore: return PopupType::HoneyStore;
        case PlayPopup::ConnectLost: return PopupType::ConnectLost;
        case PlayPopup::Completed: return PopupType::Completed;
        case PlayPopup::Failed: return PopupType::Failed;
        case PlayPopup::FailedLowPoint: return PopupType::FailedLowPoint;
        case PlayPopup::PiggyBankCollect: return PopupType::PiggyBankCollect;
        case PlayPopup::HoneyBoostComplete:
        case PlayPopup::HoneyBoostFail: return PopupType::HoneyBoost;
        case PlayPopup::Quit: return PopupType::Quit;
        case PlayPopup::Settings: return PopupType::Settings;
    }
    return PopupType::None;
}

bool PopupManagerPlayPopups::TurnOn(PlayPopup popup) {
    auto manager = _popupManager.Lock();
    if (!manager) return false;
    std::any payload;
    if (popup == PlayPopup::HoneyBoostComplete) payload = PlayHoneyBoostPayload{true};
    if (popup == PlayPopup::HoneyBoostFail) payload = PlayHoneyBoostPayload{false};
    return manager->TurnOn(TypeOf(popup), payload);
}

void PopupManagerPlayPopups::TurnOffAll(bool showStackedPopup) {
    if (auto manager = _popupManager.Lock()) manager->TurnOffAll(showStackedPopup);
}

void PopupManagerPlayPopups::TurnOffCurrentPopup() {
    if (auto manager = _popupManager.Lock()) manager->TurnOffCurrentPopup();
}

bool PopupManagerPlayPopups::IsPopupOpened() const {
    auto manager = _popupManager.Lock();
    return manager && manager->IsPopupOpened();
}

bool PopupManagerPlayPopups::IsPopupOpened(PlayPopup popup) const {
    auto manager = _popupManager.Lock();
    return manager && manager->IsPopupOpened(TypeOf(popup));
}

void PopupManagerPlayPopups::ShowLoadingPopup() {
    if (auto manager = _popupManager.Lock()) manager->ShowLoadingPopup();
}

void PopupManagerPlayPopups::HideLoadingPopup() {
    if (auto manager = _popupManager.Lock()) manager->HideLoadingPopup();
}

bool PopupManagerPlayPopups::IsLoadingPopupActive() const {
    auto manager = _popupManager.Lock();
    return manager && manager->IsLoadingPopupActive();
}

void PopupManagerPlayPopups::TurnOffLoadingCircleClip() {
    if (auto manager = _popupManager.Lock()) manager->TurnOffLoadingCircleClip();
}

void PopupManagerPlayPopups::Show_MsgPopup_OK(const std::string& title, const std::string& text,
                                              std::function<void()> onOk) {
    if (auto manager = _popupManager.Lock())
        manager->Show_MsgPopup_OK(title, text, std::move(onOk));
    else if (onOk)
        onOk();
}

void PopupManagerPlayPopups::ShowRetryAuthPopup(const std::string& errorCode, std::function<void()> onOk) {
    if (auto manager = _popupManager.Lock())
        manager->Show_MsgPopup_OK("Connection Failed", "Code " + errorCode, std::move(onOk), false);
    else if (onOk)
        onOk();
}

}  // namespace FZ2
