/*
 * Asks one yes-or-no question at a time and hands the answer to the caller's callback. Confirm
 * stores the callback, then builds the window; both buttons, and a newer question, end in Answer,
 * which takes the window down and empties the stored callback before running it. That order keeps
 * one question from being answered twice.
 */
#include "store/purchase/PurchaseConfirmationWindow.h"

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "store/purchase/IAPManager.h"

namespace FZ2::IAP {

using Tarnwick::LocalData::LocalDataManager;

// Both buttons capture this, so the window has to go with the object; a later tap would call into
// freed memory.
PurchaseConfirmationWindow::~PurchaseConfirmationWindow() {
    if (auto* w = window_.Get()) w->Destroy();
}

// Tries the fixed ids first, then the honey price table, then falls back to the raw id.
// PackageHoney250 sits at index 2 and reads "Honey package 3"; a table row with Honey "60" reads
// "60 Honey", one without it "? Honey".
std::string PurchaseConfirmationWindow::DisplayName(const std::string& productId) {
    if (productId == IAPProductIds::StarterPack) return "Starter pack";
    if (productId == IAPProductIds::PackagePiggyBank) return "Piggy bank";
    const char* packages[] = {IAPProductIds::PackageHoney60, IAPProductIds::PackageHoney120,
                              IAPProductIds::PackageHoney250, IAPProductIds::PackageHoney900};
    for (int i = 0; i < 4; ++i)
        if (productId == packages[i]) return "Honey package " + std::to_string(i + 1);
    if (auto table = LocalDataManager::LoadHoneyPriceData(); table && table->List)
        for (const auto& row : *table->List)
            if (row && row->ProductId.value_or("") == productId) return row->Honey.value_or("?") + " Honey";
    return productId;
}

void PurchaseConfirmationWindow::Answer(bool buy) {
    if (auto* w = window_.Get()) w->Destroy();
    window_ = {};
    // Taken out of the member before the call, so the callback may ask the next question through
    // Confirm without that one being cancelled. The reset is needed because a moved-from
    // std::function may still hold something.
    auto answered = std::move(answered_);
    answered_ = nullptr;
    if (answered) answered(buy);
}

void PurchaseConfirmationWindow::Confirm(const platform::StoreProduct& product, std::function<void(bool)> answered) {
    // A question still open is answered false before the new one replaces it.
    if (answered_) Answer(false);
    auto popups = popups_.lock();
    engine::GameObject* layer = popups ? popups->LayerObject() : nullptr;
    // No layer counts as a refusal, so the asker still gets an answer, before Confirm returns.
    if (!layer) {
        Voxtel::Util::Log::Warning("PurchaseConfirmationWindow / no popup layer to ask in");
        if (answered) answered(false);
        return;
    }
    answered_ = std::move(answered);
    using Kit = PopupTemplateKit;
    engine::GameObject* root = engine::Engine::Instance().CreateObject(kObjectName, layer);
    window_ = root;
    Kit::Root(*root);
    auto* blind = root->CreateChild("Blind");
    auto* dim = blind->AddComponent<engine::UIImage>();
    dim->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    dim->SetRaycastTarget(true);
    blind->GetComponent<engine::RectTransform>()->Stretch();
    const engine::Vec2 size{520.0f, 400.0f};
    auto* panel = Kit::Panel(*root, size);
    Kit::Title(*panel, "Confirm purchase");
    std::string text = "Buy " + DisplayName(product.id) + "?";
    if (!product.localizedPriceString.empty()) text += "\n" + product.localizedPriceString;
    text += "\n(desktop test store: no money is charged)";
    Kit::BodyText(*panel, "Msg", text, {0.0f, 40.0f}, {460.0f, 150.0f}, 28);
    auto* buy = Kit::TextButton(*panel, "Btn_Buy", Kit::kGreenButton, "BUY", {110.0f, -120.0f});
    auto* cancel = Kit::TextButton(*panel, "Btn_Cancel", Kit::kGreyButton, "Cancel", {-110.0f, -120.0f});
    buy->OnClick().Subscribe([this] {
        AudioPlay_Manager::Btn_Click();
        Answer(true);
    });
    cancel->OnClick().Subscribe([this] {
        AudioPlay_Manager::Btn_Click();
        Answer(false);
    });
    root->SetLocalPosition({0.0f, 0.0f, -45.0f});
}

}  // namespace FZ2::IAP
