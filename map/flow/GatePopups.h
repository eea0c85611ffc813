#pragma once
// The gate popups of the world map.
//
// Popup_Unlock (type Unlock, template "Popup_Unlock"): the player stands
// on a closed gate with keys still to come; shows the time until the next
// free key and opens the gate for honey or tokens, or asks friends for keys.
//
// Popup_Congratulations (type Congratulations, template
// "Popup_Congratulations"): the gate is open; OK reloads the world map in
// the gate-opened state.
#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "app/popups/PopupBase.h"
#include "app/state/IRVManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {
class UIText;
}

namespace FZ2 {

class Popup_Unlock : public PopupBase, public IPopupEnterState, public IPopupReenterState,
                     public FZ2::IConnectionDependentPopup {
public:
    engine::WeakRef<engine::UIText> keyProcessTime_TextMesh;
    engine::WeakRef<engine::UIText> keyPrice_TextMesh;
    engine::WeakRef<engine::UIText> tokenPrice_TextMesh;
    engine::ObjectRef askFriendsBtn;
    engine::ObjectRef fbLoginBtn;
    engine::ObjectRef buyBtn;
    engine::ObjectRef tokenBtn;
    int32_t tokenPrice = 1;
    // Redraws the world map's top-bar counters after a purchase (set by
    // the world map's wiring).
    static inline std::function<void()> RefreshTopBar;
    // Asks the player's friends for tokens instead of the honey store when
    // the tokens fall short (set by the friends layer's wiring): true when
    // it opened its list (a social login with the friends permission and
    // saved friends), false to go to the honey store.
    static inline std::function<bool()> AskFriendsForTokens;

    void OnEnterState(const std::any& argument) override;
    // Back from under a stacked popup (the honey store): the prices, the
    // buttons for the tokens now held, and the key countdown, which stopped
    // while it was hidden.
    void OnReenterState(const std::any& argument) override { OnEnterState(argument); }
    void SetButtons() override;
    void OnClickBuy();
    void OnClickBuyByToken();
    void OnClickAskFriends();
    void OnClickAskFriendsToken();
    void OnClickFbLogin();
    void OnCloseButtonClicked();
    static void OnGateUnlockedWithHoney(const std::string& result);
    void PrintTextKeyProcessTime(int64_t seconds);
    // "HH : MM : SS", each at least two digits, hours not capped.
    static std::string KeyTimeText(int64_t seconds);

    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnDisable() override;

private:
    static engine::Routine CountDown(engine::WeakRef<Popup_Unlock> self);
    engine::RoutineHandle countDown_;
    bool counting_ = false;
};

class Popup_Congratulations : public PopupBase, public IPopupEnterState, public IPopupReenterState,
                              public FZ2::IConnectionDependentPopup {
public:
    engine::ObjectRef shareBtn;
    engine::ObjectRef fbLoginBtn;
    engine::ObjectRef okBtn;

    void OnEnterState(const std::any& argument) override;
    // Back from under a stacked popup: the login button follows the
    // connection and the login as they are now.
    void OnReenterState(const std::any& argument) override { OnEnterState(argument); }
    void SetButtons() override;
    void OnClickOK();
    void OnClickShare();
    void OnClickFbLogin();

    static void BuildTemplate(engine::GameObject& root);
};

}  // namespace FZ2
