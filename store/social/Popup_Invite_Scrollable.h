#pragma once
// The invite popup (Invite_Scrollable, "Popup_Invite_Scrollable"): where a
// player who cannot use the friends features yet is sent. Logged out: the
// unavailable and play-with-friends panels with the login; logged in
// without the friends permission: the unavailable and permission panels
// with the permission login. Its invitation button opens the network's
// dialog of friends who don't play yet.
//
// (No road fills an invitable-friends list here: invitations go through the
// network's own picker.)
#include <any>

#include "app/popups/PopupBase.h"
#include "engine/core/GameObject.h"

namespace FZ2::Social {

class Popup_Invite_Scrollable : public PopupBase, public IPopupEnterState, public IRequireNetoworkConnection {
public:
    engine::ObjectRef UnavailableImageContainer, PlayWithFriendsContainer, NeedPermissionContainer;
    engine::ObjectRef inviteBtn, checkAll, content;

    void OnEnterState(const std::any& argument) override;
    void SetSingleUserImage();
    void SetNeedPermissionFriendsListImage();
    void OnClickFacebookLoginForWorldMap();
    void OnRequestPermissionButtonClicked();
    void RequestInvite();
    void OnCloseButtonClicked();

    static void BuildTemplate(engine::GameObject& root);
};

// The permission login shared by the invite popup and the rank box: only
// while logged in without the friends permission; success refreshes the
// friends.
void RequestFriendsPermission();

}  // namespace FZ2::Social
