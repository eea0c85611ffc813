#pragma once
// SpringPhysicsManager: the wobble of the grid when a shot lands.
//
// The landing (BubbleRoad) pushes every plain-colour bubble of the grid away
// from the landing point; each pushed bubble springs out, back past its
// cell and settles, while its scale squashes and recovers. One spring is two
// tween sequences on the bubble (position and scale), kept in
// Bubble::collisionTween_position / collisionTween_scale and in the table
// `animationList` under a key that grows by one for every spring (keys are
// never reused while the manager lives).
//
// Position legs (each `elasticTime` long): wait `delay`; to start + push
// (out-cubic); to the cell (in-cubic); to start - push / 2 (out-cubic); to
// the cell (in-cubic); then the spring ends (StopPreviousTween). The push
// is clamped to [-0.1, 0.1] in x and y. Scale legs (the timeline eased
// out-cubic as a whole, legs at the tween library's default ease): wait
// `delay`; to 0.65 - f * 0.1; to 0.65; to 0.65 - f * 0.05; to 0.65 (x and
// y; z stays 1). Both run on one linear value tween tied to the bubble (a
// landing starts dozens of springs), held in both of the bubble's handles.
//
// Every leg writes through SetBubblePosition / SetBubbleScale, which leave a
// falling bubble alone; a spring whose bubble left the grid (popped,
// dropped) does not put it back at a cell when it ends. Starting a spring
// never stops an earlier one on the same bubble.
//
// GamePlayDatas::isCollisioning is set while springs are started and
// cleared 0.5 s after the last start by one routine on the routine host
// (when there is no host, on the engine's own).
//
// A plain service: declared in the play scene's registry (slot
// SpringPhysicsManager) under its own class. Main thread only.
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"

namespace FZ2 {

class Bubble;

struct Data_SpringPhysics {
    engine::WeakRef<Bubble> mBubble;
    engine::Vec2 InputForce;  // the push after clamping
    float ElasticTime = 0.1f;
    engine::Tween TweenSequence_Position;
    engine::Tween TweenSequence_Scale;
};

class SpringPhysicsManager {
public:
    static constexpr float kPushLimit = 0.1f;
    static constexpr float kCollisioningTime = 0.5f;

    SpringPhysicsManager() = default;
    ~SpringPhysicsManager();
    SpringPhysicsManager(const SpringPhysicsManager&) = delete;
    SpringPhysicsManager& operator=(const SpringPhysicsManager&) = delete;

    // The springs started and not finished yet (springs stopped by a pop, a
    // fall or the pool are dropped when the next spring starts).
    std::map<double, Data_SpringPhysics> animationList;
    // The last key issued.
    double TweenCount = 0;
    engine::Vec3 bubbleOriginalScale{0.65f, 0.65f, 1.0f};

    // Starts one bubble's spring. `tweenCount`, `elasticCount` and `isSelf`
    // are what the landing hands over; they do not change the spring.
    // Returns the spring's key (0 when no bubble was given).
    double AddForce(double tweenCount, Bubble* bubble, engine::Vec3 force, float forcePower, float delay,
                    float elasticTime, int elasticCount = 2, bool isSelf = true);
    // Ends the spring of `key`: its bubble forgets both sequences and, while
    // it still has a cell, goes back to the cell's position with the resting
    // scale (not while a tornado swallows it). Unknown keys are ignored.
    void StopPreviousTween(double key);

    // The local position / scale of the bubble, except while it falls.
    static void SetBubblePosition(Bubble& bubble, engine::Vec3 position);
    static void SetBubbleScale(Bubble& bubble, engine::Vec3 scale);

    // Drops the records of springs that ended without their end step.
    void ForgetEndedSprings();

    // The springs of one landing: while it lives, only its first AddForce
    // drops the records of ended springs, since nothing between the starts
    // of one landing ends a spring (the table ends up as with a sweep at
    // every start).
    class Landing {
    public:
        explicit Landing(SpringPhysicsManager& manager) : manager_(manager) {
            if (manager_.landings_++ == 0) manager_.landingSwept_ = false;
        }
        ~Landing() { --manager_.landings_; }
        Landing(const Landing&) = delete;
        Landing& operator=(const Landing&) = delete;

    private:
        SpringPhysicsManager& manager_;
    };

private:
    static engine::Routine ClearCollisioning(std::shared_ptr<double> until, std::shared_ptr<bool> running);

    // When isCollisioning ends (0.5 s after the last spring started), and
    // whether a routine is waiting for that.
    std::shared_ptr<double> collisionUntil_ = std::make_shared<double>(0.0);
    std::shared_ptr<bool> clearingRunning_;
    // Landings under way (see Landing), and whether the current one has
    // swept the table.
    int landings_ = 0;
    bool landingSwept_ = false;
    // Lets the springs' callbacks outlive the manager safely.
    std::shared_ptr<SpringPhysicsManager*> self_ = std::make_shared<SpringPhysicsManager*>(this);
};

}  // namespace FZ2
