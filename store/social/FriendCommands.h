#pragma once
// The friends layer's small pieces: the message badge on the world map's
// message button, the invite command every invite button runs, the friends
// refresh after the friends permission was granted, and the login choice
// the logged-out panels offer.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/render/Label.h"
#include "net/protocol/ProtocolCommon.h"

namespace FZ2::Social {

// The count of message rows waiting (USER_INFO.message), 0 to 99; hidden
// while logged out of the social network or at 0.
class MessageButtonBadge : public engine::Component {
public:
    engine::ObjectRef _badgeObject;
    engine::WeakRef<engine::Label> _badgeTextN;   // one digit
    engine::WeakRef<engine::Label> _badgeTextNN;  // two digits

    void SetBadgeCount();
    void OnGameInfoLoaded(bool reloaded);
    // The number shown now ("" when hidden).
    std::string Shown() const;

    void OnEnable() override;
    void OnDisable() override;

    // Adds the badge and its texts to the message button.
    static MessageButtonBadge* AddTo(engine::GameObject& button);

private:
    Network::SimpleEvent::Id sendSub_ = 0, getSub_ = 0;
    uint64_t infoSub_ = 0;
};

// The payload of the message centre: the badge to refresh.
struct MessageCenterPopupPayload {
    explicit MessageCenterPopupPayload(engine::WeakRef<MessageButtonBadge> badge) : WorldBadgeButton(badge) {}
    engine::WeakRef<MessageButtonBadge> WorldBadgeButton;
};

class CallInviteCommand {
public:
    void Execute();
};

class RefreshFriendsListCommand {
public:
    void Execute();
};

// The account-switch choice (ShowFBLoginPopup); without one, a warning.
void ShowLoginChoice(std::function<void()> onNo);

}  // namespace FZ2::Social
