// The title's roads in the whole game against the stand-in game server:
// the silent login and the version check of the first visit, the
// remembered login that goes on only once its answer came, the chooser's
// back key, and Sign in with Apple where it is offered.
#include <gtest/gtest.h>

#include <string>

#include "app/popups/PopupType.h"
#include "app/settings/GameStartDatas.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "net/account/AppleLoginMgr.h"
#include "net/queue/NetworkManager.h"
#include "net/social/FacebookManager.h"
#include "net/social/SocialSdk.h"
#include "support/GameBootFixture.h"

using namespace FZ2;
using Tarnwick::LocalData::LocalDataManager;

namespace {

class TitleLoginTest : public GameBootFixture {
protected:
    // A first run as a new guest, to the world map, then the run ends.
    void FirstRunAsGuest() {
        BootToTitle();
        PlayAsNewGuest();
        // Requests still under way must be finished before the shutdown, so that the next start
        // finds a completed login.
        ASSERT_TRUE(Drained());
        Shutdown();
    }
    // Reads as not loading when there is no popup manager, so it can be polled without a check of
    // its own.
    bool LoadingShown() {
        auto popups = Popups();
        return popups && popups->IsLoadingPopupActive();
    }
};

TEST_F(TitleLoginTest, TheFirstVisitLogsInSilentlyAndChecksTheVersionASecondIn) {
    Boot();
    // (Real time, not a count of frames: the boot's loads take longer on a loaded machine.)
    ASSERT_TRUE(StepUntilReal([] { return FindInGame<Title>() != nullptr; }));
    H().Step();
    // 0.8 s and then 0.4 s put the two looks at the log on either side of the one-second mark:
    // nothing at about 0.8 s, the version request after about 1.2 s.
    Advance(0.8);
    EXPECT_EQ(standin_.Log().find("[gameserver] version:"), std::string::npos) << "not before a second";
    Advance(0.4);
    EXPECT_TRUE(StepUntilReal([this] { return standin_.Log().find("[gameserver] version:") != std::string::npos; }))
        << standin_.Log();
    // The silent login made the account, and the title shows it.
    ASSERT_TRUE(StepUntilReal([this] { return !AccountUid().empty(); }));
    ASSERT_TRUE(Drained());
    Title* title = FindInGame<Title>();
    ASSERT_TRUE(title);
    H().Step(2);
    EXPECT_EQ(title->text_uid_portrait.Get()->Text(), "UID " + AccountUid());
    // rfind with position 0 can match only at the very start, so this tests the prefix and leaves
    // the version after it open.
    EXPECT_EQ(title->text_ver_portrait.Get()->Text().rfind("Live ", 0), 0u);
    // The button reads "Start" as long as no login is remembered and "Play" once one is; the other
    // tests use this text to tell which road a press will take.
    EXPECT_EQ(PlayButton()->playText.Get()->Text(), "Start");
    EXPECT_TRUE(PlayButton()->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(title->loadingText.Get()->ActiveSelf());
    EXPECT_EQ(AllErrorLines(), "");
}

TEST_F(TitleLoginTest, TheRememberedLoginGoesOnOnlyOnceItsAnswerCame) {
    // Leaves a remembered guest behind. Both cases below rely on it, and neither removes it, so
    // the second boot finds it again.
    FirstRunAsGuest();

    struct Case {
        const char* name;
        const char* fault;     // on the login of the Play press (slow enough to outlast 1.5 s of frames on a loaded machine)
        bool reachesTheMap;
    };
    const Case cases[] = {{"slow answer", "slow:12000", true}, {"refused login", "ca:10001", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootToTitle();
        ASSERT_TRUE(Drained()) << "the silent login is over";
        ASSERT_EQ(PlayButton()->playText.Get()->Text(), "Play") << "the guest login is remembered";
        // Armed only after the silent login has drained, because that login also goes through
        // mobile_auth and could meet the fault meant for the Play press.
        ASSERT_TRUE(standin_.ArmFault(c.fault, 1, "mobile_auth"));
        ASSERT_TRUE(TapObject(PlayButton()->GetGameObject()));
        EXPECT_FALSE(Chooser()->IsShow()) << "a remembered login needs no chooser";
        // Long enough for a wrongly early scene change to show, yet well within the slow answer's
        // delay.
        Advance(1.5);
        EXPECT_TRUE(InScene(SceneType::Title)) << "no world map before the login answered";
        if (c.reachesTheMap) {
            EXPECT_TRUE(LoadingShown()) << "the player sees the game waiting";
            ASSERT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap); })) << AllErrorLines();
            EXPECT_FALSE(FZ2::Network::NetworkManager::Signed_Key.empty()) << "the map starts with a signed key";
        } else {
            ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::SimpleMsg); }))
                << "the failure is shown";
            // The extra frames give a late scene change or a loading popup that stays up time to
            // appear before the title is checked.
            H().Step(30);
            EXPECT_TRUE(InScene(SceneType::Title));
            EXPECT_FALSE(LoadingShown());
            EXPECT_TRUE(PlayButton()->GetGameObject()->ActiveInHierarchy()) << "the player may press again";
        }
        ASSERT_TRUE(Drained());
        Shutdown();
    }
    // This covers the refused login too: the refusal is shown to the player as a message and must
    // not leave an error line in the log.
    EXPECT_EQ(AllErrorLines(), "");
}

TEST_F(TitleLoginTest, TheBackKeyClosesTheChooserWithoutAskingToQuit) {
    BootToTitle();
    ASSERT_TRUE(TapObject(PlayButton()->GetGameObject()));
    ASSERT_TRUE(Chooser()->IsShow());
    // A second press while the chooser is up does nothing.
    PlayButton()->OnClick();
    EXPECT_TRUE(Chooser()->IsShow());
    Input().PressKey(engine::KeyCode::Escape);
    H().Step(2);
    EXPECT_FALSE(Chooser()->IsShow());
    EXPECT_FALSE(Chooser()->panel.Get()->ActiveSelf());
    // The back key must be used up by the chooser. If the title saw the same press as well, a
    // popup would be open here.
    EXPECT_FALSE(Popups()->IsPopupOpened()) << "the press was the chooser's";
    EXPECT_TRUE(InScene(SceneType::Title));
}

TEST_F(TitleLoginTest, SignInWithAppleFromTheChooserEndsOnTheTitleWithPlay) {
    // Registered before the boot and kept through the second start further down, where the sign-in
    // has to be found again; it is cleared only at the end of the test because settings outlive a
    // Shutdown.
    engine::Settings::Register("AppleSignIn", {{"answer", "success"}, {"user_id", "001234.abcd"}});
    BootToTitle();
    ASSERT_TRUE(Drained());
    ASSERT_TRUE(TapObject(PlayButton()->GetGameObject()));
    ASSERT_TRUE(Chooser()->IsShow());
    engine::GameObject* apple = Chooser()->_buttonAppleLogin.Get();
    ASSERT_TRUE(apple->ActiveSelf()) << "Sign in with Apple is offered here";
    ASSERT_TRUE(TapObject(apple));
    // All three conditions are needed together: the button must be back, its text must have
    // changed from "Start" to "Play", and the loading must be gone. The message prints each part,
    // so a timeout shows which one was not met.
    ASSERT_TRUE(StepUntilReal([this] {
        return PlayButton() && PlayButton()->GetGameObject()->ActiveInHierarchy() &&
               PlayButton()->playText.Get()->Text() == "Play" && !LoadingShown();
    })) << AllErrorLines() << " button " << PlayButton()->GetGameObject()->ActiveInHierarchy() << " text "
        << PlayButton()->playText.Get()->Text() << " loading " << LoadingShown() << " popup "
        << static_cast<int>(Popups()->GetCurrentPopupType()) << "\n" << standin_.Log();
    EXPECT_TRUE(InScene(SceneType::Title)) << "an Apple login ends on the title";
    EXPECT_EQ(standin_.Query("SELECT uid FROM accounts WHERE provider='APPLE'").size(), 1u);
    // The next press takes the remembered road.
    ASSERT_TRUE(Drained());
    ASSERT_TRUE(TapObject(PlayButton()->GetGameObject()));
    EXPECT_FALSE(Chooser()->IsShow());
    EXPECT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap); })) << AllErrorLines();
    EXPECT_EQ(AllErrorLines(), "");

    // The next start resumes the Apple login: the bridge reports the kept
    // sign-in and the title's silent login goes as that Apple user, to the
    // same account, with Play on the button.
    const auto appleAccount = standin_.Query("SELECT id FROM accounts WHERE provider='APPLE'").at(0)["id"];
    Shutdown();
    BootToTitle();
    ASSERT_TRUE(Drained()) << AllErrorLines();
    auto appleLogin = Voxtel::Manager::Get<FZ2::Account::AppleLoginMgr>();
    ASSERT_TRUE(appleLogin);
    EXPECT_TRUE(appleLogin->IsLogin());
    EXPECT_EQ(appleLogin->UserId(), "001234.abcd");
    // The newest request comes first, so row 0 is the silent login of the second start; the
    // Drained above makes sure it has already been answered.
    auto logins = standin_.Query(
        "SELECT provider, identifier, account_id, ca_command FROM requests WHERE command='mobile_auth' ORDER BY id DESC");
    ASSERT_FALSE(logins.empty());
    EXPECT_EQ(logins[0]["provider"], "APPLE");
    EXPECT_EQ(logins[0]["identifier"], "001234.abcd");
    EXPECT_EQ(logins[0]["account_id"], appleAccount);
    EXPECT_EQ(logins[0]["ca_command"], "");
    // Still one row: the resumed login found the existing account and did not create a second one.
    EXPECT_EQ(standin_.Query("SELECT id FROM accounts WHERE provider='APPLE'").size(), 1u);
    EXPECT_EQ(PlayButton()->playText.Get()->Text(), "Play");
    ASSERT_TRUE(TapObject(PlayButton()->GetGameObject()));
    EXPECT_FALSE(Chooser()->IsShow());
    EXPECT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap); })) << AllErrorLines();
    engine::Settings::Clear();
    EXPECT_EQ(AllErrorLines(), "");
}

}  // namespace

namespace {

// The social network's SDK as a test answers it.
class FakeSocialNetwork : public FZ2::Social::ISocialSdk {
public:
    // Read at the moment of the login, so a test sets it before the button is pressed.
    bool succeed = true;
    // Counts the login calls, so a test can tell that one tap led to exactly one attempt.
    int logins = 0;
    bool IsInitialized() const override { return true; }
    // Answers within the call itself, as do the other methods that take a callback; code using
    // this fake must cope with done running before the call returns.
    void Init(std::function<void()> done) override { done(); }
    bool IsLoggedIn() const override { return loggedIn_; }
    std::string AccessToken() const override { return loggedIn_ ? "fb-token-4711" : ""; }
    std::string UserId() const override { return loggedIn_ ? "fb-4711" : ""; }
    void LogInWithReadPermissions(std::vector<std::string>, Done done) override {
        ++logins;
        // The state changes before the callback runs, so whoever asks for the token or the user id
        // inside the callback already sees the result. After a refusal both are empty.
        loggedIn_ = succeed;
        Answer answer;
        if (!succeed) answer.error = "the network refused";
        done(answer);
    }
    void LogOut() override { loggedIn_ = false; }
    // Gives the same empty list for any query, so no friends or other data come into the test.
    void GraphGet(const std::string&, Done done) override {
        Answer answer;
        answer.rawResult = R"({"data":[]})";
        done(answer);
    }
    void AppRequest(const std::string&, const std::vector<std::string>&, const std::vector<std::string>&,
                    const std::string&, Done done) override {
        done(Answer{});
    }

private:
    bool loggedIn_ = false;
};

TEST_F(TitleLoginTest, ARefusedSocialLoginFromTheChooserSaysTheConnectionWasLost) {
    struct Case {
        const char* name;
        bool succeed;
    };
    // (A social login that succeeds binds the account through the game
    // server's social road, which the social layer's own tests drive.)
    for (const Case& c : {Case{"refused", false}}) {
        SCOPED_TRACE(c.name);
        BootToTitle();
        ASSERT_TRUE(Drained());
        auto network = std::make_shared<FakeSocialNetwork>();
        network->succeed = c.succeed;
        auto facebook = Voxtel::Manager::Get<FZ2::Social::FacebookManager>();
        ASSERT_TRUE(facebook);
        // The fake has to be in place before the chooser's button is tapped. It is set anew after
        // each boot, on the manager belonging to that run.
        facebook->SetSdk(network);
        ASSERT_EQ(PlayButton()->playText.Get()->Text(), "Start");
        // A popup already open could catch the tap, and a message left from the boot could be
        // mistaken for the one awaited after the refusal.
        ASSERT_FALSE(Popups()->IsPopupOpened()) << static_cast<int>(Popups()->GetCurrentPopupType()) << AllErrorLines();
        ASSERT_TRUE(TapObject(PlayButton()->GetGameObject()));
        ASSERT_TRUE(Chooser()->IsShow());
        ASSERT_TRUE(TapObject(Chooser()->panel.Get()->FindInDescendants("Btn_FacebookLogin")));
        if (c.succeed) {
            ASSERT_TRUE(StepUntilReal([this] {
                return PlayButton()->GetGameObject()->ActiveInHierarchy() && PlayButton()->playText.Get()->Text() == "Play" &&
                       !LoadingShown();
            })) << AllErrorLines() << " button " << PlayButton()->GetGameObject()->ActiveInHierarchy() << " text "
                << PlayButton()->playText.Get()->Text() << " loading " << LoadingShown() << " tokens "
                << Popups()->LoadingTokens().size() << " popup " << static_cast<int>(Popups()->GetCurrentPopupType())
                << "\n" << standin_.Log();
            EXPECT_TRUE(InScene(SceneType::Title)) << "a social login ends on the title";
            EXPECT_EQ(standin_.Query("SELECT uid FROM accounts WHERE provider='FACEBOOK'").size(), 1u);
        } else {
            ASSERT_TRUE(StepUntilReal([this] { return Popups()->IsPopupOpened(PopupType::SimpleMsg); }, std::chrono::seconds(15)))
                << static_cast<int>(Popups()->GetCurrentPopupType()) << " logins " << network->logins << " loading "
                << LoadingShown() << "\n" << standin_.Log();
            // The message is closed first, and the frames after it let the title settle before the
            // button is checked.
            ASSERT_TRUE(TapPopupButton(PopupType::SimpleMsg, "Btn_Yes"));
            H().Step(10);
            EXPECT_TRUE(PlayButton()->GetGameObject()->ActiveInHierarchy());
            // A refused login is not remembered, so the button keeps "Start" and the next press
            // opens the chooser again.
            EXPECT_EQ(PlayButton()->playText.Get()->Text(), "Start");
            EXPECT_FALSE(LoadingShown());
        }
        EXPECT_EQ(network->logins, 1);
        ASSERT_TRUE(Drained());
        Shutdown();
        // The next case is a new player on a new device.
        standin_.Execute("DELETE FROM accounts");
        // Done after the Shutdown, when the game no longer works in the folder. With the server's
        // accounts deleted and the folder recreated empty, neither side knows the earlier player.
        std::filesystem::remove_all(folder_.Path());
        std::filesystem::create_directories(folder_.Path());
    }
    EXPECT_EQ(AllErrorLines(), "");
}

}  // namespace

namespace {

// Starts from a guest who has already been on the world map, then goes back to the title within
// the same run, once with the login answered and once with it refused. In both cases the loading
// text must go and the button must return.
TEST_F(TitleLoginTest, ALaterVisitThatLogsInAgainNeverStaysOnLoading) {
    BootToTitle();
    PlayAsNewGuest();
    ASSERT_TRUE(Drained());
    struct Case {
        const char* name;
        const char* fault;  // on the title's login
    };
    for (const Case& c : {Case{"answered", ""}, Case{"refused", "ca:10001"}}) {
        SCOPED_TRACE(c.name);
        if (*c.fault) {
            // Armed before the scene is loaded, because the login it should hit is sent by the
            // title during that visit.
            ASSERT_TRUE(standin_.ArmFault(c.fault, 1, "mobile_auth"));
        }
        // A scene sends the player back to the title for a fresh login.
        GameStartDatas::TryAuthInTitle = true;
        Voxtel::Manager::Get<FZ2::Game::SceneManager>()->LoadScene(SceneType::Title);
        ASSERT_TRUE(StepUntilReal([this] { return InScene(SceneType::Title) && FindInGame<Title>(); }));
        H().Step(2);
        Title* title = FindInGame<Title>();
        ASSERT_TRUE(StepUntilReal([title] {
            return !title->loadingText.Get()->ActiveSelf() && title->btn_play.Get()->GetGameObject()->ActiveInHierarchy();
        })) << "the loading ends";
        EXPECT_FALSE(GameStartDatas::TryAuthInTitle);
        // The refused round expects "Play" as well: a failed login on a later visit does not make
        // the game forget the remembered guest.
        EXPECT_EQ(PlayButton()->playText.Get()->Text(), "Play");
        ASSERT_TRUE(Drained());
        // Closes what the visit left open, such as the message of a refused login, so that nothing
        // carries over from this round.
        Popups()->TurnOffAll(false);
    }
}

}  // namespace
