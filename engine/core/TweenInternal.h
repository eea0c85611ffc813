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

class TweenCore;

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

private:
    Engine& engine_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::vector<std::shared_ptr<TweenCore>> added_;
    bool advancing_ = false;
};

}  // namespace engine::detail
