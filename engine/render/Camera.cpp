/*
 * Projects points between world, viewport and screen space, and pins anchored objects to places in
 * a view. Cameras enter a shared registry on construction and leave it on destruction; drawing
 * order and the choice of main camera come from sorting the active ones afresh on each call.
 * Conversions run from world to viewport to screen, and back through the same two steps, with the
 * depth carried along unchanged. View axes, tangent and aspect come from a per-camera cache that
 * refreshes itself when its inputs change, so the setters can be called in any order.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::vector<Camera*>& Registry() {
    static std::vector<Camera*> registry;
    return registry;
}
uint64_t nextCameraIndex = 1;

float DotV(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

Camera::Camera() : creationIndex_(nextCameraIndex++) { Registry().push_back(this); }

Camera::~Camera() {
    auto& registry = Registry();
    registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

std::vector<Camera*> Camera::ActiveCameras() {
    std::vector<Camera*> cameras;
    for (Camera* c : Registry())
        if (c->IsActiveAndEnabled()) cameras.push_back(c);
    // Creation order breaks ties, because std::sort does not keep equal elements in place and
    // cameras of one depth could otherwise swap.
    std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
        return a->creationIndex_ < b->creationIndex_;
    });
    return cameras;
}

Camera* Camera::Main() {
    auto cameras = ActiveCameras();
    for (Camera* c : cameras)
        if (c->main_) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

// Projection divides by this size, so zero, negative and NaN inputs all become 1e-6.
void Camera::SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight > 1e-6f ? halfHeight : 1e-6f; }
// The half angle stays below 90 degrees, where the tangent blows up, and above zero, since the
// projection divides by that tangent.
void Camera::SetFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 1e-3f, 179.0f); }
void Camera::SetClipPlanes(float nearClip, float farClip) {
    near_ = std::max(nearClip, 1e-4f);
    // Measured against the near plane just stored, not the argument: (0.5, 0.2) gives 0.5 and
    // 0.5001.
    far_ = std::max(farClip, near_ + 1e-4f);
}

Rect Camera::PixelRect() const {
    float w = static_cast<float>(Screen::Width());
    float h = static_cast<float>(Screen::Height());
    return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

float Camera::Aspect() const { return CurrentLens().aspect; }

// Returns a reference to the camera's one cache, which a later call may rewrite. A new cache holds
// a field of view of 0, which the camera itself never has, so the first call fills it. Any new
// input to these sums must join the comparison, or old values would be returned.
const Camera::Lens& Camera::CurrentLens() const {
    const int screenWidth = Screen::Width(), screenHeight = Screen::Height();
    Lens& l = lens_;
    if (l.screenWidth == screenWidth && l.screenHeight == screenHeight && l.pitch == pitch_ &&
        l.fieldOfView == fieldOfView_ && l.viewport == viewport_)
        return l;
    l.pitch = pitch_;
    l.fieldOfView = fieldOfView_;
    l.viewport = viewport_;
    l.screenWidth = screenWidth;
    l.screenHeight = screenHeight;
    const float p = pitch_ * kDegToRad;
    // At pitch 345 the sine is about -0.26, so forward is about (0, 0.26, 0.97).
    l.forward = {0.0f, -std::sin(p), std::cos(p)};
    l.up = {0.0f, std::cos(p), std::sin(p)};
    l.tanHalfFov = std::tan(fieldOfView_ * 0.5f * kDegToRad);
    const Rect r = PixelRect();
    l.aspect = r.height > 0.0f ? r.width / r.height : 1.0f;
    return l;
}

Vec3 Camera::Forward() const { return CurrentLens().forward; }

Vec3 Camera::Up() const { return CurrentLens().up; }

Vec3 Camera::Position() const { return GetGameObject() ? GetGameObject()->Position() : Vec3{}; }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Lens& lens = CurrentLens();
    Vec3 d = world - Position();
    float vx = DotV(d, Right()), vy = DotV(d, lens.up), vz = DotV(d, lens.forward);
    float ndcX, ndcY;
    if (IsOrthographic()) {
        ndcX = vx / (orthographicSize_ * lens.aspect);
        ndcY = vy / orthographicSize_;
    } else {
        float t = lens.tanHalfFov;
        // Keeps the divisor off zero without changing its sign. A point behind the camera comes
        // out mirrored about the view centre, so callers must check the returned z, which is the
        // unclamped depth.
        float z = std::fabs(vz) < 1e-6f ? (vz < 0.0f ? -1e-6f : 1e-6f) : vz;
        ndcX = vx / (z * t * lens.aspect);
        ndcY = vy / (z * t);
    }
    return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, vz};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Lens& lens = CurrentLens();
    float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
    float vx, vy;
    if (IsOrthographic()) {
        vx = ndcX * orthographicSize_ * lens.aspect;
        vy = ndcY * orthographicSize_;
    } else {
        float t = lens.tanHalfFov;
        vx = ndcX * viewport.z * t * lens.aspect;
        vy = ndcY * viewport.z * t;
    }
    return Position() + Right() * vx + lens.up * vy + lens.forward * viewport.z;
}

Vec2 Camera::ScreenToViewportPoint(Vec2 screen) const {
    Rect r = PixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f};
}

Vec2 Camera::ViewportToScreenPoint(Vec2 viewport) const {
    Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    Vec2 s = ViewportToScreenPoint({v.x, v.y});
    return {s.x, s.y, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 v = ScreenToViewportPoint({screen.x, screen.y});
    return ViewportToWorldPoint({v.x, v.y, screen.z});
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    if (IsOrthographic()) return {ScreenToWorldPoint({screen.x, screen.y, near_}), Forward()};
    Vec3 origin = Position();
    Vec3 through = ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    Vec3 d = through - origin;
    float len = d.Length();
    return {origin, len > 1e-12f ? d / len : Forward()};
}

float Camera::WorldUnitsPerPixel(float depth) const {
    Rect r = PixelRect();
    if (r.height <= 0.0f) return 0.0f;
    // A default camera with a view 960 pixels high gives 9.6 / 960 = 0.01.
    if (IsOrthographic()) return 2.0f * orthographicSize_ / r.height;
    return 2.0f * depth * CurrentLens().tanHalfFov / r.height;
}

// ---- CameraAnchor ------------------------------------------------------------

Camera* CameraAnchor::GetCamera() const {
    if (Camera* c = camera_.Get()) return c;
    return Camera::Main();
}

bool CameraAnchor::Apply() {
    Camera* camera = GetCamera();
    GameObject* object = GetGameObject();
    if (!camera || !object) return false;
    // Read before the move and handed back below, which is what keeps the object's depth.
    float depth = camera->WorldToScreenPoint(object->Position()).z;
    Rect r = camera->PixelRect();
    Vec2 f = AnchorFraction(anchor_);
    // Height sets the scale on both axes, so the aspect does not stretch offsets: in a view 1920
    // pixels high, an offset of 10 is 20 pixels.
    float designPixel = r.height / static_cast<float>(Screen::kDesignHeight);
    Vec2 screen{r.x + r.width * f.x + offset_.x * designPixel, r.y + r.height * f.y + offset_.y * designPixel};
    object->SetPosition(camera->ScreenToWorldPoint({screen.x, screen.y, depth}));
    return true;
}

}  // namespace engine
