#pragma once
// The consent SDK on the desktop: consent is "not required" unless the
// setting says otherwise. The "consent" section's "status" ("NotRequired",
// "Required", "Obtained", "Unknown", or their numbers) is what every
// information update reports. When consent is required, the desktop form
// has no screen to show: showing it writes an information line and counts
// as the player's consent (the status becomes Obtained for this process).
// Answers come at the next Poll.
#include <memory>

#include "platform/Pollable.h"
#include "platform/consent/ConsentInformation.h"

namespace platform {

struct ConsentOptions {
    ConsentStatus status = ConsentStatus::NotRequired;
    // The "consent" section of the Platform settings; an unknown "status"
    // text is logged and NotRequired holds.
    static ConsentOptions FromSettings();
};

class DesktopConsent : public IConsentInformation, public IPollable {
public:
    explicit DesktopConsent(ConsentOptions options = {});
    ~DesktopConsent() override;

    void RequestConsentInfoUpdate(ConsentCallback onDone) override;
    ConsentStatus Status() const override;
    bool CanRequestAds() const override;
    void LoadConsentForm(ConsentFormCallback onLoaded) override;
    void Reset() override;

    void Poll() override;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
