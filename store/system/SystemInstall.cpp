/*
 * Connects the system popups to the rest of the game in two stages. Install runs first and only
 * declares: it records which managers to register, binds the start-up board and adds two steps to
 * the building of the GameStart scene. During that build the popup templates are registered before
 * the registry phase, and WireBoot runs after it, when the managers can be looked up and placed in
 * SystemParts. One support SDK object, held in a function-local static, is shared by the customer
 * service manager and the on-screen support window.
 */
#include "store/system/SystemInstall.h"

#include <SDL.h>

#include <memory>

#include "app/events/GameEventManager.h"
#include "app/popups/PopupConstants.h"
#include "app/popups/PopupManager.h"
#include "app/ports/CrossPromotionList.h"
#include "app/ports/NeighbourServices.h"
#include "app/ports/StartUpNoticeBoard.h"
#include "app/registry/Manager.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/Scenes.h"
#include "app/settings/BuildSet.h"
#include "app/settings/PoolUtils.h"
#include "app/settings/StaticSet.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/state/IRVManager.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/http/HttpSystem.h"
#include "net/account/AppleLoginMgr.h"
#include "net/account/AuthManager.h"
#include "net/login/LoginEffects.h"
#include "store/system/CustomerService.h"
#include "store/system/DeleteAccountPopups.h"
#include "store/system/NoticeManager.h"
#include "store/system/PopUp_Commingsoon.h"
#include "store/system/Popup_CrossPromotion.h"
#include "store/system/Popup_Notice.h"
#include "store/system/Popup_RateMe.h"
#include "store/system/Popup_Settings.h"
#include "store/system/SupportScreenWindow.h"
#include "store/system/SystemParts.h"

namespace FZ2::SystemPopups::SystemInstall {

using Tarnwick::LocalData::LocalDataManager;

namespace {

// The game-info answer's notices reach the notice manager.
class NoticeListSink : public Network::INoticeList {
public:
    void SetNoticeItemList(const Json& list) override {
        // The manager is looked up for each list, so the sink holds no reference to it; with no
        // manager the list is dropped.
        if (auto notices = SystemParts::Use(SystemParts::Active().notices, "the notice list", "NoticeManager"))
            notices->SetNoticeItemList(list);
    }
};

class StartUpNoticeBoard : public Ports::IStartUpNoticeBoard {
public:
    bool TakeStartUpTurn() override {
        auto notices = SystemParts::Active().notices.lock();
        // A refusal changes nothing, so a call made before the list has arrived returns false and
        // a later one can still succeed.
        if (!notices || notices->IsOpened || !notices->NoticeItemList || notices->IsDontShowNoticeTodayChecked()) return false;
        // Taking the turn marks the board as opened, so the next call is refused for as long as
        // the mark stays set.
        notices->IsOpened = true;
        return true;
    }
};

// Created at the first call and kept until the program ends. The others here are handed weak
// pointers, so this static is what keeps the SDK alive.
std::shared_ptr<platform::DesktopSupportSdk>& SupportSdk() {
    static auto sdk = std::make_shared<platform::DesktopSupportSdk>();
    return sdk;
}

// Every entry is a function and not a value, so the user id and login state are read when support
// asks for them. Values taken while the manager is being registered could be from before the
// player has logged in.
CS::SupportIdentity Identity() {
    CS::SupportIdentity identity;
    identity.userId = [] {
        auto user = LocalDataManager::Load_USER_INFO();
        return user && user->uid ? *user->uid : std::string();
    };
    identity.deviceId = [] { return LocalDataManager::GetDeviceId(); };
    identity.osDescription = [] { return std::string(SDL_GetPlatform()); };
    identity.appVersion = [] { return StaticSet::AppVer; };
    identity.appleLogin = [] {
        auto auth = SystemParts::Active().auth.lock();
        auto apple = auth ? auth->Apple() : nullptr;
        return apple && apple->IsLogin();
    };
    identity.socialLogin = [] {
        auto auth = SystemParts::Active().auth.lock();
        auto fb = auth ? auth->Facebook() : nullptr;
        return fb && fb->IsLogin();
    };
    return identity;
}

// Must run after the registry phase, because it copies the managers that exist at this moment into
// SystemParts; one registered later would not be picked up.
void WireBoot() {
    using Voxtel::Manager;
    SystemParts& parts = SystemParts::Active();
    parts.popups = Manager::Get<PopupManager>();
    parts.connectivity = Manager::Get<IRVManager>();
    parts.auth = Network::AuthManager::Current();
    parts.notices = Manager::Get<NoticeManager>();
    parts.support = Manager::Get<CS::ICustomerServiceManager>();
    parts.scenes = Manager::Get<Game::SceneManager>();
    parts.events = Manager::Get<Voxtel::GameEvent::IGameEventManager>();
    parts.banner = Ports::Port<Ports::IBannerAds>::Get();
    parts.promotion = Ports::Port<Ports::ICrossPromotionList>::Get();
    // SDL reports success as 0, so the comparison turns it into true for the callers. The
    // clipboard function below works the same way.
    parts.openUrl = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    parts.copyText = [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; };

    constexpr const char* kWho = "the system popups";
    auto popups = SystemParts::Require(parts.popups, kWho, "PopupManager");
    auto notices = SystemParts::Require(parts.notices, kWho, "NoticeManager");
    SystemParts::Require(parts.support, kWho, "customer support");
    SystemParts::Require(parts.scenes, kWho, "SceneManager");
    // These two may be absent: the warning names what will not work, and the boot goes on.
    if (!parts.auth.lock()) SystemParts::WarnMissing(kWho, "AuthManager (the login buttons and deletion roads do nothing)");
    if (!parts.promotion.lock()) SystemParts::WarnMissing(kWho, "cross-promotion list (the promotion popup shows no game)");

    // The stored music and sound switches take effect from the start of the
    // run (the boot scene has no sound-board object that would load them).
    AudioPlay_Manager::Force_Start();

    // Stays empty when there is no engine or no HTTP system, and is handed to the notice manager
    // in that state too.
    std::weak_ptr<engine::HttpClient> http;
    if (engine::Engine::HasInstance())
        if (auto* system = engine::Engine::Instance().GetSystem<engine::HttpSystem>()) http = system->ClientPtr();
    notices->SetHttp(http, BuildSet::ServerCAFile);

    // Static, so that the window outlives this call. If the wiring runs again, the assignment
    // below lets go of the old window, whose destructor removes its page.
    static std::shared_ptr<SupportScreenWindow> window;
    // The window's callbacks hold weak pointers, so the window does not keep the popup manager or
    // the SDK alive, and a press after either has gone does nothing.
    std::weak_ptr<PopupManager> weakPopups = popups;
    std::weak_ptr<platform::DesktopSupportSdk> weakSdk = SupportSdk();
    window = std::make_shared<SupportScreenWindow>(
        [weakPopups]() -> engine::GameObject* {
            auto live = weakPopups.lock();
            return live ? live->LayerObject() : nullptr;
        },
        [weakSdk] {
            if (auto sdk = weakSdk.lock()) sdk->Close();
        });
    SupportSdk()->SetWindow(window);
}

}  // namespace

// Stores a builder under each popup's name without building anything here. A new popup of this
// group needs its own entry, or the pool has no builder of ours for its name.
void RegisterTemplates() {
    engine::Pool& pool = PoolUtils::GetGeneralPool();
    pool.RegisterTemplate(PopupConstants::Notice, [](engine::GameObject& root) { Popup_Notice::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::Settings, [](engine::GameObject& root) { Popup_Settings::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::ComingSoon_Stage,
                          [](engine::GameObject& root) { PopUp_Commingsoon::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::CrossPromotion,
                          [](engine::GameObject& root) { Popup_CrossPromotion::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::RateMe, [](engine::GameObject& root) { Popup_RateMe::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::DeleteAccountWant,
                          [](engine::GameObject& root) { PopupDeleteAccountWant::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::DeleteAccountConfirm,
                          [](engine::GameObject& root) { PopupDeleteAccountConfirm::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::DeleteAccountLeft,
                          [](engine::GameObject& root) { PopupDeleteAccountLeft::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::DeleteAccountComplete,
                          [](engine::GameObject& root) { PopupDeleteAccountComplete::BuildTemplate(root); });
}

// Has to be called before the GameStart scene is built, since the declarations and steps made here
// are used during that build.
void Install() {
    using Root = ::PersistentManagerSystemComponent;
    Root::Declarations::Set(Root::Slot::NoticeManager, [](Root& c) {
        c.Register<NoticeManager>();
        // Registered under its interface, so the side that delivers the notices needs to know only
        // INoticeList.
        c.Register<NoticeListSink, Network::INoticeList>();
    });
    Root::Declarations::Set(Root::Slot::ZendeskCustomerServiceManager, [](Root& c) {
        // The SDK and the identity are made when this declaration runs, not when Install does.
        c.Register<CS::ZendeskCustomerServiceManager, CS::ICustomerServiceManager>(
            std::weak_ptr<platform::ISupportSdk>(SupportSdk()), Identity());
    });
    // The static holds the board for the whole run, whatever kind of reference the port keeps.
    static auto board = std::make_shared<StartUpNoticeBoard>();
    Ports::Port<Ports::IStartUpNoticeBoard>::BindInstance(board);

    using Game::SceneBuilder;
    using Game::SceneType;
    // The templates come before the registry phase, so they are in the pool by the time a manager
    // could ask for a popup.
    SceneBuilder::AddStep(SceneType::GameStart, SceneBuilder::Phase::BeforeRegistry,
                          [](Game::SceneBuildContext&) { RegisterTemplates(); });
    SceneBuilder::AddStep(SceneType::GameStart, SceneBuilder::Phase::AfterRegistry,
                          [](Game::SceneBuildContext&) { WireBoot(); });
}

}  // namespace FZ2::SystemPopups::SystemInstall
