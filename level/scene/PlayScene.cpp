/*
 * Puts together the whole play scene: the level objects, the board, the characters, the boosters
 * and the tutorial. The work has three stages that must keep their order. Build makes the objects
 * and joins those that stand on one another, the registration stage files them as services, and
 * Wire hands them their dependencies, some of which it looks up in that registry. Assemble runs
 * the stages in one go, while Install spreads them over the scene builder's phases and passes the
 * content between them in a static. Both ways use the same service list, written once against two
 * kinds of sink.
 */
#include "level/scene/PlayScene.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "app/popups/PopupManager.h"
#include "app/registry/Manager.h"
#include "app/registry/Wiring.h"
#include "app/boot/CameraManager.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/scenes/Scenes.h"
#include "app/settings/PoolUtils.h"
#include "board/character/Background_Manager.h"
#include "board/character/ExtrasTemplates.h"
#include "board/character/PolluxAnimation_Manager.h"
#include "board/services/BoardExtrasServices.h"
#include "board/combo/GamePlay_ComboManager.h"
#include "board/fever/GamePlay_Fever.h"
#include "board/finder/GamePlay_SameBubbleFinder.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "board/scene/BoardTemplates.h"
#include "board/scene/BoardWiring.h"
#include "board/services/LevelPlayServices.h"
#include "board/services/ShotPlayServices.h"
#include "board/scene/ShotTemplates.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/render/ScreenFill.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "level/effects/GamePlay_EffectManager.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/items/GamePlay_ItemManager.h"
#include "level/layout/PlayLayout.h"
#include "level/main/GamePlay_Main.h"
#include "level/play/PlayLinks.h"
#include "level/popups/InGame_PopupItem.h"
#include "level/popups/InGame_PopupManager.h"
#include "level/pots/PotCover_Collision.h"
#include "level/scene/BoardPlayLink.h"
#include "level/obstacles/InsectTemplatesB.h"
#include "level/scene/LevelTemplates.h"
#include "level/scene/LevelWiring.h"
#include "level/scene/PopupManagerPlayPopups.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "level/services/LevelFlowServices.h"
#include "level/tutorial/Tutorial_Manager.h"

namespace FZ2 {

namespace {

using Slot = GamePlayManagerSystemComponent::Slot;
using Declarations = GamePlayManagerSystemComponent::Declarations;

// The banner state the board reads, from the shell's ad port.
class PortBannerState : public IBannerAdState {
public:
    // Asks the play links on each call and stores nothing, so the board sees the banner's present
    // state.
    bool IsBannerShowing() const override { return Play::IsBannerShowing(); }
};

// Makes an inactive child with nothing on it. The caller adds components if it needs them, as the
// combo text does; the "_disappear" objects stay bare here.
engine::GameObject* Hidden(engine::GameObject* parent, const std::string& name, engine::Vec3 at = {}) {
    engine::GameObject* o = parent->CreateChild(name);
    o->SetLocalPosition(at);
    o->SetActive(false);
    return o;
}

// Builds one pot cover, inactive until it is earned. Its flat 1.2 by 0.2 box lies 0.3 above the
// pot's origin and, unlike the acorn's circle, is not turned into a trigger here, so it can stop a
// bubble.
engine::GameObject* Cover(engine::GameObject* pot, const std::string& name, const char* sprite) {
    engine::GameObject* cover = pot->CreateChild(name);
    cover->SetLocalPosition({0, 0.3f, -0.5f});
    cover->AddComponent<engine::SpriteRenderer>(sprite)->SetSortingOrder(8);
    cover->AddComponent<engine::BoxCollider2D>(engine::Vec2{1.2f, 0.2f});
    // The bump picture: the same cover, lighter, shown for 0.3 s on a hit.
    engine::GameObject* hit = cover->CreateChild("Collision_PotCover");
    hit->AddComponent<engine::SpriteRenderer>(sprite)->SetColor({1.0f, 1.0f, 0.7f, 1});
    hit->GetComponent<engine::SpriteRenderer>()->SetSortingOrder(9);
    hit->SetActive(false);
    auto* bump = cover->AddComponent<PotCover_Collision>();
    // The bump component gets both pictures, the cover being its own object, so it can swap them
    // on a hit.
    bump->Default_PotCover = cover;
    bump->Collision_PotCover = hit;
    cover->SetActive(false);
    return cover;
}

// The side is 1 or -1 and puts the acorn 0.45 to the right or left of the pot's middle.
engine::GameObject* Acorn(engine::GameObject* pot, const std::string& name, float side) {
    engine::GameObject* acorn = pot->CreateChild(name);
    acorn->SetLocalPosition({side * 0.45f, 0.75f, -0.5f});
    acorn->AddComponent<engine::SpriteRenderer>("Acorn")->SetSortingOrder(8);
    auto* area = acorn->AddComponent<engine::CircleCollider2D>(0.22f);
    // A trigger reports the touch without deflecting the bubble that passes.
    area->SetTrigger(true);
    acorn->SetActive(false);
    return acorn;
}

// The combo ladder's pot covers and acorns, its combo text and the fever.
GamePlay_ComboManager* BuildCombo(engine::GameObject* parent, const BoardShotObjects& shot) {
    engine::GameObject* root = parent->CreateChild("GamePlay_ComboManager");
    auto* combo = root->AddComponent<GamePlay_ComboManager>();
    // Pots are numbered from 1 in the names and fields but from 0 in the array, so pot(4) reads
    // shot.pots[3].
    auto pot = [&](int k) { return shot.pots[static_cast<size_t>(k - 1)]; };
    // Each row holds the addresses of the combo manager's fields for one pot, so the loop below
    // can fill them all in the same way. Pot 3, the middle one, has no row and gets neither covers
    // nor acorns. The side is 1 for pots 1 and 2 and -1 for 4 and 5, which turns each acorn
    // towards the middle.
    struct PotParts {
        int pot;
        engine::ObjectRef *cover, *coverP, *coverGone, *coverPGone, *acorn, *acornGone;
        float side;
    } parts[4] = {
        {1, &combo->Pot_Cover_1, &combo->Pot_Cover_1_P, &combo->Pot_Cover_1_disappear, &combo->Pot_Cover_1_P_disappear,
         &combo->Bonus_1, &combo->Bonus_1_disappear, 1},
        {2, &combo->Pot_Cover_2, &combo->Pot_Cover_2_P, &combo->Pot_Cover_2_disappear, &combo->Pot_Cover_2_P_disappear,
         &combo->Bonus_2, &combo->Bonus_2_disappear, 1},
        {4, &combo->Pot_Cover_4, &combo->Pot_Cover_4_P, &combo->Pot_Cover_4_disappear, &combo->Pot_Cover_4_P_disappear,
         &combo->Bonus_4, &combo->Bonus_4_disappear, -1},
        {5, &combo->Pot_Cover_5, &combo->Pot_Cover_5_P, &combo->Pot_Cover_5_disappear, &combo->Pot_Cover_5_P_disappear,
         &combo->Bonus_5, &combo->Bonus_5_disappear, -1},
    };
    for (auto& p : parts) {
        engine::GameObject* hole = pot(p.pot);
        // A board without this pot leaves the six fields of its row unset.
        if (!hole) continue;
        std::string n = std::to_string(p.pot);
        *p.cover = Cover(hole, "Pot_Cover_" + n, "Pot_Cover");
        *p.coverP = Cover(hole, "Pot_Cover_" + n + "_P", "Pot_Cover_P");
        *p.coverGone = Hidden(hole, "Pot_Cover_" + n + "_disappear", {0, 0.3f, -0.5f});
        *p.coverPGone = Hidden(hole, "Pot_Cover_" + n + "_P_disappear", {0, 0.3f, -0.5f});
        *p.acorn = Acorn(hole, "Bonus_" + n, p.side);
        *p.acornGone = Hidden(hole, "Bonus_" + n + "_disappear", {p.side * 0.45f, 0.75f, -0.5f});
    }
    // The depth of -120 brings the text far in front of the field, and its order of 45 lies above
    // the 40 of the level effects.
    combo->Combo_Eff = Hidden(root, "Combo_Eff", {0, -1.5f, -120});
    auto* text = combo->Combo_Eff->AddComponent<engine::Label>();
    text->SetFontSize(44);
    text->SetBold(true);
    text->SetSortingOrder(45);
    combo->Combo_Eff_Txt = text;

    engine::GameObject* feverObject = root->CreateChild("Fever");
    auto* fever = feverObject->AddComponent<GamePlay_Fever>();
    // The fever makes its effect objects before the combo manager is given it.
    fever->CreateEffectObjects({0, 0.5f, -120});
    combo->gamePlay_Fever = fever;
    return combo;
}

// The launcher's neighbours, in the board's units. The bear stands left of
// the launcher and the pet right of it, each on the rims of two pots; the
// queen spawns at (-1.55, -1.67) of the bear's parent, which is placed and
// scaled so that she stands above the bear, clear of the barrel's sweep.
void PlaceCharacters(PlaySceneContent& c) {
    // Lengths inside the set shrink by this factor. The queen's spawn point (-1.55, -1.67) becomes
    // (-0.70, -0.75), which from the set's position lands at about (-2.35, 1.80) from the
    // launcher's pivot.
    constexpr float kSetScale = 0.45f;                     // the queen's and the bear's size
    constexpr engine::Vec3 kSetPosition{-1.65f, 2.55f, 0};  // from the launcher's pivot
    engine::GameObject* characters = c.shot.launcher->CreateChild("Character_Set");
    characters->SetLocalPosition(kSetPosition);
    characters->SetLocalScale(kSetScale);
    engine::GameObject* bear = characters->CreateChild("Pollux");
    // -5.45 * 0.45 is about -2.45, so with the set's 2.55 the bear stands about 0.1 above the
    // launcher's pivot, well below the queen. Changing the scale or the set's position moves both
    // of them.
    bear->SetLocalPosition({0, -5.45f, 0});
    c.pollux = ExtrasTemplates::BuildPollux(*bear);
    if (c.shot.shootManager) {
        engine::GameObject* petSlot = characters->CreateChild("FrimpoFriends");
        // Across, 7.6 * 0.45 = 3.42, and -1.65 + 3.42 puts the pet 1.77 right of the pivot, at the
        // bear's height.
        petSlot->SetLocalPosition({7.6f, -5.45f, 0});
        // Dividing by the set's scale cancels it, so the pet comes out at 0.5 of the launcher's
        // units and not at 0.225.
        petSlot->SetLocalScale(0.5f / kSetScale);
        c.shot.shootManager->FrimpoFriends_Transform = petSlot;
    }
}

// The level objects that stand on the board's pieces.
void AttachBoard(PlaySceneContent& c) {
    // Needs the level objects and the shot objects both built, as it points fields of the first at
    // pieces of the second.
    GamePlay_GameClearManager& clear = *c.level.clearManager;
    // The board's ceiling is the top blocker the goal shows and hides.
    if (c.shot.topBlocker) clear.TopBlocker = c.shot.topBlocker;
    // The pots' colours are the board's pot pictures; their texts, arrows
    // and score labels stand over the board's pots.
    engine::GameObject* potTexts = c.level.root->FindChild("PotTexts");
    // One index serves the pot, its colour slot and its text, so the children of "PotTexts" must
    // stay in pot order. A missing pot is skipped and its text gets no follower.
    for (size_t k = 0; k < 5; ++k) {
        engine::GameObject* hole = c.shot.pots[k];
        if (!hole) continue;
        if (engine::GameObject* picture = hole->FindChild("Pot_Img"))
            if (auto* renderer = picture->GetComponent<engine::SpriteRenderer>()) clear.Pot[k] = renderer;
        if (potTexts && k < potTexts->ChildCount()) {
            auto* follow = potTexts->Child(k)->AddComponent<FollowWorldXY>();
            follow->target = hole;
            // Places the text at once, without waiting for the component's first Start or
            // LateUpdate.
            follow->Follow();
        }
    }
    GamePlay_EffectManager& effects = *c.level.effectManager;
    if (c.shot.shootManager) {
        // The effect manager refers to the launcher's own points, so effects placed by them go
        // where the launcher puts those points.
        effects.Canon_TopPos = c.shot.shootManager->Cannon_top_Transform;
        effects.Canon_ShootPos = c.shot.shootManager->ShootPos_Transform;
    }
    // The clearing code of the level and the setter of the board thus share one parent for falling
    // bubbles.
    if (c.field.setter) c.level.main->DropingBubbles_Transform = c.field.setter->DropingBubble_Set_Transform;
}

// The booster manager beside the level objects: the bottom bar's buttons,
// and the dark veil of the hammer (in front of the field, behind the raised
// hammer targets at their depth -25).
GamePlay_ItemManager* BuildItems(const LevelSceneObjects& level) {
    engine::GameObject* root = engine::GameObject::Create("GamePlay_ItemManager", level.root);
    auto* items = root->AddComponent<GamePlay_ItemManager>();
    items->Item_Port_Set = level.itemPortSet;
    engine::GameObject* veil = root->CreateChild("Hammer_BlackBG");
    veil->SetLocalPosition({0, 0, -10});
    // Black at 0.6 opacity, so the field still shows through while a target is chosen.
    veil->AddComponent<engine::ScreenFill>(engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
    veil->SetActive(false);
    items->Hammer_BlackBG = veil;
    using Booster = GamePlay_ItemManager::Booster;
    // Must list the boosters in the order of level.boosterButtons, because the loop pairs them by
    // index alone. Swapping two entries here would make a button use another booster.
    const Booster order[5] = {Booster::Rainbow, Booster::LongGuide, Booster::Hammer, Booster::Swatter, Booster::Fireball};
    for (size_t k = 0; k < 5; ++k) {
        engine::GameObject* button = level.boosterButtons[k];
        auto* press = button ? button->GetComponent<engine::Button>() : nullptr;
        // A slot without an object, or whose object has no button component, gets no click
        // handler.
        if (!press) continue;
        // The button's event may outlive the manager, so the handler holds a weak reference and a
        // click after the manager is gone does nothing.
        engine::WeakRef<GamePlay_ItemManager> self(items);
        const Booster booster = order[k];
        press->OnClick().Subscribe([self, booster] {
            if (auto* manager = self.Get()) manager->Use(booster);
        });
    }
    return items;
}

// Where the one list of the scene's services goes: straight into the
// registry (held until the scene's objects are destroyed) ...
class DirectSink {
public:
    // The owner ties the entries to an object's lifetime; both callers below pass the level root.
    explicit DirectSink(const void* owner) : owner_(owner) {}
    template <class TKey>
    void Add(std::shared_ptr<TKey> service) {
        // Null entries are dropped, so the service list can name parts that a scene did not build.
        if (!service) return;
        // A component belongs to its game object, so the registry only refers to it. A plain
        // service made for the list, such as the BoardPlayLink, has no other holder and must be
        // owned, or it would die as soon as Add returns. The cast checks the object itself, so a
        // component passed under an interface key is recognised too.
        const bool component = dynamic_cast<engine::Component*>(service.get()) != nullptr;
        Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<TKey>(),
                                                 component ? Voxtel::ServiceInstance::Referenced<TKey>(service)
                                                           : Voxtel::ServiceInstance::Owned<TKey>(service),
                                                 owner_);
    }

private:
    const void* owner_;
};

// ... or into the scene's registry component, which removes them when it goes.
class ComponentSink {
public:
    // Has the same Add as DirectSink, which lets the service lists below be templates over the
    // sink. No owner is needed, as the component itself removes the entries.
    explicit ComponentSink(GamePlayManagerSystemComponent& component) : component_(component) {}
    template <class TKey>
    void Add(std::shared_ptr<TKey> service) {
        if (service) component_.RegisterInstance<TKey>(std::move(service));
    }

private:
    GamePlayManagerSystemComponent& component_;
};

using Wiring::Shared;

// The level objects' services (also registered alone by the rigs that run
// the level objects over a stand-in board). Each object stands under the
// keys its users outside its own folder ask for.
template <class Sink>
void DeclareLevelServices(const LevelSceneObjects& level, Sink& sink) {
    // One component is filed under its class and under each interface its users ask for. The keys
    // are independent, so leaving one out makes lookups under that interface fail although the
    // object is there.
    sink.template Add<GamePlay_Main>(Shared(level.main));
    sink.template Add<IGamePlay_Main>(std::shared_ptr<IGamePlay_Main>(Shared(level.main)));
    GamePlay_GameClearManager* clear = level.clearManager;
    sink.template Add<GamePlay_GameClearManager>(Shared(clear));
    sink.template Add<IGamePlay_GameClearManager>(std::shared_ptr<IGamePlay_GameClearManager>(Shared(clear)));
    sink.template Add<IGameClearManagerLink>(std::shared_ptr<IGameClearManagerLink>(Shared(clear)));
    sink.template Add<GamePlay_UIManager>(Shared(level.uiManager));
    sink.template Add<GamePlay_ScoreManager>(Shared(level.scoreManager));
    sink.template Add<IGamePlay_ScoreManager>(std::shared_ptr<IGamePlay_ScoreManager>(Shared(level.scoreManager)));
    GamePlay_EffectManager* effects = level.effectManager;
    sink.template Add<GamePlay_EffectManager>(Shared(effects));
    sink.template Add<IGamePlay_EffectManager>(std::shared_ptr<IGamePlay_EffectManager>(Shared(effects)));
    sink.template Add<IEffectManagerLink>(std::shared_ptr<IEffectManagerLink>(Shared(effects)));
    sink.template Add<InGame_PopupManager>(Shared(level.popupManager));
    sink.template Add<InGame_PopupItem>(Shared(level.popupItem));
    sink.template Add<IInGame_PopupItem>(std::shared_ptr<IInGame_PopupItem>(Shared(level.popupItem)));
}

// The play scene's services: the one list the game and every rig register.
template <class Sink>
void DeclareServices(const PlaySceneContent& c, Sink& sink) {
    // The level's own entries come from the shorter list, so a key added there reaches the full
    // scene and the rigs alike.
    DeclareLevelServices(c.level, sink);
    // Gives the level code a single view of the board, gathered from the field, the shot, the
    // combo, the bear and the background. Build must have finished, since the pointers are taken
    // here.
    sink.template Add<IPlayBoard>(std::make_shared<BoardPlayLink>(c.field.setter, c.shot.shootManager, c.shot.destroyBubble,
                                                                  c.combo, c.pollux, c.background));
    // A rig's stand-in for the popups, registered first, is kept.
    if (!Voxtel::Manager::Has<IPlayPopups>())
        sink.template Add<IPlayPopups>(std::make_shared<PopupManagerPlayPopups>(Wiring::Locate<PopupManager>()));
    // Made on the spot and held by nothing else, so the sink has to keep it alive.
    sink.template Add<IBannerAdState>(std::make_shared<PortBannerState>());
    sink.template Add<GamePlay_BubbleSetter>(Shared(c.field.setter));
    sink.template Add<GamePlay_SameBubbleFinder>(Shared(c.field.finder));
    sink.template Add<GamePlay_ComboManager>(Shared(c.combo));
    sink.template Add<IGamePlay_ComboManager>(std::shared_ptr<IGamePlay_ComboManager>(Shared(c.combo)));
    sink.template Add<PolluxAnimation_Manager>(Shared(c.pollux));
    sink.template Add<GamePlay_ItemManager>(Shared(c.items));
    sink.template Add<IGamePlay_ItemManager>(std::shared_ptr<IGamePlay_ItemManager>(Shared(c.items)));
    sink.template Add<IItemManagerLink>(std::shared_ptr<IItemManagerLink>(Shared(c.items)));
    // The tutorial's three keys are declared together or not at all.
    if (c.tutorial) {
        sink.template Add<Tutorial_Manager>(Shared(c.tutorial));
        sink.template Add<ITutorial_Manager>(std::shared_ptr<ITutorial_Manager>(Shared(c.tutorial)));
        sink.template Add<ITutorialManagerLink>(std::shared_ptr<ITutorialManagerLink>(Shared(c.tutorial)));
    }
}

// The scene's content while its build steps and registry component run.
PlaySceneContent& Current() {
    // Carries the content from the build step to the registry step and the wiring step. Each build
    // of the play scene overwrites it. It holds plain pointers to scene objects, so it should be
    // read only within those steps and not after the scene has gone.
    static PlaySceneContent content;
    return content;
}

}  // namespace

// The pools must know the templates before anything spawns from them, so Build calls this first.
// The level's set is registered ahead of the shot, board and extras sets.
void PlayScene::RegisterTemplates() {
    engine::Pool& ingame = PoolUtils::GetIngamePool();
    LevelTemplates::RegisterMissing(ingame, PoolUtils::GetEventPool());
    RegisterCatcherAndInterfererTemplates(ingame);
    ShotTemplates::RegisterMissing(ingame);
    BoardTemplates::RegisterMissing(ingame);
    ExtrasTemplates::RegisterMissing(ingame, PoolUtils::GetEventPool());
}

PlaySceneContent PlayScene::Build(engine::GameObject* parent) {
    RegisterTemplates();
    PlaySceneContent c;
    // A scene that already has a main camera keeps it, and c.camera is then not set.
    if (!engine::Camera::Main()) {
        c.camera = engine::GameObject::Create("Main Camera", parent);
        // In front of the overlay's depths, as the game's camera stands.
        c.camera->SetPosition({0, 0, CameraManager::kMainCameraZ});
        c.camera->AddComponent<engine::Camera>()->SetMain(true);
    }
    // The level root comes first because the later parts hang under it or under its fieldParent.
    c.level = LevelSceneObjects::Create(parent);
    // The field and the shot go under the scaler's object, so that fitting the play field to the
    // screen moves and sizes them together. The shot is built on the finished field.
    c.field = BoardFieldBuilder::Create(c.level.fieldParent);
    c.shot = BoardShotSceneBuilder::Create(c.field, c.level.fieldParent);
    c.combo = BuildCombo(c.level.root, c.shot);
    // The characters are children of the launcher, so without one there is neither bear nor pet
    // slot.
    if (c.shot.launcher) PlaceCharacters(c);
    engine::GameObject* backdrop = engine::GameObject::Create("Ingame_Background", c.level.root);
    // Far behind the field in depth, and the order of -20 below keeps the picture behind the other
    // sprites as well.
    backdrop->SetLocalPosition({0, 0, 50});
    // Empty until the level starts: the background manager takes the
    // picture of the level's stage, and it goes with the scene.
    auto* picture = backdrop->AddComponent<engine::SpriteRenderer>();
    picture->SetSortingOrder(-20);
    c.background = backdrop->AddComponent<Background_Manager>();
    c.background->Background_Img = picture;
    c.level.main->Ingame_Background = backdrop;
    // Runs after PlaceCharacters and the board builders, since it reads the pots, the cannon
    // points and the field's setter.
    AttachBoard(c);
    c.items = BuildItems(c.level);
    c.tutorial = Tutorial_Manager::Build(c.level.root);
    // The shot's own services are registered by this component during Build and are not in the
    // list of DeclareServices, apart from the view of them in BoardPlayLink.
    c.shot.root->AddComponent<BoardShotServices>()->Register(c.shot);
    return c;
}

void PlayScene::RegisterServices(const PlaySceneContent& c) {
    // The registry has to exist before the sink adds to it. The level root is the owner, so
    // destroying it ends these entries.
    Voxtel::Manager::CreateInstance();
    DirectSink sink(c.level.root);
    DeclareServices(c, sink);
}

void PlayScene::RegisterLevelServices(const LevelSceneObjects& level) {
    // For rigs without the real board: only the level's own keys are filed, and the rig supplies
    // the board services itself.
    Voxtel::Manager::CreateInstance();
    DirectSink sink(level.root);
    DeclareLevelServices(level, sink);
}

// Wires the board first and the level second. It expects the services to be registered already,
// because empty slots are looked up along the way.
void PlayScene::Wire(const PlaySceneContent& c) {
    BoardParts parts = BoardWiring::PartsOf(c.field, &c.shot);
    // The combo manager is built beside the field and the shot, so BoardWiring::PartsOf cannot
    // find it in them and it is set by hand.
    parts.comboManager = Shared(c.combo);
    BoardWiring::Wire(parts);
    LevelParts level = LevelWiring::PartsOf(c.level);
    // These two are likewise no part of LevelSceneObjects. Setting them here makes this scene's
    // objects take precedence over whatever the registry lookup would find.
    if (c.items) level.items = std::shared_ptr<IGamePlay_ItemManager>(Shared(c.items));
    if (c.tutorial) level.tutorial = std::shared_ptr<ITutorial_Manager>(Shared(c.tutorial));
    LevelWiring::Wire(level, &c.level);
}

void PlayScene::WireLevel(const LevelSceneObjects& level) { LevelWiring::Wire(LevelWiring::PartsOf(level), &level); }

// Does in one call what Install spreads over the phases, filing the services directly in the
// registry and not through the scene's registry component.
PlaySceneContent PlayScene::Assemble(engine::GameObject* parent) {
    PlaySceneContent content = Build(parent);
    RegisterServices(content);
    Wire(content);
    return content;
}

void PlayScene::Install() {
    using Game::SceneBuilder;
    // Has to come before the registry phase, because the declaration below reads Current() and
    // would otherwise find empty or old content.
    SceneBuilder::AddStep(Game::SceneType::GamePlay, SceneBuilder::Phase::BeforeRegistry,
                          [](Game::SceneBuildContext&) { Current() = Build(nullptr); });
    // The whole service list goes in through this single slot of the registry component, which
    // then removes the entries when the scene goes.
    Declarations::Set(Slot::GamePlay_Main, [](GamePlayManagerSystemComponent& c) {
        ComponentSink sink(c);
        DeclareServices(Current(), sink);
    });
    // Waits until the registry component has declared everything, so the lookups in Wire find this
    // scene's services.
    SceneBuilder::AddStep(Game::SceneType::GamePlay, SceneBuilder::Phase::AfterRegistry,
                          [](Game::SceneBuildContext&) { Wire(Current()); });
    // Outside play the play links hold the shell's and the later
    // subsystems' services only (the title and the world map use them).
    for (Game::SceneType type : {Game::SceneType::GameStart, Game::SceneType::Title, Game::SceneType::WorldMap})
        SceneBuilder::AddStep(type, SceneBuilder::Phase::AfterRegistry, [](Game::SceneBuildContext&) { LevelWiring::WireShell(); });
}

}  // namespace FZ2
