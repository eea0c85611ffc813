#pragma once
// Plugs an audio player into the frame loop: at the start of every frame the
// player's time moves on by the frame's unscaled delta, so silent clips last
// their length in real time whatever the time scale (sound keeps its pace
// when the end bonus fast-forwards the game).
//
//   engine.AddSystem(std::make_shared<engine::AudioSystem>(std::make_shared<engine::SdlAudio>()));
//   engine::IAudio& audio = engine.GetSystem<engine::AudioSystem>()->Audio();
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {

class AudioSystem : public ISystem {
public:
    // Null gives a silent player.
    explicit AudioSystem(std::shared_ptr<IAudio> audio)
        : audio_(audio ? std::move(audio) : std::make_shared<SilentAudio>()) {}

    void BeginFrame() override {
        audio_->Update(Time::Current().UnscaledDeltaTime());
    }

    IAudio& Audio() { return *audio_; }
    const std::shared_ptr<IAudio>& AudioPtr() const { return audio_; }

private:
    std::shared_ptr<IAudio> audio_;
};

}  // namespace engine
