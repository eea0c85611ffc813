#pragma once
// GamePlay_ScoreManager: the score of the level being played, its three
// star thresholds, the score text, the score gauge with its three star
// markers, and the star that flies to a marker when a threshold is reached.
//
// The board and the goal pieces add points (AddScore): +20 a popped bubble,
// the pot score of each bubble that falls into a pot, +500 a goal piece that
// reaches the goal. The clear check compares the score with the one-star
// threshold `score_A`; the result popups read GetStarCount.
//
// Thresholds come from the level record's `star_point_1..3`, read as decimal
// numbers with a point; when all three are 0 (or unreadable, logged) the
// level uses 1000, 2000 and 3000. The gauge runs over 2.23 local units: a
// score s puts the mask at x = s * 2.23 / fullScore - 0.3, a marker of
// threshold t sits at x = t * 2.23 / score_C. The gauge never passes the
// three-star threshold; the text goes on counting.
//
// Scene objects (set when the play scene is built): the score label, the
// lit and unlit markers, the gauge mask, the parent of the star effects.
// Effects come from "IngamePool": "Eff_scorestar", "Star_Obj",
// "Eff_scorestar_get". Registered in the play scene's registry as a
// ready-made instance under its own class. Main thread only.
#include <string>
#include <vector>

#include "board/services/ShotPlayServices.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"

namespace engine {
class Label;
}

namespace FZ2 {

class GamePlay_ScoreManager : public engine::Component, public IGamePlay_ScoreManager {
public:
    static constexpr float kGaugeLength = 2.23f;
    static constexpr float kGaugeStart = -0.3f;

    int Current_Score = 0;
    engine::WeakRef<engine::Label> Current_Score_txt_Port;
    engine::ObjectRef star_1_On_Port, star_2_On_Port, star_3_On_Port;
    engine::ObjectRef star_1_Off_Port, star_2_Off_Port, star_3_Off_Port;
    engine::ObjectRef Score_Guage_Mask_Port;
    engine::ObjectRef Effect_Set;
    engine::ObjectRef Gauge_Effect_Port;
    float fullScore = 3000.0f;
    float maxGauge_Port = 223.0f;
    float calcGauge_Port = 0.0f;
    float score_A = 1000.0f;
    float score_B = 2000.0f;
    float score_C = 3000.0f;
    bool isStar_1_get = false;
    bool isStar_2_get = false;
    bool isStar_3_get = false;
    int Star_Effect_Count = 0;

    // Level start: score 0, text "0", no star effects, thresholds and
    // markers from the level record, gauge empty; star effects still out of
    // the pool under Effect_Set go back.
    void Force_Start();
    // Adds points (a negative number subtracts).
    void AddScore(int score) override;
    // 3 at or above score_C, 2 at or above score_B, 1 at or above score_A, else 0.
    int GetStarCount() const;
    // Forgets which star effects played (before a result popup).
    void Cleaner();
    void SetFullScore(float score) { fullScore = score; }
    // The star check of the gauge (one star effect per call).
    void OnOffStar(float score);

    // The formatted score text ("#,##0").
    static std::string FormatScore(int score);
    // The mask's x for a score.
    float GaugeX(float score) const;

private:
    void Managed_Start();
    void SetStarPos();
    void StarOnOff_Real();
    void SetGauge(float score);
    void StarGetEffect(float score);
    engine::Routine StarEffect(int k);
    void RefreshText();

    engine::Tween gaugeTween_;
    std::vector<engine::RoutineHandle> starRoutines_;
};

}  // namespace FZ2
