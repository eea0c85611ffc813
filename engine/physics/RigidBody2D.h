#pragma once
// A 2D physics body on a scene object.
//
// The body takes the colliders on its object and on descendants that have no
// nearer body of their own. Its pose is the object's world position (x, y)
// and world rotation about z:
//   - before every fixed step the world reads the transform; when the game
//     moved the object (SetPosition, a tween, a new parent) the body jumps
//     there (velocity kept);
//   - after the step the body's pose is written back to the transform
//     (world x and y, rotation; z is kept) when the simulation moved it.
// So a kinematic body is moved by the game through its transform (a jump)
// or with MovePosition (a sweep during the next step that pushes dynamic
// bodies on its way); a dynamic body falls, bounces and writes its transform.
//
// The body is in the simulation while the component is enabled and its
// object active in the hierarchy; deactivating takes it (and its colliders)
// out, keeping its velocity. Destroying the object destroys the body.
//
// Type, gravity scale, mass, velocity and forces apply at once. Mass is 1 by
// default whatever the colliders' sizes (a force of 500 for one 0.02 s step
// gives a 1-mass body 10 units/s).
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class GameObject;
class PhysicsWorld;

enum class BodyType {
    Static,     // never moves by itself; other bodies collide with it
    Kinematic,  // moved by the game (transform or velocity); unaffected by forces and contacts
    Dynamic,    // moved by gravity, forces and contacts
};

enum class ForceMode2D {
    Force,    // applied over the next fixed step (change of velocity = force / mass * step)
    Impulse,  // applied at once (change of velocity = impulse / mass)
};

class RigidBody2D : public Component {
public:
    RigidBody2D() = default;
    explicit RigidBody2D(BodyType type) : type_(type) {}
    ~RigidBody2D() override;

    BodyType GetBodyType() const { return type_; }
    // Switching to Kinematic or Static stops the body (velocity 0), so that a
    // kinematic body holds still until the game moves it. Setting the type it
    // already has changes nothing.
    void SetBodyType(BodyType type);
    bool IsKinematic() const { return type_ == BodyType::Kinematic; }
    // true: Kinematic; false: Dynamic.
    void SetKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float Mass() const { return mass_; }
    // Values at or below 0 are refused with a warning.
    void SetMass(float mass);

    // Linear velocity in world units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    // Angular velocity in degrees per second (counter-clockwise positive).
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Acts on dynamic bodies only (like gravity, ignored by the other types).
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to `position` during the next fixed step, sweeping
    // through what lies between (use for kinematic bodies that must push
    // dynamic ones). The velocity it had is restored after that step.
    void MovePosition(Vec2 position);

    // The body's pose in the simulation (equal to the transform right after a
    // step; the transform wins before the next one).
    Vec2 Position() const;
    float Rotation() const;  // degrees

    // Wakes a body the simulation put to sleep (it happens by itself on
    // contact, forces and velocity changes).
    void WakeUp();
    bool IsAwake() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    void Release();
    b2Body* LiveBody() const;

    BodyType type_ = BodyType::Dynamic;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    std::weak_ptr<PhysicsWorld> world_;
    b2Body* body_ = nullptr;  // owned by the world's Box2D world; valid while world_ lives
    bool registered_ = false;
    // Sync state, kept by the world.
    Vec2 syncedPosition_;
    float syncedRotation_ = 0.0f;
    bool hasMove_ = false;
    Vec2 moveTarget_;
    Vec2 velocityBeforeMove_;
    float angularBeforeMove_ = 0.0f;
    bool massDirty_ = true;
    // Change tracking, kept by the world.
    uint64_t seq_ = 0;               // registration order
    GameObject* watched_ = nullptr;
    bool queued_ = false;
    bool massQueued_ = false;
    bool moveQueued_ = false;
    bool mover_ = false;
    Vec2 lastStepPosition_;          // the Box2D pose WriteBack saw last
    float lastStepAngle_ = 0.0f;
};

}  // namespace engine
