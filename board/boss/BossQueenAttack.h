#pragma once
// BossQueenAttack: the boss queen's part of the shot queue
// GamePlay_ShootManager. The shot queue derives from it (Shooting_Count and
// queenAnimation_Manager are its fields, under these names) and answers the
// hooks at the bottom.
//
// In the boss mode the queen sits beside the launcher character and counts
// the shots on a gauge of five slots:
//   SpawnQueen                    level start: "Queen_Effect_Set" from the
//                                 in-game pool under the character's parent
//                                 at (-1.55, -1.67, -1.8), its display started
//   BossMode_ShootCount           every shot: Shooting_Count + 1 on the gauge
//   Check_BossMode_ShootingCount  after every scroll (and when a fly eats a
//                                 shot): with no moves left the gauge goes
//                                 back to 0; from 5 shots on she attacks
// The attack (STATE_BOSSATTACK) takes up to BossAttack_Count plain, free
// bubbles picked at random among the ten lowest occupied rows; in the
// recolour mode (BossAttack_Mode 0) each becomes another colour, in an
// insect mode (1 to 19) it gets the insect O<mode>. Each target is hit by
// an attack bubble that flies from the queen in 0.3 s; 1 s after it lands
// the clear checks run and play returns to STATE_READY (unless the level is
// decided or the dung beetle has the launcher).
//
// When the attack hits nothing (no bubble qualifies, a count of 0 or below,
// a mode outside 0 to 19) the clear checks run and play returns to
// STATE_READY at once under the same rule, instead of staying in
// STATE_BOSSATTACK for good.
//
// The queen's display (Level play's QueenAnimation_Manager on the template)
// is reached through IQueenDisplay; the level's mode and count through
// IGameClearManagerLink. Main thread only.
#include <vector>

#include "board/core/BoardTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace FZ2 {

class Bubble;

// The queen's display (QueenAnimation_Manager) as the attack drives it.
class IQueenDisplay {
public:
    virtual ~IQueenDisplay() = default;
    // Default animation, gauge 0, the icon of the level's attack.
    virtual void Force_Start() = 0;
    // SetAnimation(Attack): the attack animation with its swing cue.
    virtual void SetAttackAnimation() = 0;
    // Lights gauge slots 1 to count (0 to 5).
    virtual void SetGauge(int count) = 0;
};

class BossQueenAttack {
public:
    static constexpr int kShotsPerAttack = 5;
    static constexpr float kFlightTime = 0.3f;
    static constexpr float kResetWait = 1.0f;
    static constexpr float kEffectTime = 1.0f;

    BossQueenAttack() = default;
    virtual ~BossQueenAttack() = default;
    BossQueenAttack(const BossQueenAttack&) = delete;
    BossQueenAttack& operator=(const BossQueenAttack&) = delete;

    // The queen's display, created at level start in the boss mode.
    engine::WeakRef<IQueenDisplay> queenAnimation_Manager;
    // Shots since the queen's last attack (shown on the gauge).
    int Shooting_Count = 0;

    // Level start (boss mode only; otherwise just forgets any queen): spawns
    // and places the queen under `characterParent`.
    void SpawnQueen(engine::GameObject* characterParent);
    // The queen's object of this level (null when none).
    engine::GameObject* QueenObject() const { return queenObject_.Get(); }
    void BossMode_ShootCount();
    void Check_BossMode_ShootingCount();
    // The plain, free bubbles of the ten lowest occupied rows, row by row.
    std::vector<Bubble*> BossAttackCandidates() const;
    void ChangeBubble_BossMode(std::vector<Bubble*> candidates);
    // Another plain colour, each of the three with equal chance; any other
    // kind unchanged.
    static BubbleType CheckChangeBubbleColor(BubbleType colour);
    void Queen_Attack_Effect(Bubble* target, int mode);
    void Queen_Attack_Effect_End(engine::WeakRef<Bubble> target, engine::ObjectRef attackBubble,
                                 engine::ObjectRef gaugeEffect);
    // Returns the landing effect to the in-game pool 1 s later.
    static void ChangeBubbleEffectReset(engine::GameObject* effect);
    // The insect icon of an attack mode: "" for 0 (icon off), null above 19.
    static const char* AttackIconSprite(int mode);
    // The attack bubble template for a plain colour (null for any other).
    static const char* AttackBubbleTemplate(BubbleType colour);

protected:
    // ---- What the owner answers ---------------------------------------------------
    // The component that runs the attack's routines (the shot queue).
    virtual engine::Component* BossRoutineHost() = 0;
    // Moves left: ballCount + Ball_Count_Kathy.
    virtual int BossMovesLeft() const = 0;
    // isDungBeetle_Start: the dung beetle has the launcher.
    virtual bool BossDungBeetleStart() const = 0;

private:
    void SetGauge(int count);
    void EndAttack();
    void StartQueenRoutine(engine::Routine routine);
    engine::Routine Queen_Reset(engine::ObjectRef gaugeEffect);

    engine::ObjectRef queenObject_;
};

}  // namespace FZ2
