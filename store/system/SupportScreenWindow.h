#pragma once
// The desktop's support screen: a plain full-screen page over the popups
// with what the support desk would open and the hidden fields a request
// would carry, and a close button that closes it through the desktop
// support stand-in.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "platform/support/SupportSdk.h"

namespace FZ2::SystemPopups {

class SupportScreenWindow : public platform::ISupportScreenWindow {
public:
    // `parent`: where the page is made (the popup layer); `close`: the
    // stand-in's Close.
    SupportScreenWindow(std::function<engine::GameObject*()> parent, std::function<void()> close);
    ~SupportScreenWindow() override;

    void Show(platform::SupportScreen screen, const std::vector<platform::SupportField>& fields) override;
    void Hide() override;
    engine::GameObject* Page() const { return page_.Get(); }

private:
    std::function<engine::GameObject*()> parent_;
    std::function<void()> close_;
    engine::ObjectRef page_;
};

}  // namespace FZ2::SystemPopups
