/*
 * Runs the title screen from the first silent login to the jump into the world map. Title starts
 * the login and shows the loading text in place of the Play button until an answer comes.
 * Btn_PlayInTitle takes the press: a remembered account is checked and goes on, otherwise
 * AppleLoginUI offers the login kinds and returns the choice through callbacks. Answers arrive
 * through subscriptions whose ids sit in members, 0 standing for none, and the handlers hold weak
 * references because the title may be gone by then. TitleScene::Build creates the objects and
 * links them.
 */
#include "map/title/Title.h"
#include "map/MapParts.h"

#include <cmath>

#include "app/assets/AssetManagement.h"
#include "app/events/GameEventManager.h"
#include "app/events/GameEvents.h"
#include "app/events/ScreenEvents.h"
#include "app/identity/DeviceUID.h"
#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/ports/NeighbourServices.h"
#include "app/ports/ServicePort.h"
#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/Scenes.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/StaticSet.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/state/IRVManager.h"
#include "app/util/Log.h"
#include "board/core/GamePlayDatas.h"
#include "data/keyvalue/SaveTool.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "level/play/PlayLinks.h"
#include "level/services/NeighbourServices.h"
#include "map/flow/GateCommands.h"
#include "net/account/Protocol_m_json_set_withdraw.h"
#include "net/login/Protocol_m_json_gameinfo.h"
#include "net/login/Protocol_m_json_mobile_auth.h"
#include "net/login/Protocol_m_json_version.h"
#include "net/queue/NetworkManager.h"

namespace FZ2 {

using Network::AuthManager;
using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;
using AUTH_TYPE = Network::AuthManager::AUTH_TYPE;

namespace {

std::shared_ptr<PopupManager> Popups() { return MapParts::Active().popups.Lock(); }

// With no scene manager the title counts as current, so CheckLoginStatus still works. IsOnline
// makes the opposite choice and takes a missing service for offline.
bool OnTitle() {
    auto scenes = MapParts::Active().scenes.Lock();
    return !scenes || scenes->IsCurrentScene(Game::SceneType::Title);
}

bool IsOnline() {
    auto connectivity = MapParts::Active().reachability.Lock();
    return connectivity && connectivity->IsOnline();
}

void SetActive(engine::ObjectRef& ref, bool active) {
    if (auto* object = ref.Get()) object->SetActive(active);
}

void ShowLoading(LoadingType type) {
    if (auto popups = Popups()) popups->ShowLoadingPopup(type);
}
void HideLoading(LoadingType type) {
    if (auto popups = Popups()) popups->HideLoadingPopup(type);
}

template <class T>
void Raise(const T& event) {
    if (auto bus = MapParts::Active().events.Lock()) bus->Fire(event);
}

void StartStopwatch(const char* name) {
    if (auto timeline = MapParts::Active().timeline.Lock()) timeline->StartStopwatch(name, {});
}

// Ends the stopwatch when it runs (the time report belongs to the analytics
// layer, which reads the stopwatch).
void EndStopwatch(const char* name) {
    // OnFacebookLogin's handler ends the Apple stopwatch too, so one that was not started has to
    // be passed over here.
    auto timeline = MapParts::Active().timeline.Lock();
    if (timeline && timeline->IsRunning(name)) timeline->EndStopwatch(name);
}

}  // namespace

// ---- Title ------------------------------------------------------------------------

void Title::Start() {
    StartStopwatch("InitializeTitle");
    AudioPlay_Manager::Lobby_BGM_Stop();
    AudioPlay_Manager::InGame_BGM_Stop();
    AudioPlay_Manager::InGame_Fever1_BGM_Stop();
    AudioPlay_Manager::InGame_Fever2_BGM_Stop();
    AudioPlay_Manager::InGame_Fever1_Eff_BGM_Stop();
    AudioPlay_Manager::InGame_Fever2_Eff_BGM_Stop();
    AudioPlay_Manager::Title_BGM_Play();
    SetGameInfo();
    // Copied here because LogoRoutine clears the static flag but still needs the value that Start
    // saw.
    const bool firstStart = StaticSet::isFirstStart;
    if (firstStart) {
        if (auto* text = text_ver_portrait.Get()) text->SetText("");
        // (The shell's title step has prespawned the popups already.)
        Play::AppEvent_FirstLogin(1, "첫 시작");
        SetLoading(true);
        StartStopwatch("InitializeFacebook");
        engine::WeakRef<Title> self(this);
        auto auth = AuthManager::Current();
        if (auto facebook = auth ? auth->Facebook() : nullptr) {
            // The SDK answers its set-up, and (only when a user was logged
            // in) the continued login.
            facebook->Init(
                [self](bool ok) {
                    if (auto* title = self.Get()) title->OnFacebookInit(ok);
                },
                [self](bool, const std::string&, bool) {
                    if (auto* title = self.Get()) title->OnFacebookLogInResult();
                });
        } else {
            // Without the login service or its Facebook part no set-up answer would come, so the
            // first login is started from here.
            OnFacebookInit(false);
        }
    } else if (GameStartDatas::TryAuthInTitle) {
        // Cleared before the login, so the next visit to the title does not log in again by
        // itself.
        GameStartDatas::TryAuthInTitle = false;
        SetLoading(true);
        LogInAgain();
        SetGameInfo();
    } else {
        // A plain return to the title sends no login. It refreshes the button's text and the
        // labels, and false leaves the loading display as it is.
        CheckLoginStatus(false);
    }
    StartRoutine(LogoRoutine(engine::WeakRef<Title>(this), firstStart));
}

void Title::LogInAgain() {
    auto auth = AuthManager::Current();
    // Offline no answer would come to turn the loading off.
    if (!auth || !IsOnline()) {
        CheckLoginStatus(true);
        return;
    }
    // The game info turns the loading off; a login that gets no usable
    // answer does so too, so the title never stays on "Loading...".
    if (loginAnswer_ != 0) Network::Protocol_m_json_mobile_auth::UnsubscribeResponse(loginAnswer_);
    loginAnswer_ = Network::Protocol_m_json_mobile_auth::SubscribeResponse([self = engine::WeakRef<Title>(this)](bool applied) {
        auto* title = self.Get();
        if (!title) return;
        // The id is dropped first, so OnDisable does not unsubscribe an answer that has already
        // come. An applied login needs nothing more here, since the game info ends the loading.
        title->loginAnswer_ = 0;
        if (!applied) title->CheckLoginStatus(true);
    });
    auth->Try_Auth(true);
}

// Each subscription made here is taken back in OnDisable. The services are looked up anew each
// time, and one that is missing is passed over.
void Title::OnEnable() {
    if (auto queue = MapParts::Active().network.Lock())
        commandErrors_ = queue->SubscribeCommandError([self = engine::WeakRef<Title>(this)](const std::string& code) {
            if (auto* title = self.Get()) title->OnCommandError(code);
        });
    if (auto auth = AuthManager::Current())
        authFailed_ = auth->SubscribeAuthFailed(
            [self = engine::WeakRef<Title>(this)](const std::string& kind, const std::string&, bool) {
                if (auto* title = self.Get()) title->OnAuthFailed(kind);
            });
    gameInfo_ = Network::Protocol_m_json_gameinfo::SubscribeResponded([self = engine::WeakRef<Title>(this)](bool) {
        if (auto* title = self.Get()) title->OnGameInfoLoaded();
    });
    if (auto bus = MapParts::Active().events.Lock())
        bus->RegisterEvent(this, &Title::OnDeletionPopupClosed);
}

void Title::OnDisable() {
    if (commandErrors_ != 0)
        if (auto queue = MapParts::Active().network.Lock()) queue->UnsubscribeCommandError(commandErrors_);
    // Goes back to 0 even when the queue is gone, so a second disable does not unsubscribe an old
    // id.
    commandErrors_ = 0;
    if (authFailed_ != 0)
        if (auto auth = AuthManager::Current()) auth->UnsubscribeAuthFailed(authFailed_);
    authFailed_ = 0;
    if (gameInfo_ != 0) Network::Protocol_m_json_gameinfo::UnsubscribeResponded(gameInfo_);
    gameInfo_ = 0;
    if (loginAnswer_ != 0) Network::Protocol_m_json_mobile_auth::UnsubscribeResponse(loginAnswer_);
    loginAnswer_ = 0;
    if (auto bus = MapParts::Active().events.Lock())
        bus->UnregisterEvent(this, &Title::OnDeletionPopupClosed);
}

// The outcome is not used: the login goes on whether or not the Facebook set-up succeeded.
void Title::OnFacebookInit(bool) {
    EndStopwatch("InitializeFacebook");
    // A guest migration concerns only accounts made on iOS; this build has
    // none, so the first authorising follows at once.
    TryFirstAuthorizing();
}

void Title::OnFacebookLogInResult() {
    auto auth = AuthManager::Current();
    if (!auth || !auth->IsCheckLogin()) CheckLoginStatus(true);
}

void Title::TryFirstAuthorizing() {
    if (!AuthManager::Current()) Log::Info("[Title] No login service: the silent login is skipped.");
    LogInAgain();
}

// Runs for each game info answer while the title is enabled. The play record is set up before the
// button and labels are refreshed, and the event comes after both, so its listeners find the title
// already up to date.
void Title::OnGameInfoLoaded() {
    InitializePlayRecord().Execute();
    CheckLoginStatus(true);
    Raise(GameEvent::TitleGameInfoLoaded{});
    EndStopwatch("InitializeTitle");
}

void Title::OnCommandError(const std::string& code) {
    auto popups = Popups();
    if (!popups) return;
    // OK on this message is the retry: it puts up the loading popup and authorises again, or takes
    // the popup down at once when there is no login service.
    popups->Show_MsgPopup_OK("Connection Failed", "Code " + code, [] {
        ShowLoading(LoadingType::None);
        if (auto auth = AuthManager::Current())
            auth->Try_Auth(true);
        else
            HideLoading(LoadingType::None);
    });
}

void Title::OnAuthFailed(const std::string& kind) {
    auto popups = Popups();
    if (!popups) return;
    engine::WeakRef<Title> self(this);
    popups->Show_MsgPopup_OK(
        "Connection Failed", "Your connection \nto " + kind + " has been lost",
        [self] {
            if (auto* title = self.Get()) title->CheckLoginStatus(true);
        },
        false);
}

void Title::OnDeletionPopupClosed(const GameEvent::DeleteAccountPopupCloseEvent&) {
    StartRoutine(LoadingOffAfter(engine::WeakRef<Title>(this), 0.3));
}

// Static with a weak reference, because the title can be destroyed during the wait.
engine::Routine Title::LoadingOffAfter(engine::WeakRef<Title> self, double seconds) {
    co_await engine::WaitSeconds(seconds);
    if (auto* title = self.Get()) title->SetLoading(false);
}

engine::Routine Title::LogoRoutine(engine::WeakRef<Title> self, bool firstStart) {
    if (firstStart) {
        // Cleared before the first wait, so a title that is left early has still used up the first
        // start.
        StaticSet::isFirstStart = false;
        // On the first start the logo moves after 1 + 2 = 3 s, with the version request sent 1 s
        // in; otherwise it moves after 2 s.
        co_await engine::WaitSeconds(1.0);
        Network::Protocol_m_json_version::Request();
        co_await engine::WaitSeconds(2.0);
    } else {
        co_await engine::WaitSeconds(2.0);
    }
    if (auto* title = self.Get()) title->PlayJelly();
}

void Title::PlayJelly() {
    engine::GameObject* logo = img_logo_portrait.Get();
    if (!logo) return;
    // Five steps of 0.1, 0.05, 0.1, 0.15 and 0.2 s, 0.6 s in all. The last returns to scale 1, so
    // the logo keeps the size it was built with.
    engine::Sequence jelly = engine::Tweens::NewSequence();
    jelly.Append(engine::Tweens::LocalScale(logo, engine::Vec3{1.0f, 1.0f, 1.0f}, 0.1f))
        .Append(engine::Tweens::LocalScale(logo, engine::Vec3{1.3f, 1.3f, 1.0f}, 0.05f))
        .Append(engine::Tweens::LocalScale(logo, engine::Vec3{1.2f, 1.0f, 1.0f}, 0.1f))
        .Append(engine::Tweens::LocalScale(logo, engine::Vec3{1.0f, 1.1f, 1.0f}, 0.15f))
        .Append(engine::Tweens::LocalScale(logo, engine::Vec3{1.0f, 1.0f, 1.0f}, 0.2f));
    jelly.SetEase(engine::Ease::InOutQuad).SetLink(logo);
}

// Play and the loading text stand on the same spot, so one is switched off as the other comes on.
// Hiding Play also keeps it from being pressed while a login is under way.
void Title::SetLoading(bool loading) {
    if (auto* play = btn_play.Get()) play->GetGameObject()->SetActive(!loading);
    SetActive(bottomLeft, !loading);
    SetActive(loadingText, loading);
}

void Title::CheckLoginStatus(bool hideLoading) {
    // A login answer may come after the title has been left; nothing of the title is touched then.
    if (!OnTitle()) return;
    if (hideLoading) SetLoading(false);
    if (auto* play = btn_play.Get()) play->SetBtnStatus();
    SetGameInfo();
}

void Title::SetGameInfo() {
    SetActive(bottomLeft, true);
    if (auto* text = text_ver_portrait.Get()) {
        std::string bundle;
        if (auto assets = MapParts::Active().assets.Lock()) bundle = assets->GetBundleCode();
        text->SetText("Live " + StaticSet::AppVer + "\n" + bundle);
    }
    if (auto* text = text_uid_portrait.Get()) {
        auto user = LocalDataManager::Load_USER_INFO();
        // A missing record, a record without a uid and an empty uid all read as Guest.
        const std::string uid = user ? user->uid.value_or("") : "";
        text->SetText(uid.empty() ? "Guest" : "UID " + uid);
    }
    if (auto* text = text_cid_portrait.Get()) text->SetText("CID " + std::to_string(LocalDataManager::UserId()));
    if (auto* text = text_device_id_portrait.Get())
        text->SetText("Device " + DeviceUID::GetDeviceUniqueIdentifier(false));
}

void Title::Update() {
    const engine::Input& input = engine::InputSystem::Current();
    if (!input.BackKeyDown()) return;
    // While the chooser is up the back key is the chooser's.
    if (auto* play = btn_play.Get())
        if (auto* chooser = play->_appleLoginUi.Get(); chooser && (chooser->IsShow() || chooser->TookBackKey())) return;
    auto popups = Popups();
    // The back key does nothing while a loading popup is up, so it cannot close a popup that a
    // request is still going to hide.
    if (!popups || popups->IsLoadingPopupActive()) return;
    // With no popup open the back key brings up the Quit popup. Otherwise it closes the current
    // one, unless DeleteAccountComplete is open, which the key leaves alone.
    if (!popups->IsPopupOpened()) {
        AudioPlay_Manager::Lobby_Play_ShowPopup();
        popups->TurnOn(PopupType::Quit);
    } else if (!popups->IsPopupOpened(PopupType::DeleteAccountComplete)) {
        AudioPlay_Manager::Lobby_Play_ClosePopup();
        popups->TurnOffCurrentPopup();
    }
}

// ---- Btn_PlayInTitle -------------------------------------------------------------------

void Btn_PlayInTitle::SetBtnStatus() {
    // Play stands for a remembered login, which OnClick continues by itself; Start means that
    // OnClick will ask through the chooser. Without a login service the text is Start.
    auto auth = AuthManager::Current();
    const bool remembered = auth ? auth->IsCheckAutoLogin() : false;
    if (auto* text = playText.Get()) text->SetText(remembered ? "Play" : "Start");
}

void Btn_PlayInTitle::OnClick() {
    // A press while the chooser is up would subscribe and show it a second time.
    if (auto* chooser = _appleLoginUi.Get(); chooser && chooser->IsShow()) return;
    // Tested before the login service is looked up, so even a build that plays on the local save
    // needs a connection to get past this point.
    if (!IsOnline()) {
        if (auto popups = Popups()) popups->TurnOn(PopupType::ConnectLost);
        return;
    }
    AudioPlay_Manager::Btn_Click();
    Raise(GameEvent::TitlePlayClicked{});
    auto auth = AuthManager::Current();
    if (!auth) {
        // A build without the login service plays on the local save.
        Log::Info("[Title] No login service: the game goes on with the local save.");
        Play();
        return;
    }
    if (auth->IsCheckAutoLogin()) {
        // A remembered login does not wait for the game info: with needData false the applied
        // login answer alone runs Play.
        CheckAccount(auth->AuthType, [] { Play(); }, false);
        ShowLoading(LoadingType::GameStart);
        return;
    }
    // The chooser can be dismissed and opened again, so the handler of the earlier press goes
    // first; otherwise one failure would be handled twice.
    if (authFailed_ != 0) auth->UnsubscribeAuthFailed(authFailed_);
    authFailed_ = auth->SubscribeAuthFailed(
        [self = engine::WeakRef<Btn_PlayInTitle>(this)](const std::string&, const std::string&, bool) {
            if (auto* button = self.Get()) button->OnAuthFailed();
        });
    if (auto* chooser = _appleLoginUi.Get()) {
        Raise(GameEvent::TitleLoginChooserShown{});
        engine::WeakRef<Btn_PlayInTitle> self(this);
        // No close callback is passed, so dismissing the chooser starts nothing and the player can
        // press the button again.
        chooser->Show(
            [self] {
                if (auto* button = self.Get()) button->OnFacebookLogin();
            },
            [self] {
                if (auto* button = self.Get()) button->OnAppleLogin();
            },
            [self] {
                if (auto* button = self.Get()) button->OnGuestLogin();
            },
            nullptr);
    }
}

// Runs the account check first and logs in only from its checked callback. With needData false the
// applied login answer runs success. With needData true success is not used, and the game info
// answer leads to LoginGuest. A check that is turned down ends in OnWithdrawedAccount, with no
// login sent.
void Btn_PlayInTitle::CheckAccount(AUTH_TYPE kind, std::function<void()> success, bool needData) {
    engine::WeakRef<Btn_PlayInTitle> self(this);
    auto checked = [self, success, needData] {
        auto* button = self.Get();
        auto auth = AuthManager::Current();
        if (!button || !auth) return;
        // Drops what an earlier press still waits for, so that one answer does not go down two
        // roads.
        button->StopWaiting();
        // The login's answer brings the signed key every later request
        // needs: the roads go on only once it came.
        button->loginAnswer_ = Network::Protocol_m_json_mobile_auth::SubscribeResponse([self, success, needData](bool applied) {
            auto* again = self.Get();
            if (!again) return;
            // This answer is used up, so StopWaiting below has only the game info subscription
            // left to drop. If that stayed, a later game info answer would still carry a failed
            // guest login into the game.
            again->loginAnswer_ = 0;
            if (!applied) {
                // The queue shows why (connection or command error);
                // the title is ready for another press.
                again->StopWaiting();
                HideLoading(LoadingType::GameStart);
                if (auto* title = again->_title.Get()) title->SetLoading(false);
                return;
            }
            if (!needData && success) success();
        });
        if (needData)
            button->gameInfo_ = Network::Protocol_m_json_gameinfo::SubscribeResponded([self](bool) {
                if (auto* again = self.Get()) again->LoginGuest();
            });
        // Sent only after the subscriptions above are in place, so that even an immediate answer
        // is heard.
        auth->Try_Auth(needData);
        if (!Network::QueueIsOnline()) {
            // Offline the login is not sent, so no answer will come.
            button->StopWaiting();
            HideLoading(LoadingType::GameStart);
            if (auto popups = Popups()) popups->TurnOn(PopupType::ConnectLost);
        }
    };
    Network::Protocol_m_json_set_withdraw::RequestWhenCheckAccount(
        kind, checked, [self](const std::string& code, const std::string& text) {
            if (auto* button = self.Get()) button->OnWithdrawedAccount(code, text);
        });
}

void Btn_PlayInTitle::OnWithdrawedAccount(const std::string& code, const std::string& text) {
    // The account check failed, so both loading displays end here; no login follows that could end
    // them.
    HideLoading(LoadingType::GameStart);
    if (auto* title = _title.Get()) title->SetLoading(false);
    auto popups = Popups();
    if (!popups) return;
    // For this code the text is read as the remaining seconds and goes to its own popup. Other
    // codes show the code and the text as they came.
    if (code == "3001") {
        // Stays 0 when the text is not a number or is out of range. stoll stops at the first
        // character that is no digit, so 90s would give 90.
        int64_t seconds = 0;
        try {
            seconds = std::stoll(text);
        } catch (const std::exception&) {
            Log::Warning("[Title] The deletion check's remaining time is not a number: " + text);
        }
        popups->TurnOn(PopupType::DeleteAccountLeft, std::make_shared<Network::DeleteLeftPayload>(seconds, nullptr));
        return;
    }
    popups->Show_MsgPopup_OK("Connection Failed", "Code " + code + "\n" + text, {}, true);
}

// Takes back the two subscriptions made by CheckAccount and can be called with neither open. The
// one in buttonGameInfo_ is left standing, because it belongs to the Facebook and Apple logins.
void Btn_PlayInTitle::StopWaiting() {
    if (loginAnswer_ != 0) Network::Protocol_m_json_mobile_auth::UnsubscribeResponse(loginAnswer_);
    loginAnswer_ = 0;
    if (gameInfo_ != 0) Network::Protocol_m_json_gameinfo::UnsubscribeResponded(gameInfo_);
    gameInfo_ = 0;
}

void Btn_PlayInTitle::LoginGuest() {
    // Unsubscribes first, so a later game info answer does not load the world map a second time.
    StopWaiting();
    HideLoading(LoadingType::GameStart);
    Play();
    FlagStatus::IS_GUEST_AUTO_LOGIN(true);
}

void Btn_PlayInTitle::OnFacebookLogin() {
    Raise(GameEvent::TitleLoginClicked{GameEvent::TitleLoginKind::Facebook});
    if (auto* title = _title.Get()) title->SetLoading(true);
    ShowLoading(LoadingType::GameStart);
    StartStopwatch("LoginFacebook");
    // A failed login leaves this subscription in place, and the next press uses it again instead
    // of adding a second one.
    if (buttonGameInfo_ == 0)
        buttonGameInfo_ = Network::Protocol_m_json_gameinfo::SubscribeResponded([self = engine::WeakRef<Btn_PlayInTitle>(this)](bool) {
            auto* button = self.Get();
            if (!button) return;
            // The handler serves one answer and does not call Play. Title's own game info handler
            // brings the button back, and the player presses it again.
            Network::Protocol_m_json_gameinfo::UnsubscribeResponded(button->buttonGameInfo_);
            button->buttonGameInfo_ = 0;
            HideLoading(LoadingType::GameStart);
            Raise(GameEvent::TitleLoginAnswered{});
            EndStopwatch("LoginFacebook");
            // After a failed Facebook login the player may turn to Apple while this handler still
            // waits, so the Apple stopwatch is ended here as well.
            EndStopwatch("LoginApple");
        });
    if (auto auth = AuthManager::Current()) auth->Try_FB_Login();
}

void Btn_PlayInTitle::OnAppleLogin() {
    Raise(GameEvent::TitleLoginClicked{GameEvent::TitleLoginKind::Apple});
    auto auth = AuthManager::Current();
    if (!auth) return;
    engine::WeakRef<Btn_PlayInTitle> self(this);
    // Runs either at once or later from the warning popup, so the button and the login service are
    // looked up again inside.
    auto go = [self] {
        auto* button = self.Get();
        auto again = AuthManager::Current();
        if (!button || !again) return;
        StartStopwatch("LoginApple");
        if (button->buttonGameInfo_ == 0)
            button->buttonGameInfo_ = Network::Protocol_m_json_gameinfo::SubscribeResponded([self](bool) {
                auto* b = self.Get();
                if (!b) return;
                Network::Protocol_m_json_gameinfo::UnsubscribeResponded(b->buttonGameInfo_);
                b->buttonGameInfo_ = 0;
                HideLoading(LoadingType::GameStart);
                EndStopwatch("LoginApple");
            });
        again->Try_AppleLogin();
        ShowLoading(LoadingType::GameStart);
        if (auto* title = button->_title.Get()) title->SetLoading(true);
    };
    // When the current account is a Facebook one and the warning flag is set, nothing starts until
    // the popup runs go; dismissing it without that leaves the account as it was.
    if (auth->AuthType == AUTH_TYPE::FACEBOOK && auth->Is_AppleLogWarning) {
        if (auto popups = Popups())
            popups->Show_MsgPopup("Warning",
                                  "You have previously logged into\nyour Facebook account\non this device. Do you really\n"
                                  "want to sign in with Apple?",
                                  "It does not save your previous\n game progress", go, PopUp_SimpleMsg::MsgType::Warning);
        return;
    }
    go();
}

void Btn_PlayInTitle::OnGuestLogin() {
    Raise(GameEvent::TitleLoginClicked{GameEvent::TitleLoginKind::Guest});
    ShowLoading(LoadingType::GameStart);
    // No success callback is needed, since with needData true the game info answer leads to
    // LoginGuest.
    CheckAccount(AUTH_TYPE::GUEST, nullptr, true);
}

void Btn_PlayInTitle::OnAuthFailed() {
    // One failure uses the subscription up; OnClick makes a new one when it next opens the
    // chooser.
    if (auto auth = AuthManager::Current(); auth && authFailed_ != 0) auth->UnsubscribeAuthFailed(authFailed_);
    authFailed_ = 0;
    HideLoading(LoadingType::GameStart);
    if (auto* title = _title.Get()) title->SetLoading(false);
}

// The protocol events are static and go on without the button, so whatever is still subscribed is
// taken back here.
void Btn_PlayInTitle::OnDestroy() {
    StopWaiting();
    if (buttonGameInfo_ != 0) Network::Protocol_m_json_gameinfo::UnsubscribeResponded(buttonGameInfo_);
    buttonGameInfo_ = 0;
    if (auto auth = AuthManager::Current(); auth && authFailed_ != 0) auth->UnsubscribeAuthFailed(authFailed_);
    authFailed_ = 0;
}

void Btn_PlayInTitle::Play() {
    // In the IDLE state WorldMapSetter::Reset prefers the last played level. The 0 in
    // currentPlayLevel is therefore what makes the map open at the headmost level.
    GameStartDatas::currentWorldMapState = WorldMapState::IDLE;
    GamePlayDatas::currentPlayLevel = 0;
    GameStartDatas::NeedToShowStartUpPopups = true;
    HideLoading(LoadingType::None);
    LocalDataManager::Load_SPEC_GAME_MAP_M();
    StartStopwatch("TitleToWorldMap");
    if (auto scenes = MapParts::Active().scenes.Lock()) scenes->LoadScene(Game::SceneType::WorldMap);
}

// ---- AppleLoginUI ----------------------------------------------------------------------

void AppleLoginUI::Show(std::function<void()> onFacebook, std::function<void()> onApple, std::function<void()> onGuest,
                        std::function<void()> onClose) {
    // The callbacks are replaced on each showing, and any of them may be empty, because Pressed
    // and Close test them before the call.
    onClick_FB_Callback = std::move(onFacebook);
    onClick_Apple_Callback = std::move(onApple);
    onClick_Guest_Callback = std::move(onGuest);
    onClick_Close_Callback = std::move(onClose);
    auto apple = MapParts::Active().apple.Lock();
    const bool withApple = apple && apple->IsActive();
    // With Apple in the middle the buttons stand at 30, -80 and -190, 110 apart. Without it the
    // other two stand at -10 and -140, 130 apart. A button is 90 high, so neither layout overlaps.
    SetActive(_buttonAppleLogin, withApple);
    // Without the Apple button the other two close up.
    if (auto* button = _buttonFacebookLogin.Get())
        if (auto* rect = button->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, withApple ? 30.0f : -10.0f});
    if (auto* button = _buttonGuestLogin.Get())
        if (auto* rect = button->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0.0f, withApple ? -190.0f : -140.0f});
    SetActive(panel, true);
    if (auto* text = _textTitle.Get()) text->SetText(TextTitleString);
    if (auto* text = _textDescription.Get()) text->SetText(TextDescriptionString);
    isShow_ = true;
}

void AppleLoginUI::Close() {
    // Falls before the callback runs, so code called from there already finds the chooser closed.
    isShow_ = false;
    if (onClick_Close_Callback) onClick_Close_Callback();
    SetActive(panel, false);
}

void AppleLoginUI::Pressed(const std::function<void()>& callback) {
    if (!isShow_) return;
    AudioPlay_Manager::Btn_Click();
    // The callback may open popups or leave the scene: close first on a copy.
    const std::function<void()> run = callback;
    if (run) run();
    Close();
}

void AppleLoginUI::Clk_FbLogin() { Pressed(onClick_FB_Callback); }
void AppleLoginUI::Clk_AppleLogin() { Pressed(onClick_Apple_Callback); }
void AppleLoginUI::Clk_GuestLogin() { Pressed(onClick_Guest_Callback); }

void AppleLoginUI::Update() {
    if (!isShow_ || !engine::InputSystem::Current().BackKeyDown()) return;
    // Close makes IsShow false, so if this runs before Title::Update the title would take the same
    // key press and open the Quit popup. The remembered frame lets TookBackKey prevent that.
    backKeyFrame_ = engine::Engine::Instance().GetTime().FrameCount();
    Close();
}

// True only during the frame in which the back key closed the chooser; a negative frame number
// does not match.
bool AppleLoginUI::TookBackKey() const {
    return backKeyFrame_ >= 0 && backKeyFrame_ == engine::Engine::Instance().GetTime().FrameCount();
}

// ---- TitleBubbleMove -------------------------------------------------------------------

void TitleBubbleMove::Start() {
    if (auto* rect = GetGameObject()->GetComponent<engine::RectTransform>()) {
        // The built position is the rest line. Update works out the place from it in each frame,
        // so rounding does not add up and the bubble does not wander off.
        const engine::Vec2 at = rect->AnchoredPosition();
        startPos = {at.x, at.y, 0.0f};
    }
    auto& random = engine::Random::Shared();
    // The speed is in degrees a second: at 60 a bubble needs 360 / 60 = 6 s for one full wave.
    speed = random.Range(20, 70);
    heightRange = random.Range(0.2f, 0.7f);
    // Update turns 1 into a falling angle and any other value into a rising one, which mirrors the
    // wave.
    dir = random.Range(0, 2);
}

void TitleBubbleMove::Update() {
    const float dt = engine::Engine::Instance().GetTime().DeltaTime();
    angle += (dir == 1 ? -1.0f : 1.0f) * dt * static_cast<float>(speed);
    constexpr float kDegrees = 3.14159265f / 180.0f;
    if (auto* rect = GetGameObject()->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({startPos.x, startPos.y + heightRange * PopupTemplateKit::kPixelsPerUnit *
                                                               std::sin(angle * kDegrees)});
}

// ---- The scene ---------------------------------------------------------------------------

namespace TitleScene {

namespace {

// The login chooser's panel, hidden until Play asks for it.
AppleLoginUI* BuildChooser(engine::GameObject& canvasObject) {
    using Kit = PopupTemplateKit;
    // The component sits on an object that stays active, and only the panel below it is switched
    // on and off. Its Update therefore does not depend on the panel and returns early while
    // isShow_ is false.
    auto* chooserObject = canvasObject.CreateChild("AppleLoginUI");
    chooserObject->AddComponent<engine::RectTransform>()->Stretch();
    auto* chooser = chooserObject->AddComponent<AppleLoginUI>();
    auto* panel = chooserObject->CreateChild("Panel");
    panel->AddComponent<engine::RectTransform>()->Stretch();
    // The dimmed screen behind the panel takes the touches.
    auto* blind = panel->CreateChild("Img_Blind");
    auto* dim = blind->AddComponent<engine::UIImage>();
    dim->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    blind->GetComponent<engine::RectTransform>()->Stretch();

    const engine::Vec2 size{520.0f, 600.0f};
    engine::GameObject* box = Kit::Panel(*panel, size, {0.0f, -20.0f});
    engine::UIText* title = Kit::Title(*box, AppleLoginUI::TextTitleString);
    engine::UIText* description =
        Kit::BodyText(*box, "Text_Description", AppleLoginUI::TextDescriptionString, {0.0f, 150.0f}, {460.0f, 120.0f}, 24);

    // These are the places with Apple on offer; Show sets the Facebook and guest buttons anew each
    // time.
    auto* facebook = Kit::TextButton(*box, "Btn_FacebookLogin", Kit::kBlueButton, "Facebook", {0.0f, 30.0f}, {380.0f, 90.0f});
    auto* apple = Kit::TextButton(*box, "Btn_AppleLogin", Kit::kGreyButton, "Sign in with Apple", {0.0f, -80.0f},
                                  {380.0f, 90.0f});
    if (auto* face = apple->GetGameObject()->GetComponent<engine::UIImage>()) face->SetColor({0.25f, 0.25f, 0.28f, 1.0f});
    auto* guest = Kit::TextButton(*box, "Btn_GuestLogin", Kit::kGreenButton, "Guest", {0.0f, -190.0f}, {380.0f, 90.0f});
    for (engine::Button* button : {facebook, apple, guest})
        if (auto* label = button->GetGameObject()->FindChild("Text"))
            if (auto* text = label->GetComponent<engine::UIText>()) Kit::StyleLabel(*text, 34);
    // The raw pointer is enough, because the buttons are descendants of the chooser's own object
    // and go with it.
    facebook->OnClick().Subscribe([chooser] { chooser->Clk_FbLogin(); });
    apple->OnClick().Subscribe([chooser] { chooser->Clk_AppleLogin(); });
    guest->OnClick().Subscribe([chooser] { chooser->Clk_GuestLogin(); });

    chooser->_textTitle = title;
    chooser->_textDescription = description;
    chooser->_buttonAppleLogin = apple->GetGameObject();
    chooser->_buttonFacebookLogin = facebook->GetGameObject();
    chooser->_buttonGuestLogin = guest->GetGameObject();
    chooser->panel = panel;
    panel->SetActive(false);
    return chooser;
}

}  // namespace

// Creates the title's objects in the active scene and returns the Title component, whose lifetime
// is the scene's. The components are linked by hand at the end, once the objects they point to
// exist.
Title* Build() {
    using Kit = PopupTemplateKit;
    engine::Scene& scene = engine::Engine::Instance().Scenes().Active();
    engine::GameObject* root = scene.CreateObject("Title");
    auto* canvasObject = root->CreateChild("TitleCanvas");
    canvasObject->AddComponent<engine::Canvas>()->SetSortingOrder(0);
    auto* background = canvasObject->CreateChild("Img_Background");
    background->AddComponent<engine::UIImage>("Title_Background");
    background->GetComponent<engine::RectTransform>()->Stretch();

    // Bubbles drifting over the sky.
    struct Drift {
        const char* sprite;
        engine::Vec2 at;
        float size;
    };
    const Drift drifts[] = {{"Bubble_Red", {-230.0f, 330.0f}, 70.0f},   {"Bubble_Purple", {220.0f, 360.0f}, 84.0f},
                            {"Bubble_Yellow", {-250.0f, 40.0f}, 60.0f}, {"Bubble_Green", {240.0f, 80.0f}, 66.0f},
                            {"Bubble_Purple", {-150.0f, 180.0f}, 48.0f}, {"Bubble_Green", {150.0f, 210.0f}, 44.0f}};
    // Each bubble gets its own mover with its own random speed, height and direction, so two with
    // the same sprite do not move in step.
    for (const Drift& drift : drifts) {
        auto* bubble = Kit::Image(*canvasObject, "TitleBubble", drift.sprite, drift.at, {drift.size, drift.size});
        bubble->GetGameObject()->AddComponent<TitleBubbleMove>();
    }

    auto* logo = canvasObject->CreateChild("img_logo_portrait");
    logo->AddComponent<engine::RectTransform>()->Place(engine::AnchorPoint::MiddleCenter, {0.0f, 250.0f},
                                                        {600.0f, 200.0f});
    auto* name = Kit::BodyText(*logo, "Txt_Logo", "Frimpo 2", {0.0f, 10.0f}, {600.0f, 150.0f});
    Kit::StyleLabel(*name, 110);
    name->SetOutline(Kit::LabelOutlineColor(), 7);
    auto* tag = Kit::BodyText(*logo, "Txt_Tagline", "Bubble Adventure", {0.0f, -75.0f}, {600.0f, 60.0f});
    Kit::StyleLabel(*tag, 40);

    Kit::Image(*canvasObject, "Img_Pollux", "Pollux_Default", {0.0f, -70.0f}, {240.0f, 264.0f});

    auto* play = Kit::TextButton(*canvasObject, "Btn_Play", Kit::kGreenButton, "Start", {0.0f, -290.0f}, {300.0f, 110.0f});
    // Sits on the same object as the engine button, so SetLoading hides the picture, the press and
    // this component together.
    auto* playButton = play->GetGameObject()->AddComponent<Btn_PlayInTitle>();
    if (auto* label = play->GetGameObject()->FindChild("Text"))
        if (auto* text = label->GetComponent<engine::UIText>()) {
            Kit::StyleLabel(*text, 48);
            playButton->playText = text;
        }
    play->OnClick().Subscribe([playButton] { playButton->OnClick(); });

    auto* loading = Kit::BodyText(*canvasObject, "loadingText", "Loading...", {0.0f, -290.0f}, {400.0f, 60.0f});
    Kit::StyleLabel(*loading, 40);

    // The account lines under the button, the version in the lower right
    // corner.
    auto* bottomLeft = canvasObject->CreateChild("bottomLeft");
    bottomLeft->AddComponent<engine::RectTransform>()->Place(engine::AnchorPoint::MiddleCenter, {0.0f, -400.0f},
                                                              {400.0f, 70.0f});
    auto* uid = Kit::BodyText(*bottomLeft, "text_uid_portrait", "Guest", {0.0f, 12.0f}, {400.0f, 34.0f}, 22);
    auto* cid = Kit::BodyText(*bottomLeft, "text_cid_portrait", "", {0.0f, -16.0f}, {400.0f, 30.0f}, 18);
    auto* bottomCenter = canvasObject->CreateChild("bottomCenter");
    bottomCenter->AddComponent<engine::RectTransform>()->Place(engine::AnchorPoint::MiddleCenter, {0.0f, -460.0f},
                                                                {400.0f, 30.0f});
    auto* bottomRight = canvasObject->CreateChild("bottomRight");
    bottomRight->AddComponent<engine::RectTransform>()->Place(engine::AnchorPoint::MiddleCenter, {250.0f, -445.0f},
                                                               {140.0f, 50.0f});
    auto* version = Kit::BodyText(*bottomRight, "text_ver_portrait", "", {0.0f, 0.0f}, {140.0f, 50.0f}, 16);

    AppleLoginUI* chooser = BuildChooser(*canvasObject);

    // Start and its helpers test these references before use, so one that is left unset drops its
    // piece of the screen without an error.
    auto* title = root->AddComponent<Title>();
    title->img_logo_portrait = logo;
    title->btn_play = playButton;
    title->loadingText = loading->GetGameObject();
    title->bottomLeft = bottomLeft;
    title->bottomCenter = bottomCenter;
    title->bottomRight = bottomRight;
    title->text_uid_portrait = uid;
    title->text_cid_portrait = cid;
    title->text_ver_portrait = version;
    // The button needs the title to switch the loading display and the chooser to ask for a login
    // kind. Title::Update in turn reaches the chooser only through the button.
    playButton->_title = title;
    playButton->_appleLoginUi = chooser;
    // The screen begins with Play showing; Start switches to the loading text when it sends a
    // login.
    loading->GetGameObject()->SetActive(false);
    return title;
}

// Registers Build as a step of the Title scene. The step can drop the returned pointer, since the
// objects stand in the active scene, and it takes nothing from the build context.
void Install() {
    Game::SceneBuilder::AddStep(Game::SceneType::Title, Game::SceneBuilder::Phase::AfterRegistry,
                                [](Game::SceneBuildContext&) { Build(); });
}

}  // namespace TitleScene

}  // namespace FZ2
