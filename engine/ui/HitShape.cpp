#include "engine/ui/HitShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The parameter interval [lo, hi] in which origin + t * dir lies inside the
// slab [min, max] along one axis; false when never.
bool Slab(float origin, float dir, float min, float max, float& lo, float& hi) {
    if (std::fabs(dir) < 1e-12f) {
        if (origin < min || origin > max) return false;
        lo = -kInf;
        hi = kInf;
        return true;
    }
    float t1 = (min - origin) / dir;
    float t2 = (max - origin) / dir;
    lo = std::min(t1, t2);
    hi = std::max(t1, t2);
    return true;
}

}  // namespace

void HitShape::SetCircle(float radius, Vec2 center, float depth) {
    kind_ = HitShapeKind::Circle;
    radius_ = std::max(0.0f, radius);
    center_ = {center.x, center.y, 0.0f};
    size_ = {radius_ * 2.0f, radius_ * 2.0f, std::max(0.0f, depth)};
}

void HitShape::SetBox(Vec3 size, Vec3 center) {
    kind_ = HitShapeKind::Box;
    size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    center_ = center;
}

bool HitShape::ContainsPoint(Vec2 worldPoint) const {
    const GameObject* obj = GetGameObject();
    Vec3 local = obj->WorldToLocal(Vec3{worldPoint, obj->Position().z});
    if (!Finite(local)) return false;
    float dx = local.x - center_.x, dy = local.y - center_.y;
    if (kind_ == HitShapeKind::Circle) return dx * dx + dy * dy <= radius_ * radius_;
    return std::fabs(dx) <= size_.x * 0.5f && std::fabs(dy) <= size_.y * 0.5f;
}

std::optional<float> HitShape::IntersectRay(const Ray& ray) const {
    const GameObject* obj = GetGameObject();
    // The object's pose is affine, so a ray keeps its parameter in local space.
    Vec3 origin = obj->WorldToLocal(ray.origin);
    Vec3 dir = obj->WorldToLocal(ray.origin + ray.direction) - origin;
    if (!Finite(origin) || !Finite(dir)) return std::nullopt;

    float enter = -kInf, exit = kInf, lo = 0, hi = 0;
    auto clip = [&](float l, float h) {
        enter = std::max(enter, l);
        exit = std::min(exit, h);
    };
    float halfDepth = size_.z * 0.5f;
    if (!Slab(origin.z, dir.z, center_.z - halfDepth, center_.z + halfDepth, lo, hi)) return std::nullopt;
    clip(lo, hi);
    if (kind_ == HitShapeKind::Box) {
        if (!Slab(origin.x, dir.x, center_.x - size_.x * 0.5f, center_.x + size_.x * 0.5f, lo, hi))
            return std::nullopt;
        clip(lo, hi);
        if (!Slab(origin.y, dir.y, center_.y - size_.y * 0.5f, center_.y + size_.y * 0.5f, lo, hi))
            return std::nullopt;
        clip(lo, hi);
    } else {
        // |p + t d|^2 <= r^2 in the xy plane.
        float px = origin.x - center_.x, py = origin.y - center_.y;
        float a = dir.x * dir.x + dir.y * dir.y;
        float b = 2.0f * (px * dir.x + py * dir.y);
        float c = px * px + py * py - radius_ * radius_;
        if (a < 1e-12f) {
            if (c > 0.0f) return std::nullopt;
        } else {
            float disc = b * b - 4.0f * a * c;
            if (disc < 0.0f) return std::nullopt;
            float root = std::sqrt(disc);
            clip((-b - root) / (2.0f * a), (-b + root) / (2.0f * a));
        }
    }
    float start = std::max(enter, 0.0f);
    if (exit < start) return std::nullopt;
    return start;
}

// ---- Hit tests ------------------------------------------------------------------------

namespace {

// Every shape on the active objects of the active then the kept scene, in
// walk order (roots in order, depth first, parent before children, each
// object's components in order), enabled or not. Kept between queries and
// walked again only once the engine's change counter has moved; whether a
// shape takes part is asked at each query.
struct ShapeList {
    uint64_t version = 0;
    std::shared_ptr<const std::vector<IHitShape*>> shapes;
};

std::shared_ptr<const std::vector<IHitShape*>> CurrentShapes() {
    static ShapeList list;
    const uint64_t version = Engine::HierarchyVersion();
    if (list.shapes && list.version == version) return list.shapes;
    auto shapes = std::make_shared<std::vector<IHitShape*>>();
    SceneManager& scenes = Engine::Instance().Scenes();
    for (Scene* scene : {&scenes.Active(), &scenes.Kept()})
        for (GameObject* root : scene->RootObjects())
            for (IHitShape* shape : root->GetComponentsInChildren<IHitShape>()) shapes->push_back(shape);
    // The walk runs no callbacks, so the counter still reads what it saw.
    list.version = version;
    list.shapes = std::move(shapes);
    return list.shapes;
}

}  // namespace

std::vector<IHitShape*> HitTest::AllShapes() {
    std::vector<IHitShape*> out;
    if (!Engine::HasInstance()) return out;
    // Held while HitEnabled is asked, in case that leads to a walk of its own.
    auto shapes = CurrentShapes();
    out.reserve(shapes->size());
    for (IHitShape* shape : *shapes)
        if (shape->HitEnabled()) out.push_back(shape);
    return out;
}

std::vector<HitInfo> HitTest::OverlapPointAll(Vec2 worldPoint, const Filter& filter) {
    std::vector<HitInfo> hits;
    for (IHitShape* shape : AllShapes()) {
        GameObject* obj = shape->HitObject();
        if (!obj || (filter && !filter(*obj))) continue;
        if (shape->ContainsPoint(worldPoint)) hits.push_back({shape, obj, Vec3{worldPoint, obj->Position().z}, 0.0f});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const HitInfo& a, const HitInfo& b) { return a.point.z < b.point.z; });
    return hits;
}

bool HitTest::OverlapPoint(Vec2 worldPoint, HitInfo& hit, const Filter& filter) {
    auto hits = OverlapPointAll(worldPoint, filter);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

GameObject* HitTest::OverlapPoint(Vec2 worldPoint, const Filter& filter) {
    HitInfo hit;
    return OverlapPoint(worldPoint, hit, filter) ? hit.object : nullptr;
}

std::vector<HitInfo> HitTest::RaycastAll(const Ray& ray, float maxDistance, const Filter& filter) {
    std::vector<HitInfo> hits;
    for (IHitShape* shape : AllShapes()) {
        GameObject* obj = shape->HitObject();
        if (!obj || (filter && !filter(*obj))) continue;
        auto t = shape->IntersectRay(ray);
        if (t && *t <= maxDistance) hits.push_back({shape, obj, ray.GetPoint(*t), *t});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const HitInfo& a, const HitInfo& b) { return a.distance < b.distance; });
    return hits;
}

bool HitTest::Raycast(const Ray& ray, HitInfo& hit, float maxDistance, const Filter& filter) {
    auto hits = RaycastAll(ray, maxDistance, filter);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool HitTest::RaycastFromCamera(const Camera& camera, Vec2 screenPoint, HitInfo& hit, float maxDistance,
                                const Filter& filter) {
    Rect view = camera.PixelRect();
    if (screenPoint.x < view.XMin() || screenPoint.x > view.XMax() || screenPoint.y < view.YMin() ||
        screenPoint.y > view.YMax())
        return false;
    Ray ray = camera.ScreenPointToRay(screenPoint);
    // An orthographic camera draws what lies behind its near plane too (the
    // play scene's bars and popups stand at z -50 and beyond, the camera at
    // -10), so its touches reach those shapes: the ray starts far behind.
    if (camera.IsOrthographic()) {
        ray.origin = ray.origin - ray.direction * kOrthographicReach;
        maxDistance += kOrthographicReach;
    }
    return Raycast(ray, hit, maxDistance, filter);
}

GameObject* HitTest::OverlapScreenPoint(const Camera& camera, Vec2 screenPoint, const Filter& filter) {
    Vec2 world;
    if (camera.IsOrthographic()) {
        world = camera.ScreenToWorldPoint(Vec3{screenPoint, 0.0f}).XY();
    } else {
        // Where the ray crosses the world's z = 0 plane.
        Ray ray = camera.ScreenPointToRay(screenPoint);
        if (std::fabs(ray.direction.z) < 1e-6f) return nullptr;
        float t = -ray.origin.z / ray.direction.z;
        if (t < 0.0f) return nullptr;
        world = ray.GetPoint(t).XY();
    }
    return OverlapPoint(world, filter);
}

}  // namespace engine
