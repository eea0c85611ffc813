/*
 * Fits UI to the screen in two ways: anchors that follow the safe area, and a one-time scale by
 * aspect ratio. SafeArea finds or adds its panel in Awake and creates the helper that sets the
 * anchors; its other methods use that helper unchecked, so Awake must have run first. The helper
 * remembers the last screen size to avoid setting the anchors every frame.
 */
#include "app/ui/SafeArea.h"

#include <algorithm>
#include <cmath>

#include "app/util/Log.h"
#include "engine/render/Screen.h"

namespace Voxtel::Util {

void SafeAreaImplement::Update() {
    if (IsScreenSame()) return;
    UpdateScreenSize();
    UpdateSafeArea();
}

void SafeAreaImplement::UpdateSafeArea() {
    engine::RectTransform* panel = panel_.Get();
    if (!panel) return;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    const engine::Rect safe = engine::Screen::SafeArea();
    // Anchors are fractions of the screen. On a 1000 x 2000 screen, a safe area at (0, 100)
    // measuring 1000 x 1800 gives (0, 0.05) to (1, 0.95).
    panel->SetAnchors(engine::Vec2{safe.x / w, safe.y / h},
                      engine::Vec2{(safe.x + safe.width) / w, (safe.y + safe.height) / h});
}

bool SafeAreaImplement::IsScreenSame() const {
    return screenWidth_ == engine::Screen::Width() && screenHeight_ == engine::Screen::Height();
}

void SafeAreaImplement::UpdateScreenSize() {
    screenWidth_ = engine::Screen::Width();
    screenHeight_ = engine::Screen::Height();
}

void SafeArea::Awake() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) {
        rect = GetGameObject()->AddComponent<engine::RectTransform>();
        rect->Stretch();  // no offsets: the anchors alone decide the panel
    }
    panel_ = engine::WeakRef<engine::RectTransform>(rect);
    implementation_ = std::make_unique<SafeAreaImplement>(panel_);
    UpdateSafeArea();
}

void SafeArea::Update() { implementation_->Update(); }

void SafeArea::UpdateSafeArea() { implementation_->UpdateSafeArea(); }

float CanvasUtils::GetScaleFactor(float width, float height, engine::Vec2 referenceResolution, float matchWidthOrHeight,
                                  int screenMatchMode) {
    const float rx = width / referenceResolution.x;
    const float ry = height / referenceResolution.y;
    switch (screenMatchMode) {
        case 0:
            // A weighted geometric mean: with rx = 2 and ry = 1, a match of 0 gives 2, 1 gives 1
            // and 0.5 gives about 1.41.
            return std::pow(rx, 1.0f - matchWidthOrHeight) * std::pow(ry, matchWidthOrHeight);
        case 1:
            return std::min(rx, ry);
        case 2:
            return std::max(rx, ry);
        default:
            Log::Error("[CanvasUtils] Screen match mode " + std::to_string(screenMatchMode) +
                       " is not supported; the scale factor is 1");
            return 1.0f;
    }
}

}  // namespace Voxtel::Util

namespace FZ2 {

UIResizerByResolution::UIResizerByResolution() : settings_() {}

UIResizerByResolution::UIResizerByResolution(Settings settings) : settings_(settings) {}

float UIResizerByResolution::Factor(float width, float height) const {
    const float screenAspect = width / height;
    const float baseAspect = settings_.baseResolution.x / settings_.baseResolution.y;
    // With the 640 x 960 default (aspect 0.667), a 1080 x 2160 screen (0.5) gives 0.75, or 1.33
    // when fitting to the height. The limitation below would raise the 0.75 to 1 and leave the
    // 1.33.
    float factor = settings_.fitToHeight ? baseAspect / screenAspect : screenAspect / baseAspect;
    if (settings_.setBaseResolutionAsLimitation) factor = std::max(1.0f, factor);
    return factor;
}

void UIResizerByResolution::Start() {
    const float factor = Factor(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    // The factor multiplies the scale the object already has, so a second run would compound it.
    // It is worked out once here, and a later rotation does not change it.
    engine::Vec3 scale = GetGameObject()->LocalScale();
    GetGameObject()->SetLocalScale(engine::Vec3{settings_.resizeWidth ? scale.x * factor : scale.x,
                                                settings_.resizeHeight ? scale.y * factor : scale.y, 1.0f});
}

}  // namespace FZ2
