#pragma once
// 2D colliders: circles and boxes on scene objects.
//
// A collider belongs to the RigidBody2D on its object or, failing that, on
// the nearest ancestor; a collider with no body anywhere above it is static
// (it still follows its transform when the game moves it, like a wall or a
// pot moved by a tween).
//
// Shape. Radius, size and offset are in the object's local units: the world
// shape follows the object's world transform, so a circle of radius 0.4 on
// an object of scale 0.65 has a world radius of 0.26 (the larger of |x| and
// |y| scale), and an offset is scaled and rotated with the object. Changes of
// radius, size, offset, trigger flag, bounciness and friction, and of the
// object's scale, take effect before the next step or query; they do not by
// themselves end and restart contacts that still touch.
//
// Enabled flag: Component::SetEnabled(false) takes the collider out of the
// simulation and the queries (its partners get their exits after the next
// step); deactivating the object does the same.
//
// Trigger (sensor): a trigger collider overlaps instead of colliding and
// raises trigger callbacks (see Contacts.h). Unlike plain Box2D, kinematic
// bodies and static colliders also meet each other: the world tests such
// pairs itself after each step, so a kinematic shot entering a kinematic grid
// bubble, or a kinematic bubble touching a static wall, raises callbacks.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class RigidBody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    // Restitution, 0 (no bounce, the default) to 1 (elastic).
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    // 0 to 1 and above; 0.4 by default.
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    // Query layer 0 to 31 (QueryFilter::layerMask selects layers); 0 by
    // default. Layers do not change what collides with what.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    // The body this collider belongs to (this object's or an ancestor's), or
    // null for a static collider.
    RigidBody2D* AttachedRigidbody() const;
    // In the simulation right now (enabled, active, its body enabled).
    bool IsSimulated() const;
    // Whether the world point lies inside the collider's current shape.
    bool OverlapPoint(Vec2 point) const;
    // The world position of the shape's centre (object position plus the
    // transformed offset).
    Vec2 WorldCenter() const;

protected:
    enum class ShapeKind { Circle, Box };
    explicit Collider2D(ShapeKind kind) : kind_(kind) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Tells the world to look at this collider again before the next step.
    void MarkChanged(bool material);

    ShapeKind kind_;
    float radius_ = 0.5f;      // circles
    Vec2 size_{1.0f, 1.0f};    // boxes

private:
    friend class PhysicsWorld;

    void Release();

    bool trigger_ = false;
    Vec2 offset_;
    float bounciness_ = 0.0f;
    float friction_ = 0.4f;
    int layer_ = 0;

    std::weak_ptr<PhysicsWorld> world_;
    uint64_t id_ = 0;
    bool registered_ = false;
    // Box2D state, kept by the world (owned by its Box2D world).
    b2Fixture* fixture_ = nullptr;
    b2Body* host_ = nullptr;      // the body holding fixture_
    b2Body* ownBody_ = nullptr;   // static body of a collider without a RigidBody2D
    Vec2 ownPosition_;            // the transform pose ownBody_ was last put at
    float ownRotation_ = 0.0f;
    // The shape last given to Box2D, in the host body's frame.
    float shapeX_ = 0, shapeY_ = 0, shapeA_ = 0, shapeB_ = 0, shapeAngle_ = 0;
    bool materialDirty_ = true;
    GameObject* watched_ = nullptr;  // the object the world watches for this collider
    bool queued_ = false;            // in the world's sync queue
    bool touched_ = false;           // in the world's list for the next pair update
    // Colliders this one overlaps by the world's own test (both ways).
    std::vector<Collider2D*> overlapPartners_;
    std::vector<Collider2D*> formerPartners_;  // scratch of the pair update
    // The cells of the world's overlap index that hold this collider's box
    // (inclusive; none while indexed_ is false), and the query that saw it last.
    bool indexed_ = false;
    bool oversized_ = false;
    int cellX0_ = 0, cellY0_ = 0, cellX1_ = -1, cellY1_ = -1;
    float boxX0_ = 0, boxY0_ = 0, boxX1_ = 0, boxY1_ = 0;  // the shape's box when indexed
    // The lists of those cells, when there are at most four of them (an
    // indexed collider's cells are never removed, so these stay valid), and
    // the cells' edges.
    std::array<std::vector<Collider2D*>*, 4> cellLists_{};
    int cellListCount_ = 0;
    std::array<float, 8> cellEdges_{};  // x0, x0 + 1, y0, y0 + 1, x1, x1 + 1, y1, y1 + 1
    // And, when indexed, its body, whether that is kinematic, and for a
    // circle its world centre and radius as Box2D has them.
    const b2Body* indexedBody_ = nullptr;
    bool indexedKinematic_ = false;
    bool indexedCircle_ = false;
    float indexedCenterX_ = 0, indexedCenterY_ = 0, indexedRadius_ = 0;
    uint64_t queryStamp_ = 0;
    // The world's memo of AttachedRigidbody() (see PhysicsWorld::HostOf);
    // valid while cachedBodyGeneration_ equals the world's body generation.
    RigidBody2D* cachedBody_ = nullptr;
    uint64_t cachedBodyGeneration_ = 0;
    // What the world's own overlap test saw of this collider last step.
    struct OverlapSeen {
        const b2Fixture* fixture = nullptr;
        int bodyType = -1;
        std::array<float, 9> values{};
        bool operator==(const OverlapSeen&) const = default;
    };
    OverlapSeen overlapSeen_;
};

class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f) : Collider2D(ShapeKind::Circle) { radius_ = radius; }
    float Radius() const { return radius_; }
    // Negative values count as 0.
    void SetRadius(float radius);
};

class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size = {1.0f, 1.0f}) : Collider2D(ShapeKind::Box) { size_ = size; }
    Vec2 Size() const { return size_; }
    // Negative values count as 0.
    void SetSize(Vec2 size);
};

}  // namespace engine
