/*
 * Leads the player through asking for account deletion, waiting out the grace period and learning
 * that it has ended. The want popup opens the confirm popup, whose accepted request ends the
 * logins and opens the complete popup. The left popup counts down the remaining time: it can
 * cancel the deletion, it logs out when left, and it gives way to the complete popup when the time
 * is up. Collaborators are looked up through SystemParts at the moment of use, and replies from
 * the network hold their popup weakly because it may be gone by then.
 */
#include "store/system/DeleteAccountPopups.h"

#include <cstdio>
#include <memory>

#include "app/events/GameEventManager.h"
#include "app/events/GameEvents.h"
#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/scenes/SceneManager.h"
#include "app/settings/GameStartDatas.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/util/Log.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "map/title/Title.h"
#include "net/account/AppleLoginMgr.h"
#include "net/account/AuthManager.h"
#include "net/account/Protocol_m_json_set_withdraw.h"
#include "net/login/Protocol_m_json_gameinfo.h"
#include "net/queue/NetworkManager.h"
#include "store/system/SystemParts.h"

namespace FZ2::SystemPopups {

using Network::AuthManager;
using Network::DeleteAccountPlatformType;
using Network::Protocol_m_json_set_withdraw;
using Voxtel::Util::Log;

namespace {

SystemParts& Parts() { return SystemParts::Active(); }

std::shared_ptr<PopupManager> Popups(const char* who) { return SystemParts::Use(Parts().popups, who, "PopupManager"); }

void Show(engine::ObjectRef& ref, bool shown) {
    if (auto* object = ref.Get()) object->SetActive(shown);
}

// Without a scene manager the answer is false, so CloseStep then takes its full logout and
// TitleStep its short way out.
bool InScene(Game::SceneType type) {
    auto scenes = Parts().scenes.lock();
    return scenes && scenes->IsCurrentScene(type);
}

// The Now hook replaces the system clock when it is set, which lets the countdown run on a given
// time.
std::chrono::system_clock::time_point CurrentTime() {
    return PopupDeleteAccountLeft::Now ? PopupDeleteAccountLeft::Now() : std::chrono::system_clock::now();
}

// Panel, title, body text and close button of a deletion popup.
engine::GameObject* Frame(engine::GameObject& root, const char* title, engine::Vec2 size) {
    using Kit = PopupTemplateKit;
    auto* panel = Kit::Panel(Kit::Root(root), size);
    Kit::Title(*panel, title);
    return panel;
}

}  // namespace

// ---- Want ---------------------------------------------------------------------------

std::string PopupDeleteAccountWant::NoticeText(int32_t days) {
    // With 7 days the fourth line reads "after 7 days of grace."
    return "If you request the deletion\nof your game account,\nall the data will be erased\nafter " + std::to_string(days) +
           " days of grace.\nWithin this period, you can\ncancel the request anytime.";
}

void PopupDeleteAccountWant::OnEnterState(const std::any&) {
    // Filled in at each opening instead of in the template, so the text follows the current number
    // of days.
    if (auto* text = _noticeText.Get()) text->SetText(NoticeText(Network::NetworkManager::WithdrawDay));
}

void PopupDeleteAccountWant::OnClickDeleteAccount() {
    AudioPlay_Manager::Btn_Click();
    if (auto popups = Popups("the deletion popup")) popups->TurnOn(PopupType::DeleteAccountConfirm);
}

void PopupDeleteAccountWant::OnClickClose() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = Popups("the deletion popup")) popups->TurnOn(PopupType::Settings);
}

void PopupDeleteAccountWant::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kSize{560.0f, 620.0f};
    auto* panel = Frame(root, "Delete Account", kSize);
    auto* popup = root.AddComponent<PopupDeleteAccountWant>();
    popup->_noticeText = engine::WeakRef<engine::UIText>(Kit::BodyText(*panel, "Txt_Notice", "", {0.0f, 50.0f}, {500.0f, 340.0f}, 28));
    Kit::TextButton(*panel, "Btn_Delete", Kit::kRedButton, "DELETE", {0.0f, -220.0f})->OnClick().Subscribe([popup] {
        popup->OnClickDeleteAccount();
    });
    Kit::CloseButton(*panel, kSize)->OnClick().Subscribe([popup] { popup->OnClickClose(); });
}

// ---- Confirm ------------------------------------------------------------------------

void PopupDeleteAccountConfirm::OnEnterState(const std::any&) {
    // Cleared without the change event, which would ask for a check of the text that is reset here
    // anyway. The visible label is emptied separately for the same reason.
    if (auto* input = _inputTextUI.Get()) input->SetTextWithoutNotify("");
    if (auto* text = _textConfirmInput.Get()) text->SetText("");
    Show(_confirmButtonGray, true);
    Show(_confirmButtonBlue, false);
    checkAtEndOfFrame_ = false;
    // A request left unanswered at the last visit must not block the button in this one.
    sending_ = false;
}

// Just notes that the text changed; LateUpdate does the comparison once, however many changes the
// frame brought.
void PopupDeleteAccountConfirm::OnChangeInputTextEvent(const std::string&) { checkAtEndOfFrame_ = true; }

void PopupDeleteAccountConfirm::LateUpdate() {
    if (!checkAtEndOfFrame_) return;
    checkAtEndOfFrame_ = false;
    auto* input = _inputTextUI.Get();
    // The whole text has to equal ConfirmText: a shorter start of it, or more letters after it,
    // brings the grey button back.
    const bool typed = input && input->Text() == ConfirmText;
    Show(_confirmButtonBlue, typed);
    Show(_confirmButtonGray, !typed);
}

void PopupDeleteAccountConfirm::OnClickConfirm() {
    auto* input = _inputTextUI.Get();
    // Tests the text again because the blue button follows the field in LateUpdate and can still
    // be up just after an edit. The sending_ flag stops a second tap from sending a second
    // request.
    if (sending_ || !input || input->Text() != ConfirmText) return;
    AudioPlay_Manager::Btn_Click();
    sending_ = true;
    // The reply may come after the popup is gone, so the callbacks reach it through this reference
    // and skip it when empty.
    engine::WeakRef<PopupDeleteAccountConfirm> self(this);
    Protocol_m_json_set_withdraw::RequestWhenDeleteAccount(
        [self] {
            if (auto* popup = self.Get()) popup->sending_ = false;
            // The logins of the account being deleted end on this device.
            if (auto auth = Parts().auth.lock()) {
                // Runs whether or not the popup still exists, since the deletion has been accepted
                // either way. Both logins are checked because the device may hold the two at once.
                if (auto fb = auth->Facebook(); fb && fb->IsLogin()) fb->Logout();
                if (auto apple = auth->Apple(); apple && apple->IsLogin()) apple->Logout();
            }
            if (auto popups = Popups("the deletion popup"))
                popups->TurnOn(PopupType::DeleteAccountComplete, DeleteAccountData{DeleteAccountType::Apply});
        },
        [self](const std::string& code, const std::string& text) {
            // Frees the button, so the player can try again after a failed request.
            if (auto* popup = self.Get()) popup->sending_ = false;
            AuthManager::ShowConnectionFailed(code, text);
        });
}

void PopupDeleteAccountConfirm::OnClickClose() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = Popups("the deletion popup")) popups->TurnOn(PopupType::Settings);
}

void PopupDeleteAccountConfirm::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kSize{560.0f, 600.0f};
    auto* panel = Frame(root, "Delete Account", kSize);
    auto* popup = root.AddComponent<PopupDeleteAccountConfirm>();
    Kit::BodyText(*panel, "Txt_Guide", "To delete your account,\ntype CONFIRM below.", {0.0f, 130.0f}, {500.0f, 120.0f}, 28);
    auto* box = Kit::Image(*panel, "Input_Confirm", "UI_Counter", {0.0f, 10.0f}, {360.0f, 76.0f});
    box->SetDrawMode(engine::SpriteDrawMode::Sliced);
    box->SetRaycastTarget(true);
    auto* field = box->GetGameObject()->AddComponent<engine::InputField>();
    field->SetCharacterLimit(16);
    auto* typed = Kit::BodyText(*box->GetGameObject(), "Text", "", {}, {340.0f, 64.0f}, 34);
    Kit::StyleLabel(*typed, 34);
    field->SetTextComponent(typed);
    popup->_inputTextUI = engine::WeakRef<engine::InputField>(field);
    popup->_textConfirmInput = engine::WeakRef<engine::UIText>(typed);
    // Typing reaches the popup through this event; without it the blue button would not appear.
    field->OnValueChanged().Subscribe([popup](const std::string& text) { popup->OnChangeInputTextEvent(text); });
    // Two buttons on one spot: the grey one has no tap handler and stands in until the typed text
    // matches.
    auto* gray = Kit::TextButton(*panel, "Btn_Confirm_Gray", Kit::kGreyButton, "DELETE", {0.0f, -170.0f});
    auto* blue = Kit::TextButton(*panel, "Btn_Confirm_Blue", Kit::kBlueButton, "DELETE", {0.0f, -170.0f});
    popup->_confirmButtonGray = gray->GetGameObject();
    popup->_confirmButtonBlue = blue->GetGameObject();
    blue->OnClick().Subscribe([popup] { popup->OnClickConfirm(); });
    Kit::CloseButton(*panel, kSize)->OnClick().Subscribe([popup] { popup->OnClickClose(); });
}

// ---- Left ---------------------------------------------------------------------------

std::string PopupDeleteAccountLeft::RemainText(int64_t seconds) {
    // A deadline already passed reads as zero instead of negative days.
    if (seconds < 0) seconds = 0;
    const int64_t days = seconds / 86400;
    // Whole hours left over after the days, with minutes dropped: 200000 seconds are 2 days and
    // 27200 seconds, shown as "2D 07H left".
    const int64_t hours = (seconds % 86400) / 3600;
    char text[48];
    std::snprintf(text, sizeof text, "%lldD %02lldH left", static_cast<long long>(days), static_cast<long long>(hours));
    return text;
}

void PopupDeleteAccountLeft::OnEnterState(const std::any& argument) {
    int64_t remain = 0;
    // Dropped first, so a callback from an earlier opening cannot run when this one brings none.
    _deletePlatformLoginCallback = nullptr;
    // Accepts the login's payload, which carries the time and the way back into that login, or
    // bare seconds. The cast matches the exact type: seconds passed as a plain int would land in
    // the warning below.
    if (const auto* payload = std::any_cast<std::shared_ptr<Network::DeleteLeftPayload>>(&argument); payload && *payload) {
        remain = (*payload)->RemainTime;
        _deletePlatformLoginCallback = (*payload)->PlatformLoginCallback;
    } else if (const auto* seconds = std::any_cast<int64_t>(&argument)) {
        remain = *seconds;
    } else {
        Log::Warning("[PopupDeleteAccountLeft] opened without the remaining time; it reads as 0");
    }
    _isWorking = false;
    exitStepDone_ = false;
    // The end is fixed as a point in time, so late or uneven ticks do not make the countdown
    // drift.
    _remainDate = CurrentTime() + std::chrono::seconds(remain);
    ShowRemain();
    // Stops the loop of an earlier opening, so that two do not tick side by side.
    routine_.Stop();
    routine_ = GetGameObject()->StartRoutine(RemainRoutine(engine::WeakRef<PopupDeleteAccountLeft>(this)));
}

void PopupDeleteAccountLeft::ShowRemain() {
    const int64_t remain = std::chrono::duration_cast<std::chrono::seconds>(_remainDate - CurrentTime()).count();
    // One of the two texts shows: at 3601 seconds still the timer, at 3600 the notice that the
    // account is being deleted.
    Show(_remainTimer, remain > 3600);
    Show(_beingDeleted, remain <= 3600);
    if (auto* text = _remainTimeText.Get()) text->SetText(RemainText(remain));
}

// Static and given a weak reference, so the loop ends by itself when the popup is gone.
engine::Routine PopupDeleteAccountLeft::RemainRoutine(engine::WeakRef<PopupDeleteAccountLeft> self) {
    while (true) {
        auto* popup = self.Get();
        if (!popup) co_return;
        popup->ShowRemain();
        const int64_t remain = std::chrono::duration_cast<std::chrono::seconds>(popup->_remainDate - CurrentTime()).count();
        // Seconds are cut to whole numbers, so 5.9 seconds left counts as 5 and ends the
        // countdown, while 6.0 goes round once more.
        if (remain < 6) {
            if (auto popups = Popups("the deletion popup"))
                popups->TurnOn(PopupType::DeleteAccountComplete, DeleteAccountData{DeleteAccountType::Notice});
            co_return;
        }
        // Unscaled, so the countdown goes on when the game's time scale is zero.
        co_await engine::WaitSecondsUnscaled(kTickSeconds);
    }
}

// Leaving by another way than the button also has to log the player out, hence the same step as in
// OnClickClose.
void PopupDeleteAccountLeft::OnExitState() {
    routine_.Stop();
    CloseStep();
}

void PopupDeleteAccountLeft::OnClickClose() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    CloseStep();
}

void PopupDeleteAccountLeft::CloseStep() {
    // The step runs once per opening. Turning the popup off below can lead back here through
    // OnExitState, and after OnClickProceed the flag is already set, so a cancelled deletion is
    // not followed by a logout.
    if (_isWorking) return;
    _isWorking = true;
    auto auth = SystemParts::Use(Parts().auth, "the deletion popup", "AuthManager");
    if (auth) {
        // Away from the world map the logins end altogether. On the map one login ends, Facebook
        // before Apple, and a guest has none to end.
        if (!InScene(Game::SceneType::WorldMap)) {
            auth->AllPlatformLogout();
        } else if (auto fb = auth->Facebook(); fb && fb->IsLogin()) {
            auth->FacebookLogout();
        } else if (auto apple = auth->Apple(); apple && apple->IsLogin()) {
            apple->Logout();
            // The Apple branch starts the authentication itself after its logout.
            auth->Try_Auth(true);
        }
    }
    // Fired even when the account manager is missing, so whoever waits for the popup to close
    // still hears of it.
    if (auto events = Parts().events.lock()) events->Fire(GameEvent::DeleteAccountPopupCloseEvent{});
    auto popups = Popups("the deletion popup");
    // Asks first, because the popup may already be closing when OnExitState brought us here.
    if (popups && popups->IsPopupOpened(PopupType::DeleteAccountLeft)) popups->TurnOff(PopupType::DeleteAccountLeft, true);
}

void PopupDeleteAccountLeft::OnClickProceed() {
    if (_isWorking) return;
    auto auth = SystemParts::Use(Parts().auth, "the deletion popup", "AuthManager");
    // Leaves before the flag is set, so a later tap can try again.
    if (!auth) return;
    _isWorking = true;
    AudioPlay_Manager::Btn_Click();
    // A platform the account manager has noted comes first. With none noted it is read from the
    // logins: Facebook, then Apple, then guest.
    DeleteAccountPlatformType platform = auth->DeleteAuthType;
    if (platform == DeleteAccountPlatformType::None) {
        auto fb = auth->Facebook();
        auto apple = auth->Apple();
        platform = fb && fb->IsLogin()         ? DeleteAccountPlatformType::Facebook
                   : apple && apple->IsLogin() ? DeleteAccountPlatformType::Apple
                                               : DeleteAccountPlatformType::Guest;
    }
    engine::WeakRef<PopupDeleteAccountLeft> self(this);
    // Copied out of the popup, so the login can go on even if the popup is gone when the reply
    // arrives.
    std::function<void()> loginCallback = _deletePlatformLoginCallback;
    Protocol_m_json_set_withdraw::RequestWhenCancelAccountDeletion(
        platform,
        [self, loginCallback] {
            // The interrupted login is resumed when the opener gave a way to do so; otherwise the
            // authentication starts afresh.
            if (loginCallback) {
                loginCallback();
            } else if (auto live = Parts().auth.lock()) {
                live->Try_Auth(true);
            }
            // Comes after the login has been started, because on the title screen it waits for the
            // game info.
            if (auto* popup = self.Get()) popup->TitleStep();
        },
        [](const std::string& code, const std::string& text) { AuthManager::ShowConnectionFailed(code, text); });
}

// On the title screen the popup stays until the game info has been answered, then gives way to the
// game's start; in other scenes it closes right away.
void PopupDeleteAccountLeft::TitleStep() {
    auto popups = Popups("the deletion popup");
    if (!InScene(Game::SceneType::Title)) {
        // Elsewhere the login goes on behind; the popup has done its part.
        if (popups && popups->IsPopupOpened(PopupType::DeleteAccountLeft)) popups->TurnOff(PopupType::DeleteAccountLeft, true);
        return;
    }
    // The handler needs its own number to unsubscribe, and that number is known after subscribing;
    // the shared value lets it be filled in afterwards.
    auto subscription = std::make_shared<uint64_t>(0);
    *subscription = Network::Protocol_m_json_gameinfo::SubscribeResponded([subscription](bool) {
        // Taken off at the first answer, so later game info answers do not start the game again.
        Network::Protocol_m_json_gameinfo::UnsubscribeResponded(*subscription);
        // Looked up anew at the time of the answer, so the subscription does not keep the popup
        // manager alive.
        auto live = SystemParts::Active().popups.lock();
        if (live) {
            live->ShowLoadingPopup(LoadingType::None);
            if (live->IsPopupOpened(PopupType::DeleteAccountLeft)) live->TurnOff(PopupType::DeleteAccountLeft, false);
        }
        // Stands outside the test above: the game starts even when the popup manager is gone.
        Btn_PlayInTitle::Play();
    });
}

void PopupDeleteAccountLeft::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kSize{560.0f, 620.0f};
    auto* panel = Frame(root, "Account Deletion", kSize);
    auto* popup = root.AddComponent<PopupDeleteAccountLeft>();
    // Timer text and deletion notice share one position; ShowRemain keeps one of them visible.
    auto* timer = Kit::BodyText(*panel, "Txt_RemainTimer",
                                "Your account will be deleted\nwhen the grace period ends.\nCancel the deletion to keep playing.",
                                {0.0f, 130.0f}, {500.0f, 180.0f}, 26);
    auto* deleting = Kit::BodyText(*panel, "Txt_BeingDeleted", "Your account is\nbeing deleted.", {0.0f, 130.0f},
                                   {500.0f, 180.0f}, 28);
    popup->_remainTimer = timer->GetGameObject();
    popup->_beingDeleted = deleting->GetGameObject();
    popup->_remainTimeText =
        engine::WeakRef<engine::UIText>(Kit::BodyText(*panel, "Txt_RemainTime", "", {0.0f, -10.0f}, {500.0f, 60.0f}, 36));
    Kit::TextButton(*panel, "Btn_Proceed", Kit::kGreenButton, "CANCEL DELETION", {0.0f, -150.0f}, {380.0f, 84.0f})
        ->OnClick()
        .Subscribe([popup] { popup->OnClickProceed(); });
    // Leaving is not a plain close: it runs CloseStep with its logout, while the green button
    // cancels the deletion.
    Kit::TextButton(*panel, "Btn_Leave", Kit::kGreyButton, "LEAVE", {0.0f, -245.0f})->OnClick().Subscribe([popup] {
        popup->OnClickClose();
    });
}

// ---- Complete -----------------------------------------------------------------------

void PopupDeleteAccountComplete::OnEnterState(const std::any& argument) {
    // Without the data both texts stay as they were; with it exactly one shows, Apply for a
    // request just made and Notice for a grace period that has ended.
    const auto* data = std::any_cast<DeleteAccountData>(&argument);
    if (!data) return;
    Show(_deleteAccountObject, data->Type == DeleteAccountType::Apply);
    Show(_deleteNoticeObject, data->Type == DeleteAccountType::Notice);
}

void PopupDeleteAccountComplete::OnClickProceed() {
    AudioPlay_Manager::Btn_Click();
    // Set before the scene change, so the title scene finds it when it starts.
    GameStartDatas::TryAuthInTitle = true;
    if (auto scenes = SystemParts::Use(Parts().scenes, "the deletion popup", "SceneManager")) scenes->LoadScene(Game::SceneType::Title);
}

void PopupDeleteAccountComplete::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kSize{560.0f, 560.0f};
    auto* panel = Frame(root, "Account Deletion", kSize);
    auto* popup = root.AddComponent<PopupDeleteAccountComplete>();
    popup->_deleteAccountObject =
        Kit::BodyText(*panel, "Txt_Applied", "Your request has been received.\nYour account will be deleted\nafter the grace period.",
                      {0.0f, 60.0f}, {500.0f, 220.0f}, 28)
            ->GetGameObject();
    popup->_deleteNoticeObject =
        Kit::BodyText(*panel, "Txt_Deleted", "The grace period is over.\nYour account has been deleted.", {0.0f, 60.0f},
                      {500.0f, 220.0f}, 28)
            ->GetGameObject();
    Kit::TextButton(*panel, "Btn_OK", Kit::kGreenButton, "OK", {0.0f, -180.0f})->OnClick().Subscribe([popup] {
        popup->OnClickProceed();
    });
}

}  // namespace FZ2::SystemPopups
