/*
 * Connects the friend popups to the rest of the game. Install adds steps to the scene builder: at
 * game start the popup templates are registered and the shared SocialParts are wired, and on the
 * world map the buttons get their actions. The map step extends the parts wired at game start, so
 * it has to run after them. Callbacks that may outlive a scene or manager hold weak references and
 * do nothing, or report false, once their target is gone.
 */
#include "store/social/SocialInstall.h"

#include "app/popups/PopupConstants.h"
#include "app/popups/PopupManager.h"
#include "app/ports/AdService.h"
#include "app/ports/NeighbourServices.h"
#include "app/ports/ServicePort.h"
#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/Scenes.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/PoolUtils.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/state/IRVManager.h"
#include "data/store/LocalDataManager.h"
#include "map/flow/GatePopups.h"
#include "map/flow/LevelFlowPorts.h"
#include "map/hud/BtnsSetter.h"
#include "map/hud/WorldMapEffectManager.h"
#include "net/social/FacebookManager.h"
#include "store/social/FBAppRequest.h"
#include "store/social/FriendCommands.h"
#include "store/social/Popup_AskForLives_Scrollable.h"
#include "store/social/Popup_Invite_Scrollable.h"
#include "store/social/Popup_MessageCenter_Scrollable.h"
#include "store/social/Popup_Rankbox_Scrollable.h"
#include "store/social/SocialKit.h"
#include "store/social/SocialParts.h"

namespace FZ2::Social::SocialInstall {

namespace {

// Lets code that knows just the IFriendsKeyRequest port send a key request; the call is passed on
// to FBAppRequest unchanged.
class FriendsKeyRequest : public IFriendsKeyRequest {
public:
    void RequestKey(const std::vector<std::string>& recipients, const std::string& title, const std::string& message,
                    std::function<void()> done) override {
        FBAppRequest::RequestKey(recipients, title, message, std::move(done));
    }
};

void WireParts() {
    SocialParts parts;
    parts.facebook = Voxtel::Manager::Get<FacebookManager>();
    parts.popups = Voxtel::Manager::Get<PopupManager>();
    std::weak_ptr<IRVManager> network = Voxtel::Manager::Get<IRVManager>();
    // Without a network manager isOnline is left as SocialParts has it by default. If the manager
    // goes away later, the callback reports offline.
    if (!network.expired())
        parts.isOnline = [network] {
            auto n = network.lock();
            return n && n->IsOnline();
        };
    std::weak_ptr<Game::SceneManager> scenes = Voxtel::Manager::Get<Game::SceneManager>();
    parts.isWorldMapScene = [scenes] {
        auto s = scenes.lock();
        return s && s->IsCurrentScene(Game::SceneType::WorldMap);
    };
    // The ad and login ports are looked up on each call, not captured here, so one that is bound
    // or replaced after this step is still found.
    parts.showBannerIfEnabled = [] {
        auto banner = Ports::Port<Ports::IBannerAds>::Get();
        if (banner && banner->IsEnableBannerAd()) banner->ShowBannerAd();
    };
    parts.closeBanner = [] {
        if (auto ads = Ports::Port<Ports::IAdService>::Get()) ads->CloseBanner();
    };
    parts.showLoginChoice = [](std::function<void()> onNo) {
        // Without a login port nothing opens, and onNo is not called either.
        if (auto auth = Ports::Port<Ports::IAuthLogin>::Get()) auth->ShowFBLoginPopup(std::move(onNo));
    };
    SocialParts::Wire(std::move(parts));
}

// The message answer reaches the message centre only while it is open.
void MessagesToTheCentre(const std::vector<Network::JSON_Message_Msg>& messages) {
    auto popups = SocialParts::Popups();
    // An answer that comes while the centre is closed is dropped here, not kept for the next
    // opening.
    if (!popups || !popups->IsPopupOpened(PopupType::MessageCenter_Scrollable)) return;
    if (auto* centre = popups->GetPopup<Popup_MessageCenter_Scrollable>(PopupType::MessageCenter_Scrollable))
        centre->SetPopup(messages);
}

void OnMessageButton(engine::WeakRef<MessageButtonBadge> badge) {
    // Taps are ignored while the player's picture is moving on the map.
    if (GameStartDatas::isPlayerPictureMoving) return;
    auto popups = SocialParts::Popups();
    if (!popups) return;
    // Tested before the sound and the permission, so an offline player gets the connection popup
    // whatever else holds.
    if (!SocialParts::IsOnline()) {
        popups->TurnOn(PopupType::ConnectLost);
        return;
    }
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    // Without the friends permission the button opens the invite popup instead. The badge travels
    // in the payload so that the message centre can reach it.
    if (SocialParts::HasFriendsPermission())
        popups->TurnOn(PopupType::MessageCenter_Scrollable, MessageCenterPopupPayload(badge));
    else
        popups->TurnOn(PopupType::Invite_Scrollable);
}

// The map's ranking button: the friends' scores on the headmost level.
void OnRankingButton() {
    auto popups = SocialParts::Popups();
    if (!popups) return;
    // The popup is turned on first, because ShowLevel needs the instance that GetPopup returns.
    popups->TurnOn(PopupType::Rankbox_Scrollable_Vertical);
    auto user = Tarnwick::LocalData::LocalDataManager::Load_USER_INFO();
    // A stored gid of 37 opens level 37. With no user data, or a gid of 0 or less, the list falls
    // back to level 1.
    if (auto* list = popups->GetPopup<Popup_Rankbox_Scrollable_Vertical>(PopupType::Rankbox_Scrollable_Vertical))
        list->ShowLevel(user && user->gid > 0 ? user->gid : 1);
}

void WireWorldMap(Game::SceneBuildContext& context) {
    // A name that is missing gives null, and dynamic_cast keeps it null, so a map without these
    // parts leaves the badge or the effects empty.
    auto reference = [&](const char* name) -> engine::Component* {
        auto it = context.references.find(name);
        return it == context.references.end() ? nullptr : it->second.Get();
    };
    engine::WeakRef<MessageButtonBadge> badge;
    if (auto* buttons = dynamic_cast<BtnsSetter*>(reference("_btnsSetter"))) {
        if (auto* anchor = buttons->_messageButton.Get())
            badge = engine::WeakRef<MessageButtonBadge>(MessageButtonBadge::AddTo(*anchor->GetGameObject()));
    }
    // These actions are static and are set again each time the map is built, so they point to the
    // current map's badge, not to one from an earlier visit.
    BtnsSetter::MessageAction = [badge] { OnMessageButton(badge); };
    BtnsSetter::InviteAction = [] {
        if (GameStartDatas::isPlayerPictureMoving) return;
        CallInviteCommand().Execute();
    };
    BtnsSetter::RankingAction = OnRankingButton;
    Popup_Unlock::AskFriendsForTokens = AskFriendsForTokens;
    engine::WeakRef<WorldMapEffectManager> effects(dynamic_cast<WorldMapEffectManager*>(reference("_worldMapEffectManager")));
    // Starts from a copy of the active parts, because Wire takes a whole set. A fresh SocialParts
    // would lose the managers and callbacks that WireParts put in.
    SocialParts parts = SocialParts::Active();
    parts.flyEffect = [effects](engine::Vec3 from, int kind, int count) {
        // The kind is cast without a range test, so callers must pass a value of
        // WorldMapEffectManager::EffectType.
        if (auto* e = effects.Get()) e->CreateUIEffect(from, static_cast<WorldMapEffectManager::EffectType>(kind), count, {});
    };
    SocialParts::Wire(std::move(parts));
}

}  // namespace

// Returns true once the popup is open and its friend list has been filled. The popup manager, the
// saved friends and the permission are tested before anything opens, so on those failures the
// screen stays as it was and the caller can offer something else.
bool AskFriendsForTokens() {
    auto friends = Tarnwick::LocalData::LocalDataManager::Load_FB_FRIENDS();
    const bool any = friends && friends->FB_FRIENDS_Dic && !friends->FB_FRIENDS_Dic->Empty();
    auto popups = SocialParts::Popups();
    if (!popups || !any || !SocialParts::HasFriendsPermission()) return false;
    popups->TurnOn(PopupType::AskForTokens_Scrollable, {}, true);
    auto* ask = popups->GetPopup<Popup_AskForTokens_Scrollable>(PopupType::AskForTokens_Scrollable);
    if (!ask) return false;
    // The list is filled by this call after the popup is on; no payload is passed to TurnOn.
    ask->SetFriendList();
    return true;
}

// Gives the general pool one build function per popup, under the popup's constant name. A new
// popup of this module needs its entry here.
void RegisterTemplates() {
    SocialKit::RegisterTemplates();
    engine::Pool& pool = PoolUtils::GetGeneralPool();
    pool.RegisterTemplate(PopupConstants::AskForLivesScrollable,
                          [](engine::GameObject& root) { Popup_AskForLives_Scrollable::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::MessageCenterScrollable,
                          [](engine::GameObject& root) { Popup_MessageCenter_Scrollable::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::InviteScrollable,
                          [](engine::GameObject& root) { Popup_Invite_Scrollable::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::RankboxScrollable,
                          [](engine::GameObject& root) { Popup_Rankbox_Scrollable::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::RankboxScrollableVertical,
                          [](engine::GameObject& root) { Popup_Rankbox_Scrollable_Vertical::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::AskForTokensScrollable,
                          [](engine::GameObject& root) { Popup_AskForTokens_Scrollable::BuildTemplate(root); });
}

void Install() {
    using Game::SceneBuilder;
    // The order of the phases matters: templates go in before the registry step, while WireParts
    // runs after it because it fetches managers from the registry.
    SceneBuilder::AddStep(Game::SceneType::GameStart, SceneBuilder::Phase::BeforeRegistry,
                          [](Game::SceneBuildContext&) { RegisterTemplates(); });
    SceneBuilder::AddStep(Game::SceneType::GameStart, SceneBuilder::Phase::AfterRegistry,
                          [](Game::SceneBuildContext&) { WireParts(); });
    SceneBuilder::AddStep(Game::SceneType::WorldMap, SceneBuilder::Phase::AfterRegistry, WireWorldMap);
    Network::Protocol_m_json_message::OnMessages = MessagesToTheCentre;
    // Static, so the object lives on after Install returns, and a second call binds the same one
    // again.
    static auto keyRequest = std::make_shared<FriendsKeyRequest>();
    Ports::Port<IFriendsKeyRequest>::BindInstance(keyRequest);
}

}  // namespace FZ2::Social::SocialInstall
