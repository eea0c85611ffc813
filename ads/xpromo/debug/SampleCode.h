#pragma once
// The cross-promotion SDK's sample scene (developer builds only): how an
// application drives the SDK through its facade alone. Buttons initialise a
// facade of the scene's own on the test server, load and show each ad kind,
// hide the banner and open the debugger; a text line shows the last event,
// and a loading sign stays up from a load until its answer and from a
// full-screen show until the ad is closed or falls back. Back returns to the
// scene the sample was opened from; the sample's house-ad views and its
// debugger go with the scene.
#if FRIMPO_DEVELOPER_TOOLS
#include <memory>
#include <string>

#include "ads/xpromo/core/CrossPromotionSdk.h"
#include "engine/core/Component.h"

namespace engine {
class SceneManager;
class UIText;
}  // namespace engine

namespace Voxtel::CrossPromotion::Sample {

// The sample's SDK keys: one for iOS, one for every other platform.
struct SampleKeys {
    std::string iosKey;
    std::string otherKey;
};

class SampleCode : public engine::Component {
public:
    static constexpr const char* kSceneName = "CrossPromotionSample";

    void Setup(std::shared_ptr<Core::CrossPromotionSdk> sdk, SampleKeys keys, engine::UIText* log,
               engine::GameObject* loadingUI, std::string backScene);

    void OnInitializeClicked();
    void OnLoadInterstitialClicked();
    void OnShowInterstitialClicked();
    void OnLoadBannerClicked();
    void OnShowBannerClicked();
    void OnHideBannerClicked();
    void OnLoadRewardClicked();
    void OnShowRewardClicked();
    void OnDebuggerClicked();
    void OnBackClicked();

    std::string GetSdkKey() const;
    void SetLogText(const std::string& message);

    const std::string& LogText() const;
    bool IsLoadingShown() const;
    Core::CrossPromotionSdk& Sdk() { return *sdk_; }

    void OnDestroy() override;

    // Registers the scene; its facade talks through `environment`, Back
    // loads `backScene`.
    static void RegisterScene(engine::SceneManager& scenes, Core::CrossPromotionEnvironment environment,
                              std::string backScene);

private:
    void Subscribe();
    void ShowLoading(bool shown);

    std::shared_ptr<Core::CrossPromotionSdk> sdk_;
    SampleKeys keys_;
    engine::UIText* log_ = nullptr;
    engine::GameObject* loadingUI_ = nullptr;
    std::string backScene_;
};

}  // namespace Voxtel::CrossPromotion::Sample
#endif
