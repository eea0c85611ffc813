#pragma once
// Obstacle_Moth (kind O14): comes out where its bubble popped and, at every
// shot fired (the firing sends "Move_Start" to every moth under
// Obstacle_Set), flies in 0.8 s to a new random spot over the upper field
// (x -1.60 .. 1.69, y 1.30 .. 3.39, whole hundredths), where it hides what
// is behind it. A shot fired during a flight starts a new flight from where
// the moth is. It never leaves by itself: only the swatter (Kill_Start,
// 0.1 s: DisAppear, "fz2_butterfly_disappear", pool 0.5 s later) or the
// level reset (DestroyImmidiate: pool at once) removes it.
//
// Depth: -230 - 2 x its number (the spawner numbers every moth object once,
// IObstacle_Moth::InstanceNumber), so moths never share a depth and all
// stand in front of the field.
//
// Template "Obstacle_Moth" in "IngamePool". Main thread only.
#include <memory>

#include "board/obstacles/ObstacleProtocol.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "level/obstacles/ObstacleBase.h"

namespace FZ2 {

class GamePlay_DestroyBubble;
class GamePlay_GameClearManager;

class Obstacle_Moth : public ObstacleBase, public IObstacleStart, public IObstacle_Moth {
public:
    static constexpr float kAppearSeconds = 0.3f;
    static constexpr float kFlightSeconds = 0.8f;
    static constexpr float kLeaveSeconds = 0.5f;
    // The flight's spots in hundredths (upper bounds exclusive).
    static constexpr int kMinX = -160, kEndX = 170, kMinY = 130, kEndY = 340;

    std::weak_ptr<GamePlay_DestroyBubble> _gamePlayDestroyBubble;
    std::weak_ptr<GamePlay_GameClearManager> _gamePlayGameClearManager;
    engine::ObjectRef Appear_Anim, DisAppear_Anim, Stay_Anim, Move_Anim;
    engine::Tween Moth_Tweener;
    int Moth_Depth = 0;

    void Init() override;
    void MothObstacle_Start();
    void Moth_Anim_Init();
    void Move_Start();
    void Move_End();
    void MothObstacle_End();
    void DespawnMoth();
    void DestroyObstacle() { MothObstacle_End(); }
    void DestroyImmidiate() override;
    void Kill_Start() override;

    float Depth() const { return -230.0f - 2.0f * static_cast<float>(Moth_Depth); }
    // The flight's destination (valid while one runs or after it ended).
    engine::Vec3 FlightTarget() const { return target_; }
    bool Leaving() const { return leaving_; }

protected:
    void Awake() override;

private:
    engine::Routine ShowStayAfter();
    engine::Routine DespawnAfter();
    engine::Routine KillDelay();
    void Show(engine::GameObject* picture);

    engine::Vec3 target_{};
    bool leaving_ = false;
};

}  // namespace FZ2
