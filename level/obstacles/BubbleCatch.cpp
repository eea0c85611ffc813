/*
 * Takes falling bubbles out of play: FallingBubble tells whether a touched object is one, and
 * Catch settles its counts, resets it and returns it to the pool. The burst effect is separate, so
 * a caller that wants one supplies the object it appears at.
 */
#include "level/obstacles/BubbleCatch.h"

#include "level/obstacles/InsectParts.h"

#include "app/settings/PoolUtils.h"
#include "board/bubble/Bubble.h"
#include "board/core/GamePlayDatas.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/shot/BubbleRoad.h"
#include "board/shot/DestroyCount.h"
#include "board/services/LevelPlayServices.h"
#include "board/shot/ShotPlay.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Pool.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace FZ2::BubbleCatch {

using engine::GameObject;
using D = GamePlayDatas;

// Kinds without a case of their own, yellow included, get the yellow burst.
std::string_view EffectTemplate(BubbleType kind) {
    switch (kind) {
        case BubbleType::Green_Bubble: return "Eff_Bubble_G";
        case BubbleType::Purple_Bubble: return "Eff_Bubble_P";
        case BubbleType::Red_Bubble: return "Eff_Bubble_R";
        case BubbleType::FireBall:
        case BubbleType::RainBowBall: return "Eff_Rainbow_one";
        default: return "Eff_Bubble_Y";
    }
}

void Effect_BubbleDestroyed(GameObject* at, BubbleType kind) {
    if (!at) return;
    engine::Pool& pool = PoolUtils::GetIngamePool();
    const std::string_view name = EffectTemplate(kind);
    if (!pool.HasTemplate(name)) return;
    GameObject* effect = pool.Spawn(name);
    if (!effect) return;
    const engine::Vec3 p = at->Position();
    // Set 10 lower in z than the bubble, with x and y unchanged.
    effect->SetPosition({p.x, p.y, p.z - 10.0f});
    effect->SetLocalScale(1.0f);
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
    // The pool takes it back by itself, whoever goes first.
    pool.Despawn(effect, 1.0f);
}

// Catch clears isDroping, so a bubble already caught gives null here and is not counted twice when
// it touches something again.
Bubble* FallingBubble(GameObject& other) {
    Bubble* bubble = other.GetComponent<Bubble>();
    return bubble && bubble->isDroping ? bubble : nullptr;
}

void Catch(Bubble& b) {
    GameObject* object = b.GetGameObject();
    b.isDroping = false;
    // Stops the physics body from driving the bubble, so it does not go on falling when the pool
    // hands it out again.
    if (auto* body = b.Bubble_rigidbody2D.Get()) body->SetKinematic(true);
    if (auto* collider = b.mCircleCollider2D.Get()) collider->SetTrigger(true);
    // Copied now because both flags are cleared for reuse below, while the bonus counters are told
    // only near the end.
    const bool thrownBonus = b.isLastBubble;
    const bool droppedBonus = b.isLastDropBubble;
    // Bubbles of the end bonus skip the ordinary counts; they have counters of their own.
    if (!thrownBonus && !droppedBonus) {
        if (D::GameMode == D::GameMode_Endless)
            if (auto clear = ShotPlay::Clear()) clear->BeforeCollect_Count += 1;
        DestroyCount::Lower();
        BubbleRoad::CheckCurrentDestroyBallCount();
        BubbleRoad::CheckEndlessBubbleCount(kNoPot);
    }
    if (auto* picture = b.obstacle_Img.Get()) picture->SetEnabled(true);
    b.bubble_Score = b.STANDARD_SCORE;
    // Without a field builder the bubble keeps its present parent.
    if (auto setter = InsectParts::Take(LevelParts::Active().setter, "BubbleCatch", "field builder").lock())
        if (GameObject* bubbles = setter->Bubbles_Transform.Get()) object->SetParent(bubbles, true);
    b.isLastBubble = false;
    b.isLastDropBubble = false;
    // Back to the grid size, so the next user of this pooled bubble starts with the normal radius.
    if (auto* collider = b.mCircleCollider2D.Get()) collider->SetRadius(BubbleRoad::kGridRadius);
    // What rode or lay on the bubble goes back with it (nothing keeps a
    // handle to a rider of a bubble that left).
    b.DespawnSpikeBubble();
    b.DespawnTornadoBubble();
    b.DespawnIceBubble();
    b.DespawnLadybugBubble();
    b.DespawnMosquitoBubble();
    b.DespawnMiteBubble();
    b.DespawnFireFlyBubble();
    b.DespawnCrystalBubble();
    b.DespawnSmokeBubble();
    // Told after the flags are cleared and the riders are gone, but before the bubble itself
    // returns to the pool.
    if (thrownBonus) ShotPlay::SetLastBubbleCount();
    if (droppedBonus) ShotPlay::SetLastDropBubbleCount();
    engine::Pool& pool = PoolUtils::GetIngamePool();
    // Comes last, since the bubble belongs to the pool afterwards; the test avoids returning an
    // object that is not out of it.
    if (pool.IsSpawned(object)) pool.Despawn(object);
}

}  // namespace FZ2::BubbleCatch
