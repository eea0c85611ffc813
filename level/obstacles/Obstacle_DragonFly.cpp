/*
 * Runs the dragonfly's two-step start: Init resets the insect with its flight off, and a timed
 * routine later turns on the flight and the move picture together through SetAnimation.
 */
#include "level/obstacles/Obstacle_DragonFly.h"

#include "board/services/BoardParts.h"
#include "level/obstacles/ObstaclePictures.h"

namespace FZ2 {

namespace Pictures = ObstaclePictures;

void Obstacle_DragonFly::Awake() {
    FlyingInsect::Awake();
    Start_Anim = Pictures::Child(GetGameObject(), "Start_Anim");
    Move_Anim = Pictures::Child(GetGameObject(), "Move_Anim");
    Kill_Anim = Pictures::Child(GetGameObject(), "Kill_Anim");
}

void Obstacle_DragonFly::Init() {
    ResetLife();
    _gamePlayShootManager = BoardParts::Active().shootQueue;
    m_bIsWaveOn = false;
    SetDir();
    SetStartPos();
    SetAnimation(Fly_AnimType::Start);
}

void Obstacle_DragonFly::SetAnimation(Fly_AnimType type) {
    HideAll();
    switch (type) {
        case Fly_AnimType::Start:
            Pictures::Show(Start_Anim);
            if (GetGameObject()->ActiveInHierarchy()) StartRoutine(HoverRoutine());
            break;
        case Fly_AnimType::Move:
            Pictures::Show(Move_Anim);
            // The flight is switched on here and not in Init, so calling for the Move picture
            // early would also cut the hover short.
            m_bIsWaveOn = true;
            break;
        case Fly_AnimType::Kill: Pictures::Show(Kill_Anim); break;
    }
}

engine::Routine Obstacle_DragonFly::HoverRoutine() {
    co_await engine::WaitSeconds(kHoverSeconds);
    // A kill may come during the wait; without this test the Move picture would replace the kill
    // picture and a dying insect would begin to fly.
    if (!IsDying()) SetAnimation(Fly_AnimType::Move);
}

}  // namespace FZ2
