#pragma once
// Cameras and camera anchors.
//
// A Camera looks along +z from its object's world position (so smaller z is
// nearer and drawn in front). The object's z rotation is not used; a
// perspective camera may be pitched about the x axis (SetPitch, degrees,
// as a tilted world-map camera): pitch p turns the view direction to
// (0, -sin p, cos p), so 345 looks slightly upwards.
//
// Orthographic (the default, the 2D camera): OrthographicSize is half the
// visible height in world units. The default 4.8 shows the 640 x 960 design
// frame at 100 pixels per unit: 6.4 x 9.6 units, centred on the camera.
//
// Perspective: FieldOfView is the vertical angle in degrees. Points project
// by their depth in front of the camera.
//
// Screen points are pixels, bottom-left origin; a screen point's z is the
// depth in front of the camera (for an orthographic camera, world z minus
// camera z). Cameras draw in order of Depth (lower first), each into its
// viewport, clearing it first with the background colour unless the clear
// mode is Nothing.
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Geometry.h"
#include "engine/render/Screen.h"

namespace engine {

enum class Projection { Orthographic, Perspective };
enum class CameraClear { SolidColor, Nothing };

class Camera : public Component {
public:
    static constexpr float kPixelsPerUnit = 100.0f;
    static constexpr float kDefaultOrthographicSize = Screen::kDesignHeight / kPixelsPerUnit / 2.0f;  // 4.8

    Camera();
    ~Camera() override;

    // The main camera: the enabled camera of an active object marked main
    // with the lowest depth; else the enabled one with the lowest depth;
    // null when there is none.
    static Camera* Main();
    // Enabled cameras of active objects, in drawing order (depth, then
    // creation order).
    static std::vector<Camera*> ActiveCameras();

    bool IsMain() const { return main_; }
    void SetMain(bool main) { main_ = main; }

    Projection GetProjection() const { return projection_; }
    void SetProjection(Projection projection) { projection_ = projection; }
    bool IsOrthographic() const { return projection_ == Projection::Orthographic; }
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight);
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float NearClip() const { return near_; }
    float FarClip() const { return far_; }
    void SetClipPlanes(float nearClip, float farClip);
    // Rotation about x in degrees, folded into [0, 360) (perspective only).
    float Pitch() const { return pitch_; }
    void SetPitch(float degrees) { pitch_ = NormalizeDegrees(degrees); }

    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    CameraClear ClearMode() const { return clear_; }
    void SetClearMode(CameraClear clear) { clear_ = clear; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    // Bit n set: the camera draws renderers on layer n. All layers by default.
    uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u; }

    // Normalised viewport (0..1 of the screen, bottom-left origin).
    Rect Viewport() const { return viewport_; }
    void SetViewport(Rect normalized) { viewport_ = normalized; }
    // The viewport in screen pixels.
    Rect PixelRect() const;
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }
    float Aspect() const;

    // View axes in world space.
    Vec3 Forward() const;
    Vec3 Up() const;
    Vec3 Right() const { return {1.0f, 0.0f, 0.0f}; }
    Vec3 Position() const;

    // Conversions (see the top of this file for the conventions).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec2 ScreenToViewportPoint(Vec2 screen) const;
    Vec2 ViewportToScreenPoint(Vec2 viewport) const;
    // The ray from the camera through a screen point: for an orthographic
    // camera it starts on the near plane and runs along Forward; for a
    // perspective camera it starts at the camera.
    Ray ScreenPointToRay(Vec2 screen) const;
    // World units covered by one screen pixel at a depth in front of the
    // camera (any depth for an orthographic camera).
    float WorldUnitsPerPixel(float depth = 1.0f) const;

private:
    bool main_ = false;
    Projection projection_ = Projection::Orthographic;
    float orthographicSize_ = kDefaultOrthographicSize;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float pitch_ = 0.0f;
    float depth_ = 0.0f;
    CameraClear clear_ = CameraClear::SolidColor;
    Color background_{0.0f, 0.0f, 0.0f, 1.0f};
    uint32_t cullingMask_ = 0xffffffffu;
    Rect viewport_{0.0f, 0.0f, 1.0f, 1.0f};
    uint64_t creationIndex_ = 0;

    // The turn and lens sums every projected point needs, worked out again
    // only when the pitch, the field of view, the viewport or the screen
    // changes (the map projects thousands of corners a frame).
    struct Lens {
        float pitch = 0.0f, fieldOfView = 0.0f;
        Rect viewport{};
        int screenWidth = -1, screenHeight = -1;
        Vec3 up, forward;
        float tanHalfFov = 0.0f, aspect = 1.0f;
    };
    mutable Lens lens_;
    const Lens& CurrentLens() const;
};

// Keeps its object at a corner, edge midpoint or the centre of a camera's
// view, plus an offset in design pixels (one design pixel is 1/960 of the
// view height, whatever the screen size). The object keeps its depth.
// Placed when enabled, on Apply(), and every LateUpdate. Without a camera
// set it follows Camera::Main().
class CameraAnchor : public Component {
public:
    AnchorPoint Anchor() const { return anchor_; }
    void SetAnchor(AnchorPoint anchor) { anchor_ = anchor; }
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 designPixels) { offset_ = designPixels; }
    // The camera followed (null: the main camera).
    Camera* GetCamera() const;
    void SetCamera(Camera* camera) { camera_ = camera; }
    // Places the object now; false when there is no camera.
    bool Apply();

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    AnchorPoint anchor_ = AnchorPoint::MiddleCenter;
    Vec2 offset_{};
    WeakRef<Camera> camera_;
};

}  // namespace engine
