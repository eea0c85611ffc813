#pragma once
// A whole play scene (WholePlay) for the insects' tests: a level without
// goal pieces (so the scripted shots never win it) and with plenty of moves,
// the insects out under the pop component's Obstacle_Set by template name,
// and a release road through the real board: the bubble the scripted player
// aims at carries the insect, and the shot pops it.
#include <string>
#include <vector>

#include "board/bubble/Bubble.h"
#include "board/shot/BubbleRoad.h"
#include "board/shot/DestroyCount.h"
#include "support/LevelWholePlay.h"

namespace LevelTest {

class InsectPlay : public WholePlay {
public:
    static constexpr int kLevel = 2;
    static constexpr int kMoves = 80;

    bool BootWithoutGoal(int level = kLevel) {
        if (!Boot(level)) return false;
        auto& grid = FZ2::GamePlayDatas::Bubble_Tile;
        for (int y = 0; y < grid.Height(); ++y)
            for (int x = 0; x < grid.Width(); ++x)
                if (FZ2::Bubble* b = grid.Get(x, y); b && b->CurrentCollectType != FZ2::CollectType::None) {
                    b->DespawnBee();
                    b->CurrentCollectType = FZ2::CollectType::None;
                    b->CurrentBubbleType = FZ2::BubbleType::Green_Bubble;
                    b->SetBubbleImg();
                }
        Queue().ballCount = kMoves;
        return true;
    }

    FZ2::GamePlay_DestroyBubble& Pop() { return *content.shot.destroyBubble; }

    // The insects of a template now out of the pool under Obstacle_Set.
    std::vector<engine::GameObject*> Out(const std::string& name) {
        std::vector<engine::GameObject*> out;
        engine::GameObject* set = Pop().Obstacle_Set.Get();
        if (!set) return out;
        for (engine::GameObject* child : set->Children())
            if (child->Name() == name && ::PoolUtils::GetIngamePool().IsSpawned(child)) out.push_back(child);
        return out;
    }
    engine::GameObject* FirstOut(const std::string& name) {
        auto out = Out(name);
        return out.empty() ? nullptr : out.front();
    }
    template <class T>
    T* Insect(const std::string& name) {
        engine::GameObject* o = FirstOut(name);
        return o ? o->GetComponent<T>() : nullptr;
    }

    // One scripted shot once the launcher is ready; false when none could go.
    bool ShootOnce() {
        if (!WaitUntilReady() || Decided()) return false;
        FZ2::Bubble* target = ChooseTarget();
        const engine::Vec3 at = target ? target->GetGameObject()->Position() : engine::Vec3{0.3f, 2.0f, 0};
        const int moves = Queue().MovesLeft();
        TouchAndRelease(at);
        harness->StepUntil([&] { return Queue().MovesLeft() < moves || Decided(); }, 30);
        return Queue().MovesLeft() < moves;
    }

    // Shots until the shot's turn is over (the launcher ready again).
    bool ShootAndSettle() {
        if (!ShootOnce()) return false;
        return WaitUntilReady();
    }

    // Marks the bubble the scripted player aims at with `kind` and shoots,
    // until an insect of `templateName` is out; the shots fired (0: none came).
    int Release(FZ2::ObstacleType kind, const std::string& templateName, int tries = 12) {
        const size_t before = Out(templateName).size();
        for (int shot = 1; shot <= tries; ++shot) {
            if (!WaitUntilReady() || Decided()) return 0;
            FZ2::Bubble* target = ChooseTarget();
            if (!target) return 0;
            target->CurrentObstacleType = kind;
            if (!ShootOnce()) return 0;
            harness->StepUntil([&] { return Out(templateName).size() > before; }, 120);
            if (Out(templateName).size() > before) return shot;
            if (target->GetGameObject() && target->IsInGrid()) target->CurrentObstacleType = FZ2::ObstacleType::None;
        }
        return 0;
    }

    // A grid bubble taken out of its cell and falling from `at`, counted as
    // a running drop (as the drop of a popped group counts it).
    FZ2::Bubble* FallFrom(engine::Vec3 at) {
        auto& grid = FZ2::GamePlayDatas::Bubble_Tile;
        for (int y = grid.Height() - 1; y >= 0; --y)
            for (int x = 0; x < grid.Width(); ++x) {
                FZ2::Bubble* b = grid.Get(x, y);
                if (!b || !FZ2::IsColour(b->CurrentBubbleType)) continue;
                grid.Clear(x, y);
                FZ2::DestroyCount::Raise();
                FZ2::BubbleRoad::Of(*b).Drop();
                b->GetGameObject()->SetPosition(at);
                return b;
            }
        return nullptr;
    }
};

}  // namespace LevelTest
