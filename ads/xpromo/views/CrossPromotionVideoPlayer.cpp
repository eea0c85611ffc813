/*
 * Plays a local ad video into a texture that a UI image draws, and puts a preparation deadline and
 * callbacks around that player. The wrapper's Prepare subscribes to the engine player, asks it to
 * open the file and runs a countdown beside it; completion stops the countdown, and running out
 * stops the player. While playing, Update moves the clock, Show asks VideoFile for the picture
 * due, Write turns it into a sprite and DrawUI picks that up. The wrapper's own rounded clock
 * follows the player only when UpdatePlayTime is called.
 */
#include "ads/xpromo/views/CrossPromotionVideoPlayer.h"

#include <cfenv>
#include <cmath>

#include "ads/xpromo/utils/CrossPromotionUtils.h"
#include "ads/xpromo/views/VideoFile.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace Voxtel::CrossPromotion::UI {

using Utils::CrossPromotionLog;
using Utils::TimeScale;

// ---- RenderTexture, RawImage ------------------------------------------------------

void RenderTexture::Write(std::shared_ptr<engine::Image> image) {
    // PictureAt gives null while no newer frame is due; the old picture then stays and nothing is
    // counted.
    if (!image) return;
    picture_ = std::make_shared<engine::Sprite>("CrossPromotionVideoFrame", std::move(image));
    ++frames_;
}

void RawImage::DrawUI(engine::DrawContext& context) {
    // Each Write makes a new sprite, so comparing pointers is enough to notice a new picture.
    // Before the first one the image keeps the sprite it had.
    if (texture_ && texture_->Picture() && GetSprite() != texture_->Picture()) SetSprite(texture_->Picture());
    UIImage::DrawUI(context);
}

// ---- VideoPlayer ------------------------------------------------------------------

VideoPlayer::VideoPlayer() = default;
// Defined here, where VideoFile is a complete type, because file_ owns one and the header only
// declares the class.
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Prepare() {
    file_.reset();
    playing_ = false;
    time_ = 0.0;
    // A time the clock cannot have, as SetTime clamps at 0, so the first Show at 0.0 is not taken
    // for a repeat.
    shownTime_ = -1.0;
    preparing_ = !url_.empty();
}

void VideoPlayer::Open() {
    // Cleared first, so a file that fails to open is tried once and not on every update.
    preparing_ = false;
    std::string error;
    file_ = VideoFile::Open(url_, VideoFile::kMaxSide, error);
    if (!file_) {
        CrossPromotionLog::Warning("[VCrossPromotionUI.VideoPlayer] The video cannot be played (" + error + "): " +
                                   url_);
        return;
    }
    prepareCompleted_.Raise(*this);
}

void VideoPlayer::Play() {
    if (!file_) return;
    playing_ = true;
    Show();
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
    playing_ = false;
    preparing_ = false;
    file_.reset();
    time_ = 0.0;
    shownTime_ = -1.0;
}

void VideoPlayer::SetTime(double seconds) {
    time_ = std::max(0.0, seconds);
    if (file_ && time_ < shownTime_) {
        file_->Rewind();
        shownTime_ = -1.0;
    }
}

double VideoPlayer::Length() const { return file_ ? file_->Length() : 0.0; }
int VideoPlayer::Width() const { return file_ ? file_->Width() : 0; }
int VideoPlayer::Height() const { return file_ ? file_->Height() : 0; }
int64_t VideoPlayer::FramesDecoded() const { return file_ ? file_->FramesDecoded() : 0; }

void VideoPlayer::SetDirectAudioMute(int track, bool mute) {
    if (track == 0) mute_ = mute;
}

void VideoPlayer::Show() {
    if (!file_ || !target_ || time_ == shownTime_) return;
    target_->Write(file_->PictureAt(time_));
    // Recorded even when no new picture came, because the file has already been decoded up to this
    // time.
    shownTime_ = time_;
}

void VideoPlayer::Update() {
    if (preparing_) {
        Open();
        return;
    }
    if (!playing_ || !file_) return;
    // The clock stops exactly at the end: with a length of 10.0, 9.98 + 0.03 gives 10.0. With an
    // unknown length of 0 it stays at 0 and playing ends on this update.
    time_ = std::min(time_ + TimeScale::DeltaTime(), Length());
    Show();
    if (time_ >= Length()) playing_ = false;
}

// ---- CrossPromotionVideoPlayer ------------------------------------------------------

void CrossPromotionVideoPlayer::Awake() { _videoPlayerObject = engine::ObjectRef(GetGameObject()); }

void CrossPromotionVideoPlayer::SetEnginePlayer(VideoPlayer* player) { _videoPlayer = engine::WeakRef<VideoPlayer>(player); }

float CrossPromotionVideoPlayer::RoundToTenth(double seconds) {
    // nearbyint rounds in the current mode: to nearest, halves to even.
    return static_cast<float>(std::nearbyint(seconds * 10.0) / 10.0);
}

// Can be called again without effect, as the id is dropped each time. The handler captures this
// component, so OnDestroy has to remove it.
void CrossPromotionVideoPlayer::Unsubscribe() {
    if (auto* player = _videoPlayer.Get(); player && prepared_) player->PrepareCompleted().Unsubscribe(*prepared_);
    prepared_.reset();
}

void CrossPromotionVideoPlayer::Prepare(const Data::AdInfoPtr& adInfo, const std::string& url, int timeOut,
                                        PreparedCallback preparedCallback, TimeOutCallback timeOutCallback) {
    _adInfo = adInfo;
    _preparedCallback = std::move(preparedCallback);
    if (auto* object = _videoPlayerObject.Get()) object->SetActive(true);
    VideoPlayer* player = _videoPlayer.Get();
    if (player) {
        player->SetUrl(url);
        // Without this a second Prepare would leave two handlers, and one completion would call
        // OnVideoPrepared twice.
        Unsubscribe();
        prepared_ = player->PrepareCompleted().Subscribe([this](VideoPlayer& p) { OnVideoPrepared(p); });
        player->Prepare();
    } else {
        CrossPromotionLog::Warning("[VCrossPromotionUI.VideoPlayer] No engine player: the video cannot be prepared.");
    }
    // An older countdown left running would stop the newly prepared video when it ran out.
    if (_timeOutCoroutine.IsRunning()) _timeOutCoroutine.Stop();
    _timeOutCoroutine = {};
    _timeOutCoroutine = StartRoutine(TimeOutRoutine(adInfo, static_cast<float>(timeOut), std::move(timeOutCallback)));
}

engine::Routine CrossPromotionVideoPlayer::TimeOutRoutine(Data::AdInfoPtr adInfo, float timeOut,
                                                          TimeOutCallback callback) {
    float elapsed = 0.0f;
    while (elapsed < timeOut) {
        co_await engine::NextFrame();
        elapsed += TimeScale::DeltaTime();
    }
    if (auto* player = _videoPlayer.Get()) {
        player->SetUrl("");
        player->Stop();
    }
    Unsubscribe();
    _timeOutCoroutine = {};
    if (callback)
        callback(Data::AdErrorInfo(adInfo ? adInfo->PlacementType() : Data::AdType::None,
                                   Data::AdErrorType::TimeOutVideoPrepare, "Time out to prepare video."));
    _adInfo.reset();
}

void CrossPromotionVideoPlayer::OnVideoPrepared(VideoPlayer& player) {
    if (_timeOutCoroutine.IsRunning()) _timeOutCoroutine.Stop();
    _timeOutCoroutine = {};
    // The fields are emptied before the call, so a Prepare made from inside the callback can store
    // new values that are not wiped afterwards.
    PreparedCallback callback = std::move(_preparedCallback);
    _preparedCallback = nullptr;
    Data::AdInfoPtr ad = std::move(_adInfo);
    _adInfo.reset();
    if (callback) callback(ad, Data::AdResource{nullptr, player.Url()});
}

bool CrossPromotionVideoPlayer::IsPrepared() const {
    auto* player = _videoPlayer.Get();
    return player && player->IsPrepared();
}

void CrossPromotionVideoPlayer::Play() {
    auto* player = _videoPlayer.Get();
    if (!player) return;
    player->Play();
    // Both clocks use the same rounding, so they are equal once the player reaches its end and
    // IsPlaying turns false. It can happen slightly early: with a length of 10.04 the total is
    // 10.0, and a time of 9.96 already rounds to 10.0.
    _totalPlayTime = RoundToTenth(player->Length());
    _currentPlayTime = 0.0f;
}

void CrossPromotionVideoPlayer::UpdatePlayTime() {
    if (auto* player = _videoPlayer.Get()) _currentPlayTime = RoundToTenth(player->Time());
}

void CrossPromotionVideoPlayer::Skip() {
    if (auto* player = _videoPlayer.Get()) {
        player->Pause();
        // The player is paused by now, so the jump decodes nothing and the last picture stays on
        // screen.
        player->SetTime(player->Length());
    }
    _currentPlayTime = _totalPlayTime;
}

void CrossPromotionVideoPlayer::Stop() {
    _currentPlayTime = _totalPlayTime;
    if (auto* player = _videoPlayer.Get()) {
        player->Stop();
        // The player's Stop keeps its URL, so it is emptied separately.
        player->SetUrl("");
    }
    Unsubscribe();
    if (auto* object = _videoPlayerObject.Get()) object->SetActive(false);
}

void CrossPromotionVideoPlayer::Pause() {
    if (auto* player = _videoPlayer.Get()) player->Pause();
}

void CrossPromotionVideoPlayer::SetDirectAudioMute(bool mute) {
    if (auto* player = _videoPlayer.Get()) player->SetDirectAudioMute(0, mute);
}

bool CrossPromotionVideoPlayer::GetDirectAudioMute() const {
    auto* player = _videoPlayer.Get();
    return player && player->GetDirectAudioMute(0);
}

int CrossPromotionVideoPlayer::Width() const {
    auto* player = _videoPlayer.Get();
    return player ? player->Width() : 0;
}
int CrossPromotionVideoPlayer::Height() const {
    auto* player = _videoPlayer.Get();
    return player ? player->Height() : 0;
}
void CrossPromotionVideoPlayer::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    if (auto* player = _videoPlayer.Get()) player->SetTargetTexture(std::move(texture));
}

}  // namespace Voxtel::CrossPromotion::UI
