/*
 * Passes the play core's calls on to the board's components. Each component is held by a weak
 * reference that is looked up again at every use, so a missing or destroyed one turns a command
 * into nothing and a query into a neutral answer such as 0, false or null. The shot queue is the
 * shared centre: move counts, the loaded bubbles, the cannon, the aim line and the boss queen are
 * all reached through it. The only state kept here is the last Pollux animation asked for.
 */
#include "level/scene/BoardPlayLink.h"

#include "app/settings/PoolUtils.h"
#include "board/boss/BossQueenAttack.h"
#include "board/bubble/Bubble.h"
#include "board/character/Background_Manager.h"
#include "board/character/PolluxAnimation_Manager.h"
#include "board/combo/GamePlay_ComboManager.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/launcher/GamePlay_AimLine.h"
#include "board/launcher/GamePlay_Canon_Top.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "engine/render/Label.h"

namespace FZ2 {

namespace {

// Hands the bubble's object back to the in-game pool only while the pool counts it as spawned, so
// one already returned is not despawned a second time. The reference is taken by reference and
// cleared in every case, which leaves the caller's own field empty.
void DespawnBubble(engine::WeakRef<Bubble>& ref) {
    if (Bubble* bubble = ref.Get()) {
        engine::GameObject* object = bubble->GetGameObject();
        engine::Pool& pool = PoolUtils::GetIngamePool();
        if (object && pool.IsSpawned(object)) pool.Despawn(object);
    }
    ref.Reset();
}

}  // namespace

BoardPlayLink::BoardPlayLink(GamePlay_BubbleSetter* setter, GamePlay_ShootManager* shoot,
                             GamePlay_DestroyBubble* destroy, GamePlay_ComboManager* combo,
                             PolluxAnimation_Manager* pollux, Background_Manager* background)
    : setter_(setter), shoot_(shoot), destroy_(destroy), combo_(combo), pollux_(pollux), background_(background) {}

void BoardPlayLink::Pollux_Force_Start() {
    if (auto* pollux = pollux_.Get()) pollux->Force_Start();
}

void BoardPlayLink::Background_Force_Start() {
    if (auto* background = background_.Get()) background->Force_Start();
}

void BoardPlayLink::Background_Img_SetScale(const std::string& mode) {
    if (auto* background = background_.Get()) background->Background_Img_SetScale(mode);
}

// The type is noted before the component is looked up, so LastPolluxAnimation reports the request
// even in a scene without a Pollux component.
void BoardPlayLink::SetPolluxAnimation(Pollux_AnimType type) {
    lastPollux_ = type;
    if (auto* pollux = pollux_.Get()) pollux->SetAnimation(type);
}

void BoardPlayLink::SetPolluxDepth(float z) {
    auto* pollux = pollux_.Get();
    if (engine::GameObject* object = pollux ? pollux->GetGameObject() : nullptr) {
        engine::Vec3 p = object->LocalPosition();
        object->SetLocalPosition({p.x, p.y, z});
    }
}

engine::GameObject* BoardPlayLink::QueenObject() const {
    // The shot queue keeps the boss queen when it carries the queen's part.
    auto* queen = dynamic_cast<BossQueenAttack*>(shoot_.Get());
    // The cast gives null both for a missing shot queue and for one without the queen's part, so
    // one test covers both.
    return queen ? queen->QueenObject() : nullptr;
}

void BoardPlayLink::FieldBuilder_Force_Start() {
    if (auto* setter = setter_.Get()) setter->Force_Start();
}

// A missing field builder reads as no failure, and FieldBuildError then gives an empty text.
bool BoardPlayLink::FieldBuildFailed() const {
    auto* setter = setter_.Get();
    return setter && setter->BuildFailed();
}

std::string BoardPlayLink::FieldBuildError() const {
    auto* setter = setter_.Get();
    return setter ? setter->BuildError() : std::string();
}

void BoardPlayLink::Launcher_Force_Start() {
    if (auto* shoot = shoot_.Get()) shoot->Force_Start();
}

void BoardPlayLink::Combo_Force_Start() {
    if (auto* combo = combo_.Get()) combo->Force_Start();
}

int BoardPlayLink::BallCount() const {
    auto* shoot = shoot_.Get();
    return shoot ? shoot->ballCount : 0;
}

int BoardPlayLink::KathyBallCount() const {
    auto* shoot = shoot_.Get();
    return shoot ? shoot->Ball_Count_Kathy : 0;
}

// The counters and their labels are separate, so both are written here: the display reads "0" and
// "(+0)" at once. Either label may be absent without stopping the counts from being cleared.
void BoardPlayLink::ZeroMoves() {
    auto* shoot = shoot_.Get();
    if (!shoot) return;
    shoot->ballCount = 0;
    shoot->Ball_Count_Kathy = 0;
    if (auto* text = shoot->Ball_Count_Text.Get()) text->SetText("0");
    if (auto* text = shoot->Ball_Count_Kathy_Text.Get()) text->SetText("(+" + std::to_string(0) + ")");
}

// Gives 0 when there is no shot queue or no bubble loaded, otherwise the number of the bubble's
// type.
int BoardPlayLink::ReadyBubbleType() const {
    auto* shoot = shoot_.Get();
    Bubble* ready = shoot ? shoot->mReadyBubble.Get() : nullptr;
    return ready ? ToInt(ready->CurrentBubbleType) : 0;
}

engine::GameObject* BoardPlayLink::ReadyBubbleObject() const {
    auto* shoot = shoot_.Get();
    Bubble* ready = shoot ? shoot->mReadyBubble.Get() : nullptr;
    return ready ? ready->GetGameObject() : nullptr;
}

engine::GameObject* BoardPlayLink::NextBubbleObject() const {
    auto* shoot = shoot_.Get();
    Bubble* next = shoot ? shoot->mChangeBubble.Get() : nullptr;
    return next ? next->GetGameObject() : nullptr;
}

// Clears only the flag; the bubble itself stays loaded, unlike in DespawnLauncherBubbles.
void BoardPlayLink::ClearReadyMark() {
    auto* shoot = shoot_.Get();
    if (Bubble* ready = shoot ? shoot->mReadyBubble.Get() : nullptr) ready->isReadyBubble = false;
}

void BoardPlayLink::DespawnLauncherBubbles() {
    auto* shoot = shoot_.Get();
    if (!shoot) return;
    // A ready bubble already flying belongs to the field now.
    if (Bubble* ready = shoot->mReadyBubble.Get(); ready && !ready->isShoot)
        DespawnBubble(shoot->mReadyBubble);
    else
        shoot->mReadyBubble.Reset();
    // Both references are empty after this, so ReadyBubbleObject and NextBubbleObject return null
    // and a second call finds nothing to despawn.
    DespawnBubble(shoot->mChangeBubble);
}

engine::GameObject* BoardPlayLink::CannonTop() const {
    auto* shoot = shoot_.Get();
    return shoot ? shoot->Cannon_top_Transform.Get() : nullptr;
}

// The result is a world position. Without a shot queue or its shoot point it falls back on a fixed
// place at the bottom middle, so callers need no null test.
engine::Vec3 BoardPlayLink::ShotPoint() const {
    auto* shoot = shoot_.Get();
    engine::GameObject* point = shoot ? shoot->ShootPos_Transform.Get() : nullptr;
    return point ? point->Position() : engine::Vec3{0, -3.55f, 0};
}

// The aiming flag, the line already drawn and the cannon's turn are three separate pieces of
// state, so each one is reset.
void BoardPlayLink::StopAiming() {
    auto* shoot = shoot_.Get();
    if (!shoot) return;
    shoot->isDrawAimLine = false;
    if (auto* aim = shoot->gamePlay_AimLine.Get()) aim->DeleteGuideLine();
    if (engine::GameObject* top = shoot->Cannon_top_Transform.Get()) top->SetLocalRotationZ(0);
}

// The width is held twice, by the shot queue and by its aim line. Both are written together so
// that they agree.
void BoardPlayLink::SetAimHalfWidth(float halfWidth) {
    auto* shoot = shoot_.Get();
    if (!shoot) return;
    shoot->Aim_Area = halfWidth;
    if (auto* aim = shoot->gamePlay_AimLine.Get()) aim->m_fRangeX = halfWidth;
}

bool BoardPlayLink::IsDungBeetleActive() const {
    auto* destroy = destroy_.Get();
    auto* shoot = shoot_.Get();
    return (destroy && destroy->isDungBeetle) || (shoot && shoot->isDungBeetle_Start);
}

void BoardPlayLink::ClearStinkBug() {
    if (auto* destroy = destroy_.Get()) destroy->isStinkBug = false;
}

void BoardPlayLink::CleanObstacle() {
    if (auto* destroy = destroy_.Get()) destroy->Clean_Obstacle();
}

engine::GameObject* BoardPlayLink::DropSet() const {
    auto* setter = setter_.Get();
    return setter ? setter->DropingBubble_Set_Transform.Get() : nullptr;
}

void BoardPlayLink::ClearRemainBubble() {
    if (auto* setter = setter_.Get()) setter->Clear_RemainBubble();
}

}  // namespace FZ2
