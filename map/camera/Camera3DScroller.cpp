/*
 * Scrolls the map's camera rig up and down from touch input and keeps the rest of the map in step
 * with it. Each frame Update reads the touches, loads the stages around the new height, advances
 * the fling and slides the HUD. TouchCheck turns the first finger's phases into calls through the
 * listener slots, which Force_Start points at Begin, Move and End. Dragging and flinging both go
 * through MoveCamera3D, which holds the bounds and the coming-soon popup. Nothing runs until
 * _started is set, and disabling the component clears it again.
 */
#include "map/camera/Camera3DScroller.h"

#include <algorithm>
#include <cmath>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupType.h"
#include "map/MapParts.h"
#include "app/settings/StaticSet.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/HitShape.h"
#include "map/rules/GameUtilsForWorldMap.h"
#include "map/stage/Stage_X.h"
#include "map/stage/WorldMapSetter.h"

namespace FZ2 {

namespace {

// Two anchor offsets of one HUD piece: where it rests, and where it goes while the map is dragged.
struct HudSlide {
    engine::Vec2 inPlace, aside;
};

}  // namespace

// May be called again after OnDisable has stopped the scroller. The camera and the listeners are
// filled only where empty, so ones set beforehand are kept.
void Camera3DScroller::Force_Start() {
    _started = true;
    if (!camera2D.Get()) camera2D = engine::WeakRef<engine::Camera>(engine::Camera::Main());
    if (!EventBegin[0]) EventBegin[0] = [this](int32_t f, float x, float y, float dx, float dy) { Begin(f, x, y, dx, dy); };
    if (!EventMove[0]) EventMove[0] = [this](int32_t f, float x, float y, float dx, float dy) { Move(f, x, y, dx, dy); };
    if (!EventEnd[0]) EventEnd[0] = [this](int32_t f, float x, float y, float dx, float dy) { End(f, x, y, dx, dy); };
    extraForceY = 0.0f;
    offsetY = 0.0f;  // the desktop has no safe-area margin at the top
}

// Rises and falls with the bottom, which TiltCamera3D changes. With a bottom of -6 and, say, 10
// stages of 5.1 the top is -6 + 51 - 2 = 43.
float Camera3DScroller::TopHeight() const {
    return bottomheightOfCamera3D + static_cast<float>(StaticSet::MAX_STAGE) * Stage_X::PlusPosY - 2.0f;
}

// Without a root the height reads as 0, which ViewStageFor maps to stage 1.
float Camera3DScroller::RootHeight() const {
    auto* root = camera3DRoot.Get();
    return root ? root->LocalPosition().y : 0.0f;
}

void Camera3DScroller::SetRootHeight(float height) {
    auto* root = camera3DRoot.Get();
    if (!root) return;
    engine::Vec3 p = root->LocalPosition();
    p.y = height;
    root->SetLocalPosition(p);
}

// At height 0 the quotient is 5 / 5.1 = 0.98, cut to 0, so stage 1 is in view; at 0.2 it is 5.2 /
// 5.1 = 1.02, so stage 2. At the default bottom of -6 it is -0.2, which the cast cuts towards
// zero, so that is still stage 1.
int32_t Camera3DScroller::ViewStageFor(float height) {
    // By the stages' real height (5.1): a divisor of 5.12 would let the
    // view stage lag behind the camera by a whole stage near the top.
    return static_cast<int32_t>((height + 5.0f) / Stage_X::PlusPosY) + 1;
}

// Moves the root by d and stops it exactly at a bound when the step would pass it.
void Camera3DScroller::MoveCamera3D(float d) {
    const float bottom = bottomheightOfCamera3D;
    const float top = TopHeight();
    const float h = RootHeight() + d;
    auto popups = MapParts::Active().popups.Lock();
    if (h < bottom) {
        SetRootHeight(bottom);
    } else if (h > top) {
        SetRootHeight(top);
        // Asked again on each push past the top, so the check for the current popup keeps it from
        // being opened repeatedly.
        if (popups && popups->GetCurrentPopupType() != PopupType::CommingSoon) popups->TurnOn(PopupType::CommingSoon);
    } else {
        SetRootHeight(h);
        // The popup closes only once the camera is more than one unit below the top. Without that
        // gap, small movements at the edge would open and close it in turn.
        if (h < top - 1.0f && popups && popups->GetCurrentPopupType() == PopupType::CommingSoon)
            popups->TurnOff(PopupType::CommingSoon, true);
    }
}

// num counts from 0 with ten balls to a stage: 57 gives stage 6, ball 7. If the setter or the
// stage is absent the target height stays 0 and the clamp still applies.
void Camera3DScroller::TeleportCamera3DOverLevelBallNum(int32_t num) {
    float height = 0.0f;
    if (auto* setter = links_.setter.Get())
        if (auto* stage = setter->StageOf(num / 10 + 1)) height = stage->BallWorldPosition(num % 10).y;
    auto* root = camera3DRoot.Get();
    if (!root) return;
    engine::Vec3 world = root->Position();
    // The ball's place is in world space, so the root is placed in world space first and then
    // clamped by its local height, the space the bounds are in.
    world.y = height - 1.6f;
    root->SetPosition(world);
    SetRootHeight(std::clamp(RootHeight(), bottomheightOfCamera3D, TopHeight()));
}

void Camera3DScroller::TiltCurrentViewObjects() {
    auto* camera = camera3D.Get();
    auto* setter = links_.setter.Get();
    if (!camera || !setter) return;
    // The engine's perspective camera tilts by its pitch; decorations stand
    // up towards it by the same angle about x, which flat sprites show as
    // nothing more than their place (the engine draws sprites unrotated
    // about x), so there is nothing to turn while the pitch is 0.
    (void)camera;
}

void Camera3DScroller::TiltCamera3D(float deltaAngle) {
    auto* camera = camera3D.Get();
    if (!camera) return;
    // The bottom bound follows the angle in a straight line: 335 degrees gives -5.5 and 355 gives
    // -3.1. The root itself is not moved here; the new bound takes effect at the next move.
    float angle = std::clamp(camera->Pitch() + deltaAngle, 335.0f, 355.0f);
    camera->SetPitch(angle);
    bottomheightOfCamera3D = (angle - 335.0f) * 0.12f - 5.5f;
}

void Camera3DScroller::ZoomCamera3D(float calcZ) {
    auto* camera = camera3D.Get();
    auto* root = camera3DRoot.Get();
    if (!camera || !root) return;
    engine::GameObject* object = camera->GetGameObject();
    const engine::Vec3 own = object->LocalPosition();
    // calcZ is a step, not a target: it is added to the camera's present local z, so repeated
    // calls add up.
    object->SetLocalPosition({root->LocalPosition().x, root->LocalPosition().y, own.z + calcZ});
}

// A new touch stops a running fling and drops the old steps, so the next fling is measured from
// this touch alone.
void Camera3DScroller::Begin(int32_t, float, float, float, float) {
    extraForceY = 0.0f;
    recentSteps_.clear();
    touchBegan_ = engine::Time::Current().UnscaledTimeSinceStart();
}

void Camera3DScroller::Move(int32_t, float, float, float, float dy) {
    if (isTouched[0] && isTouched[1]) return;  // two fingers: no scrolling
    calcY = dy;
    MoveCamera3D(dy);
    const double now = engine::Time::Current().UnscaledTimeSinceStart();
    recentSteps_.push_back({now, dy});
    // Steps are stored in time order, so dropping from the front until one is recent enough leaves
    // just the window.
    while (!recentSteps_.empty() && now - recentSteps_.front().time > kFlingWindow)
        recentSteps_.erase(recentSteps_.begin());
}

// Turns the recent movement into a speed and then into a step for one frame. A drag of 0.6 units
// within the last 0.1 seconds is 6 units a second, or 0.1 per frame at 60 frames a second.
float Camera3DScroller::FlingStep() const {
    const engine::Time& time = engine::Time::Current();
    const double now = time.UnscaledTimeSinceStart();
    float moved = 0.0f;
    for (const DragStep& step : recentSteps_)
        if (now - step.time <= kFlingWindow + engine::Time::kEpsilon) moved += step.dy;
    // Over the window, or over the whole touch when it was shorter.
    const double span = std::max(std::min(kFlingWindow, now - touchBegan_), static_cast<double>(time.UnscaledDeltaTime()));
    if (span <= 0.0) return 0.0f;
    return static_cast<float>(moved / span) * time.DeltaTime();
}

void Camera3DScroller::End(int32_t, float, float, float, float) {
    // The finger's speed just before it let go, not its last step: a finger
    // held still before the release flings nothing.
    extraForceY = FlingStep();
    recentSteps_.clear();
    calcY = 0.0f;
}

// Fling comes after TouchCheck, so a release moves the map in the same frame. The height a fling
// reaches is picked up by ViewStageCheck in the next frame.
void Camera3DScroller::Update() {
    if (!_started) return;
    TouchCheck();
    ViewStageCheck();
    Fling();
    SlideHud();
}

void Camera3DScroller::TouchCheck() {
    const engine::Input& input = engine::InputSystem::Current();
    if (input.TouchCount() == 0) {
        // Set by a moving finger and cleared only here, so the HUD stays aside while a finger
        // rests on the glass after a drag.
        _needAside = false;
        heldByTarget_.fill(false);
        return;
    }
    // A touch that lands on anything tappable (a button, a level ball, a
    // gate, a decoration) is that thing's, not a drag of the map.
    // A finger that went down on one keeps it until it lifts, so dragging
    // off a ball or a button never scrolls either.
    const engine::Vec2 pointer = input.PointerPosition();
    engine::HitInfo hit;
    for (auto* camera : {camera2D.Get(), camera3D.Get()})
        if (camera && camera->GetGameObject()->ActiveInHierarchy() &&
            engine::HitTest::RaycastFromCamera(*camera, pointer, hit)) {
            for (const engine::Touch& touch : input.Touches()) {
                // Finger ids index arrays of five, so other ids are skipped.
                if (touch.fingerId < 0 || touch.fingerId >= 5) continue;
                if (touch.phase == engine::TouchPhase::Began) heldByTarget_[static_cast<size_t>(touch.fingerId)] = true;
                if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Cancelled)
                    heldByTarget_[static_cast<size_t>(touch.fingerId)] = false;
            }
            return;
        }
    const engine::Vec2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    const float pixelsPerUnit = 100.0f;
    for (const engine::Touch& touch : input.Touches()) {
        if (touch.fingerId < 0 || touch.fingerId >= 5) continue;
        const size_t f = static_cast<size_t>(touch.fingerId);
        if (heldByTarget_[f]) {
            if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Cancelled)
                heldByTarget_[f] = false;
            continue;
        }
        const engine::Vec2 p = GameUtilsForWorldMap::GetTouchWorldPos(touch.position, screen.x, screen.y, pixelsPerUnit);
        float dx = 0.0f, dy = 0.0f;
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                src[f] = p;
                isTouched[f] = true;
                break;
            case engine::TouchPhase::Moved:
                _needAside = true;
                // Old place minus new: the camera goes against the finger, so the map seems to
                // follow it.
                dx = src[f].x - p.x;
                dy = src[f].y - p.y;
                src[f] = p;
                break;
            case engine::TouchPhase::Ended:
                isTouched[f] = false;
                break;
            default:
                continue;
        }
        // Only finger 0 drives the listeners. The others still update isTouched, which Move reads
        // to stop scrolling while two fingers are down.
        if (f != 0) continue;
        if (touch.phase == engine::TouchPhase::Began && EventBegin[0]) EventBegin[0](0, p.x, p.y, 0, 0);
        if (touch.phase == engine::TouchPhase::Moved && EventMove[0]) EventMove[0](0, p.x, p.y, dx, dy);
        if (touch.phase == engine::TouchPhase::Ended && EventEnd[0]) EventEnd[0](0, p.x, p.y, 0, 0);
    }
}

void Camera3DScroller::ViewStageCheck() {
    currentCamera3DposY = RootHeight();
    const int32_t view = ViewStageFor(currentCamera3DposY);
    auto* setter = links_.setter.Get();
    // Loading is asked for only when the stage in view changes, not on each frame.
    if (setter && view != setter->currentViewStage) {
        setter->currentViewStage = view;
        setter->LoadStage();
    }
}

void Camera3DScroller::Fling() {
    // Decay alone never reaches zero, so a step under 0.01 ends the fling.
    if (extraForceY > -0.01f && extraForceY < 0.01f) {
        extraForceY = 0.0f;
        return;
    }
    MoveCamera3D(extraForceY);
    // Loses half its size per second, applied continuously: a step of 0.1 falls to the 0.01 limit
    // after roughly 4.6 seconds.
    extraForceY += extraForceY * -0.5f * engine::Time::Current().DeltaTime();
}

void Camera3DScroller::SlideHud() {
    const float dt = engine::Time::Current().DeltaTime();
    const float before = _time;
    // Runs between 0 and 1; at the default speed of 3 the full slide takes a third of a second.
    _time = _needAside ? std::min(1.0f, _time + dt * _speed) : std::max(0.0f, _time - dt * _speed);
    // Skipped only when at rest in place. The frame that arrives at 0 still runs, so the pieces
    // land exactly on their offsets.
    if (_time == before && _time == 0.0f) return;
    const float t = std::clamp(_time, 0.0f, 1.0f);
    const float m = 0.0f;
    // The rows must stand in the order of the Hud enum, as the loop below pairs them with
    // hudAnchors by index. In the honey boost's row the ASide value is the resting place and the
    // Back value the one off screen.
    const HudSlide slides[] = {
        {{0, -offsetY}, {0, offsetY + 70}},
        {{80, -180}, {-80, -180}},
        {{80, -320}, {-80, -320}},
        {{73, -464}, {-73, -464}},
        {_honeyBoostButtonASidePosition, _honeyBoostButtonBackPosition},
        {{-65, 230}, {65, -230}},
        {{-65, -180}, {65, -180}},
        {{-70, -310}, {70, -310}},
        {{-65, m - 445}, {80, m - 445}},
        // The promotion button stands below the piggy bank's (the same
        // place would hide one of them when both events run).
        {{-(offsetY + 73), -(offsetY + 585)}, {offsetY + 73, -(offsetY + 585)}},
    };
    for (size_t i = 0; i < hudAnchors.size(); ++i)
        if (auto* anchor = hudAnchors[i].Get())
            anchor->SetOffset(slides[i].inPlace + (slides[i].aside - slides[i].inPlace) * t);
    // The clouds of the listed stages follow the same 0 to 1 progress as the HUD.
    if (auto* setter = links_.setter.Get())
        for (auto& [number, stage] : setter->stageList)
            if (auto* s = stage.Get()) s->LerpCloudColors(t);
}

// A finger lifted while the application was in the background may never report its end, so the
// touch marks are dropped on return.
void Camera3DScroller::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        isTouched.fill(false);
        heldByTarget_.fill(false);
    }
}

}  // namespace FZ2
