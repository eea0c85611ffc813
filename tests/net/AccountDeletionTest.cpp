// Account deletion against the stand-in: "set", then "chk" answering 3001
// with the seconds left (and a login refused with 10007), then "rmv"; the
// stand-in refuses a deletion that names an account of another device. And
// the login state of Sign in with Apple.
#include <gtest/gtest.h>

#include "data/store/LocalDataManager.h"
#include "engine/core/Settings.h"
#include "net/account/AuthManager.h"
#include "net/account/Protocol_m_json_set_withdraw.h"
#include "net/LoginInstall.h"
#include "net/standin/StandinSession.h"
#include "support/StandinClientRig.h"

using namespace FZ2::Network;

namespace {

class AccountDeletionTest : public StandinClientRig {
protected:
    void SetUp() override {
        StandinClientRig::SetUp();
        LoginInstall::RegisterResponses();
        auth_ = std::make_shared<AuthManager>();
        AuthManager::SetCurrent(auth_);
    }
    void TearDown() override {
        AuthManager::SetCurrent({});
        StandinClientRig::TearDown();
    }

    struct Outcome {
        bool done = false;
        bool ok = false;
        std::string code, text;
    };
    static Protocol_m_json_set_withdraw::Success Ok(Outcome& o) {
        return [&o] { o = {true, true, "0", ""}; };
    }
    static Protocol_m_json_set_withdraw::Failure Fail(Outcome& o) {
        return [&o](const std::string& code, const std::string& text) { o = {true, false, code, text}; };
    }

    std::shared_ptr<AuthManager> auth_;
};

TEST_F(AccountDeletionTest, SetThenCheckAnswers3001WithTheTimeLeftThenCancel) {
    auth_->Try_Auth(false);
    ASSERT_TRUE(Drain());

    Outcome set, chk, rmv, after;
    Protocol_m_json_set_withdraw::RequestWhenDeleteAccount(Ok(set), Fail(set));
    ASSERT_TRUE(Drain());
    ASSERT_TRUE(set.done);
    EXPECT_TRUE(set.ok) << set.code << " " << set.text;
    auto setRequest = RequestsOf("set_withdraw");
    ASSERT_EQ(setRequest.size(), 1u);
    EXPECT_EQ(setRequest[0]["field_names"],
              "withdraw_mode,guest_identifier,identifier,device_id,device,userversion,provider,zip,signed_key,order");

    Protocol_m_json_set_withdraw::RequestWhenCheckGuest(Ok(chk), Fail(chk));
    ASSERT_TRUE(Drain());
    ASSERT_TRUE(chk.done);
    EXPECT_FALSE(chk.ok);
    EXPECT_EQ(chk.code, "3001");
    const long long remain = std::stoll(chk.text);  // the seconds, not the message
    EXPECT_GT(remain, 14 * 86400 - 60);
    EXPECT_LE(remain, 14 * 86400);

    // A login meanwhile is met with 10007 and the remaining time.
    auth_->Try_Auth(false);
    ASSERT_TRUE(Drain());
    ASSERT_EQ(env_->deleteLeft.size(), 1u);
    EXPECT_GT(env_->deleteLeft[0], 14 * 86400 - 60);

    Protocol_m_json_set_withdraw::RequestWhenCancelGuestDeletion(Ok(rmv), Fail(rmv));
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(rmv.ok);
    Protocol_m_json_set_withdraw::RequestWhenCheckGuest(Ok(after), Fail(after));
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(after.ok);
}

TEST_F(AccountDeletionTest, TwoRequestsKeepTheirOwnCallbacks) {
    auth_->Try_Auth(false);
    ASSERT_TRUE(Drain());
    Outcome first, second;
    Protocol_m_json_set_withdraw::RequestWhenCheckGuest(Ok(first), Fail(first));
    Protocol_m_json_set_withdraw::RequestWhenCheckAccount(AuthManager::AUTH_TYPE::APPLE, Ok(second), Fail(second));
    ASSERT_TRUE(Drain());
    EXPECT_TRUE(first.done && first.ok);
    EXPECT_TRUE(second.done);
}

TEST_F(AccountDeletionTest, TheStandinRefusesADeletionOfAnotherDevicesAccount) {
    // The victim's guest account, logged in from its own device.
    StandinSession victim(*standin_, "DEVICE", "victim-guest");
    victim.SetDeviceId("victim-device");
    victim.Login();
    // Another device names it.
    StandinSession other(*standin_, "DEVICE", "other-guest");
    other.SetDeviceId("other-device");
    other.Login();
    struct Case {
        const char* mode;
        std::vector<std::pair<std::string, std::string>> fields;
    } cases[] = {
        {"set", {{"withdraw_mode", "set"}, {"guest_identifier", "victim-guest"}}},
        {"set unknown", {{"withdraw_mode", "set"}, {"apple_identifier", "apple-nobody"}}},
        {"set mixed", {{"withdraw_mode", "set"}, {"guest_identifier", "other-guest"}, {"facebook_identifier", "victim-guest"}}},
        {"rmv", {{"withdraw_mode", "rmv"}, {"guest_identifier", "victim-guest"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto answer = other.Send("m_json_set_withdraw.php", c.fields, false);
        EXPECT_NE(answer["return_code"], "0");
    }
    EXPECT_TRUE(standin_->Query("SELECT * FROM deletions").empty());
    EXPECT_NE(standin_->Log().find("does not belong to device"), std::string::npos);
    // A deletion needs the login's key: an identifier alone (even one sent
    // as the device id) deletes nothing.
    StandinSession impostor(*standin_, "DEVICE", "victim-guest");
    impostor.SetDeviceId("victim-device");
    EXPECT_EQ(impostor.Send("m_json_set_withdraw.php", {{"withdraw_mode", "set"}, {"guest_identifier", "victim-guest"}},
                            false)["return_code"],
              "4");
    EXPECT_TRUE(standin_->Query("SELECT * FROM deletions").empty());
    // Its own account it may delete, with its key.
    EXPECT_EQ(other.Send("m_json_set_withdraw.php", {{"withdraw_mode", "set"}, {"guest_identifier", "other-guest"}})
                  ["return_code"],
              "0");
}

}  // namespace

