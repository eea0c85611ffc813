#pragma once
// The boss queen's display: the component on the queen object ("Queen_Effect_Set"
// of "IngamePool") that the launcher places beside the shooter character in
// the Boss mode. It switches between her four animations (exactly one shown),
// shows the five-slot gauge that fills with the player's shots (with a glow
// over the slot reached), and shows the icon of the insect her attack
// releases. The launcher counts the shots and decides the attack; the clear
// check sets Success and Fail; extra moves set Default.
//
// An Attack shows for one frame plus 1 s and then returns to Default; when
// the level has ended meanwhile Default replaces the result animation too.
// Main thread only.
#include <array>

#include "app/registry/Wiring.h"
#include "board/boss/BossQueenAttack.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
}

namespace FZ2 {

class IGameClearManagerLink;

class Queen {
public:
    enum class Queen_AnimType { Default = 0, Success = 1, Fail = 2, Attack = 3 };
};

class QueenAnimation_Manager : public engine::Component, public IQueenDisplay {
public:
    engine::ObjectRef Anim_Default, Anim_Success, Anim_Fail, Anim_Attack;
    std::array<engine::ObjectRef, 5> Gauge{};   // Gauge_1 ... Gauge_5
    std::array<engine::ObjectRef, 5> Aurora{};  // Aurora_1 ... Aurora_5
    int GaugeCount = 0;
    int AttackMode = 0;
    Queen::Queen_AnimType CurrentQueenAnimType = Queen::Queen_AnimType::Default;
    engine::WeakRef<engine::SpriteRenderer> Attack_Mode_Img;

    // Default animation, gauge 0, the icon of the insect of BossAttack_Mode.
    void Force_Start() override;
    void SetAnimation(Queen::Queen_AnimType type);
    // The launcher's attack: SetAnimation(Attack).
    void SetAttackAnimation() override { SetAnimation(Queen::Queen_AnimType::Attack); }
    // Count 0..5: slots 1..count shown, the glow of slot `count` alone;
    // other counts change nothing on screen.
    void SetGauge(int count) override;
    // Reads the clear manager's BossAttack_Mode and sets the icon.
    void SetAttackMode();

    // The icon sprite of an attack mode: "" for 0 (no icon), null for a value
    // without an icon (the present sprite stays).
    static const char* AttackIconSprite(int attackMode);

private:
    engine::Routine ReturnAfterAttack();
    // Taken from the active play scene's parts at every start (the queen is
    // pooled and outlives scenes); it goes on without it (one Warning).
    Wiring::Optional<IGameClearManagerLink> _gameClearManager;
};

}  // namespace FZ2
