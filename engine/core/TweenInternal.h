#pragma once
// Engine-internal tween machinery (see Tween.h for the rules).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Tween.h"

namespace engine {
class Engine;
}

namespace engine::detail {

class TweenManager;

// One tween or sequence. Position is measured from the end of the delay
// over all loops; "t" is the time inside one loop after the yoyo mapping.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    // ---- settings
    Ease ease = Ease::OutQuad;
    double delay = 0.0;
    int loops = 1;  // -1 forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    ObjectRef link;
    GameObject* linkObject = nullptr;  // read only while `link` is alive
    uint64_t linkEpoch = 0;
    bool hasLink = false;
    // The object a tween of a transform or a colour works on.
    ObjectRef target;
    GameObject* targetObject = nullptr;  // read only while `target` is alive
    uint64_t targetEpoch = 0;
    bool hasTarget = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // ---- state
    int64_t createdFrame = 0;
    bool killed = false;
    bool finished = false;  // played all its loops
    bool paused = false;
    bool nested = false;
    std::weak_ptr<TweenCore> parent;  // the sequence playing it
    bool started = false;   // start values captured
    bool busy = false;      // being advanced (callbacks may run)
    bool completeRequested = false;  // Kill(true) from inside its own advance
    double delayElapsed = 0.0;
    double position = 0.0;
    int loopIndex = 0;
    // As a sequence leg: last position applied (delay included) and
    // whether its completion already fired.
    double legLast = -1.0;
    bool legCompleted = false;

    virtual double LoopDuration() const = 0;
    // Target (and link) still there and not deactivated since creation.
    bool TargetValid() const {
        return (!hasTarget || StillValid(target, targetObject, targetEpoch)) &&
               (!hasLink || StillValid(link, linkObject, linkEpoch));
    }
    const GameObject* TargetObject() const { return hasTarget ? target.Get() : nullptr; }
    // Reads the start values.
    virtual void Begin() { started = true; }
    // Applies the state at time t (0..LoopDuration) of a loop.
    virtual void Render(double t, bool restartJump) = 0;
    // Restart loops: back to the start of the loop without side effects.
    virtual void Rewind() {}

    double TotalDuration() const;  // infinite loops: a large number
    bool Finite() const { return loops >= 0; }
    // Moves to `newPosition` (clamped to the total); passes loop ends on
    // the way so sequences see them.
    void SeekTo(double newPosition);
    // As a leg of a sequence: p includes the leg's own delay.
    void SeekAsLeg(double p);
    double LegLength() const { return delay + TotalDuration(); }
    // Plays to the end (or the end of the current loop when endless).
    void JumpToEnd();

protected:
    // `object` is the handle's target, kept beside it so that the check
    // (every tween, every frame) needs no lock of the handle: while the
    // handle is alive the object is.
    static bool StillValid(const ObjectRef& ref, const GameObject* object, uint64_t epoch) {
        return ref.IsAlive() && !object->IsDestroyed() && object->ActivationEpoch() == epoch;
    }
    void RenderLoop(int index, double local, bool restartJump);
    void RenderLoop(int index, double local, double loopDuration, bool restartJump);
};

class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    void Add(const std::shared_ptr<TweenCore>& tween);
    // The tween pass of a frame.
    void Advance();
    // Kills everything silently (engine teardown).
    void Clear();
    int KillTarget(const GameObject* target, bool complete);
    int KillAll(bool complete);
    size_t ActiveCount() const;
    Engine& GetEngine() const { return engine_; }
    // Kill with the completion rules of Tween::Kill.
    static void Kill(TweenCore& core, bool complete);

private:
    Engine& engine_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    bool advancing_ = false;
};

}  // namespace engine::detail
