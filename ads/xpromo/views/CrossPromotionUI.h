#pragma once
// The cross-promotion SDK's views: the UI root (made from the template
// "CrossPromotionUI", kept across scenes) with the banner view and the two
// full-screen views (interstitial and reward), which show a picture or a
// video, a bar gauge of the elapsed time, a round gauge up to the moment the
// ad may be skipped, the skip button, the sound button (videos) and, at the
// end, the close button.
//
// A full-screen showing, on the SDK's unscaled clock (Utils::TimeScale):
//   run time  = max(15 s for a picture or the video's length, SkippableTime)
//   skippable = SkippableTime > 0: the skip button replaces the round gauge
//               from the frame the time reaches SkippableTime
//   watched   = the first of a skip, the first frame past 30 s, the end of
//               the run time: the success callback once, with the skip or
//               finish report (never both)
//   ended     = skip or run time over: the close button is the only way out
// Losing focus holds the showing (no time counts) until focus returns.
// A tap on the ad reports where it fell (canvas and media ratios, playback
// time) and opens the landing address when it is one the SDK may open.
//
// Everything runs on the main thread. RegisterTemplate() registers the
// template's builder; the SDK's data controller makes the root from it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/xpromo/core/CrossPromotionInterfaces.h"
#include "ads/xpromo/views/CrossPromotionVideoPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Canvas.h"

namespace Voxtel::CrossPromotion::UI {

using Core::ICrossPromotionAnalytics;
using Core::ICrossPromotionController;
using Data::AdInfo;
using Data::AdInfoPtr;
using Data::AdResource;
using Data::AdType;

// The template's name, and its builder registered under it.
inline constexpr const char* kTemplateName = "CrossPromotionUI";
void RegisterTemplate();

// "0.####" of a ratio: single precision widened to double, four decimals,
// halves to even, trailing zeros dropped.
std::string FormatRatio(float value);

class ICrossPromotionFullScreenResourceUI {
public:
    using PreparedCallback = Core::ICrossPromotionUI::PreparedCallback;
    using TimeOutCallback = Core::ICrossPromotionUI::TimeOutCallback;
    virtual ~ICrossPromotionFullScreenResourceUI() = default;
    virtual void Initialize(std::shared_ptr<const Core::CrossPromotionConfig> config) = 0;
    virtual void PreloadAd(const AdInfoPtr& adInfo, const AdResource& preloadData, PreparedCallback preparedCallback,
                           TimeOutCallback timeOutCallback) = 0;
    virtual void BeforeShowAd() = 0;
    virtual void ShowAd(const AdResource& resource) = 0;
    virtual void CloseAd() = 0;
    virtual void SkipAd() = 0;
    virtual bool HasSound() const = 0;
    virtual bool IsAdPrepared() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual float GetTotalPlayTime() const = 0;
    virtual float GetNormalizedCurrentTime() const = 0;
    virtual float GetCurrentTime() const = 0;
    virtual engine::Vec2 GetResourceSize() const = 0;
    virtual void UpdatePlayTime() = 0;
    virtual void OnAdFocused(bool focused) = 0;
};

class CrossPromotionGaugeUI : public engine::Component {
public:
    void Setup(engine::GameObject* uiObject, engine::RectTransform* fill) {
        _uiObject = engine::ObjectRef(uiObject);
        _gaugeImage = engine::WeakRef<engine::RectTransform>(fill);
    }
    // 0 to 1.
    void UpdateGauge(float value);
    float FillAmount() const { return fill_; }
    void EnableUI(bool enable);
    bool IsShown() const;

private:
    engine::ObjectRef _uiObject;
    engine::WeakRef<engine::RectTransform> _gaugeImage;
    float fill_ = 0.0f;
};

class CrossPromotionSoundButton : public engine::Component {
public:
    void Setup(engine::GameObject* uiObject, engine::GameObject* on, engine::GameObject* off,
               CrossPromotionVideoPlayer* player);
    void SetMute(bool mute);
    void ToggleSound();
    void EnableUI(bool enable);
    bool IsShown() const;

private:
    engine::ObjectRef _uiObject;
    engine::ObjectRef _soundOnObject;
    engine::ObjectRef _soundOffObject;
    engine::WeakRef<CrossPromotionVideoPlayer> _videoPlayer;
};

class CrossPromotionFullScreenImage : public engine::Component, public ICrossPromotionFullScreenResourceUI {
public:
    static constexpr float TotalPlayTime = 15.0f;

    void SetImage(engine::UIImage* image) { _image = engine::WeakRef<engine::UIImage>(image); }

    void Initialize(std::shared_ptr<const Core::CrossPromotionConfig>) override {}
    void PreloadAd(const AdInfoPtr& adInfo, const AdResource& preloadData, PreparedCallback preparedCallback,
                   TimeOutCallback) override {
        if (preparedCallback) preparedCallback(adInfo, preloadData);
    }
    void BeforeShowAd() override;
    void ShowAd(const AdResource& resource) override;
    void CloseAd() override { BeforeShowAd(); }
    void SkipAd() override {}
    bool HasSound() const override { return false; }
    bool IsAdPrepared() const override { return true; }
    bool IsPlaying() const override { return _currentPlayTime < TotalPlayTime; }
    float GetTotalPlayTime() const override { return TotalPlayTime; }
    float GetNormalizedCurrentTime() const override { return _currentPlayTime / TotalPlayTime; }
    float GetCurrentTime() const override { return _currentPlayTime; }
    engine::Vec2 GetResourceSize() const override;
    void UpdatePlayTime() override;
    void OnAdFocused(bool) override {}

private:
    engine::WeakRef<engine::UIImage> _image;
    float _currentPlayTime = 0.0f;
};

class CrossPromotionFullScreenVideo : public engine::Component, public ICrossPromotionFullScreenResourceUI {
public:
    // The canvas's reference resolution and match value, the player and the
    // raw image that carries the picture.
    void Setup(engine::Vec2 referenceResolution, float match, CrossPromotionVideoPlayer* player, RawImage* rawImage);

    void Initialize(std::shared_ptr<const Core::CrossPromotionConfig> config) override { _config = std::move(config); }
    void PreloadAd(const AdInfoPtr& adInfo, const AdResource& preloadData, PreparedCallback preparedCallback,
                   TimeOutCallback timeOutCallback) override;
    void BeforeShowAd() override;
    void ShowAd(const AdResource& resource) override;
    void CloseAd() override;
    void SkipAd() override;
    bool HasSound() const override { return true; }
    bool IsAdPrepared() const override;
    bool IsPlaying() const override;
    float GetTotalPlayTime() const override;
    float GetNormalizedCurrentTime() const override;
    float GetCurrentTime() const override;
    engine::Vec2 GetResourceSize() const override;
    void UpdatePlayTime() override;
    void OnAdFocused(bool focused) override;
    // Refits the picture after a screen change while the video plays.
    void OnScreenOrientationChanged();

    // The picture's anchors and size for a video of va = width / height on a
    // screen (the rule the view lays its raw image out by).
    struct Fit {
        engine::Vec2 anchorMin, anchorMax, size;  // size: the fitted side; the other stretches
        enum class Side { Width, Height, Both } side;
    };
    static Fit FitRawImageSize(float videoWidth, float videoHeight, float screenWidth, float screenHeight,
                               engine::Vec2 referenceResolution, float match);
    RawImage* Picture() const { return _videoRawImage.Get(); }

private:
    void ChangeRenderTexture();
    void ApplyFit();

    engine::Vec2 _reference{640, 960};
    float _match = 0.5f;
    engine::WeakRef<CrossPromotionVideoPlayer> _videoPlayer;
    engine::WeakRef<RawImage> _videoRawImage;
    std::shared_ptr<const Core::CrossPromotionConfig> _config;
};

// The interstitial and the reward view.
class CrossPromotionFullScreenUI : public engine::Component {
public:
    struct Parts {
        engine::GameObject* uiObject;
        CrossPromotionFullScreenImage* image;
        CrossPromotionFullScreenVideo* video;
        engine::GameObject* closeObject;
        CrossPromotionSoundButton* soundButton;
        CrossPromotionGaugeUI* bottomPlayTime;
        engine::RectTransform* canvasTransform;
        engine::GameObject* skipObject;
        CrossPromotionGaugeUI* circlePlayTime;
    };
    void Setup(const Parts& parts);

    virtual AdType _adType() const = 0;
    void Initialize(std::weak_ptr<ICrossPromotionController> controller, std::weak_ptr<ICrossPromotionAnalytics> analytics,
                    std::shared_ptr<const Core::CrossPromotionConfig> config);
    void PreloadAd(const AdInfoPtr& adInfo, const AdResource& preloadData,
                   ICrossPromotionFullScreenResourceUI::PreparedCallback preparedCallback,
                   ICrossPromotionFullScreenResourceUI::TimeOutCallback timeOutCallback);
    virtual void ShowAd(const AdInfoPtr& adInfo, const AdResource& resourceObject, std::function<void()> successCallback,
                        std::function<void()> fallbackCallback);
    void CloseAd();
    bool IsShowing(const AdInfo& adInfo) const;
    // The hit area over the ad: at the pointer's position, or at a given
    // screen point (pixels from the bottom-left corner).
    void OnScreenClicked();
    void OnScreenClickedAt(engine::Vec2 screenPoint);
    void OnSkipButtonClicked();
    void OnCloseButtonClicked();
    ICrossPromotionFullScreenResourceUI* GetFullScreenResourceUI(const AdInfo& adInfo) const;
    virtual void OnVideoEnd();

    void OnApplicationFocus(bool hasFocus) override;

    // What tests and the debugger read.
    float CurrentTime() const { return _currentTime; }
    float TotalPlayTime() const { return _totalPlayTime; }
    bool IsPaused() const { return _adPaused; }
    bool HasEnded() const { return _adEnded; }
    bool IsSkipShown() const;
    bool IsCloseShown() const;
    CrossPromotionGaugeUI* BarGauge() const { return _bottomPlayTimeUI.Get(); }
    CrossPromotionGaugeUI* RoundGauge() const { return _circlePlayTimeUI.Get(); }
    CrossPromotionSoundButton* SoundButton() const { return _soundButton.Get(); }
    engine::GameObject* UIObject() const { return _uiObject.Get(); }
    // The engine button of the skip, close and sound objects (the window's
    // road to the handlers).
    engine::GameObject* SkipObject() const { return _skipObject.Get(); }
    engine::GameObject* CloseObject() const { return _closeObject.Get(); }

private:
    engine::Routine WaitingForVideoEnd();
    void StopPlayTimeRoutine();
    void Finish();
    void FireSuccess();
    static void Show(const engine::ObjectRef& object, bool show);

    engine::ObjectRef _uiObject;
    engine::WeakRef<CrossPromotionFullScreenImage> _fullScreenImage;
    engine::WeakRef<CrossPromotionFullScreenVideo> _fullScreenVideo;
    engine::ObjectRef _closeObject;
    engine::WeakRef<CrossPromotionSoundButton> _soundButton;
    engine::WeakRef<CrossPromotionGaugeUI> _bottomPlayTimeUI;
    engine::WeakRef<engine::RectTransform> _canvasTransform;
    engine::ObjectRef _skipObject;
    engine::WeakRef<CrossPromotionGaugeUI> _circlePlayTimeUI;
    std::weak_ptr<ICrossPromotionController> _crossPromotionController;
    std::weak_ptr<ICrossPromotionAnalytics> _crossPromotionAnalytics;
    AdInfoPtr _adInfo;
    ICrossPromotionFullScreenResourceUI* _fullScreenResourceUI = nullptr;
    std::function<void()> _successCallback;
    bool _videoFinishEventOccured = false;
    bool _adEnded = false;
    engine::RoutineHandle _waitingForVideoEndCoroutine;
    bool _skippable = false;
    float _totalPlayTime = 0.0f;
    float _currentTime = 0.0f;
    bool _adPaused = false;
};

class CrossPromotionInterstitialUI : public CrossPromotionFullScreenUI {
public:
    AdType _adType() const override { return AdType::Interstitial; }
};

class CrossPromotionRewardUI : public CrossPromotionFullScreenUI {
public:
    AdType _adType() const override { return AdType::Reward; }
};

class CrossPromotionBannerUI : public engine::Component {
public:
    struct Parts {
        engine::GameObject* uiObject;
        engine::UIImage* bannerBackground;
        engine::UIImage* bannerSafeAreaBackground;
        engine::UIImage* bannerImage;
        engine::RectTransform* canvasTransform;
    };
    // Sizes the strip: the safe area's width by the banner height in pixels
    // (points at 160 dots per inch).
    void Setup(const Parts& parts, engine::Vec2 bannerSizePoints, std::function<engine::Color()> backgroundColor);

    void Initialize(std::weak_ptr<ICrossPromotionAnalytics> analytics) { _crossPromotionAnalytics = std::move(analytics); }
    void ShowAd(const AdInfoPtr& adInfo, const AdResource& resourceObject, std::function<void()> successCallback,
                std::function<void()> fallbackCallback);
    void CloseAd();
    bool IsShowing(const AdInfo& adInfo) const;
    void OnScreenClicked();
    void OnScreenClickedAt(engine::Vec2 screenPoint);

    // The picture's scale in the strip: it touches the strip's top and
    // bottom, or its two sides when it is wider.
    static float FitScale(engine::Vec2 strip, engine::Vec2 texture);
    float PictureScale() const { return scale_; }
    engine::UIImage* Picture() const { return _bannerImage.Get(); }
    engine::UIImage* Strip() const { return _bannerBackground.Get(); }

private:
    engine::ObjectRef _uiObject;
    engine::WeakRef<engine::UIImage> _bannerBackground;
    engine::WeakRef<engine::UIImage> _bannerSafeAreaBackground;
    engine::WeakRef<engine::UIImage> _bannerImage;
    engine::WeakRef<engine::RectTransform> _canvasTransform;
    AdInfoPtr _adInfo;
    std::weak_ptr<ICrossPromotionAnalytics> _crossPromotionAnalytics;
    std::function<engine::Color()> backgroundColor_;
    float scale_ = 1.0f;
};

class CrossPromotionUI : public engine::Component, public Core::ICrossPromotionUI {
public:
    void Setup(CrossPromotionBannerUI* banner, CrossPromotionInterstitialUI* interstitial, CrossPromotionRewardUI* reward);

    void Initialize(std::weak_ptr<ICrossPromotionController> controller, std::weak_ptr<ICrossPromotionAnalytics> analytics,
                    std::shared_ptr<const Core::CrossPromotionConfig> config) override;
    void Preload(const AdInfoPtr& adInfo, const AdResource& preloadData, PreparedCallback preparedCallback,
                 TimeOutCallback timeOutCallback) override;
    void Show(const AdInfoPtr& adInfo, const AdResource& resource, std::function<void()> successCallback,
              std::function<void()> fallbackCallback) override;
    void Close(AdType adType) override;
    bool IsShowing(const AdInfo& adInfo) const override;
    engine::GameObject* RoutineHost() override { return GetGameObject(); }

    CrossPromotionBannerUI* Banner() const { return _bannerUI.Get(); }
    CrossPromotionInterstitialUI* Interstitial() const { return _interstitialUI.Get(); }
    CrossPromotionRewardUI* Reward() const { return _rewardUI.Get(); }
    CrossPromotionFullScreenUI* FullScreen(AdType adType) const;

private:
    engine::WeakRef<CrossPromotionBannerUI> _bannerUI;
    engine::WeakRef<CrossPromotionInterstitialUI> _interstitialUI;
    engine::WeakRef<CrossPromotionRewardUI> _rewardUI;
};

}  // namespace Voxtel::CrossPromotion::UI
