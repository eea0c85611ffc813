/*
 * Checks the consent flow and the tracking permission flow by playing the part of the SDK, the
 * system prompt and the server. A consent test starts a check, then completes or fails the update,
 * the form load and the dismissal by hand, and counts how often the caller's callback ran. The
 * tracking tests build a manager around a fake prompt and a server switch that answers at once.
 * What matters in both flows is that the callback runs once on success and failure alike, since a
 * caller waiting for it would otherwise hang or continue twice.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/consent/ConsentManager.h"
#include "app/consent/TrackingTransparency.h"
#include "engine/core/Harness.h"
#include "engine/core/Preferences.h"
#include "platform/fakes/FakePlatform.h"
#include "support/TempDataFolder.h"

using platform::ConsentStatus;

namespace {

class ConsentCheckTest : public ::testing::Test {
protected:
    engine::LogCapture log_;
    platform::FakePlatform fakes_;
    int calls_ = 0;
    // The callback captures the fixture, so it has to run before the test ends. Callbacks from the
    // same test share one counter, which is why loops reset it.
    std::function<void()> Counter() {
        return [this] { ++calls_; };
    }
};

TEST_F(ConsentCheckTest, NoFormWhenConsentIsObtainedOrNotRequired) {
    for (ConsentStatus status : {ConsentStatus::Obtained, ConsentStatus::NotRequired}) {
        calls_ = 0;
        // The fake takes on this status when the update completes, so it must be set before
        // CompleteUpdate.
        fakes_.consent->statusAfterUpdate = status;
        ConsentManager::CheckConsentInformation(Counter());
        EXPECT_EQ(calls_, 0);  // the SDK answers later
        fakes_.consent->CompleteUpdate();
        EXPECT_EQ(calls_, 1);
        EXPECT_EQ(fakes_.consent->formLoads, 0);
        EXPECT_TRUE(ConsentManager::CanRequestAds());
    }
}

TEST_F(ConsentCheckTest, RequiredConsentShowsTheFormAndCallsBackWhenItIsDismissed) {
    fakes_.consent->statusAfterUpdate = ConsentStatus::Required;
    ConsentManager::CheckConsentInformation(Counter());
    fakes_.consent->CompleteUpdate();
    EXPECT_FALSE(ConsentManager::CanRequestAds());
    // Completing the update with Required started exactly one form load. The assertion stops the
    // test here otherwise, because LastForm is used below.
    ASSERT_EQ(fakes_.consent->CompleteFormLoad(), 1u);
    // Loading and showing the form is not the end: the caller must wait until the user has
    // dismissed it.
    EXPECT_EQ(calls_, 0);
    fakes_.consent->LastForm()->Dismiss();
    EXPECT_EQ(calls_, 1);
    EXPECT_TRUE(ConsentManager::CanRequestAds());
}

TEST_F(ConsentCheckTest, EveryFailureIsLoggedAndCallsBackExactlyOnce) {
    struct Case {
        const char* name;
        // Runs after the check has started and plays the remaining SDK steps up to the failure.
        std::function<void(platform::FakeConsent&)> run;
        const char* line;
        engine::LogLevel level;
    };
    const Case cases[] = {
        {"update fails", [](platform::FakeConsent& c) { c.FailUpdate({1, "offline"}); },
         "Failed to get the consent info: offline", engine::LogLevel::Error},
        {"form fails to load",
         [](platform::FakeConsent& c) {
             // An update that leaves the status Unknown leads to a form load as well, just as
             // Required does.
             c.statusAfterUpdate = ConsentStatus::Unknown;
             c.CompleteUpdate();
             c.FailFormLoad({2, "no form configured"});
         },
         "Failed to load the form: no form configured", engine::LogLevel::Info},
        {"form error",
         [](platform::FakeConsent& c) {
             c.statusAfterUpdate = ConsentStatus::Required;
             c.CompleteUpdate();
             c.CompleteFormLoad();
             // Here the form was shown and the error arrives with its dismissal, so the callback
             // must not run once for each.
             c.LastForm()->Dismiss(platform::ConsentError{3, "internal"});
         },
         "Failed to gather the consent: internal", engine::LogLevel::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls_ = 0;
        // The log and the status carry over between cases. Clearing them keeps an earlier line, or
        // consent gained earlier, from deciding this case.
        log_.Clear();
        fakes_.consent->SetStatus(ConsentStatus::Unknown);
        ConsentManager::CheckConsentInformation(Counter());
        c.run(*fakes_.consent);
        EXPECT_EQ(calls_, 1);
        EXPECT_TRUE(log_.Contains(c.line, c.level));
    }
}

TEST_F(ConsentCheckTest, LoadAndShowWithoutANeedAnswersAtOnce) {
    fakes_.consent->SetStatus(ConsentStatus::Obtained);
    int answers = 0;
    // Consent is already obtained, so the callback runs before the call returns, and without an
    // error. That makes it valid to capture a local counter by reference.
    ConsentManager::LoadAndShowConsentFormIfRequired([&answers](std::optional<platform::ConsentError> e) {
        EXPECT_FALSE(e.has_value());
        ++answers;
    });
    EXPECT_EQ(answers, 1);
    ConsentManager::ResetConsent();
    EXPECT_EQ(fakes_.consent->resets, 1);
    // Ads were allowed by the obtained status; after the reset they must wait for consent again.
    EXPECT_FALSE(ConsentManager::CanRequestAds());
}

// ---- Tracking permission ---------------------------------------------------

class FakePrompt : public ITrackingAuthorizationPrompt {
public:
    TrackingAuthorizationStatus Status() override { return status; }
    void RequestAuthorization() override { ++requests; }
    engine::Event<>& Answered() override { return answered; }
    // The status changes before the event is raised, so a handler that reads Status() already sees
    // the new answer.
    void Answer(TrackingAuthorizationStatus s) {
        status = s;
        answered.Raise();
    }
    TrackingAuthorizationStatus status = TrackingAuthorizationStatus::NOT_DETERMINED;
    engine::Event<> answered;
    int requests = 0;
};

class TrackingTest : public ::testing::Test {
protected:
    // The server switch records what it was asked as "index/version" and answers before returning,
    // so Initialize finishes without a separate step. It captures the fixture, so the manager must
    // not be used after the test. The prompt is shared with the manager, which lets the test
    // answer it later.
    std::unique_ptr<AppTrackingTransparencyManager> Make(bool serverSays, std::string bundle = "com.tarnwick.frimpo2m") {
        auto serverSwitch = [this, serverSays](const std::string& index, const std::string& version,
                                                std::function<void(bool)> done) {
            serverAsked = index + "/" + version;
            done(serverSays);
        };
        return std::make_unique<AppTrackingTransparencyManager>(prompt, serverSwitch, std::move(bundle), "1.0.0");
    }
    TempDataFolder folder_;
    engine::LogCapture log_;
    std::shared_ptr<FakePrompt> prompt = std::make_shared<FakePrompt>();
    std::string serverAsked;
};

TEST_F(TrackingTest, TheMockNeverPromptsAndOnlyLogsTheRequest) {
    MockUpAppTrackingTransparencyManager mock;
    int calls = 0;
    mock.Initialize([&calls] { ++calls; });
    mock.Request([&calls] { ++calls; });
    // The mock runs both callbacks at once, even though its status stays undetermined.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(log_.Contains("Request App Tracking Transparency (ATT)", engine::LogLevel::Info));
    EXPECT_FALSE(mock.IsDetermined());
    EXPECT_FALSE(mock.IsEnabled());
    EXPECT_FALSE(mock.IsDenied());
    // True on the very first call, whereas the real manager needs three.
    EXPECT_TRUE(mock.CountUpToRequest());
}

TEST_F(TrackingTest, CountUpToRequestIsTrueEveryThirdTime) {
    // Drops preferences held in memory, so the count does not start from a value another test left
    // there.
    engine::Preferences::Reload();
    auto att = Make(true);
    att->Initialize();
    EXPECT_EQ(serverAsked, "3/1.0.0");
    ASSERT_TRUE(att->IsEnabled());
    std::vector<bool> answers;
    for (int i = 0; i < 6; ++i) answers.push_back(att->CountUpToRequest());
    // Calls one and two answer false, call three answers true, and then the count starts over.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false, false, true}));
}

TEST_F(TrackingTest, UnknownBundleNeverPrompts) {
    auto att = Make(true, "com.example.other");
    int calls = 0;
    att->Initialize([&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    // With no app index there is nothing to ask the server about, so its "yes" is never heard.
    // Initialize still calls back, so startup can continue.
    EXPECT_TRUE(serverAsked.empty());
    EXPECT_FALSE(att->IsEnabled());
    EXPECT_TRUE(log_.Contains("[AppTrackingTransparency] The app index is empty. Can't find it with bundle identifier. "
                              "com.example.other"));
    att->Request();
    EXPECT_EQ(prompt->requests, 0);
}

TEST_F(TrackingTest, ASecondRequestWhilePendingAnswersAtOnceAndTheFirstAfterTheAnswer) {
    auto att = Make(true);
    att->Initialize();
    int first = 0, second = 0;
    att->Request([&first] { ++first; });
    EXPECT_EQ(prompt->requests, 1);
    // Only one prompt may be open. The second caller is released at once instead of being queued,
    // so its callback does not mean that the user has answered.
    att->Request([&second] { ++second; });
    EXPECT_EQ(second, 1);
    EXPECT_EQ(prompt->requests, 1);
    prompt->Answer(TrackingAuthorizationStatus::DENIED);
    EXPECT_EQ(first, 0);  // runs at the next tick, on the main thread
    // The answer is only noted when the event is raised; the waiting callback runs in Tick. The
    // second tick below shows that it is removed once it has run.
    att->Tick();
    EXPECT_EQ(first, 1);
    att->Tick();
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(att->IsDetermined());
    EXPECT_TRUE(att->IsDenied());
    EXPECT_FALSE(att->CountUpToRequest());
}

TEST(AppIndexTest, EveryRowOfTheTable) {
    EXPECT_EQ(AppIndexByBundleName::GetAppIndex("com.tarnwick.lantervo"), "1");
    EXPECT_EQ(AppIndexByBundleName::GetAppIndex(AppIndexByBundleName::GetFrimpo2BundleIdentifier()), "3");
    EXPECT_EQ(AppIndexByBundleName::GetAppIndex("com.quellbrook.gravenor2"), "7");
    // The whole bundle name has to match: the beginning of a listed name gives an empty index.
    EXPECT_EQ(AppIndexByBundleName::GetAppIndex("com.quellbrook"), "");
    EXPECT_EQ(AppIndexByBundleName::GetAppIndex(), "3");
}

}  // namespace
