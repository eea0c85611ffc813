/*
 * Drives a firefly that sits on a bubble and redraws it in a randomly drawn colour. Timed steps
 * all pass through one routine, After, whose code says what to do when the wait is over. The link
 * to the bubble has two sides, the firefly's own reference and the bubble's FireFly_Transform, and
 * both recolouring and removal check that they still agree. Once leaving_ is set, recolouring
 * stops until Init clears it for the next use.
 */
#include "level/obstacles/Obstacle_FireFly.h"

#include "app/sound/AudioPlay_Manager.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardRandom.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/services/BoardParts.h"
#include "level/obstacles/ObstaclePictures.h"

namespace FZ2 {

namespace Pictures = ObstaclePictures;
using engine::GameObject;

namespace {
// What After does once its wait ends; kDespawn goes by way of the bubble if it still holds the
// firefly, while kPool gives the object back directly.
enum What { kRecolour, kDespawn, kPool, kKill };
}

void Obstacle_FireFly::Awake() {
    ObstacleBase::Awake();
    GameObject* root = GetGameObject();
    Appear_Anim = Pictures::Child(root, "Appear_Anim");
    Change_Green_Anim = Pictures::Child(root, "Change_Green_Anim");
    Change_Purple_Anim = Pictures::Child(root, "Change_Purple_Anim");
    Change_Yellow_Anim = Pictures::Child(root, "Change_Yellow_Anim");
    Change_Red_Anim = Pictures::Child(root, "Change_Red_Anim");
    DisAppear_Anim = Pictures::Child(root, "DisAppear_Anim");
}

void Obstacle_FireFly::FireFly_Anim_Init() {
    Pictures::HideAll({&Appear_Anim, &Change_Green_Anim, &Change_Purple_Anim, &Change_Yellow_Anim, &Change_Red_Anim,
                       &DisAppear_Anim});
}

void Obstacle_FireFly::Init() {
    // A pooled firefly may still have a timed step waiting from its last use, which would
    // otherwise act on the new one.
    StopAllRoutines();
    leaving_ = false;
    _gamePlayDestroyBubble = BoardParts::Active().destroyBubble;
    FireFlyObstacle_Start();
}

void Obstacle_FireFly::FireFlyObstacle_Start() {
    FireFly_Anim_Init();
    Pictures::Show(Appear_Anim);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(After(2.0, kRecolour));
}

engine::Routine Obstacle_FireFly::After(double seconds, int what) {
    co_await engine::WaitSeconds(seconds);
    switch (what) {
        case kRecolour:
            FireFly_Anim_Init();
            SetFireFly_HP();
            break;
        case kDespawn: DespawnFireFly(); break;
        case kPool:
            FireFly_Anim_Init();
            Pictures::GiveBack(GetGameObject());
            break;
        case kKill: DestroyObstacle(); break;
        default: break;
    }
}

void Obstacle_FireFly::SetFireFly_HP() {
    if (leaving_) return;
    auto destroy = _gamePlayDestroyBubble.lock();
    // An empty list must stop here, since the draw below would have no valid index.
    if (!destroy || destroy->bubbleTypeList.empty()) return;
    Bubble* b = bubble.Get();
    // Only while it still rides the bubble it was placed on.
    if (!b || b->FireFly_Transform.Get() != GetGameObject()) return;
    const auto& colours = destroy->bubbleTypeList;
    // The upper bound is exclusive: three colours give an index from 0 to 2.
    const BubbleType colour = colours[static_cast<size_t>(BoardRandom::Range(0, static_cast<int>(colours.size())))];
    GameObject* self = GetGameObject();
    // The firefly leaves the bubble before the redraw, so SetBubbleImg runs on a bubble that holds
    // no rider. The reference, parent, flag and obstacle kind are put back only afterwards; doing
    // so earlier would expose them to the redraw.
    Pictures::MoveUnderPool(self);
    b->FireFly_Transform.Reset();
    b->CurrentBubbleType = colour;
    const bool rowHeld = b->isInsectBug;  // the redraw forgets the row bug's mark
    b->SetBubbleImg();
    b->isInsectBug = rowHeld;
    b->FireFly_Transform = self;
    self->SetParent(b->GetGameObject(), true);
    b->isFireFly = true;
    b->CurrentObstacle = CurrentObstacle::FireFly;
    FireFly_Anim_Init();
    switch (colour) {
        case BubbleType::Green_Bubble: Pictures::Show(Change_Green_Anim); break;
        case BubbleType::Purple_Bubble: Pictures::Show(Change_Purple_Anim); break;
        case BubbleType::Red_Bubble: Pictures::Show(Change_Red_Anim); break;
        case BubbleType::Yellow_Bubble: Pictures::Show(Change_Yellow_Anim); break;
        // A colour without a change picture of its own shows none, though the bubble is recoloured
        // and the cue still plays.
        default: break;
    }
    AudioPlay_Manager::FireFly_ChangeColor();
}

void Obstacle_FireFly::FireFlyObstacle_Destroy() {
    leaving_ = true;
    // Cancels a waiting recolour or kill, so it has to come before the new wait is started below;
    // the other way round it would cancel that too.
    StopAllRoutines();
    Pictures::MoveUnderPool(GetGameObject());
    FireFly_Anim_Init();
    Pictures::Show(DisAppear_Anim);
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(After(2.0, kPool));
}

// Unlike FireFlyObstacle_Destroy, this leaves the firefly on its bubble while the picture plays,
// so the later despawn still has to undo the link.
void Obstacle_FireFly::FireFlyObstacle_End() {
    leaving_ = true;
    StopAllRoutines();
    FireFly_Anim_Init();
    Pictures::Show(DisAppear_Anim);
    AudioPlay_Manager::FireFly_Die();
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(After(0.5, kDespawn));
}

void Obstacle_FireFly::DespawnFireFly() {
    FireFly_Anim_Init();
    GameObject* self = GetGameObject();
    Bubble* b = bubble.Get();
    // Tells whether the bubble still names this firefly. If it does, the bubble's own method ends
    // the ride; if it has let go or carries another, only the object goes back to the pool.
    const bool held = b && b->FireFly_Transform.Get() == self;
    if (held) {
        self->SetActive(false);
        b->DespawnFireFlyBubble();  // plays the death cue once more
    } else {
        Pictures::GiveBack(self);
    }
}

// Skips the leaving picture and the wait, but takes the same despawn step, so a bubble that still
// holds the firefly is told to let go.
void Obstacle_FireFly::DestroyImmidiate() {
    leaving_ = true;
    StopAllRoutines();
    FireFly_Anim_Init();
    DespawnFireFly();
}

void Obstacle_FireFly::Kill_Start() {
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(After(kKillDelay, kKill));
}

}  // namespace FZ2
