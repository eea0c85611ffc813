/*
 * On waking it subscribes to the button on its own object; a click logs, plays the cue and then
 * closes the popups through the manager, if one is registered.
 */
#include "app/popups/Btn_Popups_Common_Close.h"

#include <string>

#include "app/popups/PopupManager.h"
#include "app/registry/Manager.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include "engine/ui/Button.h"

void Btn_Popups_Common_Close::Awake() {
    if (auto* button = GetComponent<engine::Button>()) button->OnClick().Subscribe([this] { OnClick(); });
}

void Btn_Popups_Common_Close::OnClick() {
    engine::GameObject* parent = GetGameObject()->Parent();
    Voxtel::Util::Log::Error("Btn_Popups_Common_Close is deprecated. " + (parent ? parent->Name() : std::string()));
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = Voxtel::Manager::Get<PopupManager>()) popups->TurnOffAll(true);
}
