#pragma once
// FlyingInsect: what the fly (Obstacle_Fly, O1) and the dragonfly
// (Obstacle_DragonFly, O18) share. Both fly to and fro across the field in
// a wave and never count shots. A shot in flight that touches one (trigger
// contact) is eaten: the shot ends without reaching the grid, the insect
// dies. A fireball is not eaten: it flies on, the insect dies all the same.
//
// Motion, every frame while flying (m_bIsWaveOn): the phase `angle` grows
// 200 degrees a second and the local y swings 0.5 around the start height;
// the local x moves 1 unit a second in the facing direction and turns back
// once past x = +-2.8. The phase is not reset at start, so a reused object
// goes on with its phase.
//
// An eaten shot: in the Boss mode the queen's attack check runs, the pop
// particle of the shot's colour plays at the shot, the shot ends
// (Bubble::SetReadyState: combo broken, clear check, next bubble) and goes
// back to the pool, and the insect's collider is switched off until it is
// pooled. Then (also for a fireball) the insect stops, and 0.1 s later plays
// the hit cue and its kill picture; 0.5 s after that it goes back to the
// pool with its collider on again. The swatter's "Kill_Start" runs the same
// kill road (the insect keeps flying during the 0.1 s); the level reset's
// DestroyImmidiate sends it back at once.
//
// The template: a root with a trigger CircleCollider2D and this component,
// and the picture children named by the kind (Start_Anim, Kill_Anim and
// Hit_Anim for the fly; Start_Anim, Move_Anim and Kill_Anim for the
// dragonfly). Main thread only.
#include <memory>
#include <vector>

#include "board/core/BoardTypes.h"

#include "engine/core/Routine.h"
#include "engine/physics/Contacts.h"
#include "level/obstacles/ObstacleBase.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
}  // namespace engine

namespace FZ2 {

class IGamePlay_ShootManager;

class FlyingInsect : public ObstacleBase, public IObstacleStart, public engine::ITriggerListener {
public:
    static constexpr float kBound = 2.8f;
    static constexpr float kWaveDegreesPerSecond = 200.0f;
    static constexpr float kWaveHeight = 0.5f;
    static constexpr float kKillPictureSeconds = 0.5f;

    std::weak_ptr<IGamePlay_ShootManager> _gamePlayShootManager;
    float m_fDeltaPower_X = 1.0f;
    engine::Vec3 m_vStartPos{};
    bool m_bIsWaveOn = false;
    float m_fWidthVec = 0.0f;
    int m_iDir = 1;
    float angle = 0.0f;
    int Direction_int = 1;
    engine::WeakRef<engine::CircleCollider2D> mCircleCollider2D;
    engine::ObjectRef Start_Anim, Kill_Anim;

    // Facing: 1 = right (moving +x), 0 = left.
    void SetDir();
    void SetStartPos();
    void Wave();
    void MoveHorizontal();
    // The pop particle of the shot's kind at the transform, back to the pool 1 s later.
    static void Effect_BubbleDestroyed(engine::GameObject* transform, BubbleType kind);

    // ObstacleBase
    void Kill_Start() override;
    void DestroyImmidiate() override;
    void DestroyObstacle() { StartKill(false); }
    void FlyObstacle_End() { StartKill(false); }
    // Disappear cue, back to the pool 0.5 s later (nothing starts it).
    void StartDisappearAnim();

    // The kill road has begun (a second contact or blow starts no second one).
    bool IsDying() const { return dying_; }

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The kind's kill picture.
    virtual void ShowKill() = 0;
    // Shows the facing on the pictures.
    void ApplyFacing();
    // A start from the pool: not dying, collider on.
    void ResetLife();
    // The kill road: with the 0.1 s wait and the hit cue (contact, swatter),
    // or the kill picture at once.
    void StartKill(bool afterBlow);
    virtual void AllPictures(std::vector<engine::ObjectRef*>& out) = 0;
    void HideAll();

private:
    engine::Routine KillRoutine(bool afterBlow);
    engine::Routine DisappearRoutine();
    bool dying_ = false;
};

}  // namespace FZ2
