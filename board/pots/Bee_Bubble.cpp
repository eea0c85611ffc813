/*
 * Flies freed bees and the boss collectable to the goal picture, then keeps score and counters in
 * step with their arrival. A bee starts at MoveTo_TargetUI, runs a timed routine and is counted
 * when its closing tween completes. The boss collectable is driven by physics contacts: it eats
 * shots, turns grid bubbles solid while they touch it, and is collected on reaching a hole or the
 * collect area. Both move amounts between the clear object's counters, and both go back to the
 * shared pool with their scale reset.
 */
#include "board/pots/Bee_Bubble.h"

#include <string>

#include "app/registry/Manager.h"
#include "app/settings/PoolUtils.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardCues.h"
#include "board/core/GamePlayDatas.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/services/BoardParts.h"
#include "board/services/ShotRoadServices.h"
#include "board/shot/BubbleRoad.h"
#include "board/shot/ShotCues.h"
#include "board/shot/ShotPlay.h"
#include "engine/core/Pool.h"
#include "engine/core/Tween.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Screen.h"

namespace FZ2 {

using engine::GameObject;
using engine::Tweens;
using engine::Vec3;
using engine::WaitSeconds;

namespace {

// Does nothing for null or for an object the pool no longer counts as spawned, so a repeated
// return is harmless.
void ReturnToPool(GameObject* obj) {
    if (!obj) return;
    engine::Pool& pool = PoolUtils::GetIngamePool();
    if (!pool.IsSpawned(obj)) return;
    obj->SetParent(pool.Root(), true);
    pool.Despawn(obj);
}

void SetWorldZ(GameObject* obj, float z) {
    const Vec3 p = obj->Position();
    obj->SetPosition({p.x, p.y, z});
}

}  // namespace

// ---------------------------------------------------------------------------
// The freed bee

void Bee_Bubble::MoveTo_TargetUI(int type) {
    arrived_ = false;
    GameObject* bee = GetGameObject();
    // Types 1 to 3 get a collect effect, for example type 2 spawns Eff_Collect_A_2. Other types
    // fly without one.
    if (type >= 1 && type <= 3) {
        engine::Pool& pool = PoolUtils::GetIngamePool();
        const std::string name = "Eff_Collect_A_" + std::to_string(type);
        if (pool.HasTemplate(name)) Bee_Effect = pool.Spawn(name);
    }
    if (GameObject* effect = Bee_Effect.Get()) {
        const Vec3 p = bee->Position();
        effect->SetPosition({p.x, p.y, p.z - 20.0f});
    }
    if (!bee->ActiveInHierarchy()) bee->SetActive(true);
    StartRoutine(Flight());
}

// Timeline from the call: cue at 0 s, growth to 1.5 from 0.4 s, departure at 1.4 s, arrival at
// about 1.8 s. The move (0.4 s) and the two scale steps (0.2 + 0.2 s) end together. Without
// portrait mode or a goal picture the bee shrinks where it is and still arrives.
engine::Routine Bee_Bubble::Flight() {
    GameObject* bee = GetGameObject();
    BoardCues::Play(ShotCues::InGame_Play_Get_Bee);
    co_await WaitSeconds(0.4);
    Tweens::LocalScale(bee, 1.5f, 0.2f);
    co_await WaitSeconds(1.0);
    SetWorldZ(bee, -210.0f);
    if (engine::Screen::IsPortrait())
        if (GameObject* goal = ShotPlay::Goal_Img_Port()) {
            const Vec3 g = goal->Position();
            Tweens::Move(bee, {g.x, g.y, g.z - 210.0f}, 0.4f);
        }
    // The callback holds a weak reference because the component may be gone by the time the tween
    // completes.
    engine::WeakRef<Bee_Bubble> self(this);
    engine::Sequence shrink = Tweens::NewSequence();
    shrink.Append(Tweens::LocalScale(bee, 2.0f, 0.2f));
    shrink.Append(Tweens::LocalScale(bee, 0.0f, 0.2f));
    shrink.SetLink(bee);
    shrink.OnComplete([self] {
        if (Bee_Bubble* b = self.Get()) b->Arrive();
    });
}

void Bee_Bubble::Arrive() {
    arrived_ = true;
    CountArrivedBee();
    ReturnToPool(Bee_Effect.Get());
    Bee_Effect.Reset();
    // The closing tween left the scale at 0; without this reset the next user of the pooled object
    // would get it at that size.
    GetGameObject()->SetLocalScale(1.0f);
    ReturnToPool(GetGameObject());
}

void Bee_Bubble::CountArrivedBee() {
    ShotPlay::AddScore(500);
    if (auto clear = ShotPlay::Clear()) {
        clear->FloatingCollect_Count -= 1;
        clear->Collect_Count -= 1;
    }
    ShotPlay::SetClearCount();
    ShotPlay::TargetUI_Effect();
    // With a count of, say, 3, bubbles are still popping or falling, so this arrival only updates
    // the counters and runs no clear check.
    if (GamePlayDatas::DestroyBubble_Count <= 0) {
        ShotPlay::Before_ClearCheck();
        ShotPlay::Check_GameClear();
    }
}

// ---------------------------------------------------------------------------
// The boss collectable

void Boss_Collect::Awake() {
    rigidBody = GetComponent<engine::RigidBody2D>();
    circle_Collider = GetComponent<engine::CircleCollider2D>();
}

// Holds the body still and reopens the contact handlers, which ignore everything while isDrop is
// set.
void Boss_Collect::Force_Start() {
    if (auto* body = rigidBody.Get()) body->SetKinematic(true);
    isDrop = false;
}

bool Boss_Collect::InStartStates() {
    return GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_START ||
           GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_STARTSCROLLING;
}

void Boss_Collect::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (isDrop || !collision.gameObject) return;
    // Matches names that begin with the prefix: Hole_2 counts, BigHole_2 does not. Contacts during
    // the start states collect nothing.
    if (collision.gameObject->Name().rfind("Hole_", 0) == 0 && !InStartStates()) Collect();
}

void Boss_Collect::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isDrop) return;
    GameObject* obj = other.GetGameObject();
    if (obj->Name() == kCollectArea) {
        if (!InStartStates()) Collect();
        return;
    }
    Bubble* b = obj->GetComponent<Bubble>();
    if (!b) return;
    // A fire ball passes through unharmed; any other shot is eaten. The return keeps shots away
    // from the grid rule below.
    if (b->isShoot) {
        if (b->CurrentBubbleType != BubbleType::FireBall) EatShot(*obj);
        return;
    }
    // A resting grid bubble turns solid on touch, so the collectable collides with it; OtherLeaves
    // makes it a trigger again.
    if (b->IsInGrid() && !b->isDroping) other.SetTrigger(false);
}

// Serves both exit callbacks, since a bubble can part from the collectable as a trigger or as a
// solid collider. Dropping bubbles keep their collider as it is.
void Boss_Collect::OtherLeaves(GameObject& other) {
    if (isDrop) return;
    Bubble* b = other.GetComponent<Bubble>();
    if (!b || b->isDroping) return;
    if (auto* c = b->mCircleCollider2D.Get()) c->SetTrigger(true);
}

void Boss_Collect::OnTriggerExit2D(engine::Collider2D& other) { OtherLeaves(*other.GetGameObject()); }

void Boss_Collect::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (collision.gameObject) OtherLeaves(*collision.gameObject);
}

void Boss_Collect::EatShot(GameObject& shotObject) {
    Bubble* shot = shotObject.GetComponent<Bubble>();
    if (!shot) return;
    BoardCues::Play(ShotCues::InGame_Play_Bubble_Destroy);
    engine::Pool& pool = PoolUtils::GetIngamePool();
    // Yellow is also the fallback for every type without a case below.
    const char* effectName = "Eff_Bubble_Y";
    switch (shot->CurrentBubbleType) {
        case BubbleType::Green_Bubble: effectName = "Eff_Bubble_G"; break;
        case BubbleType::Purple_Bubble: effectName = "Eff_Bubble_P"; break;
        case BubbleType::Red_Bubble: effectName = "Eff_Bubble_R"; break;
        case BubbleType::RainBowBall: effectName = "Eff_Rainbow_one"; break;
        default: break;
    }
    if (pool.HasTemplate(effectName))
        if (GameObject* effect = pool.Spawn(effectName)) {
            const Vec3 p = shotObject.Position();
            effect->SetPosition({p.x, p.y, p.z - 10.0f});
            effect->SetLocalScale(1.0f);
            pool.Despawn(effect, 1.0f);
        }
    // The shot ends here without a pop routine, so the launcher state, shot steps, boss mode and
    // combo are settled by hand. The object goes back to the pool last because the steps before
    // still read it.
    BubbleRoad::Of(*shot).SetReadyState();
    if (auto destroy = BoardParts::Active().destroy.lock()) {
        destroy->EndShotSteps();
    }
    if (auto setter = Voxtel::Manager::Get<GamePlay_BubbleSetter>()) setter->CheckBossModeChange();
    ShotPlay::RemoveCombo();
    ReturnToPool(&shotObject);
}

// Moves one collectable from waiting to in flight; Collect_Count drops only on arrival. With one
// waiting and none in flight, BeforeCollect_Count goes 1 to 0 and FloatingCollect_Count 0 to 1.
// Setting isDrop stops a second contact from counting it again.
void Boss_Collect::Collect() {
    if (auto clear = ShotPlay::Clear()) {
        clear->BeforeCollect_Count -= 1;
        clear->FloatingCollect_Count += 1;
    }
    ShotPlay::Before_ClearCheck();
    ShotPlay::SetClearCount();
    if (auto* body = rigidBody.Get()) {
        // No gravity, a kinematic body and a trigger collider leave the flight to the tweens
        // alone.
        body->SetGravityScale(0);
        body->SetKinematic(true);
    }
    if (auto* c = circle_Collider.Get()) c->SetTrigger(true);
    isDrop = true;
    GameObject* obj = GetGameObject();
    const Vec3 p = obj->Position();
    obj->SetPosition({p.x, p.y, p.z - 100.0f});
    StartRoutine(Flight());
}

engine::Routine Boss_Collect::Flight() {
    GameObject* obj = GetGameObject();
    Tweens::LocalScale(obj, 1.5f, 0.4f);
    // Four yoyo loops of 0.1 s swing out and back twice, ending at the starting angle after 0.4 s,
    // together with the growth.
    Tweens::RotateZ(obj, 60.0f, 0.1f, engine::RotateMode::Relative).SetLoops(4, engine::LoopType::Yoyo);
    co_await WaitSeconds(0.8);
    Tweens::LocalScale(obj, 2.0f, 0.2f);
    if (engine::Screen::IsPortrait())
        if (GameObject* goal = ShotPlay::Goal_Img_Port()) {
            const Vec3 g = goal->Position();
            Tweens::Move(obj, {g.x, g.y, g.z - 200.0f}, 0.4f);
        }
    // Lets the growth to 2.0 finish before the shrink takes over the same scale. The shrink then
    // ends 1.2 s after the start, as does the move begun at 0.8 s.
    co_await WaitSeconds(0.2);
    engine::WeakRef<Boss_Collect> self(this);
    Tweens::LocalScale(obj, 0.0f, 0.2f).OnComplete([self] {
        Boss_Collect* b = self.Get();
        if (!b) return;
        ShotPlay::AddScore(500);
        // Undoes what Collect and the flight changed, so the pooled object is handed back with
        // gravity, a solid collider, normal scale and no rotation.
        b->isDrop = false;
        if (auto* body = b->rigidBody.Get()) {
            body->SetKinematic(false);
            body->SetGravityScale(1);
        }
        if (auto* c = b->circle_Collider.Get()) c->SetTrigger(false);
        GameObject* o = b->GetGameObject();
        o->SetLocalScale(1.0f);
        o->SetLocalRotationZ(0);
        if (auto clear = ShotPlay::Clear()) {
            clear->FloatingCollect_Count -= 1;
            clear->Collect_Count -= 1;
        }
        ShotPlay::SetClearCount();
        ShotPlay::TargetUI_Effect();
        ShotPlay::Before_ClearCheck();
        ShotPlay::Check_GameClear();
        ReturnToPool(o);
    });
}

}  // namespace FZ2
