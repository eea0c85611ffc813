/*
 * Keeps a body's settings in the component and passes each change on to Box2D or the physics world
 * while that world lives. The world is held weakly and locked for each use, so a component may
 * outlive it. Type, gravity scale, mass and a requested move are stored even without a world;
 * velocities and forces are then dropped.
 */
#include "engine/physics/RigidBody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

RigidBody2D::~RigidBody2D() { Release(); }

void RigidBody2D::Awake() {
    PhysicsWorld& world = PhysicsWorld::Of(GetGameObject()->GetEngine());
    world_ = world.weak_from_this();
    // weak_from_this is empty unless a shared_ptr owns the world; the component then stays without
    // a body.
    if (auto live = world_.lock()) {
        live->RegisterBody(*this);
    } else {
        Log::Error("RigidBody2D on " + Name() + ": the physics world is not owned by a shared_ptr");
    }
}

void RigidBody2D::OnEnable() {
    if (auto world = world_.lock()) world->SetBodyEnabled(*this, true);
}

void RigidBody2D::OnDisable() {
    if (auto world = world_.lock()) world->SetBodyEnabled(*this, false);
}

void RigidBody2D::OnDestroy() { Release(); }

void RigidBody2D::Release() {
    // Both OnDestroy and the destructor come here; the flag makes the second call do nothing.
    if (!registered_) return;
    if (auto world = world_.lock()) world->UnregisterBody(*this);
    registered_ = false;
    body_ = nullptr;
}

// The world's end frees its Box2D bodies, so body_ would dangle; go through here instead of
// reading it directly.
b2Body* RigidBody2D::LiveBody() const { return world_.expired() ? nullptr : body_; }

void RigidBody2D::SetBodyType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    if (auto world = world_.lock()) world->ApplyBodyType(*this);
}

void RigidBody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (b2Body* body = LiveBody()) {
        body->SetGravityScale(scale);
        // Box2D skips sleeping bodies, so a resting one would not react to the new scale.
        if (type_ == BodyType::Dynamic) body->SetAwake(true);
    }
}

void RigidBody2D::SetMass(float mass) {
    // Written as a negation so that NaN is refused too.
    if (!(mass > 0.0f)) {
        Log::Warning("RigidBody2D on " + Name() + ": mass must be above 0, kept " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
    if (auto world = world_.lock()) world->ApplyMass(*this);
}

Vec2 RigidBody2D::Velocity() const {
    if (b2Body* body = LiveBody()) return {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
    return {};
}

void RigidBody2D::SetVelocity(Vec2 velocity) {
    if (b2Body* body = LiveBody()) {
        body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
        // A kinematic body counts as a mover only while it has a velocity, so the world must hear
        // of the change.
        if (auto world = world_.lock()) world->NoteVelocity(*this);
    }
}

float RigidBody2D::AngularVelocity() const {
    if (b2Body* body = LiveBody()) return body->GetAngularVelocity() * kRadToDeg;
    return 0.0f;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
    if (b2Body* body = LiveBody()) {
        body->SetAngularVelocity(degreesPerSecond * kDegToRad);
        if (auto world = world_.lock()) world->NoteVelocity(*this);
    }
}

void RigidBody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (type_ != BodyType::Dynamic) return;
    b2Body* body = LiveBody();
    if (!body) return;
    // An impulse of 10 on mass 2 adds 5 units/s at once; forces add up until the step. The true
    // wakes a sleeping body.
    if (mode == ForceMode2D::Impulse)
        body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else
        body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void RigidBody2D::MovePosition(Vec2 position) {
    // Only records the target; a second call before the step replaces it.
    hasMove_ = true;
    moveTarget_ = position;
    if (auto world = world_.lock()) world->QueueMove(*this);
}

Vec2 RigidBody2D::Position() const {
    if (b2Body* body = LiveBody()) return {body->GetPosition().x, body->GetPosition().y};
    return GetGameObject() ? GetGameObject()->Position().XY() : Vec2{};
}

float RigidBody2D::Rotation() const {
    // Box2D's angle keeps growing over full turns, hence the normalizing.
    if (b2Body* body = LiveBody()) return NormalizeDegrees(body->GetAngle() * kRadToDeg);
    return GetGameObject() ? GetGameObject()->RotationZ() : 0.0f;
}

void RigidBody2D::WakeUp() {
    if (b2Body* body = LiveBody()) body->SetAwake(true);
}

bool RigidBody2D::IsAwake() const {
    b2Body* body = LiveBody();
    return body && body->IsAwake();
}

}  // namespace engine
