#pragma once
// The play scene's IPlayPopups over the shell's PopupManager (handed over
// when the scene's services are declared; one Warning when absent). The honey-boost popup receives a
// PlayHoneyBoostPayload; the honey-boost event's own popup reads it.
#include <memory>

#include "app/registry/Wiring.h"
#include "level/services/PlayPopups.h"

enum class PopupType : int32_t;
class PopupManager;

namespace FZ2 {

// The payload of PopupType::HoneyBoost opened from play (the event's
// HoneyBoostData state: Complete after a win, Fail after a loss, Quit and
// Retry from the quit popup).
struct PlayHoneyBoostPayload {
    bool complete = false;
    bool quit = false;
    bool retry = false;
};

class PopupManagerPlayPopups : public IPlayPopups {
public:
    explicit PopupManagerPlayPopups(std::weak_ptr<PopupManager> popups);
    ~PopupManagerPlayPopups() override;

    // The framework's type of a play popup.
    static PopupType TypeOf(PlayPopup popup);

    bool TurnOn(PlayPopup popup) override;
    void TurnOffAll(bool showStackedPopup) override;
    void TurnOffCurrentPopup() override;
    bool IsPopupOpened() const override;
    bool IsPopupOpened(PlayPopup popup) const override;
    void ShowLoadingPopup() override;
    void HideLoadingPopup() override;
    bool IsLoadingPopupActive() const override;
    void TurnOffLoadingCircleClip() override;
    void Show_MsgPopup_OK(const std::string& title, const std::string& text, std::function<void()> onOk) override;
    void ShowRetryAuthPopup(const std::string& errorCode, std::function<void()> onOk) override;

private:
    void Subscribe();
    Wiring::Optional<PopupManager> _popupManager;
    unsigned long long subscription_ = 0;
    std::weak_ptr<void> subscribedTo_;
};

}  // namespace FZ2
