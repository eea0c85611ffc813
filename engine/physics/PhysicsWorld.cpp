#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <typeinfo>

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kPoseEpsilon = 1e-5f;    // world units / degrees: "the game moved it"
constexpr float kShapeEpsilon = 1e-6f;   // shape values: "the shape changed"
constexpr float kMinExtent = 1e-4f;      // smallest radius / half side given to Box2D
constexpr float kDefaultAngularDamping = 0.05f;
constexpr float kPointProbe = 1e-4f;     // half side of the box used to find shapes at a point

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: return b2_dynamicBody;
    }
    return b2_dynamicBody;
}

bool Near(Vec2 a, Vec2 b, float eps) { return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps; }

float AngleGap(float a, float b) { return a == b ? 0.0f : std::fabs(std::remainder(a - b, 360.0f)); }

// Box2D callbacks as lambdas.
template <class Fn>
class QueryAdapter final : public b2QueryCallback {
public:
    explicit QueryAdapter(Fn fn) : fn_(std::move(fn)) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn_(fixture); }

private:
    Fn fn_;
};

template <class Fn>
class RayAdapter final : public b2RayCastCallback {
public:
    explicit RayAdapter(Fn fn) : fn_(std::move(fn)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        return fn_(fixture, point, normal, fraction);
    }

private:
    Fn fn_;
};

template <class Fn>
void Query(b2World& world, const b2AABB& box, Fn fn) {
    QueryAdapter<Fn> adapter(std::move(fn));
    world.QueryAABB(&adapter, box);
}

// World centre of a fixture's shape.
b2Vec2 ShapeCenter(const b2Fixture* fixture) {
    const b2Transform& xf = fixture->GetBody()->GetTransform();
    const b2Shape* shape = fixture->GetShape();
    if (shape->GetType() == b2Shape::e_circle) return b2Mul(xf, static_cast<const b2CircleShape*>(shape)->m_p);
    if (shape->GetType() == b2Shape::e_polygon)
        return b2Mul(xf, static_cast<const b2PolygonShape*>(shape)->m_centroid);
    return xf.p;
}

bool CircleOverlaps(const b2Fixture* fixture, b2Vec2 center, float radius) {
    const b2Shape* shape = fixture->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
        b2Vec2 d = ShapeCenter(fixture) - center;
        float r = shape->m_radius + radius;
        return b2Dot(d, d) <= r * r;
    }
    b2CircleShape probe;
    probe.m_radius = radius;
    probe.m_p = center;
    b2Transform identity;
    identity.SetIdentity();
    return b2TestOverlap(&probe, 0, shape, 0, identity, fixture->GetBody()->GetTransform());
}

// Queues often come in order already (a tween list moves its objects in the
// order they were made).
template <class T, class Less>
void SortQueue(std::vector<T*>& queue, Less less) {
    if (!std::is_sorted(queue.begin(), queue.end(), less)) std::sort(queue.begin(), queue.end(), less);
}

bool AliveObject(const Collider2D& collider) {
    GameObject* obj = collider.GetGameObject();
    return obj && !obj->IsDestroyed();
}

template <class Fn>
void Guard(const char* what, const std::string& name, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + what + " of " + name + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + what + " of " + name);
    }
}

}  // namespace

// Keeps, while Box2D steps and whenever it destroys a contact, which pairs it
// reports touching, and records how each new contact began (velocities are
// those before the solver reacts to it). No game code runs here.
class PhysicsWorld::ContactCollector final : public b2ContactListener {
public:
    explicit ContactCollector(PhysicsWorld& world) : world_(world) {}
    void BeginContact(b2Contact* contact) override {
        const b2Fixture* fa = contact->GetFixtureA();
        const b2Fixture* fb = contact->GetFixtureB();
        Collider2D* ca = ColliderOf(fa);
        Collider2D* cb = ColliderOf(fb);
        if (!ca || !cb || ca == cb) return;
        PairKey key = KeyOf(*ca, *cb);
        world_.begun_.emplace(key, Describe(fa, fb, contact, ca->id_ > cb->id_));
        world_.boxTouching_.insert(key);
        world_.changed_.push_back(key);
    }
    void EndContact(b2Contact* contact) override {
        Collider2D* ca = ColliderOf(contact->GetFixtureA());
        Collider2D* cb = ColliderOf(contact->GetFixtureB());
        if (!ca || !cb || ca == cb) return;
        PairKey key = KeyOf(*ca, *cb);
        if (world_.boxTouching_.erase(key) > 0) world_.changed_.push_back(key);
    }

private:
    PhysicsWorld& world_;
};

GameObject* RaycastHit2D::GameObjectHit() const { return collider ? collider->GetGameObject() : nullptr; }

// ---- World ---------------------------------------------------------------------

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), collector_(std::make_unique<ContactCollector>(*this)) {
    world_->SetAllowSleeping(true);
    world_->SetContactListener(collector_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The Box2D world frees every body and fixture; make sure no component
    // keeps a pointer into it, and no object calls back into this world.
    world_->SetContactListener(nullptr);
    for (RigidBody2D* body : bodies_) {
        body->body_ = nullptr;
        body->registered_ = false;
        body->queued_ = body->massQueued_ = body->moveQueued_ = body->mover_ = false;
    }
    for (Collider2D* collider : colliders_) {
        collider->fixture_ = nullptr;
        collider->host_ = nullptr;
        collider->ownBody_ = nullptr;
        collider->registered_ = false;
        collider->queued_ = collider->touched_ = false;
        collider->overlapPartners_.clear();
        collider->indexed_ = collider->oversized_ = false;
    }
    overlapCells_.clear();
    oversized_.clear();
    for (auto& [object, node] : nodes_) {
        (void)node;
        auto* obj = const_cast<GameObject*>(object);
        if (obj->TransformWatcher() == this) obj->SetTransformWatcher(nullptr);
    }
    world_.reset();
    collector_.reset();
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (auto* world = engine.GetSystem<PhysicsWorld>()) return *world;
    auto world = std::make_shared<PhysicsWorld>();
    PhysicsWorld& ref = *world;
    engine.AddSystem(std::move(world));
    return ref;
}

Vec2 PhysicsWorld::Gravity() const { return FromB2(world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_->SetGravity(ToB2(gravity));
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

bool PhysicsWorld::IsLocked() const { return world_->IsLocked(); }

size_t PhysicsWorld::BodyCount() const { return static_cast<size_t>(world_->GetBodyCount()); }

// ---- Registration ------------------------------------------------------------------

void PhysicsWorld::Watch(GameObject& object, RigidBody2D* body, Collider2D* collider) {
    auto& node = nodes_[&object];
    if (!node) node = std::make_unique<Node>();
    if (body) node->bodies.push_back(body);
    if (collider) node->colliders.push_back(collider);
    object.SetTransformWatcher(this);
}

void PhysicsWorld::Unwatch(GameObject& object, RigidBody2D* body, Collider2D* collider) {
    auto it = nodes_.find(&object);
    if (it == nodes_.end()) return;
    Node& node = *it->second;
    if (body) std::erase(node.bodies, body);
    if (collider) std::erase(node.colliders, collider);
    if (node.bodies.empty() && node.colliders.empty()) {
        if (object.TransformWatcher() == this) object.SetTransformWatcher(nullptr);
        nodes_.erase(it);
    }
}

void PhysicsWorld::OnTransformChanged(GameObject& object) {
    if (&object == writingBack_) return;
    auto it = nodes_.find(&object);
    if (it == nodes_.end()) return;
    for (RigidBody2D* body : it->second->bodies) QueueSync(*body);
    for (Collider2D* collider : it->second->colliders) QueueSync(*collider);
}

uint64_t PhysicsWorld::RegisterCollider(Collider2D& collider) {
    uint64_t id = nextColliderId_++;
    collider.id_ = id;
    colliders_.push_back(&collider);
    colliderById_[id] = &collider;
    collider.registered_ = true;
    collider.watched_ = collider.GetGameObject();
    Watch(*collider.watched_, nullptr, &collider);
    QueueSync(collider);
    return id;
}

void PhysicsWorld::UnregisterCollider(Collider2D& collider) {
    RemoveFixture(collider);
    std::erase(colliders_, &collider);
    colliderById_.erase(collider.id_);
    if (collider.watched_) Unwatch(*collider.watched_, nullptr, &collider);
    collider.watched_ = nullptr;
    if (collider.queued_) std::erase(colliderQueue_, &collider);
    if (collider.touched_) std::erase(touched_, &collider);
    collider.queued_ = collider.touched_ = false;
    for (Collider2D* partner : collider.overlapPartners_) std::erase(partner->overlapPartners_, &collider);
    collider.overlapPartners_.clear();
    Unindex(collider);
    // Its contacts end silently: nothing is ever reported about a destroyed
    // collider.
    uint64_t id = collider.id_;
    std::erase_if(touching_, [id](const auto& entry) { return entry.first.a == id || entry.first.b == id; });
    std::erase_if(pending_, [id](const PendingEvent& e) { return e.key.a == id || e.key.b == id; });
    collider.registered_ = false;
}

void PhysicsWorld::RegisterBody(RigidBody2D& body) {
    ++bodyGeneration_;
    body.seq_ = nextBodySeq_++;
    bodies_.push_back(&body);
    body.registered_ = true;
    body.watched_ = body.GetGameObject();
    Watch(*body.watched_, &body, nullptr);
    CreateBody(body);
    QueueSync(body);
    // The colliders below may now belong to this body.
    QueueSubtree(*body.watched_);
}

void PhysicsWorld::CreateBody(RigidBody2D& body) {
    GameObject* obj = body.GetGameObject();
    Vec2 position = obj->Position().XY();
    float rotation = obj->RotationZ();
    b2BodyDef def;
    def.type = ToB2(body.type_);
    def.position = ToB2(position);
    def.angle = rotation * kDegToRad;
    def.gravityScale = body.gravityScale_;
    def.angularDamping = kDefaultAngularDamping;
    def.enabled = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    body.body_ = world_->CreateBody(&def);
    body.syncedPosition_ = position;
    body.syncedRotation_ = rotation;
    ApplyMass(body);
}

void PhysicsWorld::UnregisterBody(RigidBody2D& body) {
    if (b2Body* b = body.body_) {
        // Box2D frees the fixtures with the body: forget them first. The
        // colliders move to another body (or become static) at the next sync.
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* collider = ColliderOf(f);
            if (!collider || collider->host_ != b) continue;
            collider->fixture_ = nullptr;
            collider->host_ = nullptr;
            Touch(*collider);
        }
        world_->DestroyBody(b);
    }
    RemoveMover(body);
    if (body.queued_) std::erase(bodyQueue_, &body);
    if (body.massQueued_) std::erase(massQueue_, &body);
    if (body.moveQueued_) std::erase(moveQueue_, &body);
    body.queued_ = body.massQueued_ = body.moveQueued_ = false;
    body.body_ = nullptr;
    body.registered_ = false;
    std::erase(bodies_, &body);
    ++bodyGeneration_;
    if (body.watched_) {
        Unwatch(*body.watched_, &body, nullptr);
        if (!body.watched_->IsDestroyed()) QueueSubtree(*body.watched_);
    }
    body.watched_ = nullptr;
}

void PhysicsWorld::SetBodyEnabled(RigidBody2D& body, bool enabled) {
    b2Body* b = body.body_;
    if (!b || world_->IsLocked()) return;
    if (enabled) {
        GameObject* obj = body.GetGameObject();
        Vec2 position = obj->Position().XY();
        float rotation = obj->RotationZ();
        b->SetTransform(ToB2(position), rotation * kDegToRad);
        body.syncedPosition_ = position;
        body.syncedRotation_ = rotation;
        b->SetEnabled(true);
        b->SetAwake(true);
        AddMover(body);
    } else {
        b->SetEnabled(false);
        body.hasMove_ = false;
        RemoveMover(body);
    }
    // Its colliders join or leave the simulation at the next sync.
    QueueSubtree(*body.GetGameObject());
}

void PhysicsWorld::ApplyBodyType(RigidBody2D& body) {
    b2Body* b = body.body_;
    if (!b || world_->IsLocked()) return;
    b2BodyType type = ToB2(body.type_);
    if (b->GetType() == type) return;
    b->SetType(type);
    if (type != b2_dynamicBody) {
        // A body made kinematic holds still until the game moves it.
        b->SetLinearVelocity(b2Vec2_zero);
        b->SetAngularVelocity(0.0f);
        RemoveMover(body);
    } else if (b->IsEnabled()) {
        AddMover(body);
    }
    TouchFixtures(b);
    ApplyMass(body);
}

void PhysicsWorld::ApplyMass(RigidBody2D& body) {
    b2Body* b = body.body_;
    body.massDirty_ = false;
    if (!b || b->GetType() != b2_dynamicBody || world_->IsLocked()) return;
    // The mass is the body's own (1 by default); the colliders only decide
    // how it is spread (centre and rotational inertia).
    b->ResetMassData();
    b2MassData data;
    b->GetMassData(&data);
    if (data.mass > 0.0f) {
        float scale = body.mass_ / data.mass;
        data.mass = body.mass_;
        data.I *= scale;
    } else {
        data.mass = body.mass_;
        data.center = b2Vec2_zero;
        data.I = 0.0f;
    }
    b->SetMassData(&data);
}

void PhysicsWorld::DropFixture(Collider2D& collider) {
    if (collider.fixture_ && collider.host_) {
        auto* owner = reinterpret_cast<RigidBody2D*>(collider.host_->GetUserData().pointer);
        collider.host_->DestroyFixture(collider.fixture_);
        if (owner) QueueMass(*owner);
    }
    collider.fixture_ = nullptr;
    collider.host_ = nullptr;
    Touch(collider);
}

void PhysicsWorld::RemoveFixture(Collider2D& collider) {
    if (world_->IsLocked()) return;
    DropFixture(collider);
    if (collider.ownBody_) {
        world_->DestroyBody(collider.ownBody_);
        collider.ownBody_ = nullptr;
    }
    collider.materialDirty_ = true;
}

// ---- Change tracking ------------------------------------------------------------------

void PhysicsWorld::QueueSync(Collider2D& collider) {
    if (collider.queued_ || !collider.registered_) return;
    collider.queued_ = true;
    colliderQueue_.push_back(&collider);
}

void PhysicsWorld::QueueSync(RigidBody2D& body) {
    if (body.queued_ || !body.registered_) return;
    body.queued_ = true;
    bodyQueue_.push_back(&body);
}

void PhysicsWorld::QueueSubtree(GameObject& object) {
    if (auto it = nodes_.find(&object); it != nodes_.end())
        for (Collider2D* collider : it->second->colliders) QueueSync(*collider);
    for (size_t i = 0; i < object.ChildCount(); ++i) QueueSubtree(*object.Child(i));
}

void PhysicsWorld::QueueMass(RigidBody2D& body) {
    body.massDirty_ = true;
    if (body.massQueued_ || !body.registered_) return;
    body.massQueued_ = true;
    massQueue_.push_back(&body);
}

void PhysicsWorld::QueueMove(RigidBody2D& body) {
    if (body.moveQueued_ || !body.registered_) return;
    body.moveQueued_ = true;
    moveQueue_.push_back(&body);
}

void PhysicsWorld::Touch(Collider2D& collider) {
    if (collider.touched_ || !collider.registered_) return;
    collider.touched_ = true;
    touched_.push_back(&collider);
}

void PhysicsWorld::TouchFixtures(b2Body* body) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D* collider = ColliderOf(f)) Touch(*collider);
}

void PhysicsWorld::AddMover(RigidBody2D& body) {
    if (body.mover_ || !body.registered_) return;
    body.mover_ = true;
    auto at = std::lower_bound(movers_.begin(), movers_.end(), body.seq_,
                               [](const RigidBody2D* b, uint64_t seq) { return b->seq_ < seq; });
    movers_.insert(at, &body);
    if (b2Body* b = body.body_) {
        body.lastStepPosition_ = FromB2(b->GetPosition());
        body.lastStepAngle_ = b->GetAngle();
    }
}

void PhysicsWorld::RemoveMover(RigidBody2D& body) {
    if (!body.mover_) return;
    body.mover_ = false;
    std::erase(movers_, &body);
}

void PhysicsWorld::NoteVelocity(RigidBody2D& body) {
    b2Body* b = body.body_;
    if (!b || !b->IsEnabled()) return;
    if (b->GetLinearVelocity().x != 0.0f || b->GetLinearVelocity().y != 0.0f || b->GetAngularVelocity() != 0.0f)
        AddMover(body);
}

// ---- Sync: transforms to Box2D ------------------------------------------------------

void PhysicsWorld::WakeNeighbours(b2Body* moved) {
    // Only dynamic bodies asleep need waking (disabled bodies are not in the
    // broad phase, awake ones take part anyway): those whose shapes' boxes
    // overlap the moved body's.
    if (sleepingDynamic_.empty()) return;
    for (b2Fixture* f = moved->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetBody()->IsEnabled() == false) continue;
        const b2AABB& box = f->GetAABB(0);
        for (b2Body* body : sleepingDynamic_) {
            if (body == moved || body->IsAwake()) continue;
            for (b2Fixture* other = body->GetFixtureList(); other; other = other->GetNext()) {
                if (b2TestOverlap(box, other->GetAABB(0))) {
                    body->SetAwake(true);
                    break;
                }
            }
        }
    }
}

void PhysicsWorld::SyncBody(RigidBody2D& body, float dt) {
    b2Body* b = body.body_;
    if (!b || !b->IsEnabled()) return;
    GameObject* obj = body.GetGameObject();
    Vec2 position = obj->Position().XY();
    float rotation = obj->RotationZ();
    if (!Near(position, body.syncedPosition_, kPoseEpsilon) || AngleGap(rotation, body.syncedRotation_) > kPoseEpsilon) {
        b->SetTransform(ToB2(position), rotation * kDegToRad);
        body.syncedPosition_ = position;
        body.syncedRotation_ = rotation;
        // A kinematic body that jumps stays asleep: it has no velocity to
        // integrate, Box2D's broad phase hears of the jump from SetTransform,
        // and the dynamic bodies it may touch are woken.
        if (b->GetType() == b2_dynamicBody)
            b->SetAwake(true);
        else
            WakeNeighbours(b);
        TouchFixtures(b);
    }
    if (dt > 0.0f && body.hasMove_) {
        body.velocityBeforeMove_ = FromB2(b->GetLinearVelocity());
        body.angularBeforeMove_ = b->GetAngularVelocity();
        b2Vec2 velocity = (1.0f / dt) * (ToB2(body.moveTarget_) - b->GetPosition());
        b->SetLinearVelocity(velocity);
        b->SetAwake(true);
    }
}

RigidBody2D* PhysicsWorld::HostOf(Collider2D& c) const {
    if (c.cachedBodyGeneration_ == bodyGeneration_) return c.cachedBody_;
    // AttachedRigidbody() from the world's own lists: the first body
    // registered on the object or on the nearest ancestor with one (bodies
    // register when added and leave when destroyed, so these are the live
    // RigidBody2D components, in the order added).
    RigidBody2D* body = nullptr;
    for (GameObject* obj = c.GetGameObject(); obj && !body; obj = obj->Parent())
        if (auto it = nodes_.find(obj); it != nodes_.end() && !it->second->bodies.empty())
            body = it->second->bodies.front();
    // Remembered only for a registered body on the collider's own object:
    // re-parenting cannot change that answer, and adding or removing a body
    // anywhere bumps the generation (a body being torn down is no longer
    // registered, so it is never remembered past its end).
    if (body && body->registered_ && body->GetGameObject() == c.GetGameObject()) {
        c.cachedBody_ = body;
        c.cachedBodyGeneration_ = bodyGeneration_;
    } else {
        c.cachedBody_ = nullptr;
        c.cachedBodyGeneration_ = 0;
    }
    return body;
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
    GameObject* obj = c.GetGameObject();
    bool wanted = obj && c.IsActiveAndEnabled();
    RigidBody2D* rb = wanted ? HostOf(c) : nullptr;
    b2Body* host = nullptr;
    if (rb) {
        host = rb->body_;
        wanted = host && rb->IsActiveAndEnabled();
    }
    if (!wanted) {
        if (c.fixture_ || c.ownBody_) RemoveFixture(c);
        return;
    }

    // Circles on a body need no rotation; skip the work.
    bool needRotation = !rb || c.kind_ == Collider2D::ShapeKind::Box;
    float rotation = needRotation ? obj->RotationZ() : 0.0f;
    if (!rb) {
        Vec2 position = obj->Position().XY();
        // A collider without a body: its own static body at the object's pose.
        if (!c.ownBody_) {
            DropFixture(c);  // it was on a body that is gone or disabled
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(position);
            def.angle = rotation * kDegToRad;
            c.ownBody_ = world_->CreateBody(&def);
            c.ownPosition_ = position;
            c.ownRotation_ = rotation;
        } else if (!Near(position, c.ownPosition_, kPoseEpsilon) || AngleGap(rotation, c.ownRotation_) > kPoseEpsilon) {
            c.ownBody_->SetTransform(ToB2(position), rotation * kDegToRad);
            c.ownPosition_ = position;
            c.ownRotation_ = rotation;
            WakeNeighbours(c.ownBody_);
        }
        host = c.ownBody_;
    } else if (c.ownBody_) {
        // It got a body: leave the static one.
        if (c.host_ == c.ownBody_) {
            c.fixture_ = nullptr;
            c.host_ = nullptr;
        }
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    if (c.fixture_ && c.host_ != host) DropFixture(c);

    // The shape in the host body's frame.
    const b2Transform& xf = host->GetTransform();
    Vec3 lossy = obj->LossyScale();
    b2Vec2 center = b2MulT(xf, ToB2(obj->LocalToWorld(Vec3{c.offset_.x, c.offset_.y, 0.0f}).XY()));
    float a = 0, b = 0, angle = 0;
    if (c.kind_ == Collider2D::ShapeKind::Circle) {
        a = std::max(kMinExtent, c.radius_ * std::max(std::fabs(lossy.x), std::fabs(lossy.y)));
    } else {
        a = std::max(kMinExtent, 0.5f * std::fabs(c.size_.x * lossy.x));
        b = std::max(kMinExtent, 0.5f * std::fabs(c.size_.y * lossy.y));
        angle = std::remainder(rotation * kDegToRad - xf.q.GetAngle(), 2.0f * b2_pi);
    }

    auto writeShape = [&](b2Shape& shape) {
        if (c.kind_ == Collider2D::ShapeKind::Circle) {
            auto& circle = static_cast<b2CircleShape&>(shape);
            circle.m_radius = a;
            circle.m_p = center;
        } else {
            static_cast<b2PolygonShape&>(shape).SetAsBox(a, b, center, angle);
        }
        c.shapeX_ = center.x;
        c.shapeY_ = center.y;
        c.shapeA_ = a;
        c.shapeB_ = b;
        c.shapeAngle_ = angle;
    };

    if (!c.fixture_) {
        b2CircleShape circle;
        b2PolygonShape box;
        b2Shape* shape = c.kind_ == Collider2D::ShapeKind::Circle ? static_cast<b2Shape*>(&circle) : &box;
        writeShape(*shape);
        b2FixtureDef def;
        def.shape = shape;
        def.density = 1.0f;
        def.friction = c.friction_;
        def.restitution = c.bounciness_;
        def.isSensor = c.trigger_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.fixture_ = host->CreateFixture(&def);
        c.host_ = host;
        c.materialDirty_ = false;
        if (rb) QueueMass(*rb);
        Touch(c);
        return;
    }

    bool changed = std::fabs(center.x - c.shapeX_) > kShapeEpsilon || std::fabs(center.y - c.shapeY_) > kShapeEpsilon ||
                   std::fabs(a - c.shapeA_) > kShapeEpsilon || std::fabs(b - c.shapeB_) > kShapeEpsilon ||
                   std::fabs(angle - c.shapeAngle_) > kShapeEpsilon;
    if (changed) {
        // In place, so that contacts that still touch go on.
        writeShape(*c.fixture_->GetShape());
        host->SetTransform(host->GetPosition(), host->GetAngle());  // refreshes the broad phase
        if (host->GetType() == b2_dynamicBody)
            host->SetAwake(true);
        else
            WakeNeighbours(host);
        if (rb) QueueMass(*rb);
    }
    if (c.materialDirty_) {
        c.fixture_->SetSensor(c.trigger_);
        c.fixture_->SetFriction(c.friction_);
        c.fixture_->SetRestitution(c.bounciness_);
        for (b2ContactEdge* edge = host->GetContactList(); edge; edge = edge->next) {
            b2Contact* contact = edge->contact;
            if (contact->GetFixtureA() != c.fixture_ && contact->GetFixtureB() != c.fixture_) continue;
            contact->ResetFriction();
            contact->ResetRestitution();
        }
        if (host->GetType() != b2_dynamicBody) WakeNeighbours(host);
        c.materialDirty_ = false;
    }
    Touch(c);
}

void PhysicsWorld::SyncTransforms() {
    if (stepping_ || world_->IsLocked()) return;
    if (bodyQueue_.empty() && colliderQueue_.empty() && massQueue_.empty()) return;
    sleepingDynamic_.clear();
    for (RigidBody2D* body : movers_)
        if (b2Body* b = body->body_; b && b->GetType() == b2_dynamicBody && !b->IsAwake()) sleepingDynamic_.push_back(b);

    // In registration order, as Box2D's broad phase hears of the moves in
    // the order they are made.
    SortQueue(bodyQueue_, [](const RigidBody2D* x, const RigidBody2D* y) { return x->seq_ < y->seq_; });
    for (size_t i = 0; i < bodyQueue_.size(); ++i) {
        RigidBody2D* body = bodyQueue_[i];
        body->queued_ = false;
        // Reading the pose back lets the object report its next change.
        GameObject* obj = body->GetGameObject();
        (void)obj->Position();
        if (body->IsActiveAndEnabled()) SyncBody(*body, 0.0f);
    }
    bodyQueue_.clear();
    SortQueue(colliderQueue_, [](const Collider2D* x, const Collider2D* y) { return x->id_ < y->id_; });
    for (size_t i = 0; i < colliderQueue_.size(); ++i) {
        Collider2D* collider = colliderQueue_[i];
        collider->queued_ = false;
        (void)collider->GetGameObject()->Position();
        SyncCollider(*collider);
    }
    colliderQueue_.clear();
    SortQueue(massQueue_, [](const RigidBody2D* x, const RigidBody2D* y) { return x->seq_ < y->seq_; });
    for (size_t i = 0; i < massQueue_.size(); ++i) {
        RigidBody2D* body = massQueue_[i];
        body->massQueued_ = false;
        if (body->massDirty_) ApplyMass(*body);
    }
    massQueue_.clear();
    sleepingDynamic_.clear();
}

// ---- Step ------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(double dt) {
    float step = static_cast<float>(dt);
    if (!(step > 0.0f)) return;
    SyncTransforms();
    std::vector<RigidBody2D*> moving;
    if (!moveQueue_.empty()) {
        std::sort(moveQueue_.begin(), moveQueue_.end(), [](const RigidBody2D* x, const RigidBody2D* y) { return x->seq_ < y->seq_; });
        for (RigidBody2D* body : moveQueue_) {
            body->moveQueued_ = false;
            if (!body->hasMove_) continue;
            if (body->IsActiveAndEnabled() && body->body_ && body->body_->IsEnabled()) {
                SyncBody(*body, step);
                moving.push_back(body);
                AddMover(*body);
            } else {
                body->hasMove_ = false;
            }
        }
        moveQueue_.clear();
    }

    stepping_ = true;
    world_->Step(step, kVelocityIterations, kPositionIterations);
    stepping_ = false;

    for (RigidBody2D* body : moving) {
        body->hasMove_ = false;
        if (b2Body* b = body->body_) {
            b->SetLinearVelocity(ToB2(body->velocityBeforeMove_));
            b->SetAngularVelocity(body->angularBeforeMove_);
        }
    }
    WriteBack();
    CollectPairs();
}

void PhysicsWorld::WriteBack() {
    // Only movers can have moved; a kinematic body found without velocity
    // stops being one.
    bool drop = false;
    for (size_t i = 0; i < movers_.size(); ++i) {
        RigidBody2D* body = movers_[i];
        b2Body* b = body->body_;
        if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        Vec2 position = FromB2(b->GetPosition());
        float angle = b->GetAngle();
        if (b->GetType() != b2_dynamicBody && b->GetLinearVelocity().x == 0.0f && b->GetLinearVelocity().y == 0.0f &&
            b->GetAngularVelocity() == 0.0f) {
            body->mover_ = false;
            drop = true;
        }
        if (position.x == body->lastStepPosition_.x && position.y == body->lastStepPosition_.y &&
            angle == body->lastStepAngle_)
            continue;
        // The Box2D pose changed. The shapes of its colliders are kept in the
        // body's frame and move with it; a kinematic body's overlaps are
        // looked at again (a dynamic body has none of its own).
        body->lastStepPosition_ = position;
        body->lastStepAngle_ = angle;
        if (b->GetType() != b2_dynamicBody) TouchFixtures(b);
        float rotation = NormalizeDegrees(angle * kRadToDeg);
        bool moved = !Near(position, body->syncedPosition_, kPoseEpsilon);
        bool turned = AngleGap(rotation, body->syncedRotation_) > kPoseEpsilon;
        if (!moved && !turned) continue;
        GameObject* obj = body->GetGameObject();
        // Our own write: the body and the colliders of its object need no
        // sync for it (the pose is read back below, so the next change by the
        // game is heard as usual).
        writingBack_ = obj;
        if (moved) obj->SetPosition(Vec3{position.x, position.y, obj->Position().z});
        if (turned) obj->SetRotationZ(rotation);
        writingBack_ = nullptr;
        // What the transform really holds after the round trip through the
        // parents, so that the next sync does not take it for a game move.
        body->syncedPosition_ = obj->Position().XY();
        body->syncedRotation_ = obj->RotationZ();
    }
    if (drop) std::erase_if(movers_, [](const RigidBody2D* body) { return !body->mover_; });
}

// ---- Contacts ---------------------------------------------------------------------------

Collider2D* PhysicsWorld::ColliderById(uint64_t id) const {
    auto it = colliderById_.find(id);
    return it == colliderById_.end() ? nullptr : it->second;
}

Collider2D* PhysicsWorld::ColliderOf(const b2Fixture* fixture) {
    // A fixture lives only while its collider is registered. Box2D has no
    // const accessor for the user data.
    return fixture ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer) : nullptr;
}

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider2D& a, const Collider2D& b) {
    return a.id_ < b.id_ ? PairKey{a.id_, b.id_} : PairKey{b.id_, a.id_};
}

namespace {

// Contact data for a pair (a, b) that has no Box2D manifold: the point
// between the shapes' centres and the line joining them.
void FillFromCenters(const b2Fixture* fa, const b2Fixture* fb, b2Vec2& point, b2Vec2& normal) {
    b2Vec2 ca = ShapeCenter(fa);
    b2Vec2 cb = ShapeCenter(fb);
    b2Vec2 d = cb - ca;
    float length = d.Normalize();
    normal = length > b2_epsilon ? d : b2Vec2(0.0f, 1.0f);
    point = 0.5f * (ca + cb);
}

}  // namespace

PhysicsWorld::PairState PhysicsWorld::Describe(const b2Fixture* fa, const b2Fixture* fb, b2Contact* contact,
                                               bool swap) {
    PairState state;
    state.trigger = fa->IsSensor() || fb->IsSensor();
    b2Vec2 point, normal;
    FillFromCenters(fa, fb, point, normal);
    if (contact && !state.trigger && contact->GetManifold()->pointCount > 0) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        normal = manifold.normal;  // from fixture A to fixture B of the contact
        b2Vec2 sum = b2Vec2_zero;
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i) sum += manifold.points[i];
        point = (1.0f / static_cast<float>(contact->GetManifold()->pointCount)) * sum;
    }
    b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(point);
    b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(point);
    state.point = FromB2(point);
    state.normal = FromB2(normal);
    state.velocityAB = FromB2(va - vb);
    if (swap) {
        state.normal = -state.normal;
        state.velocityAB = -state.velocityAB;
    }
    return state;
}

std::pair<PhysicsWorld::PairKey, PhysicsWorld::PairState>* PhysicsWorld::FindTouching(const PairKey& key) {
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const auto& entry, const PairKey& k) { return entry.first < k; });
    return it != touching_.end() && it->first == key ? &*it : nullptr;
}

// ---- Overlap index ------------------------------------------------------------------------

void PhysicsWorld::Unindex(Collider2D& c) {
    if (!c.indexed_) return;
    c.indexed_ = false;
    c.cellListCount_ = 0;
    if (c.oversized_) {
        std::erase(oversized_, &c);
        c.oversized_ = false;
        return;
    }
    for (int x = c.cellX0_; x <= c.cellX1_; ++x)
        for (int y = c.cellY0_; y <= c.cellY1_; ++y) {
            auto it = overlapCells_.find(CellKey(x, y));
            if (it != overlapCells_.end()) std::erase(it->second, &c);
        }
    // Empty cells stay (bubbles move back and forth across the same borders)
    // unless there are many of them.
    if (overlapCells_.size() > 4096) std::erase_if(overlapCells_, [](const auto& cell) { return cell.second.empty(); });
}

namespace {

constexpr float kOverlapCell = 1.0f;  // world units: a cell of the overlap index

// floor(v / cell size), held within +-1e9 (without the library call).
int CellOf(float v) {
    static_assert(kOverlapCell == 1.0f, "the cell of a value is its floor");
    if (v != v) return std::numeric_limits<int>::min();
    if (!(v > -1.0e9f)) return -1000000000;
    if (!(v < 1.0e9f)) return 1000000000;
    const int truncated = static_cast<int>(v);
    return static_cast<float>(truncated) > v ? truncated - 1 : truncated;
}

}  // namespace

void PhysicsWorld::Reindex(Collider2D& c) {
    b2Fixture* fixture = c.fixture_;
    const b2Body* body = fixture ? fixture->GetBody() : nullptr;
    if (!body || !body->IsEnabled() || body->GetType() == b2_dynamicBody) {
        Unindex(c);
        return;
    }
    // What the pair test needs, kept while the collider stays where it is
    // (anything that moves or changes it touches it, and a touched collider
    // is indexed again before any test of this step).
    const b2Shape* shape = fixture->GetShape();
    c.indexedBody_ = body;
    c.indexedKinematic_ = body->GetType() == b2_kinematicBody;
    c.indexedCircle_ = shape->GetType() == b2Shape::e_circle;
    c.indexedRadius_ = shape->m_radius;
    b2AABB box;
    if (c.indexedCircle_) {
        // The same sums as b2CircleShape::ComputeAABB.
        const b2Vec2 center = ShapeCenter(fixture);
        c.indexedCenterX_ = center.x, c.indexedCenterY_ = center.y;
        box.lowerBound.Set(center.x - shape->m_radius, center.y - shape->m_radius);
        box.upperBound.Set(center.x + shape->m_radius, center.y + shape->m_radius);
    } else {
        shape->ComputeAABB(&box, body->GetTransform(), 0);
    }
    c.boxX0_ = box.lowerBound.x, c.boxY0_ = box.lowerBound.y;
    c.boxX1_ = box.upperBound.x, c.boxY1_ = box.upperBound.y;
    // Most moves stay within the cells the box had (the cells' edges, kept
    // when it was placed, are NaN where they could not be held exactly).
    const auto& e = c.cellEdges_;
    if (c.indexed_ && !c.oversized_ && e[0] <= box.lowerBound.x && box.lowerBound.x < e[1] && e[2] <= box.lowerBound.y &&
        box.lowerBound.y < e[3] && e[4] <= box.upperBound.x && box.upperBound.x < e[5] && e[6] <= box.upperBound.y &&
        box.upperBound.y < e[7] && box.lowerBound.x <= box.upperBound.x && box.lowerBound.y <= box.upperBound.y)
        return;
    const int x0 = CellOf(box.lowerBound.x), y0 = CellOf(box.lowerBound.y);
    const int x1 = CellOf(box.upperBound.x), y1 = CellOf(box.upperBound.y);
    const bool oversized = static_cast<int64_t>(x1) - x0 >= kMaxCellsPerSide ||
                           static_cast<int64_t>(y1) - y0 >= kMaxCellsPerSide || !(box.lowerBound.x <= box.upperBound.x) ||
                           !(box.lowerBound.y <= box.upperBound.y);
    if (c.indexed_ && c.oversized_ == oversized &&
        (oversized || (c.cellX0_ == x0 && c.cellY0_ == y0 && c.cellX1_ == x1 && c.cellY1_ == y1)))
        return;
    Unindex(c);
    c.indexed_ = true;
    c.oversized_ = oversized;
    if (oversized) {
        oversized_.push_back(&c);
        return;
    }
    c.cellX0_ = x0, c.cellY0_ = y0, c.cellX1_ = x1, c.cellY1_ = y1;
    // Cell k holds the values from k up to (not including) k + 1.
    auto edge = [](int cell) {
        return cell > -(1 << 23) && cell < (1 << 23) ? static_cast<float>(cell) : std::numeric_limits<float>::quiet_NaN();
    };
    c.cellEdges_ = {edge(x0), edge(x0) + 1.0f, edge(y0), edge(y0) + 1.0f, edge(x1), edge(x1) + 1.0f, edge(y1), edge(y1) + 1.0f};
    const bool few = (static_cast<int64_t>(x1) - x0 + 1) * (static_cast<int64_t>(y1) - y0 + 1) <=
                     static_cast<int64_t>(c.cellLists_.size());
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) {
            std::vector<Collider2D*>& list = overlapCells_[CellKey(x, y)];
            list.push_back(&c);
            if (few) c.cellLists_[static_cast<size_t>(c.cellListCount_++)] = &list;
        }
}

bool PhysicsWorld::IndexedPairOverlaps(const Collider2D& a, const Collider2D& b) {
    if (a.indexedBody_ == b.indexedBody_ || !(a.indexedKinematic_ || b.indexedKinematic_)) return false;
    if (a.indexedCircle_ && b.indexedCircle_) {
        const b2Vec2 d(a.indexedCenterX_ - b.indexedCenterX_, a.indexedCenterY_ - b.indexedCenterY_);
        const float r = a.indexedRadius_ + b.indexedRadius_;
        return b2Dot(d, d) <= r * r;
    }
    if (a.indexedCircle_ != b.indexedCircle_) {
        // A circle and a box: b2TestOverlap's answer is the exact one but for
        // its rounding (millionths of a unit). A circle whose centre lies
        // clearly nearer to the box than both radii, or clearly farther, is
        // decided here, the same way; the close calls are left to it.
        const Collider2D& circle = a.indexedCircle_ ? a : b;
        const Collider2D& box = a.indexedCircle_ ? b : a;
        const b2Shape* shape = box.fixture_->GetShape();
        const auto* polygon = shape->GetType() == b2Shape::e_polygon ? static_cast<const b2PolygonShape*>(shape) : nullptr;
        // Only boxes (what BoxCollider2D makes): four sides, two pairs of
        // opposite, square normals.
        const b2Vec2* n = polygon ? polygon->m_normals : nullptr;
        if (polygon && polygon->m_count == 4 && n[2] == -n[0] && n[3] == -n[1] && std::fabs(b2Dot(n[0], n[1])) < 1e-6f) {
            const b2Transform& xf = box.indexedBody_->GetTransform();
            // The circle's centre in the box body's frame.
            const double dx = static_cast<double>(circle.indexedCenterX_) - xf.p.x;
            const double dy = static_cast<double>(circle.indexedCenterY_) - xf.p.y;
            const double px = xf.q.c * dx + xf.q.s * dy, py = -xf.q.s * dx + xf.q.c * dy;
            // How far the centre lies outside each side; the distance to the
            // box comes from the two axes.
            double outside[4];
            for (int i = 0; i < 4; ++i) {
                const b2Vec2& v = polygon->m_vertices[i];
                outside[i] = n[i].x * (px - v.x) + n[i].y * (py - v.y);
            }
            const double across = std::max({0.0, outside[0], outside[2]});
            const double along = std::max({0.0, outside[1], outside[3]});
            const double distance = std::sqrt(across * across + along * along);
            const double reach = static_cast<double>(circle.indexedRadius_) + polygon->m_radius;
            constexpr double kClearly = 1e-3;  // world units, a thousand times the rounding
            if (distance > reach + kClearly) return false;
            if (distance < reach - kClearly) return true;
        }
    }
    return b2TestOverlap(a.fixture_->GetShape(), 0, b.fixture_->GetShape(), 0, a.indexedBody_->GetTransform(),
                         b.indexedBody_->GetTransform());
}

template <class Fn>
void PhysicsWorld::ForEachIndexedMeeting(Collider2D& collider, const b2AABB& box, Fn&& fn) {
    // Each indexed collider once, the asking one left out.
    const uint64_t stamp = ++queryStamp_;
    collider.queryStamp_ = stamp;
    auto visit = [&](Collider2D* other) {
        if (other->queryStamp_ == stamp) return;
        other->queryStamp_ = stamp;
        if (other->boxX0_ > box.upperBound.x || other->boxX1_ < box.lowerBound.x || other->boxY0_ > box.upperBound.y ||
            other->boxY1_ < box.lowerBound.y)
            return;
        fn(*other);
    };
    for (Collider2D* other : oversized_) visit(other);
    // An indexed collider asking about its own box: its cells are known.
    const bool own = collider.indexed_ && !collider.oversized_ && box.lowerBound.x == collider.boxX0_ &&
                     box.lowerBound.y == collider.boxY0_ && box.upperBound.x == collider.boxX1_ &&
                     box.upperBound.y == collider.boxY1_;
    if (own && collider.cellListCount_ > 0) {
        // The lists of its own cells, in the order of the cells below.
        for (int i = 0; i < collider.cellListCount_; ++i)
            for (Collider2D* other : *collider.cellLists_[static_cast<size_t>(i)]) visit(other);
        return;
    }
    int x0 = own ? collider.cellX0_ : CellOf(box.lowerBound.x), y0 = own ? collider.cellY0_ : CellOf(box.lowerBound.y);
    int x1 = own ? collider.cellX1_ : CellOf(box.upperBound.x), y1 = own ? collider.cellY1_ : CellOf(box.upperBound.y);
    if (static_cast<int64_t>(x1) - x0 >= kMaxCellsPerSide || static_cast<int64_t>(y1) - y0 >= kMaxCellsPerSide) {
        // A large box: every indexed cell rather than every cell of the box.
        for (auto& [key, list] : overlapCells_) {
            (void)key;
            for (Collider2D* other : list) visit(other);
        }
        return;
    }
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) {
            auto it = overlapCells_.find(CellKey(x, y));
            if (it == overlapCells_.end()) continue;
            for (Collider2D* other : it->second) visit(other);
        }
}

void PhysicsWorld::CollectPairs() {
    // Touching pairs come in two kinds: those Box2D reports (its contact
    // listener keeps boxTouching_ and lists the pairs that began or ended)
    // and, for pairs Box2D never reports (a kinematic body with another
    // kinematic body or with a static one, triggers included), the world's
    // own overlap test. That test runs again only for colliders that moved
    // or changed since the last step (the touched ones); the others keep the
    // overlaps they had. Only pairs that may have changed are compared with
    // the last step.
    std::vector<Collider2D*>& moved = moved_;
    moved.clear();
    for (Collider2D* collider : touched_) {
        collider->touched_ = false;
        Collider2D::OverlapSeen now;
        if (b2Fixture* fixture = collider->fixture_; fixture && fixture->GetBody()->IsEnabled()) {
            const b2Body* body = fixture->GetBody();
            const b2Transform& xf = body->GetTransform();
            now.fixture = fixture;
            now.bodyType = static_cast<int>(body->GetType());
            now.values = {xf.p.x, xf.p.y, xf.q.s, xf.q.c, collider->shapeX_, collider->shapeY_,
                          collider->shapeA_, collider->shapeB_, collider->shapeAngle_};
        }
        if (now == collider->overlapSeen_) continue;
        collider->overlapSeen_ = now;
        moved.push_back(collider);
    }
    touched_.clear();

    // A moved collider's overlaps are found again, in the overlap index
    // (brought up to date for every moved collider first), and compared with
    // those it had: only pairs that began or ended are looked at below.
    for (Collider2D* collider : moved) {
        collider->formerPartners_.swap(collider->overlapPartners_);
        collider->overlapPartners_.clear();
        for (Collider2D* partner : collider->formerPartners_) std::erase(partner->overlapPartners_, collider);
        Reindex(*collider);
    }
    for (Collider2D* collider : moved) {
        if (!collider->indexed_) continue;
        // The shape's own box (from Reindex): every shape that overlaps the
        // shape overlaps it.
        b2AABB box;
        box.lowerBound.Set(collider->boxX0_, collider->boxY0_);
        box.upperBound.Set(collider->boxX1_, collider->boxY1_);
        ForEachIndexedMeeting(*collider, box, [&](Collider2D& partner) {
            if (!partner.fixture_) return;
            // Two circles (most pairs) here; the rest in IndexedPairOverlaps.
            if (collider->indexedCircle_ && partner.indexedCircle_) {
                if (partner.indexedBody_ == collider->indexedBody_ ||
                    !(collider->indexedKinematic_ || partner.indexedKinematic_))
                    return;
                const b2Vec2 d(collider->indexedCenterX_ - partner.indexedCenterX_,
                               collider->indexedCenterY_ - partner.indexedCenterY_);
                const float r = collider->indexedRadius_ + partner.indexedRadius_;
                if (!(b2Dot(d, d) <= r * r)) return;
            } else if (!IndexedPairOverlaps(*collider, partner)) {
                return;
            }
            auto& mine = collider->overlapPartners_;
            if (std::find(mine.begin(), mine.end(), &partner) != mine.end()) return;
            mine.push_back(&partner);
            partner.overlapPartners_.push_back(collider);
        });
    }
    for (Collider2D* collider : moved) {
        const auto& before = collider->formerPartners_;
        const auto& after = collider->overlapPartners_;
        for (Collider2D* partner : before)
            if (std::find(after.begin(), after.end(), partner) == after.end()) changed_.push_back(KeyOf(*collider, *partner));
        for (Collider2D* partner : after)
            if (std::find(before.begin(), before.end(), partner) == before.end()) changed_.push_back(KeyOf(*collider, *partner));
        collider->formerPartners_.clear();
    }

    // Compare the pairs that may have changed with the last step: exits,
    // then enters, each in pair order.
    if (!changed_.empty()) {
        std::sort(changed_.begin(), changed_.end());
        changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
        size_t firstEnter = pending_.size();
        std::vector<PendingEvent> enters;
        for (const PairKey& key : changed_) {
            auto* entry = FindTouching(key);
            const bool inBox = boxTouching_.count(key) > 0;
            bool inOverlap = false;
            Collider2D* a = nullptr;
            Collider2D* b = nullptr;
            if (!inBox || !entry) {
                a = ColliderById(key.a);
                b = ColliderById(key.b);
                if (a && b) {
                    const auto& partners = a->overlapPartners_;
                    inOverlap = std::find(partners.begin(), partners.end(), b) != partners.end();
                }
            }
            const bool now = inBox || inOverlap;
            if (entry && !now) {
                pending_.push_back(PendingEvent{key, false, entry->second});
            } else if (!entry && now) {
                if (!a || !b || !a->fixture_ || !b->fixture_) continue;
                PairState state;
                if (auto begun = begun_.find(key); begun != begun_.end())
                    state = begun->second;
                else
                    state = Describe(a->fixture_, b->fixture_, nullptr, false);
                state.fromOverlap = !inBox;
                enters.push_back(PendingEvent{key, true, state});
            } else if (entry) {
                entry->second.fromOverlap = !inBox;
            }
        }
        changed_.clear();
        const size_t exits = pending_.size() - firstEnter;
        if (exits > 0 || !enters.empty()) {
            // touching_ less the exits, merged with the enters (both sorted).
            std::vector<std::pair<PairKey, PairState>>& merged = merged_;
            merged.clear();
            merged.reserve(touching_.size() + enters.size());
            auto exit = pending_.begin() + static_cast<std::ptrdiff_t>(firstEnter);
            auto enter = enters.begin();
            for (const auto& entry : touching_) {
                while (enter != enters.end() && enter->key < entry.first) {
                    merged.emplace_back(enter->key, enter->state);
                    ++enter;
                }
                if (exit != pending_.end() && exit->key == entry.first) {
                    ++exit;
                    continue;
                }
                merged.push_back(entry);
            }
            for (; enter != enters.end(); ++enter) merged.emplace_back(enter->key, enter->state);
            touching_.swap(merged);
            pending_.insert(pending_.end(), enters.begin(), enters.end());
        }
    }
    begun_.clear();
}

void PhysicsWorld::AfterFixedStep() {
    if (pending_.empty()) return;
    std::vector<PendingEvent> events;
    events.swap(pending_);
    for (const PendingEvent& event : events) DispatchEvent(event);
}

void PhysicsWorld::DispatchEvent(const PendingEvent& event) {
    Collider2D* a = ColliderById(event.key.a);
    Collider2D* b = ColliderById(event.key.b);
    if (!a || !b) return;  // one of them was destroyed: dropped
    if (event.enter) {
        // Something earlier in this batch may have destroyed, deactivated or
        // disabled one of them: then the pair never starts (and never ends).
        auto* entry = FindTouching(event.key);
        if (!AliveObject(*a) || !AliveObject(*b) || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled() || !entry) {
            if (entry) touching_.erase(touching_.begin() + (entry - touching_.data()));
            return;
        }
    } else if (!AliveObject(*a) || !AliveObject(*b)) {
        return;
    }
    // After a callback ran, both sides are looked up again (a collider that
    // is no longer registered has been destroyed).
    if (Deliver(*a, *b, event.enter, event.state, true)) {
        if (ColliderById(event.key.a) != a || ColliderById(event.key.b) != b || !AliveObject(*a) || !AliveObject(*b))
            return;
    }
    Deliver(*b, *a, event.enter, event.state, false);
}

PhysicsWorld::Node* PhysicsWorld::ListenersOf(GameObject& object) {
    auto it = nodes_.find(&object);
    if (it == nodes_.end()) return nullptr;
    Node& node = *it->second;
    // Components are only ever added to an object: look at the new ones.
    // Whether a class implements the listener interfaces is found once per
    // class; only the components that do are cast.
    const auto& components = object.Components();
    for (; node.componentsScanned < components.size(); ++node.componentsScanned) {
        Component* c = components[node.componentsScanned].get();
        auto [kind, fresh] = listenerKinds_.try_emplace(&typeid(*c));
        if (fresh) {
            kind->second.trigger = dynamic_cast<ITriggerListener*>(c) != nullptr;
            kind->second.collision = dynamic_cast<ICollisionListener*>(c) != nullptr;
        }
        if (kind->second.trigger) node.triggerListeners.push_back(dynamic_cast<ITriggerListener*>(c));
        if (kind->second.collision) node.collisionListeners.push_back(dynamic_cast<ICollisionListener*>(c));
    }
    return &node;
}

bool PhysicsWorld::Deliver(Collider2D& self, Collider2D& other, bool enter, const PairState& state, bool selfIsA) {
    // Called with both sides alive (registered, their objects not destroyed).
    const uint64_t selfId = self.id_, otherId = other.id_;
    GameObject* selfObject = self.GetGameObject();
    // The body's object, when the body sits on an ancestor, also hears.
    ObjectRef bodyObject;
    if (RigidBody2D* body = HostOf(self))
        if (body->GetGameObject() != selfObject) bodyObject = ObjectRef(body->GetGameObject());

    // Checked before every single call: callbacks may destroy or deactivate
    // either side. Until a callback has run, what the caller checked holds.
    bool ran = false;
    auto sidesAlive = [&] {
        return !ran || (ColliderById(selfId) == &self && ColliderById(otherId) == &other && AliveObject(self) &&
                        AliveObject(other));
    };
    // The target's object, or null when it may no longer be called.
    auto validTarget = [&](int target) -> GameObject* {
        if (!sidesAlive()) return nullptr;
        if (target == 0) return selfObject->ActiveInHierarchy() ? selfObject : nullptr;
        GameObject* obj = bodyObject.Get();
        return obj && !obj->IsDestroyed() && obj->ActiveInHierarchy() ? obj : nullptr;
    };
    auto guard = [&](const char* what, int target, auto&& call) {
        ran = true;
        auto name = [&]() -> std::string {
            GameObject* obj = target == 0 ? (ColliderById(selfId) == &self ? selfObject : nullptr) : bodyObject.Get();
            return obj ? obj->Name() : std::string("?");
        };
        try {
            call();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in ") + what + " of " + name() + ": " + e.what());
        } catch (...) {
            Log::Error(std::string("Exception in ") + what + " of " + name());
        }
    };

    for (int target = 0; target < 2; ++target) {
        if (target == 1 && !bodyObject) break;
        GameObject* targetObj = validTarget(target);
        if (!targetObj) continue;
        Node* node = ListenersOf(*targetObj);
        if (!node) continue;
        // Listeners are components of the live target: valid while it is.
        if (state.trigger) {
            const size_t count = node->triggerListeners.size();
            for (size_t i = 0; i < count; ++i) {
                if (i > 0 && !(targetObj = validTarget(target))) break;
                ITriggerListener* listener = node->triggerListeners[i];
                if (enter)
                    guard("OnTriggerEnter2D", target, [&] { listener->OnTriggerEnter2D(other); });
                else
                    guard("OnTriggerExit2D", target, [&] { listener->OnTriggerExit2D(other); });
            }
        } else {
            const size_t count = node->collisionListeners.size();
            for (size_t i = 0; i < count; ++i) {
                if (i > 0 && !(targetObj = validTarget(target))) break;
                ICollisionListener* listener = node->collisionListeners[i];
                Collision2D collision;
                collision.collider = &other;
                collision.gameObject = other.GetGameObject();
                collision.rigidbody = HostOf(other);
                collision.ownCollider = &self;
                collision.point = state.point;
                collision.normal = selfIsA ? -state.normal : state.normal;
                collision.relativeVelocity = selfIsA ? state.velocityAB : -state.velocityAB;
                if (enter)
                    guard("OnCollisionEnter2D", target, [&] { listener->OnCollisionEnter2D(collision); });
                else
                    guard("OnCollisionExit2D", target, [&] { listener->OnCollisionExit2D(collision); });
            }
        }
    }
    return ran;
}

// ---- Queries ------------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const b2Fixture* fixture, const QueryFilter& filter) const {
    Collider2D* collider = ColliderOf(fixture);
    if (!collider) return false;
    if (!filter.includeTriggers && collider->trigger_) return false;
    return ((filter.layerMask >> collider->layer_) & 1u) != 0;
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   const QueryFilter& filter) {
    std::vector<RaycastHit2D> hits;
    SyncTransforms();
    float length = direction.Length();
    Vec2 unit = length > 1e-12f ? direction / length : Vec2{};
    float reach = std::isfinite(distance) ? std::clamp(distance, 0.0f, kMaxRayDistance) : kMaxRayDistance;
    if (std::isnan(distance)) reach = 0.0f;
    b2Vec2 p1 = ToB2(origin);

    // Shapes that contain the origin: Box2D's ray cast never reports them.
    std::vector<const b2Fixture*> inside;
    b2AABB box;
    box.lowerBound = p1 - b2Vec2(kPointProbe, kPointProbe);
    box.upperBound = p1 + b2Vec2(kPointProbe, kPointProbe);
    Query(*world_, box, [&](b2Fixture* fixture) {
        if (Accepts(fixture, filter) && fixture->TestPoint(p1)) inside.push_back(fixture);
        return true;
    });
    for (const b2Fixture* fixture : inside)
        hits.push_back(RaycastHit2D{ColliderOf(fixture), origin, -unit, 0.0f});

    if (length > 1e-12f && reach > 0.0f) {
        b2Vec2 p2 = p1 + reach * ToB2(unit);
        RayAdapter adapter([&](b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
            if (!Accepts(fixture, filter)) return -1.0f;
            if (std::find(inside.begin(), inside.end(), fixture) != inside.end()) return -1.0f;
            hits.push_back(RaycastHit2D{ColliderOf(fixture), FromB2(point), FromB2(normal), fraction * reach});
            return 1.0f;
        });
        world_->RayCast(&adapter, p1, p2);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider->id_ < y.collider->id_;
    });
    return hits;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter) {
    auto hits = RaycastAll(origin, direction, distance, filter);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, const QueryFilter& filter) {
    SyncTransforms();
    radius = std::max(0.0f, radius);
    b2Vec2 c = ToB2(center);
    std::vector<std::pair<float, Collider2D*>> found;
    b2AABB box;
    float reach = std::max(radius, kPointProbe);
    box.lowerBound = c - b2Vec2(reach, reach);
    box.upperBound = c + b2Vec2(reach, reach);
    Query(*world_, box, [&](b2Fixture* fixture) {
        if (!Accepts(fixture, filter)) return true;
        bool hit = radius > 0.0f ? CircleOverlaps(fixture, c, radius) : fixture->TestPoint(c);
        if (hit) found.emplace_back(b2DistanceSquared(ShapeCenter(fixture), c), ColliderOf(fixture));
        return true;
    });
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        if (x.first != y.first) return x.first < y.first;
        return x.second->id_ < y.second->id_;
    });
    std::vector<Collider2D*> out;
    out.reserve(found.size());
    for (const auto& entry : found) out.push_back(entry.second);
    return out;
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, const QueryFilter& filter) {
    auto all = OverlapCircleAll(center, radius, filter);
    return all.empty() ? nullptr : all.front();
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, const QueryFilter& filter) {
    return OverlapCircle(point, 0.0f, filter);
}

// ---- Shortcuts ------------------------------------------------------------------------------

PhysicsWorld& Physics2D::World() { return PhysicsWorld::Of(Engine::Instance()); }
Vec2 Physics2D::Gravity() { return World().Gravity(); }
void Physics2D::SetGravity(Vec2 gravity) { World().SetGravity(gravity); }
RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter) {
    return World().Raycast(origin, direction, distance, filter);
}
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                const QueryFilter& filter) {
    return World().RaycastAll(origin, direction, distance, filter);
}
Collider2D* Physics2D::OverlapPoint(Vec2 point, const QueryFilter& filter) {
    return World().OverlapPoint(point, filter);
}
Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, const QueryFilter& filter) {
    return World().OverlapCircle(center, radius, filter);
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, const QueryFilter& filter) {
    return World().OverlapCircleAll(center, radius, filter);
}

}  // namespace engine
