#pragma once
// A scripted player of a level by touches: each turn it touches the visible
// bubble of the ready bubble's colour whose colour group is largest (goal
// pieces first), or, without one, the lowest visible bubble, and lets go.
// It plays whatever play scene is running in the harness (a rig's or the
// whole game's), finding the shot queue through a getter.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "board/bubble/Bubble.h"
#include "board/core/GamePlayDatas.h"
#include "board/core/GameUtils.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "engine/core/Harness.h"
#include "engine/input/InputDriver.h"
#include "app/registry/Manager.h"
#include "level/tutorial/Tutorial_Manager.h"

namespace LevelTest {

// How a scripted level ended.
struct PlayOutcome {
    bool decided = false;  // SUCCESS or FAILED reached
    bool won = false;
    int shots = 0;
};

class ScriptedPlayer {
public:
    using QueueGetter = std::function<FZ2::GamePlay_ShootManager*()>;

    ScriptedPlayer(engine::Harness& harness, engine::InputDriver& input, QueueGetter queue)
        : harness_(harness), input_(input), queue_(std::move(queue)) {}

    static bool Decided() { return FZ2::GamePlayDatas::IsLevelDecided(); }

    bool ReadyForShot() const {
        auto* shoot = queue_();
        return FZ2::GamePlayDatas::CURRENT_STATE == FZ2::GamePlayDatas::STATE_READY &&
               FZ2::GamePlayDatas::currentIngamePopupState == FZ2::INGAME_POPUP_STATE::NONE && shoot &&
               shoot->mReadyBubble && !shoot->mReadyBubble->isShoot && !FZ2::GamePlayDatas::IsIngameItemEffect;
    }

    // Until the player may shoot (or the level is decided).
    bool WaitUntilReady(int maxFrames = 3000) {
        return harness_.StepUntil([this] { return Decided() || ReadyForShot(); }, maxFrames);
    }

    static engine::Vec2 ScreenOf(engine::Vec3 world) { return {world.x * 100.0f + 320.0f, world.y * 100.0f + 480.0f}; }

    // Touches a world point, holds for two frames and lets go.
    void TouchAndRelease(engine::Vec3 world) {
        const engine::Vec2 s = ScreenOf(world);
        input_.TouchDown(s.x, s.y);
        harness_.Step(2);
        input_.TouchUp(s.x, s.y);
        harness_.Step();
    }

    // Bubbles the player would rather pop (an insect's, say): a group of the
    // ready colour that holds one comes first, before the goal pieces.
    using Favoured = std::function<bool(const FZ2::Bubble&)>;

    // The bubble the scripted player aims at this turn (null: none seen).
    FZ2::Bubble* ChooseTarget(const Favoured& favoured = {}) const {
        using FZ2::Bubble;
        const auto& grid = FZ2::GamePlayDatas::Bubble_Tile;
        auto* shoot = queue_();
        if (!shoot || !shoot->mReadyBubble) return nullptr;
        const int colour = FZ2::ToInt(shoot->mReadyBubble->CurrentBubbleType);
        const engine::Vec3 from = shoot->ShootPos_Transform ? shoot->ShootPos_Transform->Position() : engine::Vec3{0, -3.55f, 0};
        // Where the favoured bubbles are: the player digs towards them.
        std::vector<engine::Vec3> wanted;
        if (favoured)
            for (int y = 0; y < grid.Height(); ++y)
                for (int x = 0; x < grid.Width(); ++x)
                    if (Bubble* b = grid.Get(x, y); b && b->GetGameObject() && !b->isDroping && favoured(*b))
                        wanted.push_back(b->GetGameObject()->Position());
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
                double nearest = wanted.empty() ? 0.0 : 1e9;
                for (const engine::Vec3& w : wanted)
                    nearest = std::min(nearest, static_cast<double>(std::hypot(w.x - at.x, w.y - at.y)));
                score -= 8.0 * nearest;
                if (kind == colour) score += 10.0 * GroupSize(x, y, colour, favoured);
                // Goal pieces first, unless the player is after favoured bubbles.
                if (!favoured && kind >= 101 && kind <= 104) score += 5;  // a bee's own bubble
                if (!favoured && (b->CurrentCollectType != FZ2::CollectType::None ||
                                  b->CurrentHoneyChipType != FZ2::HoneyChipType::None))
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
        int tutorialTaps = 0;
        while (outcome.shots < maxShots) {
            if (!WaitUntilReady()) break;
            if (Decided()) break;
            if (tutorialTaps < 10 && TapTutorialOk()) {
                ++tutorialTaps;
                continue;
            }
            FZ2::Bubble* target = ChooseTarget();
            engine::Vec3 at = target ? target->GetGameObject()->Position() : engine::Vec3{0.3f, 2.0f, 0};
            TouchAndRelease(at);
            ++outcome.shots;
            // Let the shot leave before looking again.
            harness_.StepUntil([this] { return !ReadyForShot() || Decided(); }, 30);
        }
        outcome.decided = Decided();
        outcome.won = FZ2::GamePlayDatas::CURRENT_STATE == FZ2::GamePlayDatas::STATE_SUCCESS;
        return outcome;
    }

    // A first-play tutorial box on screen: waits out its opening, taps its
    // OK as a player would and lets it close. False when none shows.
    bool TapTutorialOk() {
        auto tutorial = Voxtel::Manager::Get<FZ2::Tutorial_Manager>();
        if (!tutorial || !tutorial->isTutorialViewing) return false;
        harness_.Advance(0.6);
        for (const auto& [name, ref] : tutorial->boxes) {
            engine::GameObject* box = ref.Get();
            engine::GameObject* ok = box && box->ActiveInHierarchy() ? box->FindChild("Btn_OK") : nullptr;
            if (!ok || !ok->ActiveInHierarchy()) continue;
            TouchAndRelease(ok->Position());
            harness_.Advance(0.6);
            return true;
        }
        return false;
    }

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

    // The size of the colour group at (x0, y0); twenty more when it holds a
    // favoured bubble.
    static int GroupSize(int x0, int y0, int colour, const Favoured& favoured = {}) {
        const auto& grid = FZ2::GamePlayDatas::Bubble_Tile;
        std::vector<FZ2::GridCell> stack{{x0, y0}}, seen{{x0, y0}};
        int count = 0;
        bool holdsFavoured = false;
        while (!stack.empty()) {
            FZ2::GridCell c = stack.back();
            stack.pop_back();
            ++count;
            if (const FZ2::Bubble* b = grid.Get(c.x, c.y); favoured && b && favoured(*b)) holdsFavoured = true;
            for (const FZ2::GridCell& n : FZ2::GameUtils::Neighbours(c.x, c.y)) {
                const FZ2::Bubble* b = grid.Get(n.x, n.y);
                if (!b || FZ2::ToInt(b->CurrentBubbleType) != colour) continue;
                if (std::find(seen.begin(), seen.end(), n) != seen.end()) continue;
                seen.push_back(n);
                stack.push_back(n);
            }
        }
        return holdsFavoured ? count + 20 : count;
    }

    engine::Harness& harness_;
    engine::InputDriver& input_;
    QueueGetter queue_;
};

}  // namespace LevelTest
