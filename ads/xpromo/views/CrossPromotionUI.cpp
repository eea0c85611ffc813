/*
 * Shows ads and reports what the player does with them. The root component picks a view by
 * placement type; a full-screen view then picks its picture or video part by resource type. A
 * full-screen showing runs from ShowAd into a routine that counts play time, moves the gauges,
 * reveals the skip and close buttons and reports the finish once; skipping or closing stops that
 * routine. The banner has no routine and reports success as soon as it is shown. Taps in both
 * kinds become ratios for the click report before the landing page opens. Views hold each other
 * weakly and check before each use.
 */
#include "ads/xpromo/views/CrossPromotionUI.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "ads/xpromo/core/CrossPromotionSettings.h"
#include "ads/xpromo/utils/CrossPromotionUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"

namespace Voxtel::CrossPromotion::UI {

using Utils::CrossPromotionLog;
using Utils::CrossPromotionLogHandler;
using Utils::TimeScale;

namespace {
// A longer ad counts as finished once it has played for more than this, though it goes on playing
// to its end.
constexpr float kFinishSeconds = 30.0f;

// The switch is tested here, after the caller has built the line, so the text is put together even
// when logging is off.
void DebugInfo(const std::string& line) {
    if (CrossPromotionLogHandler::DebugLog) CrossPromotionLog::Info(line);
}

// The address comes with the ad, so it has to pass the URL policy before it reaches the system.
// The warnings leave the address itself out.
void OpenLanding(const std::string& url) {
    if (!Utils::CrossPromotionUrlPolicy::IsOpenableLanding(url)) {
        CrossPromotionLog::Warning("[VCrossPromotionUI.OpenLanding] The landing address is not one the SDK opens.");
        return;
    }
    // SDL_OpenURL returns 0 on success.
    if (SDL_OpenURL(url.c_str()) != 0)
        CrossPromotionLog::Warning("[VCrossPromotionUI.OpenLanding] The landing page could not be opened.");
}

// Without a running engine the answer is the point (0, 0).
engine::Vec2 PointerOnScreen() {
    if (!engine::Engine::HasInstance()) return {};
    return engine::InputSystem::Of(engine::Engine::Instance()).GetInput().PointerPosition();
}

// Where a tap fell, for the click report: the pointer in canvas units over
// the canvas (W x H) and over the media (MW x MH, centred horizontally;
// vertically centred, or standing on the bottom edge for the banner).
struct Tap {
    engine::Vec2 canvas;
    engine::Vec2 media;
    bool mediaOnBottom;
};

// With a 1000 x 2000 safe area, a 500 x 1000 canvas and 400 x 500 centred media, a pointer at
// (250, 1250) becomes (125, 625) in canvas units. The screen ratios are 0.25 and 0.625; the media
// ratios are (125 - 50) / 400 = 0.1875 and (625 - 250) / 500 = 0.75. A tap beside the media gives
// a ratio below 0 or above 1.
std::map<std::string, std::string> TapReport(engine::Vec2 pointer, const Tap& tap, std::string playbackTime) {
    const float W = tap.canvas.x, H = tap.canvas.y, MW = tap.media.x, MH = tap.media.y;
    const engine::Rect safe = engine::Screen::SafeArea();
    const float cx = pointer.x / (safe.width / W);
    const float cy = pointer.y / (safe.height / H);
    std::map<std::string, std::string> parameters;
    parameters["playback_time"] = std::move(playbackTime);
    parameters["screen_rx"] = FormatRatio(cx / W);
    parameters["screen_ry"] = FormatRatio(cy / H);
    // Media of size 0 makes this division infinite or not a number, which FormatRatio() turns into
    // "0".
    parameters["media_rx"] = FormatRatio((cx - (W - MW) * 0.5f) / MW);
    parameters["media_ry"] = FormatRatio(tap.mediaOnBottom ? cy / MH : (cy - (H - MH) * 0.5f) / MH);
    return parameters;
}

// A rectangle that is gone counts as 1 x 1, which keeps TapReport() from dividing by zero.
engine::Vec2 SizeOf(const engine::WeakRef<engine::RectTransform>& rect) {
    auto* r = rect.Get();
    return r ? r->Size() : engine::Vec2{1, 1};
}
}  // namespace

std::string FormatRatio(float value) {
    const double wide = static_cast<double>(value);
    // nearbyint rounds in the current mode: to nearest, halves to even.
    const double tenThousandths = std::nearbyint(wide * 10000.0);
    // Catches small negative values too: -0.00004 rounds to minus zero, which equals 0, so "-0" is
    // never written.
    if (tenThousandths == 0.0 || !std::isfinite(tenThousandths)) return "0";
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", tenThousandths / 10000.0);
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // Four decimals are always printed, so the zero stripping stops at the point at the latest and
    // 10 stays "10".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// ---- Gauges and the sound button ---------------------------------------------------

void CrossPromotionGaugeUI::UpdateGauge(float value) {
    // Callers may pass a ratio that has run past the end; 1.02 simply fills the bar.
    fill_ = std::clamp(value, 0.0f, 1.0f);
    if (auto* fill = _gaugeImage.Get()) {
        // The fill is drawn by its right anchor: 0.25 covers the left quarter of the back at
        // whatever width that has. The offsets are cleared so that the anchors alone decide the
        // size.
        fill->SetAnchors({0, 0}, {fill_, 1});
        fill->SetSizeDelta({0, 0});
        fill->SetAnchoredPosition({0, 0});
    }
}

void CrossPromotionGaugeUI::EnableUI(bool enable) {
    if (auto* o = _uiObject.Get()) o->SetActive(enable);
}

// Tells the object's own switch only; it can be true while a parent is hidden.
bool CrossPromotionGaugeUI::IsShown() const {
    auto* o = _uiObject.Get();
    return o && o->ActiveSelf();
}

void CrossPromotionSoundButton::Setup(engine::GameObject* uiObject, engine::GameObject* on, engine::GameObject* off,
                                      CrossPromotionVideoPlayer* player) {
    _uiObject = engine::ObjectRef(uiObject);
    _soundOnObject = engine::ObjectRef(on);
    _soundOffObject = engine::ObjectRef(off);
    _videoPlayer = engine::WeakRef<CrossPromotionVideoPlayer>(player);
}

// The captions and the player change together here, so mute changes should go through this method
// to keep them in step.
void CrossPromotionSoundButton::SetMute(bool mute) {
    if (auto* o = _soundOnObject.Get()) o->SetActive(!mute);
    if (auto* o = _soundOffObject.Get()) o->SetActive(mute);
    if (auto* player = _videoPlayer.Get()) player->SetDirectAudioMute(mute);
}

// The present state is read from the player, not from the captions. Without a player the result is
// always muted.
void CrossPromotionSoundButton::ToggleSound() {
    auto* player = _videoPlayer.Get();
    SetMute(!(player && player->GetDirectAudioMute()));
}

void CrossPromotionSoundButton::EnableUI(bool enable) {
    if (auto* o = _uiObject.Get()) o->SetActive(enable);
}

bool CrossPromotionSoundButton::IsShown() const {
    auto* o = _uiObject.Get();
    return o && o->ActiveSelf();
}

// ---- The picture view --------------------------------------------------------------

void CrossPromotionFullScreenImage::BeforeShowAd() {
    // Hides the picture of the last showing, so it cannot appear under a new ad of the other kind.
    if (auto* image = _image.Get()) image->GetGameObject()->SetActive(false);
}

void CrossPromotionFullScreenImage::ShowAd(const AdResource& resource) {
    if (auto* image = _image.Get()) {
        // The sprite is set before the object is activated, so the previous picture is not shown
        // again.
        image->SetSprite(resource.sprite);
        image->GetGameObject()->SetActive(true);
    }
    _currentPlayTime = 0.0f;
}

engine::Vec2 CrossPromotionFullScreenImage::GetResourceSize() const {
    auto* image = _image.Get();
    return image && image->Rect() ? image->Rect()->Size() : engine::Vec2{};
}

// A picture has no playback position, so its time is summed from the SDK clock; the play-time
// routine calls this after each wait.
void CrossPromotionFullScreenImage::UpdatePlayTime() { _currentPlayTime += TimeScale::DeltaTime(); }

// ---- The video view ----------------------------------------------------------------

void CrossPromotionFullScreenVideo::Setup(engine::Vec2 referenceResolution, float match,
                                          CrossPromotionVideoPlayer* player, RawImage* rawImage) {
    _reference = referenceResolution;
    _match = match;
    _videoPlayer = engine::WeakRef<CrossPromotionVideoPlayer>(player);
    _videoRawImage = engine::WeakRef<RawImage>(rawImage);
}

// Hands the file and both callbacks to the player, which takes over from here; a later ShowAd()
// relies on this preparation and ignores its own resource argument.
void CrossPromotionFullScreenVideo::PreloadAd(const AdInfoPtr& adInfo, const AdResource& preloadData,
                                              PreparedCallback preparedCallback, TimeOutCallback timeOutCallback) {
    auto* player = _videoPlayer.Get();
    if (!player) {
        CrossPromotionLog::Warning("[VCrossPromotionUI.PreloadAd] The video view has no player.");
        return;
    }
    // A view that has not been given its configuration passes a timeout of 0.
    const int timeOut = _config ? _config->VideoLoadingTimeOut : 0;
    player->Prepare(adInfo, preloadData.file.string(), timeOut, std::move(preparedCallback),
                    std::move(timeOutCallback));
}

void CrossPromotionFullScreenVideo::BeforeShowAd() {
    if (auto* image = _videoRawImage.Get()) image->GetGameObject()->SetActive(false);
}

void CrossPromotionFullScreenVideo::ShowAd(const AdResource&) {
    // The texture and the fit depend on the size of the prepared video, and both are set before
    // the image becomes visible.
    ChangeRenderTexture();
    ApplyFit();
    if (auto* player = _videoPlayer.Get()) player->Play();
    if (auto* image = _videoRawImage.Get()) image->GetGameObject()->SetActive(true);
}

// Stops playback, then reuses BeforeShowAd() to hide the image.
void CrossPromotionFullScreenVideo::CloseAd() {
    if (auto* player = _videoPlayer.Get()) player->Stop();
    BeforeShowAd();
}

void CrossPromotionFullScreenVideo::SkipAd() {
    if (auto* player = _videoPlayer.Get()) player->Skip();
}

bool CrossPromotionFullScreenVideo::IsAdPrepared() const {
    auto* player = _videoPlayer.Get();
    return player && player->IsPrepared();
}

bool CrossPromotionFullScreenVideo::IsPlaying() const {
    auto* player = _videoPlayer.Get();
    return player && player->IsPlaying();
}

float CrossPromotionFullScreenVideo::GetTotalPlayTime() const {
    auto* player = _videoPlayer.Get();
    return player ? player->TotalPlayTime() : 0.0f;
}

float CrossPromotionFullScreenVideo::GetNormalizedCurrentTime() const {
    auto* player = _videoPlayer.Get();
    return player ? player->NormalizedCurrentTime() : 0.0f;
}

float CrossPromotionFullScreenVideo::GetCurrentTime() const {
    auto* player = _videoPlayer.Get();
    return player ? player->CurrentTime() : 0.0f;
}

engine::Vec2 CrossPromotionFullScreenVideo::GetResourceSize() const {
    auto* image = _videoRawImage.Get();
    return image && image->Rect() ? image->Rect()->Size() : engine::Vec2{};
}

void CrossPromotionFullScreenVideo::UpdatePlayTime() {
    if (auto* player = _videoPlayer.Get()) player->UpdatePlayTime();
}

// Resuming goes through the SDK's player, pausing straight to the engine's player beneath it.
void CrossPromotionFullScreenVideo::OnAdFocused(bool focused) {
    auto* player = _videoPlayer.Get();
    if (!player) return;
    if (focused) {
        player->Play();
    } else if (auto* engine = player->EnginePlayer()) {
        engine->Pause();
    }
}

// Refits only a video that is playing and visible; any other gets its fit from the next ShowAd().
void CrossPromotionFullScreenVideo::OnScreenOrientationChanged() {
    auto* player = _videoPlayer.Get();
    auto* image = _videoRawImage.Get();
    if (!player || !image || !player->IsPlaying() || !image->GetGameObject()->ActiveInHierarchy()) return;
    ChangeRenderTexture();
    ApplyFit();
}

void CrossPromotionFullScreenVideo::ChangeRenderTexture() {
    auto* player = _videoPlayer.Get();
    auto* image = _videoRawImage.Get();
    if (!player || !image) return;
    // The player draws into this texture and the image shows it, so both must be given the same
    // one. It has the video's own size; ApplyFit() does the scaling on screen.
    auto texture = std::make_shared<RenderTexture>(player->Width(), player->Height());
    player->SetTargetTexture(texture);
    image->SetTexture(texture);
}

// Fits the whole video into the screen without distorting it and returns the size in canvas units,
// hence the division by the canvas scale s. With a 1080 x 1920 screen and reference, s is 1, and a
// 1920 x 1080 video becomes 1080 x 607.5 with bars above and below.
CrossPromotionFullScreenVideo::Fit CrossPromotionFullScreenVideo::FitRawImageSize(float videoWidth, float videoHeight,
                                                                                  float screenWidth, float screenHeight,
                                                                                  engine::Vec2 reference, float match) {
    const float s = Utils::CrossPromotionUIUtils::GetScaleFactor(screenWidth, screenHeight, reference.x, reference.y,
                                                                 match);
    // A video without a height gets ratio 0, which leads to the Height branch and a picture of
    // width 0 instead of a division by zero.
    const float va = videoHeight > 0 ? videoWidth / videoHeight : 0.0f;
    const float screenAspect = screenWidth / screenHeight;
    if (va > screenAspect) {
        const float w = screenWidth / s;
        return {{0, 0.5f}, {1, 0.5f}, {w, w / va}, Fit::Side::Width};
    }
    // A video narrower than the screen: on a 1920 x 1080 screen with the same reference, a 1080 x
    // 1920 video becomes 607.5 x 1080 with bars at the sides.
    if (va < screenAspect) {
        const float h = screenHeight / s;
        return {{0.5f, 0}, {0.5f, 1}, {va * h, h}, Fit::Side::Height};
    }
    return {{0, 0}, {1, 1}, {screenWidth / s, screenHeight / s}, Fit::Side::Both};
}

void CrossPromotionFullScreenVideo::ApplyFit() {
    auto* player = _videoPlayer.Get();
    auto* image = _videoRawImage.Get();
    if (!player || !image || !image->Rect()) return;
    const Fit fit = FitRawImageSize(static_cast<float>(player->Width()), static_cast<float>(player->Height()),
                                    static_cast<float>(engine::Screen::Width()),
                                    static_cast<float>(engine::Screen::Height()), _reference, _match);
    engine::RectTransform* rt = image->Rect();
    rt->SetAnchors(fit.anchorMin, fit.anchorMax);
    rt->SetAnchoredPosition({0, 0});
    // The stretched side spans the parent (offsets 0); the other has its size.
    switch (fit.side) {
        case Fit::Side::Width: rt->SetSizeDelta({0, fit.size.y}); break;
        case Fit::Side::Height: rt->SetSizeDelta({fit.size.x, 0}); break;
        case Fit::Side::Both: rt->SetSizeDelta({0, 0}); break;
    }
}

// ---- The full-screen view ----------------------------------------------------------

void CrossPromotionFullScreenUI::Setup(const Parts& p) {
    // All parts are kept as weak references; the object tree owns them, and each use checks
    // whether the part still exists.
    _uiObject = engine::ObjectRef(p.uiObject);
    _fullScreenImage = engine::WeakRef<CrossPromotionFullScreenImage>(p.image);
    _fullScreenVideo = engine::WeakRef<CrossPromotionFullScreenVideo>(p.video);
    _closeObject = engine::ObjectRef(p.closeObject);
    _soundButton = engine::WeakRef<CrossPromotionSoundButton>(p.soundButton);
    _bottomPlayTimeUI = engine::WeakRef<CrossPromotionGaugeUI>(p.bottomPlayTime);
    _canvasTransform = engine::WeakRef<engine::RectTransform>(p.canvasTransform);
    _skipObject = engine::ObjectRef(p.skipObject);
    _circlePlayTimeUI = engine::WeakRef<CrossPromotionGaugeUI>(p.circlePlayTime);
}

void CrossPromotionFullScreenUI::Show(const engine::ObjectRef& object, bool show) {
    if (auto* o = object.Get()) o->SetActive(show);
}

bool CrossPromotionFullScreenUI::IsSkipShown() const {
    auto* o = _skipObject.Get();
    return o && o->ActiveSelf();
}

bool CrossPromotionFullScreenUI::IsCloseShown() const {
    auto* o = _closeObject.Get();
    return o && o->ActiveSelf();
}

// The controller and analytics are held weakly, so this view does not keep them alive. Only the
// video part needs the configuration, for its loading timeout.
void CrossPromotionFullScreenUI::Initialize(std::weak_ptr<ICrossPromotionController> controller,
                                            std::weak_ptr<ICrossPromotionAnalytics> analytics,
                                            std::shared_ptr<const Core::CrossPromotionConfig> config) {
    _crossPromotionController = std::move(controller);
    _crossPromotionAnalytics = std::move(analytics);
    if (auto* video = _fullScreenVideo.Get()) video->Initialize(std::move(config));
}

// Only a video has something to prepare. For anything else the prepared callback runs at once,
// before this method returns, so callers must be ready for that.
void CrossPromotionFullScreenUI::PreloadAd(const AdInfoPtr& adInfo, const AdResource& preloadData,
                                           ICrossPromotionFullScreenResourceUI::PreparedCallback preparedCallback,
                                           ICrossPromotionFullScreenResourceUI::TimeOutCallback timeOutCallback) {
    auto* video = _fullScreenVideo.Get();
    if (adInfo && adInfo->ResourceType() == Data::AdResourceType::Video && video) {
        video->PreloadAd(adInfo, preloadData, std::move(preparedCallback), std::move(timeOutCallback));
        return;
    }
    if (preparedCallback) preparedCallback(adInfo, preloadData);
}

ICrossPromotionFullScreenResourceUI* CrossPromotionFullScreenUI::GetFullScreenResourceUI(const AdInfo& adInfo) const {
    switch (adInfo.ResourceType()) {
        case Data::AdResourceType::Video: return _fullScreenVideo.Get();
        case Data::AdResourceType::Image: return _fullScreenImage.Get();
        default: return nullptr;
    }
}

// Hides both resource parts, picks the one for this ad, resets the controls and starts the
// play-time routine. The fallback runs when no part fits the resource type or the part is not
// prepared; the success callback is kept for Finish() or the skip button.
void CrossPromotionFullScreenUI::ShowAd(const AdInfoPtr& adInfo, const AdResource& resourceObject,
                                        std::function<void()> successCallback, std::function<void()> fallbackCallback) {
    _adEnded = false;
    _adInfo = adInfo;
    if (auto* image = _fullScreenImage.Get()) image->BeforeShowAd();
    if (auto* video = _fullScreenVideo.Get()) video->BeforeShowAd();
    _fullScreenResourceUI = adInfo ? GetFullScreenResourceUI(*adInfo) : nullptr;
    if (!_fullScreenResourceUI || !_fullScreenResourceUI->IsAdPrepared()) {
        if (fallbackCallback) fallbackCallback();
        return;
    }
    // A showing still running (closed from outside) stops here.
    StopPlayTimeRoutine();
    // This flag limits a showing to one finish or skip report; it is cleared only here.
    _videoFinishEventOccured = false;
    _successCallback = std::move(successCallback);
    auto* bar = _bottomPlayTimeUI.Get();
    auto* round = _circlePlayTimeUI.Get();
    auto* sound = _soundButton.Get();
    if (bar) bar->UpdateGauge(0);
    if (sound) sound->EnableUI(_fullScreenResourceUI->HasSound());
    if (bar) bar->EnableUI(true);
    // The mute state is set before playback starts below, so a muted ad begins silent.
    if (sound) sound->SetMute(adInfo->StartAsMute());
    Show(_closeObject, false);
    Show(_skipObject, false);
    Show(_uiObject, true);
    DebugInfo("[VCrossPromotionUI.ShowAd] " + std::to_string(adInfo->Id()) + ", " +
              Data::AdTypeName(adInfo->PlacementType()) + ", " + adInfo->ResourceUrl() + ", " +
              adInfo->LadingDestination());
    _fullScreenResourceUI->ShowAd(resourceObject);
    // The ad lasts at least until it can be skipped: a 3 second video with a skippable time of 5
    // runs for 5 seconds, a 15 second one for 15.
    _totalPlayTime = std::max(_fullScreenResourceUI->GetTotalPlayTime(), static_cast<float>(adInfo->SkippableTime()));
    _currentTime = 0.0f;
    // A skippable time of 0 means the ad cannot be skipped; the round gauge and the skip button
    // then stay hidden.
    _skippable = adInfo->SkippableTime() > 0;
    _adPaused = false;
    if (round) {
        round->UpdateGauge(0);
        round->EnableUI(_skippable);
    }
    // Started last, because the routine reads the times and flags set above.
    _waitingForVideoEndCoroutine = StartRoutine(WaitingForVideoEnd());
}

// Runs one pass per frame. With a total of 15 and a skippable time of 5, the round gauge is half
// full at 2.5 seconds, the skip button replaces it at 5, and the ad ends at 15. The first pass
// adds no time, because the current frame's step belongs to the time before the ad.
engine::Routine CrossPromotionFullScreenUI::WaitingForVideoEnd() {
    bool first = true;
    for (;;) {
        // The close button clears the ad, which also ends the routine here if it is still running.
        if (!_adInfo) co_return;
        if (!first) {
            _currentTime += TimeScale::DeltaTime();
            if (_fullScreenResourceUI) _fullScreenResourceUI->UpdatePlayTime();
            // A total of 0 would divide by zero; the bar then counts as full.
            if (auto* bar = _bottomPlayTimeUI.Get()) bar->UpdateGauge(_totalPlayTime > 0 ? _currentTime / _totalPlayTime : 1);
            if (_skippable) {
                const float skippable = static_cast<float>(_adInfo->SkippableTime());
                if (_currentTime < skippable) {
                    if (auto* round = _circlePlayTimeUI.Get()) round->UpdateGauge(_currentTime / skippable);
                } else {
                    if (auto* round = _circlePlayTimeUI.Get()) round->EnableUI(false);
                    Show(_skipObject, true);
                }
            }
            // A 40 second ad is reported as finished in the first frame past 30 seconds; at 40
            // only the closing controls change, because the flag is already set.
            if (!_videoFinishEventOccured && _currentTime > kFinishSeconds) Finish();
        }
        first = false;
        if (_currentTime < _totalPlayTime) {
            // While paused the routine waits without adding time and goes on once focus returns.
            if (_adPaused)
                co_await engine::WaitWhile([this] { return _adPaused; });
            else
                co_await engine::NextFrame();
            continue;
        }
        // The close button is shown before Finish() can run the success callback, so the callback
        // finds the view in its ended state.
        OnVideoEnd();
        if (!_videoFinishEventOccured) Finish();
        // An empty handle tells the skip button and StopPlayTimeRoutine() that nothing is left to
        // stop.
        _waitingForVideoEndCoroutine = {};
        co_return;
    }
}

// Needs a current ad while analytics is alive. The success callback runs even when analytics is
// gone.
void CrossPromotionFullScreenUI::Finish() {
    if (auto analytics = _crossPromotionAnalytics.lock()) analytics->LogAdFinish(std::to_string(_adInfo->Id()));
    // Set before the callback, so code called from there cannot cause a second report.
    _videoFinishEventOccured = true;
    FireSuccess();
}

void CrossPromotionFullScreenUI::FireSuccess() {
    // The callback is taken out of the member before it runs. It therefore runs at most once, and
    // a new showing started from inside it can store its own callback without losing it.
    std::function<void()> success = std::move(_successCallback);
    _successCallback = nullptr;
    if (success) success();
}

void CrossPromotionFullScreenUI::StopPlayTimeRoutine() {
    if (_waitingForVideoEndCoroutine.IsRunning()) _waitingForVideoEndCoroutine.Stop();
    _waitingForVideoEndCoroutine = {};
}

// Swaps the running controls for the close button. Setting _adEnded also makes later focus changes
// leave the ad alone, so a finished video is not started again.
void CrossPromotionFullScreenUI::OnVideoEnd() {
    Show(_closeObject, true);
    if (auto* sound = _soundButton.Get()) sound->EnableUI(false);
    if (auto* bar = _bottomPlayTimeUI.Get()) bar->EnableUI(false);
    Show(_skipObject, false);
    _adEnded = true;
}

// Ends the ad early but leaves it on screen with the close button. The routine is stopped first,
// so it cannot report a finish after the skip.
void CrossPromotionFullScreenUI::OnSkipButtonClicked() {
    if (_waitingForVideoEndCoroutine.IsRunning()) {
        StopPlayTimeRoutine();
        _adEnded = true;
    }
    if (_fullScreenResourceUI) _fullScreenResourceUI->SkipAd();
    Show(_skipObject, false);
    Show(_closeObject, true);
    if (auto* sound = _soundButton.Get()) sound->EnableUI(false);
    if (auto* bar = _bottomPlayTimeUI.Get()) bar->EnableUI(false);
    // After 30 seconds the ad has already been reported as finished, so a later skip is not
    // logged; FireSuccess() then finds no callback left.
    if (_adInfo && !_videoFinishEventOccured) {
        if (auto analytics = _crossPromotionAnalytics.lock()) analytics->LogAdSkip(std::to_string(_adInfo->Id()));
        _videoFinishEventOccured = true;
    }
    FireSuccess();
}

// Hides the buttons first, then asks the controller to close this placement instead of closing the
// view directly.
void CrossPromotionFullScreenUI::OnCloseButtonClicked() {
    if (auto* round = _circlePlayTimeUI.Get()) round->EnableUI(false);
    Show(_skipObject, false);
    Show(_closeObject, false);
    if (auto controller = _crossPromotionController.lock()) controller->Close(_adType());
    _adInfo.reset();
}

// Takes the view off the screen, whether or not the ad has ended. The pending success callback is
// dropped without being run.
void CrossPromotionFullScreenUI::CloseAd() {
    if (_adInfo)
        DebugInfo("[VCrossPromotionUI.CloseAd] Id: " + std::to_string(_adInfo->Id()) +
                  ", Type: " + Data::AdTypeName(_adInfo->PlacementType()));
    // A close from outside while the ad runs: the routine stops with it, and
    // the next showing starts with the skip button and round gauge hidden.
    StopPlayTimeRoutine();
    Show(_skipObject, false);
    if (auto* round = _circlePlayTimeUI.Get()) round->EnableUI(false);
    if (_fullScreenResourceUI) _fullScreenResourceUI->CloseAd();
    Show(_uiObject, false);
    _adInfo.reset();
    _successCallback = nullptr;
}

// Compares ids, not pointers, so another record of the same ad counts too. The object must be
// visible including its parents.
bool CrossPromotionFullScreenUI::IsShowing(const AdInfo& adInfo) const {
    auto* o = _uiObject.Get();
    return _adInfo && _adInfo->Id() == adInfo.Id() && o && o->ActiveInHierarchy();
}

void CrossPromotionFullScreenUI::OnScreenClicked() { OnScreenClickedAt(PointerOnScreen()); }

// Takes the pointer as an argument, so a tap can be handled without reading the input system.
void CrossPromotionFullScreenUI::OnScreenClickedAt(engine::Vec2 pointer) {
    if (!_adInfo) return;
    DebugInfo("[VCrossPromotionUI.OnScreenClicked] " + std::to_string(_adInfo->Id()) + ", " +
              _adInfo->DestinationName() + ", " + _adInfo->LadingDestination());
    const engine::Vec2 canvas = SizeOf(_canvasTransform);
    // Without a resource part the whole canvas counts as the media, and the media ratios equal the
    // screen ratios.
    const engine::Vec2 media = _fullScreenResourceUI ? _fullScreenResourceUI->GetResourceSize() : canvas;
    const auto parameters = TapReport(pointer, {canvas, media, false},
                                      FormatRatio(_fullScreenResourceUI ? _fullScreenResourceUI->GetCurrentTime() : 0));
    // Logged before the landing page opens, since opening it can send the game to the background.
    if (auto analytics = _crossPromotionAnalytics.lock()) analytics->LogAdClick(std::to_string(_adInfo->Id()), parameters);
    OpenLanding(_adInfo->LadingDestination());
}

// Losing focus pauses both the play-time routine and the resource; regaining it resumes both. Once
// the ad has ended or been closed, focus no longer matters.
void CrossPromotionFullScreenUI::OnApplicationFocus(bool hasFocus) {
    if (_adEnded || !_adInfo) return;
    _adPaused = !hasFocus;
    if (_fullScreenResourceUI) _fullScreenResourceUI->OnAdFocused(hasFocus);
}

// ---- The banner view ---------------------------------------------------------------

void CrossPromotionBannerUI::Setup(const Parts& p, engine::Vec2 bannerSizePoints,
                                   std::function<engine::Color()> backgroundColor) {
    _uiObject = engine::ObjectRef(p.uiObject);
    _bannerBackground = engine::WeakRef<engine::UIImage>(p.bannerBackground);
    _bannerSafeAreaBackground = engine::WeakRef<engine::UIImage>(p.bannerSafeAreaBackground);
    _bannerImage = engine::WeakRef<engine::UIImage>(p.bannerImage);
    _canvasTransform = engine::WeakRef<engine::RectTransform>(p.canvasTransform);
    backgroundColor_ = std::move(backgroundColor);
    // Points become pixels on a base of 160 dpi, and the strip is as wide as the safe area.
    if (auto* strip = _bannerBackground.Get(); strip && strip->Rect())
        strip->Rect()->SetSize({engine::Screen::SafeArea().width, bannerSizePoints.y * engine::Screen::Dpi() / 160.0f});
}

// Returns the largest scale at which the whole picture fits. In a 320 x 50 strip an 800 x 100
// picture would need 400 units of width at the height's scale 0.5, so the width decides: 0.4, or
// 320 x 40. An empty texture gives 0.
float CrossPromotionBannerUI::FitScale(engine::Vec2 strip, engine::Vec2 texture) {
    if (texture.x <= 0 || texture.y <= 0) return 0.0f;
    float k = strip.y / texture.y;
    if (strip.x < k * texture.x) k = strip.x / texture.x;
    return k;
}

void CrossPromotionBannerUI::ShowAd(const AdInfoPtr& adInfo, const AdResource& resourceObject,
                                    std::function<void()> successCallback, std::function<void()> fallbackCallback) {
    // Tested before anything changes, so a failed call leaves the banner shown so far as it was.
    if (!resourceObject.IsSprite()) {
        if (fallbackCallback) fallbackCallback();
        return;
    }
    _adInfo = adInfo;
    if (auto* o = _uiObject.Get()) o->SetActive(true);
    auto* strip = _bannerBackground.Get();
    auto* picture = _bannerImage.Get();
    const engine::Vec2 stripSize = strip && strip->Rect() ? strip->Rect()->Size() : engine::Vec2{};
    const engine::Vec2 texture{static_cast<float>(resourceObject.sprite->PixelWidth()),
                               static_cast<float>(resourceObject.sprite->PixelHeight())};
    scale_ = FitScale(stripSize, texture);
    if (picture && picture->Rect()) {
        // The rectangle keeps the picture's pixel size and the object's scale shrinks or enlarges
        // it. The tap report therefore has to multiply the two again.
        picture->Rect()->SetSize(texture);
        picture->GetGameObject()->SetLocalScale(engine::Vec3{scale_, scale_, 1});
        picture->SetSprite(resourceObject.sprite);
        picture->GetGameObject()->SetActive(true);
    }
    const engine::Color colour = backgroundColor_ ? backgroundColor_() : engine::Color::White();
    if (auto* safe = _bannerSafeAreaBackground.Get()) safe->SetColor(colour);
    if (strip) {
        strip->SetColor(colour);
        strip->GetGameObject()->SetActive(true);
    }
    // A banner has no play time to wait for, so being shown is already its success.
    if (successCallback) successCallback();
}

// The ad record is kept; IsShowing() turns false because the object is inactive.
void CrossPromotionBannerUI::CloseAd() {
    if (auto* o = _uiObject.Get()) o->SetActive(false);
}

bool CrossPromotionBannerUI::IsShowing(const AdInfo& adInfo) const {
    auto* o = _uiObject.Get();
    return _adInfo && _adInfo->Id() == adInfo.Id() && o && o->ActiveInHierarchy();
}

void CrossPromotionBannerUI::OnScreenClicked() { OnScreenClickedAt(PointerOnScreen()); }

void CrossPromotionBannerUI::OnScreenClickedAt(engine::Vec2 pointer) {
    if (!_adInfo) return;
    DebugInfo("[VCrossPromotionUI.OnScreenClicked] " + std::to_string(_adInfo->Id()) + ", " +
              _adInfo->DestinationName() + ", " + _adInfo->LadingDestination());
    auto* picture = _bannerImage.Get();
    const engine::Vec2 set = picture && picture->Rect() ? picture->Rect()->Size() : engine::Vec2{1, 1};
    // A banner picture has no playback position, so the time is a fixed "0", and its height ratio
    // is measured from the bottom edge.
    const auto parameters = TapReport(pointer, {SizeOf(_canvasTransform), set * scale_, true}, "0");
    if (auto analytics = _crossPromotionAnalytics.lock()) analytics->LogAdClick(std::to_string(_adInfo->Id()), parameters);
    OpenLanding(_adInfo->LadingDestination());
}

// ---- The UI root -------------------------------------------------------------------

void CrossPromotionUI::Setup(CrossPromotionBannerUI* banner, CrossPromotionInterstitialUI* interstitial,
                             CrossPromotionRewardUI* reward) {
    _bannerUI = engine::WeakRef<CrossPromotionBannerUI>(banner);
    _interstitialUI = engine::WeakRef<CrossPromotionInterstitialUI>(interstitial);
    _rewardUI = engine::WeakRef<CrossPromotionRewardUI>(reward);
}

// Null means the type has no full-screen view, or that the view is gone; callers then go on to
// test for the banner.
CrossPromotionFullScreenUI* CrossPromotionUI::FullScreen(AdType adType) const {
    if (adType == AdType::Interstitial) return _interstitialUI.Get();
    if (adType == AdType::Reward) return _rewardUI.Get();
    return nullptr;
}

// Each view gets its own copy of the pointers, so none is moved here. The banner needs analytics
// only, as it neither closes itself nor loads videos.
void CrossPromotionUI::Initialize(std::weak_ptr<ICrossPromotionController> controller,
                                  std::weak_ptr<ICrossPromotionAnalytics> analytics,
                                  std::shared_ptr<const Core::CrossPromotionConfig> config) {
    if (auto* banner = _bannerUI.Get()) banner->Initialize(analytics);
    if (auto* view = _interstitialUI.Get()) view->Initialize(controller, analytics, config);
    if (auto* view = _rewardUI.Get()) view->Initialize(controller, analytics, config);
}

// Placements without a full-screen view need no preparation, so their prepared callback runs
// immediately.
void CrossPromotionUI::Preload(const AdInfoPtr& adInfo, const AdResource& preloadData,
                               PreparedCallback preparedCallback, TimeOutCallback timeOutCallback) {
    auto* view = adInfo ? FullScreen(adInfo->PlacementType()) : nullptr;
    if (view) {
        view->PreloadAd(adInfo, preloadData, std::move(preparedCallback), std::move(timeOutCallback));
        return;
    }
    if (preparedCallback) preparedCallback(adInfo, preloadData);
}

// Routes by the ad's own placement type; the chosen view decides which of the two callbacks runs.
void CrossPromotionUI::Show(const AdInfoPtr& adInfo, const AdResource& resource, std::function<void()> successCallback,
                            std::function<void()> fallbackCallback) {
    if (!adInfo) return;
    if (auto* view = FullScreen(adInfo->PlacementType())) {
        view->ShowAd(adInfo, resource, std::move(successCallback), std::move(fallbackCallback));
        return;
    }
    if (adInfo->PlacementType() == AdType::Banner)
        if (auto* banner = _bannerUI.Get()) banner->ShowAd(adInfo, resource, std::move(successCallback), std::move(fallbackCallback));
}

void CrossPromotionUI::Close(AdType adType) {
    if (auto* view = FullScreen(adType)) view->CloseAd();
    if (adType == AdType::Banner)
        if (auto* banner = _bannerUI.Get()) banner->CloseAd();
}

// Asks only the view of the ad's own placement; a type without a view is never showing.
bool CrossPromotionUI::IsShowing(const AdInfo& adInfo) const {
    if (auto* view = FullScreen(adInfo.PlacementType())) return view->IsShowing(adInfo);
    if (adInfo.PlacementType() == AdType::Banner)
        if (auto* banner = _bannerUI.Get()) return banner->IsShowing(adInfo);
    return false;
}

}  // namespace Voxtel::CrossPromotion::UI
