#include "level/scene/PlayScene.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "app/registry/Manager.h"
#include "app/scenes/ManagerSystemComponents.h"
#include "app/scenes/Scenes.h"
#include "app/settings/PoolUtils.h"
#include "board/character/Background_Manager.h"
#include "board/character/ExtrasTemplates.h"
#include "board/character/PolluxAnimation_Manager.h"
#include "board/combo/BoardExtrasServices.h"
#include "board/combo/GamePlay_ComboManager.h"
#include "board/fever/GamePlay_Fever.h"
#include "board/finder/GamePlay_SameBubbleFinder.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "board/scene/BoardTemplates.h"
#include "board/services/LevelPlayServices.h"
#include "board/services/ShotPlayServices.h"
#include "board/shot/ShotTemplates.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteRenderer.h"
#include "level/effects/GamePlay_EffectManager.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/layout/PlayLayout.h"
#include "level/main/GamePlay_Main.h"
#include "level/play/PlayLinks.h"
#include "level/popups/InGame_PopupItem.h"
#include "level/popups/InGame_PopupManager.h"
#include "level/pots/PotCover_Collision.h"
#include "level/scene/BoardPlayLink.h"
#include "level/scene/LevelTemplates.h"
#include "level/scene/PopupManagerPlayPopups.h"
#include "level/score/GamePlay_ScoreManager.h"

namespace FZ2 {

namespace {

using Slot = GamePlayManagerSystemComponent::Slot;
using Declarations = GamePlayManagerSystemComponent::Declarations;

// The banner state the board reads, from the shell's ad port.
class PortBannerState : public IBannerAdState {
public:
    bool IsBannerShowing() const override { return Play::IsBannerShowing(); }
};

engine::GameObject* Hidden(engine::GameObject* parent, const std::string& name, engine::Vec3 at = {}) {
    engine::GameObject* o = parent->CreateChild(name);
    o->SetLocalPosition(at);
    o->SetActive(false);
    return o;
}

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
    bump->Default_PotCover = cover;
    bump->Collision_PotCover = hit;
    cover->SetActive(false);
    return cover;
}

engine::GameObject* Acorn(engine::GameObject* pot, const std::string& name, float side) {
    engine::GameObject* acorn = pot->CreateChild(name);
    acorn->SetLocalPosition({side * 0.45f, 0.75f, -0.5f});
    acorn->AddComponent<engine::SpriteRenderer>("Acorn")->SetSortingOrder(8);
    auto* area = acorn->AddComponent<engine::CircleCollider2D>(0.22f);
    area->SetTrigger(true);
    acorn->SetActive(false);
    return acorn;
}

// The combo ladder's pot covers and acorns, its combo text and the fever.
GamePlay_ComboManager* BuildCombo(engine::GameObject* parent, const BoardShotObjects& shot) {
    engine::GameObject* root = parent->CreateChild("GamePlay_ComboManager");
    auto* combo = root->AddComponent<GamePlay_ComboManager>();
    auto pot = [&](int k) { return shot.pots[static_cast<size_t>(k - 1)]; };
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
        if (!hole) continue;
        std::string n = std::to_string(p.pot);
        *p.cover = Cover(hole, "Pot_Cover_" + n, "Pot_Cover");
        *p.coverP = Cover(hole, "Pot_Cover_" + n + "_P", "Pot_Cover_P");
        *p.coverGone = Hidden(hole, "Pot_Cover_" + n + "_disappear", {0, 0.3f, -0.5f});
        *p.coverPGone = Hidden(hole, "Pot_Cover_" + n + "_P_disappear", {0, 0.3f, -0.5f});
        *p.acorn = Acorn(hole, "Bonus_" + n, p.side);
        *p.acornGone = Hidden(hole, "Bonus_" + n + "_disappear", {p.side * 0.45f, 0.75f, -0.5f});
    }
    combo->Combo_Eff = Hidden(root, "Combo_Eff", {0, -1.5f, -120});
    auto* text = combo->Combo_Eff->AddComponent<engine::Label>();
    text->SetFontSize(44);
    text->SetBold(true);
    text->SetSortingOrder(45);
    combo->Combo_Eff_Txt = text;

    engine::GameObject* feverObject = root->CreateChild("Fever");
    auto* fever = feverObject->AddComponent<GamePlay_Fever>();
    fever->CreateEffectObjects({0, 0.5f, -120});
    combo->gamePlay_Fever = fever;
    return combo;
}

// The launcher's neighbours, in the board's units. The bear stands left of
// the launcher and the pet right of it, each on the rims of two pots; the
// queen spawns at (-1.55, -1.67) of the bear's parent, which is placed and
// scaled so that she stands above the bear, clear of the barrel's sweep.
void PlaceCharacters(PlaySceneContent& c) {
    constexpr float kSetScale = 0.45f;                     // the queen's and the bear's size
    constexpr engine::Vec3 kSetPosition{-1.65f, 2.55f, 0};  // from the launcher's pivot
    engine::GameObject* characters = c.shot.launcher->CreateChild("Character_Set");
    characters->SetLocalPosition(kSetPosition);
    characters->SetLocalScale(kSetScale);
    engine::GameObject* bear = characters->CreateChild("Pollux");
    bear->SetLocalPosition({0, -5.45f, 0});
    c.pollux = ExtrasTemplates::BuildPollux(*bear);
    if (c.shot.shootManager) {
        engine::GameObject* petSlot = characters->CreateChild("FrimpoFriends");
        petSlot->SetLocalPosition({7.6f, -5.45f, 0});
        petSlot->SetLocalScale(0.5f / kSetScale);
        c.shot.shootManager->FrimpoFriends_Transform = petSlot;
    }
}

// The level objects that stand on the board's pieces.
void AttachBoard(PlaySceneContent& c) {
    GamePlay_GameClearManager& clear = *c.level.clearManager;
    // The board's ceiling is the top blocker the goal shows and hides.
    if (c.shot.topBlocker) clear.TopBlocker = c.shot.topBlocker;
    // The pots' colours are the board's pot pictures; their texts, arrows
    // and score labels stand over the board's pots.
    engine::GameObject* potTexts = c.level.root->FindChild("PotTexts");
    for (size_t k = 0; k < 5; ++k) {
        engine::GameObject* hole = c.shot.pots[k];
        if (!hole) continue;
        if (engine::GameObject* picture = hole->FindChild("Pot_Img"))
            if (auto* renderer = picture->GetComponent<engine::SpriteRenderer>()) clear.Pot[k] = renderer;
        if (potTexts && k < potTexts->ChildCount()) {
            auto* follow = potTexts->Child(k)->AddComponent<FollowWorldXY>();
            follow->target = hole;
            follow->Follow();
        }
    }
    GamePlay_EffectManager& effects = *c.level.effectManager;
    if (c.shot.shootManager) {
        effects.Canon_TopPos = c.shot.shootManager->Cannon_top_Transform;
        effects.Canon_ShootPos = c.shot.shootManager->ShootPos_Transform;
    }
    if (c.field.setter) c.level.main->DropingBubbles_Transform = c.field.setter->DropingBubble_Set_Transform;
}

template <class TKey, class T>
void AddReferenced(T* component, const void* owner) {
    if (!component) return;
    std::shared_ptr<TKey> shared(component->SharedComponent(), component);
    Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<TKey>(), Voxtel::ServiceInstance::Referenced<TKey>(shared),
                                             owner);
}

template <class TKey, class T>
void AddOwned(std::shared_ptr<T> service, const void* owner) {
    Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<TKey>(),
                                             Voxtel::ServiceInstance::Owned<TKey>(std::static_pointer_cast<TKey>(service)),
                                             owner);
}

// The scene's content while its registry component declares its services.
PlaySceneContent& Current() {
    static PlaySceneContent content;
    return content;
}

template <class TKey, class T>
void RegisterAs(GamePlayManagerSystemComponent& c, T* component) {
    if (component) c.RegisterInstance<TKey>(std::shared_ptr<TKey>(component->SharedComponent(), component));
}

}  // namespace

void PlayScene::RegisterTemplates() {
    engine::Pool& ingame = PoolUtils::GetIngamePool();
    LevelTemplates::RegisterMissing(ingame, PoolUtils::GetEventPool());
    ShotTemplates::RegisterMissing(ingame);
    BoardTemplates::RegisterMissing(ingame);
    ExtrasTemplates::RegisterMissing(ingame, PoolUtils::GetEventPool());
}

PlaySceneContent PlayScene::Build(engine::GameObject* parent) {
    RegisterTemplates();
    PlaySceneContent c;
    if (!engine::Camera::Main()) {
        c.camera = engine::GameObject::Create("Main Camera", parent);
        c.camera->SetPosition({0, 0, -10});
        c.camera->AddComponent<engine::Camera>()->SetMain(true);
    }
    c.level = LevelSceneObjects::Create(parent);
    c.field = BoardFieldBuilder::Create(c.level.fieldParent);
    c.shot = BoardShotSceneBuilder::Create(c.field, c.level.fieldParent);
    c.combo = BuildCombo(c.level.root, c.shot);
    if (c.shot.launcher) PlaceCharacters(c);
    engine::GameObject* backdrop = engine::GameObject::Create("Ingame_Background", c.level.root);
    backdrop->SetLocalPosition({0, 0, 50});
    auto* picture = backdrop->AddComponent<engine::SpriteRenderer>("InGameBackground_0");
    picture->SetSortingOrder(-20);
    c.background = backdrop->AddComponent<Background_Manager>();
    c.background->Background_Img = picture;
    c.level.main->Ingame_Background = backdrop;
    AttachBoard(c);
    c.shot.root->AddComponent<BoardShotServices>()->Register(c.shot);
    return c;
}

void PlayScene::RegisterServices(const PlaySceneContent& c) {
    const void* owner = c.level.root;
    AddReferenced<GamePlay_Main>(c.level.main, owner);
    AddOwned<IPlayBoard>(std::make_shared<BoardPlayLink>(c.field.setter, c.shot.shootManager, c.shot.destroyBubble, c.combo,
                                                         c.pollux, c.background),
                         owner);
    AddReferenced<PolluxAnimation_Manager>(c.pollux, owner);
    AddOwned<IBannerAdState>(std::make_shared<PortBannerState>(), owner);
    AddReferenced<GamePlay_BubbleSetter>(c.field.setter, owner);
    AddReferenced<GamePlay_SameBubbleFinder>(c.field.finder, owner);
    AddReferenced<GamePlay_GameClearManager>(c.level.clearManager, owner);
    AddReferenced<IGamePlay_GameClearManager>(c.level.clearManager, owner);
    AddReferenced<IGameClearManagerLink>(c.level.clearManager, owner);
    AddReferenced<GamePlay_UIManager>(c.level.uiManager, owner);
    AddReferenced<GamePlay_ScoreManager>(c.level.scoreManager, owner);
    AddReferenced<IGamePlay_ScoreManager>(c.level.scoreManager, owner);
    AddReferenced<GamePlay_ComboManager>(c.combo, owner);
    AddReferenced<IGamePlay_ComboManager>(c.combo, owner);
    AddReferenced<GamePlay_EffectManager>(c.level.effectManager, owner);
    AddReferenced<IGamePlay_EffectManager>(c.level.effectManager, owner);
    AddReferenced<IEffectManagerLink>(c.level.effectManager, owner);
    AddReferenced<InGame_PopupManager>(c.level.popupManager, owner);
    AddReferenced<InGame_PopupItem>(c.level.popupItem, owner);
}

void PlayScene::Install() {
    Game::SceneBuilder::AddStep(Game::SceneType::GamePlay, Game::SceneBuilder::Phase::BeforeRegistry,
                                [](Game::SceneBuildContext&) { Current() = Build(nullptr); });
    Declarations::Set(Slot::GamePlay_Main, [](GamePlayManagerSystemComponent& c) {
        PlaySceneContent& s = Current();
        RegisterAs<GamePlay_Main>(c, s.level.main);
        c.RegisterInstance<IPlayBoard>(std::make_shared<BoardPlayLink>(s.field.setter, s.shot.shootManager,
                                                                       s.shot.destroyBubble, s.combo, s.pollux,
                                                                       s.background));
        c.RegisterInstance<IPlayPopups>(std::make_shared<PopupManagerPlayPopups>());
        c.RegisterInstance<IBannerAdState>(std::make_shared<PortBannerState>());
    });
    Declarations::Set(Slot::GamePlay_BubbleSetter,
                      [](GamePlayManagerSystemComponent& c) { RegisterAs<GamePlay_BubbleSetter>(c, Current().field.setter); });
    Declarations::Set(Slot::GamePlay_SameBubbleFinder, [](GamePlayManagerSystemComponent& c) {
        RegisterAs<GamePlay_SameBubbleFinder>(c, Current().field.finder);
    });
    Declarations::Set(Slot::GamePlay_GameClearManager, [](GamePlayManagerSystemComponent& c) {
        GamePlay_GameClearManager* clear = Current().level.clearManager;
        RegisterAs<GamePlay_GameClearManager>(c, clear);
        RegisterAs<IGamePlay_GameClearManager>(c, clear);
        RegisterAs<IGameClearManagerLink>(c, clear);
    });
    Declarations::Set(Slot::GamePlay_UIManager,
                      [](GamePlayManagerSystemComponent& c) { RegisterAs<GamePlay_UIManager>(c, Current().level.uiManager); });
    Declarations::Set(Slot::GamePlay_ScoreManager, [](GamePlayManagerSystemComponent& c) {
        RegisterAs<GamePlay_ScoreManager>(c, Current().level.scoreManager);
        RegisterAs<IGamePlay_ScoreManager>(c, Current().level.scoreManager);
    });
    Declarations::Set(Slot::GamePlay_ComboManager, [](GamePlayManagerSystemComponent& c) {
        RegisterAs<GamePlay_ComboManager>(c, Current().combo);
        RegisterAs<IGamePlay_ComboManager>(c, Current().combo);
    });
    Declarations::Set(Slot::GamePlay_EffectManager, [](GamePlayManagerSystemComponent& c) {
        GamePlay_EffectManager* effects = Current().level.effectManager;
        RegisterAs<GamePlay_EffectManager>(c, effects);
        RegisterAs<IGamePlay_EffectManager>(c, effects);
        RegisterAs<IEffectManagerLink>(c, effects);
    });
    Declarations::Set(Slot::PolluxAnimation_Manager, [](GamePlayManagerSystemComponent& c) {
        RegisterAs<PolluxAnimation_Manager>(c, Current().pollux);
    });
    Declarations::Set(Slot::InGame_PopupManager, [](GamePlayManagerSystemComponent& c) {
        RegisterAs<InGame_PopupManager>(c, Current().level.popupManager);
    });
    Declarations::Set(Slot::InGame_PopupItem,
                      [](GamePlayManagerSystemComponent& c) { RegisterAs<InGame_PopupItem>(c, Current().level.popupItem); });
}

}  // namespace FZ2
