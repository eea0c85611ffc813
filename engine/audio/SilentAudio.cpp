/*
 * Keeps a list of voices that make no sound, where being in the list is what counts as playing.
 * Start adds a voice, Update counts its time down and removes it at the end, and the queries just
 * search. SilentAudio adds handles and volumes on top.
 */
#include "engine/audio/SilentAudio.h"

#include <algorithm>
#include <cmath>

namespace engine {

double SilentLength(double seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : kAudioDefaultSilentSeconds;
}

float ClampVolume(float volume) {
    // Clamping would let not-a-number through, as its comparisons are all false.
    if (std::isnan(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

void SilentVoices::Start(AudioInstance instance, std::string_view id, const AudioPlayOptions& options) {
    voices_.push_back(Voice{instance, std::string(id), SilentLength(options.silentSeconds), options.loop});
}

void SilentVoices::Stop(std::string_view id) {
    // Looping voices leave the list only through a stop, since Update does not count them down.
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

bool SilentVoices::IsPlaying(std::string_view id) const {
    return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

bool SilentVoices::IsPlaying(AudioInstance instance) const {
    return instance && std::any_of(voices_.begin(), voices_.end(),
                                   [instance](const Voice& v) { return v.instance == instance; });
}

std::string SilentVoices::IdOf(AudioInstance instance) const {
    if (!instance) return {};
    for (const auto& v : voices_)
        if (v.instance == instance) return v.id;
    return {};
}

void SilentVoices::Update(double dt) {
    // A not-a-number step would spoil remaining for good: it would never compare as run out, and
    // the voice would never end.
    if (!std::isfinite(dt) || dt <= 0) return;
    for (auto& v : voices_)
        if (!v.loop) v.remaining -= dt;
    // A little slack so that ten 0.1 s frames end a 1 s clip despite rounding.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 1e-9; });
}

AudioInstance SilentAudio::Play(std::string_view id, const AudioPlayOptions& options) {
    // Serials start at 1 because 0 is the "none" handle.
    AudioInstance instance{nextSerial_++};
    voices_.Start(instance, id, options);
    return instance;
}

void SilentAudio::SetVolume(AudioChannel channel, float volume) {
    // Only remembered for Volume to report; silent voices do not use it.
    volumes_[static_cast<int>(channel)] = ClampVolume(volume);
}

float SilentAudio::Volume(AudioChannel channel) const { return volumes_[static_cast<int>(channel)]; }

}  // namespace engine
