#pragma once
// The cross-promotion SDK's debugger screen (developer builds only): a
// second, independent SDK instance with its own events, its own UI root and
// its own cache folder (CrossPromotionCacheFolder::DebuggerPath), so nothing
// it does reaches the game's listeners or the game's cached house ads.
//
// The tester switches the instance between the test and the live server
// (each switch rebuilds it with a fresh user id and asks for a new session),
// initialises it, and loads, shows and closes each ad kind; the screen shows
// the instance's state, the session's placement ratio of each kind and the
// last event with its record as indented JSON.
//
// It is opened through CrossPromotionSdk::OpenDebugger(devKey, liveKey): the
// facade's data controller builds it once from the settings' debugger
// template (registered by RegisterTemplate below, which hands the instance
// its HTTP client and device description) and shows it again on later calls.
// The close button hides the screen; the instance keeps running.
//
// Main thread only.
#if FRIMPO_DEVELOPER_TOOLS
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "ads/xpromo/core/CrossPromotionInterfaces.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class UIText;
}  // namespace engine

namespace Voxtel::CrossPromotion::Debug {

using Data::AdType;

// The instance's events: its own set, never the game's.
class DebugToolCallbacks : public Core::CrossPromotionInternalCallbacks {
public:
    DebugToolCallbacks() : DebugToolCallbacks(std::make_shared<Core::CrossPromotionCallbacks>()) {}
    Core::CrossPromotionCallbacks& Events() { return *events_; }

private:
    explicit DebugToolCallbacks(std::shared_ptr<Core::CrossPromotionCallbacks> events)
        : CrossPromotionInternalCallbacks(events), events_(std::move(events)) {}
    std::shared_ptr<Core::CrossPromotionCallbacks> events_;
};

// An ad record as indented JSON, enumerations as numbers.
std::string AdInfoJson(const Data::AdInfo& adInfo);
std::string AdErrorInfoJson(const Data::AdErrorInfo& error);

class DebugToolView;

// The panel of one ad kind: load, show (and for the banner hide), its state,
// the latest event and the session's placement ratio.
class DebugToolAdView : public engine::Component {
public:
    struct Elements {
        engine::GameObject* viewObject = nullptr;
        engine::UIText* stateText = nullptr;
        engine::UIText* logsText = nullptr;
        engine::Button* loadButton = nullptr;
        engine::Button* showButton = nullptr;
        engine::Button* hideButton = nullptr;  // banner only
        engine::UIText* placementValueText = nullptr;
    };
    void Setup(DebugToolView* view, AdType adType, Elements elements);
    // Subscribes to the kind's events of the instance (again after a rebuild).
    void Attach(DebugToolCallbacks& callbacks);

    void Show();
    void Hide();
    bool IsShown() const;
    AdType Type() const { return adType_; }
    const Elements& View() const { return elements_; }

    void SetStateText(const std::string& text);
    void SetLogsText(const std::string& text);

private:
    void OnLoaded(const Data::AdInfoPtr& ad);
    void OnLoadFailed(const Data::AdErrorInfo& error);
    void OnDisplayFinished(const Data::AdInfoPtr& ad);
    void OnDisplayClosed(const Data::AdInfoPtr& ad);
    void OnFallback();
    void SetButtons(bool loaded);
    std::string Word() const;

    DebugToolView* view_ = nullptr;
    AdType adType_ = AdType::None;
    Elements elements_;
    std::ostringstream logStringBuilder_;
};

class DebugToolView : public engine::Component, public Core::ICrossPromotionDebugger {
public:
    struct Elements {
        engine::GameObject* uiObject = nullptr;
        engine::Button* initializeButton = nullptr;
        engine::UIText* initializeStateText = nullptr;
        engine::UIText* sdkVersionText = nullptr;
        engine::UIText* osText = nullptr;
        engine::UIText* keyText = nullptr;
        engine::UIText* urlText = nullptr;
        engine::GameObject* testButton = nullptr;
        engine::GameObject* liveButton = nullptr;
        engine::Button* openInterstitialViewButton = nullptr;
        engine::Button* openRewardViewButton = nullptr;
        engine::Button* openBannerViewButton = nullptr;
        DebugToolAdView* interstitialView = nullptr;
        DebugToolAdView* rewardView = nullptr;
        DebugToolAdView* bannerView = nullptr;
    };
    void Setup(Core::CrossPromotionEnvironment environment, Elements elements);

    // Once: stores the keys and builds the instance (test server when
    // debugMode). Later calls change nothing.
    void Initialize(const std::string& devKey, const std::string& liveKey, bool debugMode) override;
    // Rebuilds the instance for the test (true) or the live (false) server.
    void ResetCrossPromotion(bool debugMode);

    void OnInitializeButtonClicked();
    void OnCloseButtonClicked();
    void OnTestUrlButtonClicked();
    void OnLiveUrlButtonClicked();
    void OnOpenView(DebugToolAdView& view);
    void OnLoad(AdType adType);
    void OnShow(AdType adType);
    void OnClose(AdType adType);

    const std::shared_ptr<Core::ICrossPromotionController>& Controller() const { return controller_; }
    DebugToolCallbacks& ToolCallbacks() { return *toolCallbacks_; }
    const std::shared_ptr<Core::ICrossPromotionDataController>& DataController() const { return dataController_; }
    const std::shared_ptr<Core::ICrossPromotionAdPlacementRatioContainer>& AdPlacementRatioContainer() const {
        return adPlacementRatioContainer_;
    }
    const std::shared_ptr<Core::ICrossPromotionResources>& Resources() const { return resources_; }
    bool DebugMode() const { return debugMode_; }
    std::string UserId() const { return userId_; }
    const Elements& View() const { return elements_; }
    DebugToolAdView* AdView(AdType adType) const;

    void OnDestroy() override;

private:
    void OnInitialized();
    void OnInitializeFailed();
    void SetOpenViewButtons(bool usable);
    void UpdateEnvironmentView();
    void UpdateInfoView(const std::string& key);

    Core::CrossPromotionEnvironment environment_;
    Elements elements_;
    std::shared_ptr<DebugToolCallbacks> toolCallbacks_ = std::make_shared<DebugToolCallbacks>();
    std::shared_ptr<Core::ICrossPromotionController> controller_;
    std::shared_ptr<Core::ICrossPromotionDataController> dataController_;
    std::shared_ptr<Core::ICrossPromotionNetworks> networks_;
    std::shared_ptr<Core::ICrossPromotionResources> resources_;
    std::shared_ptr<Core::ICrossPromotionAnalytics> analytics_;
    std::shared_ptr<Core::ICrossPromotionAdPlacementRatioContainer> adPlacementRatioContainer_;
    std::string devKey_;
    std::string liveKey_;
    std::string userId_;
    bool debugMode_ = true;
};

// Registers the debugger template under the settings' default name
// ("CrossPromotionDebugger"); its instances talk through `environment`.
void RegisterTemplate(Core::CrossPromotionEnvironment environment);

}  // namespace Voxtel::CrossPromotion::Debug
#endif
