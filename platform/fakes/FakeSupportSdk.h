#pragma once
// A support SDK whose initialisation and screens the test drives.
#include <vector>

#include "platform/support/SupportSdk.h"

namespace platform {

class FakeSupportSdk : public ISupportSdk {
public:
    // The status Init moves to (Initialising: the test finishes it later).
    SupportInitStatus statusAfterInit = SupportInitStatus::Initialised;
    SupportInitStatus status = SupportInitStatus::NotStarted;
    int initCalls = 0;
    std::vector<SupportField> fields;
    std::vector<SupportScreen> opened;
    bool showing = false;
    SupportScreen current = SupportScreen::Support;

    void Init() override {
        ++initCalls;
        status = statusAfterInit;
    }
    SupportInitStatus Status() const override { return status; }
    void SetInvisibleCustomFields(std::vector<SupportField> f) override { fields = std::move(f); }
    void Open(SupportScreen screen) override {
        opened.push_back(screen);
        current = screen;
        showing = true;
    }
    bool IsShowing(SupportScreen screen) const override {
        return showing && ((screen == SupportScreen::HelpCenter) == (current == SupportScreen::HelpCenter));
    }
};

}  // namespace platform
