#pragma once
// The world map's camera rig: one finger drags the column of stages up and
// down, a fling keeps it going and decays after release (its speed is the
// finger's over its last tenth of a second before the release, so a finger
// that stood still lets the map stand still), the bounds stop it
// at the bottom and top of the map (pushing past the top opens the
// coming-soon popup), the window of stages follows the stage in view, and
// the HUD slides off screen while the finger drags.
//
// Heights are the rig root's local y in world units; one stage is 5.1 high.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "map/stage/WorldMapLinks.h"

namespace FZ2 {

class Camera3DScroller : public engine::Component, public IMapCamera {
public:
    using TouchListener = std::function<void(int32_t finger, float x, float y, float dx, float dy)>;

    engine::ObjectRef camera3DRoot;   // scrolls vertically
    float calcY = 0.0f;               // the last drag step
    float offsetY = 0.0f;             // the safe-area top margin
    float extraForceY = 0.0f;         // the fling
    engine::WeakRef<engine::Camera> camera2D;
    float bottomheightOfCamera3D = -6.0f;
    float currentCamera3DposY = 0.0f;
    std::array<TouchListener, 5> EventBegin, EventMove, EventEnd;
    std::array<engine::Vec2, 5> src{};
    std::array<bool, 5> isTouched{};
    engine::WeakRef<engine::Camera> camera3D;  // the perspective camera under the root
    int32_t adjustmentTopHeight = 11;

    // The HUD pieces that slide aside while dragging (any may be absent).
    enum class Hud { TopBar, Message, Invite, Friends, HoneyBoost, StarterPack, CrossPromotion, TokenExchange, PiggyBank, Promotion, Count };
    std::array<engine::WeakRef<engine::CameraAnchor>, static_cast<size_t>(Hud::Count)> hudAnchors;
    engine::Vec2 _honeyBoostButtonASidePosition{80, -464};
    engine::Vec2 _honeyBoostButtonBackPosition{-85, -464};
    float _time = 0.0f;
    float _speed = 3.0f;
    bool _needAside = false;
    bool _started = false;

    void SetLinks(const WorldMapLinks& links) { links_ = links; }

    void Force_Start();
    void SetScrollable(bool isPossible) override { _started = isPossible; }
    bool IsScrollable() const { return _started; }
    void MoveCamera3D(float calcY);
    // Centres the root on the ball of level num + 1 (clamped to the bounds).
    void TeleportCamera3DOverLevelBallNum(int32_t num);
    void TiltCurrentViewObjects() override;
    void TiltCamera3D(float deltaAngle);
    void ZoomCamera3D(float calcZ);
    float TopHeight() const;
    float RootHeight() const override;
    // The stage in view for a root height.
    static int32_t ViewStageFor(float height);

    void Begin(int32_t finger, float x, float y, float dx, float dy);
    void Move(int32_t finger, float x, float y, float dx, float dy);
    void End(int32_t finger, float x, float y, float dx, float dy);

protected:
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDisable() override { _started = false; }

private:
    void TouchCheck();
    void ViewStageCheck();
    void Fling();
    void SlideHud();
    void SetRootHeight(float height);

    // The fling's step per frame for the finger's movement over the last
    // kFlingWindow seconds (at this frame's time step).
    float FlingStep() const;

    static constexpr double kFlingWindow = 0.1;
    struct DragStep {
        double time;  // unscaled seconds since start
        float dy;
    };
    std::vector<DragStep> recentSteps_;  // the finger's steps of the last kFlingWindow
    double touchBegan_ = 0.0;

    WorldMapLinks links_;
    std::array<bool, 5> heldByTarget_{};  // the finger went down on something tappable
};

}  // namespace FZ2
