#pragma once
// The popup templates the shell itself provides, registered by name in the
// general pool "PoolManager": the message popup "Popup_SimpleMsg", the
// connection-lost popup "Popup_Connectlost", the coming-soon popup
// "Popup_ComingSoon_Pollux" and the loading popup "Popup_Loading". The boot
// registers them before the title starts; every other popup's template is
// registered by the subsystem that owns it, built with PopupTemplateKit.
#include "engine/core/GameObject.h"

class ShellPopupTemplates {
public:
    // Registers (or re-registers) the four templates.
    static void Register();
    // The loading popup: a full-screen dim with a spinner and "Loading...",
    // taking every tap while it is shown.
    static void BuildLoadingTemplate(engine::GameObject& root);
};
