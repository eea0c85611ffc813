/*
 * Builds a page of widgets on demand and destroys it again, keeping one reference to the current
 * page. Show starts by hiding, so a second Show replaces the first page. The close button does not
 * call Hide itself but runs the callback given at construction, which leaves the owner in charge
 * of the closing.
 */
#include "store/system/SupportScreenWindow.h"

#include <string>

#include "app/popups/PopupTemplateKit.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"

namespace FZ2::SystemPopups {

namespace {
const char* ScreenTitle(platform::SupportScreen screen) {
    switch (screen) {
        case platform::SupportScreen::HelpCenter: return "Help Centre";
        case platform::SupportScreen::CreateRequest: return "New Request";
        // Support shares the title after the switch, as would a value outside the enum.
        case platform::SupportScreen::Support: break;
    }
    return "My Requests";
}
}  // namespace

SupportScreenWindow::SupportScreenWindow(std::function<engine::GameObject*()> parent, std::function<void()> close)
    : parent_(std::move(parent)), close_(std::move(close)) {}

// The page belongs to the parent's object tree, so without this it would stay on screen after the
// window is gone.
SupportScreenWindow::~SupportScreenWindow() { Hide(); }

void SupportScreenWindow::Show(platform::SupportScreen screen, const std::vector<platform::SupportField>& fields) {
    using Kit = PopupTemplateKit;
    Hide();
    // The parent is asked for at each Show, since the popup layer can change or be missing; with
    // none, no page is made.
    engine::GameObject* parent = parent_ ? parent_() : nullptr;
    if (!parent) return;
    auto* root = parent->CreateChild("SupportScreen");
    root->AddComponent<engine::RectTransform>();
    Kit::Root(*root);
    auto* shade = Kit::Image(*root, "Shade", "", {}, {640.0f, 960.0f});
    shade->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    // Lets the shade take the presses that would otherwise reach the popups under it.
    shade->SetRaycastTarget(true);
    constexpr engine::Vec2 kSize{600.0f, 880.0f};
    auto* panel = Kit::Panel(*root, kSize);
    Kit::Title(*panel, ScreenTitle(screen));
    std::string lines = "Support (desktop)\n\nA request sent from here carries:\n";
    // One line per field: id 7 with the value "abc" becomes "7: abc".
    for (const auto& field : fields) lines += std::to_string(field.id) + ": " + field.value + "\n";
    Kit::BodyText(*panel, "Txt_Fields", lines, {0.0f, 20.0f}, {540.0f, 640.0f}, 22);
    // The button gets its own copy of the callback, so a press does not reach through this window
    // object.
    auto close = close_;
    Kit::TextButton(*panel, "Btn_Close", Kit::kGreenButton, "CLOSE", {0.0f, -360.0f})->OnClick().Subscribe([close] {
        if (close) close();
    });
    page_ = root;
}

void SupportScreenWindow::Hide() {
    if (auto* page = page_.Get()) page->Destroy();
    page_ = {};
}

}  // namespace FZ2::SystemPopups
