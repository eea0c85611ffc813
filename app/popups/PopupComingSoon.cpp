/*
 * Fades its cloud and label away on request and calls back when the fade completes, while each new
 * showing puts both back to full opacity. A tap does not hide anything directly but asks the popup
 * manager to turn the popup off.
 */
#include "app/popups/PopupComingSoon.h"

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/registry/Manager.h"
#include "engine/core/Tween.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"

// A finished fade leaves both at alpha 0, so without this reset a reused popup would come back
// invisible.
void PopupComingSoon::OnEnable() {
    if (auto* image = _comingSoonImage.Get()) image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    if (auto* text = _comingSoonText.Get()) text->SetAlpha(1.0f);
}

void PopupComingSoon::HidePopup(std::function<void()> animationFinishedCallback) {
    auto* image = _comingSoonImage.Get();
    if (!image) {
        // With no picture to fade, the callback runs at once, so a caller waiting for it can still
        // go on.
        if (animationFinishedCallback) animationFinishedCallback();
        return;
    }
    // The update step runs on later frames, when either object may be gone, so it holds weak
    // references and checks them each time.
    engine::WeakRef<engine::UIImage> imageRef = image;
    engine::WeakRef<engine::UIText> textRef = _comingSoonText;
    engine::Tweens::ColorTo(image, {1.0f, 1.0f, 1.0f, 0.0f}, kFadeSeconds)
        .SetEase(engine::Ease::OutQuad)
        .OnUpdate([imageRef, textRef] {
            // The label has no tween of its own; it copies the picture's current alpha, which
            // keeps the two in step.
            if (auto* text = textRef.Get())
                if (auto* faded = imageRef.Get()) text->SetAlpha(faded->Alpha());
        })
        .OnComplete(std::move(animationFinishedCallback));
}

void PopupComingSoon::BindControls() {
    if (controlsBound_) return;
    controlsBound_ = true;
    if (auto* button = GetComponent<engine::Button>())
        button->OnClick().Subscribe([] {
            if (auto popups = Voxtel::Manager::Get<PopupManager>())
                if (popups->IsPopupOpened(PopupType::CommingSoon)) popups->TurnOff(PopupType::CommingSoon, true);
        });
}

void PopupComingSoon::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    Kit::Root(root);
    // The whole screen takes the tap that closes it.
    auto* hit = root.AddComponent<engine::UIImage>();
    hit->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    hit->SetRaycastTarget(true);
    root.AddComponent<engine::Button>();
    auto* cloud = Kit::Image(root, "Img_ComingSoon", "CommingSoon_Cloud", {0.0f, 0.0f}, {640.0f, 300.0f});
    auto* label = Kit::BodyText(*cloud->GetGameObject(), "Text", "Coming soon!", {0.0f, -10.0f}, {520.0f, 90.0f});
    Kit::StyleLabel(*label, 56);

    auto* popup = root.AddComponent<PopupComingSoon>();
    popup->_comingSoonImage = cloud;
    popup->_comingSoonText = label;
    popup->BindControls();
}
