/*
 * Fills the camera's pixel rectangle, or the whole target in a pass without a camera, and skips
 * the fill at zero alpha.
 */
#include "engine/render/ScreenFill.h"

#include "engine/render/Camera.h"

namespace engine {

void ScreenFill::Draw(DrawContext& context) {
    if (color_.a <= 0.0f) return;
    RenderDevice& device = context.Device();
    const Rect whole{0.0f, 0.0f, static_cast<float>(device.Width()), static_cast<float>(device.Height())};
    const Camera* camera = context.GetCamera();
    device.FillRect(camera ? camera->PixelRect() : whole, color_);
}

}  // namespace engine
