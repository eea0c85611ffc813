/*
 * Builds a playable board for one level and starts it again once it is decided or R is pressed.
 * Register stores the level number that BuildScene reads on each load; BuildScene makes the field,
 * the launcher and a BoardTestPlay, registers and wires them, loads the level record and only then
 * starts the setter and the shoot manager. BoardTestPlay answers for four service interfaces at
 * once and judges the result from the static GamePlayDatas state. A restart is a reload of the
 * same scene.
 */
#include "board/devscene/BoardTestScene.h"

#include <memory>

#include "app/registry/Manager.h"
#include "app/settings/PoolUtils.h"
#include "app/util/Log.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardCues.h"
#include "board/core/GamePlayDatas.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/finder/GamePlay_SameBubbleFinder.h"
#include "board/launcher/GamePlay_AimLine.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "board/scene/BoardCueBoard.h"
#include "board/scene/BoardField.h"
#include "board/scene/BoardTemplates.h"
#include "board/scene/BoardWiring.h"
#include "board/scene/BoardShotScene.h"
#include "board/scene/ShotTemplates.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteRenderer.h"

namespace FZ2 {

using engine::GameObject;
using D = GamePlayDatas;
using Voxtel::Manager;
using Voxtel::Util::Log;

namespace {

// Kept outside the scene objects, so the level chosen in Register survives the reload of a
// restart.
int testLevel = 1;

// Registers a component under the key of TKey, which may be an interface that T implements.
template <class TKey, class T>
void AddReferenced(T* component, const void* owner) {
    // The aliasing constructor points at the component but shares the count of SharedComponent(),
    // so no second, separate owner comes into being.
    std::shared_ptr<T> shared(component->SharedComponent(), component);
    Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<TKey>(), Voxtel::ServiceInstance::Referenced<TKey>(shared),
                                     owner);
}

engine::Label* MakeLabel(GameObject* parent, const char* name, engine::Vec3 position, int size) {
    GameObject* obj = parent->CreateChild(name);
    obj->SetPosition(position);
    auto* label = obj->AddComponent<engine::Label>("");
    label->SetFontSize(size);
    label->SetBold(true);
    return label;
}

void BuildScene(engine::Scene&) {
    Manager::CreateInstance();
    GameObject* root = GameObject::Create("BoardTest");

    GameObject* cameraObject = root->CreateChild("Main Camera");
    cameraObject->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetMain(true);
    camera->SetBackgroundColor({0.55f, 0.80f, 0.95f, 1.0f});
    GameObject* background = root->CreateChild("Background");
    background->SetPosition({0, 0, 400});
    background->SetLocalScale(2.2f);
    // Ten levels share a picture and the numbers wrap after 35: levels 1 to 10 give 0, level 11
    // gives 1, and level 351 gives 350 / 10 % 35 = 0 again.
    background->AddComponent<engine::SpriteRenderer>(
        engine::Sprites::GetWhileHeld("InGameBackground_" + std::to_string((testLevel - 1) / 10 % 35)));

    engine::Pool& pool = PoolUtils::GetIngamePool();
    ShotTemplates::RegisterMissing(pool);
    BoardTemplates::RegisterMissing(pool);
    BoardCueBoard::Connect();

    BoardField field = BoardFieldBuilder::Create(root);
    BoardShotObjects shot = BoardShotSceneBuilder::Create(field, root);
    auto* play = root->AddComponent<BoardTestPlay>();
    play->ScoreText = MakeLabel(root, "Score", {-2.1f, -3.25f, -5}, 26);
    play->StateText = MakeLabel(root, "State", {2.0f, -3.25f, -5}, 20);
    play->RegisterServices(field);
    shot.root->AddComponent<BoardShotServices>()->Register(shot);
    BoardWiring::Wire(BoardWiring::PartsOf(field, &shot));

    // The reset has to come before LoadLevel, which writes the record and the level number into
    // the same static state.
    D::ResetForNewLevel();
    // This scene has no in-play popups.
    D::currentIngamePopupState = INGAME_POPUP_STATE::NONE;
    GamePlay_DestroyBubble::ResetDestroyState();
    std::string error;
    if (!BoardTestScene::LoadLevel(testLevel, error)) {
        if (auto* state = play->StateText.Get()) state->SetText(error);
        return;
    }
    // Force_Start returns nothing, so BuildFailed is asked right after it, before the shoot
    // manager is started on a field that was not built.
    field.setter->Force_Start();
    if (field.setter->BuildFailed()) {
        if (auto* state = play->StateText.Get()) state->SetText("level " + std::to_string(testLevel) + " cannot be built");
        return;
    }
    shot.shootManager->Force_Start();
    // The guide line mirrors where the shot bounces (the play field at scale 1).
    shot.aimLine->m_fRangeX = shot.shootManager->Aim_Area;
    // Adding nothing writes the first "Score 0" to the label.
    play->AddScore(0);
}

}  // namespace

void BoardTestScene::Register(engine::SceneManager& scenes, int level) {
    testLevel = level;
    scenes.Register(kSceneName, BuildScene);
}

// The play state is written only at the very end, so a failed load leaves the earlier record and
// level number in place.
bool BoardTestScene::LoadLevel(int level, std::string& error) {
    auto table = Tarnwick::LocalData::LocalDataManager::Load_SPEC_GAME_MAP_M();
    const Tarnwick::LocalData::SPEC_GAME_MAP_M_ITEM* row = nullptr;
    if (table && table->SPEC_GAME_MAP_M_Dic)
        if (const auto* entry = table->SPEC_GAME_MAP_M_Dic->Find(level); entry && entry->has_value()) row = &**entry;
    // The row stays null without a table, without its dictionary, or when the entry is absent or
    // empty. Only the first case is reported as a missing table.
    if (!row) {
        error = table ? "level " + std::to_string(level) + " is not in the level table" : "the level table is missing";
        Log::Error("[BoardTest] " + error);
        return false;
    }
    auto root = std::make_shared<JSON_GAMEINFO_ROOT>();
    JSON_GAME& game = root->game;
    game.gid = std::to_string(row->gid);
    // An absent column becomes empty text. The rewards, the music, the map position and the player
    // record are not filled here and stay empty.
    game.balls = row->balls.value_or("");
    game.star_point_1 = row->star_point_1.value_or("");
    game.star_point_2 = row->star_point_2.value_or("");
    game.star_point_3 = row->star_point_3.value_or("");
    game.map_data = row->map_data.value_or("");
    game.cluster_count = row->cluster_count.value_or("");
    game.color_count = row->color_count.value_or("");
    game.pot_count = row->pot_count.value_or("");
    game.controller = row->controller.value_or("");
    D::JSONGameRootData = root;
    D::currentPlayLevel = level;
    return true;
}

// ---------------------------------------------------------------------------
// The stand-ins

void BoardTestPlay::RegisterServices(const BoardField& field) {
    // A second call does nothing, so the six keys are entered once per component.
    if (registered_) return;
    registered_ = true;
    Manager::CreateInstance();
    AddReferenced<GamePlay_BubbleSetter>(field.setter, this);
    AddReferenced<GamePlay_SameBubbleFinder>(field.finder, this);
    // The same object is entered under four interface keys, with itself as the owner that
    // OnDestroy names when it takes the entries out.
    AddReferenced<IGamePlay_GameClearManager>(this, this);
    AddReferenced<IGamePlay_EffectManager>(this, this);
    AddReferenced<IGamePlay_ComboManager>(this, this);
    AddReferenced<IGamePlay_ScoreManager>(this, this);
}

// The keys must match those in RegisterServices one for one, or an entry would stay behind after
// its component. Nothing is done if registration never ran or the registry is already gone.
void BoardTestPlay::OnDestroy() {
    Manager* manager = Manager::Instance();
    if (!registered_ || !manager) return;
    manager->RemoveInstance(Voxtel::TypeKey::Of<GamePlay_BubbleSetter>(), this);
    manager->RemoveInstance(Voxtel::TypeKey::Of<GamePlay_SameBubbleFinder>(), this);
    manager->RemoveInstance(Voxtel::TypeKey::Of<IGamePlay_GameClearManager>(), this);
    manager->RemoveInstance(Voxtel::TypeKey::Of<IGamePlay_EffectManager>(), this);
    manager->RemoveInstance(Voxtel::TypeKey::Of<IGamePlay_ComboManager>(), this);
    manager->RemoveInstance(Voxtel::TypeKey::Of<IGamePlay_ScoreManager>(), this);
}

void BoardTestPlay::AddScore(int points) {
    score += points;
    if (auto* text = ScoreText.Get()) text->SetText("Score " + std::to_string(score));
}

// Decides the result without announcing it; Check_GameClear does that later. The win is tested
// first, so a last shot that empties the field wins even with no moves left.
void BoardTestPlay::Before_ClearCheck() {
    if (D::CURRENT_STATE == D::STATE_SUCCESS || D::CURRENT_STATE == D::STATE_FAILED) return;
    // A grid that does not exist must not pass for a cleared one.
    if (D::Bubble_Tile.Exists() && D::Bubble_Tile.CountBubbles() == 0) {
        D::SetState(D::STATE_SUCCESS, "the test board's goal is done");
        return;
    }
    // Zero moves is not yet a loss while the last bubble is in flight, as it may still clear the
    // field. Without a shoot manager no loss is declared.
    auto shoot = Manager::Get<GamePlay_ShootManager>();
    const Bubble* flying = shoot ? shoot->mReadyBubble.Get() : nullptr;
    if (shoot && shoot->MovesLeft() <= 0 && !(flying && flying->isShoot)) D::SetState(D::STATE_FAILED, "the test board has no moves left");
}

// Waits until the level is decided and DestroyBubble_Count is back at zero. Setting restarting_
// makes the announcement happen once and keeps Update from writing over the result text.
void BoardTestPlay::Check_GameClear() {
    const bool won = D::IsState(D::STATE_SUCCESS);
    if (!D::IsLevelDecided() || D::DestroyBubble_Count > 0 || restarting_) return;
    restarting_ = true;
    if (auto* text = StateText.Get()) text->SetText(won ? "Cleared!" : "Out of moves");
    if (GetGameObject()->ActiveInHierarchy()) StartRoutine(RestartLater());
}

// The two seconds leave the result readable before the scene is loaded again.
engine::Routine BoardTestPlay::RestartLater() {
    co_await engine::WaitSeconds(2.0);
    Restart();
}

void BoardTestPlay::Restart() { GetGameObject()->GetEngine().Scenes().LoadAsync(BoardTestScene::kSceneName); }

// R works during that wait too, since the key is tested before restarting_ is looked at.
void BoardTestPlay::Update() {
    if (engine::InputSystem::Current().GetKeyDown(static_cast<engine::KeyCode>(SDLK_r))) Restart();
    auto shoot = Manager::Get<GamePlay_ShootManager>();
    if (!restarting_)
        if (auto* text = StateText.Get())
            text->SetText("Level " + std::to_string(D::currentPlayLevel) + "  moves " +
                          std::to_string(shoot ? shoot->MovesLeft() : 0));
}

}  // namespace FZ2
