#pragma once
// The desktop store's purchase confirmation in the game's window: a panel
// over the popup layer, "Confirm purchase" with the product's name and its
// price, BUY and Cancel. A dim layer behind it takes every other tap. Built
// when asked and destroyed on the answer.
//
// (A phone's store shows its own payment sheet; the desktop has none, so the
// stand-in store asks here.)
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "platform/store/StorePurchasing.h"

class PopupManager;

namespace FZ2::IAP {

class PurchaseConfirmationWindow : public platform::IPurchaseConfirmation {
public:
    static constexpr const char* kObjectName = "StorePurchaseConfirmation";

    explicit PurchaseConfirmationWindow(std::weak_ptr<PopupManager> popups) : popups_(std::move(popups)) {}
    ~PurchaseConfirmationWindow() override;
    void Confirm(const platform::StoreProduct& product, std::function<void(bool)> answered) override;
    engine::GameObject* Window() const { return window_.Get(); }
    // Answers as a tap would.
    void Answer(bool buy);
    // What the window calls the product ("60 Honey", "Starter pack").
    static std::string DisplayName(const std::string& productId);

private:
    std::weak_ptr<PopupManager> popups_;
    engine::ObjectRef window_;
    std::function<void(bool)> answered_;
};

}  // namespace FZ2::IAP
