#pragma once
// BubbleRoad: the moving life of a bubble object, beside its Bubble
// component on the same object: the shot's flight and landing, and the fall
// of a bubble that lost its hold (or of an end-of-level bonus bubble) into
// the pots.
//
// Flight (Shoot, then every physics step while Bubble::isShoot): the shot
// moves at GamePlayDatas::Bubble_Speed (15 units/s) along the launcher's
// angle (290 <= z < 360 or 0 < z <= 70 gives (-sin z, cos z), anything else
// straight up), is mirrored at the side walls by its position (world x
// beyond +/- the shot queue's Aim_Area while moving outwards), and a probe
// 0.292 ahead lands it when the probe point lies inside a bubble or the
// ceiling ("TopBlocker"); a trigger contact with a grid bubble lands it too.
// Above the launcher's local height 11 it is a miss. A fireball never lands:
// it pops what it touches and ends after two wall bounces or above world
// height 5.
//
// Landing (CheckCollision_Process): the shot snaps to the nearest free cell
// of the whole live grid (CheckCloseRange: ties keep the lowest column,
// then the lowest row), its neighbours spring (SpringPhysicsManager), and
// the landing is decided by kind: rainbow/fireball, bomb, feather or a
// colour group through the cluster finder; a bomb next to the cell goes
// off; otherwise stones next to it pop with the shot, a spike destroys the
// shot, a tornado swallows it, or it rests and the next bubble comes.
//
// Fall (Drop): the bubble becomes a solid dynamic body (radius 0.2) under
// the field builder's DropingBubble_Set_Transform and falls under gravity.
// Its first contact with a pot ("Hole_1" ... "Hole_5") scores
// POT_n_SCORE + bubble_Score x bonus_Score (bubble_Score + 1000 above combo
// 10, + 500 above combo 6; nothing when the sum would pass 3700), with the
// floor ("Bottom_Wall") or the emergency catch ("Emergency_Wall") it just
// ends; each end lowers GamePlayDatas::DestroyBubble_Count once (not for
// bonus bubbles) and the last one to arrive runs the final clear check.
// Acorns ("Bonus_1", "Bonus_5": x2; "Bonus_2", "Bonus_4": x3) raise the
// bubble's multiplier on the way down. A bubble that has arrived, or that
// is neither falling nor a bonus bubble, ignores contacts.
//
// The component is added to a bubble object by BubbleRoad::Of (the bubble
// templates may carry it already). Main thread only.
#include <string_view>

#include "board/core/BoardTypes.h"
#include "board/core/GameUtils.h"
#include "board/services/ShotRoadServices.h"
#include "engine/core/Component.h"
#include "engine/physics/Contacts.h"

namespace engine {
class Collider2D;
}

namespace FZ2 {

class Bubble;

class BubbleRoad : public engine::Component, public engine::ITriggerListener, public engine::ICollisionListener {
public:
    static constexpr float kShotRadius = 0.13f;
    static constexpr float kGridRadius = 0.4f;
    static constexpr float kFallRadius = 0.2f;
    static constexpr float kProbeAhead = 0.292f;
    static constexpr float kProbeLength = 0.02f;
    static constexpr float kProbeTolerance = 0.001f;
    static constexpr float kMissHeight = 11.0f;
    static constexpr float kFireballEndHeight = 5.0f;
    static constexpr float kProbeFloor = -1.5f;
    static constexpr int kPotScoreCeiling = 3700;

    // The road component of a bubble's object (added when missing).
    static BubbleRoad& Of(Bubble& bubble);

    Bubble& GetBubble() const;

    // ---- Flight ------------------------------------------------------------------
    // Starts the flight from the launcher (the shot queue fires).
    void Shoot();
    // The direction of a shot for a launcher angle (degrees, 0 = up).
    static engine::Vec3 ShotDirection(float angleZ);
    // Ends a shot without a landing: the combo's miss step, the clear checks
    // and, with moves left, the next bubble.
    void SetReadyState();
    // The nearest free cell of the live grid to a point of the field's local
    // space; (-1, -1) when the grid has no free cell.
    static GridCell CheckCloseRange(engine::Vec3 localPosition);
    // Re-snaps the bubble after a honey chip's turn.
    void SetPositionHoneyChip();
    // The spring force at a distance: (1 / max(d, 1))^3.
    static float CalculateForceFromHit(float distance);

    // ---- Fall --------------------------------------------------------------------
    // The bubble leaves the grid and falls.
    void Drop();
    // After a fall ended: the clear checks once every falling bubble arrived.
    static void CheckCurrentDestroyBallCount();
    // Endless mode: a bubble arrived in pot `hole`.
    static void CheckEndlessBubbleCount(int hole);

    // ---- Contacts (engine callbacks) ----------------------------------------------
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void FlightStep();
    void FireballEnd();
    void Miss();
    void CheckRayCast();
    // The contact rules of a flying shot; `probe` for the probe path.
    void ShotContact(engine::Collider2D& other, bool probe);
    void FireballContact(Bubble& other, bool probe);
    void CheckCollision_Process();
    void ShowCollisionAction();
    bool CheckHoneyChipColor(HoneyChipColorType colour, Bubble* chip);
    void FreeHoneyChip(Bubble& chip);
    void DropOrNext();
    void PlugRefill();
    void PlaceInCell(GridCell cell);
    bool PoppedFarFromChip(bool withT3Test) const;

    // Falling contacts.
    void FallContact(engine::GameObject& other, bool trigger);
    void StopFalling();
    void EndFallCommon();
    void IntoPot(int pot, engine::GameObject& potObject);
    void TouchAcorn(std::string_view name, engine::GameObject& acorn);
    void BackToPool();

    Bubble* bubble_ = nullptr;
};

// The bubble's road as the field builder and the bubble reach it
// (IBubbleShotRoad in the registry).
class BubbleShotRoad : public IBubbleShotRoad {
public:
    void Drop(Bubble& bubble) override;
    void SetReadyState(Bubble& bubble) override;
    void SetPositionHoneyChip(Bubble& bubble) override;
};

}  // namespace FZ2
