// Cost of resolving one shot: a red shot fired straight up lands under a
// top row of twelve reds, pops them with itself (13 pops), and the 30 yellow
// bubbles hanging from them fall into the pots, each scoring on arrival.
//
// Measured: the process CPU time of every frame from the release until the
// last falling bubble has landed and the turn is back at STATE_READY, less
// the CPU time of as many frames on the same field with nothing happening
// (the engine's own per-frame work during the pop routine's waits and the
// fall). Target: at most 1 ms. The variants without the spring reaction and
// without the drop show the shares of the 42 springs (every plain bubble
// within about 5 units of the landing moves its collider for 0.4 s) and of
// the 30 falling bodies, both mostly the physics world's per-step work.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <random>

#include "app/registry/Manager.h"
#include "app/settings/PoolUtils.h"
#include "board/bubble/Bubble.h"
#include "board/core/BoardRandom.h"
#include "board/core/GamePlayDatas.h"
#include "board/field/GamePlay_BubbleSetter.h"
#include "board/finder/GamePlay_SameBubbleFinder.h"
#include "board/pop/GamePlay_DestroyBubble.h"
#include "board/queue/GamePlay_ShootManager.h"
#include "board/scene/BoardField.h"
#include "board/scene/BoardTemplates.h"
#include "board/scene/BoardWiring.h"
#include "board/services/LevelPlayServices.h"
#include "board/services/ShotPlayServices.h"
#include "board/scene/BoardShotScene.h"
#include "board/scene/ShotTemplates.h"
#include "board/spring/SpringPhysicsManager.h"
#include "engine/core/Files.h"
#include "engine/core/Harness.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Camera.h"

namespace {

using namespace FZ2;
using D = GamePlayDatas;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct QuietClear : IGamePlay_GameClearManager {
    void Force_Start() override {}
    void Before_ClearCheck() override {}
    void Check_GameClear() override {}
    void SetBossGameMode() override {}
    void SetHoneyChipGameMode() override {}
};
struct QuietEffects : IGamePlay_EffectManager {
    void RainBowBubble_Destroy_Effect(engine::GameObject*) override {}
    void AddLastDropBubbleCount() override {}
};
struct QuietCombo : IGamePlay_ComboManager {
    void AddCombo(engine::GameObject*) override {}
    void RemoveCombo() override {}
};
struct ScoreCount : IGamePlay_ScoreManager {
    int total = 0;
    void AddScore(int points) override { total += points; }
};

template <class TKey, class T>
void Own(std::shared_ptr<T> s) {
    Voxtel::Manager::Instance()->AddInstance(Voxtel::TypeKey::Of<TKey>(), Voxtel::ServiceInstance::Owned<TKey>(s));
}
template <class T>
void Refer(T* c) {
    Voxtel::Manager::Instance()->AddInstance(
        Voxtel::TypeKey::Of<T>(), Voxtel::ServiceInstance::Referenced<T>(std::shared_ptr<T>(c->SharedComponent(), c)));
}

// Twelve reds on top; 30 yellows in rows 1 to 3 with a corridor at x = 0
// for the shot.
constexpr const char* kMap =
    "N3,N3,N3,N3,N3,N3,N3,N3,N3,N3,N3,N3/"
    "N4,N4,N4,N4,N4,0,N4,N4,N4,N4,N4/"
    "N4,N4,N4,N4,N4,N4,0,N4,N4,N4,N4,N4/"
    "N4,N4,N4,N4,N4,0,N4,N4,N4,N4";
constexpr const char* kTopRowOnly = "N3,N3,N3,N3,N3,N3,N3,N3,N3,N3,N3,N3";

class ShotField {
public:
    // `springs`: the landing's spring reaction runs (the real game); `drops`:
    // the 30 yellows hang under the reds (otherwise only the top row).
    explicit ShotField(bool springs = true, bool drops = true) {
        folder_ = std::filesystem::temp_directory_path() / ("frimpo2-shotbench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
        engine::DataFolder::SetRoot(folder_);
        harness_ = std::make_unique<engine::Harness>();
        input_ = std::make_unique<engine::InputDriver>(*harness_);
        Voxtel::Manager::ResetForTests();
        Voxtel::Manager::CreateInstance();
        Own<IGamePlay_GameClearManager>(std::make_shared<QuietClear>());
        Own<IGamePlay_EffectManager>(std::make_shared<QuietEffects>());
        Own<IGamePlay_ComboManager>(std::make_shared<QuietCombo>());
        Own<IGamePlay_ScoreManager>(score_);
        engine::Pool& pool = PoolUtils::GetIngamePool();
        ShotTemplates::RegisterMissing(pool);
        BoardTemplates::RegisterMissing(pool);
        engine::GameObject* camera = harness_->CreateObject("Main Camera");
        camera->SetPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>()->SetMain(true);
        field_ = BoardFieldBuilder::Create();
        Refer(field_.setter);
        Refer(field_.finder);
        shot_ = BoardShotSceneBuilder::Create(field_);
        shot_.root->AddComponent<BoardShotServices>()->Register(shot_);
        BoardWiring::Wire(BoardWiring::PartsOf(field_, &shot_));
        if (!springs) Voxtel::Manager::Instance()->RemoveInstance(Voxtel::TypeKey::Of<SpringPhysicsManager>());
        BoardRandom::Seed(7);
        harness_->Step();

        auto root = std::make_shared<JSON_GAMEINFO_ROOT>();
        root->game.gid = std::string("20");
        root->game.balls = std::string("20");
        root->game.map_data = drops ? std::string(kMap) : std::string(kTopRowOnly);
        root->game.cluster_count = std::string("60");
        root->game.color_count = std::string("N3:50,N4:50");
        root->game.controller = std::string("0");
        D::JSONGameRootData = root;
        D::currentPlayLevel = 20;
        D::ResetForNewLevel();
        GamePlay_DestroyBubble::ResetDestroyState();
        field_.setter->Force_Start();
        shot_.shootManager->Force_Start();
        harness_->Advance(2.5);
        Bubble* ready = shot_.shootManager->mReadyBubble.Get();
        ready->CurrentBubbleType = BubbleType::Red_Bubble;
        ready->SetBubbleImg();
        shot_.shootManager->CurrentReadyBubbleType = BubbleType::Red_Bubble;
    }
    ~ShotField() {
        D::Bubble_Tile = BubbleTile{};
        D::JSONGameRootData.reset();
        Voxtel::Manager::ResetForTests();
        input_.reset();
        harness_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Aims straight up and lets go; the shot leaves in the next frame.
    void Fire() {
        const engine::Vec3 c = shot_.cannon->Position();
        const float x = c.x * 100 + 320, y = (c.y + 3.0f) * 100 + 480;
        input_->TouchDown(x, y);
        harness_->Step(2);
        input_->TouchUp(x, y);
    }
    bool Resolved() const {
        const GamePlay_ShootManager& q = *shot_.shootManager;
        return D::DestroyBubble_Count == 0 && D::CURRENT_STATE == D::STATE_READY && !q.isChanging &&
               !GamePlay_DestroyBubble::IS_DESTROY() && D::Bubble_Tile.CountBubbles() == 0;
    }
    engine::Harness& H() { return *harness_; }
    int Score() const { return score_->total; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Harness> harness_;
    std::unique_ptr<engine::InputDriver> input_;
    std::shared_ptr<ScoreCount> score_ = std::make_shared<ScoreCount>();
    BoardField field_;
    BoardShotObjects shot_;
};

// The frames of one shot (a function of its own, so that profiles can tell
// them from the set-up).
[[gnu::noinline]] int RunShot(ShotField& field) {
    int n = 0;
    while (!field.Resolved() && n < 1200) {
        field.H().Step();
        ++n;
    }
    return n;
}

[[gnu::noinline]] void RunIdle(ShotField& field, int frames) {
    for (int i = 0; i < frames; ++i) field.H().Step();
}

// Arguments: springs (1/0), drops (1/0). The full shot is (1, 1); the others
// show where its time goes.
void BM_ResolveShot(benchmark::State& state) {
    const bool springs = state.range(0) != 0;
    const bool drops = state.range(1) != 0;
    double totalShot = 0, totalIdle = 0;
    int frames = 0, score = 0;
    for (auto _ : state) {
        int n = 0;
        double shotCpu = 0;
        {
            ShotField field(springs, drops);
            field.Fire();
            const double start = CpuSeconds();
            n = RunShot(field);
            shotCpu = CpuSeconds() - start;
            score = field.Score();
            if (!field.Resolved()) state.SkipWithError("the shot did not resolve");
        }
        double idleCpu = 0;
        {
            ShotField idle(springs, drops);
            const double start = CpuSeconds();
            RunIdle(idle, n);
            idleCpu = CpuSeconds() - start;
        }
        state.SetIterationTime(std::max(0.0, shotCpu - idleCpu));
        totalShot += shotCpu;
        totalIdle += idleCpu;
        frames = n;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["frames"] = frames;
    state.counters["score"] = score;
    state.counters["all_frames_ms"] = totalShot / iterations * 1e3;
    state.counters["idle_frames_ms"] = totalIdle / iterations * 1e3;
}
BENCHMARK(BM_ResolveShot)
    ->ArgNames({"springs", "drops"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(15);

}  // namespace
