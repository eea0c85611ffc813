#pragma once
// Animators: named states with lengths, driven by named triggers.
//
// There are no animation clips; a state is a name, a length in seconds and
// what follows it. The animator keeps time in its current state and raises
// StateEntered / StateEnded as states begin and run out, so game code that
// waits for "the throw animation" or hides an effect "after its animation"
// reacts at the right moment. Visual changes per state are up to whoever
// listens (show a child, swap a sprite, start a tween).
//
//   auto* anim = pet->AddComponent<engine::Animator>();
//   anim->AddState("Default");                       // no length: holds
//   anim->AddState("Throw", 0.5f, "Default");       // back to Default after 0.5 s
//   anim->AddTransition("Throw", "Throw");           // trigger "Throw" -> state "Throw"
//   anim->StateEnded().Subscribe([](const std::string& s) { ... });
//   anim->SetTrigger("Throw");
//
// Rules.
// - The default state is the first one added (or SetDefaultState). The
//   animator enters it when it first runs and again every time it is
//   re-enabled (its object activated): like a freshly shown animation, it
//   starts from the beginning. Pending triggers are dropped on disable.
// - A state with a length > 0 ends after that many seconds: StateEnded
//   fires, then the state's next state (if any) is entered; a looping state
//   starts over instead (no events); otherwise it stays, finished. A length
//   of 0 never ends.
// - SetTrigger(name) records the trigger (LastTrigger) and takes the first
//   transition for it whose source is the current state or any state. The
//   transition happens at once (StateEntered inside the call). A trigger
//   with no transition out of the current state stays pending and is taken
//   as soon as a state it leads out of is entered; ResetTrigger drops it.
//   Firing a trigger for the state that is current restarts it.
// - Play(name) enters a state directly; an unknown name logs a warning and
//   changes nothing.
// - Time is scaled frame time (Update), times Speed(); with
//   SetUseUnscaledTime(true) real time. Left-over time carries into the
//   next state, so short states chained in one long frame all run.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {

class Animator : public Component {
public:
    struct State {
        std::string name;
        float length = 0.0f;  // seconds; 0: never ends
        std::string next;     // entered when it ends (empty: none)
        bool loop = false;
    };
    struct Transition {
        std::string trigger;
        std::string to;
        std::string from;  // empty: from any state
    };

    // ---- Set-up ----------------------------------------------------------
    // Adds (or replaces) a state; returns *this for chaining.
    Animator& AddState(std::string name, float length = 0.0f, std::string next = {}, bool loop = false);
    Animator& AddTransition(std::string trigger, std::string toState, std::string fromState = {});
    void SetDefaultState(std::string name);
    const std::string& DefaultState() const { return default_; }
    bool HasState(std::string_view name) const { return FindState(name) != nullptr; }
    const State* FindState(std::string_view name) const;

    // ---- Control -----------------------------------------------------------
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerPending(std::string_view trigger) const;
    // Enters the state, `normalizedTime` (0..1) of the way through.
    bool Play(std::string_view state, float normalizedTime = 0.0f);

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }
    bool UseUnscaledTime() const { return unscaled_; }
    void SetUseUnscaledTime(bool unscaled) { unscaled_ = unscaled; }
    // Moves the animator on by `seconds` (Update calls this with the frame time).
    void Advance(float seconds);

    // ---- Reading -------------------------------------------------------------
    // The current state ("" before any state exists); before the first run,
    // the default state.
    const std::string& CurrentState() const;
    bool IsInState(std::string_view name) const { return CurrentState() == name; }
    // Seconds spent in the current state.
    double StateTime() const { return stateTime_; }
    // StateTime / length (0 for states without a length; 1 once finished).
    float NormalizedTime() const;
    // True when the current state has run out and nothing followed it.
    bool IsFinished() const { return finished_; }
    // The last trigger set (kept for tests and debugging), and how many.
    const std::string& LastTrigger() const { return lastTrigger_; }
    int TriggerCount() const { return triggerCount_; }

    // (state name)
    Event<const std::string&>& StateEntered() { return entered_; }
    Event<const std::string&>& StateEnded() { return ended_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EnsureRunning();
    void Enter(const State& state, double startTime);
    // Takes a pending trigger's transition out of the current state; true
    // when one was taken.
    bool TakePendingTransition();
    const Transition* FindTransition(std::string_view trigger) const;

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<std::string> pending_;
    std::string default_;
    std::string current_;
    double stateTime_ = 0.0;
    bool finished_ = false;
    bool needsReset_ = true;
    float speed_ = 1.0f;
    bool unscaled_ = false;
    std::string lastTrigger_;
    int triggerCount_ = 0;
    int depth_ = 0;  // re-entrancy guard for listeners that trigger
    Event<const std::string&> entered_;
    Event<const std::string&> ended_;
};

}  // namespace engine
