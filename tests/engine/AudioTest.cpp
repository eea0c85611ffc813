/*
 * Checks the audio players against one shared contract and then the points where they differ. The
 * parameterized suite runs the silent, recording and SDL players with no clip files, where a sound
 * is only a timer moved on by Update. The SDL tests write small WAV files into a temporary asset
 * folder and play them on the dummy driver, where a real clip keeps its own length. Environment
 * variables and asset roots are shared by the whole process, so scoped helpers change them before
 * a player is built and put them back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SdlAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "support/RecordingAudio.h"
#include "support/TempDataFolder.h"

using namespace engine;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // With overwrite false a value already set outside the test wins, so a run can choose another
    // driver.
    ScopedEnv(const char* name, const char* value, bool overwrite = true) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name)) previous_ = old;
        setenv(name, value, overwrite ? 1 : 0);
    }
    ~ScopedEnv() {
        // A variable that was not set before is removed again, since an empty value is not the
        // same as none.
        if (previous_) setenv(name_.c_str(), previous_->c_str(), 1);
        else unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// Points the assets at a fresh folder (with a sounds/ sub-folder) for one test.
class TempAssets {
public:
    // The old roots are replaced, not extended, so a test finds only the clips it writes. The
    // destructor body runs before folder_ is destroyed, so the roots stop pointing at the folder
    // before it goes.
    TempAssets() : previous_(Resources::Roots()) { Resources::SetRoots({folder_.Path()}); }
    ~TempAssets() { Resources::SetRoots(previous_); }
    void Write(const std::string& name, const Bytes& bytes) {
        // ASSERT_TRUE needs a function returning void, and a failure leaves only Write; the
        // calling test runs on.
        ASSERT_TRUE(WriteFileAtomic(folder_.Path() / "sounds" / name, bytes.data(), bytes.size()));
    }

private:
    TempDataFolder folder_;
    std::vector<std::filesystem::path> previous_;
};

// A mono 16-bit PCM WAV file of a quiet tone.
Bytes Wav(double seconds, int rate = 8000) {
    // A 5 s clip at 8000 Hz has 40000 samples of two bytes, so 80000 data bytes and a RIFF size of
    // 80036.
    auto samples = static_cast<uint32_t>(seconds * rate);
    uint32_t dataBytes = samples * 2;
    Bytes out;
    // Copies exactly four characters without the terminator, which is why "fmt " needs its
    // trailing space.
    auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    // WAV numbers are little-endian, so the lowest byte goes first on any host.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    text("RIFF");
    // The 36 bytes are what follows this field besides the samples: 4 for "WAVE", 24 for the
    // format chunk and 8 for the data chunk's header.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    // Bytes per second: one channel of two-byte samples, so 16000 at 8000 Hz.
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(500 * std::sin(i * 0.1))));
    return out;
}

// Every player behaves the same for ids without a clip file.
struct PlayerCase {
    const char* name;
    // A factory, not a finished player, so that each test builds its own after the fixture has set
    // the driver and the asset roots.
    std::function<std::unique_ptr<IAudio>()> make;
};

class SilentBehaviourTest : public ::testing::TestWithParam<PlayerCase> {
protected:
    // Members are built in the order they are declared, so the driver and the empty asset folder
    // are in place before the player is made, and the player is destroyed before either is put
    // back. Keep audio_ last.
    SilentBehaviourTest() : driver_("SDL_AUDIODRIVER", "dummy", false), audio_(GetParam().make()) {}
    ScopedEnv driver_;
    TempAssets assets_;  // empty: no id has a file
    std::unique_ptr<IAudio> audio_;
};

TEST_P(SilentBehaviourTest, SilenceLastsTheGivenLength) {
    IAudio& a = *audio_;
    AudioInstance cue = a.Play("test_cue", {AudioChannel::Effect, false, 0.5});
    ASSERT_TRUE(cue);
    EXPECT_TRUE(a.IsPlaying("test_cue"));
    EXPECT_TRUE(a.IsPlaying(cue));
    EXPECT_EQ(a.IdOf(cue), "test_cue");
    a.Update(0.3);
    EXPECT_TRUE(a.IsPlaying(cue));
    a.Update(0.2);
    EXPECT_FALSE(a.IsPlaying(cue));
    EXPECT_FALSE(a.IsPlaying("test_cue"));
    EXPECT_EQ(a.IdOf(cue), "");
}

TEST_P(SilentBehaviourTest, LengthDefaultsToOneSecond) {
    IAudio& a = *audio_;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Zero, negative, NaN and infinite lengths count as not given and fall back to the default
    // second.
    for (double given : {kAudioDefaultSilentSeconds, 0.0, -2.0, nan, inf}) {
        AudioInstance cue = a.Play("test_cue", {AudioChannel::Effect, false, given});
        for (int frame = 0; frame < 9; ++frame) a.Update(0.1);
        EXPECT_TRUE(a.IsPlaying(cue)) << given;
        a.Update(0.1);  // ten frames of 0.1 s make the second, rounding aside
        EXPECT_FALSE(a.IsPlaying(cue)) << given;
    }
}

TEST_P(SilentBehaviourTest, InstancesOverlapAndStopByIdStopsThemAll) {
    IAudio& a = *audio_;
    AudioInstance first = a.Play("test_shot", {AudioChannel::Effect, false, 1.0});
    a.Update(0.5);
    AudioInstance second = a.Play("test_shot", {AudioChannel::Effect, false, 1.0});
    AudioInstance other = a.Play("test_other", {AudioChannel::Effect, false, 5.0});
    EXPECT_NE(first, second);
    // The clock is now at 1.1 s: the first shot ended at 1.0 s, while the second, started at 0.5
    // s, runs until 1.5 s.
    a.Update(0.6);
    EXPECT_FALSE(a.IsPlaying(first));
    EXPECT_TRUE(a.IsPlaying(second));
    EXPECT_TRUE(a.IsPlaying("test_shot"));
    AudioInstance third = a.Play("test_shot");
    a.Stop("test_shot");
    EXPECT_FALSE(a.IsPlaying(second));
    EXPECT_FALSE(a.IsPlaying(third));
    EXPECT_FALSE(a.IsPlaying("test_shot"));
    EXPECT_TRUE(a.IsPlaying(other));
    a.StopAll();
    EXPECT_FALSE(a.IsPlaying(other));
}

TEST_P(SilentBehaviourTest, LoopsPlayUntilStopped) {
    IAudio& a = *audio_;
    AudioInstance music = a.Play("test_bgm", {AudioChannel::Music, true, 2.0});
    AudioInstance fever = a.Play("test_fever", {AudioChannel::Music, true, 2.0});
    // Ten seconds pass, five times the given length, so a loop that merely ran out would be
    // noticed.
    for (int frame = 0; frame < 600; ++frame) a.Update(1.0 / 60.0);
    EXPECT_TRUE(a.IsPlaying(music));
    EXPECT_TRUE(a.IsPlaying(fever));
    a.Stop("test_bgm");
    EXPECT_FALSE(a.IsPlaying(music));
    EXPECT_TRUE(a.IsPlaying(fever));
}

TEST_P(SilentBehaviourTest, HandlesAreNeverReusedAndNoneAnswersNothing) {
    IAudio& a = *audio_;
    AudioInstance old = a.Play("test_cue", {AudioChannel::Effect, false, 0.1});
    a.Update(0.2);
    AudioInstance now = a.Play("test_cue", {AudioChannel::Effect, false, 0.1});
    EXPECT_NE(old, now);
    EXPECT_FALSE(a.IsPlaying(old));
    EXPECT_EQ(a.IdOf(old), "");
    EXPECT_FALSE(a.IsPlaying(AudioInstance{}));
    EXPECT_EQ(a.IdOf(AudioInstance{}), "");
    // Steps that are not time do not move it.
    a.Update(-1.0);
    // A NaN added to a clock would stay there for good and break every later comparison, so such a
    // step has to be dropped.
    a.Update(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(a.IsPlaying(now));
}

TEST_P(SilentBehaviourTest, VolumesArePerChannelAndClamped) {
    IAudio& a = *audio_;
    EXPECT_EQ(a.Volume(AudioChannel::Music), 1.0f);
    EXPECT_EQ(a.Volume(AudioChannel::Effect), 1.0f);
    struct Case {
        float given, kept;
    };
    // NaN fails every comparison, so a plain clamp would let it through; it is kept as 0. The
    // effect channel is read each time to show that the music volume does not touch it.
    for (Case c : {Case{0.25f, 0.25f}, Case{-1.0f, 0.0f}, Case{3.0f, 1.0f},
                   Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        a.SetVolume(AudioChannel::Music, c.given);
        EXPECT_EQ(a.Volume(AudioChannel::Music), c.kept);
        EXPECT_EQ(a.Volume(AudioChannel::Effect), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Players, SilentBehaviourTest,
    ::testing::Values(PlayerCase{"Silent", [] { return std::unique_ptr<IAudio>(new SilentAudio); }},
                      PlayerCase{"Recording", [] { return std::unique_ptr<IAudio>(new RecordingAudio); }},
                      PlayerCase{"Sdl", [] { return std::unique_ptr<IAudio>(new SdlAudio); }}),
    [](const ::testing::TestParamInfo<PlayerCase>& info) { return std::string(info.param.name); });

// Events carry the player's own clock, the sum of the Update steps: 0, 0.5 and 0.75 s. These
// values are exact in binary, so they can be compared for equality. StopAll is logged as its own
// kind and adds no id to Stopped().
TEST(RecordingAudioTest, RecordsPlaysAndStopsWithTimes) {
    RecordingAudio audio;
    audio.Play("fz2_MainClick");
    audio.Update(0.5);
    AudioInstance bgm = audio.Play("fz2_LobbyBGM", {AudioChannel::Music, true, 30.0});
    audio.Update(0.25);
    audio.Stop("fz2_LobbyBGM");
    audio.StopAll();
    ASSERT_EQ(audio.Events().size(), 4u);
    const auto& e = audio.Events();
    EXPECT_EQ(e[0].kind, RecordingAudio::Kind::Play);
    EXPECT_EQ(e[0].time, 0.0);
    EXPECT_EQ(e[1].id, "fz2_LobbyBGM");
    EXPECT_EQ(e[1].instance, bgm);
    EXPECT_EQ(e[1].options.channel, AudioChannel::Music);
    EXPECT_TRUE(e[1].options.loop);
    EXPECT_EQ(e[1].time, 0.5);
    EXPECT_EQ(e[2].kind, RecordingAudio::Kind::Stop);
    EXPECT_EQ(e[2].time, 0.75);
    EXPECT_EQ(e[3].kind, RecordingAudio::Kind::StopAll);
    EXPECT_EQ(audio.Played(), (std::vector<std::string>{"fz2_MainClick", "fz2_LobbyBGM"}));
    EXPECT_EQ(audio.Stopped(), std::vector<std::string>{"fz2_LobbyBGM"});
    EXPECT_EQ(audio.PlayCount("fz2_MainClick"), 1);
    EXPECT_EQ(audio.StopCount("fz2_MainClick"), 0);
    EXPECT_EQ(audio.StopAllCount(), 1);
    audio.Clear();
    EXPECT_TRUE(audio.Events().empty());
}

class SdlAudioTest : public ::testing::Test {
protected:
    ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy", false};
    TempAssets assets_;
};

TEST_F(SdlAudioTest, ClipFilesPlayOnTheDevice) {
    assets_.Write("test_tone.wav", Wav(5.0));
    SdlAudio audio;
    ASSERT_TRUE(audio.HasDevice());
    // The 0.1 s given here is only for silence. The file lasts 5 s, so the sound is still playing
    // after Update(1.0), which would have ended a silent one.
    AudioInstance tone = audio.Play("test_tone", {AudioChannel::Effect, false, 0.1});
    EXPECT_TRUE(audio.IsPlaying(tone));
    EXPECT_EQ(audio.IdOf(tone), "test_tone");
    // A real clip's length is its own, not the silent length nor frame time.
    audio.Update(1.0);
    EXPECT_TRUE(audio.IsPlaying("test_tone"));
    audio.Stop("test_tone");
    EXPECT_FALSE(audio.IsPlaying(tone));
    EXPECT_EQ(audio.IdOf(tone), "");
}

TEST_F(SdlAudioTest, TwoMusicsOverlapAndVolumesApply) {
    assets_.Write("test_lobby.wav", Wav(5.0));
    assets_.Write("test_ingame.wav", Wav(5.0));
    SdlAudio audio;
    ASSERT_TRUE(audio.HasDevice());
    AudioInstance ingame = audio.Play("test_ingame", {AudioChannel::Music, true, 1.0});
    AudioInstance lobby = audio.Play("test_lobby", {AudioChannel::Music, true, 1.0});
    audio.SetVolume(AudioChannel::Music, 0.5f);
    EXPECT_TRUE(audio.IsPlaying(ingame));
    EXPECT_TRUE(audio.IsPlaying(lobby));
    EXPECT_EQ(audio.Volume(AudioChannel::Music), 0.5f);
    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying(ingame));
    EXPECT_FALSE(audio.IsPlaying(lobby));
}

TEST_F(SdlAudioTest, ManyOverlappingEffectsAllPlay) {
    assets_.Write("test_pop.wav", Wav(5.0));
    SdlAudio audio;
    ASSERT_TRUE(audio.HasDevice());
    std::vector<AudioInstance> pops;
    // The clips last 5 s, so the first is still sounding when the fortieth starts; a player that
    // took a busy voice for a new sound would fail.
    for (int i = 0; i < 40; ++i) pops.push_back(audio.Play("test_pop"));
    for (auto pop : pops) EXPECT_TRUE(audio.IsPlaying(pop));
}

TEST_F(SdlAudioTest, DamagedClipIsLoggedOnceAndPlaysAsSilence) {
    assets_.Write("test_broken.ogg", Bytes{'n', 'o', 't', ' ', 'o', 'g', 'g'});
    SdlAudio audio;
    ASSERT_TRUE(audio.HasDevice());
    LogCapture log;
    // Both plays fail to decode the file but only one warning is expected, so the failure must be
    // remembered per clip. The handles then behave like silent ones and end after the given 0.5 s.
    AudioInstance a = audio.Play("test_broken", {AudioChannel::Effect, false, 0.5});
    AudioInstance b = audio.Play("test_broken", {AudioChannel::Effect, false, 0.5});
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("test_broken.ogg", LogLevel::Warning));
    EXPECT_TRUE(audio.IsPlaying(a));
    audio.Update(0.5);
    EXPECT_FALSE(audio.IsPlaying(b));
}

TEST_F(SdlAudioTest, NoDeviceFallsBackToSilenceWithOneLogLine) {
    assets_.Write("test_tone.wav", Wav(1.0));
    // Overwrites the fixture's dummy driver and must come before the player, which opens its
    // device when constructed. At the end of the test the dummy value returns first, then the
    // fixture restores the outer one.
    ScopedEnv missing("SDL_AUDIODRIVER", "no_such_driver");
    LogCapture log;
    // The log capture is already running here because the warning comes from the constructor.
    SdlAudio audio;
    EXPECT_FALSE(audio.HasDevice());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains("sounds play as silence"));
    // The clip file is not played; the id lasts the caller's length.
    AudioInstance tone = audio.Play("test_tone", {AudioChannel::Effect, false, 2.0});
    audio.Update(1.5);
    EXPECT_TRUE(audio.IsPlaying(tone));
    audio.Update(0.5);
    EXPECT_FALSE(audio.IsPlaying(tone));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SdlAudioTest, ASecondPlayerRunsSilent) {
    SdlAudio first;
    ASSERT_TRUE(first.HasDevice());
    // Capture starts after the first player is open, so the one warning counted belongs to the
    // second, which finds the device taken while the first is still alive.
    LogCapture log;
    SdlAudio second;
    EXPECT_FALSE(second.HasDevice());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
