// The social login against the stand-in's social service over HTTPS: the
// desktop sign-in window offers the service's accounts, the chosen one is
// granted a token, and the login road binds it to the game account, brings
// its friends (one page of at most 1,000) and downloads their pictures into
// the picture cache. The token travels only in headers: no address and no
// log line of the stand-in or of the game holds it. A refused binding shows
// its popup; the migration of an old guest profile asks with its key.
#include <gtest/gtest.h>

#include "platform/fakes/FakeSocialRequestDialog.h"

#include "app/popups/PopupLayerComponent.h"
#include "app/popups/PopupManager.h"
#include "app/popups/ShellPopupTemplates.h"
#include "data/keyvalue/SaveTool.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "net/LoginInstall.h"
#include "net/account/AuthManager.h"
#include "net/login/LoginCommands.h"
#include "net/login/LoginEffects.h"
#include "net/login/Protocol_m_json_gameinfo.h"
#include "net/login/Protocol_m_json_mobile_auth.h"
#include "net/social/FacebookManager.h"
#include "net/social/SocialFriends.h"
#include "platform/fakes/FakeSocialSignIn.h"
#include "platform/social/DesktopSocialSignIn.h"
#include "support/StandinClientRig.h"

using namespace FZ2::Network;
using FZ2::Social::FacebookManager;
using Tarnwick::LocalData::LocalDataManager;

namespace {

// Picks the account with the given id (none: cancels), as a tap would.
class ScriptedChooser : public platform::ISocialAccountChooser {
public:
    // Id that Choose looks for among the offered accounts. An empty string matches no account with
    // a real id, so it works as a cancel.
    std::string pick;
    // The list from the latest Choose call. It stays empty until the window is asked, so tests
    // also use it to tell whether the window was opened.
    std::vector<platform::SocialAccountChoice> offered;
    void Choose(const std::vector<platform::SocialAccountChoice>& accounts, std::function<void(int)> chosen) override {
        offered = accounts;
        // An index of -1 is the answer for "nothing chosen", and it stays when no account carries
        // the picked id. With accounts 100001, 100002 and pick 100002 the loop leaves 1.
        int index = -1;
        for (size_t i = 0; i < accounts.size(); ++i)
            if (accounts[i].id == pick) index = static_cast<int>(i);
        // Answers inside the call itself, so the caller's callback runs before Choose returns.
        chosen(index);
    }
};

// The queue reads the identity of the real login state.
class SocialEnvironment : public FakeNetworkEnvironment {
public:
    std::shared_ptr<FZ2::Network::ILoginIdentity> Login() override { return identity; }
    // One identity object serves the environment for its whole life; each Login call hands out the
    // same shared pointer.
    std::shared_ptr<FZ2::Network::ILoginIdentity> identity = std::make_shared<LoginIdentity>();
};

class SocialLoginTest : public StandinClientRig {
protected:
    void SetUp() override {
        StandinClientRig::SetUp();
        // The queue again, over an environment with the real login identity.
        queue_->Dispose();
        // Kept as its own type only here; the rig's env_ then points to the same object, so
        // callbacks set on env_ later reach the environment the queue uses.
        auto env = std::make_shared<SocialEnvironment>();
        env_ = env;
        queue_ = std::make_shared<NetworkManager>(env_, http_->ClientPtr());
        NetworkManager::SetCurrent(queue_);
        queue_->Init();
        LoginInstall::RegisterResponses();
        LoginInstall::BindAccountRoads();

        chooser_ = std::make_shared<ScriptedChooser>();
        signIn_ = std::make_shared<platform::DesktopSocialSignIn>(
            platform::SocialSignInOptions{standin_->GraphUrl(), StandinServer::CaFile()});
        signIn_->SetHttpClient(http_->ClientPtr());
        signIn_->SetChooser(chooser_);
        // Creates fb_, which SetPlatforms needs a few lines below. auth_ is still null at this
        // point, so UseSignIn skips its own SetPlatforms call.
        UseSignIn(signIn_);

        auth_ = std::make_shared<AuthManager>();
        auth_->SetPlatforms(fb_, nullptr);
        AuthManager::SetCurrent(auth_);
        RegisterService<ISocialFriends>(std::make_shared<CurrentFriends>(this));
        // When the environment is asked for a login, the request goes to the AuthManager of this
        // test. The lambda looks up auth_ through the fixture at call time.
        env_->onRequestLogin = [this] {
            auth_->Try_Auth(true);
            return true;
        };
        LocalDataManager::SetGraphBaseUrl(standin_->GraphUrl(), StandinServer::CaFile());
        LocalDataManager::SetPictureHttpClient(http_->ClientPtr());
        failedId_ = auth_->SubscribeAuthFailed([this](const std::string& kind, const std::string& error, bool cancelled) {
            // Each failure becomes one string that tests can compare whole: kind "Facebook", error
            // "cancelled" and the cancelled flag give "Facebook cancelled (cancelled)".
            failed_.push_back(kind + " " + error + (cancelled ? " (cancelled)" : ""));
        });
    }
    void TearDown() override {
        // Releases the static reference to fb_ first; otherwise resetting the member further down
        // would leave the manager alive inside LocalDataManager.
        LocalDataManager::SetSocialLogin({});
        LocalDataManager::SetPictureHttpClient({});
        LocalDataManager::SetGraphBaseUrl("https://graph.facebook.com");
        // The subscriber added by SocialLogin captures this fixture, so it must be gone before the
        // fixture is destroyed.
        Protocol_m_json_gameinfo::ClearResponded();
        Protocol_m_json_mobile_auth::ClearSubscribers();
        Protocol_m_json_fb_login::RetrySocialLogin = nullptr;
        AuthManager::SetCurrent({});
        auth_.reset();
        fb_.reset();
        popups_.reset();
        // The rig goes last, since the objects released above were built over its server, client,
        // queue and harness.
        StandinClientRig::TearDown();
    }

    // A FacebookManager over the desktop SDK with this sign-in.
    void UseSignIn(std::shared_ptr<platform::ISocialSignIn> signIn) {
        // Builds a new SDK and a new FacebookManager on every call, so no login state is carried
        // over in memory. That is how a test imitates a restart: only what was saved in the data
        // folder can bring the login back.
        sdk_ = std::make_shared<FZ2::Social::DesktopSocialSdk>(
            FZ2::Social::SocialSdkOptions{standin_->GraphUrl(), StandinServer::CaFile()}, std::move(signIn));
        sdk_->SetHttpClient(http_->ClientPtr());
        // Every SDK gets the same dialog object, so a script set on dialog_ still holds after the
        // sign-in is replaced.
        sdk_->SetRequestDialog(dialog_);
        fb_ = std::make_shared<FacebookManager>();
        fb_->SetSdk(sdk_);
        fb_->Initialize();
        // Once auth_ exists it has to learn of the new manager, or its login road would go on
        // using the old one.
        if (auth_) auth_->SetPlatforms(fb_, nullptr);
        LocalDataManager::SetSocialLogin(std::static_pointer_cast<Tarnwick::LocalData::ISocialLogin>(fb_));
    }

    // The friend source over whichever FacebookManager the test uses now.
    class CurrentFriends : public ISocialFriends {
    public:
        // Holds a plain pointer to the test and reads fb_ only when asked. The service is
        // registered once in SetUp, so a stored manager would be out of date after the next
        // UseSignIn.
        explicit CurrentFriends(SocialLoginTest* test) : test_(test) {}
        std::string RebuildFriends() override { return FZ2::Social::FacebookFriendsSource(test_->fb_).RebuildFriends(); }

    private:
        SocialLoginTest* test_;
    };

    // The popup framework, for the tests that look at popups.
    void WithPopups() {
        // The popup layer hangs on an object that outlives scene changes; the manager refers to it
        // only weakly and does not keep it alive.
        auto* kept = harness_->CreateObject("PersistentManagerSystem");
        kept->KeepAcrossScenes();
        layer_ = PopupLayerComponent::Create(kept);
        popups_ = std::make_shared<PopupManager>(engine::WeakRef<PopupLayerComponent>(layer_), [] { return true; });
        RegisterService<PopupManager>(popups_);
        ShellPopupTemplates::Register();
    }

    // Logs in through the social road and waits until the chain and the
    // picture downloads are over.
    bool SocialLogin(const std::string& user) {
        // The chooser answers during the sign-in, so the pick has to be set before the login
        // starts.
        chooser_->pick = user;
        gameInfo_ = false;
        // Drops subscribers of an earlier call, so a second login in the same test does not pile
        // them up.
        Protocol_m_json_gameinfo::ClearResponded();
        Protocol_m_json_gameinfo::SubscribeResponded([this](bool) { gameInfo_ = true; });
        auth_->Try_FB_Login();
        return StepUntil([&] {
            // An idle queue alone proves nothing, because it is also idle before the sign-in has
            // sent its first request. The game info flag shows that the chain got to its end; the
            // other conditions then wait for whatever it left running.
            return gameInfo_ && queue_->IsIdle() && !queue_->HasQueuedRecords() &&
                   LocalDataManager::PictureDownloadsInFlight() == 0;
        }) && StepUntil([] { return LocalDataManager::PictureDownloadsInFlight() == 0; });
    }

    std::shared_ptr<ScriptedChooser> chooser_;
    std::shared_ptr<platform::DesktopSocialSignIn> signIn_;
    std::shared_ptr<FZ2::Social::DesktopSocialSdk> sdk_;
    // The request dialog confirms every suggested friend unless scripted.
    std::shared_ptr<platform::FakeSocialRequestDialog> dialog_ = std::make_shared<platform::FakeSocialRequestDialog>();
    std::shared_ptr<FacebookManager> fb_;
    std::shared_ptr<AuthManager> auth_;
    // Not owned here: the layer belongs to the scene object it was created on. Null unless the
    // test called WithPopups.
    PopupLayerComponent* layer_ = nullptr;
    std::shared_ptr<PopupManager> popups_;
    std::vector<std::string> failed_;
    uint64_t failedId_ = 0;
    bool gameInfo_ = false;
};

TEST_F(SocialLoginTest, ASocialLoginBringsFriendsAndTheirCachedPictures) {
    // Capturing begins before the login, so the lines written during sign-in, binding and
    // downloads are among those searched for the token at the end.
    engine::LogCapture log;
    ASSERT_TRUE(SocialLogin("100001"));
    // The window offered the service's accounts.
    ASSERT_GE(chooser_->offered.size(), 4u);
    EXPECT_EQ(chooser_->offered[0].name, "Ada Lovelace");

    ASSERT_TRUE(fb_->IsLogin());
    EXPECT_EQ(fb_->UserId(), "100001");
    EXPECT_EQ(fb_->UserName(), "Ada");
    EXPECT_TRUE(fb_->IsPermission_Friends());
    // This list is joined with a comma and a space, unlike the recipients of an app request, which
    // are joined with a bare comma.
    EXPECT_EQ(fb_->GetFriendIdListByString(), "100002, 100003, 100004, 100009");
    EXPECT_EQ(fb_->GetFriendFirstName("100003"), "Cleo");
    EXPECT_EQ(fb_->GetFriendFullName("100004"), "Dara Singh");
    // An id that is not among the friends gives an empty name rather than an error.
    EXPECT_EQ(fb_->GetFriendFirstName("999"), "");

    // The game server knows the player by the social account, bound to it.
    auto accounts = standin_->Query("SELECT provider, identifier FROM accounts WHERE provider='FACEBOOK'");
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0]["identifier"], "100001");
    ASSERT_FALSE(RequestsOf("fb_login").empty());
    EXPECT_EQ(auth_->DeleteAuthType, DeleteAccountPlatformType::Facebook);

    // The saved friends, their picture addresses, and the pictures in the cache.
    auto friends = LocalDataManager::Load_FB_FRIENDS();
    ASSERT_TRUE(friends && friends->FB_FRIENDS_Dic);
    ASSERT_EQ(friends->FB_FRIENDS_Dic->Count(), 4u);
    const auto& ben = *friends->FB_FRIENDS_Dic->At("100002");
    EXPECT_EQ(ben.url.value_or(""), standin_->GraphUrl() + "/100002/picture?width=50&height=50");
    // Five files for four friends: the player's own picture is cached as well.
    for (const char* file : {"100001.png", "100002.png", "100003.png", "100004.png", "100009.png"}) {
        EXPECT_TRUE(FZ2::SaveTool::Exists(file, false)) << file;
        // The ids here have six digits, so the first six characters of "100002.png" give the id
        // "100002" that the loader expects.
        EXPECT_EQ(LocalDataManager::Load_FB_PICTURE(std::string(file).substr(0, 6))->w, 50) << file;
    }
    // The game info lists the friends who play, with their levels.
    auto appFriends = LocalDataManager::Load_USER_APP_FRIENDS();
    ASSERT_TRUE(appFriends && appFriends->USER_APP_FRIENDS_Dic);
    EXPECT_EQ(appFriends->USER_APP_FRIENDS_Dic->Count(), 4u);
    EXPECT_EQ(LocalDataManager::Load_LOCAL_INFO()->player_id.value_or(""), "100001");

    // The token never appears in an address or a log line.
    const std::string token = fb_->AccessToken();
    // The searches below depend on this. Looking for an empty string succeeds at position 0, so
    // with an empty token each npos check would fail for the wrong reason.
    ASSERT_FALSE(token.empty());
    auto calls = standin_->Query("SELECT method, address, user_id, status, had_header_token FROM social_calls");
    ASSERT_GE(calls.size(), 8u);  // permissions, name, friends, five pictures
    for (const auto& call : calls) {
        EXPECT_EQ(call["address"].get<std::string>().find(token), std::string::npos) << call.dump();
        // Absence from the address is only half of the rule; this shows that each call did carry
        // its token, in a header.
        EXPECT_EQ(call["had_header_token"], 1) << call.dump();
        EXPECT_EQ(call["status"], 200) << call.dump();
    }
    EXPECT_EQ(standin_->Log().find(token), std::string::npos);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
    for (const auto& request : standin_->Query("SELECT form FROM requests"))
        EXPECT_EQ(request["form"].get<std::string>().find(token), std::string::npos);
}

TEST_F(SocialLoginTest, AppRequestsReachFriendsOnlyAndReportTheirRecipients) {
    chooser_->pick = "100001";
    bool done = false;
    // Signs in through the FacebookManager directly, without AuthManager, since the requests need
    // only a social login and its friend list.
    fb_->Login([&](bool, const std::string&, bool) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    // Each row gives the ids asked for, the expected success flag and the recipients reported
    // back. Ids that are not friends are dropped without failing the request; it fails only when
    // nobody is left, as in the last row.
    struct Case {
        std::vector<std::string> to;
        bool ok;
        const char* recipients;
    } cases[] = {
        {{"100002", "100003"}, true, "100002,100003"},
        {{"100002", "300001"}, true, "100002"},  // not a friend: left out
        {{"300001"}, false, ""},
    };
    for (const auto& c : cases) {
        bool answered = false, ok = false;
        // Start values that no expected answer has, so a callback that left out the type or the
        // recipients could not pass by accident.
        int32_t type = -9;
        std::string recipients = "unset";
        // The callback writes to variables of this loop round by reference, so the wait below has
        // to finish before the next round begins.
        fb_->AppRequest(c.to, "Lives", "Send me a life!", 3, [&](bool success, int32_t sendType, const std::string& to) {
            answered = true;
            ok = success;
            type = sendType;
            recipients = to;
        });
        ASSERT_TRUE(StepUntil([&] { return answered; }));
        EXPECT_EQ(ok, c.ok) << c.recipients;
        EXPECT_EQ(type, 3);
        EXPECT_EQ(recipients, c.recipients);
    }
    auto rows = standin_->Query("SELECT from_id, to_ids, title FROM social_requests ORDER BY id");
    // Three requests but two rows: the one without a single friend among its recipients is not
    // recorded by the service.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]["to_ids"], "100002");
    EXPECT_EQ(rows[0]["from_id"], "100001");

    // The raw-result error keys.
    EXPECT_TRUE(FacebookManager::IsCheck_RawResultError(nlohmann::json{{"error_code", 4}}));
    EXPECT_TRUE(FacebookManager::IsCheck_RawResultError(nlohmann::json{{"cancelled", true}}));
    EXPECT_TRUE(FacebookManager::IsCheck_RawResultError(nlohmann::json{{"error", "x"}}));
    // An ordinary answer with recipients has none of the three keys and so does not count as an
    // error.
    EXPECT_FALSE(FacebookManager::IsCheck_RawResultError(nlohmann::json{{"to", "1"}}));
}

TEST_F(SocialLoginTest, ARestartContinuesTheKeptLoginAndADamagedOneSignsOut) {
    chooser_->pick = "100003";
    bool done = false;
    fb_->Login([&](bool, const std::string&, bool) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    ASSERT_TRUE(fb_->IsLogin());
    // The session is kept enciphered: the token is not in the file's text.
    auto kept = engine::DataFolder::ReadText(std::string(FZ2::Social::DesktopSocialSdk::kSessionKey) + ".es3");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->find(fb_->AccessToken()), std::string::npos);

    // A new process: the SDK continues the login, the token is checked and
    // the friends refreshed; the sign-in window is not shown again.
    chooser_->offered.clear();
    UseSignIn(signIn_);
    auth_->SetPlatforms(fb_, nullptr);
    bool initialized = false, loggedIn = false;
    // Init reports twice: first whether the SDK started, then whether the kept login was
    // continued. The wait is for the second.
    fb_->Init([&](bool ok) { initialized = ok; }, [&](bool ok, const std::string&, bool) { loggedIn = ok; });
    ASSERT_TRUE(StepUntil([&] { return loggedIn; }));
    EXPECT_TRUE(initialized);
    EXPECT_EQ(fb_->UserId(), "100003");
    EXPECT_EQ(fb_->GetFriendIdListByString(), "100001, 100002");
    EXPECT_TRUE(chooser_->offered.empty());

    // A damaged kept session: signed out, with a log line, and no crash.
    engine::DataFolder::WriteText(std::string(FZ2::Social::DesktopSocialSdk::kSessionKey) + ".es3", "\x01garbage");
    UseSignIn(signIn_);
    bool reported = false;
    // No login callback is given this time. The first callback has to come even though the kept
    // session cannot be read, or the wait would run out.
    fb_->Init([&](bool) { reported = true; }, {});
    ASSERT_TRUE(StepUntil([&] { return reported; }));
    EXPECT_FALSE(fb_->IsLogin());
}

TEST_F(SocialLoginTest, AFriendListOverAThousandIsCutAtOnePageOfAThousand) {
    chooser_->pick = "100009";
    bool done = false, ok = false;
    fb_->Login([&](bool success, const std::string&, bool) {
        done = true;
        ok = success;
    });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    ASSERT_TRUE(ok);
    EXPECT_EQ(fb_->GetFriendDataList().size(), 1000u);
    // The cut keeps the start of the list: the first friend is still there, and what lies beyond
    // the page is dropped.
    EXPECT_EQ(fb_->GetFriendIdList().front(), "100001");
    auto calls = standin_->Query("SELECT address FROM social_calls WHERE address LIKE '/graph/me/friends%'");
    ASSERT_EQ(calls.size(), 1u);  // one page, no further pages
    EXPECT_NE(calls[0]["address"].get<std::string>().find("limit=1000"), std::string::npos);
    // The service holds more than the page.
    EXPECT_EQ(standin_->Query("SELECT COUNT(*) AS n FROM social_friends WHERE user_id='100009'")[0]["n"], 1206);
}

TEST_F(SocialLoginTest, WithoutTheFriendsPermissionTheLoginStillSucceeds) {
    auto fake = std::make_shared<platform::FakeSocialSignIn>();
    UseSignIn(fake);
    ASSERT_TRUE(standin_->AddSocialUser("555001", "token-without-friends", {"100001"}, 0, false));
    bool done = false, ok = false;
    fb_->Login([&](bool success, const std::string&, bool) {
        done = true;
        ok = success;
    });
    // Succeed answers a sign-in that is already waiting, so it has to come after Login. The
    // granted list holds only the profile permission.
    fake->Succeed("555001", "token-without-friends", {"public_profile"});
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_TRUE(ok);
    EXPECT_FALSE(fb_->IsPermission_Friends());
    // The service does hold a friend for this user, so the empty list comes from the missing
    // permission and not from a lack of friends.
    EXPECT_TRUE(fb_->GetFriendDataList().empty());
    EXPECT_EQ(fb_->UserName(), "");
    bool listed = true;
    // The refusal comes back within the call, so there is no StepUntil here; listed starts as true
    // to show that the callback really ran.
    fb_->Request_FriendList([&](bool flag, const auto&) { listed = flag; });
    EXPECT_FALSE(listed);
}

TEST_F(SocialLoginTest, ACancelledOrFailedSignInRaisesTheFailureAndSendsNothing) {
    chooser_->pick = "";  // the player cancels
    auth_->Try_FB_Login();
    ASSERT_TRUE(StepUntil([&] { return !failed_.empty(); }));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(failed_[0], "Facebook cancelled (cancelled)");
    EXPECT_FALSE(fb_->IsLogin());
    EXPECT_TRUE(RequestsOf("fb_login").empty());
}

TEST_F(SocialLoginTest, ARefusedBindingShowsItsPopupAndItsRetrySignsInAgain) {
    WithPopups();
    auto fake = std::make_shared<platform::FakeSocialSignIn>();
    UseSignIn(fake);
    auth_->SetPlatforms(fb_, nullptr);
    // A token the social service never issued: the game server refuses to bind it.
    platform::SocialSignInResult result;
    result.ok = true;
    result.userId = "100002";
    result.accessToken = "a-token-nobody-issued";
    // With a result armed the fake answers the sign-in by itself, so no Succeed call is needed
    // after Try_FB_Login.
    fake->armed = result;
    auth_->Try_FB_Login();
    // Both parts are needed: the queue is idle before the binding is sent, and the request is
    // recorded before its answer has been handled.
    ASSERT_TRUE(StepUntil([&] { return !RequestsOf("fb_login").empty() && queue_->IsIdle(); }));
    harness_->Step(3);
    ASSERT_EQ(popups_->GetCurrentPopupType(), PopupType::SimpleMsg);
    auto* msg = popups_->GetPopup<PopUp_SimpleMsg>(PopupType::SimpleMsg);
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->title_Text.Get()->Text(), "Connection Failed");
    EXPECT_EQ(msg->msg_Text.Get()->Text(), "Your connection \nFacebook has been lost\ntry again?");
    EXPECT_FALSE(popups_->IsLoadingPopupActive());
    // This popup leaves the player a choice, so the No button is shown; the one for an unreadable
    // answer has only OK.
    EXPECT_TRUE(msg->noBtn.Get()->GetGameObject()->ActiveSelf());

    // OK signs in again (the refused session is dropped first, so the
    // retry is a sign-in and not a disconnect).
    ASSERT_TRUE(msg->clkYesBtn_Callback);
    // Copied before the popups are turned off, so the call below does not depend on what closing
    // does to the popup's own callback.
    auto yes = msg->clkYesBtn_Callback;
    popups_->TurnOffAll(false);
    // Without an armed result the second sign-in stays waiting, which lets the test see that it
    // was started.
    fake->armed.reset();
    yes();
    ASSERT_TRUE(StepUntil([&] { return !fake->waiting.empty(); }));
    // One ask from the first login and one from the retry.
    EXPECT_EQ(fake->asked.size(), 2u);
    fake->Cancel();
    ASSERT_TRUE(StepUntil([&] { return !failed_.empty(); }));
    EXPECT_FALSE(fb_->IsLogin());
}

TEST_F(SocialLoginTest, AnUnreadableBindingAnswerShowsTheReasonThenLogsInAgain) {
    WithPopups();
    ASSERT_TRUE(Login());
    NetworkAnswer answer;
    // The "state" field holds an object that the answer's reader does not accept there. The popup
    // text is later expected to name that field.
    answer.text = R"({"ca_command":"","network_result":"101","state":{"nested":true}})";
    // The login above has already sent such requests, so the test compares with this count instead
    // of expecting a fixed number.
    const size_t logins = RequestsOf("mobile_auth").size();
    // Handed straight to the response handler; no binding request is sent for it.
    Protocol_m_json_fb_login::Response(answer);
    harness_->Step(3);
    ASSERT_EQ(popups_->GetCurrentPopupType(), PopupType::SimpleMsg);
    auto* msg = popups_->GetPopup<PopUp_SimpleMsg>(PopupType::SimpleMsg);
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->title_Text.Get()->Text(), "Connection Failed");
    EXPECT_NE(msg->msg_Text.Get()->Text().find("state"), std::string::npos);
    EXPECT_FALSE(msg->noBtn.Get()->GetGameObject()->ActiveSelf());
    auto yes = msg->clkYesBtn_Callback;
    ASSERT_TRUE(yes);
    popups_->TurnOffAll(false);
    yes();
    ASSERT_TRUE(Drain());
    EXPECT_GT(RequestsOf("mobile_auth").size(), logins);
}

TEST_F(SocialLoginTest, TheGraphRefusesATokenInTheAddressAndNeverLogsIt) {
    auto client = standin_->Client();
    auto res = client->Get("/graph/me?access_token=SEEKRIT-IN-ADDRESS");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    // A token in the header is read and then found to be unknown, hence 401, while a token in the
    // address is turned down as a malformed request with 400.
    res = client->Get("/graph/me", {{"Authorization", "Bearer unknown-token"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 401);
    EXPECT_EQ(standin_->Log().find("SEEKRIT-IN-ADDRESS"), std::string::npos);
    EXPECT_EQ(standin_->Log().find("unknown-token"), std::string::npos);
    for (const auto& call : standin_->Query("SELECT address FROM social_calls"))
        EXPECT_EQ(call["address"].get<std::string>().find("SEEKRIT"), std::string::npos);
    // The game server refuses a social login with a token of someone else.
    ASSERT_TRUE(standin_->AddSocialUser("100003", "cleos-token"));
    // The token is valid but belongs to 100003, while the form claims to be 100002. The refusal is
    // read from the command in the body, not from the HTTP status.
    auto answer = standin_->PostForm("m_json_auth.php", {{"identifier", "100002"},
                                                        {"device_id", "d"},
                                                        {"provider", "FACEBOOK"},
                                                        {"access_token", "cleos-token"},
                                                        {"order", "1"}});
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->body.find("\"ca_command\":\"10002\""), std::string::npos) << answer->body;
}

TEST_F(SocialLoginTest, TheMigrationSendsTheOldProfilesUidWithItsKeyAndEndsOnce) {
    // The key is the uid modulo 9973 plus the sum of the digits in the second argument: 12345 %
    // 9973 is 2372, and the digits 1 and 2 of "ab1c2" add 3, giving "2375".
    EXPECT_EQ(Protocol_m_json_verify_identifier::AuthKey("12345", "ab1c2"), std::to_string(12345 % 9973 + 3));
    // Without digits nothing is added, so the remainder stands alone: 20000 - 2 * 9973 = 54.
    EXPECT_EQ(Protocol_m_json_verify_identifier::AuthKey("20000", "no-digits"), std::to_string(20000 % 9973));
    // A uid that is not a number counts as 0, which leaves only the digit sum.
    EXPECT_EQ(Protocol_m_json_verify_identifier::AuthKey("x", "7"), "7");

    auto info = LocalDataManager::Load_USER_INFO();
    // Plants the uid of an old profile. It has to be saved, because ReadLocalUid is expected to
    // find it in the local data.
    info->uid = "424242";
    LocalDataManager::Save_USER_INFO(info);
    ASSERT_EQ(Protocol_m_json_verify_identifier::ReadLocalUid(), "424242");
    // A counter rather than a flag, so that an end reported twice would be noticed.
    int ended = 0;
    Protocol_m_json_verify_identifier::Request([&ended] { ++ended; });
    ASSERT_TRUE(Drain());
    EXPECT_EQ(ended, 1);
    auto rows = RequestsOf("verify_identifier");
    ASSERT_EQ(rows.size(), 1u);
    // Compares the two names as one piece, so both fields must be present, next to each other and
    // in this order.
    EXPECT_NE(rows[0]["field_names"].get<std::string>().find("uid,auth_key"), std::string::npos);
}

}  // namespace
