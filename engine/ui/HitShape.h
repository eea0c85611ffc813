#pragma once
// Tap areas of world objects and the hit tests that find them: a 2D point
// test (a world point inside a shape) and a ray test (the ray from a camera
// through a screen point, for the tilted perspective world-map camera).
//
// IHitShape is what the tests look for; any component may implement it
// (the physics colliders can, so one collider serves physics and taps).
// HitShape is the engine's own: a circle or a box in the object's local
// units, with an optional depth along z, following the object's position,
// z rotation and scale.
//
//   auto* area = ball->AddComponent<engine::HitShape>();
//   area->SetBox({1.0f, 1.0f, 1.0f});                        // 1 x 1, depth 1
//   engine::HitInfo hit;
//   if (engine::HitTest::RaycastFromCamera(*camera, touch.position, hit)) ... hit.object
//   GameObject* bubble = engine::HitTest::OverlapPoint(worldPoint);
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Geometry.h"

namespace engine {

class Camera;

class IHitShape {
public:
    virtual ~IHitShape() = default;
    // Whether the shape takes part in hit tests now (its component active
    // and enabled).
    virtual bool HitEnabled() const = 0;
    // The object that was hit.
    virtual GameObject* HitObject() const = 0;
    // Whether the world point (x, y) lies inside the shape's outline.
    virtual bool ContainsPoint(Vec2 worldPoint) const = 0;
    // Distance along the ray to where it enters the shape (0 when it starts
    // inside); nothing when it misses.
    virtual std::optional<float> IntersectRay(const Ray& ray) const = 0;
};

enum class HitShapeKind { Circle, Box };

class HitShape : public Component, public IHitShape {
public:
    HitShape() = default;

    HitShapeKind Kind() const { return kind_; }
    // A circle of `radius` around `center` (local units); `depth` thick
    // along z (0: flat, in the object's plane).
    void SetCircle(float radius, Vec2 center = {}, float depth = 0.0f);
    // A box of `size` (x, y and depth z) around `center`.
    void SetBox(Vec3 size, Vec3 center = {});
    float Radius() const { return radius_; }
    Vec3 Size() const { return size_; }
    Vec3 Center() const { return center_; }

    bool HitEnabled() const override { return IsActiveAndEnabled(); }
    GameObject* HitObject() const override { return GetGameObject(); }
    bool ContainsPoint(Vec2 worldPoint) const override;
    std::optional<float> IntersectRay(const Ray& ray) const override;

private:
    HitShapeKind kind_ = HitShapeKind::Box;
    float radius_ = 0.5f;
    Vec3 size_{1.0f, 1.0f, 0.0f};
    Vec3 center_{};
};

struct HitInfo {
    IHitShape* shape = nullptr;
    GameObject* object = nullptr;
    Vec3 point;            // where the ray entered (ray tests), or the point tested
    float distance = 0.0f;  // along the ray
};

class HitTest {
public:
    // Optional filter: only shapes whose object passes are considered.
    using Filter = std::function<bool(const GameObject&)>;

    // Every enabled shape (HitEnabled) on the active objects of the active
    // then the kept scene, in walk order: roots in order, depth first,
    // parent before children, each object's components in order. Ties in
    // the queries below keep this order. The walk is kept between queries
    // and made again only after Engine::HierarchyVersion() moved, so a query
    // costs the number of shapes, not of objects.
    static std::vector<IHitShape*> AllShapes();

    // The shape containing the world point; when several do, the one
    // nearest the viewer (smallest world z), then the one found first.
    static GameObject* OverlapPoint(Vec2 worldPoint, const Filter& filter = {});
    static bool OverlapPoint(Vec2 worldPoint, HitInfo& hit, const Filter& filter = {});
    // Every shape containing the point, nearest the viewer first.
    static std::vector<HitInfo> OverlapPointAll(Vec2 worldPoint, const Filter& filter = {});

    // The nearest shape the ray enters within maxDistance.
    static bool Raycast(const Ray& ray, HitInfo& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(), const Filter& filter = {});
    static std::vector<HitInfo> RaycastAll(const Ray& ray,
                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                           const Filter& filter = {});
    // The ray from the camera through the screen point (pixels, bottom-left
    // origin), then Raycast. False when the point lies outside the camera's
    // viewport. An orthographic camera's ray starts kOrthographicReach units
    // behind its near plane (it draws what lies behind it, so that takes
    // touches too); the hit's distance is counted from there.
    static constexpr float kOrthographicReach = 10000.0f;
    static bool RaycastFromCamera(const Camera& camera, Vec2 screenPoint, HitInfo& hit,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  const Filter& filter = {});
    // The screen point turned into a world point by the camera (for a
    // perspective camera: where its ray crosses the world's z = 0 plane),
    // then OverlapPoint.
    static GameObject* OverlapScreenPoint(const Camera& camera, Vec2 screenPoint, const Filter& filter = {});
};

}  // namespace engine
