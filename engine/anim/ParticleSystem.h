#pragma once
// A small particle effect: quads (sprite renderers on child objects named
// "Particle") that fly out from the object, fall with gravity, shrink or
// grow and fade over their lifetime.
//
//   auto* sparks = effect->AddComponent<engine::ParticleSystem>();
//   auto& s = sparks->Edit();
//   s.duration = 1.0f; s.loop = true; s.burstCount = 6; s.emissionRate = 8;
//   s.spriteName = "Eff_Star";  // empty: a plain square tinted startColor
//
// Playing. Play() starts a cycle of Duration seconds: a burst at its start,
// then EmissionRate particles a second. A looping system starts the next
// cycle when one ends; otherwise emission stops and the system keeps
// playing until its last particle has died, then raises OnFinished.
// Stop() stops emitting at once and IsPlaying() turns false; the particles
// out finish their lives unless Stop(true) clears them. With PlayOnEnable
// (the default) the system plays whenever its object is shown, and a
// hidden object's particles are cleared, so showing an effect object
// replays it. Particles spawn in the frame's Update, with the settings of
// that moment.
//
// Time is scaled frame time unless UseUnscaledTime; particles move in the
// object's local space (they follow the emitter). Draws with the
// renderer's SpriteRenderer at the settings' sorting order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace engine {

class SpriteRenderer;
class Sprite;

class ParticleSystem : public Component {
public:
    struct Settings {
        float duration = 1.0f;        // seconds per emission cycle
        bool loop = false;
        bool playOnEnable = true;
        bool useUnscaledTime = false;
        int burstCount = 5;           // particles at the start of each cycle
        float emissionRate = 0.0f;    // further particles a second
        int maxParticles = 32;        // alive at once
        float startLifetime = 0.6f;   // seconds
        float startSpeed = 1.5f;      // units a second
        float startSize = 0.2f;       // quad side, local units
        float endSizeFactor = 1.0f;   // size at the end of life, times startSize
        Color startColor = Color::White();
        bool fadeOut = true;          // alpha to 0 over the lifetime
        float directionDegrees = 90;  // emission direction (90: up)
        float spreadDegrees = 360;    // cone around it (360: every direction)
        Vec2 gravity{};               // units a second squared, local space
        std::string spriteName;       // empty: a plain square
        int sortingOrder = 0;
    };

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.0f;
        WeakRef<SpriteRenderer> renderer;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    const Settings& GetSettings() const { return settings_; }
    Settings& Edit() { return settings_; }
    void SetSettings(const Settings& settings) { settings_ = settings; }
    void SetSeed(uint64_t seed) { random_.Seed(seed); }

    // Starts playing (nothing when it already plays).
    void Play();
    // Stops emitting; `clear` also removes the particles out.
    void Stop(bool clear = false);
    // Removes every particle (playing goes on).
    void Clear();
    // Spawns `count` particles now (within MaxParticles).
    void Emit(int count);
    // Moves the system on by `seconds` (Update calls it with the frame time).
    void Simulate(float seconds);

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    // Playing, or particles still out.
    bool IsAlive() const { return playing_ || ParticleCount() > 0; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Seconds into the current cycle.
    float CycleTime() const { return cycleTime_; }

    Event<>& OnFinished() { return onFinished_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Spawn();
    void Kill(size_t index);
    void Show(Particle& p);
    std::shared_ptr<Sprite> ParticleSprite() const;

    Settings settings_;
    Random random_;
    std::vector<Particle> particles_;
    std::vector<ObjectRef> spare_;  // hidden particle objects for reuse
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    Event<> onFinished_;
};

}  // namespace engine
