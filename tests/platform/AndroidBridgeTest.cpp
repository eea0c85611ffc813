/*
 * Checks how the Android bridge pairs answers with waiting callbacks. CallWithAnswer registers a
 * callback under an answer name; a message whose first non-empty line is that name completes it,
 * and the remaining lines are the results. The desktop bridge produces its own answers at Poll(),
 * while the fake waits for DeliverMessage(). Failures also reach the callback from Poll(), with ok
 * false, so a caller is not called back from inside its own request.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "platform/android/DesktopAndroidBridge.h"
#include "platform/fakes/FakeAndroidBridge.h"

using platform::BridgeAnswer;
using platform::BridgeMessage;

namespace {

// Collects the answers a callback receives, so a test can tell none, one and a repeated one apart.
// The callback captures this, so the object must stay where it is until the bridge has run it.
struct Answers {
    std::vector<BridgeAnswer> seen;
    platform::BridgeCallback Callback() {
        return [this](const BridgeAnswer& a) { seen.push_back(a); };
    }
};

// Takes the interface so that the desktop bridge and the fake get the same request.
void AskPermissions(platform::IAndroidBridge& bridge, Answers& answers) {
    bridge.CallWithAnswer(platform::kPermissionRequesterClass, platform::kGetPermissionsMethod,
                          platform::kPermissionsAnswer, answers.Callback());
}

}  // namespace

TEST(BridgeMessageTest, LinesSplitWithEmptyLinesDropped) {
    struct Case {
        const char* text;
        bool ok;
        const char* name;
        std::vector<std::string> results;
    };
    // In the second row the blank lines and the carriage returns vanish, leaving the name and two
    // results. A name alone is a valid message with no results, but text without a non-empty line
    // has no name and gives no message.
    const Case cases[] = {
        {"Permissions\ntrue\nfalse\ntrue\n", true, "Permissions", {"true", "false", "true"}},
        {"\nPermissions\n\ntrue\r\nfalse\r\n\r\n", true, "Permissions", {"true", "false"}},
        {"RequestPermissions", true, "RequestPermissions", {}},
        {"", false, "", {}},
        {"\n\n\r\n", false, "", {}},
    };
    for (const auto& c : cases) {
        auto message = BridgeMessage::Parse(c.text);
        ASSERT_EQ(message.has_value(), c.ok) << c.text;
        // A rejected text has no message to look into.
        if (!c.ok) continue;
        EXPECT_EQ(message->name, c.name);
        EXPECT_EQ(message->results, c.results);
    }
}

TEST(DesktopAndroidBridgeTest, AnswersThePermissionProtocolAsGranted) {
    platform::DesktopAndroidBridge bridge;
    ASSERT_TRUE(bridge.Attach());
    Answers state, request;
    AskPermissions(bridge, state);
    bridge.CallWithAnswer(platform::kPermissionRequesterClass, platform::kGetRequestPermissionsMethod,
                          platform::kRequestPermissionsAnswer, request.Callback());
    EXPECT_TRUE(state.seen.empty());  // answered later, like the Java side
    EXPECT_EQ(bridge.WaitingCount(), 2u);

    // The second Poll shows that an answered call is gone from the queue: each callback must still
    // have been run just once.
    bridge.Poll();
    bridge.Poll();
    ASSERT_EQ(state.seen.size(), 1u);
    EXPECT_TRUE(state.seen[0].ok);
    EXPECT_EQ(state.seen[0].results, (std::vector<std::string>{"true", "false", "true"}));
    ASSERT_EQ(request.seen.size(), 1u);
    EXPECT_TRUE(request.seen[0].ok);
    EXPECT_EQ(bridge.WaitingCount(), 0u);

    // A repeated answer finds nobody waiting.
    EXPECT_FALSE(bridge.DeliverMessage("Permissions\ntrue\nfalse\ntrue\n"));
    EXPECT_FALSE(bridge.DeliverMessage("Unknown\n1"));
    EXPECT_EQ(state.seen.size(), 1u);

    // A static call returns its value at once and needs no Poll.
    EXPECT_EQ(bridge.CallStatic(platform::kAndroidUtilsClass, platform::kGetAutorotateSettingMethod), "0");
}

TEST(DesktopAndroidBridgeTest, EveryWaitingCallIsAnsweredInOrder) {
    platform::DesktopAndroidBridge bridge;
    bridge.Attach();
    Answers first, second;
    // Both requests wait under the same answer name. If the bridge kept one callback per name, the
    // second would replace the first and that caller would never hear back.
    AskPermissions(bridge, first);
    AskPermissions(bridge, second);  // asked again before the first answer
    bridge.Poll();
    EXPECT_EQ(first.seen.size(), 1u);
    EXPECT_EQ(second.seen.size(), 1u);
}

TEST(DesktopAndroidBridgeTest, UnknownCallsAndMismatchedAnswersFailInsteadOfWaitingForEver) {
    engine::LogCapture log;
    platform::DesktopAndroidBridge bridge;
    bridge.Attach();
    Answers unknown, mismatched;
    // Nothing answers this class and method. The next call names a known method but waits for
    // "Other", a name that method does not answer with. Both must fail at the next Poll, or they
    // would stay in the queue.
    bridge.CallWithAnswer("com.example.Nothing", "GetNothing", "Nothing", unknown.Callback());
    bridge.CallWithAnswer(platform::kPermissionRequesterClass, platform::kGetPermissionsMethod, "Other",
                          mismatched.Callback());
    bridge.Poll();
    ASSERT_EQ(unknown.seen.size(), 1u);
    EXPECT_FALSE(unknown.seen[0].ok);
    EXPECT_FALSE(unknown.seen[0].error.empty());
    ASSERT_EQ(mismatched.seen.size(), 1u);
    EXPECT_FALSE(mismatched.seen[0].ok);
    EXPECT_EQ(bridge.WaitingCount(), 0u);
    // An unknown static call gives nullopt, which keeps it apart from a call that returned a
    // string.
    EXPECT_EQ(bridge.CallStatic("com.example.Nothing", "GetNothing"), std::nullopt);
}

TEST(DesktopAndroidBridgeTest, AMissingBridgeFailsEveryWaitingCallback) {
    platform::AndroidBridgeOptions options;
    options.missing = true;
    platform::DesktopAndroidBridge bridge(options);
    EXPECT_FALSE(bridge.Attach());
    EXPECT_FALSE(bridge.IsAttached());
    EXPECT_NE(bridge.AttachError().find("missing"), std::string::npos);

    Answers answers;
    // A call made without an attached bridge is still accepted, and its failure arrives at Poll,
    // just as an answer would.
    AskPermissions(bridge, answers);
    EXPECT_TRUE(answers.seen.empty());
    bridge.Poll();
    bridge.Poll();
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_FALSE(answers.seen[0].ok);
    EXPECT_FALSE(answers.seen[0].error.empty());
    EXPECT_EQ(bridge.CallStatic(platform::kAndroidUtilsClass, platform::kGetAutorotateSettingMethod), std::nullopt);
}

TEST(DesktopAndroidBridgeTest, GoingMissingFailsTheCallsStillWaiting) {
    platform::DesktopAndroidBridge bridge;
    bridge.Attach();
    Answers answers;
    AskPermissions(bridge, answers);
    // The call was queued while the bridge was attached, but it is the state at Poll that counts:
    // the callback gets a failure, not the permissions.
    bridge.SetMissing(true);
    bridge.Poll();
    bridge.Poll();
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_FALSE(answers.seen[0].ok);
    EXPECT_FALSE(bridge.IsAttached());
}

TEST(DesktopAndroidBridgeTest, ThrowingCallbacksAreLoggedAndTheNextAnswersStillArrive) {
    engine::LogCapture log;
    platform::DesktopAndroidBridge bridge;
    bridge.Attach();
    // The throwing callback is queued first on purpose. If its exception escaped Poll, the second
    // callback would not be reached.
    bridge.CallWithAnswer(platform::kPermissionRequesterClass, platform::kGetPermissionsMethod,
                          platform::kPermissionsAnswer, [](const BridgeAnswer&) { throw std::runtime_error("boom"); });
    Answers after;
    AskPermissions(bridge, after);
    bridge.Poll();
    EXPECT_EQ(after.seen.size(), 1u);
    EXPECT_TRUE(log.Contains("boom", engine::LogLevel::Error));
}

TEST(DesktopAndroidBridgeTest, OptionsComeFromThePlatformSettings) {
    // The settings are shared by the whole process, so they are cleared here and again at the end
    // to keep this test's values away from others.
    engine::Settings::Clear();
    engine::Settings::Register("Platform",
                               {{"android_bridge", {{"missing", true}, {"permissions", {"true", "true", "true"}}}}});
    auto options = platform::AndroidBridgeOptions::FromSettings();
    EXPECT_TRUE(options.missing);
    EXPECT_EQ(options.permissions, (std::vector<std::string>{"true", "true", "true"}));

    // The number 1 is not a string, so the whole list is rejected: the result has three entries,
    // the defaults true, false, true, and not a repaired form of the two given.
    engine::Settings::Register("Platform", {{"android_bridge", {{"permissions", {"true", 1}}}}});
    engine::LogCapture log;
    EXPECT_EQ(platform::AndroidBridgeOptions::FromSettings().permissions,
              (std::vector<std::string>{"true", "false", "true"}));
    EXPECT_TRUE(log.Contains("android_bridge.permissions", engine::LogLevel::Error));
    engine::Settings::Clear();
}

TEST(FakeAndroidBridgeTest, WaitsForDeliveredAnswersAndFailsWhenMissing) {
    platform::FakeAndroidBridge fake;
    ASSERT_TRUE(fake.Attach());
    Answers answers, orphan;
    AskPermissions(fake, answers);
    ASSERT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(fake.calls[0].method, platform::kGetPermissionsMethod);
    // The fake runs the callback during delivery, without a Poll, and returns whether anyone was
    // waiting. The same text delivered again finds no one.
    EXPECT_TRUE(fake.DeliverMessage("Permissions\ntrue\ntrue\ntrue\n"));
    EXPECT_FALSE(fake.DeliverMessage("Permissions\ntrue\ntrue\ntrue\n"));
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0].results.size(), 3u);

    // Static answers are looked up by class name, a dot and the method name.
    fake.staticAnswers[std::string(platform::kAndroidUtilsClass) + "." + platform::kGetAutorotateSettingMethod] = "1";
    EXPECT_EQ(fake.CallStatic(platform::kAndroidUtilsClass, platform::kGetAutorotateSettingMethod), "1");

    AskPermissions(fake, orphan);
    // Going missing does not run the callback by itself; the Poll after it does.
    fake.SetMissing();
    EXPECT_TRUE(orphan.seen.empty());
    fake.Poll();
    ASSERT_EQ(orphan.seen.size(), 1u);
    EXPECT_FALSE(orphan.seen[0].ok);
    EXPECT_FALSE(fake.Attach());
    // The answer "1" set above is still in the map, but a missing bridge no longer gives it out.
    EXPECT_EQ(fake.CallStatic(platform::kAndroidUtilsClass, platform::kGetAutorotateSettingMethod), std::nullopt);
}
