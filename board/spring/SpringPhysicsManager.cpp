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

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// One leg that moves the bubble's local position from `from` to `to`.
engine::Tween PositionLeg(const engine::WeakRef<Bubble>& bubble, Vec3 from, Vec3 to, float time, Ease ease) {
    return Tweens::Value(0.0f, 1.0f, time,
                         [bubble, from, to](float t) {
                             if (Bubble* b = bubble.Get()) SpringPhysicsManager::SetBubblePosition(*b, Lerp(from, to, t));
                         })
        .SetEase(ease);
}

// One leg of the scale sequence: from the scale the bubble has when the leg
// starts to `to`.
engine::Tween ScaleLeg(const engine::WeakRef<Bubble>& bubble, Vec3 to, float time) {
    auto from = std::make_shared<Vec3>();
    auto started = std::make_shared<bool>(false);
    return Tweens::Value(0.0f, 1.0f, time, [bubble, to, from, started](float t) {
        Bubble* b = bubble.Get();
        if (!b) return;
        if (!*started) {
            *started = true;
            *from = b->GetGameObject()->LocalScale();
        }
        SpringPhysicsManager::SetBubbleScale(*b, Lerp(*from, to, t));
    });
}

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

    engine::Sequence position = Tweens::NewSequence();
    engine::Sequence scale = Tweens::NewSequence();
    TweenCount += 1;
    const double key = TweenCount;

    const float pushX = force.x > 0 ? std::min(force.x, kPushLimit) : std::max(force.x, -kPushLimit);
    const float pushY = force.y > 0 ? std::min(force.y, kPushLimit) : std::max(force.y, -kPushLimit);
    Data_SpringPhysics data;
    data.mBubble = bubble->Self();
    data.InputForce = {pushX, pushY};
    data.ElasticTime = elasticTime;
    data.TweenSequence_Position = position;
    data.TweenSequence_Scale = scale;
    animationList[key] = data;

    engine::GameObject* obj = bubble->GetGameObject();
    const engine::WeakRef<Bubble> weak = bubble->Self();
    const Vec3 push{pushX, pushY, force.z};
    const Vec3 start = obj->LocalPosition();
    const Vec3 cell = GameUtils::GetPosXY(bubble->PosX, bubble->PosY);

    if (delay > 0) position.AppendInterval(delay);
    position.Append(PositionLeg(weak, start, start + push, elasticTime, Ease::OutCubic));
    position.Append(PositionLeg(weak, start + push, cell, elasticTime, Ease::InCubic));
    position.Append(PositionLeg(weak, cell, start - push * 0.5f, elasticTime, Ease::OutCubic));
    position.Append(PositionLeg(weak, start - push * 0.5f, cell, elasticTime, Ease::InCubic));
    position.SetLink(obj);
    std::weak_ptr<SpringPhysicsManager*> self = self_;
    position.OnComplete([self, key] {
        if (auto alive = self.lock(); alive && *alive) (*alive)->StopPreviousTween(key);
    });
    bubble->collisionTween_position = position;

    const float r = bubbleOriginalScale.x;
    const Vec3 rest = bubbleOriginalScale;
    if (delay > 0) scale.AppendInterval(delay);
    scale.Append(ScaleLeg(weak, {r - forcePower * 0.1f, r - forcePower * 0.1f, 1.0f}, elasticTime));
    scale.Append(ScaleLeg(weak, rest, elasticTime));
    scale.Append(ScaleLeg(weak, {r - forcePower * 0.05f, r - forcePower * 0.05f, 1.0f}, elasticTime));
    scale.Append(ScaleLeg(weak, rest, elasticTime));
    scale.SetEase(Ease::OutCubic);
    scale.SetLink(obj);
    bubble->collisionTween_scale = scale;

    const int generation = ++*collisionGeneration_;
    engine::Routine clear = ClearCollisioning(collisionGeneration_, generation);
    if (auto host = Voxtel::Manager::Get<Voxtel::Util::ICoroutineManager>())
        host->Coroutine(std::move(clear));
    else if (engine::Engine::HasInstance())
        engine::Engine::Instance().StartRoutine(std::move(clear));
    return key;
}

engine::Routine SpringPhysicsManager::ClearCollisioning(std::weak_ptr<int> generation, int expected) {
    co_await engine::WaitSeconds(kCollisioningTime);
    auto current = generation.lock();
    // A newer spring started meanwhile clears the flag half a second after
    // itself; a manager that is gone leaves nothing running.
    if (current && *current != expected) co_return;
    GamePlayDatas::isCollisioning = false;
}

void SpringPhysicsManager::StopPreviousTween(double key) {
    auto it = animationList.find(key);
    if (it == animationList.end()) return;
    if (Bubble* b = it->second.mBubble.Get()) {
        b->collisionTween_position = engine::Sequence{};
        b->collisionTween_scale = engine::Sequence{};
        if (b->PosX != -1 && b->PosY != -1) {
            SetBubblePosition(*b, GameUtils::GetPosXY(b->PosX, b->PosY));
            if (!b->isTornading) SetBubbleScale(*b, bubbleOriginalScale);
        }
    }
    animationList.erase(it);
}

}  // namespace FZ2
