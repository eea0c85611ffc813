// The UI root's template: one screen canvas above everything the game
// draws, holding the banner view (its own canvas, one unit a screen pixel)
// and the interstitial and reward views.
#include "ads/xpromo/core/CrossPromotionSettings.h"
#include "ads/xpromo/utils/CrossPromotionUtils.h"
#include "ads/xpromo/views/CrossPromotionUI.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"

namespace Voxtel::CrossPromotion::UI {

namespace {

constexpr int kSortingOrder = 900;  // above the game's popups
const engine::Color kDim{0, 0, 0, 1};
const engine::Color kPanel{0.1f, 0.1f, 0.12f, 0.75f};
const engine::Color kGaugeBack{1, 1, 1, 0.25f};
const engine::Color kGaugeFill{1.0f, 0.78f, 0.2f, 1};

// Every object made here gets a RectTransform, which the other builders fetch again without a null
// check.
engine::GameObject* Element(engine::GameObject* parent, const char* name) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>();
    return o;
}

// Callers that want a panel to fill its parent pass an empty position and size, then call
// Stretch() on the returned image's rectangle.
engine::UIImage* Panel(engine::GameObject* parent, const char* name, engine::AnchorPoint anchor, engine::Vec2 position,
                       engine::Vec2 size, engine::Color colour) {
    engine::GameObject* o = Element(parent, name);
    auto* image = o->AddComponent<engine::UIImage>();
    image->SetColor(colour);
    o->GetComponent<engine::RectTransform>()->Place(anchor, position, size);
    return image;
}

engine::UIText* Caption(engine::GameObject* parent, const char* text, int size) {
    engine::GameObject* o = Element(parent, "Text");
    auto* label = o->AddComponent<engine::UIText>(text);
    label->SetFontSize(size);
    label->SetBold(true);
    label->SetAnchor(engine::AnchorPoint::MiddleCenter);
    // The caption covers its whole parent, so it must let taps through to the button beneath it.
    label->SetRaycastTarget(false);
    o->GetComponent<engine::RectTransform>()->Stretch();
    return label;
}

engine::Button* ButtonOn(engine::GameObject* object) { return object->AddComponent<engine::Button>(); }

// A bar: its back, and a fill stretched from the left to the fill amount.
CrossPromotionGaugeUI* Gauge(engine::GameObject* parent, const char* name, engine::AnchorPoint anchor,
                             engine::Vec2 position, engine::Vec2 size) {
    engine::UIImage* back = Panel(parent, name, anchor, position, size, kGaugeBack);
    // Neither the back nor the fill takes taps, so a tap on a gauge can reach the hit area under
    // it.
    back->SetRaycastTarget(false);
    engine::GameObject* fill = Element(back->GetGameObject(), "Fill");
    auto* fillImage = fill->AddComponent<engine::UIImage>();
    fillImage->SetColor(kGaugeFill);
    fillImage->SetRaycastTarget(false);
    auto* gauge = back->GetGameObject()->AddComponent<CrossPromotionGaugeUI>();
    // The back is the object that gets switched on and off; the fill, and a caption added later,
    // are its children and vanish with it.
    gauge->Setup(back->GetGameObject(), fill->GetComponent<engine::RectTransform>());
    gauge->UpdateGauge(0);
    return gauge;
}

// Builds the same tree for the interstitial and the reward view. The order of creation matters:
// backdrop, ad, hit area, then gauges and buttons, so that the buttons lie over the hit area. View
// needs the three click handlers and Setup() used below.
template <typename View>
View* BuildFullScreen(engine::GameObject* canvas, const char* name, engine::Canvas* canvasComponent) {
    engine::GameObject* root = Element(canvas, name);
    auto* rootRect = root->GetComponent<engine::RectTransform>();
    rootRect->Stretch();
    auto* view = root->AddComponent<View>();

    // The player lives beside the view's screen, so it can prepare a video
    // while nothing is shown.
    engine::GameObject* playerObject = Element(root, "VideoPlayer");
    auto* enginePlayer = playerObject->AddComponent<VideoPlayer>();
    auto* player = playerObject->AddComponent<CrossPromotionVideoPlayer>();
    player->SetEnginePlayer(enginePlayer);
    // The player's object starts inactive, apart from the screen's own on and off state.
    playerObject->SetActive(false);

    engine::GameObject* ui = Element(root, "UI");
    ui->GetComponent<engine::RectTransform>()->Stretch();
    // The backdrop is opaque black, so bars left beside a video that does not match the screen's
    // shape show black and not the game.
    engine::UIImage* dim = Panel(ui, "Dim", engine::AnchorPoint::MiddleCenter, {}, {}, kDim);
    dim->Rect()->Stretch();

    // The picture, filling the canvas as laid out here.
    engine::GameObject* imageView = Element(ui, "ImageView");
    imageView->GetComponent<engine::RectTransform>()->Stretch();
    auto* imageResource = imageView->AddComponent<CrossPromotionFullScreenImage>();
    engine::GameObject* imageObject = Element(imageView, "Image");
    auto* image = imageObject->AddComponent<engine::UIImage>();
    image->Rect()->Stretch();
    imageResource->SetImage(image);

    engine::GameObject* videoView = Element(ui, "VideoView");
    videoView->GetComponent<engine::RectTransform>()->Stretch();
    auto* videoResource = videoView->AddComponent<CrossPromotionFullScreenVideo>();
    engine::GameObject* rawObject = Element(videoView, "RawImage");
    auto* raw = rawObject->AddComponent<RawImage>();
    // The video view works out its size itself and needs the canvas's own scale rule to turn
    // screen pixels into the same units.
    videoResource->Setup(canvasComponent->ReferenceResolution(), canvasComponent->MatchWidthOrHeight(), player, raw);

    // The hit area over the ad, under the buttons.
    engine::UIImage* hit = Panel(ui, "HitArea", engine::AnchorPoint::MiddleCenter, {}, {}, engine::Color{0, 0, 0, 0});
    // Alpha 0 makes the area invisible, while its raycast target stays on to receive taps.
    hit->Rect()->Stretch();
    // The handler holds a weak reference, so a click that arrives after the view is gone does
    // nothing. The other buttons follow the same pattern.
    ButtonOn(hit->GetGameObject())->OnClick().Subscribe([v = engine::WeakRef<View>(view)] {
        if (auto* self = v.Get()) self->OnScreenClicked();
    });

    CrossPromotionGaugeUI* bar = Gauge(ui, "BottomPlayTime", engine::AnchorPoint::LowerCenter, {0, 0}, {640, 12});
    // Replaces the 640 width: anchored to both lower corners with a width offset of 0, the bar is
    // as wide as its parent and 12 units high.
    bar->GetGameObject()->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 0});
    bar->GetGameObject()->GetComponent<engine::RectTransform>()->SetSizeDelta({0, 12});
    // Has the same corner, offset and size as the skip button below, which takes its place when
    // the skippable time is reached.
    CrossPromotionGaugeUI* round = Gauge(ui, "CirclePlayTime", engine::AnchorPoint::UpperRight, {-24, -24}, {120, 44});
    Caption(round->GetGameObject(), "Skip soon", 18);

    engine::UIImage* skip = Panel(ui, "Skip", engine::AnchorPoint::UpperRight, {-24, -24}, {120, 44}, kPanel);
    Caption(skip->GetGameObject(), "Skip >>", 22);
    ButtonOn(skip->GetGameObject())->OnClick().Subscribe([v = engine::WeakRef<View>(view)] {
        if (auto* self = v.Get()) self->OnSkipButtonClicked();
    });
    // The skip and close buttons start hidden; the view shows them as the ad's play time allows.
    skip->GetGameObject()->SetActive(false);

    engine::UIImage* close = Panel(ui, "Close", engine::AnchorPoint::UpperRight, {-24, -24}, {64, 64}, kPanel);
    Caption(close->GetGameObject(), "X", 34);
    ButtonOn(close->GetGameObject())->OnClick().Subscribe([v = engine::WeakRef<View>(view)] {
        if (auto* self = v.Get()) self->OnCloseButtonClicked();
    });
    close->GetGameObject()->SetActive(false);

    // Both captions lie on top of each other in one button; SetMute() leaves one of them active.
    engine::UIImage* sound = Panel(ui, "Sound", engine::AnchorPoint::UpperLeft, {24, -24}, {120, 44}, kPanel);
    engine::GameObject* on = Caption(sound->GetGameObject(), "Sound on", 20)->GetGameObject();
    engine::GameObject* off = Caption(sound->GetGameObject(), "Muted", 20)->GetGameObject();
    auto* soundButton = sound->GetGameObject()->AddComponent<CrossPromotionSoundButton>();
    soundButton->Setup(sound->GetGameObject(), on, off, player);
    ButtonOn(sound->GetGameObject())->OnClick().Subscribe([b = engine::WeakRef<CrossPromotionSoundButton>(soundButton)] {
        if (auto* self = b.Get()) self->ToggleSound();
    });

    // The parts are given by position, so this order must match the struct's fields. rootRect
    // stands for the canvas in click reports: it is stretched over the canvas and therefore has
    // its size.
    view->Setup({ui, imageResource, videoResource, close->GetGameObject(), soundButton, bar, rootRect,
                 skip->GetGameObject(), round});
    // Only the screen part is hidden. The root with the view component stays active, and so the
    // view can be asked to preload or show.
    ui->SetActive(false);
    return view;
}

CrossPromotionBannerUI* BuildBanner(engine::GameObject* root) {
    engine::GameObject* bannerRoot = engine::GameObject::Create("BannerView", root);
    // One canvas unit is one screen pixel, so the strip spans the safe area.
    auto* canvas = bannerRoot->AddComponent<engine::Canvas>();
    // One below the full-screen views' canvas (899 against 900), so that an interstitial or reward
    // ad covers the banner.
    canvas->SetSortingOrder(kSortingOrder - 1);
    // The sizes here and below are read once, when the tree is built.
    canvas->SetReferenceResolution({static_cast<float>(engine::Screen::Width()),
                                    static_cast<float>(engine::Screen::Height())});
    auto* view = bannerRoot->AddComponent<CrossPromotionBannerUI>();
    engine::GameObject* ui = Element(bannerRoot, "UI");
    auto* uiRect = ui->GetComponent<engine::RectTransform>();
    uiRect->Stretch();

    const engine::Rect safe = engine::Screen::SafeArea();
    const engine::Vec2 points = Utils::DeviceDetectingUtils::IsTablet() ? engine::Vec2{728, 90} : engine::Vec2{320, 50};
    // Converts points to pixels on a base of 160 dpi: 50 points at 320 dpi are 100 pixels.
    const float stripHeight = points.y * engine::Screen::Dpi() / 160.0f;
    // Under the strip, down to the screen's edge (the safe-area margin).
    engine::UIImage* safeBack = Panel(ui, "SafeAreaBackground", engine::AnchorPoint::LowerCenter, {0, 0},
                                      {static_cast<float>(engine::Screen::Width()), stripHeight + safe.y},
                                      engine::Color::White());
    // With both backgrounds out of the raycast, the picture is the banner's only tap target.
    safeBack->SetRaycastTarget(false);
    // Raised by safe.y, the strip stands on the lower edge of the safe area, while the background
    // above starts at the screen's edge and fills the margin.
    engine::UIImage* strip = Panel(ui, "Background", engine::AnchorPoint::LowerCenter, {0, safe.y},
                                   {safe.width, stripHeight}, engine::Color::White());
    strip->SetRaycastTarget(false);
    // Has no size yet; the banner view sizes and scales it for each picture it shows.
    engine::UIImage* picture = Panel(strip->GetGameObject(), "Image", engine::AnchorPoint::MiddleCenter, {}, {},
                                     engine::Color::White());
    ButtonOn(picture->GetGameObject())->OnClick().Subscribe([v = engine::WeakRef<CrossPromotionBannerUI>(view)] {
        if (auto* self = v.Get()) self->OnScreenClicked();
    });
    // Setup() sizes the strip again from the points by the same formula, so both places must
    // change together. Without a colour function the banner's background is white.
    view->Setup({ui, strip, safeBack, picture, uiRect}, points, nullptr);
    ui->SetActive(false);
    return view;
}

}  // namespace

// Registers a builder under the template's name. The builder receives an existing root object and
// adds the canvas, the three views and the component that routes calls to them.
void RegisterTemplate() {
    Core::CrossPromotionConfig::RegisterTemplate(kTemplateName, [](engine::GameObject& root) {
        auto* canvas = root.AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(kSortingOrder);
        auto* ui = root.AddComponent<CrossPromotionUI>();
        CrossPromotionBannerUI* banner = BuildBanner(&root);
        auto* interstitial = BuildFullScreen<CrossPromotionInterstitialUI>(&root, "InterstitialView", canvas);
        auto* reward = BuildFullScreen<CrossPromotionRewardUI>(&root, "RewardView", canvas);
        // Must come last, since it hands over the three finished views.
        ui->Setup(banner, interstitial, reward);
    });
}

}  // namespace Voxtel::CrossPromotion::UI
