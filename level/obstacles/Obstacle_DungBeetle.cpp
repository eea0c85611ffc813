/*
 * Hides the colours of the launcher's two bubbles under dung and gives them back when the beetle
 * goes. Init sets the countdown and starts a timed opening, which holds the launcher through
 * isDungBeetle_Start and ends by setting the play state to READY. A countdown exit, a delayed kill
 * and an immediate removal all end in DespawnDungBeetle. The flags on the pop component and the
 * shot queue are shared state, so an exit has to clear them as well as change pictures.
 */
#include "level/obstacles/Obstacle_DungBeetle.h"

#include "app/sound/AudioPlay_Manager.h"
#include "board/bubble/Bubble.h"
#include "board/core/GamePlayDatas.h"
#include "board/launcher/GamePlay_AimLine.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "board/shot/ShotPlay.h"
#include "engine/render/SpriteRenderer.h"
#include "level/obstacles/InsectParts.h"

namespace FZ2 {

using engine::GameObject;
using D = GamePlayDatas;

void Obstacle_DungBeetle::Show(GameObject* picture) {
    InsectParts::ShowOnly({Appear_Anim.Get(), Start_Anim.Get(), Idle_Anim.Get(), Out_Anim.Get(), DisAppear_Anim.Get()},
                          picture);
}

void Obstacle_DungBeetle::DungBeetle_Anim_Init() {
    Show(nullptr);
    InsectParts::HideAll({ReadyBubble_Anim.Get(), ChangeBubble_Anim.Get()});
}

void Obstacle_DungBeetle::Init() {
    _gamePlayShootManager = InsectParts::Take(LevelParts::Active().shootManager, "Obstacle_DungBeetle", "shot queue");
    _gamePlayDestroyBubble = InsectParts::DestroyBubble("Obstacle_DungBeetle");
    DungBeetle_HP = kShots;
    leaving_ = false;
    if (GameObject* splash = Dung_Out.Get()) splash->SetActive(false);
    DungBeetleObstacle_Start();
}

// StopOpening clears isDungBeetle_Start, so the flag may be set only after that call. The
// routine's handle is kept so that an exit can stop the opening halfway.
void Obstacle_DungBeetle::DungBeetleObstacle_Start() {
    StopOpening();
    if (auto shoot = _gamePlayShootManager.lock()) shoot->isDungBeetle_Start = true;
    DungBeetle_Anim_Init();
    Show(Appear_Anim.Get());
    if (GetGameObject()->ActiveInHierarchy()) opening_ = StartRoutine(Opening_Routine());
}

// The dung pictures stand on the launcher's two bubbles.
void Obstacle_DungBeetle::DressInDung() {
    auto shoot = _gamePlayShootManager.lock();
    if (!shoot) return;
    // Either slot may be empty and a bubble may have no renderer; both cases are passed over. Only
    // the sprite changes here, not the bubble's type, so ColoursBack can redraw the colour later.
    for (Bubble* b : {shoot->mReadyBubble.Get(), shoot->mChangeBubble.Get()})
        if (b)
            if (auto* r = b->BubbleImg.Get()) r->SetSprite(kDungSprite);
}

// The three waits add up: the dung lands 1.5 + 0.5 = 2 s after the start and the hold ends at 3 s.
// A routine stopped midway never reaches its last lines, so StopOpening has to clear the hold
// itself.
engine::Routine Obstacle_DungBeetle::Opening_Routine() {
    co_await engine::WaitSeconds(kAppearSeconds);
    Show(Start_Anim.Get());
    co_await engine::WaitSeconds(kStartSeconds);
    auto shoot = _gamePlayShootManager.lock();
    if (shoot) {
        if (GameObject* dung = ReadyBubble_Anim.Get()) {
            // The dung goes one unit in front of the bubble: a bubble at z 0 gets its dung at z
            // -1. If the slot is empty, the picture is shown where it last stood.
            if (Bubble* b = shoot->mReadyBubble.Get()) dung->SetPosition(b->GetGameObject()->Position() + engine::Vec3{0, 0, -1});
            dung->SetActive(true);
        }
        if (GameObject* dung = ChangeBubble_Anim.Get()) {
            if (Bubble* b = shoot->mChangeBubble.Get()) dung->SetPosition(b->GetGameObject()->Position() + engine::Vec3{0, 0, -1});
            dung->SetActive(true);
        }
    }
    AudioPlay_Manager::DungBeetle_DungStart();
    DressInDung();
    if (auto destroy = _gamePlayDestroyBubble.lock()) {
        destroy->isDungBeetle = true;
        destroy->isDungBeetle_Animationing = false;
    }
    co_await engine::WaitSeconds(kDungSeconds);
    DungBeetle_Anim_Init();
    Show(Idle_Anim.Get());
    shoot = _gamePlayShootManager.lock();
    if (shoot) shoot->isDungBeetle_Start = false;
    // The slots are read again, so a bubble that arrived during the last second is covered too.
    DressInDung();
    // A level decided during the opening keeps its state; setting READY regardless would overwrite
    // the result.
    if (!D::IsLevelDecided()) D::SetState(D::STATE_READY, "the dung beetle's opening ended");
}

void Obstacle_DungBeetle::StopOpening() {
    if (opening_.IsRunning()) opening_.Stop();
    opening_ = {};
    if (auto shoot = _gamePlayShootManager.lock()) shoot->isDungBeetle_Start = false;
}

void Obstacle_DungBeetle::OnDisable() {
    // Hidden or back in the pool: the opening's hold of the launcher ends
    // with it.
    if (auto shoot = _gamePlayShootManager.lock(); shoot && opening_.IsRunning()) shoot->isDungBeetle_Start = false;
    // The handle is dropped only after the test above, which needs it to tell a running opening
    // from a finished one.
    opening_ = {};
}

// The splash stands half a unit in front of the given point, so z 2 becomes 1.5. Without a splash
// object the call does nothing.
void Obstacle_DungBeetle::DungBeetle_DungOut(engine::Vec3 at) {
    GameObject* splash = Dung_Out.Get();
    if (!splash) return;
    splash->SetPosition({at.x, at.y, at.z - 0.5f});
    splash->SetActive(true);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(HideSplash());
}

engine::Routine Obstacle_DungBeetle::HideSplash() {
    co_await engine::WaitSeconds(kSplashSeconds);
    if (GameObject* splash = Dung_Out.Get()) splash->SetActive(false);
}

// The test comes before the subtraction: from 4, four calls bring the countdown to 0 and the fifth
// sends the beetle away; from the 5 set by AddDungBeetle_HP it takes a sixth. isDungBeetle clears
// before the exit starts, so the colours come back with the flag already off.
void Obstacle_DungBeetle::SetDungBeetle_HP() {
    if (leaving_) return;
    if (DungBeetle_HP <= 0) {
        if (auto destroy = _gamePlayDestroyBubble.lock()) destroy->isDungBeetle = false;
        DungBeetle_HP = kShots;
        DungBeetleObstacle_Out();
    } else {
        --DungBeetle_HP;
    }
}

// With nextToo false only the ready bubble is redrawn, as DestroyImmidiate asks. Without a shot
// queue nothing happens.
void Obstacle_DungBeetle::ColoursBack(bool nextToo) {
    auto shoot = _gamePlayShootManager.lock();
    if (!shoot) return;
    // A shot already on its way shows its colour too (its landing will not
    // see the dung beetle any more); only a bubble in its slot is re-placed.
    if (Bubble* b = shoot->mReadyBubble.Get()) {
        b->SetBubbleImg();
        if (!b->isShoot) b->GetGameObject()->SetLocalPosition(GamePlay_ShootManager::kSlotPosition);
    }
    if (nextToo)
        if (Bubble* b = shoot->mChangeBubble.Get()) {
            b->SetBubbleImg();
            b->GetGameObject()->SetLocalPosition(GamePlay_ShootManager::kSlotPosition);
        }
}

void Obstacle_DungBeetle::DungBeetleObstacle_Out() {
    // Set before anything else and held until DespawnDungBeetle, so countdown calls and kills that
    // arrive while the leaving picture plays are ignored.
    leaving_ = true;
    StopOpening();
    DungBeetle_Anim_Init();
    Show(Out_Anim.Get());
    ColoursBack(true);
    AudioPlay_Manager::DungBeetle_Die();
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(DespawnAfter(kOutSeconds));
}

void Obstacle_DungBeetle::DungBeetleObstacle_End() {
    leaving_ = true;
    StopOpening();
    DungBeetle_Anim_Init();
    Show(DisAppear_Anim.Get());
    ColoursBack(true);
    AudioPlay_Manager::DungBeetle_DisAppear();
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(DespawnAfter(kEndSeconds));
}

engine::Routine Obstacle_DungBeetle::DespawnAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    DespawnDungBeetle();
}

void Obstacle_DungBeetle::DespawnDungBeetle() {
    DungBeetle_Anim_Init();
    // HideSplash may still be waiting out its half second, so the splash is hidden here as well.
    if (GameObject* splash = Dung_Out.Get()) splash->SetActive(false);
    leaving_ = false;
    // The pop component's reference is dropped only if it still names this object and both flags
    // are clear. If either flag was set again while the leaving picture played, the reference
    // stays.
    if (auto destroy = _gamePlayDestroyBubble.lock())
        if (destroy->Obstacle_DungBeetleObj.Get() == GetGameObject() && !destroy->isDungBeetle &&
            !destroy->isDungBeetle_Animationing)
            destroy->Obstacle_DungBeetleObj.Reset();
    InsectParts::BackToPool(GetGameObject());
}

void Obstacle_DungBeetle::DestroyObstacle() {
    if (leaving_) return;
    if (auto destroy = _gamePlayDestroyBubble.lock()) {
        destroy->isDungBeetle = false;
        destroy->isDungBeetle_Animationing = false;
    }
    if (auto shoot = _gamePlayShootManager.lock())
        if (auto* line = shoot->gamePlay_AimLine.Get(); line && line->isLongGuideLine) ShotPlay::LongGuideLine_Effect_Spawn();
    DungBeetle_HP = kShots;
    DungBeetleObstacle_End();
}

// Does not look at leaving_, so it also works on a beetle that is already on its way out. The
// flags must clear before DespawnDungBeetle, which otherwise would leave the pop component
// pointing at a pooled object.
void Obstacle_DungBeetle::DestroyImmidiate() {
    if (auto destroy = _gamePlayDestroyBubble.lock()) {
        destroy->isDungBeetle = false;
        destroy->isDungBeetle_Animationing = false;
    }
    DungBeetle_HP = kShots;
    StopOpening();
    DungBeetle_Anim_Init();
    Show(DisAppear_Anim.Get());
    ColoursBack(false);
    DespawnDungBeetle();
}

void Obstacle_DungBeetle::Kill_Start() {
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(KillDelay());
}

// The countdown may send the beetle away during this wait; DestroyObstacle then returns at its
// leaving_ test and no second exit starts.
engine::Routine Obstacle_DungBeetle::KillDelay() {
    co_await engine::WaitSeconds(kKillDelay);
    DestroyObstacle();
}

}  // namespace FZ2
