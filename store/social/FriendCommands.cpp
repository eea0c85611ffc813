/*
 * Shows the saved message count on a button's badge and carries out the friend actions: inviting,
 * reloading the friends list and offering the social login. The badge draws from the saved user
 * info; game-info answers and gift requests only tell it to read again, between OnEnable and
 * OnDisable. The commands fetch their services from SocialParts at each call and cope with a
 * missing one by stopping or taking a shorter path. A refresh runs as an engine routine and ends
 * in a game-info request.
 */
#include "store/social/FriendCommands.h"

#include <algorithm>

#include "app/popups/PopupManager.h"
#include "app/settings/GameStartDatas.h"
#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprite.h"
#include "net/login/Protocol_m_json_gameinfo.h"
#include "net/protocol/SocialCommands.h"
#include "net/social/FacebookManager.h"
#include "net/social/SocialFriends.h"
#include "store/social/FBAppRequest.h"
#include "store/social/SocialParts.h"

namespace FZ2::Social {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

// ---- MessageButtonBadge -----------------------------------------------------------

namespace {
// The count is saved as text and must be a whole number: "12" gives 12, while "12a" stops after
// two of three characters and gives 0, as does empty text, on which stoll throws. Negative values
// become 0, and large ones are capped at 1 << 30 before the narrowing to int32_t.
int32_t SavedCount() {
    auto info = LocalDataManager::Load_USER_INFO();
    if (!info || !info->message) return 0;
    try {
        size_t used = 0;
        const long long v = std::stoll(*info->message, &used);
        return used == info->message->size() ? static_cast<int32_t>(std::clamp<long long>(v, 0, 1 << 30)) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}
}  // namespace

void MessageButtonBadge::SetBadgeCount() {
    auto* badge = _badgeObject.Get();
    if (!SocialParts::IsSocialLogin()) {
        if (badge) badge->SetActive(false);
        return;
    }
    const int32_t count = SavedCount();
    if (badge) badge->SetActive(count != 0);
    // One label is for a single digit, the other for two: 7 goes to the first, 12 to the second,
    // and 150 is shown there as 99. At 0 the badge is hidden, though its text is still set.
    const int32_t shown = std::min(count, 99);
    auto* one = _badgeTextN.Get();
    auto* two = _badgeTextNN.Get();
    if (one) one->GetGameObject()->SetActive(shown < 10);
    if (two) two->GetGameObject()->SetActive(shown >= 10);
    if (auto* text = shown < 10 ? one : two) text->SetText(std::to_string(shown));
}

std::string MessageButtonBadge::Shown() const {
    auto* badge = _badgeObject.Get();
    if (!badge || !badge->ActiveSelf()) return "";
    auto* one = _badgeTextN.Get();
    auto* two = _badgeTextNN.Get();
    if (one && one->GetGameObject()->ActiveSelf()) return std::string(one->Text());
    if (two && two->GetGameObject()->ActiveSelf()) return std::string(two->Text());
    return "";
}

void MessageButtonBadge::OnGameInfoLoaded(bool) { SetBadgeCount(); }

void MessageButtonBadge::OnEnable() {
    // The handlers hold a weak reference, so an event that arrives after the badge is destroyed
    // does nothing.
    engine::WeakRef<MessageButtonBadge> self(this);
    infoSub_ = Network::Protocol_m_json_gameinfo::SubscribeResponded([self](bool reloaded) {
        if (auto* b = self.Get()) b->OnGameInfoLoaded(reloaded);
    });
    auto redraw = [self] {
        if (auto* b = self.Get()) b->SetBadgeCount();
    };
    sendSub_ = Network::Protocol_m_json_gift_send::RequestedEvent.Subscribe(redraw);
    getSub_ = Network::Protocol_m_json_gift_get::RequestedEvent.Subscribe(redraw);
    // Catches up with whatever changed while the badge was disabled and heard no events.
    SetBadgeCount();
}

// OnEnable subscribes afresh each time, so leaving one of these out would add a second handler on
// the next enable.
void MessageButtonBadge::OnDisable() {
    Network::Protocol_m_json_gameinfo::UnsubscribeResponded(infoSub_);
    Network::Protocol_m_json_gift_send::RequestedEvent.Unsubscribe(sendSub_);
    Network::Protocol_m_json_gift_get::RequestedEvent.Unsubscribe(getSub_);
}

MessageButtonBadge* MessageButtonBadge::AddTo(engine::GameObject& button) {
    auto* badgeObject = button.CreateChild("Badge");
    badgeObject->SetLocalPosition({0.32f, 0.32f, -0.05f});
    auto* back = badgeObject->AddComponent<engine::SpriteRenderer>(engine::Sprites::Get("UI_Button_Round_Red"));
    back->SetSortingOrder(60);
    badgeObject->SetLocalScale({0.4f, 0.4f, 1.0f});
    auto text = [&](const char* name, int size) {
        auto* object = badgeObject->CreateChild(name);
        object->SetLocalPosition({0.0f, 0.0f, -0.01f});
        auto* label = object->AddComponent<engine::Label>("0");
        label->SetFontSize(size);
        label->SetSortingOrder(61);
        return label;
    };
    auto* one = text("_badgeTextN", 60);
    auto* two = text("_badgeTextNN", 48);
    // Enabled last: it subscribes and draws once its texts exist.
    button.SetActive(false);
    auto* badge = button.AddComponent<MessageButtonBadge>();
    badge->_badgeObject = engine::ObjectRef(badgeObject);
    badge->_badgeTextN = engine::WeakRef<engine::Label>(one);
    badge->_badgeTextNN = engine::WeakRef<engine::Label>(two);
    // The button ends up active even if it was inactive when passed in.
    button.SetActive(true);
    return badge;
}

// ---- CallInviteCommand -----------------------------------------------------------

void CallInviteCommand::Execute() {
    auto popups = SocialParts::Popups();
    if (!popups) return;
    // The connection is checked before the permission, so an offline player gets ConnectLost with
    // or without it.
    if (!SocialParts::IsOnline()) {
        popups->TurnOn(PopupType::ConnectLost);
        return;
    }
    if (SocialParts::HasFriendsPermission()) {
        popups->TurnOffAll(false);
        FBAppRequest::RequestInvite("Invite Frimpo2!", "Frimpo2 Invitation", nullptr);
        return;
    }
    popups->TurnOn(PopupType::Invite_Scrollable);
}

// ---- RefreshFriendsListCommand -------------------------------------------------

namespace {
// The manager is taken by value: the coroutine keeps its own shared_ptr, so it stays alive across
// the co_await.
engine::Routine RefreshRoutine(std::shared_ptr<FacebookManager> facebook) {
    if (auto popups = SocialParts::Popups()) popups->ShowLoadingPopup(LoadingType::None);
    GameStartDatas::isFirstLoading = true;
    if (!facebook || !facebook->IsPermission_Friends()) {
        Network::Protocol_m_json_gameinfo::Request("");
        co_return;
    }
    FacebookFriendsSource(facebook).RebuildFriends();
    // The routine resumes only when the picture save has finished, so the game-info request goes
    // out after it.
    co_await LocalDataManager::Save_FB_ALL_PICTURES();
    Network::Protocol_m_json_gameinfo::Request(facebook->GetFriendIdListByString());
}
}  // namespace

void RefreshFriendsListCommand::Execute() {
    const auto& parts = SocialParts::Active();
    // An unset isWorldMapScene counts as yes; only one that answers false stops the refresh.
    if (parts.isWorldMapScene && !parts.isWorldMapScene()) return;
    if (!engine::Engine::HasInstance()) return;
    engine::Engine::Instance().StartRoutine(RefreshRoutine(SocialParts::Facebook()));
}

void ShowLoginChoice(std::function<void()> onNo) {
    const auto& parts = SocialParts::Active();
    // Without the hook, onNo is dropped, not called.
    if (!parts.showLoginChoice) {
        Log::Warning("[Friends] the social login choice is not available");
        return;
    }
    parts.showLoginChoice(std::move(onNo));
}

}  // namespace FZ2::Social
