/*
 * Turns the primary pointer into a cannon angle, a visible or hidden aim line and, on release, a
 * shot. Update checks the gate, SeeArrow then handles press, hold and release in that order, and
 * Shoot_AimReady does the turning through AngleTowards and ClampToFan. A release needs both
 * touchOwned_, set by the press, and isAim, which a hold can take away again. The line's state is
 * the shot queue's isDrawAimLine, which GamePlay_AimLine reads too. The hammer's delayed follow-up
 * also lives here.
 */
#include "board/launcher/GamePlay_Canon_Top.h"

#include <cmath>

#include "app/registry/Manager.h"
#include "app/settings/Preference_Manager.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/launcher/GamePlay_AimLine.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/services/BoardExtrasServices.h"
#include "board/services/BoardParts.h"
#include "board/services/ShotRoadServices.h"
#include "board/shot/ShotPlay.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HitShape.h"

namespace FZ2 {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using D = GamePlayDatas;
using Voxtel::Manager;

void GamePlay_Canon_Top::Awake() { mTransform = GetGameObject(); }

void GamePlay_Canon_Top::Wire(const BoardParts& parts) {
    _gamePlayShootManager = BoardParts::Require(parts.shootQueue, "GamePlay_Canon_Top", "shot queue");
    _gamePlayDestroyBubble = BoardParts::Require(parts.destroyBubble, "GamePlay_Canon_Top", "pop component");
    _gamePlayBubbleSetter = BoardParts::Require(parts.setter, "GamePlay_Canon_Top", "field builder");
    _gamePlayAimLine = BoardParts::Require(parts.aimLine, "GamePlay_Canon_Top", "aim line");
}

void GamePlay_Canon_Top::Force_Start() {
    SetAngle(0);
    L_Aim = kDefaultLeftAim;
    R_Aim = kDefaultRightAim;
    isAim = isTopTouch = isBottomTouch = false;
    touchOwned_ = false;
}

void GamePlay_Canon_Top::Shoot_AimInit() { SetAngle(0); }

// Angle changes end here so that the shot start point follows the cannon; it gets the value read
// back from the cannon. mTransform is used without a test, so Awake must have run before
// Force_Start or any aiming.
void GamePlay_Canon_Top::SetAngle(float angleZ) {
    mTransform->SetLocalRotationZ(angleZ);
    if (GameObject* start = ShootStartPos_Transform.Get()) start->SetLocalRotationZ(mTransform->LocalRotationZ());
}

bool GamePlay_Canon_Top::InputOpen() const {
    if (D::CURRENT_STATE != D::STATE_READY) return false;
    auto shoot = _gamePlayShootManager.lock();
    // Without a shot queue the gate stays closed.
    if (!shoot || shoot->MovesLeft() < 1) return false;
    return !D::IsIngameItemEffect && !shoot->isPetAnim && !D::isOscarTutorial;
}

void GamePlay_Canon_Top::Update() {
    if (InputOpen()) {
        SeeArrow();
        return;
    }
    // A touch that begins while the game is not ready for a shot (a popup
    // over the board, a ball in flight) is not the launcher's.
    if (engine::InputSystem::Current().PointerDown()) touchOwned_ = false;
}

// Canvas graphics are asked first, then the world hit shapes through the UI camera or, failing
// that, the main one. With no camera only the canvas test counts.
bool GamePlay_Canon_Top::PointerOverUi(Vec2 screenPoint) const {
    if (engine::EventSystem::IsPointerOverUI(screenPoint)) return true;
    const engine::Camera* camera = tk2d_Camera.Get();
    if (!camera) camera = engine::Camera::Main();
    engine::HitInfo hit;
    return camera && engine::HitTest::RaycastFromCamera(*camera, screenPoint, hit);
}

// Works with the main camera even when tk2d_Camera is set. On false, world is left unwritten, so
// the result has to be checked before world is read.
bool GamePlay_Canon_Top::WorldPointer(Vec3& world) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    const Vec2 p = engine::InputSystem::Current().PointerPosition();
    world = camera->ScreenToWorldPoint({p.x, p.y, 0});
    return true;
}

// Does nothing while the flag is off, so a cancelled hold can call it on every frame.
void GamePlay_Canon_Top::LineOff() {
    auto shoot = _gamePlayShootManager.lock();
    if (!shoot || !shoot->isDrawAimLine) return;
    shoot->isDrawAimLine = false;
    if (auto line = _gamePlayAimLine.lock()) line->DeleteGuideLine();
}

// Only the change from off to on asks for new dots. A hold calls this every frame, and without the
// early return GamePlay_AimLine would append another set each time.
void GamePlay_Canon_Top::LineOn() {
    auto shoot = _gamePlayShootManager.lock();
    if (!shoot || shoot->isDrawAimLine) return;
    if (auto line = _gamePlayAimLine.lock()) line->isFirstMakeDot = true;
    shoot->isDrawAimLine = true;
}

void GamePlay_Canon_Top::SeeArrow() {
    const engine::Input& input = engine::InputSystem::Current();
    auto destroy = _gamePlayDestroyBubble.lock();
    auto shoot = _gamePlayShootManager.lock();
    // A press made during such a block is disowned, so lifting the finger after the block has
    // ended does not fire.
    if ((destroy && destroy->isStinkBug) || D::isInsectBug_Moving || !shoot) {
        if (input.PointerDown()) touchOwned_ = false;
        return;
    }
    const Vec2 screen = input.PointerPosition();
    Vec3 world;
    const bool haveWorld = WorldPointer(world);

    if (input.PointerDown()) {
        const JSON_GAME* game = D::Game();
        // While tutorial view 5 is unset, a press in the game with gid 5 skips the UI test;
        // setting the view at once makes this a single exception. A gid that does not parse counts
        // as 0.
        const bool stage5 = game && GameUtils::ParseInt(game->gid).value_or(0) == 5 && !Preference_Manager::GetTutorialView(5);
        if (stage5) {
            Preference_Manager::SetTutorialView(5, true);
        } else if (PointerOverUi(screen)) {
            LineOff();
            touchOwned_ = false;
            return;
        }
        touchOwned_ = true;
        shoot->isDrawAimLine = true;
        if (auto line = _gamePlayAimLine.lock()) line->isFirstMakeDot = true;
        isAim = true;
        isTopTouch = haveWorld && world.y > D::Touch_Middle;
        // The plain opposite of the top zone, so a press without a world point also counts as
        // pull-back; Shoot_AimReady then leaves the angle alone.
        isBottomTouch = !isTopTouch;
        touchMode = isBottomTouch ? 1 : 0;
        Shoot_AimReady();
    }
    if (input.PointerHeld() && touchOwned_) {
        // Over the UI only the line goes and isAim stays as it was, so aiming resumes when the
        // finger returns. Leaving the zone, further down, clears isAim, and a release there does
        // not shoot.
        if (PointerOverUi(screen)) {
            LineOff();
            return;
        }
        if (haveWorld && world.y > D::Touch_Middle && isTopTouch) {
            LineOn();
            isAim = true;
            touchMode = 0;
            Shoot_AimReady();
        } else if (haveWorld && world.y < D::Touch_Middle && isBottomTouch) {
            LineOn();
            isAim = true;
            touchMode = 1;
            Shoot_AimReady();
        } else {
            LineOff();
            isAim = false;
        }
    }
    if (input.PointerUp() || input.GetKeyDown(engine::KeyCode::Space)) {
        // A release ends the touch; only one that began on the field fires
        // (a touch that began on a popup or a button never does, even when
        // the popup is gone by the time the finger lifts).
        const bool released = input.PointerUp();
        // Copied before the flag is cleared, because the test below still needs the old value.
        const bool owned = touchOwned_;
        if (released) touchOwned_ = false;
        if (released && (!owned || PointerOverUi(screen))) {
            LineOff();
            return;
        }
        // The space key gets here without the ownership and UI tests; an isAim left from the last
        // aim is enough.
        if (isAim) {
            LineOff();
            Bubble* ready = shoot->mReadyBubble.Get();
            if (ready && !ready->isShoot && ready->GetGameObject()->ActiveInHierarchy()) shoot->Shoot_Bubble();
        } else {
            LineOff();
        }
    }
}

// The offset turns the mathematical angle (0 to the right) into the cannon's (0 up). A finger
// straight above gives 90 - 90 = 0 in mode 0. In mode 1 a finger to the lower left gives -135 + 90
// = -45, so the cannon points to the upper right. With the finger on the pivot the direction is
// zero and the result is -90 or 90, which the fan then limits.
float GamePlay_Canon_Top::AngleTowards(Vec3 worldPoint, int mode) const {
    const Vec3 origin = mTransform->Position();
    Vec2 d{worldPoint.x - origin.x, worldPoint.y - origin.y};
    const float length = d.Length();
    d = length <= 0.00001f ? Vec2{0, 0} : d / length;
    const float a = std::atan2(d.y, d.x) * 57.29578f;
    return mode == 1 ? a + 90.0f : a - 90.0f;
}

// The angle is first brought into 0..360, since the bounds are compared there. With the default
// fan -20 becomes 340 and passes, 75 becomes 60, and 180 goes to the right bound, 300.
float GamePlay_Canon_Top::ClampToFan(float angleZ) const {
    float z = std::fmod(angleZ, 360.0f);
    if (z < 0) z += 360.0f;
    if (L_Aim < z && z < 180.0f) return L_Aim;
    if (180.0f <= z && z < R_Aim) return R_Aim;
    return z;
}

void GamePlay_Canon_Top::Shoot_AimReady() {
    if (!isAim) return;
    Vec3 world;
    if (!WorldPointer(world)) return;
    // The raw angle is set first and read back as the cannon reports it; SetAngle then applies the
    // clamped one to cannon and start point together.
    mTransform->SetLocalRotationZ(AngleTowards(world, touchMode));
    SetAngle(ClampToFan(mTransform->LocalRotationZ()));
    auto shoot = _gamePlayShootManager.lock();
    if (shoot)
        if (Bubble* ready = shoot->mReadyBubble.Get()) ready->GetGameObject()->SetRotationZ(0);
}

void GamePlay_Canon_Top::SetStinkBug_Aim() {
    const int a = BoardRandom::Range(1, 61);
    const int b = BoardRandom::Range(300, 359);
    // The upper bound is exclusive, so this yields 1 or 2 and picks the side evenly. All three
    // numbers are drawn on each call, whichever side is used.
    const int c = BoardRandom::Range(1, 3);
    SetAngle(static_cast<float>(c == 1 ? a : b));
}

void GamePlay_Canon_Top::After_Hammer() {
    // The routine is started only on an active object; otherwise the whole follow-up, including
    // the reset of isHammer, does not run.
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(HammerDelay());
}

engine::Routine GamePlay_Canon_Top::HammerDelay() {
    co_await engine::WaitSeconds(kHammerDelay);
    // The collaborators are locked after the wait, so one that vanished during it is skipped. The
    // clear checks run here only if ChangeFloatingBubbles returns false, and isHammer stays set
    // until that call is done.
    auto destroy = _gamePlayDestroyBubble.lock();
    if (destroy && !destroy->ChangeFloatingBubbles()) ShotPlay::ClearChecksUnlessFloating();
    if (destroy) destroy->isHammer = false;
    if (auto setter = _gamePlayBubbleSetter.lock()) setter->SetBubblePositionTop();
    GamePlay_DestroyBubble::EndHammerBlast();
    if (auto items = Voxtel::Manager::Get<IItemManagerLink>()) items->SetUsingHammer(false);
    // The line is hidden only if the play state is still the hammer's; after a change of state it
    // is left as it is.
    if (D::CURRENT_STATE == D::STATE_HAMMER) LineOff();
}

}  // namespace FZ2
