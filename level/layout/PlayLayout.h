#pragma once
// Small pieces of the play scene's layout:
//   GamePlay_UIManager   binds the top bar, bottom bar and settings button
//                        groups to the 2D main camera (the top one below the
//                        notch margin)
//   GameScale            fits the play field to the screen's aspect ratio
//                        once per scene and keeps that fit on later calls
//   Btn_Option_Ingame    the settings button: its sound, and the settings
//                        popup unless the level has a result
//   BonusBubbleTimeSkipButton  the end bonus's fast-forward (time scale 3)
// Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace FZ2 {

class GamePlay_UIManager : public engine::Component {
public:
    engine::ObjectRef Top_UI, Bottom_UI, Option;

    // Binds the three groups to the main camera.
    void Force_Start();
    // Bound to scene buttons only.
    void UseFireBallItem();
    void UseObstacleItem() {}
    void UseGuideLineItem() {}
    void TestResetBtn();
    void MoveToScene(const std::string& name);
};

// A component on the play field that keeps it clear of the banner (the ad
// layer adds one): GameScale hands it the field's position without a banner
// once, after its first portrait fitting, and asks it to place the field at
// the end of every portrait fitting.
class IBannerAwareField {
public:
    virtual ~IBannerAwareField() = default;
    virtual void SetOriginalLocalPosition(engine::Vec3 position) = 0;
    virtual void ReplacePosition() = 0;
};

// The field fitting: the height between the two markers, grown on screens
// taller than 3:2 (times 640 / width times height / 960, at most 9.3),
// becomes the field's scale (h / 9.3) and places it under the top marker.
class GameScale : public engine::Component {
public:
    static constexpr float kFieldHeight = 9.3f;

    engine::ObjectRef TopLine_Transform, BottomLine_Transform;
    bool isFirstSetting = true;
    engine::Vec3 FixScale{1, 1, 1};
    engine::Vec3 FixPosition{0, 0, 0};

    void Force_Portrait();
    void Force_LandScape();
    // The fitted height for marker height h on a screen of width x height pixels.
    static float FittedHeight(float markerHeight, int width, int height);
};

class Btn_Option_Ingame : public engine::Component {
public:
    void OnClick();

protected:
    void Awake() override;
};

class BonusBubbleTimeSkipButton : public engine::Component {
public:
    void OnSkipButtonClicked();

protected:
    void Awake() override;
};

}  // namespace FZ2
