#include "ads/AdsInstall.h"

#include "ads/game/AdService.h"
#include "ads/game/AdViews.h"
#include "ads/game/BannerLayout.h"
#include "app/events/GameEventManager.h"
#include "app/routines/CoroutineManager.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/scenes/Scenes.h"
#include "app/util/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "level/layout/PlayLayout.h"
#include "platform/Platform.h"

namespace FZ2::AdsInstall {

AdsParts PartsFromRegistry() {
    AdsParts parts;
    parts.mediation = platform::Platform::Get().mediation;
    parts.routines = Voxtel::Manager::Get<Voxtel::Util::ICoroutineManager>();
    parts.bus = Voxtel::Manager::Get<Voxtel::GameEvent::IGameEventManager>();
    parts.rules = Voxtel::Manager::Get<Ports::IAdRules>();
    return parts;
}

namespace {

// The play field's scaler and the bottom bar get the components that keep
// them above the banner.
void AddFieldBannerRoom(Game::SceneBuildContext& context) {
    GameScale* scale = nullptr;
    for (engine::GameObject* root : context.scene.RootObjects())
        if ((scale = root->GetComponentInChildren<GameScale>(true))) break;
    if (!scale) {
        Voxtel::Util::Log::Warning("[Ads] The play scene has no field scaler: the field does not make room for the banner.");
        return;
    }
    engine::GameObject* field = scale->GetGameObject();
    if (field->GetComponent<ReplacementForBanner>()) return;
    BannerLayoutParts parts;
    parts.pool = Voxtel::Manager::Get<AdsPoolMgr>();
    parts.bus = Voxtel::Manager::Get<Voxtel::GameEvent::IGameEventManager>();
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
    auto* anchor = bottom->GetComponent<engine::CameraAnchor>();
    if (!anchor) {
        anchor = bottom->AddComponent<engine::CameraAnchor>();
        anchor->SetAnchor(engine::AnchorPoint::LowerCenter);
    }
    bottom->AddComponent<UIAnchorForBanner>(parts)->Setup(engine::WeakRef<engine::CameraAnchor>(anchor), {0, 50});
}

}  // namespace

void Install() {
    using Root = ::PersistentManagerSystemComponent;
    Root::Declarations::Set(Root::Slot::AdsPoolMgr, [](Root& c) {
        auto pool = std::make_shared<AdsPoolMgr>(&PartsFromRegistry, AdsSettings::Load());
        c.RegisterInstance<AdsPoolMgr>(pool);
        std::shared_ptr<Ports::IAdService> service = std::make_shared<AdService>(pool);
        c.RegisterInstance<Ports::IAdService>(service);
        auto play = std::make_shared<AdViews::PlayView>(service);
        c.RegisterInstance<IAdsPoolMgr>(std::shared_ptr<IAdsPoolMgr>(play));
        c.RegisterInstance<IAdsDataMgr>(std::shared_ptr<IAdsDataMgr>(play));
        c.RegisterInstance<AdViews::BannerView>(std::make_shared<AdViews::BannerView>(service));
        c.RegisterInstance<AdViews::LevelFlowView>(std::make_shared<AdViews::LevelFlowView>(service));
        c.RegisterInstance<AdViews::LevelFailView>(std::make_shared<AdViews::LevelFailView>(service));
    });
    Ports::Port<Ports::IAdService>::BindRegistry<Ports::IAdService>();
    Ports::Port<Ports::IBannerAds>::BindRegistry<AdViews::BannerView>();
    Ports::Port<ILevelFlowAds>::BindRegistry<AdViews::LevelFlowView>();
    Ports::Port<ILevelFailAds>::BindRegistry<AdViews::LevelFailView>();
    Game::SceneBuilder::AddStep(Game::SceneType::GamePlay, Game::SceneBuilder::Phase::AfterRegistry, &AddFieldBannerRoom);
}

}  // namespace FZ2::AdsInstall
