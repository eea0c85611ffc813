#pragma once
// Obstacle_Ant (kind O3): the ants carry the two outer pots, pot 1 and pot
// 5, out of the field, so nothing can fall into them, and bring them back on
// the fifth countdown (the releasing shot's countdown counts).
//
// Start (AntObstacle_Start, right after Init): the ant figures of pot 1's
// look ("fz2m_ingame_pot_purple" purple, "fz2m_ingame_pot" normal, else
// none) show for 6 s at the pots; both pots jump out of the field at once.
// SetAnt_HP, once at the end of every shot: at 0 or less the countdown goes
// back to 4 and the pots return (each 0.5 s back towards its place, then a
// full turn while it lands in 0.5 s; pot 1 turns one way, pot 5 the other);
// when pot 5 has landed the ant clears the pop component's isAnt and goes
// back to the pool. A second release only refills the countdown (AddAnt_HP).
//
// The pots' places are the board's own pot places (the holes "Hole_1" and
// "Hole_5" with their colliders and pictures move). The swatter
// (Kill_Start, 0.1 s) and DestroyObstacle play "fz2_ant_end" and start the
// same return; a return already under way is not started twice. The level
// reset (DestroyImmidiate) puts the pots back at once and the ant in the
// pool at once, so no pot flight and no routine outlives the level.
//
// Template "Obstacle_Ant" in "IngamePool". Main thread only.
#include <memory>

#include "board/obstacles/ObstacleProtocol.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "level/obstacles/ObstacleBase.h"

namespace engine {
class SpriteRenderer;
}

namespace FZ2 {

class GamePlay_DestroyBubble;

class Obstacle_Ant : public ObstacleBase, public IObstacleStart, public IObstacle_Ant {
public:
    static constexpr int kShots = 4;
    static constexpr float kFigureSeconds = 6.0f;
    static constexpr float kReturnLegSeconds = 0.5f;
    // Pot 1's place to its place out of the field and to the turning point
    // (pot 5 mirrored).
    static constexpr engine::Vec3 kAwayOffset{-8.57f, 0.81f, 0};
    static constexpr engine::Vec3 kTurnOffset{-0.57f, 0.81f, 0};
    static constexpr const char* kPurplePot = "fz2m_ingame_pot_purple";
    static constexpr const char* kNormalPot = "fz2m_ingame_pot";

    engine::ObjectRef Ant_Left_normal, Ant_Right_normal;
    engine::ObjectRef Ant_Left_purple, Ant_Right_purple;
    int Ant_HP = kShots;
    std::weak_ptr<GamePlay_DestroyBubble> _gamePlayDestroyBubble;
    engine::WeakRef<engine::SpriteRenderer> _potLeft, _potRight;
    engine::ObjectRef _potLeftTransform, _potRightTransform;

    // IObstacleStart / IObstacle_Ant.
    void Init() override;
    void AntObstacle_Start() override;
    void SetAnt_HP() override;
    void AddAnt_HP() override { Ant_HP = kShots; }
    void AntObstacle_End();
    void LeftPotMoveRight();
    void RightPotMoveLeft();
    void LeftPotMoveStartPoint();
    void RightPotMoveStartPoint();
    void DespawnAnt();
    void DestroyObstacle();
    void DestroyImmidiate() override;
    void Kill_Start() override;

    // The pots are out of the field (not yet back).
    bool PotsAway() const { return potsAway_; }
    bool Returning() const { return returning_; }
    // The world place of pot 1 or pot 5 in the field.
    engine::Vec3 PotHome(bool left) const { return left ? leftHome_ : rightHome_; }

private:
    engine::Routine HideFigures();
    engine::Routine KillDelay();
    void ShowFigures(bool show);
    void StartReturn();
    void PotsHomeNow();

    engine::Vec3 leftHome_{}, rightHome_{};
    bool potsAway_ = false;
    bool returning_ = false;
    engine::Sequence leftReturn_, rightReturn_;
};

}  // namespace FZ2
