#pragma once
// GamePlay_AimLine: the dotted guide line shown while the player aims.
//
// Dots are pooled objects ("Aim_G", "Aim_P", "Aim_R", "Aim_Y" by the ready
// bubble's colour, "Aim_FireBall", "Aim_RainBow" for the special balls,
// "Aim_None" while the dung beetle hides the colours), m_iMaxDotsCount of
// them (20, 40 with the long guide). Dot i sits on the cannon's axis at
// (phase + i) * 0.4 (the phase marches 0..1 at 2 a second); dots 0..2 are
// never drawn. A dot above the ceiling's height - 0.4 ends the line; a dot
// past a side wall (world x beyond +/- m_fRangeX) is mirrored back, and
// without the long guide it is the last one drawn; the first dot (above
// world height 0) within 0.32 of a grid bubble ends the line there. A dot
// not drawn is parked at (-1000, -1000, -1000).
//
// The line is drawn only while the shot queue's isDrawAimLine is set and
// the play state is STATE_READY; the launcher asks for new dots on every
// press (isFirstMakeDot), the shot queue deletes them when it fires.
//
// A scene component on the launcher head (beside GamePlay_Canon_Top);
// mTransform turns with the cannon. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace FZ2 {

struct BoardParts;
class IGamePlay_ShootManager;

class Bubble;
class GamePlay_ShootManager;
class GamePlay_DestroyBubble;

class GamePlay_AimLine : public engine::Component {
public:
    static constexpr float kParked = -1000.0f;
    static constexpr float kTouchDistance = 0.32f;

    engine::ObjectRef mTransform;
    float currentRotZ = 0;
    float beforeRotZ = 0;
    // The ceiling (its height ends the line).
    engine::ObjectRef TopBlocker;
    std::vector<engine::ObjectRef> potList;
    float potMoveScale = 0.4f;
    float m_fCountForDotsMoving = 0;
    float m_fDotsMovingSpeed = 2;
    bool isFirstMakeDot = true;
    bool isLongGuideLine = false;
    // 1..4 colours, 5 fireball, 6 rainbow/bomb/feather, 7 dung beetle.
    int GuideLineMode = 0;
    int m_iMaxDotsCount = 20;
    float m_fDotsScale = 1.5f;
    float m_fRangeX = 2.85f;
    bool m_bIsCollisionWithBubbles = false;
    engine::WeakRef<Bubble> m_resultBubble;
    engine::WeakRef<Bubble> m_prevResultBubble;
    int m_iIndexForLimit = 0;
    bool m_bIsRebound = false;
    std::weak_ptr<IGamePlay_ShootManager> _gamePlayShootManager;
    std::weak_ptr<GamePlay_DestroyBubble> _gamePlayDestroyBubble;

    // Takes the collaborators from the scene's parts (once, when the scene
    // is built); throws BoardParts::Missing without a required one.
    void Wire(const BoardParts& parts);
    void Force_Start();
    void Init();
    void FirstDrawGuideLine();
    void DrawGuideLine();
    void DeleteGuideLine();
    // The nearest grid bubble within 0.32 of the dot (none once a bubble was
    // touched in this frame).
    Bubble* CollisionCheckBetweenBubblesAndDot(engine::GameObject* dot);

    // The dots drawn now (not parked), in order.
    std::vector<engine::GameObject*> VisibleDots() const;

protected:
    void Awake() override;
    void Update() override;

private:
    bool DungBeetleHides() const;
    int WantedMode() const;
    void Park(engine::GameObject* dot, bool world) const;

    // While a line is drawn: the rows worth scanning for touched bubbles.
    int scanRows_ = -1;
};

}  // namespace FZ2
