#pragma once
// The account-deletion popups. Deletion takes effect after the server's
// grace period, during which any login to the account meets the remaining
// time and the player may cancel the deletion or leave the account.
//
// PopupDeleteAccountWant (DeleteAccountWant, "Popup_DeleteAccount_Want"):
//   explains the grace period; DELETE goes on to the confirmation.
// PopupDeleteAccountConfirm (DeleteAccountConfirm, "Popup_DeleteAccount_Confirm"):
//   the player types "CONFIRM" exactly; the blue button sends "set".
// PopupDeleteAccountLeft (DeleteAccountLeft, "Popup_DeleteAccount_Left"):
//   the account is under deletion; the remaining time every 5 s; cancel
//   ("rmv") or leave the account (the logins end).
// PopupDeleteAccountComplete (DeleteAccountComplete, "Popup_DeleteAccount_Complete"):
//   the request was accepted, or the grace period ran out; back to the title.
//
// After an accepted request the social-network and Apple logins on this
// device are closed before the completion popup opens, so the title does
// not log straight back into the account that is being deleted.
#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "app/popups/PopupBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {
class InputField;
class UIText;
}  // namespace engine

namespace FZ2::SystemPopups {

enum class DeleteAccountType : int32_t { Apply = 0, Notice = 1 };
struct DeleteAccountData {
    DeleteAccountType Type = DeleteAccountType::Apply;
};

class PopupDeleteAccountWant : public PopupBase, public IPopupEnterState {
public:
    engine::WeakRef<engine::UIText> _noticeText;
    static std::string NoticeText(int32_t days);

    void OnEnterState(const std::any& argument) override;
    void OnClickDeleteAccount();
    void OnClickClose();
    static void BuildTemplate(engine::GameObject& root);
};

class PopupDeleteAccountConfirm : public PopupBase, public IPopupEnterState, public IPopupReenterState {
public:
    static constexpr const char* ConfirmText = "CONFIRM";
    engine::WeakRef<engine::InputField> _inputTextUI;
    engine::WeakRef<engine::UIText> _textConfirmInput;
    engine::ObjectRef _confirmButtonGray, _confirmButtonBlue;

    void OnEnterState(const std::any& argument) override;
    // Back from under the failure message: emptied, as on opening.
    void OnReenterState(const std::any& argument) override { OnEnterState(argument); }
    void OnChangeInputTextEvent(const std::string& text);
    void OnClickConfirm();
    void OnClickClose();
    static void BuildTemplate(engine::GameObject& root);

protected:
    void LateUpdate() override;

private:
    bool checkAtEndOfFrame_ = false;
    bool sending_ = false;
};

class PopupDeleteAccountLeft : public PopupBase, public IPopupEnterState, public IPopupExitState, public IPopupReenterState {
public:
    static constexpr double kTickSeconds = 5.0;
    engine::ObjectRef _remainTimer, _beingDeleted;
    engine::WeakRef<engine::UIText> _remainTimeText;
    std::function<void()> _deletePlatformLoginCallback;
    std::chrono::system_clock::time_point _remainDate;
    bool _isWorking = false;

    // The clock the remaining time is measured on (tests step their own).
    static inline std::function<std::chrono::system_clock::time_point()> Now;

    // "6D 05H left".
    static std::string RemainText(int64_t seconds);

    void OnEnterState(const std::any& argument) override;
    void OnExitState() override;
    // Back from under the failure message: the buttons work again; the
    // remaining date and the login callback stay, the countdown does not.
    void OnReenterState(const std::any&) override { _isWorking = false; }
    void OnClickProceed();
    void OnClickClose();
    static void BuildTemplate(engine::GameObject& root);

private:
    static engine::Routine RemainRoutine(engine::WeakRef<PopupDeleteAccountLeft> self);
    void TitleStep();
    void ShowRemain();
    void CloseStep();
    engine::RoutineHandle routine_;
    bool exitStepDone_ = false;
};

class PopupDeleteAccountComplete : public PopupBase, public IPopupEnterState {
public:
    engine::ObjectRef _deleteAccountObject, _deleteNoticeObject;
    void OnEnterState(const std::any& argument) override;
    void OnClickProceed();
    static void BuildTemplate(engine::GameObject& root);
};

}  // namespace FZ2::SystemPopups
