/*
 * Switches the launcher character's mood by setting animator triggers. Set3DAnimation remembers
 * the current mood and ignores a repeat, and every change goes through it. A throw lasts until a
 * routine picks the resting mood from the moves left, read through a weakly held shot queue link.
 */
#include "board/character/PolluxAnimation_Manager.h"

#include "app/registry/Manager.h"
#include "board/services/BoardExtrasServices.h"
#include "engine/anim/Animator.h"

namespace FZ2 {

using Type = Pollux::Pollux_AnimType;

// These names also serve as animator states and as endings of the sprite names in BuildPollux, so
// they must change together. Count yields an empty name, which sets no trigger.
const char* Pollux::TriggerOf(Pollux_AnimType type) {
    switch (type) {
        case Type::Default: return "Default";
        case Type::Success: return "Success";
        case Type::Fail: return "Fail";
        case Type::Finale: return "Finale";
        case Type::Throw: return "Throw";
        case Type::Bubbles5: return "Bubbles5";
        default: return "";
    }
}

void PolluxAnimation_Manager::Force_Start() {
    Set3DAnimation(Type::Default);
    _gamePlayShootManager = Voxtel::Manager::Get<IShootManagerLink>();
}

void PolluxAnimation_Manager::Set3DAnimation(Type type) {
    // A repeated mood does not restart its animation; a second Throw before the return has no
    // effect on the animator.
    if (type == CurrentPolluxAnimType) return;
    CurrentPolluxAnimType = type;
    const char* trigger = Pollux::TriggerOf(type);
    if (auto* animator = charAnimator.Get(); animator && *trigger) animator->SetTrigger(trigger);
}

void PolluxAnimation_Manager::SetAnimation(Type type) {
    Set3DAnimation(type);
    if (type == Type::Throw && GetGameObject()->ActiveInHierarchy()) StartRoutine(ReturnAfterThrow());
}

engine::Routine PolluxAnimation_Manager::ReturnAfterThrow() {
    // The frame's wait keeps the Throw trigger and the one that follows it from being set in the
    // same frame.
    co_await engine::NextFrame();
    // The comparison is strict: exactly kFewMoves moves still gives Default.
    Set3DAnimation(MovesLeft() < kFewMoves ? Type::Bubbles5 : Type::Default);
}

void PolluxAnimation_Manager::Force_End() { Set3DAnimation(Type::Default); }

// Kathy's balls count as moves too, so 3 in the queue and 4 of hers make 7. An expired link is
// looked up again and kept for the next call.
int PolluxAnimation_Manager::MovesLeft() {
    auto shoot = _gamePlayShootManager.lock();
    if (!shoot) {
        shoot = Voxtel::Manager::Get<IShootManagerLink>();
        _gamePlayShootManager = shoot;
    }
    // Without a shot queue there are no moves: the bear looks worried.
    return shoot ? shoot->GetBallCount() + shoot->GetBallCountKathy() : 0;
}

}  // namespace FZ2
