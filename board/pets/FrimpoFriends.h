#pragma once
// The three pets and their throw sequences (times from the start of the
// throw):
//
// Kathy (kangaroo): Throw at once with her cue; at 0.5 s the ready bubble is
//   shown, her ball effect shown, "plus ball" cue, her extra moves SET to 2
//   (left-over extra moves do not pile up), a next bubble made when exactly
//   one move of the budget was left, the extra-move text refreshed, the
//   throw's hold ended, SkillCharging; at 1.5 s FewBubbleLeft or Default, and
//   a tutorial hold ends (STATE_TUTORIAL -> STATE_READY).
// Oscar (turtle): SkillCharging with his cue; Throw at 0.5 s; at 1.0 s the
//   ready bubble (already the bomb) is shown with his ball effects, the
//   hold and the pet tutorial end, FewBubbleLeft or Default, the bomb's
//   cannon effect; at 1.55 s a tutorial hold ends.
// Sophia (owl): SkillCharging with her cue; Throw at 0.5 s; her ball effect
//   at 1.2 s; at 1.7 s the ready bubble (already the feather ball) is shown,
//   the hold and the pet tutorial end, FewBubbleLeft or Default, the
//   feather's cannon effect, and a tutorial hold ends.
// Main thread only.
#include <string>
#include <vector>

#include "board/pets/FrimpoFriendBase.h"

namespace engine {
class SpriteRenderer;
}

namespace FZ2 {

class FrimpoFriends_Kathy : public FrimpoFriendBase {
public:
    static constexpr int kExtraMoves = 2;

    // The ball sprite of each bubble kind, indexed by BubbleType value.
    std::vector<std::string> _bubbleSprites;
    // The renderers of the ball she holds.
    std::vector<engine::WeakRef<engine::SpriteRenderer>> _bubbleRenderers;

    // Her held ball shows the ready bubble's colour.
    void SetBubbleColor() override;
    void SetAnim_Throw() override;

private:
    engine::Routine ThrowSequence();
};

class FrimpoFriends_Oscar : public FrimpoFriendBase {
public:
    // Shown with his bomb in the launcher.
    engine::ObjectRef _petBallEffect;

    // The ready bubble becomes the bomb M1.
    void SetBubbleColor() override;
    void SetAnim_Throw() override;
    void BombEffect(engine::Vec3 position) override;
    void EndBubbleEffect() override;

private:
    engine::Routine ThrowSequence();
};

class FrimpoFriends_Sophia : public FrimpoFriendBase {
public:
    // The ready bubble becomes the feather ball.
    void SetBubbleColor() override;
    void SetAnim_Throw() override;
    void BombEffect(engine::Vec3 position) override;

private:
    engine::Routine ThrowSequence();
};

}  // namespace FZ2
