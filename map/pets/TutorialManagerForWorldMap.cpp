#include "map/pets/TutorialManagerForWorldMap.h"

#include "data/keyvalue/SaveTool.h"
#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/PoolUtils.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/state/IRVManager.h"
#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "map/pets/PetCommands.h"
#include "map/pets/PetsParts.h"
#include "map/pets/PopupFrimpoFriends.h"
#include "map/rules/GameUtilsForWorldMap.h"
#include "map/widgets/MapObjects.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace {

const PetsParts& Parts() { return PetsParts::Active(); }

// Above the world map's top bar and side buttons (order 30 and up).
constexpr int kBlindOrder = 40;

// The tap components of the step objects.
class Tutorial_01_Pet : public engine::Component {
public:
    void OnClick() {
        if (auto tutorial = Parts().tutorial.Lock()) tutorial->TurnOff_Tutorial_Pet_1();
    }
};
class Tutorial_02_Pet : public engine::Component {
public:
    void OnClick() {
        if (auto tutorial = Parts().tutorial.Lock()) tutorial->TurnOff_Tutorial_Pet_2();
    }
};
class GradientCenter : public engine::Component {
public:
    void OnClick() {
        if (auto tutorial = Parts().tutorial.Lock()) tutorial->OnClickGradientCenter();
    }
};

engine::GameObject* FindInScene(const char* name) {
    for (engine::GameObject* root : engine::Engine::Instance().Scenes().Active().RootObjects()) {
        if (root->Name() == name) return root;
        if (auto* found = root->FindInDescendants(name)) return found;
    }
    return nullptr;
}

engine::GameObject* PetsPopupObject() {
    auto popups = Parts().popups.Lock();
    return popups ? popups->GetPopupObject(PopupType::FrimpoFriends) : nullptr;
}

PopupFrimpoFriends* PetsPopup() {
    engine::GameObject* object = PetsPopupObject();
    return object ? object->GetComponent<PopupFrimpoFriends>() : nullptr;
}

engine::GameObject* Take(const char* name, engine::GameObject* parent, engine::Vec3 at) {
    engine::GameObject* object = PoolUtils::GetWorldPool().Spawn(name, parent);
    if (!object) {
        Log::Warning(std::string("[Pets] The world pool has no template \"") + name + "\": the pet tutorial skips it.");
        return nullptr;
    }
    object->SetActive(true);
    if (auto* rect = object->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({at.x * PopupTemplateKit::kPixelsPerUnit, at.y * PopupTemplateKit::kPixelsPerUnit});
    else
        object->SetLocalPosition(at);
    object->SetLocalScale(1.0f);
    return object;
}

void Give(engine::ObjectRef& ref) {
    engine::GameObject* object = ref.Get();
    ref.Reset();
    if (!object) return;
    engine::Pool& pool = PoolUtils::GetWorldPool();
    if (pool.IsSpawned(object)) pool.Despawn(object);
}

// A full-screen canvas blind that takes every tap.
engine::Button* CanvasBlind(engine::GameObject& root, const char* sprite, float alpha, const char* text,
                            engine::Vec2 textAt) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->Stretch();
    auto* image = root.AddComponent<engine::UIImage>(sprite);
    image->SetRaycastTarget(true);
    image->SetAlpha(alpha);
    auto* button = root.AddComponent<engine::Button>();
    auto* bubble = root.CreateChild("Bubble");
    bubble->AddComponent<engine::RectTransform>()->Place(engine::AnchorPoint::MiddleCenter, textAt, {540.0f, 130.0f});
    auto* back = bubble->AddComponent<engine::UIImage>(PopupTemplateKit::kPanelSprite);
    back->SetDrawMode(engine::SpriteDrawMode::Sliced);
    back->SetRaycastTarget(false);
    PopupTemplateKit::BodyText(*bubble, "Text", text, {0.0f, 0.0f}, {500.0f, 110.0f}, 28);
    return button;
}

}  // namespace

void TutorialManagerForWorldMap::RegisterTemplates() {
    engine::Pool& world = PoolUtils::GetWorldPool();
    namespace M = MapObjects;
    world.RegisterTemplate(kStep1, [](engine::GameObject& root) {
        auto* step = root.AddComponent<Tutorial_01_Pet>();
        auto* bubble = M::Picture(&root, "Bubble", PopupTemplateKit::kPanelSprite, {0.6f, 0.0f, -0.02f}, kBlindOrder + 2);
        bubble->SetDrawMode(engine::SpriteDrawMode::Sliced);
        bubble->SetSize({3.4f, 1.1f});
        M::Text(&root, "Text", "Meet your Frimpo Friends!\nTap here.", {0.6f, 0.0f, -0.03f}, 26, kBlindOrder + 3);
        // The whole screen is the step's: a tap anywhere goes on.
        M::TapArea(&root, {40.0f, 40.0f})->OnClick().Subscribe([step] { step->OnClick(); });
    });
    // Step 1's blind rings the friends button (the step itself takes every
    // tap on the screen).
    world.RegisterTemplate(kStep1Blind, [](engine::GameObject& root) {
        M::Picture(&root, "Ring", "Eff_Owl_gl", {-2.6f, 0.25f, -0.01f}, kBlindOrder + 1, 1.2f);
        M::Picture(&root, "Icon", "Icon_Gift", {-2.6f, 0.25f, -0.02f}, kBlindOrder + 2, 0.6f);
    });
    world.RegisterTemplate(kStep2, [](engine::GameObject& root) {
        auto* step = root.AddComponent<Tutorial_02_Pet>();
        CanvasBlind(root, kStep2Blind, 0.0f, "Kathy would love to help you!\nTap to go on.", {0.0f, -330.0f})
            ->OnClick()
            .Subscribe([step] { step->OnClick(); });
    });
    world.RegisterTemplate(kStep2Blind, [](engine::GameObject& root) {
        auto* rect = root.AddComponent<engine::RectTransform>();
        rect->Stretch();
        auto* image = root.AddComponent<engine::UIImage>(kStep2Blind);
        image->SetRaycastTarget(false);
    });
    world.RegisterTemplate(kCentreBlind, [](engine::GameObject& root) {
        auto* centre = root.AddComponent<GradientCenter>();
        CanvasBlind(root, kCentreBlind, 1.0f, "Try Kathy for free!\nTap anywhere.", {0.0f, -330.0f})
            ->OnClick()
            .Subscribe([centre] { centre->OnClick(); });
    });
}

bool TutorialManagerForWorldMap::IsTutorialCondition(int petIndex) {
    return GameUtilsForWorldMap::IsTutorialCondition(petIndex);
}

void TutorialManagerForWorldMap::TurnOff(bool complete) {
    GameStartDatas::isPetTutorialShowing = false;
    FlagStatus::IS_TUTORIAL_COMPLETE_PET(complete);
    Give(background_);
    Give(currentTutorial_);
}

void TutorialManagerForWorldMap::TurnOn_TutorialPet_1() {
    TurnOff(false);
    GameStartDatas::isPetTutorialShowing = true;
    if (auto popups = Parts().popups.Lock()) popups->TurnOffAll(false);
    LocalDataManager::Save_LOCAL_PET_TUTORIAL_SHOWN(1);
    engine::GameObject* button = FindInScene("Btn_Friends");
    if (!button) {
        Log::Warning("[Pets] The world map has no friends button: the pet tutorial waits for a later visit.");
        GameStartDatas::isPetTutorialShowing = false;
        return;
    }
    currentTutorial_ = Take(kStep1, button, {2.6f, -0.25f, -0.5f});
    if (engine::GameObject* step = currentTutorial_.Get()) background_ = Take(kStep1Blind, step, {0.0f, 0.0f, 0.1f});
}

void TutorialManagerForWorldMap::TurnOff_Tutorial_Pet_1() {
    AudioPlay_Manager::Lobby_Play_ShowPopup();
    TurnOff(false);
    if (auto popups = Parts().popups.Lock()) popups->TurnOn(PopupType::FrimpoFriends);
}

void TutorialManagerForWorldMap::TurnOn_TutorialPet_2() {
    TurnOff(false);
    GameStartDatas::isPetTutorialShowing = true;
    engine::GameObject* popup = PetsPopupObject();
    if (!popup) return;
    currentTutorial_ = Take(kStep2, popup, {0.0f, 0.0f, -0.6f});
    if (engine::GameObject* step = currentTutorial_.Get()) background_ = Take(kStep2Blind, step, {0.0f, 0.0f, 0.05f});
}

void TutorialManagerForWorldMap::TurnOff_Tutorial_Pet_2() {
    AudioPlay_Manager::Btn_Click();
    GameStartDatas::isEffecting = false;
    TurnOff(false);
    TurnOn_BlindGradientCenter();
}

void TutorialManagerForWorldMap::TurnOn_BlindGradientCenter() {
    TurnOff(false);
    GameStartDatas::isPetTutorialShowing = true;
    engine::GameObject* popup = PetsPopupObject();
    if (!popup) return;
    background_ = Take(kCentreBlind, popup, {0.0f, 0.0f, -0.6f});
}

void TutorialManagerForWorldMap::OnClickGradientCenter() {
    if (GameStartDatas::isEffecting) return;
    AudioPlay_Manager::Btn_Click();
    TurnOff(false);
    if (auto* popup = PetsPopup()) popup->ActiveButtonWhenTutorialEnd();
    auto online = Parts().reachability.Lock();
    if (online && online->IsOnline()) {
        if (auto commands = Parts().commands.Lock()) commands->ClaimFreeTrial(1);
    } else if (auto popups = Parts().popups.Lock()) {
        popups->HideLoadingPopup(LoadingType::None);
        popups->TurnOn(PopupType::ConnectLost, {}, true);
    }
}

}  // namespace FZ2
