/*
 * Keeps one process-wide description of the view, which the static accessors read and the setters
 * change. Safe area and orientation are optional overrides; while unset, they are derived from the
 * current size on each call, so they follow a resize.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::kDesignWidth;
    int height = Screen::kDesignHeight;
    std::optional<Rect> safeArea;
    float dpi = Screen::kDefaultDpi;
    std::optional<ScreenOrientation> orientation;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }

void Screen::SetSize(int width, int height) {
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}

Rect Screen::SafeArea() {
    const ScreenState& s = State();
    Rect whole{0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
    if (!s.safeArea) return whole;
    // Clipped on reading, not when set, so a stored area fits again after the view grows back.
    return Rect::Intersection(*s.safeArea, whole);
}

void Screen::SetSafeArea(std::optional<Rect> safeArea) { State().safeArea = safeArea; }

float Screen::Dpi() { return State().dpi; }
// Zero, negative and NaN values all fail the comparison and give the default.
void Screen::SetDpi(float dpi) { State().dpi = dpi > 0.0f ? dpi : kDefaultDpi; }

ScreenOrientation Screen::Orientation() {
    const ScreenState& s = State();
    if (s.orientation) return *s.orientation;
    return s.height >= s.width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void Screen::SetOrientation(std::optional<ScreenOrientation> orientation) { State().orientation = orientation; }

void Screen::Reset() { State() = ScreenState{}; }

}  // namespace engine
