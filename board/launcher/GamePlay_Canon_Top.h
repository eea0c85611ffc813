#pragma once
// GamePlay_Canon_Top: the turning head of the launcher.
//
// Every frame in which the game is ready for a shot (STATE_READY, a move
// left, no booster effect, no pet throwing, no pet tutorial, no stinkbug or
// walking insect holding the cannon) it reads the primary pointer:
//   press    a touch above world height GamePlayDatas::Touch_Middle (-3.2)
//            aims directly at the finger; at or below it aims by pulling
//            back (the cannon points away from the finger); a press on the
//            UI (a canvas graphic or a world hit shape under the finger)
//            starts nothing
//   hold     while the finger stays in the zone the touch began in, the
//            cannon follows it and the aim line shows; in the other zone
//            (or exactly on the dividing height) the aim is cancelled and
//            the line hidden until the finger comes back
//   release  (or the space key) fires the ready bubble through the shot
//            queue while aiming, unless released over the UI; a release
//            fires only a touch whose press the launcher took on the field
//            while the game was ready (one that began on a popup, a button
//            or during a flight never shoots)
// The angle is the local z rotation, 0 straight up, counter-clockwise; it
// is kept inside the fan 0..L_Aim and R_Aim..360 (60 and 300 by default; the
// cicada narrows it): L_Aim < z < 180 becomes L_Aim, 180 <= z < R_Aim
// becomes R_Aim. The shot start point takes the cannon's rotation.
//
// SetStinkBug_Aim gives a forced shot a random angle (1..60 or 300..358,
// without the fan); After_Hammer runs the hammer's follow-up 0.5 s later.
//
// A scene component on the launcher head (with GamePlay_AimLine). The shot
// queue and the pop component come from the registry. Main thread only.
#include <memory>

#include "board/services/LauncherInsectServices.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
class Animator;
}  // namespace engine

namespace FZ2 {

struct BoardParts;
class IGamePlay_ShootManager;

class GamePlay_ShootManager;
class GamePlay_DestroyBubble;
class GamePlay_BubbleSetter;
class GamePlay_AimLine;

class GamePlay_Canon_Top : public engine::Component, public ILauncherAimFan {
public:
    static constexpr float kDefaultLeftAim = 60.0f;
    static constexpr float kDefaultRightAim = 300.0f;
    static constexpr float kHammerDelay = 0.5f;

    engine::GameObject* mTransform = nullptr;
    engine::ObjectRef ShootStartPos_Transform;
    // The camera of the UI ray test (the main camera when unset).
    engine::WeakRef<engine::Camera> tk2d_Camera;
    // The muzzle animator (state "Eff_Cannon").
    engine::WeakRef<engine::Animator> Shoot_Anim;
    bool isTopTouch = false;
    bool isBottomTouch = false;
    bool isAim = false;
    float L_Aim = kDefaultLeftAim;
    float R_Aim = kDefaultRightAim;
    // 0 direct aiming, 1 pull-back aiming.
    int touchMode = 0;
    std::weak_ptr<IGamePlay_ShootManager> _gamePlayShootManager;
    std::weak_ptr<GamePlay_DestroyBubble> _gamePlayDestroyBubble;
    std::weak_ptr<GamePlay_BubbleSetter> _gamePlayBubbleSetter;
    std::weak_ptr<GamePlay_AimLine> _gamePlayAimLine;  // the guide line on the same head

    // Takes the collaborators from the scene's parts (once, when the scene
    // is built); throws BoardParts::Missing without a required one.
    void Wire(const BoardParts& parts);

    // Level start: straight up, the default fan.
    void Force_Start();
    // Straight up.
    void Shoot_AimInit() override;
    // ILauncherAimFan: the fan bounds (the cicada).
    void SetAimFan(float leftAim, float rightAim) override {
        L_Aim = leftAim;
        R_Aim = rightAim;
    }
    float LeftAim() const override { return L_Aim; }
    float RightAim() const override { return R_Aim; }
    // Reads press, hold and release (the input gate has passed).
    void SeeArrow();
    // Turns the cannon to the finger.
    void Shoot_AimReady();
    // The hammer's follow-up in 0.5 s.
    void After_Hammer();
    // A random angle for a forced shot.
    void SetStinkBug_Aim();

    // The input gate: the game is ready for a shot.
    bool InputOpen() const;
    // The fan rule for a computed angle.
    float ClampToFan(float angleZ) const;
    // The angle that aims from the cannon at a world point in a mode.
    float AngleTowards(engine::Vec3 worldPoint, int mode) const;

protected:
    void Awake() override;
    void Update() override;

private:
    bool PointerOverUi(engine::Vec2 screenPoint) const;
    bool WorldPointer(engine::Vec3& world) const;
    void LineOff();
    void LineOn();
    void SetAngle(float angleZ);
    engine::Routine HammerDelay();

    // The current touch began on the field while the game was ready.
    bool touchOwned_ = false;
};

}  // namespace FZ2
