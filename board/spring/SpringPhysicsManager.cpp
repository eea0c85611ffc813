#include "board/spring/SpringPhysicsManager.h"

#include <algorithm>

#include "app/registry/Manager.h"
#include "app/routines/CoroutineManager.h"
#include "board/bubble/Bubble.h"
#include "board/core/GamePlayDatas.h"
#include "board/core/GameUtils.h"
#include "engine/core/Engine.h"

namespace FZ2 {

using engine::Ease;
using engine::Tweens;
using engine::Vec3;

namespace {

// One spring, driven by a single value from 0 to 1 over delay + 4 legs: the
// position legs (out-cubic, in-cubic, out-cubic, in-cubic) and the scale
// legs (the default ease of the tween library, on a timeline that is eased
// out-cubic as a whole) are worked out from the elapsed time. It also holds
// what the spring's end needs, so that the tween's callbacks carry one
// pointer.
struct SpringPath {
    engine::WeakRef<Bubble> bubble;
    Bubble* bubbleObject = nullptr;  // read only while `bubble` is alive
    float delay = 0;
    float leg = 0.1f;
    // The progress applied last: a frame that does not move the spring on
    // (time standing still) leaves the bubble untouched.
    float applied = -1.0f;
    Vec3 position[5];  // start, start + push, cell, start - push / 2, cell
    Vec3 scale[5];     // the scale at the start, then the four legs' targets
    // Worked out once by Prepare: the whole length and each leg's way, so
    // that a leg at e is from + step * e.
    float total = 0;
    Vec3 positionStep[4];
    Vec3 scaleStep[4];
    std::weak_ptr<SpringPhysicsManager*> manager;
    double key = 0;

    void Prepare() {
        total = delay + 4 * leg;
        for (int i = 0; i < 4; ++i) {
            positionStep[i] = position[i + 1] - position[i];
            scaleStep[i] = scale[i + 1] - scale[i];
        }
    }

    void Apply(float progress) {
        if (progress == applied) return;
        applied = progress;
        if (!bubble.IsAlive() || leg <= 0) return;
        Bubble& b = *bubbleObject;
        const float elapsed = progress * total;
        if (elapsed >= delay) {
            float k = std::min((elapsed - delay) / leg, 4.0f);
            const int i = std::min(static_cast<int>(k), 3);
            const float u = k - static_cast<float>(i);
            const engine::Ease ease = (i % 2 == 0) ? engine::Ease::OutCubic : engine::Ease::InCubic;
            SpringPhysicsManager::SetBubblePosition(b, position[i] + positionStep[i] * engine::EaseValue(ease, u));
        }
        const float scaled = engine::EaseValue(engine::Ease::OutCubic, progress) * total;
        if (scaled >= delay) {
            float k = std::min((scaled - delay) / leg, 4.0f);
            const int i = std::min(static_cast<int>(k), 3);
            const float u = k - static_cast<float>(i);
            SpringPhysicsManager::SetBubbleScale(b, scale[i] + scaleStep[i] * engine::EaseValue(engine::Ease::OutQuad, u));
        }
    }

    void End() const {
        if (auto alive = manager.lock(); alive && *alive) (*alive)->StopPreviousTween(key);
    }
};

}  // namespace

SpringPhysicsManager::~SpringPhysicsManager() { *self_ = nullptr; }

void SpringPhysicsManager::SetBubblePosition(Bubble& bubble, Vec3 position) {
    if (bubble.isDroping) return;
    bubble.GetGameObject()->SetLocalPosition(position);
}

void SpringPhysicsManager::SetBubbleScale(Bubble& bubble, Vec3 scale) {
    if (bubble.isDroping) return;
    bubble.GetGameObject()->SetLocalScale(scale);
}

double SpringPhysicsManager::AddForce(double tweenCount, Bubble* bubble, Vec3 force, float forcePower, float delay,
                                      float elasticTime, int elasticCount, bool isSelf) {
    (void)tweenCount;
    (void)elasticCount;
    (void)isSelf;
    if (!bubble) return 0;
    GamePlayDatas::isCollisioning = true;
    if (landings_ == 0 || !landingSwept_) {
        ForgetEndedSprings();
        landingSwept_ = landings_ > 0;
    }

    TweenCount += 1;
    const double key = TweenCount;
    const float pushX = force.x > 0 ? std::min(force.x, kPushLimit) : std::max(force.x, -kPushLimit);
    const float pushY = force.y > 0 ? std::min(force.y, kPushLimit) : std::max(force.y, -kPushLimit);

    engine::GameObject* obj = bubble->GetGameObject();
    auto path = std::make_shared<SpringPath>();
    path->bubble = bubble->Self();
    path->bubbleObject = bubble;
    path->delay = std::max(0.0f, delay);
    path->leg = elasticTime;
    path->manager = self_;
    path->key = key;
    const Vec3 push{pushX, pushY, force.z};
    const Vec3 start = obj->LocalPosition();
    const Vec3 cell = GameUtils::GetPosXY(bubble->PosX, bubble->PosY);
    path->position[0] = start;
    path->position[1] = start + push;
    path->position[2] = cell;
    path->position[3] = start - push * 0.5f;
    path->position[4] = cell;
    const float r = bubbleOriginalScale.x;
    path->scale[0] = obj->LocalScale();
    path->scale[1] = {r - forcePower * 0.1f, r - forcePower * 0.1f, 1.0f};
    path->scale[2] = bubbleOriginalScale;
    path->scale[3] = {r - forcePower * 0.05f, r - forcePower * 0.05f, 1.0f};
    path->scale[4] = bubbleOriginalScale;
    path->Prepare();

    // The position and the scale run on one tween, tied to the bubble and
    // held in both of the bubble's spring handles: killing either stops the
    // spring. The tween's setter owns the path; its completion, which only
    // the same tween calls, reaches the path through a plain pointer.
    SpringPath* owned = path.get();
    engine::Tween spring = Tweens::Value(0.0f, 1.0f, path->total, [path](float v) { path->Apply(v); })
                               .SetEase(Ease::Linear)
                               .SetLink(obj)
                               .OnComplete([owned] { owned->End(); });
    bubble->collisionTween_position = spring;
    bubble->collisionTween_scale = spring;

    Data_SpringPhysics& data = animationList[key];
    data.mBubble = path->bubble;
    data.InputForce = {pushX, pushY};
    data.ElasticTime = elasticTime;
    data.TweenSequence_Position = spring;
    data.TweenSequence_Scale = spring;

    // isCollisioning ends half a second after the last spring started: one
    // clearing routine runs at a time and waits on while springs keep
    // starting.
    const double now = engine::Engine::HasInstance() ? engine::Engine::Instance().GetTime().TimeSinceStart() : 0.0;
    *collisionUntil_ = now + kCollisioningTime;
    if (!clearingRunning_ || !*clearingRunning_) {
        clearingRunning_ = std::make_shared<bool>(true);
        engine::Routine clear = ClearCollisioning(collisionUntil_, clearingRunning_);
        if (auto host = Voxtel::Manager::Get<Voxtel::Util::ICoroutineManager>())
            host->Coroutine(std::move(clear));
        else if (engine::Engine::HasInstance())
            engine::Engine::Instance().StartRoutine(std::move(clear));
    }
    return key;
}

engine::Routine SpringPhysicsManager::ClearCollisioning(std::shared_ptr<double> until, std::shared_ptr<bool> running) {
    for (;;) {
        const double now = engine::Engine::Instance().GetTime().TimeSinceStart();
        if (now + 1e-6 >= *until) break;
        co_await engine::WaitSeconds(*until - now);
    }
    GamePlayDatas::isCollisioning = false;
    *running = false;
}

void SpringPhysicsManager::ForgetEndedSprings() {
    // A spring whose bubble popped, fell or went back to the pool was
    // stopped without its end; its record goes here instead of staying for
    // the rest of the scene.
    std::erase_if(animationList, [](const auto& entry) {
        const Data_SpringPhysics& data = entry.second;
        return !data.mBubble || !data.TweenSequence_Position.IsActive();
    });
}

void SpringPhysicsManager::StopPreviousTween(double key) {
    auto it = animationList.find(key);
    if (it == animationList.end()) return;
    if (Bubble* b = it->second.mBubble.Get()) {
        b->collisionTween_position = engine::Tween{};
        b->collisionTween_scale = engine::Tween{};
        if (b->PosX != -1 && b->PosY != -1) {
            SetBubblePosition(*b, GameUtils::GetPosXY(b->PosX, b->PosY));
            if (!b->isTornading) SetBubbleScale(*b, bubbleOriginalScale);
        }
    }
    animationList.erase(it);
}

}  // namespace FZ2
