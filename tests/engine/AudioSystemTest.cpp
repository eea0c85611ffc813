/*
 * Checks that the audio system moves its player on by real frame time, whatever the game's time
 * scale, and that it supplies a working player when given none. The first test keeps its own
 * pointer to the RecordingAudio to read its clock.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "support/RecordingAudio.h"

using namespace engine;

namespace {

TEST(AudioSystemTest, SilentClipsFollowRealTimeWhateverTheTimeScale) {
    Harness h;  // frames of 1/60 s
    auto audio = std::make_shared<RecordingAudio>();
    h.AddSystem(std::make_shared<AudioSystem>(audio));
    IAudio& a = h.GetEngine().GetSystem<AudioSystem>()->Audio();
    EXPECT_EQ(&a, audio.get());

    h.GetTime().SetTimeScale(3.0f);  // the end bonus fast-forward
    AudioInstance cue = a.Play("fz2_Clear_Finale", {AudioChannel::Effect, false, 1.0});
    h.Step(59);
    EXPECT_TRUE(a.IsPlaying(cue));
    h.Step(1);
    EXPECT_FALSE(a.IsPlaying(cue));

    h.GetTime().SetTimeScale(0.0f);  // paused game: sound time still runs
    cue = a.Play("fz2_ShowPopup", {AudioChannel::Effect, false, 0.5});
    h.Step(30);
    EXPECT_FALSE(a.IsPlaying(cue));
    // The 60 frames at scale 3 and the 30 at scale 0 all count as 1/60 s, which makes 1.5 s.
    EXPECT_NEAR(audio->Now(), 90.0 / 60.0, 1e-4);
}

TEST(AudioSystemTest, NullPlayerGivesSilence) {
    AudioSystem system(nullptr);
    AudioInstance cue = system.Audio().Play("fz2_MainClick");
    EXPECT_TRUE(system.Audio().IsPlaying(cue));
}

}  // namespace
