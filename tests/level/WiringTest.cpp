// The play scene's one wiring: the game's scene build steps and the rigs'
// PlayScene::Assemble register the same services and hand the board the
// same collaborators; a board built without a required collaborator fails
// while it is being built.
#include <gtest/gtest.h>

#include <string>

#include "app/registry/Manager.h"
#include "app/scenes/Scenes.h"
#include "board/combo/GamePlay_ComboManager.h"
#include "board/finder/GamePlay_SameBubbleFinder.h"
#include "board/scene/BoardField.h"
#include "board/scene/BoardWiring.h"
#include "board/services/LevelPlayServices.h"
#include "board/services/ShotPlayServices.h"
#include "board/services/ShotRoadServices.h"
#include "level/effects/GamePlay_EffectManager.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "level/main/GamePlay_Main.h"
#include "level/popups/InGame_PopupItem.h"
#include "level/popups/InGame_PopupManager.h"
#include "level/scene/PlayScene.h"
#include "level/score/GamePlay_ScoreManager.h"
#include "level/services/PlayBoard.h"
#include "level/services/PlayPopups.h"
#include "support/LevelWholePlay.h"

namespace {

using Voxtel::Manager;

// The keys the rest of the game finds the play scene's services under.
void ExpectThePlayServices() {
    EXPECT_TRUE(Manager::Has<FZ2::GamePlay_Main>());
    EXPECT_TRUE(Manager::Has<FZ2::IPlayBoard>());
    EXPECT_TRUE(Manager::Has<FZ2::IPlayPopups>());
    EXPECT_TRUE(Manager::Has<FZ2::IBannerAdState>());
    EXPECT_TRUE(Manager::Has<FZ2::GamePlay_BubbleSetter>());
    EXPECT_TRUE(Manager::Has<FZ2::GamePlay_SameBubbleFinder>());
    EXPECT_TRUE(Manager::Has<FZ2::IGamePlay_GameClearManager>());
    EXPECT_TRUE(Manager::Has<FZ2::IGamePlay_EffectManager>());
    EXPECT_TRUE(Manager::Has<FZ2::IGamePlay_ScoreManager>());
    EXPECT_TRUE(Manager::Has<FZ2::IGamePlay_ComboManager>());
    EXPECT_TRUE(Manager::Has<FZ2::InGame_PopupManager>());
    EXPECT_TRUE(Manager::Has<FZ2::InGame_PopupItem>());
    // The board was handed level play's real managers.
    auto finder = Manager::Get<FZ2::GamePlay_SameBubbleFinder>();
    ASSERT_TRUE(finder);
    EXPECT_EQ(finder->_gameClearManager.lock(), Manager::Get<FZ2::IGamePlay_GameClearManager>());
    EXPECT_EQ(finder->_gamePlayComboManager.lock(), Manager::Get<FZ2::IGamePlay_ComboManager>());
    EXPECT_EQ(finder->_gamePlayEffectManager.lock(), Manager::Get<FZ2::IGamePlay_EffectManager>());
}

TEST(PlaySceneWiring, TheRigsAssembleTheScenesOwnServices) {
    LevelTest::WholePlay play;
    ASSERT_TRUE(play.Boot(1));
    ExpectThePlayServices();
    // A stand-in registered before the scene is kept.
    EXPECT_EQ(Manager::Get<FZ2::IPlayPopups>(), std::static_pointer_cast<FZ2::IPlayPopups>(play.popups));
}

TEST(PlaySceneWiring, TheGamesBuildStepsRegisterAndWireTheSameScene) {
    LevelTest::WholePlay play;
    std::string error;
    ASSERT_TRUE(FZ2::LevelGameData::CopyGameDatas(1, error)) << error;
    FZ2::PlayScene::Install();
    play.harness->RegisterScene("GamePlay", [](engine::Scene& scene) {
        FZ2::Game::SceneBuilder::Build(FZ2::Game::SceneType::GamePlay, scene);
    });
    ASSERT_TRUE(play.harness->LoadScene("GamePlay"));
    play.harness->Step();
    ExpectThePlayServices();
}

TEST(BoardWiring, ARequiredCollaboratorMissingFailsWhileTheSceneIsBuilt) {
    engine::Harness harness;
    Voxtel::Manager::ResetForTests();
    Voxtel::Manager::CreateInstance();
    FZ2::BoardField field = FZ2::BoardFieldBuilder::Create();
    try {
        FZ2::BoardWiring::Wire(FZ2::BoardWiring::PartsOf(field));
        ADD_FAILURE() << "the field was wired without its collaborators";
    } catch (const FZ2::BoardParts::Missing& missing) {
        EXPECT_EQ(std::string(missing.what()), "GamePlay_BubbleSetter is built without its shot queue");
    }
    Voxtel::Manager::ResetForTests();
}

}  // namespace
