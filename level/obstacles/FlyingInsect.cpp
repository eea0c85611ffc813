/*
 * Moves a pooled insect in a sine wave between two bounds and takes it out of play when a shot or
 * a blow hits it. Update runs only the motion, and only while m_bIsWaveOn is set, so SetStartPos
 * and SetDir have to come before that flag. A contact in OnTriggerEnter2D and the Kill_Start
 * message both lead through StartKill into KillRoutine, where dying_ lets one kill run at a time.
 * The derived kind supplies the pictures through AllPictures and ShowKill.
 */
#include "level/obstacles/FlyingInsect.h"

#include <cmath>

#include "app/settings/PoolUtils.h"
#include "app/sound/AudioPlay_Manager.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "board/services/BoardParts.h"
#include "board/services/ShotRoadServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Pool.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/obstacles/ObstaclePictures.h"

namespace FZ2 {

using engine::GameObject;
using engine::Vec3;
namespace Pictures = ObstaclePictures;

void FlyingInsect::Awake() {
    ObstacleBase::Awake();
    mCircleCollider2D = GetComponent<engine::CircleCollider2D>();
}

void FlyingInsect::HideAll() {
    std::vector<engine::ObjectRef*> all;
    AllPictures(all);
    for (engine::ObjectRef* p : all) Pictures::Hide(*p);
}

// Direction_int and m_iDir are a pair, 1 with 1 for right and 0 with -1 for left. MoveHorizontal
// steps by m_iDir but decides the turn by Direction_int, so setting one alone would send the
// insect against its facing.
void FlyingInsect::SetDir() {
    if (BoardRandom::Range(0, 2) == 1) {
        Direction_int = 1;
        m_iDir = 1;
    } else {
        Direction_int = 0;
        m_iDir = -1;
    }
    ApplyFacing();
}

void FlyingInsect::ApplyFacing() {
    // Turned about the vertical axis: the pictures are mirrored.
    std::vector<engine::ObjectRef*> all;
    AllPictures(all);
    for (engine::ObjectRef* p : all)
        if (GameObject* o = p->Get())
            if (auto* r = o->GetComponent<engine::SpriteRenderer>()) r->SetFlipX(Direction_int == 1);
}

void FlyingInsect::ResetLife() {
    dying_ = false;
    if (auto* c = mCircleCollider2D.Get()) c->SetEnabled(true);
}

// Wave takes y and z from this position but never x, so a start position left from an earlier use
// would pull the insect to the old height.
void FlyingInsect::SetStartPos() { m_vStartPos = GetGameObject()->LocalPosition(); }

void FlyingInsect::Update() {
    if (!m_bIsWaveOn) return;
    Wave();
    MoveHorizontal();
}

void FlyingInsect::Wave() {
    const float dt = static_cast<float>(GetGameObject()->GetEngine().GetTime().DeltaTime());
    angle += dt * kWaveDegreesPerSecond;
    const float radians = angle * 3.14159265358979f / 180.0f;
    const Vec3 p = GetGameObject()->LocalPosition();
    // At angle 90 the insect is 0.5 above its start height, at 270 it is 0.5 below, and a full
    // swing takes 360 / 200 = 1.8 s. The x is read back from the object because MoveHorizontal
    // owns it.
    GetGameObject()->SetLocalPosition({p.x, m_vStartPos.y + kWaveHeight * std::sin(radians), m_vStartPos.z});
}

void FlyingInsect::MoveHorizontal() {
    const float dt = static_cast<float>(GetGameObject()->GetEngine().GetTime().DeltaTime());
    float step = dt * m_fDeltaPower_X;
    if (m_iDir == -1) step = -step;
    m_fWidthVec = step;
    Vec3 p = GetGameObject()->LocalPosition();
    p.x += step;
    GetGameObject()->SetLocalPosition(p);
    int wanted = Direction_int;
    if (p.x < -kBound) wanted = 1;
    else if (p.x > kBound) wanted = 0;
    // The turn happens once per crossing. At x = 2.81 moving right, wanted is 0 against a
    // Direction_int of 1, so both flip; if the next frame is still past 2.8, wanted already equals
    // Direction_int and nothing flips back.
    if (wanted != Direction_int) {
        m_iDir = -m_iDir;
        Direction_int = wanted;
        ApplyFacing();
    }
}

void FlyingInsect::OnTriggerEnter2D(engine::Collider2D& other) {
    Bubble* shot = other.GetGameObject()->GetComponent<Bubble>();
    if (!shot || !shot->isShoot) return;
    if (!Pictures::IsSpawned(GetGameObject())) return;
    if (shot->CurrentBubbleType != BubbleType::FireBall) {
        auto shoot = _gamePlayShootManager.lock();
        if (GamePlayDatas::GameMode == GamePlayDatas::GameMode_Boss && shoot) shoot->Check_BossMode_ShootingCount();
        Effect_BubbleDestroyed(shot->GetGameObject(), shot->CurrentBubbleType);
        shot->SetReadyState();
        shot->isShoot = false;
        engine::Pool& pool = PoolUtils::GetIngamePool();
        // The shot is given back only if the pool still has it out after SetReadyState.
        if (pool.IsSpawned(shot->GetGameObject())) pool.Despawn(shot->GetGameObject());
        if (auto* c = mCircleCollider2D.Get()) c->SetEnabled(false);
    }
    m_bIsWaveOn = false;
    StartKill(true);
}

void FlyingInsect::Effect_BubbleDestroyed(GameObject* transform, BubbleType kind) {
    if (!transform) return;
    const char* name = "Eff_Bubble_Y";
    switch (kind) {
        case BubbleType::Green_Bubble: name = "Eff_Bubble_G"; break;
        case BubbleType::Purple_Bubble: name = "Eff_Bubble_P"; break;
        case BubbleType::Red_Bubble: name = "Eff_Bubble_R"; break;
        case BubbleType::FireBall:
        case BubbleType::RainBowBall: name = "Eff_Rainbow_one"; break;
        default: break;
    }
    engine::Pool& pool = PoolUtils::GetIngamePool();
    if (!pool.HasTemplate(name)) return;
    GameObject* effect = pool.Spawn(name);
    if (!effect) return;
    const Vec3 p = transform->Position();
    effect->SetPosition({p.x, p.y, p.z - 10.0f});
    effect->SetLocalScale(1.0f);
    pool.Despawn(effect, 1.0f);  // ResetItem: back to the pool 1 s later
}

void FlyingInsect::Kill_Start() { StartKill(true); }

void FlyingInsect::StartKill(bool afterBlow) {
    // An inactive object is refused before dying_ is set; otherwise the flag could stay on with no
    // routine to clear it.
    if (dying_ || !GetGameObject()->ActiveInHierarchy()) return;
    dying_ = true;
    StartRoutine(KillRoutine(afterBlow));
}

engine::Routine FlyingInsect::KillRoutine(bool afterBlow) {
    if (afterBlow) {
        co_await engine::WaitSeconds(kKillDelay);
        AudioPlay_Manager::InGame_Play_Fly_Hit();
    }
    ShowKill();
    co_await engine::WaitSeconds(kKillPictureSeconds);
    // Collider and flag are restored before GiveBack, because the return to the pool stops the
    // routines of this object.
    if (auto* c = mCircleCollider2D.Get()) c->SetEnabled(true);
    dying_ = false;
    Pictures::GiveBack(GetGameObject());
}

void FlyingInsect::DestroyImmidiate() {
    ShowKill();
    if (auto* c = mCircleCollider2D.Get()) c->SetEnabled(true);
    dying_ = false;
    m_bIsWaveOn = false;
    Pictures::GiveBack(GetGameObject());
}

void FlyingInsect::StartDisappearAnim() {
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(DisappearRoutine());
}

engine::Routine FlyingInsect::DisappearRoutine() {
    AudioPlay_Manager::Butterfly_DisAppear();
    co_await engine::WaitSeconds(0.5);
    Pictures::GiveBack(GetGameObject());
}

}  // namespace FZ2
