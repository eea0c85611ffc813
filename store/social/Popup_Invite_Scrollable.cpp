/*
 * Leads the player to the step still missing for the friends features, logging in or granting the
 * friends permission. OnEnterState checks the login first and the permission second, and the two
 * setters switch the panels that BuildTemplate stored in the popup. The buttons then hand over to
 * the login choice, the permission login or the invitation request.
 */
#include "store/social/Popup_Invite_Scrollable.h"

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/sound/AudioPlay_Manager.h"
#include "engine/ui/Button.h"
#include "net/social/FacebookManager.h"
#include "store/social/FBAppRequest.h"
#include "store/social/FriendCommands.h"
#include "store/social/SocialKit.h"
#include "store/social/SocialParts.h"

namespace FZ2::Social {

namespace {
void Show(engine::ObjectRef& ref, bool on) {
    if (auto* o = ref.Get()) o->SetActive(on);
}
}  // namespace

// With both login and permission neither branch runs, and the panels keep the state they had.
void Popup_Invite_Scrollable::OnEnterState(const std::any&) {
    if (!SocialParts::IsSocialLogin())
        SetSingleUserImage();
    else if (!SocialParts::HasFriendsPermission())
        SetNeedPermissionFriendsListImage();
}

// Writes the containers it hides as well as those it shows, as its sibling below does, so the
// result is the same whichever of the two ran before.
void Popup_Invite_Scrollable::SetSingleUserImage() {
    Show(inviteBtn, false);
    Show(checkAll, false);
    Show(content, false);
    Show(UnavailableImageContainer, true);
    Show(PlayWithFriendsContainer, true);
    Show(NeedPermissionContainer, false);
}

void Popup_Invite_Scrollable::SetNeedPermissionFriendsListImage() {
    Show(inviteBtn, false);
    Show(checkAll, false);
    Show(content, false);
    Show(UnavailableImageContainer, true);
    Show(PlayWithFriendsContainer, false);
    Show(NeedPermissionContainer, true);
}

void Popup_Invite_Scrollable::OnClickFacebookLoginForWorldMap() {
    AudioPlay_Manager::Btn_Click();
    ShowLoginChoice([] {});
}

void RequestFriendsPermission() {
    auto facebook = SocialParts::Facebook();
    // The manager is checked first because the other two conditions call it. A player who already
    // granted the permission is not asked again.
    if (!facebook || !facebook->IsLogin() || facebook->IsPermission_Friends()) return;
    // A login that does not report ok changes nothing here. The callback captures nothing, so it
    // works even if the popup that started it has closed.
    facebook->Login([](bool ok, const std::string&, bool) {
        if (ok) RefreshFriendsListCommand().Execute();
    });
}

void Popup_Invite_Scrollable::OnRequestPermissionButtonClicked() { RequestFriendsPermission(); }

void Popup_Invite_Scrollable::RequestInvite() {
    FBAppRequest::RequestInvite("Invite Frimpo2!", "Frimpo2 Invitation", nullptr);
}

void Popup_Invite_Scrollable::OnCloseButtonClicked() {
    AudioPlay_Manager::Lobby_Play_ClosePopup();
    if (auto popups = SocialParts::Popups()) popups->TurnOff(PopupType::Invite_Scrollable, true);
}

void Popup_Invite_Scrollable::BuildTemplate(engine::GameObject& root) {
    using Kit = PopupTemplateKit;
    constexpr engine::Vec2 kPanel{560.0f, 760.0f};
    auto* panel = Kit::Panel(Kit::Root(root), kPanel);
    auto* popup = root.AddComponent<Popup_Invite_Scrollable>();
    Kit::Title(*panel, "Friends");
    // Handlers keep a weak reference, so a click that arrives after the popup is gone is ignored.
    engine::WeakRef<Popup_Invite_Scrollable> self(popup);
    Kit::CloseButton(*panel, kPanel)->OnClick().Subscribe([self] {
        if (auto* p = self.Get()) p->OnCloseButtonClicked();
    });
    auto* unavailable = SocialKit::Element(*panel, "UnavailableImageContainer", {0.0f, 190.0f}, {480.0f, 180.0f});
    Kit::Image(*unavailable, "Img_Friends", "Icon_Friends", {0.0f, 30.0f}, {110.0f, 110.0f});
    Kit::BodyText(*unavailable, "Text", "Friends are not available yet", {0.0f, -65.0f}, {460.0f, 50.0f}, 28);
    auto* play = SocialKit::Element(*panel, "PlayWithFriendsContainer", {0.0f, -60.0f}, {480.0f, 260.0f});
    Kit::BodyText(*play, "Text", "Log in with Facebook\nto play with your friends!", {0.0f, 60.0f}, {460.0f, 110.0f}, 28);
    Kit::TextButton(*play, "Btn_Login", Kit::kBlueButton, "Log in", {0.0f, -60.0f})->OnClick().Subscribe([self] {
        if (auto* p = self.Get()) p->OnClickFacebookLoginForWorldMap();
    });
    // Has the same place and size as the login panel above, so the two must not be shown together;
    // the setters switch one on and the other off.
    auto* permission = SocialKit::Element(*panel, "NeedPermissionContainer", {0.0f, -60.0f}, {480.0f, 260.0f});
    Kit::BodyText(*permission, "Text", "Allow Frimpo2 to see your\nfriends list to play together!", {0.0f, 60.0f},
                  {460.0f, 110.0f}, 28);
    Kit::TextButton(*permission, "Btn_Permission", Kit::kBlueButton, "Allow", {0.0f, -60.0f})
        ->OnClick()
        .Subscribe([self] {
            if (auto* p = self.Get()) p->OnRequestPermissionButtonClicked();
        });
    // Sits on the panel itself and is not stored in inviteBtn, so the setters leave it visible
    // both logged out and without the permission.
    Kit::TextButton(*panel, "Btn_RequestInvite", Kit::kGreenButton, "Invite", {0.0f, -300.0f})
        ->OnClick()
        .Subscribe([self] {
            if (auto* p = self.Get()) p->RequestInvite();
        });
    popup->UnavailableImageContainer = engine::ObjectRef(unavailable);
    popup->PlayWithFriendsContainer = engine::ObjectRef(play);
    popup->NeedPermissionContainer = engine::ObjectRef(permission);
    // Until a setter runs, the template shows the logged-out picture: the unavailable and login
    // panels stay active.
    permission->SetActive(false);
}

}  // namespace FZ2::Social
