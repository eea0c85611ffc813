#pragma once
// A whole play scene in a headless harness (the real board and the real
// level objects, PlayScene::Assemble: the game's own wiring), a fresh save store
// in a temporary folder of its own,
// seeded with the build's packed level table, fakes for the popups and the
// later subsystems, and a scripted player that plays a level by touches:
// each turn it touches the visible bubble of the ready bubble's colour whose
// colour group is largest (goal pieces first), or, without one, the lowest
// visible bubble, and lets go (support/ScriptedPlayer.h).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/registry/Manager.h"
#include "app/settings/PoolUtils.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "board/core/GameUtils.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "data/cipher/SaveSettings.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Files.h"
#include "engine/core/Harness.h"
#include "engine/core/Preferences.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Screen.h"
#include "level/effects/GamePlay_EffectManager.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/main/GamePlay_Main.h"
#include "level/records/LevelGameData.h"
#include "level/scene/PlayScene.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "level/tutorial/Tutorial_Manager.h"
#include "app/settings/Preference_Manager.h"
#include "support/AppTestState.h"
#include "support/LevelFakes.h"
#include "support/LevelPlayFixture.h"
#include "support/ScriptedPlayer.h"
#include "support/TempDataFolder.h"

namespace LevelTest {

class WholePlay {
    // The save store and the preferences live in a fresh temporary folder;
    // declared first so it outlives everything that may still save.
    TempDataFolder dataFolder_;

public:
    explicit WholePlay(double frameDelta = 1.0 / 60.0) {
        AppTestState::Reset();
        ResetPlayDatas();
        FZ2::GamePlay_DestroyBubble::ResetDestroyState();
        previousRoots_ = engine::Resources::Roots();
        engine::Resources::SetRoots({std::filesystem::path(FRIMPO_BINARY_DIR) / "assets"});
        Tarnwick::LocalData::SaveSettings::Reset();
        Tarnwick::LocalData::LocalDataManager::ResetState();
        Tarnwick::LocalData::StoreHooks hooks;
        hooks.getDeviceId = [] { return std::string("level-whole-play"); };
        Tarnwick::LocalData::LocalDataManager::SetHooks(std::move(hooks));
        Tarnwick::LocalData::LocalDataManager().PreInitialize();
        engine::Preferences::DeleteAll();
        // The stage tutorials were seen: the player (scripted) starts at once.
        for (int key : FZ2::Tutorial_Manager::StageKeys()) Preference_Manager::SetTutorialView(key, true);
        engine::Screen::Reset();
        harness = std::make_unique<engine::Harness>(frameDelta);
        input = std::make_unique<engine::InputDriver>(*harness);
        Voxtel::Manager::CreateInstance();
        popups = std::make_shared<FakePlayPopups>();
        reports = std::make_shared<FakeGameDataReport>();
        RegisterOwned<FZ2::IPlayPopups>(popups);
        RegisterOwned<FZ2::IGameDataReport>(reports);
        FZ2::BoardRandom::Seed(20261226);
    }

    ~WholePlay() {
        input.reset();
        harness.reset();
        Voxtel::Manager::ResetForTests();
        FZ2::GamePlay_DestroyBubble::ResetDestroyState();
        Tarnwick::LocalData::LocalDataManager::SetHooks({});
        Tarnwick::LocalData::LocalDataManager::ResetState();
        engine::Resources::SetRoots(previousRoots_);
        ResetPlayDatas();
        AppTestState::Reset();
    }

    // Copies the level's row of the packed table and builds and boots the
    // play scene; then waits for the banner and the opening scroll.
    bool Boot(int level) {
        std::string error;
        if (!FZ2::LevelGameData::CopyGameDatas(level, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        content = FZ2::PlayScene::Assemble();
        harness->Step();
        return WaitUntilReady();
    }

    // Until the player may shoot (or the level is decided).
    bool WaitUntilReady(int maxFrames = 3000) { return Player().WaitUntilReady(maxFrames); }
    bool Decided() const { return ScriptedPlayer::Decided(); }
    bool ReadyForShot() const { return Player().ReadyForShot(); }
    static engine::Vec2 ScreenOf(engine::Vec3 world) { return ScriptedPlayer::ScreenOf(world); }
    // Touches a world point, holds for two frames and lets go.
    void TouchAndRelease(engine::Vec3 world) { Player().TouchAndRelease(world); }
    // The bubble the scripted player aims at this turn (null: none seen).
    FZ2::Bubble* ChooseTarget() const { return Player().ChooseTarget(); }
    // Plays turns until the level is decided or `maxShots` were fired.
    PlayOutcome PlayToTheEnd(int maxShots = 200) { return Player().PlayToTheEnd(maxShots); }

    // Steps until the fake popups recorded `popup` (or `seconds` have passed).
    bool WaitForPopup(FZ2::PlayPopup popup, double seconds = 30) {
        const int frames = static_cast<int>(seconds / harness->FrameDelta()) + 1;
        return harness->StepUntil([this, popup] { return popups->Count(popup) > 0; }, frames);
    }

    FZ2::GamePlay_GameClearManager& Clear() { return *content.level.clearManager; }
    FZ2::GamePlay_ScoreManager& Score() { return *content.level.scoreManager; }
    FZ2::GamePlay_EffectManager& Effects() { return *content.level.effectManager; }
    FZ2::GamePlay_ShootManager& Queue() { return *content.shot.shootManager; }

    std::unique_ptr<engine::Harness> harness;
    std::unique_ptr<engine::InputDriver> input;
    FZ2::PlaySceneContent content;
    std::shared_ptr<FakePlayPopups> popups;
    std::shared_ptr<FakeGameDataReport> reports;

private:
    ScriptedPlayer Player() const {
        return ScriptedPlayer(*harness, *input, [this] { return content.shot.shootManager; });
    }

    std::vector<std::filesystem::path> previousRoots_;
};

}  // namespace LevelTest
