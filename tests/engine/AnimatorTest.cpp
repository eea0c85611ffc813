/*
 * Checks the animator's state machine: timed states that lead on to a next state, triggers that
 * are taken or kept pending, time scaling, and restart on activation. Most tests build a small set
 * of states, fire triggers or advance the harness, and compare the current state; some also
 * compare the exact order of enter and end events through Recording. The last test covers
 * ChildSelector, which keeps one child active and so decides which child's animator runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ChildSelector.h"
#include "engine/core/Engine.h"
#include "engine/core/Harness.h"

using namespace engine;

namespace {

// Collects enter and end events in the order they fire, so a test can compare a whole run as one
// string. Attach captures this, so the object must stay where it is and outlive the events. It may
// be attached after the states are added and still sees the first "enter", because the animator
// enters its default state later than AddState.
struct Recording {
    std::vector<std::string> lines;
    void Attach(Animator& a) {
        a.StateEntered().Subscribe([this](const std::string& s) { lines.push_back("enter " + s); });
        a.StateEnded().Subscribe([this](const std::string& s) { lines.push_back("end " + s); });
    }
    std::string Joined() const {
        std::string s;
        for (const auto& l : lines) s += (s.empty() ? "" : ", ") + l;
        return s;
    }
};

// A pet-like set-up: Default holds, Throw plays 0.5 s and returns to Default.
Animator* MakePet(Harness& h) {
    // The first state added is the default one. Throw has a next state and leaves by itself, while
    // Hooray has a length but no next state. These transitions name no source state, so their
    // triggers are not tied to one.
    auto* a = h.CreateObject("Pet")->AddComponent<Animator>();
    a->AddState("Default").AddState("Throw", 0.5f, "Default").AddState("Hooray", 1.0f);
    a->AddTransition("Throw", "Throw").AddTransition("Hooray", "Hooray").AddTransition("Default", "Default");
    return a;
}

TEST(AnimatorTest, StateEndsAfterItsLengthAndGoesToItsNextState) {
    Harness h;  // frames of 1/60 s
    Animator* a = MakePet(h);
    Recording rec;
    rec.Attach(*a);
    EXPECT_EQ(a->CurrentState(), "Default");

    h.Step();
    a->SetTrigger("Throw");
    EXPECT_EQ(a->CurrentState(), "Throw");
    EXPECT_EQ(a->LastTrigger(), "Throw");

    h.Step(29);  // 29/60 s: not yet
    EXPECT_EQ(a->CurrentState(), "Throw");
    EXPECT_EQ(rec.Joined(), "enter Default, enter Throw");
    h.Step();  // 30/60 s = the state's length
    EXPECT_EQ(a->CurrentState(), "Default");
    EXPECT_EQ(rec.Joined(), "enter Default, enter Throw, end Throw, enter Default");
    EXPECT_EQ(a->LastTrigger(), "Throw");  // kept for tests
}

TEST(AnimatorTest, StateWithoutNextFinishesAndStays) {
    Harness h;
    Animator* a = MakePet(h);
    Recording rec;
    rec.Attach(*a);
    a->SetTrigger("Hooray");
    // Twice the state's length passes, yet the normalized time stops at 1 and the end event does
    // not repeat.
    h.Advance(2.0);
    EXPECT_EQ(a->CurrentState(), "Hooray");
    EXPECT_TRUE(a->IsFinished());
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 1.0f);
    EXPECT_EQ(rec.Joined(), "enter Default, enter Hooray, end Hooray");  // ends once
}

TEST(AnimatorTest, FollowsTimeScaleUnlessUnscaled) {
    Harness h;
    Animator* scaled = MakePet(h);
    Animator* unscaled = MakePet(h);
    unscaled->SetUseUnscaledTime(true);
    // At scale 0 the scaled animator never gets through its 0.5 s, while the unscaled one passes
    // it within the second and returns.
    h.GetTime().SetTimeScale(0.0f);
    scaled->SetTrigger("Throw");
    unscaled->SetTrigger("Throw");
    h.Advance(1.0);
    EXPECT_EQ(scaled->CurrentState(), "Throw");
    EXPECT_EQ(unscaled->CurrentState(), "Default");
}

TEST(AnimatorTest, TriggerWithoutTransitionWaitsForAStateItLeadsOutOf) {
    Harness h;
    auto* a = h.CreateObject("Cannon")->AddComponent<Animator>();
    a->AddState("Idle").AddState("Shoot", 0.25f, "Idle").AddState("Recoil", 0.1f, "Idle");
    // The third argument limits a transition to one source state: Shoot works only from Idle,
    // Recoil only from Shoot.
    a->AddTransition("Shoot", "Shoot", "Idle").AddTransition("Recoil", "Recoil", "Shoot");

    a->SetTrigger("Recoil");  // nothing leads from Idle: pending
    EXPECT_EQ(a->CurrentState(), "Idle");
    EXPECT_TRUE(a->IsTriggerPending("Recoil"));
    a->SetTrigger("Shoot");  // Idle -> Shoot, and the pending Recoil goes on from Shoot
    EXPECT_EQ(a->CurrentState(), "Recoil");
    EXPECT_FALSE(a->IsTriggerPending("Recoil"));
    // LastTrigger and TriggerCount follow the SetTrigger calls, not the transitions: Recoil was
    // the last one taken, but Shoot was the last one set.
    EXPECT_EQ(a->LastTrigger(), "Shoot");
    EXPECT_EQ(a->TriggerCount(), 2);

    a->SetTrigger("Recoil");
    // Without this reset the pending Recoil would be taken as soon as Shoot is entered below, and
    // the final check would find Recoil instead of Shoot.
    a->ResetTrigger("Recoil");
    a->SetTrigger("Shoot");  // from Recoil there is no Shoot transition: pending
    EXPECT_EQ(a->CurrentState(), "Recoil");
    h.Advance(0.1);  // Recoil -> Idle, where Shoot is taken
    EXPECT_EQ(a->CurrentState(), "Shoot");
}

TEST(AnimatorTest, PlayByNameAndUnknownNames) {
    Harness h;
    Animator* a = MakePet(h);
    // The second argument is a fraction of the state's length: 0.5 of 0.5 s starts at 0.25 s and
    // leaves 0.25 s to run.
    EXPECT_TRUE(a->Play("Throw", 0.5f));
    EXPECT_NEAR(a->StateTime(), 0.25, 1e-9);
    h.Advance(0.25);
    EXPECT_EQ(a->CurrentState(), "Default");

    // An unknown state is refused with a warning and the running state is left alone.
    EXPECT_FALSE(a->Play("Eff_Missing"));
    EXPECT_TRUE(h.Log().Contains("has no state Eff_Missing", LogLevel::Warning));
    EXPECT_EQ(a->CurrentState(), "Default");

    // Triggers are recorded even on an animator without any state.
    auto* bare = h.CreateObject("Pollux")->AddComponent<Animator>();
    bare->SetTrigger("Bubbles5");
    EXPECT_EQ(bare->LastTrigger(), "Bubbles5");
    EXPECT_EQ(bare->CurrentState(), "");
}

TEST(AnimatorTest, ShortStatesChainedWithinOneLongFrame) {
    Harness h;
    auto* a = h.CreateObject("Chain")->AddComponent<Animator>();
    a->AddState("A", 0.05f, "B").AddState("B", 0.05f, "C").AddState("C");
    Recording rec;
    rec.Attach(*a);
    // Time left over from one state is carried into the next: A and B use 0.05 s each and C gets
    // the remaining 0.2 s. C has neither length nor next state, so no end event follows.
    h.StepDelta(0.3);  // one long frame: both short states run out
    EXPECT_EQ(a->CurrentState(), "C");
    EXPECT_EQ(rec.Joined(), "enter A, end A, enter B, end B, enter C");
}

TEST(AnimatorTest, ReactivationRestartsFromTheDefaultState) {
    Harness h;
    Animator* a = MakePet(h);
    a->SetTrigger("Hooray");
    a->GetGameObject()->SetActive(false);
    a->GetGameObject()->SetActive(true);
    EXPECT_EQ(a->CurrentState(), "Default");
    // The extra frame shows that the trigger set before hiding is not taken up again after the
    // restart.
    h.Step();
    EXPECT_EQ(a->CurrentState(), "Default");
}

TEST(AnimatorTest, ChildSelectorShowsExactlyOneChild) {
    Harness h;
    auto* tornado = h.CreateObject("Tornado");
    for (const char* n : {"Tornado_Appear", "Tornado_Default", "Tornado_Collision"}) {
        auto* child = tornado->CreateChild(n);
        child->AddComponent<Animator>()->AddState("Play", 0.5f);
    }
    auto* looks = tornado->AddComponent<ChildSelector>();

    auto activeNames = [&] {
        std::string s;
        for (auto* c : tornado->Children())
            if (c->ActiveSelf()) s += c->Name() + ";";
        return s;
    };
    EXPECT_TRUE(looks->Show("Tornado_Default"));
    EXPECT_EQ(activeNames(), "Tornado_Default;");
    EXPECT_EQ(looks->ShownName(), "Tornado_Default");

    auto* anim = tornado->FindChild("Tornado_Default")->GetComponent<Animator>();
    h.Advance(0.5);
    EXPECT_TRUE(anim->IsFinished());
    looks->Show("Tornado_Default");  // already shown: keeps running
    EXPECT_TRUE(anim->IsFinished());
    looks->Restart("Tornado_Default");  // shown again from the start
    EXPECT_FALSE(anim->IsFinished());

    // A size_t selects by zero-based position, so 2 is the third child.
    EXPECT_TRUE(looks->Show(size_t{2}));
    EXPECT_EQ(activeNames(), "Tornado_Collision;");
    // An unknown name does not keep the previous child: it hides that one too and leaves nothing
    // shown.
    EXPECT_FALSE(looks->Show("Tornado_Gone"));
    EXPECT_EQ(activeNames(), "");
    EXPECT_EQ(looks->Shown(), nullptr);
}

}  // namespace
