#pragma once
// The renderer as an engine system: in the frame's Render step it draws
// every active camera (by depth) with the renderers it sees, then every
// canvas (by sorting order), onto its device, and presents the frame (the
// window device shows it only when it differs from the frame shown last).
//
// Per camera: the renderers of active objects that are enabled and on a
// layer the camera sees, sorted by sorting order, then world z (farther
// first), then creation order (Renderer.h). Canvases follow all cameras.
// With no camera the frame is cleared to ClearColor.
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Renderer;

class RenderSystem : public ISystem {
public:
    explicit RenderSystem(std::shared_ptr<RenderDevice> device);

    RenderDevice& Device() const { return *device_; }
    const std::shared_ptr<RenderDevice>& SharedDevice() const { return device_; }

    // Draws the current state of the scene now (Render calls this, then
    // presents). Follows Screen's size: the device is resized when it differs.
    void DrawFrame();
    void Render() override;

    // Colour of the frame behind every camera.
    Color ClearColor() const { return clearColor_; }
    void SetClearColor(Color color) { clearColor_ = color; }
    // Whether Render presents the frame (the window host turns it on).
    void SetPresent(bool present) { present_ = present; }

    struct Stats {
        int cameras = 0;
        int renderers = 0;  // world renderers drawn, summed over cameras
        int canvases = 0;
        int graphics = 0;
        int drawCalls = 0;
        int culled = 0;     // world draws skipped for lying wholly outside the view
    };
    // What the last drawn frame held.
    const Stats& LastStats() const { return stats_; }
    int64_t FramesDrawn() const { return framesDrawn_; }

private:
    std::shared_ptr<RenderDevice> device_;
    Color clearColor_{0.0f, 0.0f, 0.0f, 1.0f};
    bool present_ = false;
    Stats stats_;
    int64_t framesDrawn_ = 0;
    // The active and enabled renderers, made again when the object trees or
    // the renderers change (most frames draw the same ones).
    std::vector<Renderer*> active_;
    uint64_t activeHierarchy_ = 0, activeRegistry_ = 0;
};

}  // namespace engine
