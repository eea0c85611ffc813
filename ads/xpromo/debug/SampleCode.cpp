/*
 * Builds the sample scene and turns its button clicks into SDK calls. RegisterScene stores a
 * builder; when the builder runs, it creates the component, the buttons, the text line and the
 * loading sign, then hands a new facade to Setup. From there control goes round in a loop: a click
 * handler may raise the loading sign and calls the facade, and the answer comes back as an event
 * whose handler writes the text line and may lower the sign. Setup has to run before a click,
 * because the click handlers use sdk_ unchecked.
 */
#include "ads/xpromo/debug/SampleCode.h"

#if FRIMPO_DEVELOPER_TOOLS

#include "ads/xpromo/core/CrossPromotionSettings.h"
#include "ads/xpromo/debug/DebugLayout.h"
#include "ads/xpromo/debug/DebugToolView.h"
#include "ads/xpromo/views/CrossPromotionUI.h"
#include "app/identity/UserInformation.h"
#include "app/settings/BuildSet.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "platform/identity/Uuid.h"

namespace Voxtel::CrossPromotion::Sample {

using Data::AdType;

// sdk must not be null, since Subscribe dereferences it at once. log and loadingUI are plain
// pointers that this component does not own; either may be null, and then its output is skipped.
void SampleCode::Setup(std::shared_ptr<Core::CrossPromotionSdk> sdk, SampleKeys keys, engine::UIText* log,
                       engine::GameObject* loadingUI, std::string backScene) {
    sdk_ = std::move(sdk);
    keys_ = std::move(keys);
    log_ = log;
    loadingUI_ = loadingUI;
    backScene_ = std::move(backScene);
    ShowLoading(false);
    // Subscribing comes last, so a handler that runs finds the text line and the sign already set.
    Subscribe();
}

void SampleCode::Subscribe() {
    auto& c = sdk_->Callbacks();
    // The handlers hold a weak reference because the facade is shared and may outlive this
    // component; once the component is gone they return without touching it.
    engine::WeakRef<SampleCode> weak(this);
    // A handler writes its text and, when `hide`, takes the loading sign down.
    auto note = [weak](const char* text, bool hide) {
        // The generic parameter list lets one handler fit events with different arguments, all of
        // which it ignores. text is kept as a bare pointer, so callers must pass string literals
        // or other text that lives as long as the subscription.
        return [weak, text, hide](auto&&...) {
            auto* self = weak.Get();
            if (!self) return;
            self->SetLogText(text);
            if (hide) self->ShowLoading(false);
        };
    };
    c.OnInitializedEvent.Subscribe(note("Initialized", false));
    c.OnInitializeFailedEvent.Subscribe(note("Initialize failed", false));
    c.OnInterstitialLoadedEvent.Subscribe(note("Interstitial loaded", true));
    c.OnInterstitialLoadFailedEvent.Subscribe(note("Interstitial load failed", true));
    // Finishing a full-screen show leaves the sign up; the close or fallback event lowers it.
    c.OnInterstitialDisplayFinishedEvent.Subscribe(note("Interstitial show finished", false));
    c.OnInterstitialDisplayClosedEvent.Subscribe(note("Interstitial show closed", true));
    c.OnInterstitialFallbackEvent.Subscribe(note("Interstitial fallback", true));
    c.OnBannerLoadedEvent.Subscribe(note("Banner load", true));
    c.OnBannerLoadFailedEvent.Subscribe(note("Banner load failed", true));
    // The banner's show events leave the sign alone, because OnShowBannerClicked does not raise
    // it.
    c.OnBannerDisplayFinishedEvent.Subscribe(note("Banner show finished", false));
    c.OnBannerDisplayClosedEvent.Subscribe(note("Banner show closed", false));
    c.OnBannerFallbackEvent.Subscribe(note("Banner fallback", false));
    c.OnRewardLoadedEvent.Subscribe(note("Reward load", true));
    c.OnRewardLoadFailedEvent.Subscribe(note("Reward load failed", true));
    c.OnRewardDisplayFinishedEvent.Subscribe(note("Reward show finished", false));
    c.OnRewardDisplayClosedEvent.Subscribe(note("Reward show closed", true));
    c.OnRewardFallbackEvent.Subscribe(note("Reward fallback", true));
}

void SampleCode::ShowLoading(bool shown) {
    if (loadingUI_) loadingUI_->SetActive(shown);
}

std::string SampleCode::GetSdkKey() const {
    return BuildSet::CurrentPlatformType == BuildSet::PlatformType::ios ? keys_.iosKey : keys_.otherKey;
}

void SampleCode::SetLogText(const std::string& message) {
    if (log_) log_->SetText(message);
    engine::Log::Info("[CrossPromotionSample] " + message);
}

const std::string& SampleCode::LogText() const {
    // A static empty string gives the returned reference something lasting to point to when there
    // is no text line.
    static const std::string none;
    return log_ ? log_->Text() : none;
}

bool SampleCode::IsLoadingShown() const { return loadingUI_ && loadingUI_->ActiveSelf(); }

void SampleCode::OnInitializeClicked() {
    // Each click makes a new random id, so initialising twice presents two different users.
    auto user = std::make_shared<UserId::UserInformation>(platform::NewUuidV4(), std::nullopt);
    sdk_->Initialize(GetSdkKey(), true, std::move(user));
}

void SampleCode::OnLoadInterstitialClicked() {
    ShowLoading(true);
    sdk_->Load(AdType::Interstitial);
}

void SampleCode::OnShowInterstitialClicked() {
    ShowLoading(true);
    sdk_->Show(AdType::Interstitial);
}

void SampleCode::OnLoadBannerClicked() {
    ShowLoading(true);
    sdk_->Load(AdType::Banner);
}

// No loading sign here: none of the banner's show, close or fallback handlers lowers it, so it
// would stay up after the banner appeared.
void SampleCode::OnShowBannerClicked() { sdk_->Show(AdType::Banner); }

void SampleCode::OnHideBannerClicked() { sdk_->Close(AdType::Banner); }

void SampleCode::OnLoadRewardClicked() {
    ShowLoading(true);
    sdk_->Load(AdType::Reward);
}

void SampleCode::OnShowRewardClicked() {
    ShowLoading(true);
    sdk_->Show(AdType::Reward);
}

void SampleCode::OnDebuggerClicked() {
    const std::string key = GetSdkKey();
    sdk_->OpenDebugger(key, key);
}

void SampleCode::OnBackClicked() {
    if (engine::Engine::HasInstance()) engine::Engine::Instance().Scenes().LoadAsync(backScene_);
}

void SampleCode::OnDestroy() {
    // The sample's facade ends with its scene: its house-ad views and its
    // debugger, kept across scenes, go with it.
    if (sdk_)
        if (auto dataController = sdk_->DataController()) dataController->Dispose();
}

void SampleCode::RegisterScene(engine::SceneManager& scenes, Core::CrossPromotionEnvironment environment,
                               std::string backScene) {
    UI::RegisterTemplate();
    Debug::RegisterTemplate(environment);
    // The builder runs after RegisterScene has returned, so it captures environment and backScene
    // by value.
    scenes.Register(kSceneName, [environment, backScene](engine::Scene& scene) {
        using namespace Debug::Layout;
        engine::GameObject* root = scene.CreateObject("SampleCode");
        engine::GameObject* screen = Screen(*root, 100);
        auto* sample = root->AddComponent<SampleCode>();
        engine::WeakRef<SampleCode> weak(sample);
        // Wraps a member function pointer in a closure that calls it only while the component
        // exists.
        auto on = [weak](void (SampleCode::*handler)()) {
            return [weak, handler] {
                if (auto* s = weak.Get()) (s->*handler)();
            };
        };
        Text(screen, "House-ad sample", {0, -30}, {600, 40}, 30);
        const struct {
            const char* caption;
            void (SampleCode::*handler)();
            engine::Vec2 position;
        } buttons[] = {
            {"Initialize", &SampleCode::OnInitializeClicked, {0, -100}},
            {"Load interstitial", &SampleCode::OnLoadInterstitialClicked, {-150, -170}},
            {"Show interstitial", &SampleCode::OnShowInterstitialClicked, {150, -170}},
            {"Load banner", &SampleCode::OnLoadBannerClicked, {-150, -240}},
            {"Show banner", &SampleCode::OnShowBannerClicked, {150, -240}},
            {"Hide banner", &SampleCode::OnHideBannerClicked, {0, -310}},
            {"Load reward", &SampleCode::OnLoadRewardClicked, {-150, -380}},
            {"Show reward", &SampleCode::OnShowRewardClicked, {150, -380}},
            {"Debugger", &SampleCode::OnDebuggerClicked, {-150, -450}},
            {"Back", &SampleCode::OnBackClicked, {150, -450}},
        };
        // Columns are 300 apart and buttons 280 wide, which leaves a gap of 20; rows are 70 apart
        // and 56 high, which leaves 14. A larger button needs new positions in the table.
        for (const auto& b : buttons) LabelledButton(screen, b.caption, b.position, {280, 56}, on(b.handler));
        engine::UIText* log = Text(screen, "", {0, -530}, {600, 40}, 24);
        engine::GameObject* loading = Box(screen, "Loading", {0, -600}, {280, 56}, kPanel);
        Text(loading, "Loading...", {0, 0}, {280, 56}, 22);
        const auto keys = Core::CrossPromotionKey::GetAssetInstance();
        // Each build of the scene gets a facade of its own, so nothing initialised or loaded in an
        // earlier visit is carried over in it. The Android key serves as the key for every
        // platform other than iOS.
        sample->Setup(std::make_shared<Core::CrossPromotionSdk>(environment),
                      {keys->dev.iosKey, keys->dev.androidKey}, log, loading, backScene);
    });
}

}  // namespace Voxtel::CrossPromotion::Sample

#endif
