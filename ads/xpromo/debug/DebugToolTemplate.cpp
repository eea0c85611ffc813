// The debugger's template: one screen (the template's root, so the close
// button and a later OpenDebugger act on the same object) with the
// instance's info, the server switch, the initialise button and one panel
// per ad kind.
#include "ads/xpromo/debug/DebugToolView.h"

#if FRIMPO_DEVELOPER_TOOLS

#include "ads/xpromo/core/CrossPromotionSettings.h"
#include "ads/xpromo/debug/DebugLayout.h"

namespace Voxtel::CrossPromotion::Debug {

namespace {

constexpr int kSortingOrder = 950;  // above the game and the SDK's own views

// Builds the panel of one kind. The panels of all kinds take the same rectangle below the main
// buttons, so no more than one should be active at a time, which OnOpenView sees to. The returned
// panel has its elements and click handlers but no event subscriptions yet; DebugToolView::Setup
// adds those through Attach.
DebugToolAdView* BuildAdView(engine::GameObject* screen, DebugToolView* view, AdType type, const char* word) {
    using namespace Layout;
    engine::GameObject* panel = Box(screen, word, {0, -470}, {600, 470}, kPanel);
    auto* adView = panel->AddComponent<DebugToolAdView>();
    engine::WeakRef<DebugToolView> weak(view);
    // Makes a click handler from a member pointer with the kind bound in, so one OnLoad and one
    // OnShow serve every panel. The weak reference is resolved at click time, so a press after the
    // view is gone does nothing.
    auto call = [weak, type](void (DebugToolView::*handler)(AdType)) {
        return [weak, type, handler] {
            if (auto* v = weak.Get()) (v->*handler)(type);
        };
    };
    DebugToolAdView::Elements e;
    e.viewObject = panel;
    Text(panel, word, {0, -10}, {560, 30}, 24);
    e.placementValueText = Text(panel, "Placement(%): -", {0, -44}, {560, 26}, 18);
    const bool banner = type == AdType::Banner;
    // The button row is centred on 0 with gaps of 20: two buttons 260 wide stand at -140 and 140,
    // three buttons 170 wide at -190, 0 and 190.
    const float width = banner ? 170.0f : 260.0f;
    const float step = banner ? 190.0f : 280.0f;
    const float left = banner ? -190.0f : -140.0f;
    e.loadButton = LabelledButton(panel, "Load", {left, -80}, {width, 48}, call(&DebugToolView::OnLoad));
    e.showButton = LabelledButton(panel, "Show", {left + step, -80}, {width, 48}, call(&DebugToolView::OnShow));
    // For the other kinds e.hideButton stays null; the panel's code uses it only when its kind is
    // Banner.
    if (banner)
        e.hideButton = LabelledButton(panel, "Hide", {left + 2 * step, -80}, {width, 48}, call(&DebugToolView::OnClose));
    e.stateText = Text(panel, "State: -", {0, -140}, {560, 26}, 18);
    e.logsText = Text(panel, "", {0, -170}, {560, 290}, 14, true);
    // The elements are passed by value, so each one must be filled in before this call.
    adView->Setup(view, type, e);
    panel->SetActive(false);
    return adView;
}

}  // namespace

// The lambda holds its own copy of environment, so it does not depend on the caller's object, and
// each view it builds gets a further copy through Setup.
void RegisterTemplate(Core::CrossPromotionEnvironment environment) {
    Core::CrossPromotionConfig::RegisterTemplate(
        Core::CrossPromotionConfig{}.DebuggerUIPrefab.name, [environment](engine::GameObject& root) {
            using namespace Layout;
            engine::GameObject* screen = Screen(root, kSortingOrder);
            // Added before the buttons and panels, because their handlers hold a weak reference to
            // it and each panel stores a pointer to it.
            auto* view = root.AddComponent<DebugToolView>();
            engine::WeakRef<DebugToolView> weak(view);
            auto on = [weak](void (DebugToolView::*handler)()) {
                return [weak, handler] {
                    if (auto* v = weak.Get()) (v->*handler)();
                };
            };
            DebugToolView::Elements e;
            e.uiObject = &root;
            Text(screen, "House-ad debugger", {0, -20}, {600, 36}, 28);
            LabelledButton(screen, "X", {270, -16}, {56, 48}, on(&DebugToolView::OnCloseButtonClicked));
            e.sdkVersionText = Text(screen, "", {0, -64}, {600, 24}, 18);
            e.osText = Text(screen, "", {0, -92}, {600, 24}, 18);
            e.keyText = Text(screen, "", {0, -120}, {600, 24}, 18);
            e.urlText = Text(screen, "", {0, -156}, {600, 24}, 16);
            // Both switches share one place. UpdateEnvironmentView leaves one of them active: the
            // live switch while the instance is in debug mode, the test switch otherwise.
            e.testButton = LabelledButton(screen, "Switch to test server", {0, -190}, {300, 44},
                                          on(&DebugToolView::OnTestUrlButtonClicked))
                               ->GetGameObject();
            e.liveButton = LabelledButton(screen, "Switch to live server", {0, -190}, {300, 44},
                                          on(&DebugToolView::OnLiveUrlButtonClicked))
                               ->GetGameObject();
            e.initializeButton =
                LabelledButton(screen, "Initialize", {0, -250}, {300, 48}, on(&DebugToolView::OnInitializeButtonClicked));
            e.initializeStateText = Text(screen, "State: -", {0, -306}, {600, 28}, 20);
            e.interstitialView = BuildAdView(screen, view, AdType::Interstitial, "Interstitial");
            e.rewardView = BuildAdView(screen, view, AdType::Reward, "Reward");
            e.bannerView = BuildAdView(screen, view, AdType::Banner, "Banner");
            // This handler needs both the view and the panel it opens, so it holds a weak
            // reference to each and drops the click if either is gone.
            auto open = [weak](DebugToolAdView* adView) {
                return [weak, ref = engine::WeakRef<DebugToolAdView>(adView)] {
                    auto* v = weak.Get();
                    auto* a = ref.Get();
                    if (v && a) v->OnOpenView(*a);
                };
            };
            e.openInterstitialViewButton =
                LabelledButton(screen, "Interstitial", {-200, -360}, {180, 48}, open(e.interstitialView));
            e.openRewardViewButton = LabelledButton(screen, "Reward", {0, -360}, {180, 48}, open(e.rewardView));
            e.openBannerViewButton = LabelledButton(screen, "Banner", {200, -360}, {180, 48}, open(e.bannerView));
            // Must come last: Setup takes e by value and attaches the panels found in it to the
            // instance's events.
            view->Setup(environment, e);
        });
}

}  // namespace Voxtel::CrossPromotion::Debug

#endif
