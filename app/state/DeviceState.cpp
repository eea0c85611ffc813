/*
 * Sets up three things that depend on the device: the 2D camera's size, the state of the analytics
 * SDK and the allowed screen orientations. Each step is independent, and a missing camera, SDK or
 * Android bridge ends it quietly or falls back to portrait only.
 */
#include "app/state/DeviceState.h"

#include <string>

#include "app/registry/Manager.h"
#include "app/util/Log.h"
#include "engine/render/Camera.h"
#include "platform/Platform.h"

namespace FZ2 {

using Voxtel::Util::Log;

void OrientationManager::PreInitialize() {
    engine::Camera* camera = mainCamera2d_ ? mainCamera2d_() : nullptr;
    if (!camera) {
        Log::Warning("[OrientationManager] No main 2D camera: the design resolution is not set.");
        return;
    }
    _camera2D = camera;
    // The orthographic size is half the visible height, so only ScreenHeight enters and the
    // visible width follows the viewport's shape.
    camera->SetOrthographicSize(ScreenHeight / engine::Camera::kPixelsPerUnit / 2.0f);
}

void FirebaseInit::PreInitialize() {
    const auto& analytics = platform::Platform::Get().analytics;
    if (!analytics) return;
    // Holding the flag weakly means a completion that arrives after the service is destroyed finds
    // nothing to lock and drops its result.
    std::weak_ptr<std::atomic<bool>> state = state_;
    analytics->CheckAndFixDependencies([state](platform::DependencyStatus status) {
        const bool available = status == platform::DependencyStatus::Available;
        Log::Info(std::string("Firebase CheckAndFixDependenciesAsync Done: ") + (available ? "True" : "False"));
        if (!available) {
            Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                       platform::DependencyStatusName(status));
            return;
        }
        if (auto ready = state.lock()) ready->store(true);
    });
}

}  // namespace FZ2

bool AndroidRotationLockUtil::AllowAutorotation() {
    const auto& bridge = platform::Platform::Get().androidBridge;
    if (!bridge) return false;
    auto answer = bridge->CallStatic(platform::kAndroidUtilsClass, platform::kGetAutorotateSettingMethod);
    if (!answer) return false;
    try {
        // Any nonzero number counts as on; text that does not start with a number, or a number too
        // large for int, throws and counts as off.
        return std::stoi(*answer) != 0;
    } catch (...) {
        Voxtel::Util::Log::Warning("[AndroidRotationLockUtil] Unreadable auto-rotation setting: " + *answer);
        return false;
    }
}

void AutoRotationLockSetter::Apply() {
    const bool rotate = AndroidRotationLockUtil::AllowAutorotation();
    Allowed.portrait = true;
    Allowed.portraitUpsideDown = rotate;
    Allowed.landscapeLeft = rotate;
    Allowed.landscapeRight = rotate;
}
