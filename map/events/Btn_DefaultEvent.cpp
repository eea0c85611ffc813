/*
 * Shows the sales promotion's button on the map with its count-down and opens the promotion popup
 * when tapped. Force_Start places the button untappable, then either starts the event at once or
 * registers to be started later. From then on a routine refreshes the label each second and takes
 * the button out of use when the promotion is over or paid. Close to the end the button changes
 * once to its hurry look.
 */
#include "map/events/Btn_DefaultEvent.h"

#include <cstdio>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupType.h"
#include "app/registry/Wiring.h"
#include "app/settings/GameStartDatas.h"
#include "app/sound/AudioPlay_Manager.h"
#include "map/events/EventParts.h"
#include "map/events/EventUi.h"
#include "map/events/GamePromotionManager.h"

namespace FZ2::Events {

using namespace EventUi;

// Below kHurrySeconds the time is written as hours, minutes and seconds, so 3725 becomes 01:02:05.
// Otherwise whole days are shown, rounded down: 200000 seconds read 02 days. Negative time counts
// as 0.
std::string Btn_DefaultEvent::TimeText(std::chrono::seconds left) {
    long long seconds = left.count();
    if (seconds < 0) seconds = 0;
    char text[48];
    if (seconds < kHurrySeconds)
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%02lld days", seconds / 86400);
    return text;
}

void Btn_DefaultEvent::Force_Start() {
    if (auto* anchor = _cameraAnchor.Get()) {
        anchor->SetCamera(engine::Camera::Main());
        anchor->SetAnchor(engine::AnchorPoint::UpperRight);
        anchor->SetOffset({kOffsetX, kOffsetY});
        anchor->Apply();
    }
    if (auto* collider = _buttonCollider.Get()) collider->SetEnabled(false);
    promotion_ = Parts().promotion;
    auto promotion = promotion_.lock();
    if (!promotion) {
        Wiring::SayAbsent("Btn_DefaultEvent", "sales promotion");
        return;
    }
    if (promotion->IsPromotionAvailableAndNotPaid()) {
        StartEvent();
        return;
    }
    // Started by the next sales event that brings a running, unpaid
    // promotion (a later button replaces this wish).
    engine::WeakRef<Btn_DefaultEvent> self(this);
    promotion->RegistEvent([self] {
        if (auto* button = self.Get()) button->StartEvent();
    });
}

void Btn_DefaultEvent::StartEvent() {
    auto promotion = promotion_.lock();
    if (!promotion) return;
    // Comes before the icon is shown, because the switch changes which object goIconObject stands
    // for.
    if (promotion->GetCurrentEventTimeLeft().count() < kHurrySeconds) SwitchToInHurry();
    if (auto* collider = _buttonCollider.Get()) collider->SetEnabled(true);
    Show(goIconObject, true);
    // Set even when the object is inactive and the routine cannot start; OnEnable then starts it.
    timerStarted_ = true;
    StartTimer();
}

void Btn_DefaultEvent::StartTimer() {
    // Stopping first keeps a second start from leaving two count-downs running.
    timerRoutine_.Stop();
    if (GetGameObject() && GetGameObject()->ActiveInHierarchy()) timerRoutine_ = StartRoutine(TimerRoutine());
}

void Btn_DefaultEvent::DisableEventState() {
    if (auto* collider = _buttonCollider.Get()) collider->SetEnabled(false);
    Show(goIconObject, false);
    timerRoutine_.Stop();
    timerStarted_ = false;
}

void Btn_DefaultEvent::SwitchToInHurry() {
    if (isSwitched) return;
    isSwitched = true;
    Show(goIconObject, false);
    Show(goInHurryObject, true);
    // From here on the icon and label fields point at the hurry versions, so the other methods
    // need no case of their own. The old icon has to be hidden before its reference is replaced.
    goIconObject = goInHurryObject;
    timeText = inHurryTimeText;
}

// One tick of the count-down. False tells TimerRoutine to end, after the button has been put out
// of use.
bool Btn_DefaultEvent::UpdateTime() {
    auto promotion = promotion_.lock();
    if (!promotion || !promotion->IsPromotionAvailableAndNotPaid()) {
        DisableEventState();
        return false;
    }
    const std::chrono::seconds left = promotion->GetCurrentEventTimeLeft();
    if (left.count() < kHurrySeconds) SwitchToInHurry();
    if (auto* label = timeText.Get()) label->SetText(TimeText(left));
    return true;
}

bool Btn_DefaultEvent::IsTappable() const {
    auto* collider = _buttonCollider.Get();
    return collider && collider->IsActiveAndEnabled();
}

// Updates before the first wait, so the label is right as soon as the routine starts.
engine::Routine Btn_DefaultEvent::TimerRoutine() {
    while (UpdateTime()) co_await engine::WaitSeconds(1.0);
}

void Btn_DefaultEvent::OnEnable() {
    if (timerStarted_) StartTimer();
}

// Leaves timerStarted_ set, which is how OnEnable knows to resume the count-down.
void Btn_DefaultEvent::OnDisable() { timerRoutine_.Stop(); }

void Btn_DefaultEvent::OnClick() {
    // Taps are ignored while the player's picture is moving on the map.
    if (GameStartDatas::isPlayerPictureMoving) return;
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    // The popup starts itself (product, count-down) as it opens.
    if (auto popups = Popups()) popups->TurnOn(PopupType::DefaultPromotion);
}

}  // namespace FZ2::Events
