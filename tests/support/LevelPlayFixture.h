#pragma once
// A play scene's level side for one test: a fresh app state and save store
// (empty data folder, the build's packed seed tables), a headless engine,
// the level's templates, the level objects built by LevelSceneObjects, all
// play services registered in the registry as the play scene registers
// them, and fakes for the board's launcher side, the popups and the later
// subsystems. Start(level record) sets the level and steps the first frame
// (the boot).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/registry/Manager.h"
#include "app/settings/PoolUtils.h"
#include "board/core/GamePlayDatas.h"
#include "board/core/LevelRecord.h"
#include "data/cipher/SaveSettings.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Harness.h"
#include "engine/core/Preferences.h"
#include "engine/render/Screen.h"
#include "level/effects/GamePlay_EffectManager.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/layout/PlayLayout.h"
#include "level/main/GamePlay_Main.h"
#include "level/popups/InGame_PopupItem.h"
#include "level/popups/InGame_PopupManager.h"
#include "level/scene/LevelSceneObjects.h"
#include "level/scene/LevelTemplates.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "level/scene/PlayScene.h"
#include "support/AppTestState.h"
#include "support/LevelFakes.h"
#include "support/TempDataFolder.h"

namespace LevelTest {

// Resets the play state holder to its start values.
inline void ResetPlayDatas() { FZ2::GamePlayDatas::ResetToProcessStart(); }

// A level record for tests.
inline FZ2::JSON_GAME Level(int gid, int mode, const std::string& potCount, int balls = 20,
                            const std::string& star1 = "1000", const std::string& star2 = "2000",
                            const std::string& star3 = "3000") {
    FZ2::JSON_GAME g;
    g.gid = std::to_string(gid);
    g.balls = std::to_string(balls);
    g.star_point_1 = star1;
    g.star_point_2 = star2;
    g.star_point_3 = star3;
    g.pot_count = potCount;
    g.controller = std::to_string(mode);
    return g;
}

template <class T>
void RegisterComponent(T* component) {
    auto shared = std::shared_ptr<T>(component->SharedComponent(), component);
    Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<T>(), Voxtel::ServiceInstance::Referenced<T>(shared));
}

template <class TKey, class T>
void RegisterComponentAs(T* component) {
    auto shared = std::shared_ptr<TKey>(component->SharedComponent(), component);
    Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<TKey>(), Voxtel::ServiceInstance::Referenced<TKey>(shared));
}

template <class TKey, class T>
void RegisterOwned(const std::shared_ptr<T>& object) {
    Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<TKey>(),
                                             Voxtel::ServiceInstance::Owned<TKey>(std::static_pointer_cast<TKey>(object)));
}

class LevelPlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        AppTestState::Reset();
        ResetPlayDatas();
        folder_ = std::make_unique<TempDataFolder>();
        previousRoots_ = engine::Resources::Roots();
        engine::Resources::SetRoots({std::filesystem::path(FRIMPO_BINARY_DIR) / "assets"});
        Tarnwick::LocalData::SaveSettings::Reset();
        Tarnwick::LocalData::LocalDataManager::ResetState();
        Tarnwick::LocalData::StoreHooks hooks;
        hooks.getDeviceId = [] { return std::string("level-test-device"); };
        Tarnwick::LocalData::LocalDataManager::SetHooks(std::move(hooks));
        Tarnwick::LocalData::LocalDataManager().PreInitialize();
        engine::Preferences::DeleteAll();
        engine::Screen::Reset();

        harness_ = std::make_unique<engine::Harness>();
        Voxtel::Manager::CreateInstance();
        FZ2::LevelTemplates::RegisterMissing(PoolUtils::GetIngamePool(), PoolUtils::GetEventPool());

        board = std::make_shared<FakePlayBoard>();
        popups = std::make_shared<FakePlayPopups>();
        reports = std::make_shared<FakeGameDataReport>();
        honeyBoost = std::make_shared<FakeHoneyBoost>();
        piggyBank = std::make_shared<FakePiggyBank>();
        appEvents = std::make_shared<FakeAppEvents>();
        RegisterOwned<FZ2::IPlayBoard>(board);
        RegisterOwned<FZ2::IPlayPopups>(popups);
        RegisterOwned<FZ2::IGameDataReport>(reports);
        RegisterOwned<FZ2::IHoneyBoost>(honeyBoost);
        RegisterOwned<FZ2::IPiggyBankManager>(piggyBank);
        RegisterOwned<FZ2::IFacebookAppEventManager>(appEvents);

        board->dropSet = harness_->CreateObject("DropSet");
        board->cannonTop = harness_->CreateObject("CannonTop");
    }

    void TearDown() override {
        objects = {};
        harness_.reset();
        Voxtel::Manager::ResetForTests();
        Tarnwick::LocalData::LocalDataManager::SetHooks({});
        Tarnwick::LocalData::LocalDataManager::ResetState();
        engine::Resources::SetRoots(previousRoots_);
        folder_.reset();
        ResetPlayDatas();
        AppTestState::Reset();
    }

    // Builds the level objects, registers the play services and wires them
    // (as the play scene does); nothing runs until the next Step.
    void Build() {
        objects = FZ2::LevelSceneObjects::Create();
        FZ2::PlayScene::RegisterLevelServices(objects);
        FZ2::PlayScene::WireLevel(objects);
    }
    // Wires the level objects again, with the stand-ins registered since.
    void Rewire() { FZ2::PlayScene::WireLevel(objects); }

    // Sets the level and boots it (the first frame).
    void Start(const FZ2::JSON_GAME& game) {
        auto root = std::make_shared<FZ2::JSON_GAMEINFO_ROOT>();
        root->game = game;
        FZ2::GamePlayDatas::JSONGameRootData = root;
        FZ2::GamePlayDatas::currentPlayLevel = std::stoi(game.gid);
        if (!objects.root) Build();
        Rewire();
        harness_->Step();
    }

    // Steps until the mode banner has closed (popup state NONE); with the
    // fake launcher side, the field's opening scroll is taken as ended then
    // (STATE_READY), as the board's field builder sets it.
    void WaitForBanner() {
        ASSERT_TRUE(harness_->StepUntil(
            [] { return FZ2::GamePlayDatas::currentIngamePopupState == FZ2::INGAME_POPUP_STATE::NONE; }, 600));
        if (FZ2::GamePlayDatas::CURRENT_STATE == FZ2::GamePlayDatas::STATE_START)
            FZ2::GamePlayDatas::SetState(FZ2::GamePlayDatas::STATE_READY, "the field builder of the fake board ends its opening scroll");
    }

    // The player's current level in the profile.
    void SetPlayerLevel(int level) {
        auto info = Tarnwick::LocalData::LocalDataManager::Load_USER_INFO();
        info->gid = level;
        Tarnwick::LocalData::LocalDataManager::Save_USER_INFO(info);
    }

    FZ2::GamePlay_GameClearManager& Clear() { return *objects.clearManager; }
    FZ2::GamePlay_ScoreManager& Score() { return *objects.scoreManager; }
    FZ2::GamePlay_EffectManager& Effects() { return *objects.effectManager; }
    engine::Harness& H() { return *harness_; }

    std::unique_ptr<TempDataFolder> folder_;
    std::vector<std::filesystem::path> previousRoots_;
    std::unique_ptr<engine::Harness> harness_;
    FZ2::LevelSceneObjects objects;
    std::shared_ptr<FakePlayBoard> board;
    std::shared_ptr<FakePlayPopups> popups;
    std::shared_ptr<FakeGameDataReport> reports;
    std::shared_ptr<FakeHoneyBoost> honeyBoost;
    std::shared_ptr<FakePiggyBank> piggyBank;
    std::shared_ptr<FakeAppEvents> appEvents;
};

}  // namespace LevelTest
