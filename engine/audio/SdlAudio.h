#pragma once
// The game's audio player on SDL2_mixer.
//
// Clips are loaded on first play from the assets (sounds/<id>.ogg, then
// sounds/<id>.wav) and kept. Every instance, music included, plays on a mixer
// channel of its own, so two musics may overlap (the cue board starts the
// lobby music without stopping the in-game music; scene changes stop the old
// one). Ids without a clip file play as silence of the caller's length; a
// file that cannot be read is logged once and plays as silence too.
//
// When no audio device can be opened (no sound card, SDL_AUDIODRIVER names a
// missing driver, another SdlAudio holds the device), one warning is logged
// and every sound plays as silence; the game behaves the same otherwise.
// SDL_AUDIODRIVER=dummy opens a device that plays into nothing.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudio.h"

struct Mix_Chunk;

namespace engine {

class SdlAudio : public IAudio {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // True when a device is open; false in the silent fallback.
    bool HasDevice() const { return device_; }

    AudioInstance Play(std::string_view id, const AudioPlayOptions& options = {}) override;
    void Stop(std::string_view id) override;
    void StopAll() override;
    bool IsPlaying(std::string_view id) const override;
    bool IsPlaying(AudioInstance instance) const override;
    std::string IdOf(AudioInstance instance) const override;
    void SetVolume(AudioChannel channel, float volume) override;
    float Volume(AudioChannel channel) const override;
    void Update(double dt) override;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    // One instance on a mixer channel.
    struct Voice {
        AudioInstance instance;
        std::string id;
        AudioChannel channel;
        int mixerChannel;
    };

    // The clip of an id; null when it has no usable file (remembered).
    Mix_Chunk* Clip(std::string_view id);
    int StartOnFreeChannel(Mix_Chunk* chunk, bool loop, AudioChannel channel);
    double LengthOf(const Mix_Chunk* chunk) const;
    bool VoiceLive(const Voice& voice) const;
    void DropEndedVoices();
    void ApplyVolume(int mixerChannel, AudioChannel channel) const;

    bool device_ = false;
    std::unordered_map<std::string, ChunkPtr> clips_;
    std::vector<Voice> voices_;
    std::vector<uint64_t> channelOwner_;  // serial last started on each mixer channel
    SilentVoices silent_;
    uint64_t nextSerial_ = 1;
    float volumes_[2] = {1.0f, 1.0f};
};

}  // namespace engine
