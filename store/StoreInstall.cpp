/*
 * Connects the store to the boot, the scenes and the network answers. Install declares registry
 * slots, binds ports and adds scene steps, whose lambdas run later. On GameStart the popup
 * templates are registered before the registry phase, and WireBoot fills StoreParts after it,
 * because it looks its managers up there. The world map and play steps then point the one shared
 * SceneTopBar at their own widgets. Login and protocol answers come in through the two effects
 * classes, which look up their targets at each call, so they follow whatever is live at that
 * moment.
 */
#include "store/StoreInstall.h"

#include <memory>
#include <utility>

#include "app/events/GameEventManager.h"
#include "app/popups/PopupConstants.h"
#include "app/popups/PopupManager.h"
#include "app/ports/AdService.h"
#include "app/ports/NeighbourServices.h"
#include "app/ports/ServicePort.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/scenes/Scenes.h"
#include "app/settings/PoolUtils.h"
#include "app/state/IRVManager.h"
#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"
#include "level/popups/InGame_PopupItem.h"
#include "map/events/Btn_DefaultEvent.h"
#include "map/events/EventButtons.h"
#include "map/events/EventParts.h"
#include "map/events/GamePromotionManager.h"
#include "map/events/PiggyBankManager.h"
#include "map/hud/BtnsSetter.h"
#include "map/hud/TextPrinterForWorldMap.h"
#include "map/hud/WorldMapEffectManager.h"
#include "net/login/LoginEffects.h"
#include "net/login/Protocol_m_json_gameinfo.h"
#include "net/protocol/ProtocolCommon.h"
#include "platform/Platform.h"
#include "platform/store/DesktopStorePurchasing.h"
#include "store/economy/OfferPopups.h"
#include "store/economy/Popup_Honey_Store.h"
#include "store/economy/Popup_Life_Store.h"
#include "store/economy/Popup_TokenExchangeStore.h"
#include "store/economy/TokenShopInfoManager.h"
#include "store/purchase/IAPManager.h"
#include "store/purchase/PurchaseConfirmationWindow.h"

namespace FZ2::StoreInstall {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace {

// The current scene's top bar: the world map's printer, or the play
// scene's item popup, with the effect manager of the same scene.
class SceneTopBar : public IStoreTopBar {
public:
    // These references are weak because the bar outlives the scenes. The scene steps in Install
    // set the ones their scene has and reset the printer, button setter or item popup of the other
    // scene.
    std::weak_ptr<TextPrinterForWorldMap> worldMap;
    std::weak_ptr<InGame_PopupItem> play;
    std::weak_ptr<WorldMapEffectManager> effects;
    std::weak_ptr<BtnsSetter> buttons;  // the world map's starter-pack button

    // Tries both scenes' widgets and skips whichever reference is empty, so callers need not know
    // which scene is running.
    void Reprint() override {
        if (auto printer = worldMap.lock()) printer->Reset();
        if (auto item = play.lock()) item->SetTopUIText();
        RefreshButtons();
    }
    void RefreshButtons() {
        if (auto setter = buttons.lock()) setter->UpdateStarterPack();
    }
    void FlyIcons(engine::Vec3 from, Icon icon, int count, std::function<void()> done) override {
        // Without an effect manager there is no flight to wait for, so done runs at once; a caller
        // that continues in done would otherwise never go on.
        auto manager = effects.lock();
        if (!manager) {
            if (done) done();
            return;
        }
        // The icon is converted by its number, so IStoreTopBar::Icon and
        // WorldMapEffectManager::EffectType must keep matching values. Reordering one of them
        // alone would make the wrong picture fly.
        manager->CreateUIEffect(from, static_cast<WorldMapEffectManager::EffectType>(static_cast<int>(icon)), count,
                                std::move(done));
    }
};

// Created on first use and kept for the whole run, so StoreParts, the network effects and the
// scene steps all work on the same object.
std::shared_ptr<SceneTopBar>& TopBar() {
    static auto bar = std::make_shared<SceneTopBar>();
    return bar;
}

// The game tables and the game info, as the store hears them.
class StoreLoginEffects : public Network::ILoginEffects {
public:
    void InitPurchase(const Json& honeyRows) override {
        // Rows that arrive while no purchase manager is live are dropped here. The login
        // subscriber in WireBoot makes up for it by loading the saved rows when no products are
        // registered.
        if (auto iap = StoreParts::Active().iap.lock()) iap->InitPurchase(honeyRows);
    }
    void InitTokenShopInfo(const Json& tokenShop) override {
        GameDataManager::TokenShopInfo()->InitTokenShopInfo(JSON_GameInfo_Token_Shop::Read(tokenShop));
    }
};

// The answers that reach the store's screens.
class StoreProtocolEffects : public Network::IProtocolEffects {
public:
    void RefreshTopBar() override { TopBar()->Reprint(); }
    // A level report's answer carries the server's count of piggy points.
    void SetPiggyBankPoints(int32_t points) override {
        // The manager is looked up through the registry on each answer, so a report that arrives
        // without piggy-bank data changes nothing.
        if (auto data = Voxtel::Manager::Get<Events::PiggyBankDataManager>()) data->SetServerPoints(points);
    }
    void DailyBonusOpened() override {
        auto popups = StoreParts::Active().popups.lock();
        if (!popups) return;
        // This is the second half of Popup_DailyBonus::OnClickOpen, which sends the request and
        // leaves the popup waiting. When no such popup is found, the answer has no effect on the
        // screen.
        if (auto* bonus = popups->GetPopup<Popup_DailyBonus>(PopupType::DailyBonus)) bonus->OnClickOpen_After();
    }
};

// The piggy bank's jar bought through the store's purchases.
class PiggyBankStorePurchase : public Events::IPiggyBankPurchase {
public:
    void BuyProduct(const std::string& productId, std::function<void(bool verified)> done) override {
        auto iap = StoreParts::Active().iap.lock();
        // The adapter is bound in Install, before WireBoot has filled StoreParts, so a purchase
        // can be asked for too early. The caller still gets its answer, as false.
        if (!iap) {
            Log::Warning("[Store] The piggy bank asked for a purchase before the store was built; nothing is bought.");
            if (done) done(false);
            return;
        }
        // Both callbacks share one holder, and whichever runs first takes the function out of it.
        // If a failure is reported and a verification follows, done hears false once and the
        // second call finds an empty holder. An empty done is skipped by the same test.
        auto once = std::make_shared<std::function<void(bool)>>(std::move(done));
        iap->BuyProduct(
            productId,
            [once](bool verified) {
                if (auto call = std::exchange(*once, nullptr)) call(verified);
            },
            [once](platform::PurchaseFailureReason) {
                if (auto call = std::exchange(*once, nullptr)) call(false);
            });
    }
};

// The saved honey price rows as the game-table answer carries them.
nlohmann::ordered_json SavedHoneyRows() {
    // Starts as an empty array, so a missing table or list still gives valid input for
    // InitPurchase. A row with HId 3 and no product id becomes {"hid": "3", "product_id": ""}; the
    // number is written as text.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    if (auto table = LocalDataManager::LoadHoneyPriceData(); table && table->List)
        for (const auto& row : *table->List)
            if (row) rows.push_back({{"hid", std::to_string(row->HId)}, {"product_id", row->ProductId.value_or("")}});
    return rows;
}

void WireBoot() {
    using Voxtel::Manager;
    // All parts are filled before the provider and the purchase manager are wired below, since
    // both receive this object in Wire.
    StoreParts& parts = StoreParts::Active();
    parts.popups = Manager::Get<PopupManager>();
    parts.connectivity = Manager::Get<IRVManager>();
    parts.iap = Manager::Get<IAP::IAPManager>();
    parts.tokenShop = GameDataManager::TokenShopInfo();
    parts.store = platform::Platform::Get().store;
    parts.topBar = TopBar();
    parts.social = Ports::Port<Ports::ISocialAccount>::Get();
    parts.events = Manager::Get<Voxtel::GameEvent::IGameEventManager>();
    parts.ads = Ports::Port<Ports::IAdService>::Get();
    parts.offers = Ports::Port<Ports::IAdOffers>::Get();
    parts.appEvents = Manager::Get<IFacebookAppEventManager>();
    parts.promotion = Manager::Get<Events::GamePromotionManager>();
    parts.piggyBank = Manager::Get<Events::PiggyBankManager>();
    parts.piggyData = Manager::Get<Events::PiggyBankDataManager>();

    // The purchase manager is required for the boot, while the provider and the consume manager
    // are optional here: they are tested for null before their own members are used.
    auto iap = StoreParts::Require(parts.iap, "the store's boot", "IAPManager");
    auto provider = Manager::Get<IAP::IAPPurchaseProvider>();
    auto consume = Manager::Get<IAP::PurchaseConsumeManager>();
    if (provider) provider->Wire(parts);
    iap->Wire(parts, provider, consume);

    // Only the desktop store takes a confirmation window, so on another store the cast gives null
    // and this step is skipped. The static keeps the window alive after WireBoot returns, and a
    // later boot replaces it.
    if (auto desktop = std::dynamic_pointer_cast<platform::DesktopStorePurchasing>(parts.store.lock())) {
        static std::shared_ptr<IAP::PurchaseConfirmationWindow> window;
        window = std::make_shared<IAP::PurchaseConfirmationWindow>(parts.popups);
        desktop->SetConfirmation(window);
    }
    // The world map's starter-pack button follows every purchase and every
    // confirmation.
    iap->OnPurchased.Subscribe([] { TopBar()->RefreshButtons(); });
    if (consume) consume->OnItemConsumed.Subscribe([] { TopBar()->RefreshButtons(); });
    // After each login's game info: the products are registered (from the
    // saved tables when this run downloaded none), and what an earlier run
    // left unconfirmed is sent again.
    std::weak_ptr<IAP::IAPManager> weak = iap;
    // The handler holds the manager weakly, so this subscription neither keeps it alive nor
    // touches it after it is gone. Products are registered before ResendOutstanding runs, so that
    // the resend finds them in place.
    Network::Protocol_m_json_gameinfo::SubscribeResponded([weak](bool) {
        auto live = weak.lock();
        if (!live) return;
        if (!live->ProductsRegistered()) live->InitPurchase(SavedHoneyRows());
        live->ResendOutstanding();
    });
}

// The map's daily-spin button turns a wheel of its own (its icon) toward
// sector 0 as it opens the daily spin.
void WireDailySpinButton() {
    // Stays empty when the button or its "Icon" child is missing. The action below then still
    // opens the popup and only leaves the icon still.
    engine::WeakRef<SpinController> wheel;
    if (auto buttons = Voxtel::Manager::Get<BtnsSetter>()) {
        auto* anchor = buttons->_dailySpinBtn.Get();
        auto* icon = anchor ? anchor->GetGameObject()->FindInDescendants("Icon") : nullptr;
        if (icon) {
            auto* spin = icon->AddComponent<SpinController>();
            spin->wheel_Tr = engine::ObjectRef(icon);
            wheel = engine::WeakRef<SpinController>(spin);
        }
    }
    if (!wheel.Get()) Voxtel::Util::Log::Warning("[Store] the world map has no daily-spin button");
    // DailySpinAction is static and can outlive the map scene, hence the weak capture of the
    // wheel. Each world map build replaces the action with one for its own icon.
    BtnsSetter::DailySpinAction = [wheel] {
        if (auto popups = StoreParts::Active().popups.lock()) popups->TurnOn(PopupType::DailySpin);
        if (auto* spin = wheel.Get()) spin->StartSpin(0);
    };
}

// The sale's purchase turns the world map's promotion button off when its
// effect ends; the button stands beside the map's side buttons.
void WirePromotionButton() {
    engine::WeakRef<Events::Btn_DefaultEvent> button;
    if (auto buttons = Voxtel::Manager::Get<BtnsSetter>())
        if (auto* events = buttons->GetGameObject()->GetComponent<Events::EventButtons>()) button = events->defaultEvent;
    if (!button.Get()) Voxtel::Util::Log::Warning("[Store] the world map has no promotion button");
    // Stored even when empty, so a reference from an earlier map does not stay behind.
    StoreParts::Active().promotionButton = button;
}

}  // namespace

void RegisterTemplates() {
    // Registers builder functions only; no popup is built here. The sale popup alone goes to the
    // event pool, the others to the general pool.
    engine::Pool& pool = PoolUtils::GetGeneralPool();
    pool.RegisterTemplate(PopupConstants::HoneyStore, [](engine::GameObject& root) { Popup_Honey_Store::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::LifeStore, [](engine::GameObject& root) { Popup_Life_Store::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::AdLifeResult, [](engine::GameObject& root) { Popup_LifeAds::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::TokenExchangeStore,
                          [](engine::GameObject& root) { Popup_TokenExchangeStore::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::StarterPack, [](engine::GameObject& root) { Popup_StarterPack::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::DailyBonus, [](engine::GameObject& root) { Popup_DailyBonus::BuildTemplate(root); });
    pool.RegisterTemplate(PopupConstants::DailySpin, [](engine::GameObject& root) { Popup_DailySpin::BuildTemplate(root); });
    PoolUtils::GetEventPool().RegisterTemplate(PopupConstants::PromotionSale,
                                              [](engine::GameObject& root) { Popup_DefaultEvent::BuildTemplate(root); });
}

void Install() {
    using Root = ::PersistentManagerSystemComponent;
    // One slot registers three components, so the login and protocol effects come into the
    // registry together with the purchase manager.
    Root::Declarations::Set(Root::Slot::IAPManager, [](Root& c) {
        c.Register<IAP::IAPManager>();
        c.Register<StoreLoginEffects, Network::ILoginEffects>();
        c.Register<StoreProtocolEffects, Network::IProtocolEffects>();
    });
    Root::Declarations::Set(Root::Slot::IAPPurchaseProvider, [](Root& c) { c.Register<IAP::IAPPurchaseProvider>(); });
    Root::Declarations::Set(Root::Slot::PurchaseConsumeManager,
                            [](Root& c) { c.Register<IAP::PurchaseConsumeManager>(); });
    Ports::Port<Ports::IStorePurchasing>::BindRegistry<IAP::IAPManager>();
    // The static keeps the adapter alive for the whole run. It holds no manager itself, which is
    // why it can be bound this early.
    static auto piggyPurchase = std::make_shared<PiggyBankStorePurchase>();
    Ports::Port<Events::IPiggyBankPurchase>::BindInstance(piggyPurchase);

    using Game::SceneBuilder;
    using Game::SceneType;
    SceneBuilder::AddStep(SceneType::GameStart, SceneBuilder::Phase::BeforeRegistry,
                          [](Game::SceneBuildContext&) { RegisterTemplates(); });
    // Must come after the registry phase: WireBoot reads its managers with Manager::Get and
    // requires the IAPManager.
    SceneBuilder::AddStep(SceneType::GameStart, SceneBuilder::Phase::AfterRegistry,
                          [](Game::SceneBuildContext&) { WireBoot(); });
    // The top bar's references are set before the two button steps. Resetting play keeps Reprint
    // from writing to the item popup of a level that was just left.
    SceneBuilder::AddStep(SceneType::WorldMap, SceneBuilder::Phase::AfterRegistry, [](Game::SceneBuildContext&) {
        TopBar()->worldMap = Voxtel::Manager::Get<TextPrinterForWorldMap>();
        TopBar()->buttons = Voxtel::Manager::Get<BtnsSetter>();
        TopBar()->play.reset();
        TopBar()->effects = Voxtel::Manager::Get<WorldMapEffectManager>();
        WireDailySpinButton();
        WirePromotionButton();
    });
    // The reverse of the map step: the map's printer, button setter and promotion button are
    // cleared, so a purchase made during a level refreshes only the item popup's texts.
    SceneBuilder::AddStep(SceneType::GamePlay, SceneBuilder::Phase::AfterRegistry, [](Game::SceneBuildContext&) {
        TopBar()->worldMap.reset();
        TopBar()->buttons.reset();
        StoreParts::Active().promotionButton = {};
        TopBar()->play = Voxtel::Manager::Get<InGame_PopupItem>();
        TopBar()->effects = Voxtel::Manager::Get<WorldMapEffectManager>();
    });
}

}  // namespace FZ2::StoreInstall
