#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "platform/consent/DesktopConsent.h"
#include "platform/fakes/FakeConsent.h"

using platform::ConsentError;
using platform::ConsentStatus;

namespace {

struct Calls {
    int count = 0;
    std::optional<ConsentError> error;
    platform::ConsentCallback Callback() {
        return [this](std::optional<ConsentError> e) {
            ++count;
            error = e;
        };
    }
};

}  // namespace

TEST(DesktopConsentTest, NotRequiredByDefaultAndAnsweredOnceAtTheNextPoll) {
    platform::DesktopConsent consent;
    Calls first, second;
    consent.RequestConsentInfoUpdate(first.Callback());
    consent.RequestConsentInfoUpdate(second.Callback());  // asked twice
    EXPECT_EQ(first.count, 0);  // never from inside the call
    EXPECT_EQ(consent.Status(), ConsentStatus::Unknown);

    consent.Poll();
    consent.Poll();
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 1);
    EXPECT_FALSE(first.error.has_value());
    EXPECT_EQ(consent.Status(), ConsentStatus::NotRequired);
    EXPECT_TRUE(consent.CanRequestAds());

    // Asked late, after everything was answered: still exactly one answer.
    Calls late;
    consent.RequestConsentInfoUpdate(late.Callback());
    consent.Poll();
    consent.Poll();
    EXPECT_EQ(late.count, 1);
}

TEST(DesktopConsentTest, ARequiredConsentIsGivenByShowingTheFormOnce) {
    engine::LogCapture log;
    platform::DesktopConsent consent({ConsentStatus::Required});
    Calls update;
    consent.RequestConsentInfoUpdate(update.Callback());
    consent.Poll();
    EXPECT_EQ(consent.Status(), ConsentStatus::Required);
    EXPECT_FALSE(consent.CanRequestAds());

    std::shared_ptr<platform::IConsentForm> form;
    int loads = 0;
    consent.LoadConsentForm([&](std::shared_ptr<platform::IConsentForm> f, std::optional<ConsentError> e) {
        ++loads;
        EXPECT_FALSE(e.has_value());
        form = f;
    });
    consent.Poll();
    ASSERT_EQ(loads, 1);
    ASSERT_NE(form, nullptr);

    Calls dismissed, again;
    form->Show(dismissed.Callback());
    form->Show(again.Callback());
    consent.Poll();
    consent.Poll();
    EXPECT_EQ(dismissed.count, 1);
    EXPECT_FALSE(dismissed.error.has_value());
    EXPECT_EQ(again.count, 1);
    ASSERT_TRUE(again.error.has_value());
    EXPECT_EQ(consent.Status(), ConsentStatus::Obtained);
    EXPECT_TRUE(consent.CanRequestAds());
    EXPECT_TRUE(log.Contains("consent counts as given", engine::LogLevel::Info));

    // A later update keeps the consent given in this process; a reset drops it.
    consent.RequestConsentInfoUpdate(update.Callback());
    consent.Poll();
    EXPECT_EQ(consent.Status(), ConsentStatus::Obtained);
    consent.Reset();
    EXPECT_EQ(consent.Status(), ConsentStatus::Unknown);
    consent.RequestConsentInfoUpdate(update.Callback());
    consent.Poll();
    EXPECT_EQ(consent.Status(), ConsentStatus::Required);
    EXPECT_EQ(update.count, 3);
}

TEST(DesktopConsentTest, AFormBeforeAnyUpdateFailsAndAThrowingCallbackDoesNotStopOthers) {
    engine::LogCapture log;
    platform::DesktopConsent consent;
    int loads = 0;
    consent.LoadConsentForm([&](std::shared_ptr<platform::IConsentForm> f, std::optional<ConsentError> e) {
        ++loads;
        EXPECT_EQ(f, nullptr);
        EXPECT_TRUE(e.has_value());
        throw std::runtime_error("caller broke");
    });
    Calls update;
    consent.RequestConsentInfoUpdate(update.Callback());
    consent.Poll();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(update.count, 1);
    EXPECT_TRUE(log.Contains("caller broke", engine::LogLevel::Error));
}

TEST(DesktopConsentTest, WaitingCallbacksAreDroppedWithTheSdkAndFormsOutliveIt) {
    Calls update;
    std::shared_ptr<platform::IConsentForm> form;
    {
        platform::DesktopConsent consent({ConsentStatus::Required});
        consent.RequestConsentInfoUpdate({});
        consent.Poll();
        consent.LoadConsentForm([&](auto f, auto) { form = f; });
        consent.Poll();
        consent.RequestConsentInfoUpdate(update.Callback());
    }
    EXPECT_EQ(update.count, 0);
    ASSERT_NE(form, nullptr);
    Calls shown;
    form->Show(shown.Callback());  // the SDK is gone: nothing happens, nothing breaks
    EXPECT_EQ(shown.count, 0);
}

TEST(DesktopConsentTest, TheStatusSettingIsReadByNameOrNumber) {
    struct Case {
        nlohmann::json value;
        ConsentStatus expected;
        bool error;
    };
    const Case cases[] = {
        {"Required", ConsentStatus::Required, false},
        {"3", ConsentStatus::Obtained, false},
        {"NotRequired", ConsentStatus::NotRequired, false},
        {"maybe", ConsentStatus::NotRequired, true},
        {7, ConsentStatus::NotRequired, true},
    };
    for (const auto& c : cases) {
        engine::Settings::Clear();
        engine::Settings::Register("Platform", {{"consent", {{"status", c.value}}}});
        engine::LogCapture log;
        EXPECT_EQ(platform::ConsentOptions::FromSettings().status, c.expected) << c.value.dump();
        EXPECT_EQ(log.Count(engine::LogLevel::Error) > 0, c.error) << c.value.dump();
    }
    engine::Settings::Clear();
    EXPECT_EQ(platform::ConsentOptions::FromSettings().status, ConsentStatus::NotRequired);
}

TEST(FakeConsentTest, EachWaitingCallbackIsAnsweredOnce) {
    platform::FakeConsent fake;
    fake.statusAfterUpdate = ConsentStatus::Required;
    Calls a, b;
    fake.RequestConsentInfoUpdate(a.Callback());
    fake.RequestConsentInfoUpdate(b.Callback());
    EXPECT_EQ(fake.WaitingUpdates(), 2u);
    EXPECT_EQ(fake.CompleteUpdate(), 2u);
    EXPECT_EQ(fake.CompleteUpdate(), 0u);  // answering late finds nobody
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(b.count, 1);
    EXPECT_EQ(fake.Status(), ConsentStatus::Required);

    Calls failed;
    fake.RequestConsentInfoUpdate(failed.Callback());
    fake.FailUpdate({5, "offline"});
    ASSERT_TRUE(failed.error.has_value());
    EXPECT_EQ(failed.error->message, "offline");

    int loadFailures = 0;
    fake.LoadConsentForm([&](auto form, auto error) {
        loadFailures += form == nullptr && error.has_value();
    });
    fake.FailFormLoad({3, "no form"});
    EXPECT_EQ(loadFailures, 1);

    fake.LoadConsentForm([](auto form, auto) { form->Show({}); });
    fake.CompleteFormLoad();
    ASSERT_NE(fake.LastForm(), nullptr);
    EXPECT_EQ(fake.LastForm()->Dismiss(), 1u);
    EXPECT_EQ(fake.LastForm()->Dismiss(), 0u);
    EXPECT_EQ(fake.Status(), ConsentStatus::Obtained);
    EXPECT_TRUE(fake.CanRequestAds());
}
