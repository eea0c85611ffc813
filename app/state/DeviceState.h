#pragma once
// Small persistent services that follow the device rather than the game:
//
// OrientationManager (declared eleventh; pre-initialise): fixes the main 2D
// camera's design resolution to 640 x 960, the size every 2D screen is laid
// out for (on this engine: the orthographic half-height of 4.8 units).
//
// FirebaseInit (declared fourteenth; pre-initialise): asks the analytics
// SDK to check and fix its dependencies; IsInit() turns true once it
// reported them all available. Nothing waits for it.
//
// AutoRotationLockSetter (a scene component) with AndroidRotationLockUtil:
// portrait is always allowed; upside-down and both landscapes only while the
// device's auto-rotation setting is on. Re-applied when created, on resume
// and on regaining focus.
#include <atomic>
#include <functional>
#include <memory>

#include "app/registry/LifecycleHooks.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

namespace FZ2 {

class OrientationManager : public Voxtel::IPreInitializable {
public:
    static constexpr int ScreenWidth = 640;
    static constexpr int ScreenHeight = 960;

    // Where the main 2D camera is found at pre-initialise (the boot's camera
    // holder); null when there is none.
    using CameraQuery = std::function<engine::Camera*()>;
    explicit OrientationManager(CameraQuery mainCamera2d) : mainCamera2d_(std::move(mainCamera2d)) {}

    void PreInitialize() override;

private:
    CameraQuery mainCamera2d_;
    engine::WeakRef<engine::Component> _camera2D;
};

class FirebaseInit : public Voxtel::IPreInitializable {
public:
    FirebaseInit() : state_(std::make_shared<std::atomic<bool>>(false)) {}
    void PreInitialize() override;
    bool IsInit() const { return state_->load(); }

private:
    // Shared with the SDK's completion, which may outlive this service.
    std::shared_ptr<std::atomic<bool>> state_;
};

}  // namespace FZ2

class AndroidRotationLockUtil {
public:
    // The device's auto-rotation setting ("GetAutorotateSetting" of the
    // maker's utility class) is on; false when it cannot be read.
    static bool AllowAutorotation();
};

// What the screen may turn to.
struct AllowedOrientations {
    bool portrait = true;
    bool portraitUpsideDown = false;
    bool landscapeLeft = false;
    bool landscapeRight = false;
};

class AutoRotationLockSetter : public engine::Component {
public:
    // The process's one screen.
    inline static AllowedOrientations Allowed{};

    static void Apply();

protected:
    void Awake() override { Apply(); }
    void OnApplicationPause(bool pauseStatus) override {
        if (!pauseStatus) Apply();
    }
    void OnApplicationFocus(bool hasFocus) override {
        if (hasFocus) Apply();
    }
};
