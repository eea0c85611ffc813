/*
 * Runs a particle system through simulated frames and checks its life: the burst, the flight and
 * fade, the end of the cycle, stopping, and replay when its object is shown again. The tests build
 * a Harness, configure the system through Edit(), run at least one frame before they expect
 * particles, and then read counts, flags and renderers. Playing and alive are separate states,
 * since a stopped system can still have particles out. The last test draws through a headless view
 * and reads pixels instead.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/Host.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// The settings are changed after the component is attached and already playing, so the tests rely
// on the burst reading them at the first step. Lives of 0.5 s in a 1 s cycle leave a stretch where
// the system plays with nothing out.
ParticleSystem* MakeBurst(Harness& h, bool loop) {
    auto* obj = h.CreateObject("Eff_Bomb");
    auto* ps = obj->AddComponent<ParticleSystem>();
    ps->SetSeed(7);
    auto& s = ps->Edit();
    s.duration = 1.0f;
    s.loop = loop;
    s.burstCount = 5;
    s.startLifetime = 0.5f;
    s.startSpeed = 2.0f;
    return ps;
}

TEST(AnimParticleTest, BurstFliesOutFadesAndFinishesAfterTheDuration) {
    Harness h;
    ParticleSystem* ps = MakeBurst(h, false);
    int finished = 0;
    ps->OnFinished().Subscribe([&] { ++finished; });
    EXPECT_TRUE(ps->IsPlaying());  // plays when shown

    h.Step();
    ASSERT_EQ(ps->ParticleCount(), 5);
    h.Step(6);  // 0.1 s more
    for (const auto& p : ps->Particles()) {
        EXPECT_NEAR(p.position.Length(), 2.0f * 0.1f, 1e-3f);  // speed 2 for 0.1 s
        SpriteRenderer* r = p.renderer.Get();
        ASSERT_NE(r, nullptr);
        EXPECT_LT(r->Alpha(), 1.0f);
        EXPECT_NEAR(r->Alpha(), 1.0f - 0.1f / 0.5f, 1e-3f);
    }
    // About 0.57 s have passed by now, beyond the 0.5 s lives but short of the 1 s duration; the
    // next 0.5 s crosses it.
    h.Advance(0.45);  // past their lifetime: gone, but the cycle runs on
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(finished, 0);
    h.Advance(0.5);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(finished, 1);
    h.Advance(1.0);
    EXPECT_EQ(finished, 1);
}

TEST(AnimParticleTest, LoopingSystemKeepsPlayingUntilStopped) {
    Harness h;
    ParticleSystem* ps = MakeBurst(h, true);
    ps->Edit().emissionRate = 20.0f;
    ps->Edit().maxParticles = 12;
    // Emission of 20 a second with 0.5 s lives keeps about 10 out, and the burst of 5 comes on
    // top, so the cap of 12 is really reached.
    h.Advance(3.0);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_GT(ps->ParticleCount(), 0);
    EXPECT_LE(ps->ParticleCount(), 12);
    // Particle objects are reused: never more than the most alive at once.
    EXPECT_LE(ps->GetGameObject()->ChildCount(), 12u);

    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());  // the particles out finish their lives
    h.Advance(0.6);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    h.Step();
    EXPECT_EQ(ps->ParticleCount(), 5);
    // With true, the live particles go at once, without another step.
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST(AnimParticleTest, ShowingTheObjectReplaysIt) {
    Harness h;
    ParticleSystem* ps = MakeBurst(h, false);
    h.Advance(2.0);
    EXPECT_FALSE(ps->IsPlaying());
    ps->GetGameObject()->SetActive(false);
    ps->GetGameObject()->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    h.Step();
    EXPECT_EQ(ps->ParticleCount(), 5);
    ps->GetGameObject()->SetActive(false);  // hiding clears
    EXPECT_EQ(ps->ParticleCount(), 0);

    ps->Edit().playOnEnable = false;
    ps->GetGameObject()->SetActive(true);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST(AnimParticleTest, ParticlesAreDrawnAsTintedQuads) {
    Harness h;
    HeadlessView view(h);
    auto* cam = h.CreateObject("Main Camera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    auto* obj = h.CreateObject("Eff_Fever");
    auto* ps = obj->AddComponent<ParticleSystem>();
    auto& s = ps->Edit();
    s.burstCount = 1;
    s.startSpeed = 0.0f;
    s.startSize = 1.0f;  // 100 px
    s.startLifetime = 5.0f;
    s.fadeOut = false;
    s.startColor = {1, 0, 0, 1};
    h.Step();
    ASSERT_EQ(ps->ParticleCount(), 1);
    // The quad is 100 px wide around the view centre, so it reaches 50 px out; the second probe
    // lies 120 px away.
    Color32 centre = view.PixelAt({320, 480});
    EXPECT_EQ(centre, (Color32{255, 0, 0, 255}));
    EXPECT_NE(view.PixelAt({320, 600}), (Color32{255, 0, 0, 255}));  // outside the quad
}

}  // namespace
