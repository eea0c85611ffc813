/*
 * Keeps the desktop support screen's open state and passes each change to the installed window,
 * which it holds weakly.
 */
#include "platform/support/SupportSdk.h"

#include <cstdio>

namespace platform {

void DesktopSupportSdk::Open(SupportScreen screen) {
    opened_.push_back(screen);
    current_ = screen;
    // Set before Show, so a window that calls Close from inside Show finds the screen open.
    showing_ = true;
    if (auto window = window_.lock()) {
        window->Show(screen, fields_);
    } else {
        std::fprintf(stderr, "[DesktopSupportSdk] no support window is installed; the screen closes at once\n");
        showing_ = false;
    }
}

bool DesktopSupportSdk::IsShowing(SupportScreen screen) const {
    if (!showing_) return false;
    // Support and CreateRequest share one screen object: with CreateRequest open, asking for
    // Support gives true and HelpCenter false.
    const bool helpCenter = screen == SupportScreen::HelpCenter;
    return helpCenter == (current_ == SupportScreen::HelpCenter);
}

void DesktopSupportSdk::Close() {
    if (!showing_) return;
    showing_ = false;
    if (auto window = window_.lock()) window->Hide();
}

}  // namespace platform
