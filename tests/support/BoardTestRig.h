/*
 * Runs the real field builder and cluster finder against fakes, so a test can drive the board and
 * then read what it asked of its neighbours. The constructor fills the service registry, creates
 * and wires the field and steps one frame; a test then calls SetLevel, Build or BuildAndSettle,
 * and inspects the cells, counters and cues. Most fakes just count or list calls, but
 * FakeDestroyBubble and FakeShotRoad also change bubbles and the static Bubble_Tile grid.
 * Registry, grid and play state are all static, so two live rigs would overwrite each other.
 */
#pragma once
// A headless play field for the board's tests: an engine harness, the
// board's templates in "IngamePool", the field objects with the builder and
// the cluster finder registered in the service registry, and recording fakes
// of the services the board calls (clear manager, effect manager, pop
// component, combo ladder, shot queue, the bubble's shot road, banner).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/registry/Manager.h"
#include "app/settings/PoolUtils.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardCues.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/finder/GamePlay_SameBubbleFinder.h"
#include "board/scene/BoardField.h"
#include "board/scene/BoardTemplates.h"
#include "board/scene/BoardWiring.h"
#include "board/services/LevelPlayServices.h"
#include "board/services/ShotRoadServices.h"
#include "engine/core/Harness.h"
#include "engine/core/Preferences.h"
#include "support/TempDataFolder.h"

namespace boardtest {

using FZ2::Bubble;
using FZ2::BubbleList;

struct FakeClearManager : FZ2::IGamePlay_GameClearManager {
    int forceStarts = 0, beforeChecks = 0, clearChecks = 0, bossModes = 0, chipModes = 0;
    void Force_Start() override { ++forceStarts; }
    void Before_ClearCheck() override { ++beforeChecks; }
    void Check_GameClear() override { ++clearChecks; }
    void SetBossGameMode() override { ++bossModes; }
    void SetHoneyChipGameMode() override { ++chipModes; }
};

struct FakeEffectManager : FZ2::IGamePlay_EffectManager {
    int rainbowEffects = 0, lastDrops = 0;
    void RainBowBubble_Destroy_Effect(engine::GameObject*) override { ++rainbowEffects; }
    void AddLastDropBubbleCount() override { ++lastDrops; }
};

// Records the handed-over sets; ResetBubble really empties the cell and
// returns the bubble to the pool.
struct FakeDestroyBubble : FZ2::IGamePlay_DestroyBubble {
    // The source is a raw pointer, while the group holds references that are read through Get()
    // and may come back null, so check them before use.
    struct Call {
        Bubble* source;
        BubbleList group;
    };
    std::vector<Call> destroyed;
    std::vector<FZ2::GridCell> resets;
    int obstacleCounts = 0;
    // Only stores the request. The bubbles stay in the grid and are not despawned, so a test sees
    // the chosen set with the board still as it was.
    void DestroyBubble(Bubble* source, BubbleList group) override { destroyed.push_back({source, std::move(group)}); }
    // The cell is recorded even when it turns out to be empty, so resets counts requests and not
    // removed bubbles.
    void ResetBubble(int x, int y) override {
        resets.push_back({x, y});
        Bubble* b = FZ2::GamePlayDatas::Bubble_Tile.Get(x, y);
        if (!b) return;
        // The cell is emptied before the bubble is despawned, so the grid never points at a bubble
        // that has already gone back to the pool.
        FZ2::GamePlayDatas::Bubble_Tile.Clear(x, y);
        b->Despawn();
    }
    void CheckObstacleCount() override { ++obstacleCounts; }
};

struct FakeComboManager : FZ2::IGamePlay_ComboManager {
    int adds = 0, removes = 0;
    void AddCombo(engine::GameObject*) override { ++adds; }
    void RemoveCombo() override { ++removes; }
};

struct FakeShootManager : FZ2::IGamePlay_ShootManager {
    int moves = 0, bossCounts = 0;
    void MoveToShootPoint() override { ++moves; }
    void Check_BossMode_ShootingCount() override { ++bossCounts; }
};

// Falls by leaving the grid; snaps to the nearest free cell of the live grid
// (ties to the lowest column, then the lowest row).
struct FakeShotRoad : FZ2::IBubbleShotRoad {
    std::vector<Bubble*> dropped;
    int readyStates = 0;
    // Both pointers stay null until the rig's constructor sets them from the created field.
    // SetPositionHoneyChip uses them unchecked, so a FakeShotRoad made outside the rig needs them
    // set first.
    engine::GameObject* bubbles = nullptr;
    FZ2::GamePlay_BubbleSetter* setter = nullptr;
    // Marks the bubble as falling and gives it the position (-1, -1). The Bubble_Tile slot is not
    // touched here.
    void Drop(Bubble& b) override {
        dropped.push_back(&b);
        b.isDroping = true;
        b.PosX = b.PosY = -1;
    }
    void SetReadyState(Bubble&) override { ++readyStates; }
    void SetPositionHoneyChip(Bubble& b) override {
        auto& grid = FZ2::GamePlayDatas::Bubble_Tile;
        // The cell positions from GetPosXY are compared in the container's local space, so the
        // bubble's world position is converted first; otherwise a scrolled container would shift
        // the result.
        const engine::Vec3 local = bubbles->WorldToLocal(b.GetGameObject()->Position());
        int bestX = -1, bestY = -1;
        float best = 1e9f;
        for (int x = 0; x < grid.Width(); ++x)
            for (int y = 0; y < grid.Height(); ++y) {
                // Taken cells are passed over, and so is column 11 in odd rows, which are one
                // column shorter.
                if (grid.Get(x, y) || (FZ2::GameUtils::IsOddRow(y) && x == 11)) continue;
                const engine::Vec3 p = FZ2::GameUtils::GetPosXY(x, y);
                // The squared distance is enough for comparing: offsets of 0.3 and 0.4 give 0.25,
                // and no square root is needed.
                const float d = (p.x - local.x) * (p.x - local.x) + (p.y - local.y) * (p.y - local.y);
                // A cell must be nearer by more than the small margin to replace the best one, so
                // rounding noise cannot decide a tie. As x is the outer loop and both run upwards,
                // the first cell found keeps its place.
                if (d < best - 1e-6f) {
                    best = d;
                    bestX = x;
                    bestY = y;
                }
            }
        // With no free cell left, the bubble keeps its old position and enters no slot.
        if (bestX < 0) return;
        b.PosX = bestX;
        b.PosY = bestY;
        // The bubble's own indices and its grid slot must name the same cell, so both are written
        // before the setter is called with it.
        grid.Set(bestX, bestY, &b);
        setter->SetBubblePosXY(bestX, bestY, b.GetGameObject());
    }
};

struct FakeBanner : FZ2::IBannerAdState {
    bool showing = false;
    bool IsBannerShowing() const override { return showing; }
};

// Files the service under the interface TKey instead of the fake's own type, so board code that
// looks up the interface gets the fake. TKey must be written out; T is deduced.
template <class TKey, class T>
void RegisterService(const std::shared_ptr<T>& service) {
    Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<TKey>(), Voxtel::ServiceInstance::Owned<TKey>(service));
}

template <class T>
void RegisterComponent(T* component) {
    // This shared pointer shares the ownership of SharedComponent() but points at the typed
    // component. Building one from the raw pointer alone would create a second owner and delete
    // the component twice.
    std::shared_ptr<T> shared(component->SharedComponent(), component);
    Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<T>(), Voxtel::ServiceInstance::Referenced<T>(shared));
}

class BoardTestRig {
public:
    BoardTestRig() {
        // Drops whatever an earlier test registered. The new instance must exist before the first
        // RegisterService call, which goes through Manager::Instance().
        Voxtel::Manager::ResetForTests();
        Voxtel::Manager::CreateInstance();
        RegisterService<FZ2::IGamePlay_GameClearManager>(clear);
        RegisterService<FZ2::IGamePlay_EffectManager>(effect);
        RegisterService<FZ2::IGamePlay_DestroyBubble>(destroy);
        RegisterService<FZ2::IGamePlay_ComboManager>(combo);
        RegisterService<FZ2::IGamePlay_ShootManager>(shoot);
        RegisterService<FZ2::IBubbleShotRoad>(road);
        RegisterService<FZ2::IBannerAdState>(banner);
        FZ2::BoardTemplates::RegisterMissing(PoolUtils::GetIngamePool());
        field = FZ2::BoardFieldBuilder::Create();
        RegisterComponent(field.setter);
        RegisterComponent(field.finder);
        // The fake shot road can be completed only now, because the container and the setter come
        // from the field created above.
        road->bubbles = field.setter->Bubbles_Transform.Get();
        road->setter = field.setter;
        FZ2::BoardWiring::Wire(Parts());
        // The cue is copied into a string, since a view need not outlive the call. The sink
        // captures this rig, so the destructor has to remove it.
        FZ2::BoardCues::SetSink([this](std::string_view cue) { cues.emplace_back(cue); });
        // A fixed seed makes the random draws repeat from run to run.
        FZ2::BoardRandom::Seed(20240611);
        ResetPlayState();
        harness.Step();  // the finder's first frame fetches its services
    }
    ~BoardTestRig() {
        // This body runs before the members are destroyed, while the static state would outlive
        // them. Emptying the grid here keeps bubble pointers of this rig from reaching the next
        // test.
        FZ2::BoardCues::SetSink({});
        FZ2::GamePlayDatas::JSONGameRootData.reset();
        FZ2::GamePlayDatas::Bubble_Tile = FZ2::BubbleTile{};
        Voxtel::Manager::ResetForTests();
    }

    static void ResetPlayState() {
        using D = FZ2::GamePlayDatas;
        // The resets come first so that they cannot overwrite the level and popup values set
        // below.
        D::ResetToProcessStart();
        D::ResetForNewLevel();
        D::currentPlayLevel = 1;
        D::currentIngamePopupState = FZ2::INGAME_POPUP_STATE::NONE;  // the rig has no in-play popups
    }

    // The field's components with the rig's stand-ins for the shot road.
    FZ2::BoardParts Parts() const {
        // Starts from the real field's parts and swaps in four fakes. They are the same objects
        // that the registry holds, so a call arriving by either way lands in the same counters.
        FZ2::BoardParts parts = FZ2::BoardWiring::PartsOf(field);
        parts.destroy = destroy;
        parts.shootQueue = shoot;
        parts.shotRoad = road;
        parts.combo = combo;
        return parts;
    }

    // Sets the level record to be played.
    void SetLevel(std::string map, std::string colours = "N1:25,N2:25,N3:25,N4:25", std::string clusterCount = "60",
                  std::string balls = "20", std::string controller = "1", std::string gid = "1") {
        auto root = std::make_shared<FZ2::JSON_GAMEINFO_ROOT>();
        root->game.gid = gid;
        root->game.map_data = std::move(map);
        root->game.color_count = std::move(colours);
        root->game.cluster_count = std::move(clusterCount);
        root->game.balls = std::move(balls);
        root->game.controller = std::move(controller);
        FZ2::GamePlayDatas::JSONGameRootData = root;
        // A gid that does not parse as a number leaves currentPlayLevel as it was, though the new
        // record is already in place. With "20" the level becomes 20.
        if (auto level = FZ2::GameUtils::ParseInt(gid)) FZ2::GamePlayDatas::currentPlayLevel = *level;
    }

    // Builds the level's field (the builder's level start).
    void Build() { field.setter->Force_Start(); }
    // Builds and runs the opening scroll to its end.
    void BuildAndSettle() {
        // A test that needs the field during the scroll calls Build alone and advances the harness
        // itself.
        Build();
        harness.Advance(2.5);
    }

    Bubble* At(int x, int y) const { return FZ2::GamePlayDatas::Bubble_Tile.Get(x, y); }
    FZ2::GamePlay_BubbleSetter& Setter() const { return *field.setter; }
    FZ2::GamePlay_SameBubbleFinder& Finder() const { return *field.finder; }
    engine::GameObject* Container() const { return field.setter->Bubble_Set_Transform.Get(); }

    // The cells of a popped set, in order.
    static std::vector<FZ2::GridCell> Cells(const BubbleList& list) {
        // Positions are read now, not at the time of the pop: a bubble dropped since then shows
        // (-1, -1). Dead references are skipped, so the result can be shorter than the list.
        std::vector<FZ2::GridCell> out;
        for (const auto& ref : list)
            if (const Bubble* b = ref.Get()) out.push_back({b->PosX, b->PosY});
        return out;
    }

    // Members are built in this order and destroyed in reverse, so the data folder is there before
    // the harness starts and goes after it.
    TempDataFolder dataFolder;
    engine::Harness harness;
    std::shared_ptr<FakeClearManager> clear = std::make_shared<FakeClearManager>();
    std::shared_ptr<FakeEffectManager> effect = std::make_shared<FakeEffectManager>();
    std::shared_ptr<FakeDestroyBubble> destroy = std::make_shared<FakeDestroyBubble>();
    std::shared_ptr<FakeComboManager> combo = std::make_shared<FakeComboManager>();
    std::shared_ptr<FakeShootManager> shoot = std::make_shared<FakeShootManager>();
    std::shared_ptr<FakeShotRoad> road = std::make_shared<FakeShotRoad>();
    std::shared_ptr<FakeBanner> banner = std::make_shared<FakeBanner>();
    FZ2::BoardField field;
    std::vector<std::string> cues;
};

}  // namespace boardtest

namespace FZ2 {
// It sits in GridCell's own namespace so that GoogleTest finds it by argument lookup and prints a
// failed cell as (3, 7) instead of raw bytes.
inline std::ostream& operator<<(std::ostream& os, const GridCell& c) { return os << "(" << c.x << ", " << c.y << ")"; }
}  // namespace FZ2
