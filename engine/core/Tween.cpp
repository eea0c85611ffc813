/*
 * Animates values over time, alone or arranged on a sequence's timeline. The makers build a
 * Tweener whose closures read the start value at Begin and write eased values on Render, then
 * register it with the TweenManager. Advance moves each eligible tween once per pass through
 * SeekTo, which splits the movement into loops and calls Render. A SequenceCore is a tween too,
 * and its Render drives its legs through SeekAsLeg, so the manager skips nested tweens. The
 * handles share the core with the manager, and ending a tween sets flags that the next pass uses
 * to drop it.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TweenInternal.h"

namespace engine {

namespace detail {
namespace {

constexpr double kForever = 1e12;

// Contains exceptions from user callbacks, so one that throws does not abort the pass over the
// other tweens. Setters and apply functions do not go through here.
void SafeCallback(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a tween callback: ") + e.what());
    } catch (...) {
        Log::Error("Exception in a tween callback");
    }
}

inline void Fire(const std::function<void()>& fn) {
    if (fn) SafeCallback(fn);
}

// A tween of one value on a target.
class Tweener : public TweenCore {
public:
    double duration = 0.0;
    std::function<void()> begin;             // reads the start values
    std::function<void(float eased)> apply;  // writes the value at eased progress
    // A counted value (Tweens::Value): the setter gets from + (to - from) * eased.
    std::function<void(float)> valueSetter;
    float valueFrom = 0.0f;
    float valueTo = 0.0f;

    double LoopDuration() const override { return duration; }
    void Begin() override {
        started = true;
        if (begin) begin();
    }
    void Render(double t, bool) override {
        if (!apply && !valueSetter) return;
        // A tween without duration has no progress to divide out and shows its end value at once.
        float p = duration > 0.0 ? static_cast<float>(std::clamp(t / duration, 0.0, 1.0)) : 1.0f;
        const float e = EaseValue(ease, p);
        if (valueSetter)
            valueSetter(valueFrom + (valueTo - valueFrom) * e);
        else
            apply(e);
    }
};

struct Leg {
    double start = 0.0;
    std::shared_ptr<TweenCore> tween;
};
struct TimedCallback {
    double time = 0.0;
    std::function<void()> fn;
};

// A timeline of legs and timed callbacks. Render compares the new playhead with lastT to find the
// direction and the callbacks that were crossed, so lastT and fresh must change together with the
// playhead.
class SequenceCore : public TweenCore {
public:
    std::vector<Leg> legs;
    std::vector<TimedCallback> callbacks;
    double length = 0.0;
    // Start time that the next Join uses.
    double lastAppendStart = 0.0;
    double lastT = 0.0;
    // True until the first Render after creation or Rewind. It lets a callback at time 0 fire,
    // which the test for crossing lastT would miss.
    bool fresh = true;

    // The ease bends the playhead of the whole sequence, so anything but linear would distort the
    // timing of every leg.
    SequenceCore() { ease = Ease::Linear; }

    double LoopDuration() const override { return length; }

    void Render(double t, bool) override {
        // The eased playhead. An ease that overshoots can move it backwards or past the end while
        // t still grows.
        double T = length > 0.0 ? length * EaseValue(ease, static_cast<float>(t / length)) : 0.0;
        bool forward = T >= lastT;
        if (forward) {
            // Legs are driven before callbacks fire, so a callback sees the values of the new
            // playhead.
            for (size_t i = 0; i < legs.size(); ++i) DriveLeg(legs[i], T);
            for (size_t i = 0; i < callbacks.size(); ++i) {
                double ct = callbacks[i].time;
                // Going forward from 0.4 to 0.6 fires a callback at 0.5. One at 0 needs the fresh
                // test, because lastT starts at 0 and is not less than it.
                if ((lastT < ct || (fresh && ct <= lastT + Time::kEpsilon && ct >= lastT - Time::kEpsilon)) &&
                    ct <= T + Time::kEpsilon)
                    Fire(callbacks[i].fn);
            }
        } else {
            // In reverse order, so where several legs write the same value the earliest one writes
            // last and wins.
            for (size_t i = legs.size(); i-- > 0;) DriveLeg(legs[i], T);
            for (size_t i = callbacks.size(); i-- > 0;) {
                double ct = callbacks[i].time;
                // Backwards the range includes T but not lastT, so a callback exactly where the
                // playhead stood does not fire on turning round.
                if (T <= ct && ct < lastT) Fire(callbacks[i].fn);
            }
        }
        lastT = T;
        fresh = false;
    }

    // Puts started legs back to their beginning, last leg first, so that the next loop starts from
    // the original values. Clearing legCompleted lets each leg's onComplete fire again in that
    // loop.
    void Rewind() override {
        for (size_t i = legs.size(); i-- > 0;) {
            auto& leg = *legs[i].tween;
            if (leg.started && leg.legLast != 0.0 && leg.TargetValid()) leg.SeekAsLeg(0.0);
            leg.legCompleted = false;
        }
        lastT = 0.0;
        fresh = true;
    }

private:
    // Moves one leg to sequence time T. For a leg starting at 1.0 with a LegLength of 2.0, T = 1.8
    // gives p = 0.8, and any T from 3.0 on gives p = 2.0.
    void DriveLeg(Leg& leg, double T) {
        TweenCore& tw = *leg.tween;
        if (tw.killed || !tw.TargetValid()) return;
        double len = tw.LegLength();
        double p = std::clamp(T - leg.start, 0.0, len);
        // A leg not reached yet must not begin, or it would read its start value before earlier
        // legs have changed it.
        if (T - leg.start < -Time::kEpsilon && !tw.started) return;
        if (!tw.started) {
            // Start values are read when the leg is reached (after its delay).
            if (p + Time::kEpsilon < tw.delay) return;
            tw.Begin();
        }
        // A finished leg stays clamped at its end. Returning here keeps it from overwriting, frame
        // after frame, what a later leg writes to the same value.
        if (p == tw.legLast) return;
        tw.SeekAsLeg(p);
        if (p + Time::kEpsilon >= len) {
            // Fires once per arrival at the end. Moving back off the end clears the flag, so a
            // yoyo sequence can complete the leg again.
            if (!tw.legCompleted) {
                tw.legCompleted = true;
                Fire(tw.onComplete);
            }
        } else {
            tw.legCompleted = false;
        }
    }
};

}  // namespace

// ---- TweenCore -------------------------------------------------------------------

double TweenCore::TotalDuration() const {
    if (!Finite()) return kForever;
    // Three loops of 0.5 s give 1.5 s. Delay is not part of this.
    return LoopDuration() * std::max(1, loops);
}

void TweenCore::RenderLoop(int index, double local, bool restartJump) {
    RenderLoop(index, local, LoopDuration(), restartJump);
}

void TweenCore::RenderLoop(int index, double local, double dur, bool restartJump) {
    // Odd loops of a yoyo run backwards: with dur 2.0, local 0.5 in loop 1 renders t = 1.5.
    bool backward = loopType == LoopType::Yoyo && (index % 2 == 1);
    double t = backward ? dur - local : local;
    Render(std::clamp(t, 0.0, dur), restartJump);
}

// Moves to an absolute position, counted over all loops and without delay. Forward movement walks
// through each loop in between, so that sequence callbacks in skipped loops still fire. With dur 1
// and three loops, going from 0.5 to 2.25 finishes loops 0 and 1, then renders loop 2 at 0.25.
void TweenCore::SeekTo(double newPosition) {
    double dur = LoopDuration();
    if (loops == 1 && dur > 0.0) {
        // One play, forward (nearly every tween, every frame): what the walk
        // below comes to for it.
        const double clamped = std::clamp(newPosition, 0.0, dur);
        if (clamped >= position) {
            RenderLoop(loopIndex, std::min(clamped - loopIndex * dur, dur), dur, false);
            position = clamped;
            return;
        }
    }
    double total = TotalDuration();
    newPosition = std::clamp(newPosition, 0.0, total);
    int lastLoop = Finite() ? std::max(1, loops) - 1 : 1 << 30;
    // Without a duration there is nothing to walk through, and dividing by dur below would fail. A
    // finite tween goes straight to its last loop.
    if (dur <= 0.0) {
        loopIndex = Finite() ? lastLoop : 0;
        RenderLoop(loopIndex, 0.0, false);
        position = newPosition;
        return;
    }
    if (newPosition < position) {
        // Backwards (a leg of a yoyo sequence): direct.
        int idx = std::min(static_cast<int>(newPosition / dur), lastLoop);
        // Only Restart loops begin again from the start values. Yoyo loops join end to end and
        // need no rewind.
        if (idx != loopIndex && loopType == LoopType::Restart) Rewind();
        loopIndex = idx;
        RenderLoop(idx, newPosition - idx * dur, false);
        position = newPosition;
        return;
    }
    while (true) {
        double loopEnd = (loopIndex + 1) * dur;
        // A position exactly on a loop's end stays in that loop and shows its end value, not the
        // start of the next one.
        if (newPosition <= loopEnd + Time::kEpsilon || loopIndex >= lastLoop) {
            RenderLoop(loopIndex, std::min(newPosition - loopIndex * dur, dur), false);
            break;
        }
        RenderLoop(loopIndex, dur, false);  // finish this loop
        ++loopIndex;
        if (loopType == LoopType::Restart) {
            Rewind();
            RenderLoop(loopIndex, 0.0, true);
        }
    }
    position = newPosition;
}

// Moves a leg to p, counted from its start on the sequence and including its delay: p = 0.8 with a
// delay of 0.5 seeks to 0.3.
void TweenCore::SeekAsLeg(double p) {
    legLast = p;
    double local = p - delay;
    if (local <= 0.0) {
        // Back inside the delay. A leg that had begun is shown at its start value, while one that
        // never began has nothing to restore.
        if (started) {
            if (position != 0.0 || loopIndex != 0) {
                if (loopType == LoopType::Restart && loopIndex != 0) Rewind();
                loopIndex = 0;
                position = 0.0;
            }
            RenderLoop(0, 0.0, false);
        }
        return;
    }
    SeekTo(local);
}

void TweenCore::JumpToEnd() {
    // Start values must be read before seeking, as the tween may be completed before its first
    // frame or during its delay.
    if (!started) Begin();
    double dur = LoopDuration();
    if (Finite()) {
        SeekTo(TotalDuration());
    } else {
        // An endless tween has no last loop, so it finishes the current one: with dur 2 and
        // loopIndex 3 it goes to 8.
        SeekTo(std::max(position, (loopIndex + 1) * dur));
    }
}

// ---- Manager ---------------------------------------------------------------------

TweenManager::TweenManager(Engine& engine) : engine_(engine) {}
TweenManager::~TweenManager() = default;

void TweenManager::Add(const std::shared_ptr<TweenCore>& tween) {
    // Advance uses this to skip a tween in the frame that made it, so the first delta it gets
    // belongs to a later frame.
    tween->createdFrame = engine_.GetTime().FrameCount();
    tweens_.push_back(tween);
}

// Ends a tween by setting flags only. The list is left alone, which makes this callable from
// callbacks during a pass, and Advance erases the entry later. When completion is asked for but
// the target is no longer valid, the tween ends without calling onComplete.
void TweenManager::Kill(TweenCore& core, bool complete) {
    if (core.killed || core.finished) return;
    if (core.nested) {
        Log::Warning("A tween inside a sequence is killed with its sequence only");
        return;
    }
    // The request comes from inside the tween's own Begin or SeekTo. Jumping to the end now would
    // re-enter SeekTo halfway, so Advance carries it out afterwards.
    if (complete && core.busy) {
        core.completeRequested = true;  // finished once its advance returns
        return;
    }
    if (complete && core.TargetValid()) {
        core.JumpToEnd();
        // Flagged before onComplete runs, so a Kill from that callback returns at once and the
        // callback cannot fire twice.
        core.finished = true;
        core.killed = true;
        Fire(core.onComplete);
        return;
    }
    core.killed = true;
}

void TweenManager::Advance() {
    const Time& time = engine_.GetTime();
    int64_t frame = time.FrameCount();
    // The frame's deltas stay the same through the tween pass.
    const double scaledDelta = time.DeltaTime();
    const double unscaledDelta = time.UnscaledDeltaTime();
    advancing_ = true;
    // The count is fixed before the loop, so tweens added by callbacks wait for the next pass.
    // Access is by index because adding may reallocate the list.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // The list keeps the tween alive for the whole pass: nothing leaves
        // it before the pass ends (tweens made by callbacks are appended).
        TweenCore* tw = tweens_[i].get();
        if (tw->killed || tw->finished || tw->nested || tw->paused) continue;
        if (tw->createdFrame >= frame) continue;  // starts next frame
        if (!tw->TargetValid()) {
            tw->killed = true;
            continue;
        }
        double delta = tw->unscaled ? unscaledDelta : scaledDelta;
        if (tw->delayElapsed < tw->delay) {
            tw->delayElapsed += delta;
            if (tw->delayElapsed + Time::kEpsilon < tw->delay) continue;
            // Time beyond the delay is passed on to the tween: delay 0.1 with 0.09 elapsed and a
            // 0.03 frame gives a first delta of 0.02.
            delta = std::max(0.0, tw->delayElapsed - tw->delay);
            tw->delayElapsed = tw->delay;
        }
        tw->busy = true;
        if (!tw->started) tw->Begin();
        tw->SeekTo(tw->position + delta);
        tw->busy = false;
        // Carries out a completion requested while busy. Kill then jumps to the end and calls
        // onComplete, and onUpdate is skipped for this frame.
        if (tw->completeRequested && !tw->killed) {
            tw->completeRequested = false;
            Kill(*tw, true);
            continue;
        }
        if (tw->killed) continue;  // a callback killed it
        Fire(tw->onUpdate);
        // killed is tested again because onUpdate may have ended the tween, and its onComplete
        // must not run a second time.
        if (tw->Finite() && tw->position + Time::kEpsilon >= tw->TotalDuration() && !tw->killed) {
            tw->finished = true;
            Fire(tw->onComplete);
        }
    }
    advancing_ = false;
    // Nested tweens leave the list as well, since their sequence's legs now keep them alive.
    std::erase_if(tweens_, [](const auto& t) { return t->killed || t->finished || t->nested; });
}

void TweenManager::Clear() {
    for (auto& t : tweens_) t->killed = true;
    if (advancing_) return;  // the pass under way drops them when it ends
    // The list is moved out and emptied before the tweens are released, so destructors of captured
    // objects that reach the manager find a valid, empty list.
    auto all = std::move(tweens_);
    tweens_.clear();
}

int TweenManager::KillTarget(const GameObject* target, bool complete) {
    int n = 0;
    // Works on a copy, since completion callbacks may add tweens and reallocate the list. A null
    // target matches every tween.
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        if (t->killed || t->finished || t->nested || !target || t->TargetObject() != target) continue;
        Kill(*t, complete);
        ++n;
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        if (t->killed || t->finished || t->nested) continue;
        Kill(*t, complete);
        ++n;
    }
    return n;
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (const auto& t : tweens_)
        if (!t->killed && !t->finished && !t->nested) ++n;
    return n;
}

}  // namespace detail

// ---- Tween handle --------------------------------------------------------------------

namespace {
bool Usable(const std::shared_ptr<detail::TweenCore>& core) { return core && !core->killed && !core->finished; }
}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Ignored once started, because Advance and SeekAsLeg have already measured progress against
    // the old delay.
    if (core_ && !core_->started) core_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    if (!core_) return *this;
    // 0 counts as one play, and anything below -1 becomes -1, the endless value.
    if (count == 0) count = 1;
    if (count < -1) count = -1;
    // An endless leg would never let its sequence reach an end, so the count is cut to one.
    if (core_->nested && count < 0) {
        Log::Warning("Endless loops inside a sequence are played once");
        count = 1;
    }
    core_->loops = count;
    core_->loopType = type;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (core_ && !core_->started) core_->relative = relative;
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}
// Ties the tween to an object besides its target, recording the object's activation epoch at this
// moment. Passing null removes the link.
Tween& Tween::SetLink(GameObject* object) {
    if (!core_) return *this;
    core_->link = ObjectRef(object);
    core_->linkObject = object;
    core_->linkEpoch = object ? object->ActivationEpoch() : 0;
    core_->hasLink = object != nullptr;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}
void Tween::Kill(bool complete) {
    if (Usable(core_)) detail::TweenManager::Kill(*core_, complete);
}
void Tween::Pause() {
    if (core_) core_->paused = true;
}
void Tween::Play() {
    if (core_) core_->paused = false;
}
bool Tween::IsActive() const {
    if (!Usable(core_)) return false;
    if (core_->nested) {
        // A leg lives as long as its sequence.
        auto parent = core_->parent.lock();
        // Asks the sequence, which may itself be nested, so the question climbs to the outermost
        // one. A leg whose sequence is gone is inactive.
        return parent && Tween(parent).IsActive();
    }
    return core_->TargetValid();
}
bool Tween::IsPlaying() const { return IsActive() && !core_->paused; }
bool Tween::IsComplete() const { return core_ && core_->finished; }
float Tween::Duration() const { return core_ ? static_cast<float>(core_->LoopDuration()) : 0.0f; }
float Tween::Elapsed() const {
    if (!core_) return 0.0f;
    double dur = core_->LoopDuration();
    // Time within the current loop: position 2.25 with a duration of 1 in loop 2 gives 0.25.
    return static_cast<float>(core_->position - core_->loopIndex * dur);
}

// ---- Sequence handle -------------------------------------------------------------

namespace {

// Gives the sequence while it may still be edited, else null, which turns the builder calls into
// no-ops. The cast relies on Sequence handles holding a SequenceCore, as NewSequence makes them.
detail::SequenceCore* SeqOf(const std::shared_ptr<detail::TweenCore>& core) {
    if (!core || core->started || core->killed) {
        if (core && core->started) Log::Warning("A sequence that already started cannot be changed");
        return nullptr;
    }
    return static_cast<detail::SequenceCore*>(core.get());
}

// Hands a tween over to a sequence. On false the callers must not add a leg. An endless tween is
// cut to one play here, before the callers read its LegLength.
bool Nest(detail::SequenceCore& seq, const Tween& tween) {
    const auto& core = tween.Core();
    if (!core || core->killed || core->finished || core.get() == &seq) return false;
    if (core->nested) {
        Log::Warning("A tween can be in one sequence only");
        return false;
    }
    if (core->started) Log::Warning("A tween added to a sequence after it started");
    core->nested = true;
    // The sequence owns its legs, so the link back is weak. A shared pointer would form a cycle
    // and keep both alive.
    core->parent = seq.weak_from_this();
    if (core->loops < 0) {
        Log::Warning("Endless loops inside a sequence are played once");
        core->loops = 1;
    }
    return true;
}

}  // namespace

// Places the tween at the current end. Appending 1.0 s and then 0.5 s gives starts 0 and 1.0 and a
// length of 1.5.
Sequence& Sequence::Append(const Tween& tween) {
    if (auto* seq = SeqOf(core_); seq && Nest(*seq, tween)) {
        seq->lastAppendStart = seq->length;
        seq->legs.push_back({seq->length, tween.Core()});
        seq->length += tween.Core()->LegLength();
    }
    return *this;
}

// Starts the tween together with the last appended or inserted one. The length grows only if the
// tween runs past the end: joining 2.0 s at start 1.0 turns a length of 1.5 into 3.0.
Sequence& Sequence::Join(const Tween& tween) {
    if (auto* seq = SeqOf(core_); seq && Nest(*seq, tween)) {
        double start = seq->lastAppendStart;
        seq->legs.push_back({start, tween.Core()});
        seq->length = std::max(seq->length, start + tween.Core()->LegLength());
    }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (auto* seq = SeqOf(core_); seq && Nest(*seq, tween)) {
        double start = std::max(0.0f, atSeconds);
        // A Join that follows lines up with this tween.
        seq->lastAppendStart = start;
        seq->legs.push_back({start, tween.Core()});
        seq->length = std::max(seq->length, start + tween.Core()->LegLength());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // lastAppendStart stays, so a Join after the interval still starts with the tween before it.
    if (auto* seq = SeqOf(core_)) seq->length += std::max(0.0f, seconds);
    return *this;
}

// Shifts everything already placed by the same amount, including the start for Join. Items added
// afterwards are not affected.
Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* seq = SeqOf(core_)) {
        double d = std::max(0.0f, seconds);
        for (auto& leg : seq->legs) leg.start += d;
        for (auto& cb : seq->callbacks) cb.time += d;
        seq->lastAppendStart += d;
        seq->length += d;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* seq = SeqOf(core_)) seq->callbacks.push_back({seq->length, std::move(callback)});
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto* seq = SeqOf(core_)) {
        double at = std::max(0.0f, atSeconds);
        seq->callbacks.push_back({at, std::move(callback)});
        // A callback past the last leg extends the sequence, otherwise the playhead would never
        // reach it.
        seq->length = std::max(seq->length, at);
    }
    return *this;
}

// ---- Makers --------------------------------------------------------------------------

namespace {

// Makes a Tweener bound to the target and its current activation epoch, or logs and returns null.
// The caller still has to fill in the closures and register it.
std::shared_ptr<detail::Tweener> NewTweener(GameObject* target, float duration, const char* what) {
    if (!target) {
        Log::Error(std::string("Tween ") + what + " without a target");
        return nullptr;
    }
    auto tw = std::make_shared<detail::Tweener>();
    tw->duration = std::max(0.0f, duration);
    tw->target = ObjectRef(target);
    tw->targetObject = target;
    tw->targetEpoch = target->ActivationEpoch();
    tw->hasTarget = true;
    return tw;
}

Tween Register(std::shared_ptr<detail::TweenCore> core) {
    if (!core) return {};
    Engine::Instance().TweenRunner().Add(core);
    return Tween(std::move(core));
}

// Start/end pair captured at Begin.
template <class V>
struct Span {
    V from{};
    V to{};
};

template <class Get, class Set>
Tween VecTween(GameObject* target, Vec3 to, float duration, const char* what, Get get, Set set) {
    auto tw = NewTweener(target, duration, what);
    if (!tw) return {};
    auto span = std::make_shared<Span<Vec3>>();
    // The closures belong to the tweener itself, so a raw pointer stays valid as long as they can
    // run. A shared pointer would make the tweener own itself.
    detail::Tweener* raw = tw.get();
    tw->begin = [raw, span, to, get] {
        GameObject* obj = raw->target.Get();
        if (!obj) return;
        span->from = get(*obj);
        // relative is read at Begin, not at creation, so a SetRelative chained after the maker
        // still counts.
        span->to = raw->relative ? span->from + to : to;
    };
    tw->apply = [raw, span, set](float e) {
        if (GameObject* obj = raw->target.Get()) set(*obj, Vec3::Lerp(span->from, span->to, e));
    };
    return Register(tw);
}

template <class Get, class Set>
Tween AngleTween(GameObject* target, float degrees, float duration, RotateMode mode, Get get, Set set) {
    auto tw = NewTweener(target, duration, "rotate");
    if (!tw) return {};
    auto span = std::make_shared<Span<float>>();
    detail::Tweener* raw = tw.get();
    tw->begin = [raw, span, degrees, mode, get] {
        GameObject* obj = raw->target.Get();
        if (!obj) return;
        span->from = get(*obj);
        if (mode == RotateMode::Relative || raw->relative) {
            span->to = span->from + degrees;
        } else {
            // Picks the shorter way round. From 350 to 10: 10 - 350 + 540 = 200, less 180 is 20,
            // so the end is 370 and the turn is 20 degrees forward. An exact half turn from 0 to
            // 180 comes out as -180.
            float d = std::fmod(NormalizeDegrees(degrees) - span->from + 540.0f, 360.0f) - 180.0f;
            span->to = span->from + d;
        }
    };
    tw->apply = [raw, span, set](float e) {
        if (GameObject* obj = raw->target.Get()) set(*obj, span->from + (span->to - span->from) * e);
    };
    return Register(tw);
}

// Shared by ColorTo and Fade. The end colour is computed from the start colour at Begin, so Fade
// changes alpha and keeps the red, green and blue found then.
Tween ColorTween(Component* target, float duration, std::function<Color(Color)> end, const char* what) {
    IColored* colored = target ? dynamic_cast<IColored*>(target) : nullptr;
    if (!colored) {
        Log::Error(std::string("Tween ") + what + " needs a component with a colour");
        return {};
    }
    auto tw = NewTweener(target->GetGameObject(), duration, what);
    if (!tw) return {};
    auto span = std::make_shared<Span<Color>>();
    // colored points into the component and does not keep it alive, so both closures check this
    // weak reference before using it.
    WeakRef<Component> ref(target);
    tw->begin = [ref, colored, span, end] {
        if (!ref.Get()) return;
        span->from = colored->GetColor();
        span->to = end(span->from);
    };
    tw->apply = [ref, colored, span](float e) {
        if (ref.Get()) colored->SetColor(Color::Lerp(span->from, span->to, e));
    };
    return Register(tw);
}

}  // namespace

Tween Tweens::Move(GameObject* target, Vec3 to, float duration) {
    return VecTween(
        target, to, duration, "move", [](GameObject& o) { return o.Position(); },
        [](GameObject& o, Vec3 v) { o.SetPosition(v); });
}

Tween Tweens::LocalMove(GameObject* target, Vec3 to, float duration) {
    return VecTween(
        target, to, duration, "local move", [](GameObject& o) { return o.LocalPosition(); },
        [](GameObject& o, Vec3 v) { o.SetLocalPosition(v); });
}

Tween Tweens::LocalScale(GameObject* target, Vec3 to, float duration) {
    return VecTween(
        target, to, duration, "scale", [](GameObject& o) { return o.LocalScale(); },
        [](GameObject& o, Vec3 v) { o.SetLocalScale(v); });
}

Tween Tweens::LocalRotateZ(GameObject* target, float degrees, float duration, RotateMode mode) {
    return AngleTween(
        target, degrees, duration, mode, [](GameObject& o) { return o.LocalRotationZ(); },
        [](GameObject& o, float d) { o.SetLocalRotationZ(d); });
}

Tween Tweens::RotateZ(GameObject* target, float degrees, float duration, RotateMode mode) {
    return AngleTween(
        target, degrees, duration, mode, [](GameObject& o) { return o.RotationZ(); },
        [](GameObject& o, float d) { o.SetRotationZ(d); });
}

Tween Tweens::ColorTo(Component* target, Color to, float duration) {
    return ColorTween(target, duration, [to](Color) { return to; }, "colour");
}

Tween Tweens::Fade(Component* target, float alpha, float duration) {
    return ColorTween(
        target, duration,
        [alpha](Color c) {
            c.a = alpha;
            return c;
        },
        "fade");
}

// Has no target object. With an empty setter nothing is written, yet the tween still runs its full
// duration and calls onComplete, so it can serve as a timer.
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> setter) {
    auto tw = std::make_shared<detail::Tweener>();
    tw->duration = std::max(0.0f, duration);
    tw->valueSetter = std::move(setter);
    tw->valueFrom = from;
    tw->valueTo = to;
    return Register(tw);
}

Tween Tweens::PunchScale(GameObject* target, Vec3 punch, float duration, int vibrato, float elasticity) {
    auto tw = NewTweener(target, duration, "punch scale");
    if (!tw) return {};
    // Linear by default, so p is plain progress. The shape comes from the sine and the fade-out
    // below.
    tw->ease = Ease::Linear;
    auto start = std::make_shared<Vec3>();
    detail::Tweener* raw = tw.get();
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    vibrato = std::max(1, vibrato);
    tw->begin = [raw, start] {
        if (GameObject* obj = raw->target.Get()) *start = obj->LocalScale();
    };
    tw->apply = [raw, start, punch, vibrato, elasticity](float p) {
        GameObject* obj = raw->target.Get();
        if (!obj) return;
        // vibrato is the number of half waves, and negative ones are scaled by elasticity. With
        // vibrato 4 and elasticity 0.5, p = 0.125 gives 0.875 of the punch and p = 0.375 gives
        // -0.3125.
        float s = std::sin(kPi * static_cast<float>(vibrato) * p);
        if (s < 0.0f) s *= elasticity;
        // Exactly 0 at the end, so rounding in the sine leaves no offset from the starting scale.
        float amount = p >= 1.0f ? 0.0f : s * (1.0f - p);
        obj->SetLocalScale(*start + punch * amount);
    };
    return Register(tw);
}

// The empty sequence is registered at once, but Advance does not start it in the frame that made
// it. It should be filled before then, as changes after the start are refused.
Sequence Tweens::NewSequence() {
    auto seq = std::make_shared<detail::SequenceCore>();
    Engine::Instance().TweenRunner().Add(seq);
    return Sequence(seq);
}

int Tweens::Kill(GameObject* target, bool complete) { return Engine::Instance().TweenRunner().KillTarget(target, complete); }
int Tweens::KillAll(bool complete) { return Engine::Instance().TweenRunner().KillAll(complete); }
size_t Tweens::ActiveCount() { return Engine::Instance().TweenRunner().ActiveCount(); }

}  // namespace engine
