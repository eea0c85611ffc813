/*
 * Update feeds frame time to Simulate, which ages and moves the live particles, then emits new
 * ones, then checks whether the effect has ended. Play and Stop mostly set the flags and clocks
 * that Simulate reads, so a burst waits for the next step. Spawn and Kill pass child objects
 * through spare_, so a dead particle's object is hidden and reused. Speed, lifetime and start size
 * are fixed at spawn, while gravity, colour, fade and end size are read on each step and so also
 * affect particles already out.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {
// Gives a zero or negative duration a real length, so that each pass of the cycle loop in Simulate
// uses up time.
constexpr float kMinDuration = 0.01f;
// Bounds the work of one huge step: at the shortest cycle, 1000 cycles cover 10 s, and time beyond
// that is dropped.
constexpr int kMaxCyclesPerStep = 1000;
}  // namespace

ParticleSystem::ParticleSystem() : random_(static_cast<uint64_t>(Random::Shared().Range(0, INT_MAX))) {}

ParticleSystem::~ParticleSystem() = default;

std::shared_ptr<Sprite> ParticleSystem::ParticleSprite() const {
    if (!settings_.spriteName.empty()) return Sprites::Get(settings_.spriteName);
    // A plain white square, tinted by the particle's colour.
    static const std::shared_ptr<Sprite> square = [] {
        auto image = Image::Solid(8, 8, Color32{255, 255, 255, 255});
        return std::make_shared<Sprite>("ParticleQuad", image);
    }();
    return square;
}

void ParticleSystem::Play() {
    // Still true after emission has ended while the last particles fade, so a replay during that
    // tail needs Stop first.
    if (playing_) return;
    playing_ = emitting_ = burstDue_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = emitting_ = burstDue_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    while (!particles_.empty()) Kill(particles_.size() - 1);
}

void ParticleSystem::OnEnable() {
    if (!settings_.playOnEnable) return;
    // Stop also resets playing_, without which Play would return early.
    Stop(true);
    Play();
}

void ParticleSystem::OnDisable() {
    // The particles hide with the object; they are gone when it shows again.
    Stop(true);
}

void ParticleSystem::Update() {
    const Time& time = Time::Current();
    Simulate(settings_.useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

void ParticleSystem::Emit(int count) {
    // Negative when maxParticles was lowered below the number out; the loop then spawns none. With
    // a limit of 32 and 30 out, Emit(5) spawns 2.
    int room = std::max(0, settings_.maxParticles) - ParticleCount();
    for (int i = 0; i < std::min(count, room); ++i) Spawn();
}

void ParticleSystem::Spawn() {
    SpriteRenderer* renderer = nullptr;
    while (!spare_.empty() && !renderer) {
        GameObject* obj = spare_.back().Get();
        spare_.pop_back();
        // A spare may have been destroyed or moved to another parent since it was stored; such
        // entries are dropped and the search goes on.
        if (obj && !obj->IsDestroyed() && obj->Parent() == GetGameObject())
            renderer = obj->GetComponent<SpriteRenderer>();
    }
    if (!renderer) renderer = GetGameObject()->CreateChild("Particle")->AddComponent<SpriteRenderer>();
    renderer->SetSprite(ParticleSprite());
    renderer->SetSortingOrder(settings_.sortingOrder);
    renderer->SetEnabled(true);

    Particle p;
    float half = settings_.spreadDegrees * 0.5f;
    // A direction of 90 with a spread of 60 gives angles from 60 to 120.
    float angle = settings_.directionDegrees +
                  (settings_.spreadDegrees >= 360.0f ? random_.Range(0.0f, 360.0f)
                   : half > 0.0f                     ? random_.Range(-half, half)
                                                     : 0.0f);
    float speed = std::max(0.0f, settings_.startSpeed);
    p.velocity = Vec2{std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)} * speed;
    // The floor keeps Show from dividing by a zero lifetime.
    p.lifetime = std::max(0.01f, settings_.startLifetime);
    p.size = std::max(0.0f, settings_.startSize);
    p.renderer = renderer;
    particles_.push_back(p);
    // Replaces the size, colour and position that a reused object still has from its previous
    // particle.
    Show(particles_.back());
}

void ParticleSystem::Kill(size_t index) {
    if (SpriteRenderer* r = particles_[index].renderer.Get()) {
        GameObject* obj = r->GetGameObject();
        if (!obj->IsDestroyed()) {
            r->SetEnabled(false);
            spare_.emplace_back(obj);
        }
    }
    // Fills the gap with the last particle, so removal is cheap but order is not kept.
    particles_[index] = particles_.back();
    particles_.pop_back();
}

void ParticleSystem::Show(Particle& p) {
    SpriteRenderer* r = p.renderer.Get();
    if (!r) return;
    float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // Halfway through life with endSizeFactor 0.5, the side is 0.75 of the start size.
    float side = p.size * (1.0f + (settings_.endSizeFactor - 1.0f) * k);
    r->SetSize({side, side});
    Color c = settings_.startColor;
    if (settings_.fadeOut) c.a *= 1.0f - k;
    r->SetColor(c);
    r->GetGameObject()->SetLocalPosition(Vec3{p.position, 0.0f});
}

void ParticleSystem::Simulate(float seconds) {
    float dt = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;

    // Particles already out live on.
    for (size_t i = particles_.size(); i-- > 0;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The particle moved into slot i comes from the end, which this backward walk has
            // already stepped, so none is skipped or aged twice.
            Kill(i);
            continue;
        }
        p.velocity += settings_.gravity * dt;
        p.position += p.velocity * dt;
        Show(p);
    }

    if (playing_ && emitting_) {
        if (burstDue_) {
            burstDue_ = false;
            Emit(settings_.burstCount);
        }
        float duration = std::max(kMinDuration, settings_.duration);
        float remaining = dt;
        for (int cycles = 0; remaining > 0.0f && emitting_ && cycles < kMaxCyclesPerStep;) {
            // Splits a step at the cycle's end: with duration 1, cycleTime_ 0.9 and 0.3 s to go,
            // 0.1 s finishes this cycle and 0.2 s counts towards the next.
            float step = std::min(remaining, duration - cycleTime_);
            // Carries fractions between steps: at rate 8 and 0.1 s steps, the debt is 0.8 (none
            // due), then 1.6 (one due, 0.6 kept). Particles refused for lack of room are not owed
            // later.
            emitDebt_ += std::max(0.0f, settings_.emissionRate) * step;
            int due = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(due);
            Emit(due);
            cycleTime_ += step;
            remaining -= step;
            if (cycleTime_ + static_cast<float>(Time::kEpsilon) >= duration) {
                if (settings_.loop) {
                    cycleTime_ = 0.0f;
                    ++cycles;
                    Emit(settings_.burstCount);
                } else {
                    cycleTime_ = duration;
                    emitting_ = false;
                }
            }
        }
    }

    if (playing_ && !emitting_ && particles_.empty()) {
        // Cleared before the event, so a handler may call Play again. Stop clears it too, so a
        // stopped system does not raise the event.
        playing_ = false;
        onFinished_.Raise();
    }
}

}  // namespace engine
