/*
 * Draws one frame of the scene onto a shared device, cameras first and canvases over them. Render
 * runs DrawFrame and then presents if that is switched on. The statistics start from zero each
 * frame, while the list of active renderers outlives the frame and is rebuilt only when a version
 * counter has moved.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Holds z beside the pointer so that sorting reads each object's position once, not at every
// comparison.
struct Entry {
    Renderer* renderer;
    float z;
};

// An exception ends only the draw that threw it: it is logged with the owner's name, and the loop
// goes on to the next renderer or canvas.
template <class Fn>
void Guard(const char* what, const Component& owner, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception while drawing ") + what + " of " + owner.Name() + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception while drawing ") + what + " of " + owner.Name());
    }
}

}  // namespace

RenderSystem::RenderSystem(std::shared_ptr<RenderDevice> device) : device_(std::move(device)) {}

void RenderSystem::DrawFrame() {
    if (!device_) return;
    RenderDevice& device = *device_;
    if (device.Width() != Screen::Width() || device.Height() != Screen::Height())
        device.Resize(Screen::Width(), Screen::Height());
    const std::vector<Camera*> cameras = Camera::ActiveCameras();
    // The first camera replaces every pixel when it clears the whole frame.
    bool covered = false;
    // On a 1280x720 device, a first viewport of (0, 0, 1280, 720) sets covered and BeginFrame
    // skips its clear. One starting at x = 640 does not, since the left half would keep old
    // pixels.
    if (!cameras.empty() && cameras.front()->ClearMode() == CameraClear::SolidColor) {
        const Rect r = cameras.front()->PixelRect();
        covered = r.x <= 0.0f && r.y <= 0.0f && r.XMax() >= static_cast<float>(device.Width()) &&
                  r.YMax() >= static_cast<float>(device.Height());
    }
    device.BeginFrame(clearColor_, !covered);
    stats_ = {};

    // Keeps its capacity between frames; the contents are made anew for each camera.
    thread_local std::vector<Entry> entries;
    for (Camera* camera : cameras) {
        ++stats_.cameras;
        Rect viewport = camera->PixelRect();
        device.PushClip(viewport);
        if (camera->ClearMode() == CameraClear::SolidColor) device.ClearRect(viewport, camera->BackgroundColor());
        // (Again for each camera: a draw may have changed the trees.)
        if (activeHierarchy_ != Engine::HierarchyVersion() || activeRegistry_ != Renderer::RegistryVersion()) {
            active_.clear();
            for (Renderer* r : Renderer::All())
                if (r->IsActiveAndEnabled()) active_.push_back(r);
            activeHierarchy_ = Engine::HierarchyVersion();
            activeRegistry_ = Renderer::RegistryVersion();
        }
        entries.clear();
        for (Renderer* r : active_)
            if (camera->SeesLayer(r->Layer()))
                entries.push_back({r, r->GetGameObject()->Position().z});
        // With equal sorting orders, z 5 is drawn before z 2, which lands on top. Creation order
        // settles ties because std::sort does not keep equal elements in place.
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.renderer->SortingOrder() != b.renderer->SortingOrder())
                return a.renderer->SortingOrder() < b.renderer->SortingOrder();
            if (a.z != b.z) return a.z > b.z;  // farther first
            return a.renderer->CreationIndex() < b.renderer->CreationIndex();
        });
        DrawContext context(device, *camera);
        for (const Entry& e : entries) Guard("renderer", *e.renderer, [&] { e.renderer->Draw(context); });
        stats_.renderers += static_cast<int>(entries.size());
        stats_.culled += context.Skipped();
        device.PopClip();
    }
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        ++stats_.canvases;
        Guard("canvas", *canvas, [&] { stats_.graphics += canvas->Draw(device); });
    }
    device.Flush();
    stats_.drawCalls = device.DrawCallCount();
    ++framesDrawn_;
}

void RenderSystem::Render() {
    DrawFrame();
    // present_ starts false, so until SetPresent(true) a frame is drawn but not shown.
    if (present_ && device_) device_->Present();
}

}  // namespace engine
