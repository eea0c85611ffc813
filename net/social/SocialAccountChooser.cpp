#include "net/social/SocialAccountChooser.h"

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/registry/Manager.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"

namespace FZ2::Social {

using Voxtel::Util::Log;

SocialAccountChooser::~SocialAccountChooser() {
    if (auto* w = window_.Get()) w->Destroy();
}

void SocialAccountChooser::Pick(int index) {
    if (auto* w = window_.Get()) w->Destroy();
    window_ = {};
    auto chosen = std::move(chosen_);
    chosen_ = nullptr;
    if (chosen) chosen(index);
}

void SocialAccountChooser::Choose(const std::vector<platform::SocialAccountChoice>& accounts,
                                  std::function<void(int)> chosen) {
    // A window still open is answered as cancelled first.
    if (chosen_) Pick(-1);
    auto popups = Voxtel::Manager::Get<PopupManager>();
    engine::GameObject* layer = popups ? popups->LayerObject() : nullptr;
    if (!layer) {
        Log::Warning("SocialAccountChooser / no popup layer to show the sign-in in");
        if (chosen) chosen(-1);
        return;
    }
    chosen_ = std::move(chosen);
    engine::GameObject* root = engine::Engine::Instance().CreateObject(kObjectName, layer);
    window_ = root;
    PopupTemplateKit::Root(*root);
    auto* blind = root->CreateChild("Blind");
    auto* dim = blind->AddComponent<engine::UIImage>();
    dim->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    dim->SetRaycastTarget(true);
    blind->GetComponent<engine::RectTransform>()->Stretch();

    const int shown = std::min<int>(static_cast<int>(accounts.size()), kMaxShown);
    const float rowHeight = 96.0f;
    const engine::Vec2 size{540.0f, 300.0f + rowHeight * static_cast<float>(shown)};
    auto* panel = PopupTemplateKit::Panel(*root, size);
    PopupTemplateKit::Title(*panel, "Sign in");
    PopupTemplateKit::BodyText(*panel, "Msg", "Choose the account to\nsign in with", {0.0f, size.y / 2 - 120.0f},
                               {460.0f, 90.0f}, 28);
    float y = size.y / 2 - 220.0f;
    for (int i = 0; i < shown; ++i, y -= rowHeight) {
        auto* button = PopupTemplateKit::TextButton(*panel, "Btn_Account_" + std::to_string(i),
                                                    PopupTemplateKit::kBlueButton, accounts[static_cast<size_t>(i)].name,
                                                    {0.0f, y}, {420.0f, 80.0f});
        button->OnClick().Subscribe([this, i] {
            AudioPlay_Manager::Btn_Click();
            Pick(i);
        });
    }
    auto* cancel = PopupTemplateKit::TextButton(*panel, "Btn_Cancel", PopupTemplateKit::kGreyButton, "Cancel",
                                                {0.0f, -size.y / 2 + 70.0f});
    cancel->OnClick().Subscribe([this] {
        AudioPlay_Manager::Btn_Click();
        Pick(-1);
    });
    root->SetLocalPosition({0.0f, 0.0f, -40.0f});
}

}  // namespace FZ2::Social
