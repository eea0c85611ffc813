#pragma once
// A whole play scene in a headless harness (the real board and the real
// level objects, PlayScene::Assemble: the game's own wiring), a fresh save store
// in a temporary folder of its own,
// seeded with the build's packed level table, fakes for the popups and the
// later subsystems, and a scripted player that plays a level by touches:
// each turn it touches the visible bubble of the ready bubble's colour whose
// colour group is largest (goal pieces first), or, without one, the lowest
// visible bubble, and lets go.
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
#include "support/AppTestState.h"
#include "support/LevelFakes.h"
#include "support/LevelPlayFixture.h"
#include "support/TempDataFolder.h"

namespace LevelTest {

// How a scripted level ended.
struct PlayOutcome {
    bool decided = false;  // SUCCESS or FAILED reached
    bool won = false;
    int shots = 0;
};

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
    bool WaitUntilReady(int maxFrames = 3000) {
        return harness->StepUntil(
            [this] { return Decided() || (ReadyForShot()); }, maxFrames);
    }

    bool Decided() const {
        return FZ2::GamePlayDatas::IsLevelDecided();
    }

    bool ReadyForShot() const {
        auto* shoot = content.shot.shootManager;
        return FZ2::GamePlayDatas::CURRENT_STATE == FZ2::GamePlayDatas::STATE_READY &&
               FZ2::GamePlayDatas::currentIngamePopupState == FZ2::INGAME_POPUP_STATE::NONE && shoot &&
               shoot->mReadyBubble && !shoot->mReadyBubble->isShoot && !FZ2::GamePlayDatas::IsIngameItemEffect;
    }

    static engine::Vec2 ScreenOf(engine::Vec3 world) { return {world.x * 100.0f + 320.0f, world.y * 100.0f + 480.0f}; }

    // Touches a world point, holds for two frames and lets go.
    void TouchAndRelease(engine::Vec3 world) {
        const engine::Vec2 s = ScreenOf(world);
        input->TouchDown(s.x, s.y);
        harness->Step(2);
        input->TouchUp(s.x, s.y);
        harness->Step();
    }

    // The bubble the scripted player aims at this turn (null: none seen).
    FZ2::Bubble* ChooseTarget() const {
        using FZ2::Bubble;
        const auto& grid = FZ2::GamePlayDatas::Bubble_Tile;
        auto* shoot = content.shot.shootManager;
        if (!shoot || !shoot->mReadyBubble) return nullptr;
        const int colour = FZ2::ToInt(shoot->mReadyBubble->CurrentBubbleType);
        const engine::Vec3 from = shoot->ShootPos_Transform ? shoot->ShootPos_Transform->Position() : engine::Vec3{0, -3.55f, 0};
        Bubble* best = nullptr;
        double bestScore = -1e9;
        for (int y = 0; y < grid.Height(); ++y)
            for (int x = 0; x < grid.Width(); ++x) {
                Bubble* b = grid.Get(x, y);
                if (!b || !b->GetGameObject() || b->isDroping) continue;
                const engine::Vec3 at = b->GetGameObject()->Position();
                if (at.y < -2.9f || at.y > 4.6f) continue;
                if (!Visible(from, b)) continue;
                const int kind = FZ2::ToInt(b->CurrentBubbleType);
                double score = at.y * -0.01;  // lower first among equals
                if (kind == colour) score += 10.0 * GroupSize(x, y, colour);
                if (kind >= 101 && kind <= 104) score += 5;  // a bee's own bubble
                if (b->CurrentCollectType != FZ2::CollectType::None || b->CurrentHoneyChipType != FZ2::HoneyChipType::None)
                    score += 3;
                if (kind != colour) score -= 20;
                // Steep angles clamp at the fan's edge: avoid them.
                const float dx = at.x - from.x, dy = at.y - from.y;
                if (dy <= 0.2f || std::fabs(dx) / dy > 1.6f) score -= 100;
                if (score > bestScore) {
                    bestScore = score;
                    best = b;
                }
            }
        return best;
    }

    // Plays turns until the level is decided or `maxShots` were fired.
    PlayOutcome PlayToTheEnd(int maxShots = 200) {
        PlayOutcome outcome;
        while (outcome.shots < maxShots) {
            if (!WaitUntilReady()) break;
            if (Decided()) break;
            FZ2::Bubble* target = ChooseTarget();
            engine::Vec3 at = target ? target->GetGameObject()->Position() : engine::Vec3{0.3f, 2.0f, 0};
            TouchAndRelease(at);
            ++outcome.shots;
            // Let the shot leave before looking again.
            harness->StepUntil([this] { return !ReadyForShot() || Decided(); }, 30);
        }
        outcome.decided = Decided();
        outcome.won = FZ2::GamePlayDatas::CURRENT_STATE == FZ2::GamePlayDatas::STATE_SUCCESS;
        return outcome;
    }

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
    // No other bubble within a bubble's width of the straight line (0.37:
    // a grid bubble on the field as the scaler fits it above the bottom bar).
    static bool Visible(engine::Vec3 from, const FZ2::Bubble* target) {
        const auto& grid = FZ2::GamePlayDatas::Bubble_Tile;
        const engine::Vec3 to = target->GetGameObject()->Position();
        const float lx = to.x - from.x, ly = to.y - from.y;
        const float length = std::sqrt(lx * lx + ly * ly);
        if (length < 1e-3f) return false;
        for (int y = 0; y < grid.Height(); ++y)
            for (int x = 0; x < grid.Width(); ++x) {
                const FZ2::Bubble* b = grid.Get(x, y);
                if (!b || b == target || !b->GetGameObject() || b->isDroping) continue;
                const engine::Vec3 p = b->GetGameObject()->Position();
                const float t = ((p.x - from.x) * lx + (p.y - from.y) * ly) / (length * length);
                if (t <= 0 || t >= 1) continue;
                const float cx = from.x + lx * t - p.x, cy = from.y + ly * t - p.y;
                if (cx * cx + cy * cy < 0.37f * 0.37f && t < 1 - 0.42f / length) return false;
            }
        return true;
    }

    static int GroupSize(int x0, int y0, int colour) {
        const auto& grid = FZ2::GamePlayDatas::Bubble_Tile;
        std::vector<FZ2::GridCell> stack{{x0, y0}}, seen{{x0, y0}};
        int count = 0;
        while (!stack.empty()) {
            FZ2::GridCell c = stack.back();
            stack.pop_back();
            ++count;
            for (const FZ2::GridCell& n : FZ2::GameUtils::Neighbours(c.x, c.y)) {
                const FZ2::Bubble* b = grid.Get(n.x, n.y);
                if (!b || FZ2::ToInt(b->CurrentBubbleType) != colour) continue;
                if (std::find(seen.begin(), seen.end(), n) != seen.end()) continue;
                seen.push_back(n);
                stack.push_back(n);
            }
        }
        return count;
    }

    std::vector<std::filesystem::path> previousRoots_;
};

}  // namespace LevelTest
