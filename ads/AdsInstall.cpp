/*
 * Connects the ad classes to the game: it declares factories for the ad slots of the persistent
 * registry, binds ports to what those factories register, and adds build steps to the start and
 * play scenes. Install only declares things; the managers come into being when a slot's factory
 * runs, and three of them take a FromRegistry function they can call later for their
 * collaborators. Login answers then pass through AdsLoginEffects to the ad configuration, the
 * retry spin and the offers. The scene steps search the finished scene for its objects, attach ad
 * components to them, and log a warning and leave that part out when an object is absent. Install
 * therefore has to run before the registry is filled and before either scene is built.
 */
#include "ads/AdsInstall.h"

#include "ads/game/AdService.h"
#include "ads/game/AdsDataMgr.h"
#include "ads/game/AdsItem.h"
#include "ads/game/AdViews.h"
#include "ads/service/VCrossPromotionAdvertisementsService.h"
#include "ads/xpromo/core/CrossPromotionSettings.h"
#include "ads/xpromo/views/CrossPromotionUI.h"
#include "app/identity/UserInformation.h"
#include "ads/game/BannerLayout.h"
#include "ads/promotion/CrossPromotionManager.h"
#include "app/identity/DeviceUID.h"
#include "app/ports/CrossPromotionList.h"
#include "ads/game/offers/ADConditionManager.h"
#include "ads/game/offers/AdOfferPopups.h"
#include "app/settings/PoolUtils.h"
#include "ads/game/offers/RetrySpin.h"
#include "app/ports/NeighbourServices.h"
#include "app/popups/PopupManager.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/state/IRVManager.h"
#include "level/popups/InGame_PopupFailed.h"
#include "level/popups/InGame_PopupItem.h"
#include "app/events/GameEventManager.h"
#include "app/events/GameEvents.h"
#include "app/routines/CoroutineManager.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/scenes/Scenes.h"
#include "app/settings/BuildSet.h"
#include "board/core/GamePlayDatas.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/http/HttpSystem.h"
#include "net/login/LoginEffects.h"
#include "app/util/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitShape.h"
#include "engine/render/Label.h"
#include "level/layout/PlayLayout.h"
#include "level/main/GamePlay_Main.h"
#include "level/play/PlayLinks.h"
#include "level/services/PlayPopups.h"
#include "level/services/PlayServices.h"
#include "platform/Platform.h"

namespace FZ2::AdsInstall {

namespace {

// Gives the HTTP client of the engine's HttpSystem, adding that system on the first call; later
// callers find it already there and share it. Without an engine the result is null, so callers
// have to test it before use.
std::shared_ptr<engine::HttpClient> EngineHttp() {
    if (!engine::Engine::HasInstance()) return nullptr;
    auto& engine = engine::Engine::Instance();
    if (!engine.GetSystem<engine::HttpSystem>()) engine.AddSystem(std::make_shared<engine::HttpSystem>());
    return engine.GetSystem<engine::HttpSystem>()->ClientPtr();
}

// The house-ad SDK talks to its test server while the game is not on the
// live game server (a loopback address: the stand-in).
bool UsesLiveGameServer() {
    // A plain substring test. The leading "://" ties the match to the start of the host, so a
    // loopback name further along, say as a folder in the path, does not count. Any URL without
    // one of the two forms is taken as live.
    const std::string& url = BuildSet::ServerURL;
    return url.find("://127.0.0.1") == std::string::npos && url.find("://localhost") == std::string::npos;
}

Voxtel::CrossPromotion::Core::BuildPlatform CrossPromotionPlatform() {
    using Voxtel::CrossPromotion::Core::BuildPlatform;
    // The switch has no default, so a platform value outside these three cases falls through to
    // the Android return below it.
    switch (BuildSet::CurrentPlatformType) {
        case BuildSet::PlatformType::android: return BuildPlatform::Android;
        case BuildSet::PlatformType::amazon: return BuildPlatform::Amazon;
        case BuildSet::PlatformType::ios: return BuildPlatform::Ios;
    }
    return BuildPlatform::Android;
}

}  // namespace

// Collects what the ad pool manager works with. The lookups read the registry at the moment of the
// call, so it has to run after the slots that register these interfaces; that is why Install
// passes its address instead of calling it.
AdsParts PartsFromRegistry() {
    AdsParts parts;
    parts.mediation = platform::Platform::Get().mediation;
    // routines and bus have to be set before the block below, because the cross-promotion context
    // is built from these two fields.
    parts.routines = Voxtel::Manager::Get<Voxtel::Util::ICoroutineManager>();
    parts.bus = Voxtel::Manager::Get<Voxtel::GameEvent::IGameEventManager>();
    parts.rules = Voxtel::Manager::Get<Ports::IAdRules>();
    // The house-ad network: the publisher's cross-promotion SDK with its
    // views, over the engine's HTTP client.
    if (auto http = EngineHttp()) {
        namespace XP = Voxtel::CrossPromotion;
        XP::UI::RegisterTemplate();
        XP::Core::CrossPromotionEnvironment environment;
        environment.http = std::move(http);
        // One SDK object is shared by the advertisement service and the fallback events, so both
        // work on the same state. The environment is moved into it and must not be used
        // afterwards.
        auto sdk = std::make_shared<XP::Core::CrossPromotionSdk>(std::move(environment));
        const std::string key = XP::Core::CrossPromotionKey::GetAssetInstance()->GetKey(CrossPromotionPlatform());
        // The third argument is the test switch, hence the negation: a loopback game server gives
        // true, any other server false. Without an HTTP client this whole block is skipped, and
        // both crossPromotion and crossPromotionFallbacks keep their default values.
        parts.crossPromotion = std::make_shared<Voxtel::Ads::VCrossPromotionAdvertisementsService>(
            Voxtel::Ads::CrossPromotionContext{sdk, parts.routines, parts.bus}, key, !UsesLiveGameServer(),
            std::make_shared<Voxtel::UserId::DefaultUserInformation>());
        parts.crossPromotionFallbacks = Voxtel::Ads::CrossPromotionFallbackEvents(sdk);
    }
    return parts;
}

// Collects the ad configuration's collaborators. Level, play count and start time are handed over
// as functions, not values, so each call reads the current number instead of the one at start-up.
// Without an engine, http and now stay unset.
AdsDataParts DataPartsFromRegistry() {
    AdsDataParts parts;
    if (engine::Engine::HasInstance()) {
        parts.http = EngineHttp();
        parts.now = [] { return engine::Engine::Instance().GetTime().WallClock(); };
    }
    parts.pool = Voxtel::Manager::Get<AdsPoolMgr>();
    parts.level = [] {
        // Loaded again on each call, so a level gained during the run is seen. With no stored user
        // info the level counts as 0.
        auto info = Tarnwick::LocalData::LocalDataManager::Load_USER_INFO();
        return info ? static_cast<int>(info->gid) : 0;
    };
    parts.playCount = [] { return GamePlayDatas::GamePlayCount; };
    parts.playStart = [] { return GamePlayDatas::InterstitialTimeStart; };
    // Time and count are reset together, so both conditions start over: after 3 plays playCount
    // gives 3, and after a reset it gives 0 while playStart gives the moment of the reset.
    parts.resetPlayCounters = [] {
        GamePlayDatas::InterstitialTimeStart = std::chrono::system_clock::now();
        GamePlayDatas::GamePlayCount = 0;
    };
    return parts;
}

namespace {

// The game-info answer's ad terms and the player's identity, to the ad
// configuration; the player's items are asked for once the identity is known.
class AdsLoginEffects : public Network::IAdsLoginEffects {
public:
    // Holds the ad configuration weakly, so this object does not keep it alive. Each method that
    // needs it locks the pointer first and does nothing when the configuration is gone.
    explicit AdsLoginEffects(std::weak_ptr<AdsDataMgr> data) : data_(std::move(data)) {}
    void SetAdAvailable(bool available) override {
        if (auto d = data_.lock()) d->SetAdAvailable(available);
    }
    void SetInterstitialConditions(const Json& conditions) override {
        auto d = data_.lock();
        if (!d) return;
        // An answer of the wrong shape keeps the terms already set. That differs from an empty
        // list, which passes this test and replaces them with no rows at all.
        if (!conditions.is_array()) {
            Voxtel::Util::Log::Error("[Ads] interstitial_v2 is not a list; the interstitial terms stay as they were.");
            return;
        }
        std::vector<InterstitialTerms> rows;
        for (const auto& row : conditions) {
            // Reads one field as a whole number, given either as a JSON integer or as text. 3 and
            // "3" both give 3; 2.5, true, a missing key or text that std::stoi rejects gives no
            // value.
            auto whole = [&](const char* key) -> std::optional<int32_t> {
                auto it = row.find(key);
                if (it == row.end()) return std::nullopt;
                if (it->is_number_integer()) return it->get<int32_t>();
                if (it->is_string()) {
                    try {
                        return std::stoi(it->get<std::string>());
                    } catch (const std::exception&) {
                    }
                }
                return std::nullopt;
            };
            // The is_object test comes before each lookup, so a row that is a bare number or a
            // list yields three missing values and takes the same error path as an incomplete row.
            auto level = row.is_object() ? whole("user_level") : std::nullopt;
            auto plays = row.is_object() ? whole("play_count") : std::nullopt;
            auto passed = row.is_object() ? whole("passed_time") : std::nullopt;
            // One bad row costs only itself. With user_level "20", play_count 3 and passed_time 60
            // a row becomes {20, 3, 60}; a neighbour without passed_time is logged and dropped,
            // and the loop goes on.
            if (!level || !plays || !passed) {
                Voxtel::Util::Log::Error("[Ads] An interstitial_v2 row lacks a whole user_level, play_count or "
                                         "passed_time; it is left out.");
                continue;
            }
            rows.push_back({*level, *plays, *passed});
        }
        // Called once with the complete list, so the configuration never sees a half-read answer.
        // The order of the rows is that of the answer.
        d->SetInterstitialTerms(std::move(rows));
    }
    void SetMRECTerms(int32_t onOff, int32_t userLevel) override {
        if (auto d = data_.lock()) d->SetMRECTerms(onOff, userLevel);
    }
    void InitAdsUser(const std::string& uid, int32_t userType) override {
        auto d = data_.lock();
        if (!d) return;
        // Init has to come before Request_AdsInfo, since the request is made for the player set
        // here. A userType of 0 means a Facebook player; every other value is passed on as a
        // guest.
        d->Init(uid, VoxtelAdsSDK::GameType::Frimpo2, VoxtelAdsSDK::ServerType::Live,
                userType == 0 ? VoxtelAdsSDK::UserType::Facebook : VoxtelAdsSDK::UserType::Guest);
        // The answer registers the active items; the offers are built from them.
        d->Request_AdsInfo([] {
            // The offers manager is looked up when the answer arrives, not when the request is
            // sent. If it is no longer registered by then, the answer builds no offers.
            if (auto offers = Voxtel::Manager::Get<ADConditionManager>()) offers->InitializeConditions();
        });
    }
    // The offers' player state comes first, before the ad terms.
    void InitializeGameInfo(const Json& answer) override {
        // Goes straight to the offers manager and does not touch data_, so it works whether or not
        // the ad configuration still exists.
        if (auto offers = Voxtel::Manager::Get<ADConditionManager>()) offers->InitializeGameInfo(answer);
    }
    void SetRetrySpinData(const Json& respin) override { RetrySpinInfoManager::Shared()->SetRetrySpinSpecData(respin); }
    void SetFreeSpinInfo(int32_t freeSpin, int64_t coolTime) override {
        RetrySpinInfoManager::Shared()->SetFreeSpinInfo(freeSpin, coolTime);
    }

private:
    std::weak_ptr<AdsDataMgr> data_;
};

// The play field's scaler and the bottom bar get the components that keep
// them above the banner.
void AddFieldBannerRoom(Game::SceneBuildContext& context) {
    // The search stops at the first root that holds a scaler. If none does, the last assignment
    // leaves scale null, which the test below relies on; the bottom bar and main component
    // searches work the same way.
    GameScale* scale = nullptr;
    for (engine::GameObject* root : context.scene.RootObjects())
        if ((scale = root->GetComponentInChildren<GameScale>(true))) break;
    if (!scale) {
        Voxtel::Util::Log::Warning("[Ads] The play scene has no field scaler: the field does not make room for the banner.");
        return;
    }
    engine::GameObject* field = scale->GetGameObject();
    // A field that already has the component ends the whole step, bottom bar included, so running
    // the step again adds nothing twice.
    if (field->GetComponent<ReplacementForBanner>()) return;
    BannerLayoutParts parts;
    parts.pool = Voxtel::Manager::Get<AdsPoolMgr>();
    parts.bus = Voxtel::Manager::Get<Voxtel::GameEvent::IGameEventManager>();
    // The position handed over is the one the field has while the scene is being built, so the
    // component knows where the field sits without a banner. Nothing may shift the field for a
    // banner before this line.
    field->AddComponent<ReplacementForBanner>(parts)->SetOriginalLocalPosition(field->LocalPosition());

    // The bottom bar (boosters) sits above the banner, and where the play
    // scene puts it (50 design pixels up) without one.
    engine::GameObject* bottom = nullptr;
    for (engine::GameObject* root : context.scene.RootObjects())
        if ((bottom = root->FindInDescendants("Anchor_BottomUI"))) break;
    if (!bottom) {
        Voxtel::Util::Log::Warning("[Ads] The play scene has no bottom bar anchor: the bottom bar stays under the banner.");
        return;
    }
    // An anchor the scene already set up is reused with its own anchor point; LowerCenter is
    // applied only to one created here. Setup receives it as a weak reference, so the banner
    // component does not own it.
    auto* anchor = bottom->GetComponent<engine::CameraAnchor>();
    if (!anchor) {
        anchor = bottom->AddComponent<engine::CameraAnchor>();
        anchor->SetAnchor(engine::AnchorPoint::LowerCenter);
    }
    bottom->AddComponent<UIAnchorForBanner>(parts)->Setup(engine::WeakRef<engine::CameraAnchor>(anchor), {0, 50});
}

// The in-play "+2 moves" ad button, above the bottom bar's right end;
// GamePlay_Main shows it at level start when rewarded ads are enabled.
void AddExtraMovesAdButton(Game::SceneBuildContext& context) {
    GamePlay_Main* main = nullptr;
    for (engine::GameObject* root : context.scene.RootObjects())
        if ((main = root->GetComponentInChildren<GamePlay_Main>(true))) break;
    if (!main || !main->Anchor_BottomUI) {
        Voxtel::Util::Log::Warning("[Ads] The play scene has no bottom bar: the extra-moves ad button is left out.");
        return;
    }
    // A button already linked to GamePlay_Main, whether from the scene or an earlier run, is kept,
    // so there is never a second one from this step.
    if (main->adsItem) return;
    engine::GameObject* button = engine::GameObject::Create("AdsItem", main->Anchor_BottomUI.Get());
    button->SetLocalPosition({2.45f, 0.6f, -3});
    button->SetLocalScale(0.55f);
    button->AddComponent<engine::SpriteRenderer>("UI_Button_Orange")->SetSortingOrder(24);
    button->AddComponent<engine::HitShape>()->SetBox({1.8f, 1.2f, 1.0f});
    button->AddComponent<engine::Button>();
    // The text is a child of the button, so it moves, scales and hides with it. Its sorting order
    // 25 is one above the sprite's 24, which keeps the words in front of the orange plate.
    engine::GameObject* text = engine::GameObject::Create("Text_Moves", button);
    auto* label = text->AddComponent<engine::Label>("AD +2");
    label->SetFontSize(30);
    label->SetBold(true);
    label->SetSortingOrder(25);
    auto* item = button->AddComponent<AdsItem>();
    // Hands over a function that gathers the collaborators when it is called, so the lookups are
    // not tied to scene building. The level is a function inside that again, so it follows
    // currentPlayLevel as the player moves on.
    item->SetParts([] {
        AdsItemParts parts;
        parts.ads = Ports::Port<Ports::IAdService>::Get();
        parts.popups = Voxtel::Manager::Get<IPlayPopups>();
        parts.items = Voxtel::Manager::Get<IGamePlay_ItemManager>();
        parts.fire = [](const GameEvent::IAnalyticsEvent& e) { Play::FireAnalytics(e); };
        parts.level = [] { return GamePlayDatas::currentPlayLevel; };
        return parts;
    });
    // Hidden once it is fully assembled, then linked through adsItem, which is the handle
    // GamePlay_Main needs to show it.
    button->SetActive(false);
    main->adsItem = engine::ObjectRef(button);
}

// The retry spin's button on the out-of-moves offer (shown while the wheel
// has its table), and what the wheel needs of the play scene.
void AddRetrySpinButton(Game::SceneBuildContext& context) {
    InGame_PopupFailed* offer = nullptr;
    InGame_PopupItem* box = nullptr;
    // No early break here, unlike the other searches: two different components are wanted and they
    // may sit under different roots. The null tests keep the first hit of each.
    for (engine::GameObject* root : context.scene.RootObjects()) {
        if (!offer) offer = root->GetComponentInChildren<InGame_PopupFailed>(true);
        if (!box) box = root->GetComponentInChildren<InGame_PopupItem>(true);
    }
    // Active is shared state that the wheel reads. It is filled before the test for the offer, so
    // the wheel has its item manager and item popup even in a scene that gets no button.
    auto& play = RetrySpinPlayParts::Active();
    play.items = Voxtel::Manager::Get<IGamePlay_ItemManager>();
    play.itemPopup = Wiring::Shared(box);
    if (!offer) {
        Voxtel::Util::Log::Warning("[Ads] The play scene has no out-of-moves offer: the retry spin has no button.");
        return;
    }
    engine::GameObject* button = engine::GameObject::Create("Btn_RetrySpin", offer->GetGameObject());
    button->SetLocalPosition({-1.65f, 0.5f, -1});
    button->SetLocalScale(0.5f);
    button->AddComponent<engine::SpriteRenderer>("UI_Button_Orange")->SetSortingOrder(60);
    button->AddComponent<engine::HitShape>()->SetBox({1.8f, 1.2f, 1.0f});
    engine::GameObject* text = engine::GameObject::Create("Text_Spin", button);
    auto* label = text->AddComponent<engine::Label>("SPIN");
    label->SetFontSize(30);
    label->SetBold(true);
    label->SetSortingOrder(61);
    // The click handler keeps only a weak pointer, so a button does not prolong the popup
    // manager's life. If the manager is gone, a click still plays its sound but opens nothing.
    std::weak_ptr<PopupManager> popups = Voxtel::Manager::Get<PopupManager>();
    button->AddComponent<engine::Button>()->OnClick().Subscribe([popups] {
        AudioPlay_Manager::Btn_Click();
        if (auto p = popups.lock()) p->TurnOn(PopupType::AD_RetrySpinPopup);
    });
    // Shown with the offer, while the wheel has its eight slots.
    struct Visibility : engine::Component {
        // Decided anew each time the offer is enabled, not while it stays open. The count has to
        // match kSlots exactly: with 7 slots, or none because no table has arrived, the button is
        // hidden.
        void OnEnable() override {
            GetGameObject()->FindChild("Btn_RetrySpin")->SetActive(RetrySpinInfoManager::Shared()->SlotCount() ==
                                                                   static_cast<size_t>(Popup_AD_RetrySpin::kSlots));
        }
    };
    // Added after Btn_RetrySpin exists as a child, because OnEnable finds the button by that name
    // and uses the result directly. Renaming the button means changing both places.
    offer->GetGameObject()->AddComponent<Visibility>();
}

// The event bus as the ad buttons fire on it (empty without a bus).
std::function<void(const GameEvent::IAnalyticsEvent&)> BusFire() {
    // The bus is held weakly, so the returned function may outlive it and then does nothing. An
    // empty function is returned when there is no bus at the time of the call; callers must check
    // for that before calling it.
    std::weak_ptr<Voxtel::GameEvent::IGameEventManager> bus = Voxtel::Manager::Get<Voxtel::GameEvent::IGameEventManager>();
    if (bus.expired()) return {};
    return [bus](const GameEvent::IAnalyticsEvent& e) {
        // The event type is named explicitly so that the event goes out as IAnalyticsEvent, the
        // type AnalyticsHandler listens for, whatever its concrete class.
        if (auto b = bus.lock()) b->Fire<GameEvent::IAnalyticsEvent>(e);
    };
}

void WireOfferPopups() {
    auto& parts = OfferPopupParts::Active();
    parts.conditions = Voxtel::Manager::Get<ADConditionManager>();
    // The account is looked up on each call, so a player who signs in later is named correctly;
    // without an account service the name is empty.
    parts.userName = [] {
        auto social = Ports::Port<Ports::ISocialAccount>::Get();
        return social ? social->UserName() : std::string();
    };
}

}  // namespace

// Collects the offers' collaborators from the registry. The ad configuration and pool manager come
// from other slots, so this too is passed to its manager as a function. Without an engine, now
// stays unset, and without a bus, fire is empty.
OfferRulesParts OfferPartsFromRegistry() {
    OfferRulesParts parts;
    parts.data = Voxtel::Manager::Get<AdsDataMgr>();
    parts.pool = Voxtel::Manager::Get<AdsPoolMgr>();
    parts.connectivity = Voxtel::Manager::Get<IRVManager>();
    parts.popups = Voxtel::Manager::Get<PopupManager>();
    if (engine::Engine::HasInstance()) parts.now = [] { return engine::Engine::Instance().GetTime().WallClock(); };
    parts.fire = BusFire();
    return parts;
}

void Install() {
    using Root = ::PersistentManagerSystemComponent;
    Root::Declarations::Set(Root::Slot::AdsPoolMgr, [](Root& c) {
        // The pool manager and the ad configuration need each other: PartsFromRegistry looks up
        // IAdRules, which the AdsDataMgr slot registers, and DataPartsFromRegistry looks up
        // AdsPoolMgr. Passing the functions uncalled lets both objects be registered before either
        // one asks for the other.
        auto pool = std::make_shared<AdsPoolMgr>(&PartsFromRegistry, AdsSettings::Load());
        c.RegisterInstance<AdsPoolMgr>(pool);
        std::shared_ptr<Ports::IAdService> service = std::make_shared<AdService>(pool);
        c.RegisterInstance<Ports::IAdService>(service);
        // One PlayView object serves both interfaces below, and it and the other three views wrap
        // the same service, so all screens act on a single ad pool.
        auto play = std::make_shared<AdViews::PlayView>(service);
        c.RegisterInstance<IAdsPoolMgr>(std::shared_ptr<IAdsPoolMgr>(play));
        c.RegisterInstance<IAdsDataMgr>(std::shared_ptr<IAdsDataMgr>(play));
        c.RegisterInstance<AdViews::BannerView>(std::make_shared<AdViews::BannerView>(service));
        c.RegisterInstance<AdViews::LevelFlowView>(std::make_shared<AdViews::LevelFlowView>(service));
        c.RegisterInstance<AdViews::LevelFailView>(std::make_shared<AdViews::LevelFailView>(service));
    });
    Root::Declarations::Set(Root::Slot::AdsDataMgr, [](Root& c) {
        auto data = std::make_shared<AdsDataMgr>(&DataPartsFromRegistry, AdsBackendSettings::Load(),
                                                 BuildSet::ServerCAFile);
        c.RegisterInstance<AdsDataMgr>(data);
        // The same object under a second key, not a copy: terms set by the login effects are at
        // once visible to whoever reads the ad rules.
        c.RegisterInstance<Ports::IAdRules>(std::shared_ptr<Ports::IAdRules>(data));
        c.RegisterInstance<Network::IAdsLoginEffects>(std::make_shared<AdsLoginEffects>(data));
    });
    Root::Declarations::Set(Root::Slot::CrossPromotionManager, [](Root& c) {
        // Unlike its neighbours this factory gathers the parts itself, since they come from the
        // engine and settings and not from the registry. Only the device key is left as a
        // function, read when it is needed.
        CrossPromotionParts parts;
        if (engine::Engine::HasInstance()) {
            auto& engine = engine::Engine::Instance();
            if (!engine.GetSystem<engine::HttpSystem>()) engine.AddSystem(std::make_shared<engine::HttpSystem>());
            parts.http = engine.GetSystem<engine::HttpSystem>()->ClientPtr();
        }
        parts.caFile = BuildSet::ServerCAFile;
        parts.serverUrl = CrossPromotionManager::ServerUrlFromSettings();
        parts.deviceKey = [] { return DeviceUID::GetDeviceUniqueIdentifier(false); };
        c.RegisterInstance<CrossPromotionManager>(std::make_shared<CrossPromotionManager>(std::move(parts)));
    });
    Ports::Port<Ports::ICrossPromotionList>::BindRegistry<CrossPromotionManager>();
    Root::Declarations::Set(Root::Slot::ADConditionManager, [](Root& c) {
        // One offers object under four keys. Level play's counters, the level flow and the ad
        // offer port therefore all work on the same state.
        auto offers = std::make_shared<ADConditionManager>(&OfferPartsFromRegistry);
        c.RegisterInstance<ADConditionManager>(offers);
        c.RegisterInstance<IADConditionManager>(std::shared_ptr<IADConditionManager>(offers));
        c.RegisterInstance<IAdOfferRules>(std::shared_ptr<IAdOfferRules>(offers));
        c.RegisterInstance<Ports::IAdOffers>(std::shared_ptr<Ports::IAdOffers>(offers));
    });
    Ports::Port<IAdOfferRules>::BindRegistry<IAdOfferRules>();
    Ports::Port<Ports::IAdOffers>::BindRegistry<Ports::IAdOffers>();
    Ports::Port<Ports::IAdService>::BindRegistry<Ports::IAdService>();
    // The banner and level ports resolve to views registered by the AdsPoolMgr slot, so they have
    // an answer only once that slot's factory has run.
    Ports::Port<Ports::IBannerAds>::BindRegistry<AdViews::BannerView>();
    Ports::Port<ILevelFlowAds>::BindRegistry<AdViews::LevelFlowView>();
    Ports::Port<ILevelFailAds>::BindRegistry<AdViews::LevelFailView>();
    // These steps run after the registry phase because they look up managers while attaching their
    // components.
    Game::SceneBuilder::AddStep(Game::SceneType::GamePlay, Game::SceneBuilder::Phase::AfterRegistry, &AddFieldBannerRoom);
    Game::SceneBuilder::AddStep(Game::SceneType::GamePlay, Game::SceneBuilder::Phase::AfterRegistry, &AddExtraMovesAdButton);
    Game::SceneBuilder::AddStep(Game::SceneType::GamePlay, Game::SceneBuilder::Phase::AfterRegistry, &AddRetrySpinButton);
    // Templates are registered before the registry phase, so they exist by the time anything set
    // up there could open a popup. WireOfferPopups waits for the later phase because it reads
    // ADConditionManager from the registry.
    Game::SceneBuilder::AddStep(Game::SceneType::GameStart, Game::SceneBuilder::Phase::BeforeRegistry,
                                [](Game::SceneBuildContext&) {
                                    AdOfferPopups::RegisterTemplates();
                                    RetrySpin::RegisterTemplate();
                                });
    Game::SceneBuilder::AddStep(Game::SceneType::GameStart, Game::SceneBuilder::Phase::AfterRegistry,
                                [](Game::SceneBuildContext&) { WireOfferPopups(); });
}

}  // namespace FZ2::AdsInstall
