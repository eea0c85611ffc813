#pragma once
// The audio package the game's sound cue board talks to.
//
// Sounds are addressed by id ("fz2_MainClick", "fz2_LobbyBGM"). Playing an id
// starts a new instance and returns its handle; the same id may play several
// times at once. A clip comes from assets/sounds/<id>.ogg or <id>.wav when the
// file exists; an id without a file plays as silence of the length the caller
// gives, so "is playing" still answers true for that long and the game's
// logic behaves the same with or without the sound files.
//
// Time for silent instances moves only through Update(dt), which the frame
// loop calls once per frame (AudioSystem does that); tests drive it by hand.
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Music and effects have their own volume.
enum class AudioChannel { Music, Effect };

// One played instance. A handle is never reused, so an old handle never
// answers for a later sound. The default handle is "none".
struct AudioInstance {
    uint64_t serial = 0;
    explicit operator bool() const { return serial != 0; }
    bool operator==(const AudioInstance&) const = default;
};

inline constexpr double kAudioDefaultSilentSeconds = 1.0;

struct AudioPlayOptions {
    AudioChannel channel = AudioChannel::Effect;
    // Plays until stopped.
    bool loop = false;
    // Length of the silence played when the id has no clip file (or no audio
    // device is open). Zero, negative or not finite means the default 1 s.
    double silentSeconds = kAudioDefaultSilentSeconds;
};

class IAudio {
public:
    virtual ~IAudio() = default;

    // Starts a new instance of the id and returns its handle.
    virtual AudioInstance Play(std::string_view id, const AudioPlayOptions& options = {}) = 0;
    // Stops every instance of the id.
    virtual void Stop(std::string_view id) = 0;
    // Stops everything.
    virtual void StopAll() = 0;

    // True while any instance of the id plays.
    virtual bool IsPlaying(std::string_view id) const = 0;
    // True while this instance plays.
    virtual bool IsPlaying(AudioInstance instance) const = 0;
    // The id the instance plays; empty once it has ended (or for "none").
    virtual std::string IdOf(AudioInstance instance) const = 0;

    // 0 (silent) to 1 (full); values outside are clamped. Applies at once to
    // instances already playing on the channel.
    virtual void SetVolume(AudioChannel channel, float volume) = 0;
    virtual float Volume(AudioChannel channel) const = 0;

    // Moves time on by dt seconds (frame time); ends silent instances whose
    // length has run out.
    virtual void Update(double dt) = 0;
};

}  // namespace engine
