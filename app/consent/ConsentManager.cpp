/*
 * Runs the consent steps as a chain of callbacks: update the consent information, load a form if
 * the status calls for one, show it, then report back. The branches end in a one-shot callback, so
 * the caller hears back whether a step fails, is skipped or finishes, provided the SDK answers.
 * CheckConsentInformation's callback carries no result; CanRequestAds reads the status afresh.
 */
#include "app/consent/ConsentManager.h"

#include <memory>

#include "app/util/Log.h"
#include "platform/Platform.h"

using Voxtel::Util::Log;

namespace {

// Wraps a callback so that it runs at most once, however often it is called.
template <class... Args>
std::function<void(Args...)> Once(std::function<void(Args...)> callback) {
    // Shared, because copying a std::function copies its target: the copies held by the nested SDK
    // callbacks must all see the same used-up slot.
    auto slot = std::make_shared<std::function<void(Args...)>>(std::move(callback));
    return [slot](Args... args) {
        if (!*slot) return;
        // Moved out and cleared before the call, so a callback that reaches the wrapper again from
        // inside finds nothing to run.
        auto call = std::move(*slot);
        *slot = nullptr;
        call(args...);
    };
}

// Any status but these two leads to loading a form and makes CanRequestAds false.
bool NoFormNeeded(platform::ConsentStatus status) {
    return status == platform::ConsentStatus::NotRequired || status == platform::ConsentStatus::Obtained;
}

}  // namespace

void ConsentManager::CheckConsentInformation(std::function<void()> callback) {
    auto done = Once<>(callback ? std::move(callback) : std::function<void()>([] {}));
    const auto& consent = platform::Platform::Get().consent;
    if (!consent) {
        Log::Error("Failed to get the consent info: no consent SDK");
        done();
        return;
    }
    consent->RequestConsentInfoUpdate([done](std::optional<platform::ConsentError> error) {
        if (error) {
            Log::Error("Failed to get the consent info: " + error->message);
            done();
            return;
        }
        LoadAndShowConsentFormIfRequired([done](std::optional<platform::ConsentError> formError) {
            if (formError) Log::Error("Failed to gather the consent: " + formError->message);
            done();
        });
    });
}

void ConsentManager::LoadAndShowConsentFormIfRequired(
    std::function<void(std::optional<platform::ConsentError>)> onDismissed) {
    auto dismissed = Once<std::optional<platform::ConsentError>>(
        onDismissed ? std::move(onDismissed) : [](std::optional<platform::ConsentError>) {});
    const auto& consent = platform::Platform::Get().consent;
    if (!consent || NoFormNeeded(consent->Status())) {
        dismissed(std::nullopt);
        return;
    }
    consent->LoadConsentForm([dismissed](std::shared_ptr<platform::IConsentForm> form,
                                         std::optional<platform::ConsentError> error) {
        // A form that cannot be loaded is logged here and passed on as no error, so the caller's
        // "Failed to gather the consent" line is written only for errors from Show.
        if (error || !form) {
            Log::Info("Failed to load the form: " + (error ? error->message : std::string("no form")));
            dismissed(std::nullopt);
            return;
        }
        form->Show([dismissed](std::optional<platform::ConsentError> formError) { dismissed(formError); });
    });
}

bool ConsentManager::CanRequestAds() {
    const auto& consent = platform::Platform::Get().consent;
    return consent && NoFormNeeded(consent->Status());
}

void ConsentManager::ResetConsent() {
    if (const auto& consent = platform::Platform::Get().consent) consent->Reset();
}
