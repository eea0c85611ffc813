/*
 * Lays out the play scene: it pins the bars to the camera's edges, scales the field to the screen
 * in portrait, and answers the option and skip buttons. The field's portrait scale and position
 * are worked out once and then reused on each switch back from landscape. Button handlers are
 * subscribed in Awake and look up the popups or the time skip only when clicked.
 */
#include "level/layout/PlayLayout.h"

#include <algorithm>

#include "app/ui/SafeArea.h"
#include "app/sound/AudioPlay_Manager.h"
#include "board/bubble/Bubble.h"
#include "board/core/GamePlayDatas.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "level/play/PlayLinks.h"

namespace FZ2 {

namespace {

// Reuses an anchor already on the object, so a second call moves it instead of adding another
// component. Apply comes last, once camera, point and offset are set.
void Anchor(engine::GameObject* object, engine::AnchorPoint point, engine::Vec2 offset) {
    if (!object) return;
    auto* anchor = object->GetComponent<engine::CameraAnchor>();
    if (!anchor) anchor = object->AddComponent<engine::CameraAnchor>();
    anchor->SetCamera(nullptr);  // the main camera
    anchor->SetAnchor(point);
    anchor->SetOffset(offset);
    anchor->Apply();
}

}  // namespace

// ---- GamePlay_UIManager --------------------------------------------------------------

void GamePlay_UIManager::Force_Start() {
    Anchor(Top_UI.Get(), engine::AnchorPoint::UpperCenter, {0, iPhoneXUIPositionSetter::iPhoneXMargin(true)});
    Anchor(Bottom_UI.Get(), engine::AnchorPoint::LowerCenter, {0, 0});
    Anchor(Option.Get(), engine::AnchorPoint::UpperRight, {0, 0});
}

void GamePlay_UIManager::UseFireBallItem() {
    auto board = Play::Board();
    engine::GameObject* ready = board ? board->ReadyBubbleObject() : nullptr;
    auto* bubble = ready ? ready->GetComponent<Bubble>() : nullptr;
    if (!bubble) return;
    // The type is set before the picture is refreshed. No count is spent or reported here.
    bubble->CurrentBubbleType = BubbleType::FireBall;
    bubble->SetBubbleImg();
}

void GamePlay_UIManager::TestResetBtn() { MoveToScene("GamePlay"); }

void GamePlay_UIManager::MoveToScene(const std::string& name) {
    if (engine::Engine::HasInstance()) engine::Engine::Instance().Scenes().LoadAsync(name);
}

// ---- GameScale -----------------------------------------------------------------------

float GameScale::FittedHeight(float markerHeight, int width, int height) {
    float h = markerHeight;
    // Screens up to 1.5 times as high as wide keep the marker height, uncapped; width 0 also lands
    // there and avoids the division. At 720 x 1280 the ratio is about 1.78, so a height of 800
    // becomes about 948 before the cap. The casts keep 1280 / 720 from being cut to 1.
    if (width > 0 && static_cast<float>(height) / static_cast<float>(width) > 1.5f) {
        h = h * (640.0f / static_cast<float>(width)) * static_cast<float>(height) / 960.0f;
        h = std::min(h, kFieldHeight);
    }
    return h;
}

void GameScale::Force_Portrait() {
    engine::GameObject* self = GetGameObject();
    if (!self) return;
    if (isFirstSetting) {
        float top = TopLine_Transform ? TopLine_Transform->LocalPosition().y : 0.0f;
        float bottom = BottomLine_Transform ? BottomLine_Transform->LocalPosition().y : 0.0f;
        float h = FittedHeight(top - bottom, engine::Screen::Width(), engine::Screen::Height());
        FixScale = {h / kFieldHeight, h / kFieldHeight, 1};
        // Keeps the upper edge at the top marker whatever the height: with top 400 and h 900 the
        // centre is -50, so a field centred on its origin spans 400 to -500.
        FixPosition = {0, top - 0.5f * h, 0};
        isFirstSetting = false;
        if (auto* banner = self->GetComponent<IBannerAwareField>()) banner->SetOriginalLocalPosition(FixPosition);
    }
    self->SetLocalScale(FixScale);
    self->SetLocalPosition(FixPosition);
    // Runs on every call, after the position has been rewritten, so the banner component can
    // adjust it again.
    if (auto* banner = self->GetComponent<IBannerAwareField>()) banner->ReplacePosition();
}

// Leaves FixScale and FixPosition untouched, so the next portrait call can restore them without
// measuring.
void GameScale::Force_LandScape() {
    if (engine::GameObject* self = GetGameObject()) {
        self->SetLocalScale(engine::Vec3{1, 1, 1});
        self->SetLocalPosition({0, 0, 0});
    }
}

// ---- Buttons ---------------------------------------------------------------------------

void Btn_Option_Ingame::Awake() {
    if (auto* button = GetGameObject()->GetComponent<engine::Button>()) {
        // The handler holds a weak reference, so a click after this component is gone does
        // nothing.
        engine::WeakRef<Btn_Option_Ingame> self(this);
        button->OnClick().Subscribe([self] {
            if (auto* me = self.Get()) me->OnClick();
        });
    }
}

void Btn_Option_Ingame::OnClick() {
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    // The sound has already played by now; once the level is decided, only the popup is held back.
    if (GamePlayDatas::IsLevelDecided()) return;
    if (auto popups = Play::Popups()) popups->TurnOn(PlayPopup::Settings);
}

void BonusBubbleTimeSkipButton::Awake() {
    if (auto* button = GetGameObject()->GetComponent<engine::Button>()) {
        engine::WeakRef<BonusBubbleTimeSkipButton> self(this);
        button->OnClick().Subscribe([self] {
            if (auto* me = self.Get()) me->OnSkipButtonClicked();
        });
    }
}

void BonusBubbleTimeSkipButton::OnSkipButtonClicked() {
    Play::SkipUtils::FastForwardTime();
    // Hiding the button stops a second click from skipping again while it stays hidden.
    if (GetGameObject()) GetGameObject()->SetActive(false);
}

}  // namespace FZ2
