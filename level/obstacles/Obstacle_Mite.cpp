/*
 * Runs a rider that counts shots down in digits, turns its bubble into a blocker and then seeds a
 * successor on another bubble. SetMite_HP changes the bubble's kinds at once on the last shot,
 * while JumpRoutine does the redraw and the seeding later. Each way out sets leaving_ and stops
 * waiting routines first, so no delayed step acts for a mite that is already going. The link runs
 * both ways: `bubble` leads to the bubble, and its Mite_Transform tells whether it still holds
 * this object.
 */
#include "level/obstacles/Obstacle_Mite.h"

#include <string>
#include <vector>

#include "app/sound/AudioPlay_Manager.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/services/BoardParts.h"
#include "level/obstacles/ObstaclePictures.h"

namespace FZ2 {

namespace Pictures = ObstaclePictures;
using engine::GameObject;

void Obstacle_Mite::Awake() {
    ObstacleBase::Awake();
    GameObject* root = GetGameObject();
    Out_Anim = Pictures::Child(root, "Out_Anim");
    for (int i = 0; i <= kShots; ++i) Digits[static_cast<size_t>(i)] = Pictures::Child(root, "Mite_" + std::to_string(i));
}

void Obstacle_Mite::Mite_Anim_Init() {
    Pictures::Hide(Out_Anim);
    for (const auto& d : Digits) Pictures::Hide(d);
}

void Obstacle_Mite::ShowDigit(int count) {
    // The range check keeps a count outside 0 to 6 from indexing past the array; such a count
    // shows nothing.
    if (count >= 0 && count <= kShots) Pictures::Show(Digits[static_cast<size_t>(count)]);
}

void Obstacle_Mite::Init() {
    StopAllRoutines();
    leaving_ = false;
    Mite_Anim_Init();
    const BoardParts& parts = BoardParts::Active();
    _gamePlayDestroyBubble = parts.destroyBubble;
    _gamePlayBubbleSetter = parts.setter;
    Mite_HP = kShots;
    MiteObstacle_Start();
}

void Obstacle_Mite::MiteObstacle_Start() {
    Mite_Anim_Init();
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(ShowCountLater());
}

// The count is read after the wait, so a shot taken within the 0.2 s still ends with the right
// digit: 5, not 6.
engine::Routine Obstacle_Mite::ShowCountLater() {
    co_await engine::WaitSeconds(0.2);
    Mite_Anim_Init();
    ShowDigit(Mite_HP);
}

void Obstacle_Mite::SetMite_HP() {
    if (leaving_) return;
    Mite_HP -= 1;
    // Starting from 6, the first five shots give 5 to 1 and return here; the sixth gives 0 and
    // goes on to the blackening.
    if (Mite_HP >= 1 && Mite_HP <= 5) {
        AudioPlay_Manager::Mite_Count();
        Mite_Anim_Init();
        ShowDigit(Mite_HP);
        return;
    }
    if (Mite_HP > 0) return;
    leaving_ = true;
    Pictures::MoveUnderPool(GetGameObject());
    Bubble* b = bubble.Get();
    // Without a bubble the cell stays at -1, -1, and JumpRoutine skips its work on the old bubble
    // because the reference is empty.
    GridCell cell{-1, -1};
    if (b) {
        b->Mite_Transform.Reset();
        b->CurrentBubbleType = BubbleType::O41;
        b->CurrentObstacleType = ObstacleType::O41;
        cell = {b->PosX, b->PosY};
    }
    Mite_HP = kShots;
    if (GetGameObject()->ActiveInHierarchy()) {
        AudioPlay_Manager::Mite_MiteBlack();
        // This must come before the jump is started, or it would stop the jump as well. It also
        // drops a waiting ShowCountLater, which would show 6 from the refilled count.
        StopAllRoutines();
        StartRoutine(JumpRoutine(bubble, cell));
    }
    // Digit 1 is the one the fifth shot left showing, so it alone is hidden before digit 0
    // appears.
    Pictures::Hide(Digits[1]);
    ShowDigit(0);
}

void Obstacle_Mite::SetMiteBubble() {
    if (GetGameObject()->ActiveInHierarchy()) {
        Bubble* b = bubble.Get();
        StartRoutine(JumpRoutine(bubble, b ? GridCell{b->PosX, b->PosY} : GridCell{-1, -1}));
    }
}

// The cell is passed by value, as it was when the jump was asked for, so that after the wait it
// can be compared with where the bubble is now.
engine::Routine Obstacle_Mite::JumpRoutine(engine::WeakRef<Bubble> oldRef, GridCell cell) {
    co_await engine::WaitSeconds(kJumpSeconds);
    Bubble* old = oldRef.Get();
    // The old bubble is ours only while it still sits in its cell as the blocker.
    const bool oldHere = old && old->IsInGrid() && old->PosX == cell.x && old->PosY == cell.y &&
                         GamePlayDatas::Bubble_Tile.Get(cell) == old && old->CurrentBubbleType == BubbleType::O41;
    if (oldHere) {
        const bool rowHeld = old->isInsectBug;  // the redraw forgets the row bug's mark
        old->SetBubbleImg();
        old->isInsectBug = rowHeld;
    }
    if (auto destroy = _gamePlayDestroyBubble.lock()) {
        std::vector<Bubble*> candidates = destroy->InfestationCandidates();
        // An empty list is skipped because there would be no valid index to pick.
        if (!candidates.empty()) {
            const int pick = BoardRandom::Range(0, static_cast<int>(candidates.size()));
            destroy->MakeMiteBubble(candidates[static_cast<size_t>(pick)]);
        }
    }
    if (oldHere) {
        // SetMite_HP cleared this link, so it is set again for the bubble to have this object to
        // let go.
        old->Mite_Transform = GetGameObject();
        old->DespawnMiteBubble();
    }
    Pictures::GiveBack(GetGameObject());  // nothing more when the bubble already gave it back
}

// Stopping the routines also cancels a jump still waiting, so no new mite is seeded. PoolLater
// then needs no bubble, as the mite is already off it.
void Obstacle_Mite::MiteObstacle_Destroy() {
    leaving_ = true;
    StopAllRoutines();
    Pictures::MoveUnderPool(GetGameObject());
    Mite_Anim_Init();
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(PoolLater(0.5));
}

engine::Routine Obstacle_Mite::PoolLater(double seconds) {
    co_await engine::WaitSeconds(seconds);
    Mite_Anim_Init();
    Pictures::GiveBack(GetGameObject());
}

void Obstacle_Mite::MiteObstacle_End() {
    leaving_ = true;
    StopAllRoutines();
    Mite_Anim_Init();
    Pictures::Show(Out_Anim);
    AudioPlay_Manager::Mite_Die();
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(EndRoutine());
}

engine::Routine Obstacle_Mite::EndRoutine() {
    co_await engine::WaitSeconds(1.0);
    Mite_Anim_Init();
    DespawnMite();
}

void Obstacle_Mite::MiteObstacle_Out() {
    leaving_ = true;
    StopAllRoutines();
    Mite_Anim_Init();
    ShowDigit(0);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(OutRoutine());
}

engine::Routine Obstacle_Mite::OutRoutine() {
    co_await engine::WaitSeconds(0.2);
    Mite_Anim_Init();
    Pictures::Show(Out_Anim);
    AudioPlay_Manager::Mite_Die();
    co_await engine::WaitSeconds(1.0);
    DespawnMite();
}

void Obstacle_Mite::DespawnMite() {
    Mite_Anim_Init();
    Bubble* b = bubble.Get();
    // A bubble whose link names another object is left alone, and the mite goes back to the pool
    // by itself.
    if (b && b->Mite_Transform.Get() == GetGameObject()) b->DespawnMiteBubble();
    else Pictures::GiveBack(GetGameObject());
}

void Obstacle_Mite::DestroyImmidiate() {
    leaving_ = true;
    StopAllRoutines();
    Mite_Anim_Init();
    Pictures::Show(Out_Anim);
    DespawnMite();
}

// The mite isn't marked as leaving until the delay is over. If its sixth shot falls in that time,
// the stop in SetMite_HP cancels the kill and the jump runs instead.
void Obstacle_Mite::Kill_Start() {
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(KillRoutine());
}

engine::Routine Obstacle_Mite::KillRoutine() {
    co_await engine::WaitSeconds(kKillDelay);
    DestroyObstacle();
}

}  // namespace FZ2
