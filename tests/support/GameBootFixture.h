#pragma once
// The whole game in a headless harness, as `frimpo2 --headless` runs it:
// the game's own wiring (GameWiring::Install), the desktop platform layers,
// the engine's HTTP system, the boot scene loaded from an empty data folder,
// and the loopback stand-in game server on a free port (BuildSet points the
// game at it). Tests drive it by touches (TapObject, TapWorld) and step it in
// real time while the server answers (StepUntilReal).
//
// A second Boot() in one test is the next run of the same player: the
// data folder, the preferences and the server stay, the process state goes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/popups/PopupManager.h"
#include "app/registry/Manager.h"
#include "app/scenes/SceneManager.h"
#include "app/scenes/Scenes.h"
#include "app/settings/BuildSet.h"
#include "app/settings/StaticSet.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "data/cipher/SaveSettings.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/http/HttpSystem.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Canvas.h"
#include "engine/render/Host.h"
#include "engine/render/Screen.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "map/camera/Camera3DScroller.h"
#include "map/stage/LevelBall_X.h"
#include "map/stage/Stage_X.h"
#include "map/stage/WorldMapSetter.h"
#include "map/scene/WorldMap.h"
#include "map/title/Title.h"
#include "net/login/Protocol_m_json_gameinfo.h"
#include "net/login/Protocol_m_json_mobile_auth.h"
#include "net/queue/NetworkManager.h"
#include "platform/Platform.h"
#include "store/purchase/PurchaseConfirmationWindow.h"
#include "support/AppTestState.h"
#include "support/HttpTestServer.h"
#include "support/ScriptedPlayer.h"
#include "support/StandinServer.h"
#include "support/TempDataFolder.h"
#include "wiring/GameWiring.h"

// The first component of type T in the active scene (roots and their
// children), or null.
template <class T>
T* FindInGame() {
    for (engine::GameObject* root : engine::Engine::Instance().Scenes().Active().RootObjects()) {
        if (auto* found = root->GetComponent<T>()) return found;
        if (auto* found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

class GameBootFixture : public ::testing::Test {
protected:
    using Title = FZ2::Title;
    using Btn_PlayInTitle = FZ2::Btn_PlayInTitle;
    using AppleLoginUI = FZ2::AppleLoginUI;
    using WorldMap = FZ2::WorldMap;
    using SceneType = FZ2::Game::SceneType;

    void SetUp() override {
        ASSERT_TRUE(standin_.Ok()) << standin_.Error();
        // House ads stay out of the way unless a test asks for them: they
        // would take ad requests in front of the mediation network.
        standin_.Execute("UPDATE xp_ratios SET banner=0, interstitial=0, reward=0");
        previousRoots_ = engine::Resources::Roots();
        engine::Resources::SetRoots({std::filesystem::path(FRIMPO_BINARY_DIR) / "assets"});
        previousUrl_ = BuildSet::ServerURL;
        previousCa_ = BuildSet::ServerCAFile;
        engine::Preferences::Reload();
    }
    void TearDown() override {
        Shutdown();
        BuildSet::ServerURL = previousUrl_;
        BuildSet::ServerCAFile = previousCa_;
        engine::Resources::SetRoots(previousRoots_);
    }

    // A fresh process of the game, booted from the boot scene (or from
    // `firstScene`, which `registerFirst` registers: a developer entry).
    void Boot(const std::function<void(engine::SceneManager&)>& registerFirst = {}, const char* firstScene = "GameStart") {
        Shutdown();
        AppTestState::Reset();
        FZ2::Ports::ResetAllPorts();
        FZ2::Network::NetworkManager::ClearResponses();
        FZ2::Network::NetworkManager::Signed_Key.clear();
        FZ2::Network::Protocol_m_json_mobile_auth::ClearSubscribers();
        FZ2::Network::Protocol_m_json_gameinfo::ClearResponded();
        FZ2::GamePlayDatas::ResetToProcessStart();
        FZ2::GamePlay_DestroyBubble::ResetDestroyState();
        StaticSet::isFirstStart = true;
        Tarnwick::LocalData::SaveSettings::Reset();
        Tarnwick::LocalData::LocalDataManager::ResetState();
        engine::Preferences::Reload();
        engine::Screen::Reset();
        BuildSet::ServerURL = standin_.GameServerUrl();
        BuildSet::ServerCAFile = StandinServer::CaFile();
        platform_ = std::make_unique<platform::ScopedPlatform>(platform::Platform::MakeDesktop(BuildSet::ServerURL, BuildSet::ServerCAFile));

        FZ2::GameWiring::Install();
        harness_ = std::make_unique<engine::Harness>();
        harness_->AddSystem(std::make_shared<platform::PlatformSystem>());
        harness_->AddSystem(std::make_shared<engine::HttpSystem>());
        input_ = std::make_unique<engine::InputDriver>(*harness_);
        view_ = std::make_unique<engine::HeadlessView>(*harness_);
        FZ2::Game::SceneBuilder::RegisterScenes(harness_->GetEngine().Scenes());
        FZ2::BoardRandom::Seed(20261226);
        if (registerFirst) registerFirst(harness_->GetEngine().Scenes());
        ASSERT_TRUE(harness_->LoadScene(firstScene));
    }

    // The run ends (the process's state goes, the data folder stays).
    void Shutdown() {
        if (!harness_) return;
        errorsOfEarlierRuns_ += ErrorLines();
        view_.reset();
        input_.reset();
        harness_.reset();
        Voxtel::Manager::ResetForTests();
        FZ2::Ports::ResetAllPorts();
        FZ2::Network::NetworkManager::ClearResponses();
        FZ2::Network::Protocol_m_json_mobile_auth::ClearSubscribers();
        FZ2::Network::Protocol_m_json_gameinfo::ClearResponded();
        Tarnwick::LocalData::LocalDataManager::SetHooks({});
        Tarnwick::LocalData::LocalDataManager::ResetState();
        platform_.reset();
        AppTestState::Reset();
        FZ2::GamePlayDatas::ResetToProcessStart();
    }

    engine::Harness& H() { return *harness_; }
    engine::InputDriver& Input() { return *input_; }

    std::shared_ptr<PopupManager> Popups() const { return Voxtel::Manager::Get<PopupManager>(); }
    bool InScene(FZ2::Game::SceneType type) const {
        auto scenes = Voxtel::Manager::Get<FZ2::Game::SceneManager>();
        return scenes && scenes->IsCurrentScene(type);
    }

    // Steps frames (in real time, while the server answers) until `done`.
    bool StepUntilReal(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        return ::StepUntilReal(*harness_, done, limit);
    }
    // Steps `seconds` of game time.
    void Advance(double seconds) { harness_->Advance(seconds); }

    // Taps the middle of a canvas object (a button).
    bool TapObject(engine::GameObject* object) {
        if (!object || !object->ActiveInHierarchy()) return false;
        auto* rect = object->GetComponent<engine::RectTransform>();
        if (!rect) return false;
        const engine::Rect r = rect->ScreenRect();
        input_->Tap(r.x + r.width / 2, r.y + r.height / 2);
        harness_->Step(2);
        return true;
    }
    // Taps a button of an open popup by its name.
    bool TapPopupButton(PopupType type, const char* name) {
        auto popups = Popups();
        engine::GameObject* popup = popups ? popups->GetPopupObject(type) : nullptr;
        return popup && TapObject(popup->FindInDescendants(name));
    }

    // ---- The title
    // Boots and waits for the title's button (the silent login answered).
    void BootToTitle() {
        Boot();
        ASSERT_TRUE(StepUntilReal([] {
            Title* title = FindInGame<Title>();
            return title && title->btn_play.Get() && title->btn_play.Get()->GetGameObject()->ActiveInHierarchy();
        })) << "the title's button shows once the silent login is over\n" << AllErrorLines();
        // The version check starts a second in and covers the screen with
        // the loading popup while it runs: a touch then goes nowhere.
        Advance(1.2);
        ASSERT_TRUE(StepUntilReal([this] { return Popups() && !Popups()->IsLoadingPopupActive(); }));
    }
    Btn_PlayInTitle* PlayButton() {
        Title* title = FindInGame<Title>();
        return title ? title->btn_play.Get() : nullptr;
    }
    AppleLoginUI* Chooser() {
        Btn_PlayInTitle* play = PlayButton();
        return play ? play->_appleLoginUi.Get() : nullptr;
    }
    // The chooser's guest button, then the world map.
    void PlayAsNewGuest() {
        ASSERT_EQ(PlayButton()->playText.Get()->Text(), "Start") << "no login is remembered";
        ASSERT_TRUE(TapObject(PlayButton()->GetGameObject()));
        ASSERT_TRUE(Chooser() && Chooser()->IsShow()) << "Play opens the login chooser";
        ASSERT_TRUE(TapObject(Chooser()->panel.Get()->FindInDescendants("Btn_GuestLogin")));
        EXPECT_FALSE(Chooser()->IsShow());
        ASSERT_TRUE(StepUntilReal([this] { return InScene(SceneType::WorldMap) && FindInGame<WorldMap>(); }))
            << "the guest login leads to the world map\n" << AllErrorLines();
    }

    // ---- The world map and the play scene, by touches
    FZ2::LevelBall_X* Ball(int32_t level) {
        auto* setter = FindInGame<FZ2::WorldMapSetter>();
        FZ2::Stage_X* stage = setter ? setter->StageOf((level - 1) / 10 + 1) : nullptr;
        return stage ? stage->levelBalls[static_cast<size_t>((level - 1) % 10)].Get() : nullptr;
    }
    void TapWorld(engine::GameObject* object) {
        engine::Camera* camera = FindInGame<FZ2::Camera3DScroller>()->camera3D.Get();
        const engine::Vec3 p = camera->WorldToScreenPoint(object->Position());
        Input().Tap(p.x, p.y);
        H().Step(30);
    }
    engine::Vec3 OnScreen(engine::GameObject* object) {
        engine::Camera* camera = FindInGame<FZ2::Camera3DScroller>()->camera3D.Get();
        return camera->WorldToScreenPoint(object->Position());
    }
    // The whole ball with the stars under it lies between the screen's
    // lower edge and the top bar.
    bool InView(engine::GameObject* object) {
        const engine::Vec3 p = OnScreen(object);
        return p.y - 54.0f >= 0.0f && p.y + 40.0f <= 870.0f && p.x >= 40.0f && p.x <= 600.0f;
    }
    // Drags the map, as a player does, until the object is well inside the
    // view (at most a dozen drags).
    bool DragIntoView(engine::GameObject* object) {
        float lastY = -1.0f;
        for (int i = 0; i < 12; ++i) {
            const float y = OnScreen(object).y;
            if (y > 200.0f && y < 760.0f) return true;
            // At the bottom or the top of the map it goes no further.
            if (i > 0 && y == lastY) return InView(object);
            lastY = y;
            const float from = y <= 200.0f ? 300.0f : 660.0f;
            const float to = y <= 200.0f ? 660.0f : 300.0f;
            Input().TouchDown(40.0f, from);
            H().Step();
            for (int k = 1; k <= 12; ++k) {
                Input().TouchMove(40.0f, from + (to - from) * static_cast<float>(k) / 12.0f);
                H().Step();
            }
            Input().TouchUp(40.0f, to);
            H().Step(90);
        }
        return false;
    }
    // Until the play scene is ready for the first shot.
    bool WaitForPlay() {
        return StepUntilReal([] {
            return FindInGame<FZ2::GamePlay_ShootManager>() && FZ2::GamePlayDatas::CURRENT_STATE == FZ2::GamePlayDatas::STATE_READY;
        });
    }
    // The scripted player of the running play scene.
    LevelTest::ScriptedPlayer Player() {
        return LevelTest::ScriptedPlayer(H(), Input(), [] { return FindInGame<FZ2::GamePlay_ShootManager>(); });
    }
    // Closes the start-up popups (the server's notice, the offers) by touch.
    // The daily bonus shows its close button only once collected.
    void CloseStartupPopups() {
        for (int i = 0; i < 6 && Popups()->IsPopupOpened(); ++i) {
            const PopupType open = Popups()->GetCurrentPopupType();
            if (open == PopupType::DailyBonus && TapPopupButton(open, "btnOpen")) {
                Drained();
                harness_->Step(30);
            }
            if (!TapPopupButton(open, "Btn_Close") && !TapPopupButton(open, "Btn_OK") && !TapPopupButton(open, "Btn_Yes"))
                break;
            harness_->Step(30);
        }
    }

    // Taps a world-map HUD object (top bar, side buttons) where the player sees it.
    void TapHud(engine::GameObject* object) {
        ASSERT_TRUE(object && object->ActiveInHierarchy());
        engine::Camera* hud = FindInGame<FZ2::Camera3DScroller>()->camera2D.Get();
        ASSERT_TRUE(hud);
        const engine::Vec3 at = hud->WorldToScreenPoint(object->Position());
        Input().Tap(at.x, at.y);
        H().Step(10);
    }
    // The desktop store's confirmation window, while it asks.
    engine::GameObject* ConfirmationWindow() {
        engine::GameObject* layer = Popups()->LayerObject();
        return layer ? layer->FindInDescendants(FZ2::IAP::PurchaseConfirmationWindow::kObjectName) : nullptr;
    }
    // The stand-in ad layer's views (kept across scenes) and its full-screen ad.
    engine::GameObject* StandInAds() { return H().GetEngine().Scenes().Kept().Find("StandInAds"); }
    bool FullScreenAdShows() { return StandInAds() && StandInAds()->FindChild("FullScreen")->ActiveSelf(); }
    // The stand-in full-screen ad shows; it is watched for `watchedSeconds`
    // (six see a rewarded ad to its end) and closed by its button.
    void CloseTheAd(double watchedSeconds) {
        ASSERT_TRUE(StepUntilReal([this] { return FullScreenAdShows(); })) << "the stand-in full-screen ad\n" << AllErrorLines();
        Advance(watchedSeconds);
        ASSERT_TRUE(TapObject(StandInAds()->FindChild("FullScreen")->FindInDescendants("Btn_Close")));
    }
    void WatchTheAd() { CloseTheAd(6); }
    // The reward_id of the game server's last ad_reward request.
    std::string LastAdRewardId() {
        auto rows = standin_.Query("SELECT form FROM requests WHERE command='ad_reward' ORDER BY id DESC LIMIT 1");
        if (rows.size() != 1) return "<none>";
        for (const auto& f : nlohmann::json::parse(rows[0]["form"].get<std::string>()))
            if (f["name"] == "reward_id") return f["value"].get<std::string>();
        return "<no reward_id>";
    }

    // Waits for the game server to have had every queued request.
    bool Drained() {
        return StepUntilReal([] {
            auto queue = Voxtel::Manager::Get<FZ2::Network::NetworkManager>();
            return queue && queue->IsIdle() && !queue->HasQueuedRecords();
        });
    }
    std::string AccountUid() {
        auto rows = standin_.Query("SELECT uid FROM accounts WHERE provider='DEVICE'");
        return rows.size() == 1 ? rows[0]["uid"].get<std::string>() : std::string();
    }

    // Saves the frame as <FRIMPO_SHOTS_DIR or the build's screenshots folder>/<name>.png.
    std::string Shot(const std::string& name) {
        view_->Render();
        std::filesystem::path dir = std::getenv("FRIMPO_SHOTS_DIR") ? std::getenv("FRIMPO_SHOTS_DIR")
                                                                    : std::filesystem::path(FRIMPO_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (name + ".png")).string();
        view_->SavePng(path);
        return path;
    }

    // Every [Error] line the game logged in this test (all runs so far).
    std::string ErrorLines() const {
        std::string lines;
        if (harness_)
            for (const auto& line : harness_->Log().Lines(engine::LogLevel::Error)) lines += line.text + "\n";
        return lines;
    }
    std::string AllErrorLines() const { return errorsOfEarlierRuns_ + ErrorLines(); }

    TempDataFolder folder_;
    StandinServer standin_{StandinServer::Options{-1, 0, true, {}}};
    std::unique_ptr<platform::ScopedPlatform> platform_;
    std::unique_ptr<engine::Harness> harness_;
    std::unique_ptr<engine::InputDriver> input_;
    std::unique_ptr<engine::HeadlessView> view_;
    std::vector<std::filesystem::path> previousRoots_;
    std::string previousUrl_, previousCa_;
    std::string errorsOfEarlierRuns_;
};
