/*
 * Registers one builder callback per shell popup under its PopupConstants name. Three callbacks
 * forward to the popup class's own static BuildTemplate, while the loading popup is put together
 * here from the template kit.
 */
#include "app/popups/ShellPopupTemplates.h"

#include "app/popups/PopUp_SimpleMsg.h"
#include "app/popups/PopupComingSoon.h"
#include "app/popups/PopupConstants.h"
#include "app/popups/PopupLayerComponent.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/popups/Popup_Connectlost.h"
#include "app/settings/PoolUtils.h"
#include "engine/render/Canvas.h"

void ShellPopupTemplates::Register() {
    engine::Pool& pool = PoolUtils::GetGeneralPool();
    pool.RegisterTemplate(PopupConstants::SimpleMessage, [](engine::GameObject& root) { PopUp_SimpleMsg::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::ConnectLost, [](engine::GameObject& root) { Popup_Connectlost::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::ComingSoon, [](engine::GameObject& root) { PopupComingSoon::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::Loading, [](engine::GameObject& root) { BuildLoadingTemplate(root); });
}

void ShellPopupTemplates::BuildLoadingTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    Kit::Root(root);
    // The dim is a component of the root itself, whereas the spinner and label are made through
    // the kit with root as their parent argument.
    auto* dim = root.AddComponent<engine::UIImage>();
    dim->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    dim->SetRaycastTarget(true);
    auto* spinner = Kit::Image(root, "Img_Spinner", "UI_Spinner", {0.0f, 30.0f}, {96.0f, 96.0f});
    // Attached to the spinner image's own object, because on the root it would act on the whole
    // popup.
    spinner->GetGameObject()->AddComponent<LoadingCircleSpin>();
    auto* label = Kit::BodyText(root, "Text", "Loading...", {0.0f, -60.0f}, {400.0f, 60.0f});
    Kit::StyleLabel(*label, 36);
}
