/*
 * Answers consent requests from one configured status, without a real form. Updates, form loads
 * and form dismissals are queued in a shared State and take effect when Poll drains the queue,
 * while Reset acts at once. The usual order is update, load, show: a load that runs before any
 * update has been answered gets an error. Queued entries and forms hold the State weakly, so they
 * do nothing once the DesktopConsent is gone.
 */
#include "platform/consent/DesktopConsent.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Log.h"
#include "platform/PlatformSettings.h"

namespace platform {

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "Unknown";
}

std::optional<ConsentStatus> ParseConsentStatus(std::string_view text) {
    for (auto status : {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required,
                        ConsentStatus::Obtained}) {
        // Matches are exact: "Required" and "2" both give Required, while "required" and "02" give
        // none.
        if (text == ConsentStatusName(status) || text == std::to_string(static_cast<int>(status)))
            return status;
    }
    return std::nullopt;
}

ConsentOptions ConsentOptions::FromSettings() {
    auto section = PlatformSettings::Section("consent");
    ConsentOptions options;
    auto text = PlatformSettings::GetString(section, "consent", "status", "NotRequired");
    if (auto status = ParseConsentStatus(text)) {
        options.status = *status;
    } else {
        engine::Log::Error("Platform settings: consent.status \"" + text +
                           "\" is not a consent status; NotRequired is used");
    }
    return options;
}

// DesktopConsent holds the lasting strong reference. The queue lives inside State, so an entry
// capturing a strong pointer would keep its own State alive.
struct DesktopConsent::State {
    ConsentStatus configured = ConsentStatus::NotRequired;
    // Stays Unknown until the first update is answered, whatever is configured, so CanRequestAds
    // is false until then.
    ConsentStatus status = ConsentStatus::Unknown;
    bool updated = false;    // an information update has been answered
    bool obtained = false;   // the desktop form was shown in this process
    CallbackQueue queue;
};

namespace {

class DesktopConsentForm : public IConsentForm {
public:
    explicit DesktopConsentForm(std::weak_ptr<DesktopConsent::State> state) : state_(std::move(state)) {}

    void Show(ConsentCallback onDismissed) override {
        auto state = state_.lock();
        if (!state) return;  // the SDK is gone; its callbacks would be dropped anyway
        bool first = !shown_;
        // Marked at the call, not at the Poll: of two Show calls made in the same frame, the first
        // gives consent and the second gets error 2.
        shown_ = true;
        std::weak_ptr<DesktopConsent::State> weak = state_;
        state->queue.Post([weak, first, onDismissed = std::move(onDismissed)] {
            auto s = weak.lock();
            if (!s) return;
            if (!first) {
                if (onDismissed) onDismissed(ConsentError{2, "The consent form was already shown"});
                return;
            }
            // Consent is recorded before the callback runs, so a callback that asks for Status or
            // CanRequestAds already sees Obtained.
            s->obtained = true;
            s->status = ConsentStatus::Obtained;
            engine::Log::Info("Consent form (desktop): no form to show; consent counts as given");
            if (onDismissed) onDismissed(std::nullopt);
        });
    }

private:
    std::weak_ptr<DesktopConsent::State> state_;
    bool shown_ = false;
};

}  // namespace

DesktopConsent::DesktopConsent(ConsentOptions options) : state_(std::make_shared<State>()) {
    state_->configured = options.status;
}

// A form the game still holds finds no State after this, and its Show returns without calling
// back.
DesktopConsent::~DesktopConsent() = default;

void DesktopConsent::RequestConsentInfoUpdate(ConsentCallback onDone) {
    std::weak_ptr<State> weak = state_;
    state_->queue.Post([weak, onDone = std::move(onDone)] {
        auto s = weak.lock();
        if (!s) return;
        s->updated = true;
        // Consent given through the form outlasts later updates: configured Required reports
        // Required at first, then Obtained once the form was shown. A configured NotRequired is
        // reported as it is.
        s->status = s->obtained && s->configured != ConsentStatus::NotRequired ? ConsentStatus::Obtained
                                                                                : s->configured;
        if (onDone) onDone(std::nullopt);
    });
}

ConsentStatus DesktopConsent::Status() const { return state_->status; }

bool DesktopConsent::CanRequestAds() const {
    return state_->status == ConsentStatus::NotRequired || state_->status == ConsentStatus::Obtained;
}

void DesktopConsent::LoadConsentForm(ConsentFormCallback onLoaded) {
    std::weak_ptr<State> weak = state_;
    state_->queue.Post([weak, onLoaded = std::move(onLoaded)] {
        auto s = weak.lock();
        if (!s) return;
        // Tested when the entry runs, so what counts is whether an update has been answered by
        // then, not when the load was asked for.
        if (!s->updated) {
            if (onLoaded) onLoaded(nullptr, ConsentError{1, "The consent information was not updated yet"});
            return;
        }
        // Each load makes a new form with its own shown mark, and does so even when consent isn't
        // required.
        if (onLoaded) onLoaded(std::make_shared<DesktopConsentForm>(weak), std::nullopt);
    });
}

// The configured status and the queue are left alone: an update still waiting sets the status
// again at the next Poll, now without the earlier consent.
void DesktopConsent::Reset() {
    state_->obtained = false;
    state_->updated = false;
    state_->status = ConsentStatus::Unknown;
    engine::Log::Info("Consent (desktop): stored consent reset");
}

void DesktopConsent::Poll() { state_->queue.Drain(); }

}  // namespace platform
