#pragma once
// A consent SDK for tests: requests wait until the test answers them, so a
// test decides when and how each step ends.
//
//   fake.statusAfterUpdate = ConsentStatus::Required;
//   consentManager.CheckConsentInformation(done);
//   fake.CompleteUpdate();            // or FailUpdate({1, "offline"})
//   fake.CompleteFormLoad();          // or FailFormLoad(...)
//   fake.LastForm()->Dismiss();       // the player closed the form
//
// Every waiting callback is answered once: answering moves it out first, and
// answering with nothing waiting does nothing (returns 0).
#include <memory>
#include <optional>
#include <vector>

#include "platform/consent/ConsentInformation.h"

namespace platform {

class FakeConsentForm : public IConsentForm {
public:
    void Show(ConsentCallback onDismissed) override {
        ++showCalls;
        waiting_.push_back(std::move(onDismissed));
    }
    // The player closes the form; the status becomes `statusAfter` when
    // there is no error. Returns how many callbacks were answered.
    size_t Dismiss(std::optional<ConsentError> error = std::nullopt,
                   ConsentStatus statusAfter = ConsentStatus::Obtained) {
        if (!error && status_) *status_ = statusAfter;
        auto waiting = std::move(waiting_);
        waiting_.clear();
        for (auto& cb : waiting)
            if (cb) cb(error);
        return waiting.size();
    }
    size_t Waiting() const { return waiting_.size(); }
    int showCalls = 0;

private:
    friend class FakeConsent;
    std::shared_ptr<ConsentStatus> status_;
    std::vector<ConsentCallback> waiting_;
};

class FakeConsent : public IConsentInformation {
public:
    // The status an answered update reports.
    ConsentStatus statusAfterUpdate = ConsentStatus::NotRequired;

    void RequestConsentInfoUpdate(ConsentCallback onDone) override {
        ++updateRequests;
        updates_.push_back(std::move(onDone));
    }
    ConsentStatus Status() const override { return *status_; }
    bool CanRequestAds() const override {
        return *status_ == ConsentStatus::NotRequired || *status_ == ConsentStatus::Obtained;
    }
    void LoadConsentForm(ConsentFormCallback onLoaded) override {
        ++formLoads;
        loads_.push_back(std::move(onLoaded));
    }
    void Reset() override {
        ++resets;
        *status_ = ConsentStatus::Unknown;
    }

    void SetStatus(ConsentStatus status) { *status_ = status; }

    // Answers the waiting updates with success (status := statusAfterUpdate).
    size_t CompleteUpdate() {
        *status_ = statusAfterUpdate;
        return AnswerUpdates(std::nullopt);
    }
    size_t FailUpdate(ConsentError error) { return AnswerUpdates(std::move(error)); }
    // Answers the waiting form loads with a new form each.
    size_t CompleteFormLoad() {
        auto loads = std::move(loads_);
        loads_.clear();
        for (auto& cb : loads) {
            auto form = std::make_shared<FakeConsentForm>();
            form->status_ = status_;
            forms_.push_back(form);
            if (cb) cb(form, std::nullopt);
        }
        return loads.size();
    }
    size_t FailFormLoad(ConsentError error) {
        auto loads = std::move(loads_);
        loads_.clear();
        for (auto& cb : loads)
            if (cb) cb(nullptr, error);
        return loads.size();
    }

    size_t WaitingUpdates() const { return updates_.size(); }
    size_t WaitingFormLoads() const { return loads_.size(); }
    // The last form handed out, or null.
    std::shared_ptr<FakeConsentForm> LastForm() const { return forms_.empty() ? nullptr : forms_.back(); }

    int updateRequests = 0;
    int formLoads = 0;
    int resets = 0;

private:
    size_t AnswerUpdates(std::optional<ConsentError> error) {
        auto updates = std::move(updates_);
        updates_.clear();
        for (auto& cb : updates)
            if (cb) cb(error);
        return updates.size();
    }

    std::shared_ptr<ConsentStatus> status_ = std::make_shared<ConsentStatus>(ConsentStatus::Unknown);
    std::vector<ConsentCallback> updates_;
    std::vector<ConsentFormCallback> loads_;
    std::vector<std::shared_ptr<FakeConsentForm>> forms_;
};

}  // namespace platform
