/*
 * Plays tweens and sequences frame by frame and compares what they write with values worked out by
 * hand. The first test checks the ease curves alone; the others create tweens, shape them through
 * chained setters, step the harness and then look at targets, handles and callback counts.
 * Creating a tween moves nothing: it first writes during the next step, so the first entry of a
 * series is the value after one frame. With the 0.025 s frame a 0.1 s tween takes four frames, at
 * 0.25, 0.5, 0.75 and 1 of its way.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/core/Tween.h"

using namespace engine;

namespace {

// 0.025 s frames make tween positions round numbers.
constexpr double kDt = 0.025;

// Smallest component that the colour tweens accept: they reach the colour through IColored, while
// the tests read the public field directly.
class Tint : public Component, public IColored {
public:
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    Color color{1, 0, 0, 1};
};

// Samples x after each step, never before the first. The frames are real ones for the whole
// harness, so other running tweens move on as well, and a second call carries on where the first
// stopped.
std::vector<float> XsOver(Harness& h, GameObject* obj, int frames) {
    std::vector<float> xs;
    for (int i = 0; i < frames; ++i) {
        h.Step();
        xs.push_back(obj->LocalPosition().x);
    }
    return xs;
}

// The size check comes first because the loop indexes both vectors by the length of one. A failed
// ASSERT leaves only this helper; the calling test goes on.
void ExpectSeries(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "frame " << i + 1;
}

}  // namespace

TEST(TweenTest, EaseReferenceValues) {
    struct Case {
        Ease ease;
        float t;
        float value;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InCirc, 0.5f, 0.1339746f},  {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutCirc, 0.5f, 0.5f},     {Ease::InOutBack, 0.5f, 0.5f},     {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
    // Whatever its shape, a curve must begin at 0 and end at 1, or a tween would miss its start or
    // target. The loop needs the enumerators to run without gaps from 0 up to InOutElastic; an
    // ease declared after that one is not reached.
    for (int e = 0; e <= static_cast<int>(Ease::InOutElastic); ++e) {
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-6f) << e;
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f) << e;
    }
}

TEST(TweenTest, MoveStartsNextFrameFromCurrentValuesWithOutQuadByDefault) {
    Harness h(kDt);
    auto* obj = h.CreateObject("Bubble");
    int completed = 0;
    Tween t = Tweens::LocalMove(obj, {10, 0, 0}, 0.1f).OnComplete([&] { ++completed; });
    obj->SetLocalPosition({2, 0, 0});  // moved before the tween starts: it starts from here
    // out-quad at 0.25, 0.5, 0.75, 1 of the way from 2 to 10
    ExpectSeries(XsOver(h, obj, 5), {2 + 8 * 0.4375f, 2 + 8 * 0.75f, 2 + 8 * 0.9375f, 10, 10});
    // The fifth frame lies past the end: it neither moves the object nor calls the callback a
    // second time.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsActive());
}

TEST(TweenTest, DelayUnscaledAndRelative) {
    Harness h(kDt);
    auto* a = h.CreateObject("A");
    auto* b = h.CreateObject("B");
    b->SetLocalPosition({1, 0, 0});
    Tweens::LocalMove(a, {1, 0, 0}, 0.1f).SetEase(Ease::Linear).SetDelay(0.05f);
    // Relative makes the target an offset, so b goes from 1 to 1 + 1 = 2. Unscaled lets it finish
    // in the four frames during which the time scale is 0.
    Tweens::LocalMove(b, {1, 0, 0}, 0.1f).SetEase(Ease::Linear).SetRelative().SetUnscaled();
    h.GetTime().SetTimeScale(0.0f);
    h.Step(4);
    EXPECT_FLOAT_EQ(a->LocalPosition().x, 0.0f);  // scaled time stands still
    EXPECT_NEAR(b->LocalPosition().x, 2.0f, 1e-5f);
    h.GetTime().SetTimeScale(1.0f);
    // The delay of a also runs on scaled time, so none of it was used up while time stood still:
    // 0.05 s takes two frames at 0, then the movement begins.
    ExpectSeries(XsOver(h, a, 4), {0, 0, 0.25f, 0.5f});
}

TEST(TweenTest, LoopsRestartAndYoyo) {
    Harness h(kDt);
    auto* obj = h.CreateObject("A");
    int done = 0;
    // Three loops of four frames go there, back and there again, so an odd count ends on the
    // target. The callback belongs to the whole run, not to each loop.
    Tweens::LocalMove(obj, {1, 0, 0}, 0.1f).SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++done; });
    ExpectSeries(XsOver(h, obj, 13), {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1, 1});
    EXPECT_EQ(done, 1);

    auto* r = h.CreateObject("R");
    Tween endless = Tweens::LocalMove(r, {1, 0, 0}, 0.1f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    // The frame that lands on a loop's end shows the end value 1; the jump back to the start shows
    // only in the next frame, already a quarter along at 0.25.
    ExpectSeries(XsOver(h, r, 6), {0.25f, 0.5f, 0.75f, 1, 0.25f, 0.5f});
    EXPECT_TRUE(endless.IsActive());
    h.Step(100);
    EXPECT_TRUE(endless.IsActive());
}

TEST(TweenTest, SequenceAppendJoinIntervalCallbackAndCompletion) {
    Harness h(kDt);
    auto* obj = h.CreateObject("Icon");
    std::vector<std::string> events;
    Sequence s = Tweens::NewSequence();
    Tween firstLeg = Tweens::LocalMove(obj, {1, 0, 0}, 0.1f).SetEase(Ease::Linear);
    // Join starts the scale leg together with the leg appended before it, while each Append or
    // interval starts where the sequence ends so far.
    s.Append(firstLeg)
        .Join(Tweens::LocalScale(obj, 2.0f, 0.1f).SetEase(Ease::Linear).OnComplete([&] { events.push_back("leg"); }))
        .AppendInterval(0.05f)
        .AppendCallback([&] { events.push_back("callback"); })
        .Append(Tweens::LocalMove(obj, {0, 0, 0}, 0.1f).SetEase(Ease::Linear))
        .OnComplete([&] { events.push_back("done"); });
    // The joined leg adds no length: 0.1 + 0.05 + 0.1 = 0.25.
    EXPECT_NEAR(s.Duration(), 0.25f, 1e-6f);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);  // legs play inside the sequence only
    ExpectSeries(XsOver(h, obj, 4), {0.25f, 0.5f, 0.75f, 1});
    EXPECT_NEAR(obj->LocalScale().x, 2.0f, 1e-5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"leg"}));
    // The interval holds x at 1 for two frames, and the callback placed at its end, 0.15 s, fires
    // in the second of them.
    ExpectSeries(XsOver(h, obj, 2), {1, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"leg", "callback"}));
    // The last leg reads its start value (1) when it is reached.
    ExpectSeries(XsOver(h, obj, 4), {0.75f, 0.5f, 0.25f, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"leg", "callback", "done"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(firstLeg.IsActive());
}

TEST(TweenTest, SequenceYoyoPlaysLegsBackAndSequenceEaseShapesTheWhole) {
    Harness h(kDt);
    auto* obj = h.CreateObject("A");
    Sequence s = Tweens::NewSequence();
    // The yoyo turns the whole sequence round, so the way back plays the second leg from 2 to 1
    // and then the first from 1 to 0. Each leg must keep the start value it read on the way out.
    s.Append(Tweens::LocalMove(obj, {1, 0, 0}, 0.1f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMove(obj, {2, 0, 0}, 0.1f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    ExpectSeries(XsOver(h, obj, 16), {0.25f, 0.5f, 0.75f, 1, 1.25f, 1.5f, 1.75f, 2, 1.75f, 1.5f, 1.25f, 1, 0.75f,
                                      0.5f, 0.25f, 0});
    EXPECT_TRUE(s.IsComplete());

    auto* b = h.CreateObject("B");
    Sequence eased = Tweens::NewSequence();
    // The sequence's ease bends its overall position before the legs see it: a quarter of the time
    // gives 0.25 * 0.25 = 0.0625, which the linear leg passes on unchanged.
    eased.Append(Tweens::LocalMove(b, {1, 0, 0}, 0.1f).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
    ExpectSeries(XsOver(h, b, 4), {0.0625f, 0.25f, 0.5625f, 1});

    // A leading delay on the sequence and on a leg.
    auto* c = h.CreateObject("C");
    Sequence delayed = Tweens::NewSequence();
    // The two waits add up, 0.025 + 0.025 s, giving two frames at 0 before the 0.05 s move covers
    // its way in two more.
    delayed.Append(Tweens::LocalMove(c, {1, 0, 0}, 0.05f).SetEase(Ease::Linear).SetDelay(0.025f))
        .PrependInterval(0.025f);
    ExpectSeries(XsOver(h, c, 5), {0, 0, 0.5f, 1, 1});
}

TEST(TweenTest, KillWithAndWithoutCompleting) {
    Harness h(kDt);
    auto* a = h.CreateObject("A");
    auto* b = h.CreateObject("B");
    int aDone = 0, bDone = 0;
    Tween ta = Tweens::LocalMove(a, {1, 0, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([&] { ++aDone; });
    Sequence sb = Tweens::NewSequence();
    sb.Append(Tweens::LocalMove(b, {1, 0, 0}, 0.1f).SetEase(Ease::Linear))
        .Append(Tweens::LocalScale(b, 3.0f, 0.1f))
        .SetLoops(-1, LoopType::Restart)
        .OnComplete([&] { ++bDone; });
    h.Step(2);
    // A plain kill leaves the object where it is, halfway at 0.5, and does not call the completion
    // callback.
    ta.Kill();
    // Completing puts every leg at its end, even the scale leg that has not begun yet, and works
    // on an endless sequence too. The callback runs once within this call.
    sb.Kill(true);
    EXPECT_NEAR(a->LocalPosition().x, 0.5f, 1e-5f);
    EXPECT_EQ(aDone, 0);
    EXPECT_NEAR(b->LocalPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b->LocalScale().x, 3.0f, 1e-5f);
    EXPECT_EQ(bDone, 1);
    h.Step(4);
    EXPECT_NEAR(a->LocalPosition().x, 0.5f, 1e-5f);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);

    Tweens::LocalMove(a, {5, 0, 0}, 1.0f);
    Tweens::LocalScale(a, 2.0f, 1.0f);
    Tweens::LocalMove(b, {5, 0, 0}, 1.0f);
    // Killing by object returns how many tweens it ended, here the move and the scale of a; the
    // move of b stays active.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
}

TEST(TweenTest, TargetDestroyedOrDeactivatedEndsTheTweenSilently) {
    Harness h(kDt);
    auto* a = h.CreateObject("A");
    auto* b = h.CreateObject("B");
    int callbacks = 0;
    Tween ta = Tweens::LocalMove(a, {1, 0, 0}, 0.1f).OnComplete([&] { ++callbacks; });
    Tween tb = Tweens::LocalMove(b, {1, 0, 0}, 0.1f).OnComplete([&] { ++callbacks; });
    Sequence linked = Tweens::NewSequence();
    // An interval and a callback have no target of their own, so only the link ties this sequence
    // to b. The callback is due at 0.05 s, one frame after b is deactivated.
    linked.AppendInterval(0.05f).AppendCallback([&] { ++callbacks; }).SetLink(b);
    h.Step();
    a->Destroy();
    // Deactivating ends the tween within the call itself, as the next check shows without a step
    // in between.
    b->SetActive(false);
    EXPECT_FALSE(tb.IsActive());
    float bx = b->LocalPosition().x;
    h.Step();  // a is gone at the end of this frame
    // Activating the object again must not revive its tweens; the six frames that follow would be
    // enough to finish them.
    b->SetActive(true);
    h.Step(6);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_FLOAT_EQ(b->LocalPosition().x, bx);
}

TEST(TweenTest, RotationsColourFadeValueAndPunch) {
    Harness h(kDt);
    auto* obj = h.CreateObject("A");
    obj->SetLocalRotationZ(350);
    Tweens::LocalRotateZ(obj, 10, 0.1f).SetEase(Ease::Linear);  // the short way: through 0
    h.Step();
    // The short way from 350 to 10 is 20 degrees, and a quarter of that is 5.
    EXPECT_NEAR(obj->LocalRotationZ(), 355.0f, 1e-3f);
    h.Step(3);
    EXPECT_NEAR(obj->LocalRotationZ(), 10.0f, 1e-3f);

    auto* spin = h.CreateObject("Spin");
    // Relative rotation keeps full turns: a quarter of 720 is 180. Taken the short way, 720 would
    // be no movement at all.
    Tweens::LocalRotateZ(spin, 720, 0.1f, RotateMode::Relative).SetEase(Ease::Linear);
    h.Step();
    EXPECT_NEAR(spin->LocalRotationZ(), 180.0f, 1e-3f);

    auto* parent = h.CreateObject("P");
    parent->SetLocalRotationZ(90);
    auto* child = parent->CreateChild("C");
    // RotateZ works on the world angle, which starts at the parent's 90: 90 + 45 = 135, leaving 45
    // as the local angle.
    Tweens::RotateZ(child, 45, 0.1f, RotateMode::Relative).SetEase(Ease::Linear);
    h.Step(4);
    EXPECT_NEAR(child->RotationZ(), 135.0f, 1e-3f);
    EXPECT_NEAR(child->LocalRotationZ(), 45.0f, 1e-3f);

    auto* tint = h.CreateObject("T")->AddComponent<Tint>();
    Tweens::Fade(tint, 0.0f, 0.1f).SetEase(Ease::Linear);
    h.Step(2);
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(tint->color.r, 1.0f);
    // The fade still has two of its four frames to go. The colour tween outlasts it by two frames,
    // so its own target, alpha included, is what remains.
    Tweens::ColorTo(tint, Color{0, 0, 1, 1}, 0.1f).SetEase(Ease::Linear);
    h.Step(4);
    EXPECT_EQ(tint->color, (Color{0, 0, 1, 1}));

    LogCapture log;
    // A component without IColored gives an inactive tween and a logged error instead of a crash,
    // so the chained calls and the handle stay usable.
    EXPECT_FALSE(Tweens::Fade(obj->AddComponent<Component>(), 0.0f, 0.1f).IsActive());
    EXPECT_TRUE(log.Contains("needs a component with a colour", LogLevel::Error));

    std::vector<float> counted;
    Tweens::Value(0, 100, 0.1f, [&](float v) { counted.push_back(v); }).SetEase(Ease::Linear);
    h.Step(4);
    ExpectSeries(counted, {25, 50, 75, 100});

    auto* punch = h.CreateObject("Punch");
    Tweens::PunchScale(punch, Vec3{0.5f, 0.5f, 0}, 0.1f, 1, 1.0f);
    h.Step(2);
    // sin(pi * 0.5) * (1 - 0.5) = 0.5 of the punch at half time
    EXPECT_NEAR(punch->LocalScale().x, 1.25f, 1e-4f);
    // At the end both factors, sin(pi) and 1 - 1, are zero, so the scale returns to where it
    // began.
    h.Step(2);
    EXPECT_NEAR(punch->LocalScale().x, 1.0f, 1e-6f);
}

TEST(TweenTest, CallbacksMayChainNewTweens) {
    Harness h(kDt);
    auto* obj = h.CreateObject("A");
    // The new tween is created while the tweens are being updated. It waits for the next frame, so
    // the second value is still 1, and it reads that 1 as its start.
    Tweens::LocalMove(obj, {1, 0, 0}, 0.05f).SetEase(Ease::Linear).OnComplete([obj] {
        Tweens::LocalMove(obj, {0, 0, 0}, 0.05f).SetEase(Ease::Linear);
    });
    ExpectSeries(XsOver(h, obj, 4), {0.5f, 1, 0.5f, 0});
}

TEST(TweenTest, KillWithCompleteFromInsideItsOwnCallback) {
    Harness h(kDt);
    auto* obj = h.CreateObject("A");
    int done = 0;
    Sequence s = Tweens::NewSequence();
    // The callback ends the sequence that is calling it, in the second frame. The kill must carry
    // the object straight on to the last leg's 3, and the sequence must not complete again once
    // the callback returns.
    s.Append(Tweens::LocalMove(obj, {1, 0, 0}, 0.05f).SetEase(Ease::Linear).OnComplete([&] { s.Kill(true); }))
        .Append(Tweens::LocalMove(obj, {3, 0, 0}, 0.1f).SetEase(Ease::Linear))
        .OnComplete([&] { ++done; });
    h.Step(2);
    EXPECT_NEAR(obj->LocalPosition().x, 3.0f, 1e-5f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s.IsActive());
    h.Step(5);
    EXPECT_NEAR(obj->LocalPosition().x, 3.0f, 1e-5f);
    EXPECT_EQ(done, 1);
}

// A linear value tween tied to an object hands its setter exactly the values
// that the same count gets as the only leg of a linear sequence tied to the
// object, frame for frame and bit for bit, through uneven frames, a frame
// with time standing still and the end (the springs of the grid rely on it).
TEST(TweenTest, LinkedValueMatchesTheSameValueAsTheOnlyLegOfASequence) {
    const float durations[] = {0.4f, 0.43f, 0.417f, 0.1f, 0.0f};
    // The frames add up to about 0.51 s, longer than the longest duration of 0.43 s, so every case
    // reaches its end with frames to spare.
    const double deltas[] = {1.0 / 60, 0.013, 1.0 / 60, 0.0,  0.021,    1.0 / 30, 0.007, 1.0 / 60,
                             0.05,     0.2,   0.0,      0.03, 1.0 / 60, 0.07,     0.0,   1.0 / 60};
    for (float duration : durations) {
        Harness h;
        auto* obj = h.CreateObject("Bubble");
        std::vector<float> plain, legged;
        int plainDone = 0, leggedDone = 0;
        Tweens::Value(0.0f, 1.0f, duration, [&](float v) { plain.push_back(v); })
            .SetEase(Ease::Linear)
            .SetLink(obj)
            .OnComplete([&] { ++plainDone; });
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::Value(0.0f, 1.0f, duration, [&](float v) { legged.push_back(v); }).SetEase(Ease::Linear));
        s.SetLink(obj).OnComplete([&] { ++leggedDone; });
        std::vector<size_t> plainCounts, leggedCounts;
        for (double d : deltas) {
            h.StepDelta(d);
            plainCounts.push_back(plain.size());
            leggedCounts.push_back(legged.size());
            EXPECT_EQ(plainDone, leggedDone) << duration;
        }
        // The sequence skips a leg whose position did not move; the plain
        // tween hands the same value again then.
        std::vector<float> plainMoves;
        // Drops a value equal to the one before it, such as the repeat from a zero-length frame,
        // so that both lists hold only real moves and can be compared index by index.
        for (size_t i = 0; i < plain.size(); ++i)
            if (i == 0 || plain[i] != plain[i - 1]) plainMoves.push_back(plain[i]);
        ASSERT_EQ(plainMoves.size(), legged.size()) << duration;
        // Comparing the bits allows no tolerance: a different order of float operations in either
        // path would show here.
        for (size_t i = 0; i < legged.size(); ++i)
            EXPECT_EQ(std::bit_cast<uint32_t>(plainMoves[i]), std::bit_cast<uint32_t>(legged[i]))
                << duration << " value " << i;
        EXPECT_EQ(plainDone, 1) << duration;
        ASSERT_FALSE(legged.empty());
        EXPECT_EQ(legged.back(), 1.0f);
    }
}

TEST(TweenTest, LinkedValueEndsSilentlyWhenItsObjectGoesAway) {
    Harness h(kDt);
    auto* kept = h.CreateObject("Kept");
    auto* hidden = h.CreateObject("Hidden");
    auto* gone = h.CreateObject("Gone");
    int calls[3] = {0, 0, 0}, done[3] = {0, 0, 0};
    GameObject* objects[3] = {kept, hidden, gone};
    Tween tweens[3];
    // The callbacks run long after this loop has ended, so they must hold their own copy of i; the
    // arrays outlive the steps and are captured by reference.
    for (int i = 0; i < 3; ++i)
        tweens[i] = Tweens::Value(0.0f, 1.0f, 0.1f, [&calls, i](float) { ++calls[i]; })
                        .SetLink(objects[i])
                        .OnComplete([&done, i] { ++done[i]; });
    h.Step();
    hidden->SetActive(false);
    // The destroy is only requested here, yet the setter is not called again in the frame that
    // carries it out.
    gone->Destroy();
    h.Step(6);
    // One call for each of the four frames of 0.1 s, and none in the three frames after the end.
    EXPECT_EQ(calls[0], 4);
    EXPECT_EQ(done[0], 1);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(calls[i], 1) << i;  // the first frame only
        EXPECT_EQ(done[i], 0) << i;
        EXPECT_FALSE(tweens[i].IsActive()) << i;
    }
    hidden->SetActive(true);
    h.Step(2);
    EXPECT_EQ(calls[1], 1);
}

TEST(TweenTest, KillAllFromACallbackInTheMiddleOfThePass) {
    Harness h(kDt);
    auto* obj = h.CreateObject("A");
    int later = 0;
    // Must be created before the counting tween: it ends in the second frame and clears the list
    // before the other has its turn. The other way round, the counter would already stand at 2.
    Tweens::Value(0.0f, 1.0f, 0.05f, [](float) {}).OnComplete([] { Tweens::KillAll(); });
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) { ++later; });
    Tweens::LocalMove(obj, {1, 0, 0}, 1.0f);
    h.Step(2);
    EXPECT_EQ(later, 1);  // killed before its turn in the second pass
    h.Step(3);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}
