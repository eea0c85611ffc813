#pragma once
// The consent SDK of the user-messaging platform: whether this player must
// give consent before ads are requested, and the consent form that asks.
//
//   consent.RequestConsentInfoUpdate([](std::optional<ConsentError> error) {...});
//   if (consent.Status() is Required or Unknown)
//       consent.LoadConsentForm([](std::shared_ptr<IConsentForm> form, std::optional<ConsentError> error) {
//           form->Show([](std::optional<ConsentError> error) {...});   // once dismissed
//       });
//
// Every callback given to these operations is called exactly once, later, on
// the main thread (never from inside the call that took it), whatever
// happens: a second request while one is pending gets its own answer, and a
// form shown twice answers the second time with an error. Empty callbacks
// are allowed. Callbacks still waiting when the SDK object is destroyed are
// dropped.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class ConsentStatus {
    Unknown = 0,
    NotRequired = 1,
    Required = 2,
    Obtained = 3,
};

const char* ConsentStatusName(ConsentStatus status);
// "NotRequired" (or the number "1") to the status; none for other text.
std::optional<ConsentStatus> ParseConsentStatus(std::string_view text);

struct ConsentError {
    int code = 0;
    std::string message;
};

using ConsentCallback = std::function<void(std::optional<ConsentError> error)>;

class IConsentForm {
public:
    virtual ~IConsentForm() = default;
    // Shows the form; `onDismissed` runs when the player has closed it, with
    // the form's error if any. A form can be shown once.
    virtual void Show(ConsentCallback onDismissed) = 0;
};

using ConsentFormCallback =
    std::function<void(std::shared_ptr<IConsentForm> form, std::optional<ConsentError> error)>;

class IConsentInformation {
public:
    virtual ~IConsentInformation() = default;
    // Brings the consent status up to date; the callback gets the error when
    // that failed.
    virtual void RequestConsentInfoUpdate(ConsentCallback onDone) = 0;
    virtual ConsentStatus Status() const = 0;
    // Whether ads may be requested: the status is NotRequired or Obtained.
    virtual bool CanRequestAds() const = 0;
    // Loads the consent form; the callback gets the form, or no form and the
    // error when loading failed.
    virtual void LoadConsentForm(ConsentFormCallback onLoaded) = 0;
    // Forgets the stored consent (the status goes back to Unknown until the
    // next update).
    virtual void Reset() = 0;
};

}  // namespace platform
