#include "map/title/Title.h"

#include <cmath>

#include "app/popups/PopupManager.h"
#include "app/popups/PopupTemplateKit.h"
#include "app/ports/NeighbourServices.h"
#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/Scenes.h"
#include "app/settings/GameStartDatas.h"
#include "app/settings/StaticSet.h"
#include "app/sound/AudioPlay_Manager.h"
#include "app/state/IRVManager.h"
#include "app/util/Log.h"
#include "board/core/GamePlayDatas.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "level/services/NeighbourServices.h"

namespace FZ2 {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

namespace {

std::shared_ptr<PopupManager> Popups() { return Voxtel::Manager::Get<PopupManager>(); }

bool OnTitle() {
    auto scenes = Voxtel::Manager::Get<Game::SceneManager>();
    return !scenes || scenes->IsCurrentScene(Game::SceneType::Title);
}

bool IsOnline() {
    auto connectivity = Voxtel::Manager::Get<IRVManager>();
    return connectivity && connectivity->IsOnline();
}

void SetActive(engine::ObjectRef& ref, bool active) {
    if (auto* object = ref.Get()) object->SetActive(active);
}

}  // namespace

// ---- Title ------------------------------------------------------------------------

void Title::Start() {
    if (auto timeline = Voxtel::Manager::Get<ITimelineController>()) timeline->StartStopwatch("InitializeTitle", {});
    AudioPlay_Manager::Title_BGM_Play();
    SetGameInfo();
    const bool firstStart = StaticSet::isFirstStart;
    if (firstStart) {
        SetLoading(true);
        // The social network's set-up would answer here; without it the
        // first authorising follows at once.
        TryFirstAuthorizing();
    } else if (GameStartDatas::TryAuthInTitle) {
        GameStartDatas::TryAuthInTitle = false;
        if (auto auth = Ports::Port<Ports::IAuthLogin>::Get()) {
            SetLoading(true);
            auth->Try_Auth(true);
        }
        CheckLoginStatus(true);
    } else {
        CheckLoginStatus(false);
    }
    StartRoutine(LogoRoutine(engine::WeakRef<Title>(this), firstStart));
}

void Title::TryFirstAuthorizing() {
    auto auth = Ports::Port<Ports::IAuthLogin>::Get();
    if (auth && IsOnline()) {
        auth->Try_Auth(true);
        // The login's answer refreshes the title through the game-info
        // event once the login service exists; until then the title shows
        // its state at once.
    } else if (!auth) {
        Log::Info("[Title] No login service yet: the silent login is skipped.");
    }
    CheckLoginStatus(true);
}

engine::Routine Title::LogoRoutine(engine::WeakRef<Title> self, bool firstStart) {
    if (firstStart) {
        StaticSet::isFirstStart = false;
        co_await engine::WaitSeconds(1.0);
        co_await engine::WaitSeconds(2.0);
    } else {
        co_await engine::WaitSeconds(2.0);
    }
    if (auto* title = self.Get()) title->PlayJelly();
}

void Title::PlayJelly() {
    engine::GameObject* logo = img_logo_portrait.Get();
    if (!logo) return;
    engine::Sequence jelly = engine::Tweens::NewSequence();
    jelly.Append(engine::Tweens::LocalScale(logo, engine::Vec3{1.0f, 1.0f, 1.0f}, 0.1f))
        .Append(engine::Tweens::LocalScale(logo, engine::Vec3{1.3f, 1.3f, 1.0f}, 0.05f))
        .Append(engine::Tweens::LocalScale(logo, engine::Vec3{1.2f, 1.0f, 1.0f}, 0.1f))
        .Append(engine::Tweens::LocalScale(logo, engine::Vec3{1.0f, 1.1f, 1.0f}, 0.15f))
        .Append(engine::Tweens::LocalScale(logo, engine::Vec3{1.0f, 1.0f, 1.0f}, 0.2f));
    jelly.SetEase(engine::Ease::InOutQuad).SetLink(logo);
}

void Title::SetLoading(bool loading) {
    if (auto* play = btn_play.Get()) play->GetGameObject()->SetActive(!loading);
    SetActive(bottomLeft, !loading);
    SetActive(loadingText, loading);
}

void Title::CheckLoginStatus(bool hideLoading) {
    if (!OnTitle()) return;
    if (hideLoading) SetLoading(false);
    if (auto* play = btn_play.Get()) play->SetBtnStatus();
    SetGameInfo();
}

void Title::SetGameInfo() {
    SetActive(bottomLeft, true);
    if (auto* text = text_uid_portrait.Get()) {
        auto user = LocalDataManager::Load_USER_INFO();
        const std::string uid = user ? user->uid.value_or("") : "";
        text->SetText(uid.empty() ? "Guest" : "UID " + uid);
    }
}

void Title::Update() {
    const engine::Input& input = engine::InputSystem::Current();
    if (!input.BackKeyDown()) return;
    auto popups = Popups();
    if (!popups || popups->IsLoadingPopupActive()) return;
    if (!popups->IsPopupOpened()) {
        AudioPlay_Manager::Lobby_Play_ShowPopup();
        popups->TurnOn(PopupType::Quit);
    } else if (!popups->IsPopupOpened(PopupType::DeleteAccountComplete)) {
        AudioPlay_Manager::Lobby_Play_ClosePopup();
        popups->TurnOffCurrentPopup();
    }
}

// ---- Btn_PlayInTitle -------------------------------------------------------------------

void Btn_PlayInTitle::SetBtnStatus() {
    // A remembered login (or, until the login service exists, the local
    // guest) reads "Play".
    if (auto* text = playText.Get()) text->SetText(Ports::Port<Ports::IAuthLogin>::Get() ? "Start" : "Play");
}

void Btn_PlayInTitle::OnClick() {
    auto auth = Ports::Port<Ports::IAuthLogin>::Get();
    if (!auth) {
        AudioPlay_Manager::Btn_Click();
        Log::Info("[Title] No login service yet: the guest login is skipped and the game goes on locally.");
        Play();
        return;
    }
    if (!IsOnline()) {
        if (auto popups = Popups()) popups->TurnOn(PopupType::ConnectLost);
        return;
    }
    AudioPlay_Manager::Btn_Click();
    // The guest road: the login asks for the game data; the world map
    // opens once it has been asked for (the login service answers on the
    // game-info event, which the map also reads on arrival).
    if (auto popups = Popups()) popups->ShowLoadingPopup(LoadingType::GameStart);
    auth->Try_Auth(true);
    if (auto popups = Popups()) popups->HideLoadingPopup(LoadingType::GameStart);
    Play();
}

void Btn_PlayInTitle::Play() {
    GameStartDatas::currentWorldMapState = WorldMapState::IDLE;
    GamePlayDatas::currentPlayLevel = 0;
    GameStartDatas::NeedToShowStartUpPopups = true;
    LocalDataManager::Load_SPEC_GAME_MAP_M();
    if (auto timeline = Voxtel::Manager::Get<ITimelineController>()) timeline->StartStopwatch("TitleToWorldMap", {});
    if (auto scenes = Voxtel::Manager::Get<Game::SceneManager>()) scenes->LoadScene(Game::SceneType::WorldMap);
}

// ---- TitleBubbleMove -------------------------------------------------------------------

void TitleBubbleMove::Start() {
    if (auto* rect = GetGameObject()->GetComponent<engine::RectTransform>()) {
        const engine::Vec2 at = rect->AnchoredPosition();
        startPos = {at.x, at.y, 0.0f};
    }
    auto& random = engine::Random::Shared();
    speed = random.Range(20, 70);
    heightRange = random.Range(0.2f, 0.7f);
    dir = random.Range(0, 2);
}

void TitleBubbleMove::Update() {
    const float dt = engine::Engine::Instance().GetTime().DeltaTime();
    angle += (dir == 1 ? -1.0f : 1.0f) * dt * static_cast<float>(speed);
    constexpr float kDegrees = 3.14159265f / 180.0f;
    if (auto* rect = GetGameObject()->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({startPos.x, startPos.y + heightRange * PopupTemplateKit::kPixelsPerUnit *
                                                               std::sin(angle * kDegrees)});
}

// ---- The scene ---------------------------------------------------------------------------

namespace TitleScene {

Title* Build() {
    using Kit = PopupTemplateKit;
    engine::Scene& scene = engine::Engine::Instance().Scenes().Active();
    engine::GameObject* root = scene.CreateObject("Title");
    auto* canvasObject = root->CreateChild("TitleCanvas");
    canvasObject->AddComponent<engine::Canvas>()->SetSortingOrder(0);
    auto* background = canvasObject->CreateChild("Img_Background");
    background->AddComponent<engine::UIImage>("Title_Background");
    background->GetComponent<engine::RectTransform>()->Stretch();

    // Bubbles drifting over the sky.
    struct Drift {
        const char* sprite;
        engine::Vec2 at;
        float size;
    };
    const Drift drifts[] = {{"Bubble_Red", {-230.0f, 330.0f}, 70.0f},   {"Bubble_Purple", {220.0f, 360.0f}, 84.0f},
                            {"Bubble_Yellow", {-250.0f, 40.0f}, 60.0f}, {"Bubble_Green", {240.0f, 80.0f}, 66.0f},
                            {"Bubble_Purple", {-150.0f, 180.0f}, 48.0f}, {"Bubble_Green", {150.0f, 210.0f}, 44.0f}};
    for (const Drift& drift : drifts) {
        auto* bubble = Kit::Image(*canvasObject, "TitleBubble", drift.sprite, drift.at, {drift.size, drift.size});
        bubble->GetGameObject()->AddComponent<TitleBubbleMove>();
    }

    auto* logo = canvasObject->CreateChild("img_logo_portrait");
    logo->AddComponent<engine::RectTransform>()->Place(engine::AnchorPoint::MiddleCenter, {0.0f, 250.0f},
                                                        {600.0f, 200.0f});
    auto* name = Kit::BodyText(*logo, "Txt_Logo", "Frimpo 2", {0.0f, 10.0f}, {600.0f, 150.0f});
    Kit::StyleLabel(*name, 110);
    name->SetOutline(Kit::LabelOutlineColor(), 7);
    auto* tag = Kit::BodyText(*logo, "Txt_Tagline", "Bubble Adventure", {0.0f, -75.0f}, {600.0f, 60.0f});
    Kit::StyleLabel(*tag, 40);

    Kit::Image(*canvasObject, "Img_Pollux", "Pollux_Default", {0.0f, -70.0f}, {240.0f, 264.0f});

    auto* play = Kit::TextButton(*canvasObject, "Btn_Play", Kit::kGreenButton, "Play", {0.0f, -290.0f}, {300.0f, 110.0f});
    auto* playButton = play->GetGameObject()->AddComponent<Btn_PlayInTitle>();
    if (auto* label = play->GetGameObject()->FindChild("Text"))
        if (auto* text = label->GetComponent<engine::UIText>()) {
            Kit::StyleLabel(*text, 48);
            playButton->playText = text;
        }
    play->OnClick().Subscribe([playButton] { playButton->OnClick(); });

    auto* loading = Kit::BodyText(*canvasObject, "loadingText", "Loading...", {0.0f, -290.0f}, {400.0f, 60.0f});
    Kit::StyleLabel(*loading, 40);

    auto* bottomLeft = canvasObject->CreateChild("bottomLeft");
    bottomLeft->AddComponent<engine::RectTransform>()->Place(engine::AnchorPoint::LowerLeft, {170.0f, 40.0f},
                                                              {300.0f, 50.0f});
    auto* uid = Kit::BodyText(*bottomLeft, "text_uid_portrait", "Guest", {0.0f, 0.0f}, {300.0f, 40.0f}, 24);

    auto* title = root->AddComponent<Title>();
    title->img_logo_portrait = logo;
    title->btn_play = playButton;
    title->loadingText = loading->GetGameObject();
    title->bottomLeft = bottomLeft;
    title->text_uid_portrait = uid;
    playButton->_title = title;
    loading->GetGameObject()->SetActive(false);
    return title;
}

void Install() {
    Game::SceneBuilder::AddStep(Game::SceneType::Title, Game::SceneBuilder::Phase::AfterRegistry,
                                [](Game::SceneBuildContext&) { Build(); });
}

}  // namespace TitleScene

}  // namespace FZ2
