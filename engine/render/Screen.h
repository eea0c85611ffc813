#pragma once
// The view the game draws into: its size in pixels, safe area, pixel
// density and orientation.
//
// The game is laid out for a 640 x 960 portrait design resolution. On the
// desktop the window shows exactly that frame, letterboxed when the window
// has another shape, so by default Screen is 640 x 960 whatever the window
// size. Tests (and the host) may set another size to stand in for a device
// (e.g. 1080 x 2400); cameras, canvases and anchors follow it.
//
// Coordinates are screen pixels with the origin at the bottom-left corner
// (see Geometry.h). Main thread only.
#include <optional>

#include "engine/render/Geometry.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Screen {
public:
    static constexpr int kDesignWidth = 640;
    static constexpr int kDesignHeight = 960;
    static constexpr float kDefaultDpi = 96.0f;

    static int Width();
    static int Height();
    // Sets the view size (values below 1 are taken as 1).
    static void SetSize(int width, int height);

    // The part of the view clear of notches and rounded corners. The whole
    // view unless a safe area was set (it is then clipped to the view).
    static Rect SafeArea();
    static void SetSafeArea(std::optional<Rect> safeArea);

    static float Dpi();
    static void SetDpi(float dpi);

    // Portrait while the view is at least as tall as wide, LandscapeLeft
    // otherwise, unless an orientation was set.
    static ScreenOrientation Orientation();
    static void SetOrientation(std::optional<ScreenOrientation> orientation);
    static bool IsPortrait() {
        auto o = Orientation();
        return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
    }

    // Back to 640 x 960, whole-view safe area, default dpi and orientation.
    static void Reset();

    // A point in top-left-origin pixels (SDL mouse and touch events after
    // the letterbox mapping) as a screen point.
    static Vec2 FromTopLeft(Vec2 topLeftPixel) {
        return {topLeftPixel.x, static_cast<float>(Height()) - topLeftPixel.y};
    }
};

}  // namespace engine
