#pragma once
// The catch of a falling bubble by the beetle or the scorpion: the pop
// effect where the bubble is, then the bubble stops falling (its body
// kinematic, its collider a trigger), is counted off the running pops and
// drops exactly once as if it had ended its fall (Endless: towards the goal
// as a drop into no pot, number 100), earns nothing, and goes back to the
// pool with its overlays and riders.
//
// End-of-level bubbles change no counter of the level, but count as landed
// for the end bonus, which otherwise would wait for a bubble that never
// lands.
#include <string_view>

#include "board/core/BoardTypes.h"
#include "engine/core/GameObject.h"

namespace FZ2 {

class Bubble;

namespace BubbleCatch {

// The pot number a caught bubble reports to the Endless count (no pot).
constexpr int kNoPot = 100;

// The effect template of a caught bubble's kind.
std::string_view EffectTemplate(BubbleType kind);
// The pop effect at the bubble (1 s, then back to the pool).
void Effect_BubbleDestroyed(engine::GameObject* at, BubbleType kind);
// A bubble a catcher may take: a Bubble that is falling.
Bubble* FallingBubble(engine::GameObject& other);
// Takes the bubble off the field as described above.
void Catch(Bubble& bubble);

}  // namespace BubbleCatch
}  // namespace FZ2
