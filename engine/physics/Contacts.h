#pragma once
// Contact and trigger callbacks of the 2D physics.
//
// A component receives them by also deriving from ICollisionListener and/or
// ITriggerListener:
//
//   class Bubble : public engine::Component, public engine::ITriggerListener {
//       void OnTriggerEnter2D(engine::Collider2D& other) override {
//           if (other.Name().find("Hole_") != std::string::npos) ...
//       }
//   };
//
// When they arrive. Never inside the physics step: the world collects the
// pairs that began or stopped touching during a fixed step and delivers them
// right after it (ISystem::AfterFixedStep), exits first, then enters. A
// callback may therefore do anything: destroy or deactivate objects, change
// body types, radii and trigger flags, move transforms, cast rays.
//
// Who gets them. Every component that implements the interface on the
// collider's object (enabled or not, as long as the object is active and not
// destroyed) and, for a collider attached to a RigidBody2D on an ancestor,
// also those on the body's object. For a pair A-B, A's side is called first
// (with B as the other), then B's side.
//
// Which kind. A pair in which either collider is a trigger raises
// OnTriggerEnter2D/Exit2D; two solid colliders raise OnCollisionEnter2D/
// Exit2D. The kind is fixed when the pair starts touching: making a
// collider solid (or a trigger) while it touches something does not end and
// restart that contact; the exit comes as the same kind as the enter.
//
// Safety rules, applied before every single call:
//   - an object that is destroyed (Destroy() called, or an ancestor's) gets
//     no further callbacks and is never handed out as the other object;
//   - an object that is not active in the hierarchy gets no callbacks;
//   - an enter whose two colliders are no longer both enabled and active is
//     dropped (with its later exit);
//   - a destroyed collider's pending and future callbacks are dropped: its
//     partners get no exit for it.
// An exception thrown by a callback is caught and logged; the other
// callbacks still run.
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class RigidBody2D;

// One solid contact as seen from one side. Pointers are for immediate use
// inside the callback (keep a WeakRef to hold on to them).
struct Collision2D {
    GameObject* gameObject = nullptr;   // the other object
    Collider2D* collider = nullptr;     // the other collider
    RigidBody2D* rigidbody = nullptr;   // the other collider's body; null for a collider without one
    Collider2D* ownCollider = nullptr;  // this side's collider in the contact
    // Where the shapes touch (world units) when the contact began, and the
    // contact normal pointing from the other collider towards this one. On an
    // exit they repeat the values of the enter.
    Vec2 point;
    Vec2 normal;
    // This side's velocity minus the other's when the contact began.
    Vec2 relativeVelocity;
};

class ICollisionListener {
public:
    virtual ~ICollisionListener() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }
};

class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    // `other` is the other collider of the pair (for a trigger pair either
    // collider may be the trigger).
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
};

}  // namespace engine
