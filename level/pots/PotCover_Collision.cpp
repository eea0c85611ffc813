/*
 * Swaps a pot cover's two pictures for a moment when a bubble touches it, with isCollision
 * guarding the running bump from the hit until EndBump.
 */
#include "level/pots/PotCover_Collision.h"

#include "board/bubble/Bubble.h"

namespace FZ2 {

void PotCover_Collision::OnCollisionEnter2D(const engine::Collision2D& collision) { OnHitBy(collision.gameObject); }

void PotCover_Collision::OnHitBy(engine::GameObject* other) {
    if (!other || isCollision || !other->GetComponent<Bubble>()) return;
    // An inactive object could not run the routine that clears isCollision, so the flag must not
    // be set for it.
    if (!GetGameObject() || !GetGameObject()->ActiveInHierarchy()) return;
    isCollision = true;
    StartRoutine(Bump());
}

engine::Routine PotCover_Collision::Bump() {
    if (Collision_PotCover) Collision_PotCover->SetActive(true);
    if (Default_PotCover) {
        engine::Vec3 p = Default_PotCover->Position();
        Default_PotCover->SetPosition({p.x - kAwayOffset, p.y, p.z});
        movedAway_ = true;
    }
    co_await engine::WaitSeconds(kBumpSeconds);
    EndBump();
}

void PotCover_Collision::EndBump() {
    if (Collision_PotCover) Collision_PotCover->SetActive(false);
    // movedAway_ pairs the two shifts: x 3.5 goes to -996.5 and back to 3.5, and a cover that was
    // not shifted is not pushed right.
    if (Default_PotCover && movedAway_) {
        engine::Vec3 p = Default_PotCover->Position();
        Default_PotCover->SetPosition({p.x + kAwayOffset, p.y, p.z});
    }
    movedAway_ = false;
    isCollision = false;
}

void PotCover_Collision::OnDisable() {
    // A cover switched off mid-bump (its routine stops with it) comes back
    // in place instead of staying 1000 units away.
    if (isCollision) EndBump();
}

}  // namespace FZ2
