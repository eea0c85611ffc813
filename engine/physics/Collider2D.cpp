/*
 * Holds a collider's settings and leaves the making and updating of its Box2D fixture to the
 * PhysicsWorld. Awake registers the collider; after that the shape and material setters only store
 * a value and queue the collider, and the world's next sync writes it to the fixture. The world is
 * held weakly, so once it is gone these calls change the stored values and nothing else.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {

Collider2D::~Collider2D() { Release(); }

void Collider2D::Awake() {
    PhysicsWorld& world = PhysicsWorld::Of(GetGameObject()->GetEngine());
    world_ = world.weak_from_this();
    if (auto live = world_.lock()) {
        id_ = live->RegisterCollider(*this);
    } else {
        Log::Error("Collider on " + Name() + ": the physics world is not owned by a shared_ptr");
    }
}

// The fixture is made (or moved to the right body) by the world before the
// next step or query.
void Collider2D::OnEnable() {
    if (auto world = world_.lock()) world->QueueSync(*this);
}

void Collider2D::OnDisable() {
    // Taken out at once, not queued, so queries stop finding it right away; the registration and
    // id stay for a later enable.
    if (auto world = world_.lock()) world->RemoveFixture(*this);
}

void Collider2D::OnDestroy() { Release(); }

// Runs from both OnDestroy and the destructor; registered_ makes the second call do nothing. The
// world must unregister first, as it needs fixture_, host_ and ownBody_ to free the Box2D side.
void Collider2D::Release() {
    if (!registered_) return;
    if (auto world = world_.lock()) world->UnregisterCollider(*this);
    registered_ = false;
    fixture_ = nullptr;
    host_ = nullptr;
    ownBody_ = nullptr;
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    MarkChanged(true);
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    MarkChanged(false);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = std::max(0.0f, bounciness);
    MarkChanged(true);
}

void Collider2D::SetFriction(float friction) {
    friction_ = std::max(0.0f, friction);
    MarkChanged(true);
}

void Collider2D::MarkChanged(bool material) {
    // Shape changes need no flag: the sync compares shape values itself, but rewrites trigger,
    // friction and bounciness only when this is set.
    if (material) materialDirty_ = true;
    if (auto world = world_.lock()) world->QueueSync(*this);
}

void Collider2D::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Collider on " + Name() + ": layer " + std::to_string(layer) + " is not 0 to 31, kept " +
                     std::to_string(layer_));
        return;
    }
    // No sync is queued because queries read layer_ directly, testing that bit of the mask: layer
    // 3 matches a mask of 8.
    layer_ = layer;
}

RigidBody2D* Collider2D::AttachedRigidbody() const {
    for (GameObject* obj = GetGameObject(); obj; obj = obj->Parent())
        if (auto* body = obj->GetComponent<RigidBody2D>()) return body;
    return nullptr;
}

bool Collider2D::IsSimulated() const {
    if (world_.expired() || !IsActiveAndEnabled()) return false;
    RigidBody2D* body = AttachedRigidbody();
    return !body || body->IsActiveAndEnabled();
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    auto world = world_.lock();
    if (!world) return false;
    // Applies queued changes first, since the test runs on the fixture; a disabled collider has
    // none and gives false.
    world->SyncTransforms();
    return fixture_ && fixture_->TestPoint(b2Vec2(point.x, point.y));
}

Vec2 Collider2D::WorldCenter() const {
    GameObject* obj = GetGameObject();
    return obj ? obj->LocalToWorld(Vec3{offset_.x, offset_.y, 0.0f}).XY() : offset_;
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    MarkChanged(false);
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    MarkChanged(false);
}

}  // namespace engine
