/*
 * Lays out the world map's side buttons, decides which of them show, and turns taps into popup
 * requests. Force_Start does the whole layout and then calls the two Update methods, which can
 * also run alone when the promotion or the starter pack state changes. The popup manager, network
 * state, promotion and event bus come from MapParts::Active() as weak references locked at each
 * use, so a tap without a popup manager opens nothing. The tap handlers are static and read the
 * stored profile and GameStartDatas, not the component.
 */
#include "map/hud/BtnsSetter.h"

#include "app/events/CrossPromotionEvents.h"
#include "app/events/GameEventManager.h"
#include "app/popups/PopupManager.h"
#include "app/ports/CrossPromotionList.h"
#include "app/popups/PopupType.h"
#include "map/MapParts.h"
#include "app/settings/GameStartDatas.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/state/IRVManager.h"
#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"
#include "map/flow/LevelStartPopupPayload.h"
#include "map/rules/GameUtilsForWorldMap.h"
#include "engine/render/Sprite.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace {

std::shared_ptr<PopupManager> Popups() { return MapParts::Active().popups.Lock(); }

void Open(PopupType type) {
    if (auto popups = Popups()) popups->TurnOn(type);
}

// A missing reachability service counts as offline.
bool IsOnline() {
    auto network = MapParts::Active().reachability.Lock();
    return network && network->IsOnline();
}

// Without a profile this is 0, below both limits used here (14 and 20), so the friends and starter
// pack buttons stay hidden.
int32_t Gid() {
    auto user = LocalDataManager::Load_USER_INFO();
    return user ? user->gid : 0;
}

}  // namespace

// Offsets are measured from the corner, so the upper corners take a negative y and the lower one a
// positive y. Apply comes last because it works with the values set before it.
void BtnsSetter::Place(engine::CameraAnchor* anchor, engine::AnchorPoint corner, engine::Vec2 offset) {
    if (!anchor) return;
    anchor->SetCamera(engine::Camera::Main());
    anchor->SetAnchor(corner);
    anchor->SetOffset(offset);
    anchor->Apply();
}

void BtnsSetter::Force_Start() {
    Place(_messageButton.Get(), engine::AnchorPoint::UpperLeft, {80, -180});
    Place(_inviteButton.Get(), engine::AnchorPoint::UpperLeft, {80, -320});
    Place(_friendsBtn.Get(), engine::AnchorPoint::UpperLeft, {73, -464});
    Place(starterPackBtn.Get(), engine::AnchorPoint::LowerRight, {-65, 230});
    if (auto* friends = _friendsBtn.Get()) friends->GetGameObject()->SetActive(Gid() > 14);
    if (auto* text = _quickStartLevel.Get()) text->SetText(QuickStartText());
    UpdateCrossPromotion();
    UpdateStarterPack();
}

void BtnsSetter::UpdateCrossPromotion() {
    engine::CameraAnchor* anchor = _crossPromotionBtn.Get();
    if (!anchor) return;
    engine::GameObject* button = anchor->GetGameObject();
    auto promotion = MapParts::Active().promotion.Lock();
    if (!IsOnline() || !promotion || !promotion->IsCrossPromotionSuccess()) {
        button->SetActive(false);
        return;
    }
    button->SetActive(true);
    // Below the quick-start button of the same corner.
    Place(anchor, engine::AnchorPoint::UpperRight, {-65, -215});
    // Without a small icon the button still shows and keeps the sprite it had.
    if (auto icon = promotion->SmallIcon())
        if (auto* image = _crossPromotionImage.Get())
            image->SetSprite(std::make_shared<engine::Sprite>("CrossPromotion_Icon", icon, engine::Vec2{0.5f, 0.5f}));
}

// Both conditions must hold: gid 20 hides the button, gid 21 shows it, and then only while the
// stored pack mark is "0".
void BtnsSetter::UpdateStarterPack() {
    // Paid players (known to the ad services, not built yet) never see it.
    const bool show = Gid() > 20 && LocalDataManager::Load_USER_PACK_CHK() == "0";
    if (auto* pack = starterPackBtn.Get()) pack->GetGameObject()->SetActive(show);
}

// Falls back to 1 rather than to the 0 of Gid(), matching the level OnQuickStart uses without a
// profile.
std::string BtnsSetter::QuickStartText() {
    auto user = LocalDataManager::Load_USER_INFO();
    return "Level " + std::to_string(user ? user->gid : 1);
}

void BtnsSetter::OnHeartAdd() {
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    Open(PopupType::LifeStore);
}

void BtnsSetter::OnHoneyAdd() {
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    Open(PopupType::HoneyStore);
}

void BtnsSetter::OnTokenAdd() {
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    Open(IsOnline() ? PopupType::HoneyStore : PopupType::ConnectLost);
}

void BtnsSetter::OnOption() {
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    Open(PopupType::Settings);
}

void BtnsSetter::OnStarterPack() {
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    Open(PopupType::StarterPack);
}

void BtnsSetter::OnFriends() {
    if (GameStartDatas::isPlayerPictureMoving) return;
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    Open(PopupType::FrimpoFriends);
}

void BtnsSetter::OnInvite() {
    // A wired action takes over completely: the picture check and the sound below do not run for
    // it, so it has to bring its own.
    if (InviteAction) {
        InviteAction();
        return;
    }
    Log::Warning("[WorldMap] the friends layer is not wired; the invite popup opens");
    if (GameStartDatas::isPlayerPictureMoving) return;
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    Open(PopupType::Invite_Scrollable);
}

void BtnsSetter::OnMessage() {
    if (MessageAction) {
        MessageAction();
        return;
    }
    Log::Warning("[WorldMap] the friends layer is not wired; the invite popup opens");
    if (GameStartDatas::isPlayerPictureMoving) return;
    if (!IsOnline()) {
        Open(PopupType::ConnectLost);
        return;
    }
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    // The message centre needs a social login with the friends permission;
    // without one the invite list opens.
    Open(PopupType::Invite_Scrollable);
}

void BtnsSetter::OnCrossPromotion() {
    auto promotion = MapParts::Active().promotion.Lock();
    // Checked again at the tap, because the promotion may have changed since UpdateCrossPromotion
    // showed the button.
    if (!promotion || !promotion->IsCrossPromotionSuccess()) return;
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    // Offline ends here, before the event and SendLod_View, so neither goes out for a promotion
    // that does not open.
    if (!IsOnline()) {
        Open(PopupType::ConnectLost);
        return;
    }
    if (auto bus = MapParts::Active().events.Lock())
        bus->Fire<GameEvent::IAnalyticsEvent>(GameEvent::CrossPromotionImpressionEvent("WorldMap", promotion->TargetStoreId()));
    promotion->SendLod_View();
    Open(PopupType::CrossPromotion);
}

void BtnsSetter::OnQuickStart() {
    if (GameStartDatas::isPlayerPictureMoving) return;
    if (GameUtilsForWorldMap::CheckIsOnGate()) {
        Open(PopupType::Unlock);
        return;
    }
    auto user = LocalDataManager::Load_USER_INFO();
    const int32_t level = user ? user->gid : 1;
    auto table = LocalDataManager::Load_SPEC_GAME_MAP_M();
    // A missing table or dictionary counts as known, so only a loaded table that lacks the level
    // leads to CommingSoon_Stage. If the table ends at 300, gid 301 does.
    const bool known = !table || !table->SPEC_GAME_MAP_M_Dic || table->SPEC_GAME_MAP_M_Dic->ContainsKey(level);
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    if (!known) {
        Open(PopupType::CommingSoon_Stage);
        return;
    }
    // Set before the popup opens, so code that runs on opening already finds the same level here
    // as in the payload.
    GameStartDatas::readyToPlayLevel = level;
    if (auto popups = Popups()) popups->TurnOn(PopupType::LevelStart, LevelStartPopupPayload(level));
}

}  // namespace FZ2
