/*
 * Gives the rating popup its three endings: either answer button turns all popups off, stores the
 * WAS_RATE mark and then opens a page, while the close button turns off this popup alone. Popups
 * and scenes are looked up through SystemParts at the moment of the click, so a handler whose part
 * is gone skips that step and goes on. BuildTemplate puts the component on the root and ties the
 * buttons to it, and OnExitState decides whether the map is loaded again.
 */
#include "store/system/Popup_RateMe.h"

#include <nlohmann/json.hpp>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/scenes/SceneManager.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/StaticSet.h"
#include "app/sound/AudioPlay_Manager.h"
#include "data/keyvalue/SaveTool.h"
#include "engine/core/Settings.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "map/flow/Popup_Update.h"
#include "store/system/SystemParts.h"

namespace FZ2::SystemPopups {

namespace {
constexpr const char* kWho = "the rating popup";

// The save stands outside the check, so the answer is remembered even when no PopupManager is
// found.
void CloseAllAndRemember() {
    if (auto popups = SystemParts::Use(SystemParts::Active().popups, kWho, "PopupManager")) popups->TurnOffAll(true);
    SaveTool::Save(StaticSet::WAS_RATE, int32_t{1});
}
}  // namespace

// The built-in address stays in force unless the settings load as an object whose field is a
// string; a number in that field, for example, is ignored.
std::string Popup_RateMe::RequestFormUrl() {
    std::string url = "https://support.frimpo.games/hc/requests/new";
    if (auto settings = engine::Settings::Load("Support"); settings && settings->is_object())
        if (auto it = settings->find("RequestFormURL"); it != settings->end() && it->is_string()) url = it->get<std::string>();
    return url;
}

void Popup_RateMe::OnClickOK() {
    AudioPlay_Manager::Btn_Click();
    CloseAllAndRemember();
    OpenSafeUrl(Popup_Update::StorePageUrl(), "Popup_RateMe");
}

void Popup_RateMe::OnClickNotNow() {
    AudioPlay_Manager::Btn_Click();
    CloseAllAndRemember();
    OpenSafeUrl(RequestFormUrl(), "Popup_RateMe");
}

void Popup_RateMe::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = SystemParts::Use(SystemParts::Active().popups, kWho, "PopupManager")) popups->TurnOff(PopupType::RateMe, true);
}

void Popup_RateMe::OnExitState() {
    if (GameStartDatas::currentWorldMapState != WorldMapState::STATE_GATE_OPENED_AFTER) return;
    // Loading WorldMap while it is already the current scene is deliberate; in another scene, or
    // without a SceneManager, nothing is loaded.
    auto scenes = SystemParts::Active().scenes.lock();
    if (scenes && scenes->IsCurrentScene(Game::SceneType::WorldMap)) scenes->LoadScene(Game::SceneType::WorldMap);
}

void Popup_RateMe::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    // The panel and the close button both take this size, so the two stay matched when it changes.
    constexpr engine::Vec2 kSize{560.0f, 560.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kSize);
    auto* popup = root.AddComponent<Popup_RateMe>();
    Kit::Title(*panel, "Rate Us");
    Kit::BodyText(*panel, "Txt_Rate", "Are you enjoying\nFrimpo 2?\nPlease rate the game!", {0.0f, 70.0f}, {480.0f, 220.0f}, 30);
    Kit::TextButton(*panel, "Btn_OK", Kit::kGreenButton, "RATE", {110.0f, -170.0f})->OnClick().Subscribe([popup] {
        popup->OnClickOK();
    });
    Kit::TextButton(*panel, "Btn_NotNow", Kit::kOrangeButton, "NOT NOW", {-110.0f, -170.0f})->OnClick().Subscribe([popup] {
        popup->OnClickNotNow();
    });
    Kit::CloseButton(*panel, kSize)->OnClick().Subscribe([popup] { popup->OnCloseButtonClicked(); });
}

}  // namespace FZ2::SystemPopups
