#pragma once
// A headless play field with the real shot road: an engine harness with
// input, physics and a main camera; the board's and the shot road's
// templates; the field (builder, cluster finder) and the shot road's objects
// (walls, ceiling, pots, launcher, shot queue, pop component, spring
// reaction) with their services registered; and recording fakes of the
// Level-play services (clear manager, effect manager, combo ladder, score).
// Every fake and the sound cues write into one trace with the time of the
// call, so a test can check the order and the timing of a turn's steps.
//
// Screen and world: the 640 x 960 frame shows world x -3.2 .. 3.2 and
// y -4.8 .. 4.8 (100 pixels a unit); ScreenOf turns a world point into the
// screen pixel that touches it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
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
#include "board/launcher/GamePlay_AimLine.h"
#include "board/launcher/GamePlay_Canon_Top.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "board/scene/BoardField.h"
#include "board/scene/BoardTemplates.h"
#include "board/scene/BoardWiring.h"
#include "board/services/LevelPlayServices.h"
#include "board/services/ShotPlayServices.h"
#include "board/services/ShotRoadServices.h"
#include "board/scene/BoardShotScene.h"
#include "board/scene/ShotTemplates.h"
#include "engine/core/Harness.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Camera.h"
#include "support/TempDataFolder.h"

namespace boardshot {

using FZ2::Bubble;

// One recorded step: what happened and when (seconds since the rig began).
struct TraceEntry {
    std::string what;
    double time = 0;
};

class Trace {
public:
    explicit Trace(engine::Harness& h) : harness_(h) {}
    void Add(std::string what) { entries.push_back({std::move(what), Now()}); }
    double Now() const { return harness_.GetTime().TimeSinceStart(); }
    // Entries whose text is `what`, in order.
    std::vector<double> TimesOf(const std::string& what) const {
        std::vector<double> out;
        for (const auto& e : entries)
            if (e.what == what) out.push_back(e.time);
        return out;
    }
    int Count(const std::string& what) const { return static_cast<int>(TimesOf(what).size()); }
    // Index of the first entry `what` at or after `from`, or -1.
    int IndexOf(const std::string& what, int from = 0) const {
        for (size_t i = static_cast<size_t>(from); i < entries.size(); ++i)
            if (entries[i].what == what) return static_cast<int>(i);
        return -1;
    }
    std::string Dump() const {
        std::string out;
        for (const auto& e : entries) out += std::to_string(e.time) + " " + e.what + "\n";
        return out;
    }
    std::vector<TraceEntry> entries;

private:
    engine::Harness& harness_;
};

struct FakeClearManager : FZ2::IGamePlay_GameClearManager {
    explicit FakeClearManager(Trace& t) : trace(t) {}
    Trace& trace;
    int beforeChecks = 0, clearChecks = 0;
    // The count of running pops and falls at each final check.
    std::vector<int> countAtClearCheck;
    void Force_Start() override { trace.Add("ClearManager.Force_Start"); }
    void Before_ClearCheck() override {
        ++beforeChecks;
        trace.Add("Before_ClearCheck");
    }
    void Check_GameClear() override {
        ++clearChecks;
        countAtClearCheck.push_back(FZ2::GamePlayDatas::DestroyBubble_Count);
        trace.Add("Check_GameClear");
    }
    void SetBossGameMode() override {}
    void SetHoneyChipGameMode() override {}
};

struct FakeEffectManager : FZ2::IGamePlay_EffectManager {
    void RainBowBubble_Destroy_Effect(engine::GameObject*) override {}
    void AddLastDropBubbleCount() override {}
};

struct FakeComboManager : FZ2::IGamePlay_ComboManager {
    explicit FakeComboManager(Trace& t) : trace(t) {}
    Trace& trace;
    int adds = 0, removes = 0, resets = 0;
    // What the ladder answers as the current combo.
    int combo = 0;
    int GetCombo() const override { return combo; }
    void Combo_Reset() override {
        ++resets;
        trace.Add("Combo_Reset");
    }
    void AddCombo(engine::GameObject*) override {
        ++adds;
        trace.Add("AddCombo");
    }
    void RemoveCombo() override {
        ++removes;
        trace.Add("RemoveCombo");
    }
};

struct FakeScoreManager : FZ2::IGamePlay_ScoreManager {
    explicit FakeScoreManager(Trace& t) : trace(t) {}
    Trace& trace;
    std::vector<int> added;
    int Total() const {
        int sum = 0;
        for (int p : added) sum += p;
        return sum;
    }
    void AddScore(int points) override {
        added.push_back(points);
        trace.Add("AddScore " + std::to_string(points));
    }
};

template <class TKey, class T>
void RegisterService(const std::shared_ptr<T>& service) {
    Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<TKey>(), Voxtel::ServiceInstance::Owned<TKey>(service));
}

template <class T>
void RegisterComponent(T* component) {
    std::shared_ptr<T> shared(component->SharedComponent(), component);
    Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<T>(), Voxtel::ServiceInstance::Referenced<T>(shared));
}

class BoardShotRig {
public:
    explicit BoardShotRig(double frameDelta = 0.01) : harness(frameDelta), input(harness), trace(harness) {
        Voxtel::Manager::ResetForTests();
        Voxtel::Manager::CreateInstance();
        ResetPlayState();
        clear = std::make_shared<FakeClearManager>(trace);
        combo = std::make_shared<FakeComboManager>(trace);
        score = std::make_shared<FakeScoreManager>(trace);
        RegisterService<FZ2::IGamePlay_GameClearManager>(clear);
        RegisterService<FZ2::IGamePlay_EffectManager>(effect);
        RegisterService<FZ2::IGamePlay_ComboManager>(combo);
        RegisterService<FZ2::IGamePlay_ScoreManager>(score);

        engine::Pool& pool = PoolUtils::GetIngamePool();
        FZ2::ShotTemplates::RegisterMissing(pool);
        FZ2::BoardTemplates::RegisterMissing(pool);

        engine::GameObject* cameraObject = harness.CreateObject("Main Camera");
        cameraObject->SetPosition({0, 0, -10});
        cameraObject->AddComponent<engine::Camera>()->SetMain(true);

        field = FZ2::BoardFieldBuilder::Create();
        RegisterComponent(field.setter);
        RegisterComponent(field.finder);
        shot = FZ2::BoardShotSceneBuilder::Create(field);
        services = shot.root->AddComponent<FZ2::BoardShotServices>();
        services->Register(shot);
        FZ2::BoardWiring::Wire(FZ2::BoardWiring::PartsOf(field, &shot));

        FZ2::BoardCues::SetSink([this](std::string_view cue) { trace.Add(std::string(cue)); });
        FZ2::BoardRandom::Seed(424242);
        // The play state seen at the start of every frame.
        harness.BeforeFrame([this] {
            const int state = FZ2::ToInt(FZ2::GamePlayDatas::CURRENT_STATE);
            if (state != lastState_) {
                trace.Add("state " + std::to_string(state));
                lastState_ = state;
            }
        });
        harness.Step();  // first frames: the finder and the pop component fetch their services
    }

    ~BoardShotRig() {
        FZ2::BoardCues::SetSink({});
        FZ2::GamePlayDatas::JSONGameRootData.reset();
        FZ2::GamePlayDatas::Bubble_Tile = FZ2::BubbleTile{};
        FZ2::GamePlay_DestroyBubble::ResetDestroyState();
        Voxtel::Manager::ResetForTests();
    }

    static void ResetPlayState() {
        using D = FZ2::GamePlayDatas;
        D::ResetToProcessStart();
        D::ResetForNewLevel();
        D::currentPlayLevel = 20;
        D::currentIngamePopupState = FZ2::INGAME_POPUP_STATE::NONE;  // the rig has no in-play popups
        FZ2::GamePlay_DestroyBubble::ResetDestroyState();
    }

    // The level to play: its map text, colour shares, moves and mode.
    void SetLevel(std::string map, std::string colours = "N1:25,N2:25,N3:25,N4:25", std::string balls = "20",
                  std::string controller = "0", std::string gid = "20") {
        auto root = std::make_shared<FZ2::JSON_GAMEINFO_ROOT>();
        root->game.gid = gid;
        root->game.map_data = std::move(map);
        root->game.color_count = std::move(colours);
        root->game.cluster_count = "60";
        root->game.balls = std::move(balls);
        root->game.controller = std::move(controller);
        FZ2::GamePlayDatas::JSONGameRootData = root;
        FZ2::GamePlayDatas::currentPlayLevel = std::stoi(gid);
    }

    // The level start of the board (field, shot queue) and the opening
    // scroll to its end (STATE_READY).
    void StartLevel() {
        FZ2::GamePlayDatas::ResetForNewLevel();
        FZ2::GamePlayDatas::currentIngamePopupState = FZ2::INGAME_POPUP_STATE::NONE;
        field.setter->Force_Start();
        shot.shootManager->Force_Start();
        harness.Advance(2.5);
    }

    // Puts a ready bubble of a colour into the cannon (replacing the drawn one).
    void SetReady(FZ2::BubbleType kind) {
        Bubble* ready = Queue().mReadyBubble.Get();
        ASSERT_NE(ready, nullptr);
        ready->CurrentBubbleType = kind;
        ready->SetBubbleImg();
        Queue().CurrentReadyBubbleType = kind;
    }

    static engine::Vec2 ScreenOf(engine::Vec3 world) { return {world.x * 100.0f + 320.0f, world.y * 100.0f + 480.0f}; }

    // The world point `distance` away from the cannon along a launcher angle.
    engine::Vec3 PointAtAngle(float angle, float distance) const {
        const engine::Vec3 c = shot.cannon->Position();
        const float r = angle * 3.14159265358979f / 180.0f;
        return {c.x - std::sin(r) * distance, c.y + std::cos(r) * distance, 0};
    }

    // Touches the screen at a world point, holds for a frame and lets go.
    void TouchAndRelease(engine::Vec3 world, int holdFrames = 2) {
        const engine::Vec2 s = ScreenOf(world);
        input.TouchDown(s.x, s.y);
        harness.Step(holdFrames);
        input.TouchUp(s.x, s.y);
        harness.Step();
    }

    // Aims at a launcher angle by a direct touch and fires.
    void Fire(float angle) { TouchAndRelease(PointAtAngle(angle, 3.0f)); }

    // Steps until the flying shot has come to rest (or 3 s have passed).
    bool RunUntilLanded(Bubble* shotBubble) {
        engine::WeakRef<Bubble> ref = shotBubble->Self();
        return harness.StepUntil([ref] { return !ref.Get() || !ref->isShoot; }, 300);
    }

    Bubble* At(int x, int y) const { return FZ2::GamePlayDatas::Bubble_Tile.Get(x, y); }
    FZ2::GamePlay_ShootManager& Queue() const { return *shot.shootManager; }
    FZ2::GamePlay_DestroyBubble& Pop() const { return *shot.destroyBubble; }
    FZ2::GamePlay_BubbleSetter& Setter() const { return *field.setter; }

    TempDataFolder dataFolder;
    engine::Harness harness;
    engine::InputDriver input;
    Trace trace;
    std::shared_ptr<FakeClearManager> clear;
    std::shared_ptr<FakeEffectManager> effect = std::make_shared<FakeEffectManager>();
    std::shared_ptr<FakeComboManager> combo;
    std::shared_ptr<FakeScoreManager> score;
    FZ2::BoardField field;
    FZ2::BoardShotObjects shot;
    FZ2::BoardShotServices* services = nullptr;

private:
    int lastState_ = -1;
};

}  // namespace boardshot
