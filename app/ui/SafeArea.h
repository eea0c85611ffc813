#pragma once
// Fitting the UI to the device's screen.
//
// SafeArea keeps a UI panel inside the screen's safe area (clear of notches
// and rounded corners): its anchors cover exactly the safe rectangle,
// whatever its parent's size, and follow every change of the screen's size
// (a rotation) from the next frame on. UIResizerByResolution scales an
// object once by the screen's aspect ratio against a design resolution.
// CanvasUtils computes a canvas scale factor. iPhoneXUIPositionSetter is
// where every HUD anchor asks for an extra notch margin (none in this game).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Canvas.h"

namespace Voxtel::Util {

class SafeAreaImplement {
public:
    explicit SafeAreaImplement(engine::WeakRef<engine::RectTransform> panel) : panel_(panel) {}

    // The per-frame check: when the screen's size differs from the stored
    // one, store it and apply the safe area.
    void Update();
    // Sets the panel's anchors to the screen's safe rectangle now:
    // min (x / w, y / h), max ((x + width) / w, (y + height) / h).
    void UpdateSafeArea();
    // The stored size equals the screen's.
    bool IsScreenSame() const;
    // Stores the screen's size.
    void UpdateScreenSize();

    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

private:
    engine::WeakRef<engine::RectTransform> panel_;
    int screenWidth_ = 0;  // 0 until first set
    int screenHeight_ = 0;
};

// On a UI panel: applies the safe area when created and whenever the
// screen changes (the stored size starts at 0 x 0, so the first frame
// applies it once more).
class SafeArea : public engine::Component {
public:
    void UpdateSafeArea();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::WeakRef<engine::RectTransform> panel_;
    std::unique_ptr<SafeAreaImplement> implementation_;
};

class CanvasUtils {
public:
    // Screen match modes: 0 match width or height, 1 expand, 2 shrink.
    // With rx = width / reference width and ry = height / reference height:
    // mode 0 gives rx^(1 - match) * ry^match, mode 1 min(rx, ry), mode 2
    // max(rx, ry). Any other mode is not supported: error line, factor 1.
    static float GetScaleFactor(float width, float height, engine::Vec2 referenceResolution, float matchWidthOrHeight,
                                int screenMatchMode);
};

}  // namespace Voxtel::Util

namespace FZ2 {

// Scales its object on its first frame by the screen's aspect ratio against
// a design resolution, with w x h the screen and bw x bh the design:
// factor = (bw / bh) / (w / h) when fitting to the height, else
// (w / h) / (bw / bh); never below 1 when the design resolution is a
// limitation; applied to the horizontal and/or vertical scale, the depth
// scale becoming 1.
class UIResizerByResolution : public engine::Component {
public:
    struct Settings {
        engine::Vec2 baseResolution{640, 960};
        bool fitToHeight = false;
        bool resizeWidth = true;
        bool resizeHeight = true;
        bool setBaseResolutionAsLimitation = false;
    };

    UIResizerByResolution();
    explicit UIResizerByResolution(Settings settings);

    // The factor for a screen of width x height.
    float Factor(float width, float height) const;

protected:
    void Start() override;

private:
    Settings settings_;
};

}  // namespace FZ2

class iPhoneXUIPositionSetter {
public:
    // Set by the boot controller when the screen's width / height is below 0.5.
    inline static bool isEnable = false;
    // The extra margin for a top (true) or bottom (false) anchor: always 0,
    // so no notch margin is applied anywhere.
    static float iPhoneXMargin(bool isTop) {
        (void)isTop;
        return 0.0f;
    }
};
