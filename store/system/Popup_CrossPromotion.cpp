/*
 * Fills a popup with the promoted game's picture and sends the player to its store page. The
 * promotion list, event bus and PopupManager are looked up through SystemParts at each use instead
 * of being stored, so the template can be built before they exist. BuildTemplate connects the
 * image and buttons, and each opening then refreshes the picture.
 */
#include "store/system/Popup_CrossPromotion.h"

#include "app/events/CrossPromotionEvents.h"
#include "app/events/GameEventManager.h"
#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/ports/CrossPromotionList.h"
#include "app/sound/AudioPlay_Manager.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "store/system/SystemParts.h"

namespace FZ2::SystemPopups {

namespace {
constexpr const char* kWho = "the cross-promotion popup";
}  // namespace

void Popup_CrossPromotion::OnEnterState(const std::any&) { SetBannerImage(); }

void Popup_CrossPromotion::Force_Start() { SetBannerImage(); }

// Runs again on each entry, so a picture that arrived after an earlier opening is picked up. With
// no picture yet, or with the image object gone, the frame keeps the sprite it has.
void Popup_CrossPromotion::SetBannerImage() {
    auto promotion = SystemParts::Use(SystemParts::Active().promotion, kWho, "cross-promotion list");
    if (!promotion) return;
    auto picture = promotion->LargeIcon();
    auto* image = Img_CrossPromotion.Get();
    if (!picture || !image) return;
    image->SetSprite(std::make_shared<engine::Sprite>("CrossPromotion_Large", picture, engine::Vec2{0.5f, 0.5f}));
}

void Popup_CrossPromotion::OnClickPlay() {
    AudioPlay_Manager::Btn_Click();
    auto promotion = SystemParts::Use(SystemParts::Active().promotion, kWho, "cross-promotion list");
    if (!promotion || !promotion->IsCrossPromotionSuccess()) return;
    // The hit and the event go out before the store page opens, since opening it can take the
    // player out of the game.
    promotion->SendLod_Hit();
    // A missing event bus only drops the analytics event; the store page still opens.
    if (auto bus = SystemParts::Use(SystemParts::Active().events, kWho, "event bus"))
        bus->Fire<GameEvent::IAnalyticsEvent>(GameEvent::CrossPromotionLandedEvent(kSource, promotion->TargetStoreId()));
    OpenSafeUrl(promotion->TargetStoreUrl(), "Popup_CrossPromotion");
}

void Popup_CrossPromotion::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = SystemParts::Use(SystemParts::Active().popups, kWho, "PopupManager"))
        popups->TurnOff(PopupType::CrossPromotion, true);
}

void Popup_CrossPromotion::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kSize{600.0f, 720.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kSize);
    auto* popup = root.AddComponent<Popup_CrossPromotion>();
    Kit::Title(*panel, "Try Our New Game!");
    auto* frame = Kit::Image(*panel, "Frame_CrossPromotion", Kit::kInnerPanelSprite, {0.0f, 40.0f}, {500.0f, 420.0f});
    // SetBannerImage draws into this reference, so it has to be set before the popup is first
    // entered.
    popup->Img_CrossPromotion = engine::WeakRef<engine::UIImage>(
        Kit::Image(*frame->GetGameObject(), "Img_CrossPromotion", Kit::kInnerPanelSprite, {}, {460.0f, 380.0f}));
    Kit::TextButton(*panel, "Btn_Play", Kit::kGreenButton, "PLAY", {0.0f, -250.0f})->OnClick().Subscribe([popup] {
        popup->OnClickPlay();
    });
    Kit::CloseButton(*panel, kSize)->OnClick().Subscribe([popup] { popup->OnCloseButtonClicked(); });
}

}  // namespace FZ2::SystemPopups
