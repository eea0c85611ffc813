#pragma once
// Video for the house ads.
//
// VideoPlayer: our engine-side player of one local video file (FFmpeg, see
// VideoFile.h). Prepare opens the file on the next frame and raises
// PrepareCompleted once its first picture is decoded; a file that cannot be
// opened never completes (the wrapper's time-out reports it). While playing,
// each frame moves its clock on by the SDK's unscaled delta and writes the
// picture due at that time into its target texture; it stops on the last
// frame (no looping). The house-ad videos carry no sound track we play: the
// mute switch of track 0 is kept for the sound button.
//
// RenderTexture: the picture a player writes and a raw image shows, exactly
// the video's pixel size.
//
// CrossPromotionVideoPlayer: the SDK's wrapper around the player: prepare
// with a time-out, play, pause, skip to the end, stop, mute, and the clocks
// rounded to 0.1 s.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/xpromo/data/CrossPromotionData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/Canvas.h"

namespace Voxtel::CrossPromotion::UI {

class VideoFile;

class RenderTexture {
public:
    RenderTexture(int width, int height) : width_(width), height_(height) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The picture last written (none before the first).
    const std::shared_ptr<engine::Sprite>& Picture() const { return picture_; }
    void Write(std::shared_ptr<engine::Image> image);
    // Pictures written so far.
    int64_t FramesWritten() const { return frames_; }

private:
    int width_;
    int height_;
    std::shared_ptr<engine::Sprite> picture_;
    int64_t frames_ = 0;
};

// A UI image that shows a render texture's newest picture.
class RawImage : public engine::UIImage {
public:
    void SetTexture(std::shared_ptr<RenderTexture> texture) { texture_ = std::move(texture); }
    const std::shared_ptr<RenderTexture>& Texture() const { return texture_; }
    void DrawUI(engine::DrawContext& context) override;

private:
    std::shared_ptr<RenderTexture> texture_;
};

class VideoPlayer : public engine::Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    void SetUrl(std::string url) { url_ = std::move(url); }
    const std::string& Url() const { return url_; }
    // Opens the file at Url() on the next frame.
    void Prepare();
    bool IsPrepared() const { return file_ != nullptr; }
    engine::Event<VideoPlayer&>& PrepareCompleted() { return prepareCompleted_; }
    void Play();
    void Pause();
    // Stops, forgets the file and goes back to the start.
    void Stop();
    bool IsPlaying() const { return playing_; }
    double Time() const { return time_; }
    // Moves the clock (and the picture at the next update).
    void SetTime(double seconds);
    double Length() const;
    int Width() const;
    int Height() const;
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }
    void SetDirectAudioMute(int track, bool mute);
    bool GetDirectAudioMute(int track) const { return track == 0 && mute_; }
    // Frames decoded from the open file.
    int64_t FramesDecoded() const;

    void Update() override;

private:
    void Open();
    void Show();

    std::string url_;
    std::unique_ptr<VideoFile> file_;
    std::shared_ptr<RenderTexture> target_;
    engine::Event<VideoPlayer&> prepareCompleted_;
    bool preparing_ = false;
    bool playing_ = false;
    bool mute_ = false;
    double time_ = 0.0;
    double shownTime_ = -1.0;
};

class CrossPromotionVideoPlayer : public engine::Component {
public:
    using PreparedCallback = std::function<void(const Data::AdInfoPtr&, const Data::AdResource&)>;
    using TimeOutCallback = std::function<void(const Data::AdErrorInfo&)>;

    // The engine player is set in the template (on the same object).
    void SetEnginePlayer(VideoPlayer* player);
    VideoPlayer* EnginePlayer() const { return _videoPlayer.Get(); }

    void Prepare(const Data::AdInfoPtr& adInfo, const std::string& url, int timeOut, PreparedCallback preparedCallback,
                 TimeOutCallback timeOutCallback);
    void Play();
    void Pause();
    void Skip();
    void Stop();
    void UpdatePlayTime();
    void SetDirectAudioMute(bool mute);
    bool GetDirectAudioMute() const;

    bool IsPrepared() const;
    bool IsPlaying() const { return _currentPlayTime < _totalPlayTime; }
    float NormalizedCurrentTime() const { return _totalPlayTime > 0 ? _currentPlayTime / _totalPlayTime : 0.0f; }
    float TotalPlayTime() const { return _totalPlayTime; }
    float CurrentTime() const { return _currentPlayTime; }
    int Width() const;
    int Height() const;
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);

    // Seconds rounded to one decimal, halves to even (12.25 -> 12.2).
    static float RoundToTenth(double seconds);

    void Awake() override;
    void OnDestroy() override { Unsubscribe(); }

private:
    void OnVideoPrepared(VideoPlayer& player);
    void Unsubscribe();
    engine::Routine TimeOutRoutine(Data::AdInfoPtr adInfo, float timeOut, TimeOutCallback callback);

    engine::WeakRef<VideoPlayer> _videoPlayer;
    engine::ObjectRef _videoPlayerObject;
    engine::RoutineHandle _timeOutCoroutine;
    PreparedCallback _preparedCallback;
    float _totalPlayTime = 0.0f;
    float _currentPlayTime = 0.0f;
    Data::AdInfoPtr _adInfo;
    std::optional<engine::Event<VideoPlayer&>::Id> prepared_;
};

}  // namespace Voxtel::CrossPromotion::UI
