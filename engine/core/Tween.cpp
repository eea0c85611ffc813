#include "engine/core/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/TweenInternal.h"

namespace engine {
namespace detail {
class TweenCore {};

TweenManager::TweenManager(Engine& engine) : engine_(engine) {}
TweenManager::~TweenManager() = default;
void TweenManager::Add(const std::shared_ptr<TweenCore>& tween) { added_.push_back(tween); }
void TweenManager::Advance() {}
void TweenManager::Clear() {
    tweens_.clear();
    added_.clear();
}
int TweenManager::KillTarget(const GameObject*, bool) { return 0; }
int TweenManager::KillAll(bool) { return 0; }
size_t TweenManager::ActiveCount() const { return 0; }
}  // namespace detail

float EaseValue(Ease, float t) { return t; }

Tween& Tween::SetEase(Ease) { return *this; }
Tween& Tween::SetDelay(float) { return *this; }
Tween& Tween::SetLoops(int, LoopType) { return *this; }
Tween& Tween::SetRelative(bool) { return *this; }
Tween& Tween::SetUnscaled(bool) { return *this; }
Tween& Tween::SetLink(GameObject*) { return *this; }
Tween& Tween::OnComplete(std::function<void()>) { return *this; }
Tween& Tween::OnUpdate(std::function<void()>) { return *this; }
void Tween::Kill(bool) {}
void Tween::Pause() {}
void Tween::Play() {}
bool Tween::IsActive() const { return false; }
bool Tween::IsPlaying() const { return false; }
bool Tween::IsComplete() const { return false; }
float Tween::Duration() const { return 0; }
float Tween::Elapsed() const { return 0; }

Sequence& Sequence::Append(const Tween&) { return *this; }
Sequence& Sequence::Join(const Tween&) { return *this; }
Sequence& Sequence::Insert(float, const Tween&) { return *this; }
Sequence& Sequence::AppendInterval(float) { return *this; }
Sequence& Sequence::PrependInterval(float) { return *this; }
Sequence& Sequence::AppendCallback(std::function<void()>) { return *this; }
Sequence& Sequence::InsertCallback(float, std::function<void()>) { return *this; }

Tween Tweens::Move(GameObject*, Vec3, float) { return {}; }
Tween Tweens::LocalMove(GameObject*, Vec3, float) { return {}; }
Tween Tweens::LocalScale(GameObject*, Vec3, float) { return {}; }
Tween Tweens::LocalRotateZ(GameObject*, float, float, RotateMode) { return {}; }
Tween Tweens::RotateZ(GameObject*, float, float, RotateMode) { return {}; }
Tween Tweens::ColorTo(Component*, Color, float) { return {}; }
Tween Tweens::Fade(Component*, float, float) { return {}; }
Tween Tweens::Value(float, float, float, std::function<void(float)>) { return {}; }
Tween Tweens::PunchScale(GameObject*, Vec3, float, int, float) { return {}; }
Sequence Tweens::NewSequence() { return {}; }
int Tweens::Kill(GameObject*, bool) { return 0; }
int Tweens::KillAll(bool) { return 0; }
size_t Tweens::ActiveCount() { return 0; }

}  // namespace engine
