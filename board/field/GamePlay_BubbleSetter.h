#pragma once
// GamePlay_BubbleSetter: the play scene's field builder. It owns the bubble
// field of the level.
//
// At every level start (Force_Start, called by the play scene before the
// shot queue and the other in-game services start) it turns the level
// record's texts into the hexagonal grid of bubbles: it reads the map text
// cell by cell (grammar in FieldMapText.h), spawns and configures a bubble
// for each cell, gives colours to the cluster cells and the random cells
// from `color_count` and `cluster_count` with the board's random generator
// (BoardRandom), places the honey chips and the boss collectables, copies
// the result into the live grid GamePlayDatas::Bubble_Tile and into the
// per-cell records kept for the Endless refill, and runs the opening scroll
// that brings the lowest rows into view.
//
// After every turn (SetBubblePositionTop) it scrolls the field container so
// that the lowest occupied row sits at a fixed height, refills the top of
// the field in the Endless mode, and closes the turn (CheckBossModeChange):
// the clear check, ice growth after level 290, STATE_READY, the walking
// insects, the rotating honey chips and the boss mode's shot count. It also
// clears the field at the end of a won level (Clear_RemainBubble).
//
// Scene set-up (fields set when the scene is built, see BoardField.h):
// Bubbles_Transform is the parent of every bubble in the grid and a child of
// Bubble_Set_Transform, the container the scroll moves; falling bubbles live
// under DropingBubble_Set_Transform; walking insects are children of the
// container. The component is registered in the play scene's registry as a
// ready-made instance under its own class.
//
// A level whose text cannot be built (see FieldMapText.h) is not built at
// all: an error line names the level and the problem, the live grid is
// empty, BuildFailed() is true and no opening scroll starts, so the play
// scene can leave the level. Colour or count texts that cannot be read are
// logged as warnings and count as 0.
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/services/FieldServices.h"
#include "board/core/BubbleData.h"
#include "board/core/BubbleTile.h"
#include "board/core/FieldMapText.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"

namespace FZ2 {

class Bubble;
struct BoardParts;
class IGamePlay_ShootManager;
class IGamePlay_GameClearManager;
class IGamePlay_EffectManager;
class IGamePlay_DestroyBubble;
class IBannerAdState;

// The built cells of the level: 12 columns by the map's rows.
class BubbleDataGrid {
public:
    BubbleDataGrid() = default;
    BubbleDataGrid(int width, int height) : width_(width), height_(height), cells_(static_cast<size_t>(width * height)) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // The record of the cell (an unset record outside the grid).
    const BubbleData& At(int x, int y) const;
    void Set(int x, int y, const BubbleData& data);
    void ClearAll();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<BubbleData> cells_;
};

class GamePlay_BubbleSetter : public engine::Component, public IGamePlay_BubbleSetter {
public:
    // A field whose lowest occupied row is above row 9 is not scrolled down
    // to its end.
    static constexpr int MinLinesOnScreenToScroll = 9;
    // The turn scroll on a screen whose safe area is less than 1.5 times as
    // tall as wide goes 0.35 lower.
    static constexpr float kWideScreenExtraDrop = 0.35f;
    static constexpr float kBannerEndPositionY = 0.8f;

    // ---- Scene objects ----------------------------------------------------
    engine::ObjectRef Bubbles_Transform;
    engine::ObjectRef Bubble_Set_Transform;
    engine::ObjectRef DropingBubble_Set_Transform;
    engine::ObjectRef ScorpionLeftPatrolTransform;
    engine::ObjectRef ScorpionRightPatrolTransform;

    // ---- The field ----------------------------------------------------------
    // The field as built from the map (12 x map rows); never updated in play.
    BubbleTile Bubble_Tile;
    // The honey chips in map order; the last is the chip the game works on.
    BubbleList HoneyChipObjectList;
    // The bubbles turned with the rotating chips.
    BubbleList HoneyChipRotationList;
    BubbleDataGrid _bubbleData;
    BubbleList _randomBubbleR1;
    BubbleList _greenBubbleRandomPot;
    BubbleList _purpleBubbleRandomPot;
    BubbleList _redBubbleRandomPot;
    BubbleList _yellowBubbleRandomPot;
    std::vector<engine::ObjectRef> _bossObjectList;
    bool IsFirstCrystalGreen = true;
    bool IsFirstCrystalPurple = true;
    bool IsFirstCrystalRed = true;
    bool IsFirstCrystalYellow = true;
    int _crystalGreenColor = -1;
    int _crystalPurpleColor = -1;
    int _crystalRedColor = -1;
    int _crystalYellowColor = -1;
    int _totalBubbleCount = 0;  // cells counted for the colour distribution
    int _clusterCount = 0;      // colour seeds for the random cells
    int _clusterNum = 0;        // random cells coloured so far
    float _bubbleLineMoveTweenTime = 1.2f;
    int _firstLineCount = 0;    // Endless: the lowest row after the opening scroll
    bool _isRotatingT3 = false;

    std::weak_ptr<IGamePlay_ShootManager> _gamePlayShootManager;
    std::weak_ptr<IGamePlay_GameClearManager> _gameClearManager;
    std::weak_ptr<IGamePlay_EffectManager> _gamePlayEffectManager;
    std::weak_ptr<IGamePlay_DestroyBubble> _gamePlayDestroyBubble;
    std::weak_ptr<IBannerAdState> _bannerAdState;  // optional: no banner without it

    // Takes the collaborators from the scene's parts (once, when the scene
    // is built); throws BoardParts::Missing without a required one.
    void Wire(const BoardParts& parts);

    // ---- Level start --------------------------------------------------------
    // Init, BubbleSetting and SetCluster, and
    // starts the opening scroll (unless the level could not be built).
    void Force_Start();
    // Empties everything an earlier level left.
    void Init();
    // Builds the cells of the map; false when the level cannot be built.
    bool BubbleSetting();
    // Gives the colours and copies the field into the live grid.
    void SetCluster();
    // The last build failed (and why, with the level's id).
    bool BuildFailed() const { return buildFailed_; }
    const std::string& BuildError() const { return buildError_; }

    // ---- Queries and scroll primitives ----------------------------------------
    // The largest row of the live grid holding a bubble, or -1.
    int GetLastPos() const;
    // CURRENT_STATE is neither STATE_SUCCESS nor STATE_FAILED.
    bool IsPlaying() const;
    // CURRENT_STATE is STATE_SCROLLING or STATE_STARTSCROLLING.
    bool IsScrolling() const;
    // False while the dung beetle's step runs or the next bubble moves in.
    bool IsReadyToShoot() const;
    // 0.8 while a banner ad shows, else 0.
    float GetScreenEndPositionY() const;
    // E(lastPos) = (lastPos - 7.65) * 0.45 - 0.3.
    static float GetEndPositionOfMap(int lastPos);
    // False when the container is at E(lastPos) or within 0.3 of it.
    bool DoesNeedToScrollMapFromTopToEnd(int lastPos) const;
    // Tweens the container to `end` over 1.2 s (in-out cubic), then calls
    // `completion`.
    void AnimateScrollingMap(engine::Vec3 end, std::function<void()> completion);
    // Boss mode: every boss collectable out of the pool gets its body's
    // kinematic flag (true holds them still, false lets them fall).
    void ActivateBossCollect(bool enableGravity);
    // The crystal colour map: colour index 0..3 -> the other colour's index,
    // drawn once per colour and level.
    int GetRandomBubbleNumber(int currentBubbleNumber) override;
    // The bubble of a template spawned from "IngamePool" (null with an error
    // line when the template is missing or carries no Bubble).
    Bubble* SpawnBubble(std::string_view templateName);
    // Places an object on a cell of the container.
    void SetBubblePosXY(int posX, int posY, engine::GameObject* bubbleTransform);
    void Cleaner() { Init(); }
    static bool IsEvenNumber(int posY) { return (posY & 1) == 0; }
    static bool IsPositionInMap(int posX, int posY, int width, int height) {
        return posX >= 0 && posY >= 0 && posX < width && posY < height;
    }
    // Against the live grid.
    bool IsPositionInMap(int posX, int posY) const;

    // ---- Turns (scrolling and refill) -------------------------------------------
    void SetBubblePositionTop();
    void CheckMapStateAndScrollMap(engine::Vec3 scrollPosIfNeedScroll);
    void CheckBossModeChange();
    void SetBubblePositionTop_Complete();
    bool CheckHoneyChipInActive();
    void Check_IceBubble();
    void RotatingT3HoneyChipStart();
    void Clear_RemainBubble();
    // K - 1 with K the map's rows of records, or -1 without records.
    int GetMakeLastPos() const;
    void RemoveRotationIdx(int posX, int posY);
    void SetInsectPosXY(int posY, engine::GameObject* targetTransform);
    // Every walking insect (a child of the container carrying
    // IObstacle_InsectBug) makes its move.
    void MoveWalkingInsects() override;

    // The colour distribution of the last build (green, purple, red,
    // yellow): cells per colour, seeds per colour, and the budget left after
    // the rounds.
    struct ColourPlan {
        int count[4]{};
        int seeds[4]{};
        int budget[4]{};
    };
    const ColourPlan& LastColourPlan() const { return lastPlan_; }

private:

    engine::Routine OpeningScroll();
    void OpeningScrollEnd();
    engine::Routine RotationRoutine();
    void AfterRotatingT3HoneyChip();
    void FindHoneyChipFamilyBubble(Bubble* chip, BubbleList& family);
    void ForEachWalkingInsect(const std::function<void(engine::GameObject&)>& fn) const;
    void RunClearChecks();
    void SetReadyWhenReadyToShoot();
    void ReturnToPool(Bubble* bubble);
    bool BuildCell(const FieldCell& cell, int x, int y);
    Bubble* MakeBomb(int x, int y);
    void ReadColourCounts(int percentages[4]);
    void DistributeColourCounts(const int percentages[4], ColourPlan& plan);
    void DistributeSeeds(ColourPlan& plan);
    void ColourClusters();
    void ColourRandomCells(ColourPlan& plan);
    bool GiveRandomColour(int colour);
    void FailBuild(const std::string& why);
    int LevelIdForLog() const;

    ColourPlan lastPlan_;
    bool buildFailed_ = false;
    std::string buildError_;
    std::unique_ptr<FieldMap> map_;
    engine::Tween scrollTween_;
    int pendingChipTurns_ = 0;
};

}  // namespace FZ2
