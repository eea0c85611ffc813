// One engine frame with 1,000 active objects, 300 running tweens and 200
// waiting routines. Target: at most 0.3 ms of CPU per frame (Release).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/core/Tween.h"

namespace {

using namespace engine;

class Spinner : public Component {
public:
    float angle = 0.0f;

protected:
    void Update() override {
        angle += Time::Current().DeltaTime();
        if (angle > 360.0f) angle -= 360.0f;
    }
};

Routine Waiter(double seconds) {
    while (true) co_await WaitSeconds(seconds);
}

Routine EveryFrame() {
    while (true) co_await NextFrame();
}

// waitEveryFrame: the routines resume every frame instead of every 0.1 s.
void BuildScene(Harness& h, bool waitEveryFrame) {
    std::vector<GameObject*> objects;
    objects.reserve(1000);
    // 50 parents with 19 children each: 1,000 objects in a shallow tree like a board.
    for (int p = 0; p < 50; ++p) {
        GameObject* parent = h.CreateObject("Row");
        parent->AddComponent<Spinner>();
        objects.push_back(parent);
        for (int c = 0; c < 19; ++c) {
            GameObject* child = parent->CreateChild("Bubble");
            child->SetLocalPosition({static_cast<float>(c), static_cast<float>(p), -1.0f});
            child->AddComponent<Spinner>();
            objects.push_back(child);
        }
    }
    for (int i = 0; i < 300; ++i) {
        GameObject* target = objects[static_cast<size_t>(i * 3 + 1)];
        if (i % 3 == 0)
            Tweens::LocalMove(target, {0, 1, 0}, 0.5f).SetRelative().SetLoops(-1, LoopType::Yoyo);
        else if (i % 3 == 1)
            Tweens::LocalScale(target, 1.2f, 0.3f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
        else
            Tweens::LocalRotateZ(target, 360.0f, 1.0f, RotateMode::Relative).SetLoops(-1).SetEase(Ease::Linear);
    }
    for (int i = 0; i < 200; ++i) {
        GameObject* owner = objects[static_cast<size_t>(i * 5)];
        if (waitEveryFrame)
            owner->StartRoutine(EveryFrame());
        else
            owner->StartRoutine(Waiter(0.1 + 0.001 * i));
    }
}

void BM_Frame(benchmark::State& state) {
    Harness h;
    BuildScene(h, state.range(0) != 0);
    h.Step(10);  // past the start-up frames
    for (auto _ : state) h.Step();
    state.counters["tweens"] = static_cast<double>(Tweens::ActiveCount());
    state.counters["routines"] = static_cast<double>(h.GetEngine().Routines().RunningCount());
}

}  // namespace

BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->ArgName("routinesEveryFrame")->Unit(benchmark::kMicrosecond);
