#pragma once
// PotCover_Collision: the component on a pot cover that shows a short bump
// when a bubble hits it: the cover's normal picture goes out of sight (1000
// units to the left) and its hit picture shows for 0.3 s. A hit during a
// running bump starts no second one. Runs on the physics contact callback
// and touches nothing else. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/Contacts.h"

namespace FZ2 {

class PotCover_Collision : public engine::Component, public engine::ICollisionListener {
public:
    static constexpr float kBumpSeconds = 0.3f;
    static constexpr float kAwayOffset = 1000.0f;

    engine::ObjectRef Default_PotCover;
    engine::ObjectRef Collision_PotCover;
    bool isCollision = false;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // The bump for a hit by this object (the contact handler's test and step).
    void OnHitBy(engine::GameObject* other);

protected:
    void OnDisable() override;

private:
    engine::Routine Bump();
    void EndBump();
    bool movedAway_ = false;
};

}  // namespace FZ2
