#pragma once
// PolluxAnimation_Manager: the bear beside the launcher.
//
// Each animation is an animator trigger of the same name ("Default",
// "Success", "Fail", "Finale", "Throw", "Bubbles5"); a trigger fires only
// when the animation changes (Set3DAnimation). A Throw (the next bubble
// moving in, a swap) lasts one frame as the current animation, then the bear
// goes to Bubbles5 when fewer than 6 moves are left (moves plus the pet's
// extra moves) or to Default. Success, Fail and Finale stay until the next
// trigger; the level's end returns it to Default (Force_End).
//
// The shot queue is read through IShootManagerLink. A scene component of
// the play scene; Force_Start at every level start. Main thread only.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

namespace FZ2 {

class IShootManagerLink;

class Pollux {
public:
    enum class Pollux_AnimType { Default = 0, Success = 1, Fail = 2, Finale = 3, Throw = 4, Bubbles5 = 5, Count = 6 };
    // The trigger name of an animation ("" for Count and other values).
    static const char* TriggerOf(Pollux_AnimType type);
};

class PolluxAnimation_Manager : public engine::Component {
public:
    static constexpr int kFewMoves = 6;

    Pollux::Pollux_AnimType CurrentPolluxAnimType = Pollux::Pollux_AnimType::Default;
    engine::WeakRef<engine::Animator> charAnimator;

    // Level start: Default (unless current) and the shot queue fetched.
    void Force_Start();
    // Triggers the animation; a Throw returns by itself a frame later.
    void SetAnimation(Pollux::Pollux_AnimType type);
    // The trigger step alone (nothing when the type is already current).
    void Set3DAnimation(Pollux::Pollux_AnimType type);
    // Level end: back to Default.
    void Force_End();
    Pollux::Pollux_AnimType GetCurrentPolluxAnim() const { return CurrentPolluxAnimType; }

private:
    engine::Routine ReturnAfterThrow();
    int MovesLeft();

    std::weak_ptr<IShootManagerLink> _gamePlayShootManager;
};

}  // namespace FZ2
