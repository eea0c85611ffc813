// A busy frame of the real play scene (bubbles popping and falling, score
// texts, effects) looks the same, pixel for pixel, drawn on the window's
// recorded road as drawn at once; and the play scene standing still is not
// drawn again, while a frame of the pop in motion is.
#include <gtest/gtest.h>

#include <unistd.h>

#include "bench/level/LevelBenchSetup.h"
#include "engine/render/Host.h"
#include "engine/render/RenderSystem.h"

namespace {

int DifferingPixels(const engine::Image& a, const engine::Image& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
    int differing = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) differing += a.PixelAt(x, y) == b.PixelAt(x, y) ? 0 : 1;
    return differing;
}

}  // namespace

TEST(PlayFrameLookTest, ABusyFrameLooksTheSameOnTheRecordedRoad) {
    LevelBench::TempStore store("frimpo2-test-frame-look-" + std::to_string(::getpid()));
    LevelBench::Play play;
    std::string error;
    ASSERT_TRUE(play.Start(1, error)) << error;
    engine::Harness& harness = play.harness;
    engine::HeadlessView view(harness);
    auto* shoot = play.content.shot.shootManager;
    ASSERT_TRUE(harness.StepUntil([&] { return LevelBench::Ready(shoot); }, 60 * 30));
    bool popping = false;
    for (int shot = 0; shot < 12 && !popping && !LevelBench::Decided(); ++shot) {
        if (!harness.StepUntil([&] { return LevelBench::Ready(shoot); }, 60 * 30)) break;
        play.Shoot(LevelBench::Target(shoot));
        popping = harness.StepUntil([&] { return FZ2::GamePlay_DestroyBubble::IS_DESTROY(); }, 90);
    }
    ASSERT_TRUE(popping) << "no shot popped a group";
    harness.Advance(0.3);

    view.Render();
    const auto atOnce = view.Frame();
    engine::RenderDevice& device = view.Device();
    device.SetRecording(true);
    view.Render();
    ASSERT_TRUE(device.Present());
    const auto recorded = view.Frame();
    ASSERT_TRUE(atOnce && recorded);
    EXPECT_EQ(DifferingPixels(*atOnce, *recorded), 0);
    EXPECT_GT(view.System().LastStats().renderers, 50);  // a busy frame

    // Nothing stepped: the same draws, not presented again.
    view.Render();
    EXPECT_FALSE(device.Present());
    // The pop goes on: the next frame is new.
    view.System().SetPresent(true);
    const int64_t presented = device.FramesPresented();
    harness.Step();
    EXPECT_EQ(device.FramesPresented(), presented + 1);
}
