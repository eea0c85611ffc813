/*
 * Switches the queen's four animation objects, gauge slots and glows on and off, and picks the
 * sprite of her attack icon. Force_Start links the clear manager and brings the display to its
 * starting state. SetAnimation changes the pose, and for an attack it also starts
 * ReturnAfterAttack, which takes the attack pose down again after its time.
 */
#include "level/boss/QueenAnimation_Manager.h"

#include "level/services/LevelParts.h"

#include "app/sound/AudioPlay_Manager.h"
#include "board/boss/BossQueenAttack.h"
#include "board/core/GamePlayDatas.h"
#include "board/services/BoardExtrasServices.h"
#include "engine/render/SpriteRenderer.h"

namespace FZ2 {

namespace {

void Show(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

bool IsShown(const engine::ObjectRef& object) { return object && object->ActiveSelf(); }

}  // namespace

const char* QueenAnimation_Manager::AttackIconSprite(int attackMode) {
    return BossQueenAttack::AttackIconSprite(attackMode);
}

void QueenAnimation_Manager::Force_Start() {
    // Linked first, because SetAttackMode below reads the attack mode through this link.
    _gameClearManager.Wire(LevelParts::Active().clearLink, "QueenAnimation_Manager", "clear manager");
    CurrentQueenAnimType = Queen::Queen_AnimType::Default;
    SetAnimation(Queen::Queen_AnimType::Default);
    GaugeCount = 0;
    SetAttackMode();
    SetGauge(0);
}

void QueenAnimation_Manager::SetAnimation(Queen::Queen_AnimType type) {
    for (const auto* anim : {&Anim_Default, &Anim_Success, &Anim_Fail, &Anim_Attack})
        if (IsShown(*anim)) Show(*anim, false);
    switch (type) {
        case Queen::Queen_AnimType::Default: Show(Anim_Default, true); break;
        case Queen::Queen_AnimType::Success: Show(Anim_Success, true); break;
        case Queen::Queen_AnimType::Fail: Show(Anim_Fail, true); break;
        case Queen::Queen_AnimType::Attack:
            AudioPlay_Manager::InGame_Play_Queen_Swing();
            Show(Anim_Attack, true);
            CurrentQueenAnimType = type;
            // Without an active object no routine starts, and the attack pose then stays up until
            // the next SetAnimation.
            if (GetGameObject() && GetGameObject()->ActiveInHierarchy()) StartRoutine(ReturnAfterAttack());
            return;
    }
    CurrentQueenAnimType = type;
}

engine::Routine QueenAnimation_Manager::ReturnAfterAttack() {
    co_await engine::NextFrame();
    Show(Anim_Default, false);
    Show(Anim_Success, false);
    Show(Anim_Fail, false);
    // If another SetAnimation hid the attack during the frame waited above, there is nothing to
    // hold and the one-second wait is skipped.
    if (IsShown(Anim_Attack)) {
        co_await engine::WaitSeconds(1.0);
        Show(Anim_Attack, false);
    }
    if (GamePlayDatas::IsLevelDecided())
        SetAnimation(Queen::Queen_AnimType::Default);
    else
        Show(Anim_Default, true);
    CurrentQueenAnimType = Queen::Queen_AnimType::Default;
}

void QueenAnimation_Manager::SetGauge(int count) {
    GaugeCount = count;
    // An out-of-range count is still kept in GaugeCount. A count of 3 shows slots 1 to 3 and the
    // third glow alone; 0 hides all slots and glows.
    if (count < 0 || count > 5) return;
    for (int k = 1; k <= 5; ++k) {
        Show(Gauge[k - 1], k <= count);
        Show(Aurora[k - 1], k == count);
    }
}

void QueenAnimation_Manager::SetAttackMode() {
    auto* icon = Attack_Mode_Img.Get();
    // Switched on before the choice, since an empty sprite name may have switched it off earlier;
    // a null name then leaves the present picture visible.
    if (icon) icon->SetEnabled(true);
    auto clear = _gameClearManager.Lock();
    AttackMode = clear ? clear->GetBossAttack_Mode() : 0;
    const char* sprite = AttackIconSprite(AttackMode);
    if (!icon || !sprite) return;
    if (*sprite == '\0')
        icon->SetEnabled(false);
    else
        icon->SetSprite(sprite);
}

}  // namespace FZ2
