#pragma once
// The reward flight of the world map: a few heart, honey or token icons
// burst from a start point, swell and fly to their counter in the top bar,
// flash there, and call back whoever granted the reward on the first
// arrival. Icons leave 0.2 s apart.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace FZ2 {

class WorldMapEffectManager : public engine::Component {
public:
    enum class EffectType { EffectType_Heart = 0, EffectType_Honey = 1, EffectType_Token = 2 };

    engine::ObjectRef effectRoot;
    std::vector<engine::ObjectRef> heartEffect, heartEffectStart, heartEffectEnd;
    std::vector<engine::ObjectRef> honeyEffect, honeyEffectStart, honeyEffectEnd;
    std::vector<engine::ObjectRef> tokenEffect, tokenEffectStart, tokenEffectEnd;
    engine::ObjectRef heartEnd, honeyEnd, tokenEnd;

    // Flies `count` icons of `type` (at most the kind's icon count) from
    // `startPos` (in the effect root's space) to their counter.
    void CreateUIEffect(engine::Vec3 startPos, EffectType type, int count, std::function<void()> eventEndAction);

    // Icons that are flying now.
    int IconsInFlight() const { return inFlight_; }

private:
    struct Set {
        std::vector<engine::ObjectRef>* icons = nullptr;
        std::vector<engine::ObjectRef>* starts = nullptr;
        std::vector<engine::ObjectRef>* ends = nullptr;
        engine::ObjectRef target;
    };
    Set SetOf(EffectType type);
    static engine::Routine Fly(engine::WeakRef<WorldMapEffectManager> self, EffectType type, int count);
    static engine::Routine Arrive(engine::WeakRef<WorldMapEffectManager> self, EffectType type, size_t index);

    std::function<void()> onEventEndAction_;
    EffectType effectType_ = EffectType::EffectType_Heart;
    int inFlight_ = 0;
};

}  // namespace FZ2
