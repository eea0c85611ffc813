#pragma once
// The world map's sales-promotion button (upper-right corner, below the
// piggy bank's): off until a promotion runs for this player, then its icon
// and tap area come on and it counts the sale down once a second, in days
// ("03 days") or, in the last day, as a clock ("05:03:09") on its in-hurry
// look, which it takes once and keeps. A tap opens the promotion popup
// (DefaultPromotion). It goes off when the promotion ends or is paid, or
// when the popup's purchase has played its effect (DisableEventState).
//
// Collaborators: the promotion service from the live events' parts, taken
// on the first frame (without it the button stays off, said once at
// Warning); the popup manager at the tap.
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/ui/HitShape.h"

namespace FZ2::Events {

class GamePromotionManager;

class Btn_DefaultEvent : public engine::Component {
public:
    static constexpr int64_t kHurrySeconds = 24 * 3600;
    // Where the button stands at rest (upper right): below the piggy bank's
    // button, which takes the corner's third place.
    static constexpr float kOffsetX = -73.0f, kOffsetY = -585.0f;

    engine::WeakRef<engine::CameraAnchor> _cameraAnchor;
    engine::WeakRef<engine::HitShape> _buttonCollider;
    engine::ObjectRef goIconObject;
    engine::WeakRef<engine::Label> timeText;
    engine::ObjectRef goInHurryObject;
    engine::WeakRef<engine::Label> inHurryTimeText;
    bool isSwitched = false;

    // Placed, tap area off; started at once when a promotion runs, else
    // waiting for one (the service's reserved action).
    void Force_Start();
    void StartEvent();
    // Tap area and icon off, the count-down stopped.
    void DisableEventState();
    // Takes the in-hurry look (once): from then on the icon and the text
    // are the in-hurry object's.
    void SwitchToInHurry();
    // One tick of the count-down: false (and the button off) when the
    // promotion no longer runs unpaid.
    bool UpdateTime();
    bool IsCounting() const { return timerRoutine_.IsRunning(); }
    bool IsTappable() const;

    static void OnClick();
    // "{0:D2}:{1:D2}:{2:D2}" under a day, "{0:D2} days" from a day on.
    static std::string TimeText(std::chrono::seconds left);

protected:
    void Start() override { Force_Start(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine TimerRoutine();
    void StartTimer();
    std::weak_ptr<GamePromotionManager> promotion_;
    engine::RoutineHandle timerRoutine_;
    bool timerStarted_ = false;  // restarted when the button is shown again
};

}  // namespace FZ2::Events
