/*
 * Plays each sound either as a voice on a mixer channel or as a timed voice in silent_, and
 * answers queries from both. Play takes a handle, finds the clip and then a free channel; when a
 * step fails, the sound goes to silent_ under the same handle, so callers need not care which kind
 * they got. Mixer channels are reused, so channelOwner_ keeps the serial last started on each, and
 * VoiceLive checks it before a single voice is halted, adjusted or reported as playing. Update has
 * to be called regularly, or silent sounds that do not loop never end.
 */
#include "engine/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// StartOnFreeChannel doubles this when all channels are busy: 32, 64, 128, then 256 at most.
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

// SDL_mixer has one output device per process.
bool gDeviceInUse = false;

}  // namespace

void SdlAudio::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

SdlAudio::SdlAudio() {
    // Returning early leaves device_ false, which sends every Play to silent_ and keeps the
    // destructor from closing the other player's device.
    if (gDeviceInUse) {
        Log::Warning("Audio device already in use by another player; sounds play as silence");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio device could not be opened (") + SDL_GetError() +
                     "); sounds play as silence");
        return;
    }
    // Without Ogg support the .ogg files fail to load one by one (each logged);
    // .wav files still play.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        Log::Warning(std::string("Audio device could not be opened (") + Mix_GetError() +
                     "); sounds play as silence");
        // Undone here because device_ stays false, so the destructor will release nothing.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int channels = Mix_AllocateChannels(kInitialChannels);
    // 0 means no owner yet; handed-out serials start at 1.
    channelOwner_.assign(static_cast<size_t>(std::max(channels, 0)), 0);
    device_ = true;
    gDeviceInUse = true;
}

SdlAudio::~SdlAudio() {
    if (!device_) return;
    Mix_HaltChannel(-1);
    clips_.clear();  // chunks are freed only once no channel plays them
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gDeviceInUse = false;
}

Mix_Chunk* SdlAudio::Clip(std::string_view id) {
    std::string key(id);
    // A stored null also counts as found, so an id without a usable file is looked up, and any
    // failure logged, only once.
    if (auto it = clips_.find(key); it != clips_.end()) return it->second.get();
    ChunkPtr chunk;
    for (const char* extension : {".ogg", ".wav"}) {
        auto path = Resources::PathOf("sounds/" + key + extension);
        if (path.empty()) continue;
        // The bytes are read here and handed over in memory; the stream is
        // always closed by us, whether the decoder took the clip or not.
        std::string error = "unreadable file";
        auto bytes = ReadFile(path);
        // SDL takes the size as an int, so a larger file would not survive the cast below.
        if (bytes && bytes->size() > static_cast<size_t>(INT32_MAX)) {
            error = "file too large";
        } else if (bytes && !bytes->empty()) {
            if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()))) {
                chunk.reset(Mix_LoadWAV_RW(rw, 0));
                if (!chunk) error = Mix_GetError();
                SDL_RWclose(rw);
            }
        } else if (bytes) {
            error = "empty file";
        }
        if (!chunk)
            Log::Warning("Audio clip " + path.string() + " could not be read (" + error + "); it plays as silence");
        // The first file that exists settles it: a broken .ogg is not followed by a try at the
        // .wav.
        break;
    }
    // Taken before the move empties chunk. The map keeps ownership, so the pointer stays valid
    // until the destructor clears clips_.
    Mix_Chunk* raw = chunk.get();
    clips_.emplace(std::move(key), std::move(chunk));
    return raw;
}

// Returns the mixer channel the clip started on, or -1 when none is free at the limit or the mixer
// refuses; Play then falls back to silence.
int SdlAudio::StartOnFreeChannel(Mix_Chunk* chunk, bool loop, AudioChannel channel) {
    auto freeChannel = [this]() -> int {
        for (size_t c = 0; c < channelOwner_.size(); ++c)
            if (Mix_Playing(static_cast<int>(c)) == 0) return static_cast<int>(c);
        return -1;
    };
    int mixerChannel = freeChannel();
    if (mixerChannel < 0 && !channelOwner_.empty() && channelOwner_.size() < static_cast<size_t>(kMaxChannels)) {
        int grown = Mix_AllocateChannels(static_cast<int>(std::min<size_t>(channelOwner_.size() * 2, kMaxChannels)));
        // Follows the count the mixer actually granted, since the vector's size is what the
        // free-channel search goes by.
        channelOwner_.resize(static_cast<size_t>(std::max(grown, 0)), 0);
        mixerChannel = freeChannel();
    }
    if (mixerChannel < 0) return -1;
    // The volume is set before the sound starts so no sample plays too loud.
    ApplyVolume(mixerChannel, channel);
    // A loop count of -1 repeats until the channel is halted; 0 plays the clip once.
    return Mix_PlayChannel(mixerChannel, chunk, loop ? -1 : 0);
}

// Divides the clip's bytes by the device's bytes per second, which works because SDL_mixer
// converts clips to the device format on loading. In 16-bit stereo at 44100 Hz a frame takes 4
// bytes, so 176400 bytes last 1 s.
double SdlAudio::LengthOf(const Mix_Chunk* chunk) const {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0)
        return kAudioDefaultSilentSeconds;
    double bytesPerFrame = static_cast<double>(SDL_AUDIO_BITSIZE(format)) / 8.0 * channels;
    return static_cast<double>(chunk->alen) / (bytesPerFrame * frequency);
}

void SdlAudio::ApplyVolume(int mixerChannel, AudioChannel channel) const {
    // Scales 0 to 1 onto the mixer's integer range, so 0.5 becomes 64 of 128.
    Mix_Volume(mixerChannel, static_cast<int>(std::lround(volumes_[static_cast<int>(channel)] * MIX_MAX_VOLUME)));
}

AudioInstance SdlAudio::Play(std::string_view id, const AudioPlayOptions& options) {
    // Numbered before the choice between mixer and silence, so both kinds share one sequence and
    // their handles cannot collide.
    AudioInstance instance{nextSerial_++};
    Mix_Chunk* chunk = device_ ? Clip(id) : nullptr;
    if (!chunk) {
        silent_.Start(instance, id, options);
        return instance;
    }
    DropEndedVoices();
    int channel = StartOnFreeChannel(chunk, options.loop, options.channel);
    if (channel < 0) {
        Log::Warning("Audio: no free mixer channel for " + std::string(id) + "; it plays as silence");
        AudioPlayOptions silent = options;
        // The clip is known here, so its real length replaces the caller's silentSeconds; the loop
        // flag is kept.
        silent.silentSeconds = LengthOf(chunk);
        silent_.Start(instance, id, silent);
        return instance;
    }
    // From here on, an older voice that used this channel counts as ended.
    channelOwner_[static_cast<size_t>(channel)] = instance.serial;
    voices_.push_back(Voice{instance, std::string(id), options.channel, channel});
    return instance;
}

// Asking the mixer alone is not enough. If serial 5 ended on channel 3 and serial 9 now plays
// there, the channel is busy but its owner is 9, so voice 5 is not live.
bool SdlAudio::VoiceLive(const Voice& voice) const {
    auto channel = static_cast<size_t>(voice.mixerChannel);
    return channel < channelOwner_.size() && channelOwner_[channel] == voice.instance.serial &&
           Mix_Playing(voice.mixerChannel) != 0;
}

void SdlAudio::DropEndedVoices() {
    std::erase_if(voices_, [this](const Voice& v) { return !VoiceLive(v); });
}

void SdlAudio::Stop(std::string_view id) {
    silent_.Stop(id);
    // The live check keeps an ended voice from halting a different sound that has since taken its
    // channel.
    for (const auto& v : voices_)
        if (v.id == id && VoiceLive(v)) Mix_HaltChannel(v.mixerChannel);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void SdlAudio::StopAll() {
    silent_.StopAll();
    // -1 halts every mixer channel.
    if (device_) Mix_HaltChannel(-1);
    voices_.clear();
}

bool SdlAudio::IsPlaying(std::string_view id) const {
    if (silent_.IsPlaying(id)) return true;
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.id == id && VoiceLive(v); });
}

bool SdlAudio::IsPlaying(AudioInstance instance) const {
    if (!instance) return false;
    if (silent_.IsPlaying(instance)) return true;
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.instance == instance && VoiceLive(v); });
}

std::string SdlAudio::IdOf(AudioInstance instance) const {
    if (!instance) return {};
    if (std::string id = silent_.IdOf(instance); !id.empty()) return id;
    for (const auto& v : voices_)
        if (v.instance == instance && VoiceLive(v)) return v.id;
    return {};
}

void SdlAudio::SetVolume(AudioChannel channel, float volume) {
    // Stored as well as applied, because StartOnFreeChannel reads it for sounds started later.
    volumes_[static_cast<int>(channel)] = ClampVolume(volume);
    for (const auto& v : voices_)
        if (v.channel == channel && VoiceLive(v)) ApplyVolume(v.mixerChannel, channel);
}

float SdlAudio::Volume(AudioChannel channel) const { return volumes_[static_cast<int>(channel)]; }

void SdlAudio::Update(double dt) {
    // Only silent voices need dt; the mixer keeps its own time, so its voices are just checked for
    // having ended.
    silent_.Update(dt);
    DropEndedVoices();
}

}  // namespace engine
