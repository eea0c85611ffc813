#pragma once
// Sound without sound: instances that last their given length and end through
// Update(dt). SilentVoices is the bookkeeping shared by the SDL player (for
// ids without a clip, or without a device) and by SilentAudio, the IAudio the
// game runs with headless and the base of the tests' recording fake.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

// Normalises a caller's silent length: zero, negative or not finite gives
// the default 1 s.
double SilentLength(double seconds);

class SilentVoices {
public:
    // Starts a silent instance under the handle the owner chose.
    void Start(AudioInstance instance, std::string_view id, const AudioPlayOptions& options);
    void Stop(std::string_view id);
    void StopAll() { voices_.clear(); }
    bool IsPlaying(std::string_view id) const;
    bool IsPlaying(AudioInstance instance) const;
    // Empty when the instance is not a live silent one.
    std::string IdOf(AudioInstance instance) const;
    // Non-finite or negative steps are ignored.
    void Update(double dt);
    size_t Count() const { return voices_.size(); }

private:
    struct Voice {
        AudioInstance instance;
        std::string id;
        double remaining = 0;
        bool loop = false;
    };
    std::vector<Voice> voices_;
};

class SilentAudio : public IAudio {
public:
    AudioInstance Play(std::string_view id, const AudioPlayOptions& options = {}) override;
    void Stop(std::string_view id) override { voices_.Stop(id); }
    void StopAll() override { voices_.StopAll(); }
    bool IsPlaying(std::string_view id) const override { return voices_.IsPlaying(id); }
    bool IsPlaying(AudioInstance instance) const override { return voices_.IsPlaying(instance); }
    std::string IdOf(AudioInstance instance) const override { return voices_.IdOf(instance); }
    void SetVolume(AudioChannel channel, float volume) override;
    float Volume(AudioChannel channel) const override;
    void Update(double dt) override { voices_.Update(dt); }

private:
    SilentVoices voices_;
    uint64_t nextSerial_ = 1;
    float volumes_[2] = {1.0f, 1.0f};
};

// Volume clamped to [0, 1]; not-a-number gives 0.
float ClampVolume(float volume);

}  // namespace engine
