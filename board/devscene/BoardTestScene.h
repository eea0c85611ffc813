#pragma once
// The board test scene: a developer's way to aim and shoot on a generated
// level before the play scene exists (`frimpo2 --board-test N`).
//
// The scene "BoardTest" builds level N's field from the stored level table
// (seeded from the packed copy on first use), the launcher, the walls and
// the pots, and small stand-ins for the Level-play services the board calls
// (BoardTestPlay: a score, a combo count and a plain result rule: the field
// cleared wins, the moves used up lose). The score and the state show at the
// top; when the level ends, or on the R key, the level starts again.
#include <string>

#include "board/services/LevelPlayServices.h"
#include "board/services/ShotPlayServices.h"
#include "board/services/ShotRoadServices.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Label;
class SceneManager;
}  // namespace engine

namespace FZ2 {

struct BoardField;

class BoardTestScene {
public:
    static constexpr const char* kSceneName = "BoardTest";

    // Makes the scene loadable for the level.
    static void Register(engine::SceneManager& scenes, int level);
    // Copies the level's row of the stored level table into the play state
    // (GamePlayDatas::JSONGameRootData, currentPlayLevel); false with
    // `error` when the table or the row is missing.
    static bool LoadLevel(int level, std::string& error);
};

// The stand-ins of the clear manager, the effect manager, the combo ladder
// and the score in the board test scene.
class BoardTestPlay : public engine::Component,
                      public IGamePlay_GameClearManager,
                      public IGamePlay_EffectManager,
                      public IGamePlay_ComboManager,
                      public IGamePlay_ScoreManager {
public:
    int score = 0;
    int combo = 0;
    engine::WeakRef<engine::Label> ScoreText;
    engine::WeakRef<engine::Label> StateText;

    // Puts this and the field's components into the service registry (they
    // leave it when this object is destroyed).
    void RegisterServices(const BoardField& field);

    void Force_Start() override {}
    void Before_ClearCheck() override;
    void Check_GameClear() override;
    void SetBossGameMode() override {}
    void SetHoneyChipGameMode() override {}
    void RainBowBubble_Destroy_Effect(engine::GameObject*) override {}
    void AddLastDropBubbleCount() override {}
    void AddCombo(engine::GameObject*) override { ++combo; }
    void RemoveCombo() override { combo = 0; }
    void AddScore(int points) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine RestartLater();
    void Restart();
    bool registered_ = false;
    bool restarting_ = false;
};

}  // namespace FZ2
