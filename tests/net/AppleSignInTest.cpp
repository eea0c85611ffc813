// Sign in with Apple: the bridge's reports as AppleLoginMgr keeps them, the
// desktop sign-in against the stand-in's Apple service (a token it issued,
// the sign-in kept for the next start), and the stand-in's apple_login,
// which accepts only an unexpired token of its own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "net/account/AppleLoginMgr.h"
#include "net/account/AuthenticationServices.h"
#include "net/standin/StandinSession.h"
#include "platform/applesignin/DesktopAppleSignIn.h"
#include "platform/fakes/FakeAppleSignIn.h"
#include "support/StandinClientRig.h"

using FZ2::Account::AppleLoginMgr;
using FZ2::Account::AuthenticationServices;

namespace {

// The fake native side, the bridge over it and the manager under test. The bridge is constructed
// from the fake, so the fake has to stay declared first. A test sets the fake's fields before
// Start, since the start report is made from them.
struct AppleRig {
    std::shared_ptr<platform::FakeAppleSignIn> native = std::make_shared<platform::FakeAppleSignIn>();
    std::shared_ptr<AuthenticationServices> services = std::make_shared<AuthenticationServices>(native);
    AppleLoginMgr apple;
    // The registry's order: the manager attaches (PreInitialize), then the
    // bridge starts (its Initialize on the first frame).
    void Start() {
        // Attaching first lets the manager hear the report that Initialize brings; in the other
        // order it could miss it.
        apple.Attach(services);
        services->Initialize();
    }
};

TEST(AppleLoginMgrTest, TheStartReportSetsTheLoginAndWhetherAppleIsOffered) {
    struct Case {
        const char* name;
        std::string kept;
        bool active;
        bool login, offered;
    } cases[] = {
        {"a kept sign-in resumes", "001.apple", true, true, true},
        {"none kept: logged out, but offered", "", true, false, true},
        {"not offered on this device", "", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppleRig rig;
        rig.native->kept = c.kept;
        rig.native->active = c.active;
        rig.Start();
        EXPECT_EQ(rig.apple.IsLogin(), c.login);
        EXPECT_EQ(rig.apple.IsActive(), c.offered);
        EXPECT_EQ(rig.apple.UserId(), c.kept);
        EXPECT_EQ(rig.apple.IdentityToken(), "") << "the start report carries no token";
    }
    // A report that cannot be read leaves Apple logged out and not offered.
    AppleRig rig;
    // Attached without Initialize, so the broken text is the first report this manager gets and no
    // good one comes before it.
    rig.apple.Attach(rig.services);
    rig.services->DidCompleteInit("{not json");
    EXPECT_FALSE(rig.apple.IsLogin());
    EXPECT_FALSE(rig.apple.IsActive());
}

// Follows one manager through a sign-in, a second authorisation, a logout and an abandoned
// sign-in. The single counter runs through all of it, so a late or repeated callback at any point
// shows up as a value other than 1.
TEST(AppleLoginMgrTest, ASignInAnswersOnceAndLogoutKeepsTheIdAndTokenButForgetsTheKeptSignIn) {
    AppleRig rig;
    rig.Start();
    int calls = 0;
    rig.apple.Login([&](bool ok, const std::string&) {
        EXPECT_TRUE(ok);
        ++calls;
    });
    // Login has only passed the request on so far; the answer comes when the fake authorises.
    EXPECT_EQ(rig.native->signins, 1);
    rig.native->Authorize("apple-001", "id-token");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(rig.apple.IsLogin());
    EXPECT_EQ(rig.apple.UserId(), "apple-001");
    EXPECT_EQ(rig.apple.IdentityToken(), "id-token");
    // A later authorisation does not run the finished sign-in's callback again.
    rig.native->Authorize("apple-001", "id-token-2");
    EXPECT_EQ(calls, 1);

    rig.apple.Logout();
    EXPECT_FALSE(rig.apple.IsLogin());
    EXPECT_EQ(rig.apple.UserId(), "apple-001");
    // The second authorisation ran no callback but still replaced the token, and that newer token
    // is the one left after the logout.
    EXPECT_EQ(rig.apple.IdentityToken(), "id-token-2");
    EXPECT_EQ(rig.native->signouts, 1) << "the next start must not sign the player in again";
    EXPECT_EQ(rig.native->kept, "");

    // A sign-in left waiting at logout never calls back.
    rig.apple.Login([&](bool, const std::string&) { ++calls; });
    // The logout drops the waiting callback, so the authorisation that follows has nobody to tell
    // and the count stays at 1.
    rig.apple.Logout();
    rig.native->Authorize("apple-002", "t");
    EXPECT_EQ(calls, 1);
}

TEST(AppleLoginMgrTest, ErrorsAndEmptyCredentialsAreFailures) {
    struct Case {
        const char* name;
        std::function<void(platform::FakeAppleSignIn&)> answer;
        std::string error;
    } cases[] = {
        {"cancelled", [](auto& n) { n.Fail("cancelled"); }, "cancelled"},
        {"an error", [](auto& n) { n.Fail("no network"); }, "no network"},
        {"no token", [](auto& n) { n.Authorize("apple-001", ""); }, "the authorisation carries no user id or token"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppleRig rig;
        // With a kept sign-in the manager starts logged in, so the IsLogin check at the end shows
        // that a failed sign-in also ends the earlier login.
        rig.native->kept = "apple-001";
        rig.Start();
        // Empty until the callback runs, which tells a sign-in that was not answered from one that
        // was answered with a failure.
        std::optional<bool> ok;
        std::string error;
        rig.apple.Login([&](bool result, const std::string& e) {
            ok = result;
            error = e;
        });
        c.answer(*rig.native);
        ASSERT_TRUE(ok);
        EXPECT_FALSE(*ok);
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(rig.apple.IsLogin());
    }
    // Without Sign in with Apple on the device a sign-in fails at once.
    AppleRig off;
    off.native->active = false;
    off.Start();
    std::optional<bool> ok;
    off.apple.Login([&](bool result, const std::string&) { ok = result; });
    // The fake was given no answer to send, so a value here means the manager refused within the
    // Login call itself.
    ASSERT_TRUE(ok);
    EXPECT_FALSE(*ok);
    // The refusal comes before the native side is asked.
    EXPECT_EQ(off.native->signins, 0);
}

// The whole text has to be a number: "1" is authorized, but "1a" is notFound, as are the empty
// text and "x". Every report reaches the subscribers, including those that cannot be read.
TEST(AuthenticationServicesTest, TheStatusTextIsANumberOrNotFound) {
    using Status = AuthenticationServices::StatusType;
    auto native = std::make_shared<platform::FakeAppleSignIn>();
    auto services = std::make_shared<AuthenticationServices>(native);
    services->Initialize();
    std::vector<Status> heard;
    services->currentStatusCall.Subscribe([&](Status s) { heard.push_back(s); });
    for (const char* text : {"0", "1", "3", "", "x", "1a"}) native->Status(text);
    EXPECT_EQ(heard, (std::vector<Status>{Status::revoked, Status::authorized, Status::transferred, Status::notFound,
                                          Status::notFound, Status::notFound}));
    EXPECT_EQ(services->currentStatus, Status::notFound) << "the report does not change the kept status";
}

// The desktop bridge and the stand-in's Apple service over loopback.
class DesktopAppleSignInTest : public StandinClientRig {
protected:
    // Settings are registered by name outside the fixture, so the entry is set back to null here;
    // otherwise one test's answer would carry over to the next.
    void TearDown() override {
        engine::Settings::Register("AppleSignIn", nlohmann::json());
        StandinClientRig::TearDown();
    }

    // A new start of the desktop bridge: the manager attached, the bridge
    // started and its start report delivered (the next frame).
    std::shared_ptr<AuthenticationServices> Start(AppleLoginMgr& apple) {
        platform::AppleSignInOptions options;
        options.serviceUrl = platform::AppleSignInOptions::ServiceOf(standin_->GameServerUrl());
        options.caFile = StandinServer::CaFile();
        // Each start gets a new bridge, so what a later start knows of an earlier sign-in has to
        // come from the kept file.
        bridge_ = std::make_shared<platform::DesktopAppleSignIn>(options);
        bridge_->SetHttpClient(http_->ClientPtr());
        auto services = std::make_shared<AuthenticationServices>(bridge_);
        apple.Attach(services);
        services->Initialize();
        // The start report waits in the bridge until it is polled. Without this the checks right
        // after Start would still see a manager that has heard nothing.
        bridge_->Poll();
        return services;
    }

    // A sign-in of the desktop bridge through the manager; its outcome.
    std::optional<std::pair<bool, std::string>> SignIn(AppleLoginMgr& apple) {
        // Stays empty if no answer arrives within the ten seconds below, so callers assert on it
        // before reading the pair.
        std::optional<std::pair<bool, std::string>> outcome;
        apple.Login([&](bool ok, const std::string& error) { outcome = {ok, error}; });
        StepUntil(
            [&] {
                // The bridge delivers its answer from Poll, so it is polled on each try before the
                // outcome is looked at.
                bridge_->Poll();
                return outcome.has_value();
            },
            std::chrono::seconds(10));
        return outcome;
    }

    // Kept in the fixture so that SignIn polls the same bridge that the latest Start made.
    std::shared_ptr<platform::DesktopAppleSignIn> bridge_;
};

// Each row registers settings, starts afresh and signs in. A null row stands for a desktop without
// the settings, where Apple is not offered and the sign-in fails with its own message.
TEST_F(DesktopAppleSignInTest, TheSettingsChooseTheAnswerAndASuccessCarriesATokenOfTheService) {
    struct Case {
        nlohmann::json settings;
        bool offered, ok;
        std::string error;
    } cases[] = {
        {{{"answer", "success"}, {"user_id", "001.apple"}}, true, true, ""},
        {{{"answer", "success"}}, true, false, "the desktop sign-in settings are incomplete"},
        {{{"answer", "cancel"}}, true, false, "cancelled"},
        {{{"answer", "error"}, {"error", "no network"}}, true, false, "no network"},
        {nullptr, false, false, "Sign in with Apple is not available"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings.dump());
        // The successful first row leaves a kept file, which would log the next row in at its
        // start and break its check that no file exists.
        engine::DataFolder::Delete(platform::DesktopAppleSignIn::kKeptFile);
        engine::Settings::Register("AppleSignIn", c.settings.is_null() ? nlohmann::json() : c.settings);
        AppleLoginMgr apple;
        auto services = Start(apple);
        EXPECT_EQ(apple.IsActive(), c.offered);
        auto outcome = SignIn(apple);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->first, c.ok);
        EXPECT_EQ(outcome->second, c.error);
        EXPECT_EQ(apple.IsLogin(), c.ok);
        EXPECT_EQ(engine::DataFolder::Exists(platform::DesktopAppleSignIn::kKeptFile), c.ok);
        // The checks below concern the issued token and the user id, which a failed sign-in does
        // not have.
        if (!c.ok) continue;
        EXPECT_EQ(apple.UserId(), "001.apple");
        auto issued = standin_->Query("SELECT user_id FROM apple_tokens");
        ASSERT_EQ(issued.size(), 1u);
        EXPECT_EQ(issued[0]["user_id"], "001.apple");
        EXPECT_EQ(engine::DataFolder::ReadText(platform::DesktopAppleSignIn::kKeptFile)->find(apple.IdentityToken()),
                  std::string::npos)
            << "the kept file holds no token";
    }
}

TEST_F(DesktopAppleSignInTest, TheNextStartResumesTheSignInUntilTheLogout) {
    engine::Settings::Register("AppleSignIn", {{"answer", "success"}, {"user_id", "001.apple"}});
    {
        // The first manager lives in its own scope and is gone before the next start, so the login
        // seen afterwards was not carried over in memory.
        AppleLoginMgr apple;
        auto services = Start(apple);
        EXPECT_FALSE(apple.IsLogin());
        auto outcome = SignIn(apple);
        ASSERT_TRUE(outcome && outcome->first);
    }
    // The next start.
    AppleLoginMgr apple;
    auto services = Start(apple);
    EXPECT_TRUE(apple.IsLogin());
    EXPECT_EQ(apple.UserId(), "001.apple");
    apple.Logout();
    // And the one after the logout.
    AppleLoginMgr after;
    auto again = Start(after);
    EXPECT_FALSE(after.IsLogin());
    // The logout forgets the sign-in but leaves the settings alone, so Apple is still offered.
    EXPECT_TRUE(after.IsActive());
}

// Tries a forged, an empty and an expired token before the good one, and after the refusals checks
// that the Apple user still cannot log in. The order matters: once the good token is accepted the
// account exists, and the 10002 answers would no longer come.
TEST_F(DesktopAppleSignInTest, TheGameServerTakesOnlyAnUnexpiredTokenOfTheAppleService) {
    // A token the Apple service issued.
    auto client = standin_->Client();
    auto issued = client->Post("/apple/auth/token", R"({"user_id":"001.apple"})", "application/json");
    ASSERT_TRUE(issued);
    ASSERT_EQ(issued->status, 200);
    const std::string token = nlohmann::json::parse(issued->body)["id_token"];

    // The Apple logins below are made on behalf of this logged-in guest, whose key and order
    // number they borrow.
    StandinSession guest(*standin_, "DEVICE", "device-guest");
    ASSERT_FALSE(guest.Login()["ca_mobile_auth"].is_null());
    // The token is given to a session when it is constructed, so each attempt needs a new one. It
    // takes over the guest's key and order, and hands the order back afterwards so that the next
    // attempt continues the same sequence.
    auto appleLogin = [&](const std::string& idToken) {
        StandinSession call(*standin_, "DEVICE", "device-guest", idToken);
        call.SetSignedKey(guest.SignedKey());
        call.SetOrder(guest.Order());
        auto answer = call.Send("m_json_apple_login.php", {});
        guest.SetOrder(call.Order());
        return answer.value("state", "");
    };
    // A plain login as the Apple user, without a token. An empty ca_command means it was let in,
    // and 10002 that the account is not known.
    auto appleAuth = [&] { return StandinSession(*standin_, "APPLE", "001.apple").Login().value("ca_command", ""); };

    EXPECT_EQ(appleAuth(), "10002") << "no sign-in proved this Apple user yet";
    EXPECT_EQ(appleLogin("forged-token"), "fail");
    EXPECT_EQ(appleLogin(""), "fail");
    EXPECT_EQ(appleAuth(), "10002");
    // The same token after it expired.
    ASSERT_TRUE(standin_->SetClockOffset(601));
    EXPECT_EQ(appleLogin(token), "fail");
    EXPECT_EQ(appleAuth(), "10002");
    // With the clock put back the same token is accepted below, which shows that it was refused
    // for its age alone and that the refused attempt did not use it up.
    ASSERT_TRUE(standin_->SetClockOffset(0));
    // None of the refused attempts left an account behind.
    EXPECT_TRUE(standin_->Query("SELECT * FROM accounts WHERE provider='APPLE'").empty());

    EXPECT_EQ(appleLogin(token), "success");
    EXPECT_EQ(appleAuth(), "");
    EXPECT_EQ(standin_->Query("SELECT * FROM accounts WHERE provider='APPLE' AND identifier='001.apple'").size(), 1u);
    // No token is kept in clear.
    EXPECT_TRUE(standin_->Query("SELECT * FROM apple_tokens WHERE token_hash=?1", {token}).empty());
    // Only loopback callers get tokens, and only for a user id.
    auto bad = client->Post("/apple/auth/token", R"({"user":"x"})", "application/json");
    // The body names "user" instead of "user_id", so the service answers 400 and issues no token.
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
}

}  // namespace
