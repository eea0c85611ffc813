/*
 * Sets up the plain fly and picks its pictures; flight and dying belong to FlyingInsect, which
 * reaches the pictures here through ShowKill.
 */
#include "level/obstacles/Obstacle_Fly.h"

#include "app/sound/AudioPlay_Manager.h"
#include "board/services/BoardParts.h"
#include "level/obstacles/ObstaclePictures.h"

namespace FZ2 {

namespace Pictures = ObstaclePictures;

void Obstacle_Fly::Awake() {
    FlyingInsect::Awake();
    Start_Anim = Pictures::Child(GetGameObject(), "Start_Anim");
    Kill_Anim = Pictures::Child(GetGameObject(), "Kill_Anim");
    Hit_Anim = Pictures::Child(GetGameObject(), "Hit_Anim");
}

void Obstacle_Fly::Init() {
    AudioPlay_Manager::InGame_Play_Fly_Appear();
    ResetLife();
    _gamePlayShootManager = BoardParts::Active().shootQueue;
    SetAnimation(Fly_AnimType::Start);
    SetDir();
    SetStartPos();
    // Switched on last, when facing and start position are settled, so the flight does not begin
    // from the place of an earlier use.
    m_bIsWaveOn = true;
}

void Obstacle_Fly::SetAnimation(Fly_AnimType type) {
    HideAll();
    switch (type) {
        case Fly_AnimType::Kill:
            Pictures::Show(Hit_Anim);
            Pictures::Show(Kill_Anim);
            break;
        case Fly_AnimType::Start: Pictures::Show(Start_Anim); break;
        // Leaves every picture hidden; Hit_Anim is shown only as part of Kill.
        case Fly_AnimType::Hit: break;
    }
}

void Obstacle_Fly::Kill_Fly(float delay) {
    (void)delay;  // the kill road's own wait is kKillPictureSeconds (0.5 s)
    StartKill(false);
}

}  // namespace FZ2
