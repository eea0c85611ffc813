/*
 * Runs a state machine on frame time and triggers. Update feeds Advance, which lets the current
 * state run out and enters its successor, while SetTrigger and Play change state at once; all of
 * them go through Enter. Starting is lazy: OnEnable only marks a reset, and EnsureRunning carries
 * it out on the next SetTrigger or Advance. Listeners may call back into the animator during an
 * event, so the code copies names beforehand and checks the current state afterwards.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Bounds the loop in Advance when short states follow each other in a circle. Time left at the cap
// stays in stateTime_ for the next step.
constexpr int kMaxStateChangesPerStep = 256;
constexpr int kMaxNesting = 16;
}  // namespace

Animator& Animator::AddState(std::string name, float length, std::string next, bool loop) {
    if (name.empty()) {
        Log::Warning("Animator on " + Name() + ": a state needs a name");
        return *this;
    }
    State state{name, std::max(0.0f, length), std::move(next), loop};
    for (auto& s : states_)
        if (s.name == name) {
            // Replaced in place, so the order stays; if this state is running, Advance sees the
            // new length at its next lookup by name.
            s = std::move(state);
            return *this;
        }
    if (default_.empty()) default_ = name;
    states_.push_back(std::move(state));
    return *this;
}

Animator& Animator::AddTransition(std::string trigger, std::string toState, std::string fromState) {
    transitions_.push_back({std::move(trigger), std::move(toState), std::move(fromState)});
    return *this;
}

// The name is not checked. While no state has it, EnsureRunning leaves the reset outstanding; a
// running animator is not moved.
void Animator::SetDefaultState(std::string name) { default_ = std::move(name); }

const Animator::State* Animator::FindState(std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const std::string& Animator::CurrentState() const {
    // Until the reset is carried out, current_ still holds the state from before the object was
    // disabled.
    if (needsReset_ && FindState(default_)) return default_;
    return current_;
}

float Animator::NormalizedTime() const {
    if (finished_) return 1.0f;
    const State* s = FindState(current_);
    if (!s || s->length <= 0.0f) return 0.0f;
    return static_cast<float>(std::clamp(stateTime_ / s->length, 0.0, 1.0));
}

void Animator::OnEnable() {
    // Shown again: start over from the default state on the next use.
    needsReset_ = true;
    finished_ = false;
    stateTime_ = 0.0;
}

void Animator::OnDisable() { pending_.clear(); }

void Animator::EnsureRunning() {
    if (!needsReset_) return;
    const State* s = FindState(default_);
    if (!s) return;
    // Cleared before Enter, or a listener that sets a trigger would come back here and enter the
    // default state again.
    needsReset_ = false;
    Enter(*s, 0.0);
}

void Animator::Enter(const State& state, double startTime) {
    if (depth_ >= kMaxNesting) {
        Log::Error("Animator on " + Name() + ": state changes nest too deeply at " + state.name);
        return;
    }
    ++depth_;
    std::string name = state.name;  // `state` may move when a listener adds states
    current_ = name;
    stateTime_ = startTime;
    finished_ = false;
    entered_.Raise(name);
    // If a listener has moved on to another state, the nested Enter has already looked at the
    // pending triggers.
    if (current_ == name) TakePendingTransition();
    --depth_;
}

// The first match in order of adding wins, so an any-state transition added early hides a later
// one for the specific state.
const Animator::Transition* Animator::FindTransition(std::string_view trigger) const {
    for (const auto& t : transitions_)
        if (t.trigger == trigger && (t.from.empty() || t.from == current_)) return &t;
    return nullptr;
}

bool Animator::TakePendingTransition() {
    for (size_t i = 0; i < pending_.size(); ++i) {
        const Transition* t = FindTransition(pending_[i]);
        if (!t) continue;
        std::string trigger = pending_[i];
        // Removed before Enter, which calls this method again and could otherwise take the same
        // trigger twice. Triggers without a transition from here keep their place.
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        const State* target = FindState(t->to);
        if (!target) {
            Log::Warning("Animator on " + Name() + ": trigger " + trigger + " leads to unknown state " + t->to);
            return false;
        }
        Enter(*target, 0.0);
        return true;
    }
    return false;
}

void Animator::SetTrigger(std::string_view trigger) {
    lastTrigger_ = std::string(trigger);
    ++triggerCount_;
    // Runs first so that the transition is judged from the default state when the animator has not
    // started yet.
    EnsureRunning();
    // A trigger waits only once: set twice before it can be taken, it causes one transition,
    // though triggerCount_ rises by two.
    if (!IsTriggerPending(trigger)) pending_.emplace_back(trigger);
    TakePendingTransition();
}

void Animator::ResetTrigger(std::string_view trigger) {
    std::erase_if(pending_, [&](const std::string& p) { return p == trigger; });
}

bool Animator::IsTriggerPending(std::string_view trigger) const {
    return std::find(pending_.begin(), pending_.end(), trigger) != pending_.end();
}

bool Animator::Play(std::string_view name, float normalizedTime) {
    const State* s = FindState(name);
    if (!s) {
        Log::Warning("Animator on " + Name() + " has no state " + std::string(name));
        return false;
    }
    // Without this the next Advance would carry out the outstanding reset and leave the state just
    // played.
    needsReset_ = false;
    double start = s->length > 0.0f ? std::clamp(normalizedTime, 0.0f, 1.0f) * s->length : 0.0;
    Enter(*s, start);
    return true;
}

void Animator::Update() {
    const Time& time = Time::Current();
    Advance(unscaled_ ? time.UnscaledDeltaTime() : time.DeltaTime());
}

void Animator::Advance(float seconds) {
    EnsureRunning();
    if (current_.empty() || finished_) return;
    stateTime_ += static_cast<double>(std::max(0.0f, seconds)) * speed_;
    for (int guard = 0; guard < kMaxStateChangesPerStep; ++guard) {
        const State* s = FindState(current_);
        if (!s || s->length <= 0.0f) return;
        double length = s->length;
        // The tolerance lets a sum of frame times that rounding leaves just short of the length
        // still end the state; leftover is therefore clamped at 0 below.
        if (stateTime_ + Time::kEpsilon < length) return;
        if (s->loop) {
            // Several laps can pass in one step: 2.3 s in a state of 1 s leaves 0.3. A remainder
            // within the tolerance of the end counts as a full lap.
            stateTime_ = std::fmod(stateTime_, length);
            if (stateTime_ + Time::kEpsilon >= length) stateTime_ = 0.0;
            return;
        }
        // Copies, because a listener that adds states can reallocate states_ and leave s dangling.
        std::string name = s->name;
        std::string next = s->next;
        double leftover = std::max(0.0, stateTime_ - length);
        stateTime_ = length;
        // Set before the event so that listeners see a finished state. Enter clears it, which is
        // how a restart of the same state by a listener is noticed.
        finished_ = true;
        ended_.Raise(name);
        // A listener may have moved the animator on itself.
        if (current_ != name || !finished_) return;
        const State* following = next.empty() ? nullptr : FindState(next);
        if (!following) {
            if (!next.empty()) Log::Warning("Animator on " + Name() + ": state " + name + " is followed by unknown state " + next);
            return;
        }
        // With 0.2 s followed by a 0.3 s state, a step of 0.25 enters the second at 0.05.
        Enter(*following, leftover);
        // A listener or waiting trigger led elsewhere, or the nesting limit refused the change;
        // the rest of this step is not applied.
        if (current_ != next) return;
    }
}

}  // namespace engine
