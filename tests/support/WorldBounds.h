#pragma once
// World-space boxes of what a player sees: the drawn box of each enabled
// sprite or label on objects active in the hierarchy, turned into the world
// by the object's pose and unioned over a subtree.
//
//   std::optional<engine::Rect> box = WorldBounds::Visible(launcher);
//   EXPECT_TRUE(WorldBounds::Inside(*box, WorldBounds::Frame()));
//   EXPECT_FALSE(WorldBounds::Overlap(*box, *other));
#include <algorithm>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Geometry.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteRenderer.h"

namespace WorldBounds {

inline engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    return engine::Rect::MinMax(std::min(a.XMin(), b.XMin()), std::min(a.YMin(), b.YMin()), std::max(a.XMax(), b.XMax()),
                                std::max(a.YMax(), b.YMax()));
}

inline void Add(std::optional<engine::Rect>& into, const engine::Rect& box) { into = into ? Union(*into, box) : box; }

// A local box of `object` in world units.
inline engine::Rect ToWorld(const engine::GameObject& object, const engine::Rect& local) {
    const engine::Vec3 corners[4] = {object.LocalToWorld({local.XMin(), local.YMin(), 0}),
                                     object.LocalToWorld({local.XMax(), local.YMin(), 0}),
                                     object.LocalToWorld({local.XMax(), local.YMax(), 0}),
                                     object.LocalToWorld({local.XMin(), local.YMax(), 0})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const engine::Vec3& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return engine::Rect::MinMax(x0, y0, x1, y1);
}

// The object's own renderers (shown or not when `evenHidden`).
inline std::optional<engine::Rect> Own(engine::GameObject* object, bool evenHidden = false) {
    std::optional<engine::Rect> box;
    if (!object || (!evenHidden && !object->ActiveInHierarchy())) return box;
    if (auto* sprite = object->GetComponent<engine::SpriteRenderer>();
        sprite && sprite->GetSprite() && (evenHidden || sprite->IsEnabled()))
        Add(box, ToWorld(*object, sprite->LocalBounds()));
    if (auto* label = object->GetComponent<engine::Label>();
        label && !label->Text().empty() && (evenHidden || label->IsEnabled()))
        Add(box, ToWorld(*object, label->LocalBounds()));
    return box;
}

// Everything drawn in the subtree of `object`.
inline std::optional<engine::Rect> Visible(engine::GameObject* object) {
    std::optional<engine::Rect> box = Own(object);
    if (!object || !object->ActiveInHierarchy()) return box;
    for (engine::GameObject* child : object->Children())
        if (auto inner = Visible(child)) Add(box, *inner);
    return box;
}

// The 640 x 960 frame in world units (camera at the origin, 100 pixels a unit).
inline engine::Rect Frame() { return engine::Rect::MinMax(-3.2f, -4.8f, 3.2f, 4.8f); }

// `inner` lies within `outer`, allowing `slack` units (rounding).
inline bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.005f) {
    return inner.XMin() >= outer.XMin() - slack && inner.YMin() >= outer.YMin() - slack &&
           inner.XMax() <= outer.XMax() + slack && inner.YMax() <= outer.YMax() + slack;
}

// The two boxes share more than `slack` units in both directions.
inline bool Overlap(const engine::Rect& a, const engine::Rect& b, float slack = 0.005f) {
    const engine::Rect i = engine::Rect::Intersection(a, b);
    return i.width > slack && i.height > slack;
}

inline std::string Describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "[" << r.XMin() << ", " << r.YMin() << " .. " << r.XMax() << ", " << r.YMax() << "]";
    return out.str();
}

}  // namespace WorldBounds
