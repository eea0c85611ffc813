/*
 * Plays one level on the real play scene, stepped frame by frame, and returns the outcome as a
 * RunResult. Both entry points first build a RunStore, which gives the process-wide folders, save
 * store, managers and board state a fresh start, then load the level's record into GamePlayDatas
 * and call Play. Play assembles the scene and repeats choosing an aim, touching and waiting until
 * the level is decided or a limit ends it. Since that state is global, the store has to outlive
 * the play, and two runs must not overlap in one process.
 */
#include "tools/levelplay/LevelRun.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>

#include "app/registry/Manager.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "board/launcher/GamePlay_Canon_Top.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "data/cipher/SaveSettings.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Files.h"
#include "engine/core/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Screen.h"
#include "level/goal/GamePlay_GameClearManager.h"
#include "app/settings/Preference_Manager.h"
#include "level/records/LevelGameData.h"
#include "level/scene/PlayScene.h"
#include "level/tutorial/Tutorial_Manager.h"
#include "tools/levelplay/ColourPlayer.h"
#include "tools/levelplay/GreedyPlayer.h"
#include "level/score/GamePlay_ScoreManager.h"

namespace levelplay {

namespace {

namespace fs = std::filesystem;
using FZ2::GamePlayDatas;

// A fresh save store in its own folder for one run.
class RunStore {
public:
    RunStore(const std::string& assetsDir, uint32_t boardSeed) {
        std::random_device rd;
        // Plays may run in parallel processes, so the folder name joins the process id with a
        // random number to keep their saves apart.
        folder_ = fs::temp_directory_path() /
                  ("frimpo2-levelplay-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        fs::create_directories(folder_);
        // The roots in force are read before they are replaced, because the destructor puts them
        // back.
        previousFolder_ = engine::DataFolder::Root();
        previousRoots_ = engine::Resources::Roots();
        engine::DataFolder::SetRoot(folder_);
        engine::Resources::SetRoots({fs::path(assetsDir)});
        Tarnwick::LocalData::SaveSettings::Reset();
        Tarnwick::LocalData::LocalDataManager::ResetState();
        Tarnwick::LocalData::StoreHooks hooks;
        hooks.getDeviceId = [] { return std::string("level-survey"); };
        Tarnwick::LocalData::LocalDataManager::SetHooks(std::move(hooks));
        Tarnwick::LocalData::LocalDataManager().PreInitialize();
        engine::Preferences::DeleteAll();
        // The survey measures the levels, not the first-play tutorials: every
        // tutorial counts as seen, so none holds the board for a tap on OK.
        for (int key : FZ2::Tutorial_Manager::StageKeys()) Preference_Manager::SetTutorialView(key, true);
        engine::Screen::Reset();
        Voxtel::Manager::ResetForTests();
        GamePlayDatas::ResetToProcessStart();
        GamePlayDatas::ResetForNewLevel();
        FZ2::GamePlay_DestroyBubble::ResetDestroyState();
        // Seeded after the resets, so the scene assembled next starts at the beginning of
        // boardSeed's sequence and the same seed gives the same board draws.
        FZ2::BoardRandom::Seed(boardSeed);
    }
    ~RunStore() {
        Voxtel::Manager::ResetForTests();
        FZ2::GamePlay_DestroyBubble::ResetDestroyState();
        Tarnwick::LocalData::LocalDataManager::SetHooks({});
        Tarnwick::LocalData::LocalDataManager::ResetState();
        GamePlayDatas::ResetToProcessStart();
        engine::Resources::SetRoots(previousRoots_);
        engine::DataFolder::SetRoot(previousFolder_);
        // The overload with an error code does not throw; an exception leaving a destructor would
        // end the process.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    // A copy would restore the roots and delete the folder a second time, while the first was
    // still in use.
    RunStore(const RunStore&) = delete;
    RunStore& operator=(const RunStore&) = delete;

private:
    fs::path folder_, previousFolder_;
    std::vector<fs::path> previousRoots_;
};

bool Decided() { return GamePlayDatas::IsLevelDecided(); }

// True when a shot can be fired now. Play relies on it both ways: it waits for true before aiming,
// and takes the change to false as the sign that a touch took effect.
bool Ready(const FZ2::GamePlay_ShootManager* shoot) {
    return GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_READY &&
           GamePlayDatas::currentIngamePopupState == FZ2::INGAME_POPUP_STATE::NONE && shoot && shoot->mReadyBubble &&
           !shoot->mReadyBubble->isShoot && !GamePlayDatas::IsIngameItemEffect;
}

// The live grid's own bookkeeping: each bubble in a cell knows that cell and
// sits in no other. Empty when it holds.
std::string GridMismatch() {
    const auto& grid = GamePlayDatas::Bubble_Tile;
    std::vector<const FZ2::Bubble*> seen;
    for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
            const FZ2::Bubble* b = grid.Get(x, y);
            if (!b) continue;
            // For example, a bubble held in cell (3, 2) with PosX 4 is reported as cell (3, 2)
            // knowing (4, 2). The first mismatch ends the scan.
            if (b->PosX != x || b->PosY != y)
                return "the grid's cell (" + std::to_string(x) + ", " + std::to_string(y) + ") holds a bubble of kind " +
                       std::to_string(FZ2::ToInt(b->CurrentBubbleType)) + " that knows the cell (" +
                       std::to_string(b->PosX) + ", " + std::to_string(b->PosY) + ")";
            if (std::find(seen.begin(), seen.end(), b) != seen.end())
                return "a bubble sits in two cells of the grid";
            seen.push_back(b);
        }
    return {};
}

// Where the launcher's ready bubble is and what holds the launcher, for a
// hang's report.
std::string ReadyBubbleState(const FZ2::GamePlay_ShootManager* shoot, const FZ2::PlaySceneContent& content) {
    std::string text;
    // The tests run in order of precedence: a bubble already in a cell is reported so even if its
    // falling or flying flag is still set.
    if (const FZ2::Bubble* ready = shoot ? shoot->mReadyBubble.Get() : nullptr)
        text += "; ready bubble " + std::string(ready->IsInGrid() ? "in a cell" : ready->isDroping ? "falling" : ready->isShoot ? "flying" : "in the launcher");
    if (auto* destroy = content.shot.destroyBubble; destroy && destroy->isStinkBug) text += "; the stink bug holds the launcher";
    if (GamePlayDatas::isInsectBug_Moving) text += "; a walking insect holds the launcher";
    return text;
}

// Boots the level from the record already in GamePlayDatas and plays it.
RunResult Play(const RunLimits& limits) {
    RunResult result;
    // Created ahead of the scene, so warnings logged during assembly also reach the result.
    engine::LogCapture log;
    engine::Harness harness(1.0 / 60.0);
    engine::InputDriver input(harness);
    Voxtel::Manager::CreateInstance();
    FZ2::PlaySceneContent content = FZ2::PlayScene::Assemble();
    auto* shoot = content.shot.shootManager;
    auto* canon = content.shot.canon_Top;
    auto* clear = content.level.clearManager;
    auto frames = [&] { return static_cast<long long>(harness.FrameCount()); };
    // Waits for the next turn or the end of the level, for at most readyFrames and never past
    // maxFrames: with 10000 allowed, 9900 used and readyFrames 600, the budget is 100. With no
    // budget left it returns false without stepping, even on a decided level, so callers ask
    // Decided() as well.
    auto untilReady = [&] {
        const int budget = static_cast<int>(std::min<long long>(limits.readyFrames, limits.maxFrames - frames()));
        return budget > 0 && harness.StepUntil([&] { return Decided() || Ready(shoot); }, budget);
    };
    harness.Step();
    if (!untilReady() && !Decided()) {
        result.hung = true;
    } else {
        result.built = true;
        // Both counters are summed here and wherever moves are compared, so a shot taken from
        // either one is noticed.
        if (shoot) result.moves = shoot->ballCount + shoot->Ball_Count_Kathy;
        GreedyPlayer greedy;
        ColourPlayer colour(limits.colourSeed);
        std::mt19937 aimRandom(limits.randomAimSeed);
        while (!Decided() && result.shots < limits.maxShots) {
            engine::Vec3 touch{};
            if (limits.player == Player::Colour) {
                const auto aim = colour.Choose(*shoot, *canon);
                if (aim) touch = aim->touch;
            } else {
                AimChoice aim = greedy.Choose(*shoot, *canon);
                // A nonzero seed swaps the best aim for a random one of the traced angles,
                // repeatable for that seed. The test for an empty list also keeps the modulo from
                // dividing by zero.
                if (limits.randomAimSeed != 0 && !greedy.Traced().empty())
                    aim = greedy.Traced()[aimRandom() % greedy.Traced().size()];
                touch = aim.touch;
            }
            // World to screen: 100 pixels a unit, offset by (320, 480). A touch at (1.5, -2)
            // becomes (470, 280).
            const float sx = touch.x * 100.0f + 320.0f, sy = touch.y * 100.0f + 480.0f;
            const int movesBefore = shoot->ballCount + shoot->Ball_Count_Kathy;
            input.TouchDown(sx, sy);
            harness.Step(2);
            input.TouchUp(sx, sy);
            harness.Step();
            // Gives the shot up to 30 frames to leave the ready state; otherwise the wait below
            // could end at once on the state from before the touch.
            harness.StepUntil([&] { return !Ready(shoot) || Decided(); }, 30);
            // A touch that fired nothing (the game was ready before the next
            // bubble had come) is not a shot.
            if (shoot->ballCount + shoot->Ball_Count_Kathy != movesBefore || Decided()) ++result.shots;
            else if (frames() >= limits.maxFrames) {
                // Touches that fire nothing do not raise the shot count, so maxShots cannot end
                // such a loop; the frame limit does.
                result.hung = true;
                break;
            }
            if (!untilReady()) {
                if (!Decided()) result.hung = true;
                break;
            }
            // Checked once the board is ready again, and just the first mismatch is kept, as later
            // ones may follow from it. The play goes on.
            if (std::string mismatch = GridMismatch(); !mismatch.empty() && result.gridMismatch.empty())
                result.gridMismatch = "after shot " + std::to_string(result.shots) + ": " + mismatch;
        }
        // Read before the closing waits, so it is the count at the end of the loop.
        if (shoot) result.movesLeft = shoot->ballCount + shoot->Ball_Count_Kathy;
        // The final decision once drops and goal pieces have arrived.
        if (Decided() && clear) harness.StepUntil([&] { return clear->isClearCheck; }, 60 * 60);
        // A win's stars once the end bonus has flown and the success popup
        // is on its way.
        if (clear && GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_SUCCESS) {
            // At 60 frames a second this allows two minutes of game time. These closing waits are
            // not counted against maxFrames.
            harness.StepUntil([&] { return clear->isOpenPopup; }, 60 * 120);
            if (auto* score = content.level.scoreManager) result.stars = score->GetStarCount();
        }
        if (auto* score = content.level.scoreManager) result.score = score->Current_Score;
    }
    // From here on the fields are filled for hung runs too, including one that never became ready.
    result.decided = Decided();
    result.won = GamePlayDatas::CURRENT_STATE == GamePlayDatas::STATE_SUCCESS;
    if (result.hung)
        result.hangState = "state " + std::to_string(FZ2::ToInt(GamePlayDatas::CURRENT_STATE)) + ", popup " +
                           std::to_string(static_cast<int>(GamePlayDatas::currentIngamePopupState)) + ", after " +
                           std::to_string(result.shots) + " shots, " +
                           std::to_string(shoot ? shoot->ballCount : -1) + " moves left" + ReadyBubbleState(shoot, content);
    result.mode = FZ2::ToInt(GamePlayDatas::GameMode);
    if (clear) {
        result.goalTotal = clear->ClearCondition_total;
        // Collect_Count is what is still missing: a total of 10 with 3 missing gives 7 done. The
        // clamp keeps a count below zero or above the total within 0 to 10.
        result.goalDone = std::clamp(clear->ClearCondition_total - clear->Collect_Count, 0, clear->ClearCondition_total);
    }
    result.frames = frames();
    if (!result.gridMismatch.empty()) result.warnings.push_back("grid check: " + result.gridMismatch);
    for (const auto& line : log.Lines())
        if (line.level != engine::LogLevel::Info) result.warnings.push_back(line.text);
    return result;
}

}  // namespace

RunResult PlayRow(const Tarnwick::LocalData::SPEC_GAME_MAP_M_ITEM& row, const std::string& assetsDir,
                  const RunLimits& limits) {
    // The store comes first because its resets would clear a record loaded earlier; it is torn
    // down after Play has built its result.
    RunStore store(assetsDir, limits.boardSeed);
    GamePlayDatas::JSONGameRootData = FZ2::LevelGameData::CopyGameDatas(row);
    GamePlayDatas::currentPlayLevel = row.gid;
    return Play(limits);
}

RunResult PlayPackedLevel(int gid, const std::string& assetsDir, const RunLimits& limits) {
    RunStore store(assetsDir, limits.boardSeed);
    std::string error;
    // On failure no scene is built: the result carries the error text and otherwise keeps its
    // defaults.
    if (!FZ2::LevelGameData::CopyGameDatas(gid, error)) {
        RunResult result;
        result.error = error;
        return result;
    }
    return Play(limits);
}

}  // namespace levelplay
