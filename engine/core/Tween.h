#pragma once
// Tweens: values driven over time with an ease (moves, scales, rotations,
// colours, plain values) and sequences of them.
//
//   Tweens::LocalMove(bubble, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::LocalScale(icon, 1.2f, 0.1f)).Append(Tweens::LocalScale(icon, 1.0f, 0.1f));
//   s.SetLoops(-1, LoopType::Yoyo);
//
// Rules:
// - A tween plays from its creation. It first advances in the tween pass of
//   the frame after the one it was made in (so its creation frame shows the
//   start values), by that frame's delta. Scaled time unless SetUnscaled().
// - Start values are read from the target when the tween starts (after its
//   delay), not when it is made; a restart loop rewinds to those values.
// - The default ease of a tween is Ease::OutQuad; a sequence's own ease
//   (applied to its whole timeline) defaults to Ease::Linear.
// - Loops: SetLoops(count) with -1 for forever; Restart jumps back to the
//   start values, Yoyo plays back and forth. OnComplete fires once after the
//   last loop (never for endless loops unless killed with complete).
// - Kill(false) stops where it is; Kill(true) jumps to the end values
//   (legs of a sequence too), fires OnComplete and stops.
// - A tween whose target object is destroyed, deactivated or returned to its
//   pool ends at once, silently (no callbacks, the target is not touched).
//   SetLink(object) ties a target-less tween (Value, a sequence) the same way.
// - A tween added to a sequence is played by the sequence (its own delay
//   counts as a leading gap, its loops must be finite); add it in the frame
//   it was made.
// - Callbacks run in the tween pass (after Update); they may create and kill
//   tweens freely.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
};

// The eased value of t in [0, 1] (t is clamped). Back uses the overshoot
// 1.70158; elastic uses amplitude 1 and period 0.3 (0.45 for in-out).
// Inline, so that a caller with a fixed ease (a spring's legs, every frame)
// gets only its own formula.
inline float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float c1 = 1.70158f;
    constexpr float c2 = c1 * 1.525f;
    constexpr float c3 = c1 + 1.0f;
    constexpr float c4 = 2.0f * kPi / 3.0f;    // period 0.3
    constexpr float c5 = 2.0f * kPi / 4.5f;    // period 0.45
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
                            : (std::sqrt(std::max(0.0f, 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f))) + 1.0f) / 2.0f;
        case Ease::InElastic:
            if (t <= 0.0f || t >= 1.0f) return t;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
        case Ease::OutElastic:
            if (t <= 0.0f || t >= 1.0f) return t;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        case Ease::InOutElastic:
            if (t <= 0.0f || t >= 1.0f) return t;
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f + 1.0f;
    }
    return t;
}

enum class LoopType { Restart, Yoyo };

// Absolute rotations take the shorter way round to the target angle;
// relative ones add the given degrees (may turn beyond 360).
enum class RotateMode { Absolute, Relative };

namespace detail {
class TweenCore;
class TweenManager;
}  // namespace detail

// Handle of a tween (or sequence). Copies refer to the same tween; a handle
// of a finished or killed tween reads inactive and its setters do nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count: total plays (1 = once); -1 = forever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is start + the given value (moves, scales, rotations).
    Tween& SetRelative(bool relative = true);
    // Follow unscaled time instead of scaled time.
    Tween& SetUnscaled(bool unscaled = true);
    // Also end when this object is destroyed, deactivated or despawned.
    Tween& SetLink(GameObject* object);
    Tween& OnComplete(std::function<void()> callback);
    // After every advance (with the tween's eased progress applied).
    Tween& OnUpdate(std::function<void()> callback);

    void Kill(bool complete = false);
    // Kill(true).
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    // Not finished and not killed.
    bool IsActive() const;
    bool IsPlaying() const;
    // Finished all its loops (not by a kill without complete).
    bool IsComplete() const;
    // One loop's length including nothing of the delay.
    float Duration() const;
    // Seconds played of the current loop.
    float Elapsed() const;
    explicit operator bool() const { return IsActive(); }

    const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens, gaps and callbacks.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    // At the current end of the sequence.
    Sequence& Append(const Tween& tween);
    // At the start of the last appended/inserted tween (plays alongside it).
    Sequence& Join(const Tween& tween);
    // At an absolute time of the sequence.
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything already in the sequence later.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // Setters again, returning Sequence& for chaining.
    Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart) { Tween::SetLoops(count, type); return *this; }
    Sequence& SetUnscaled(bool unscaled = true) { Tween::SetUnscaled(unscaled); return *this; }
    Sequence& SetLink(GameObject* object) { Tween::SetLink(object); return *this; }
    Sequence& OnComplete(std::function<void()> callback) { Tween::OnComplete(std::move(callback)); return *this; }
};

// Makers of tweens on the running engine.
class Tweens {
public:
    static Tween Move(GameObject* target, Vec3 to, float duration);
    static Tween LocalMove(GameObject* target, Vec3 to, float duration);
    static Tween LocalScale(GameObject* target, Vec3 to, float duration);
    static Tween LocalScale(GameObject* target, float uniform, float duration) {
        return LocalScale(target, Vec3{uniform, uniform, uniform}, duration);
    }
    // Local z rotation to `degrees` (Absolute, shortest way) or by `degrees`.
    static Tween LocalRotateZ(GameObject* target, float degrees, float duration,
                              RotateMode mode = RotateMode::Absolute);
    // World z rotation to / by `degrees` (rotation about the world z axis).
    static Tween RotateZ(GameObject* target, float degrees, float duration,
                         RotateMode mode = RotateMode::Absolute);
    // Colour and alpha of a component implementing IColored (an error line
    // and an inactive tween otherwise).
    static Tween ColorTo(Component* target, Color to, float duration);
    static Tween Fade(Component* target, float alpha, float duration);
    // Counts a value from `from` to `to`, handing each step to `setter`.
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
    // Shakes the scale by `punch` and settles back on the start scale:
    // start + punch * sin(pi * vibrato * t) * (1 - t), the swing to the
    // opposite side scaled by elasticity (0 to 1). Ease Linear by default.
    static Tween PunchScale(GameObject* target, Vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Sequence NewSequence();

    // Kills every tween targeting the object; returns how many.
    static int Kill(GameObject* target, bool complete = false);
    static int KillAll(bool complete = false);
    // Tweens playing on their own (not as legs of sequences).
    static size_t ActiveCount();
};

}  // namespace engine
