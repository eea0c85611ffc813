#pragma once
// The consent check of the user-messaging platform's consent SDK
// (platform::Platform::Get().consent): whether the player must give consent
// for ads and, if so, its consent form. The boot waits for it before the
// title loads.
//
// Every failure is logged and the callback still runs, exactly once.
#include <functional>
#include <optional>

#include "platform/consent/ConsentInformation.h"

class ConsentManager {
public:
    // Updates the consent information, shows the form when it is needed,
    // then runs `callback` once, whatever happened.
    static void CheckConsentInformation(std::function<void()> callback);
    // Shows the form when the status needs it (Unknown or Required) and
    // calls `onDismissed` exactly once: with nothing when no form is needed
    // or loading it failed (logged), otherwise with the form's error or
    // nothing when the player dismissed it.
    static void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<platform::ConsentError>)> onDismissed);
    // The status is NotRequired or Obtained.
    static bool CanRequestAds();
    // Clears the SDK's stored consent.
    static void ResetConsent();
};
