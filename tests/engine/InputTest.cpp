/*
 * Feeds touches, keys, text and raw SDL events into the input system and checks what game code
 * sees on each frame. Events queue up between steps; a step then publishes a state that holds for
 * that frame, and an event that would hide an earlier phase waits for a later one. The tests
 * therefore alternate between sending events and stepping, and read the state in between or
 * through a component that records it in Update.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/input/InputDriver.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

// Records what a component sees of finger 0 every Update.
class TouchRecorder : public Component {
public:
    // Grows together with deltas, so one index means the same frame in both; frames without finger
    // 0 add nothing.
    std::vector<TouchPhase> phases;
    std::vector<Vec2> deltas;
    int downs = 0, ups = 0, helds = 0;

protected:
    void Update() override {
        const Input& input = InputSystem::Current();
        if (const Touch* t = input.FindTouch(0)) {
            phases.push_back(t->phase);
            deltas.push_back(t->deltaPosition);
        }
        // Each bool adds 0 or 1, so the counters hold the number of frames in which the state was
        // true.
        downs += input.PointerDown();
        ups += input.PointerUp();
        helds += input.PointerHeld();
    }
};

// Joins the phases into one string, so a single comparison checks both their order and their
// number.
std::string Names(const std::vector<TouchPhase>& phases) {
    std::string s;
    for (auto p : phases) s += std::string(s.empty() ? "" : ",") + TouchPhaseName(p);
    return s;
}

TEST(InputTest, TouchSequenceGivesPhasesInOrder) {
    Harness h;
    InputDriver input(h);
    auto* rec = h.CreateObject("Recorder")->AddComponent<TouchRecorder>();

    input.TouchDown(100, 200);
    h.Step();
    input.TouchMove(130, 180);
    h.Step();
    h.Step();  // held still
    input.TouchUp(130, 180);
    // The released finger stays visible for this one frame as Ended, so five steps leave four
    // entries.
    h.Step();
    h.Step();  // gone

    EXPECT_EQ(Names(rec->phases), "Began,Moved,Stationary,Ended");
    ASSERT_EQ(rec->deltas.size(), 4u);
    // Deltas are measured from the previous frame: 130 - 100 = 30 and 180 - 200 = -20.
    EXPECT_EQ(rec->deltas[1], (Vec2{30, -20}));
    EXPECT_EQ(rec->deltas[2], (Vec2{0, 0}));
    EXPECT_EQ(rec->downs, 1);
    EXPECT_EQ(rec->ups, 1);
    EXPECT_EQ(rec->helds, 3);  // began, moved, stationary
    EXPECT_EQ(InputSystem::Current().TouchCount(), 0);
}

TEST(InputTest, EventsOfOneFrameAreSpreadSoEveryPhaseIsSeen) {
    Harness h;
    InputDriver input(h);
    auto* rec = h.CreateObject("Recorder")->AddComponent<TouchRecorder>();

    // Everything arrives between two frames: a quick drag and release.
    input.TouchDown(10, 10);
    input.TouchMove(20, 10);
    input.TouchMove(40, 10);  // merges with the first move
    input.TouchUp(40, 10);
    // Three frames show the three phases and the fourth has no touch left, so it records nothing.
    h.Step(4);

    EXPECT_EQ(Names(rec->phases), "Began,Moved,Ended");
    // The merged move runs from 10 to 40, so its delta is 30 and not the 20 of the last event
    // alone.
    EXPECT_EQ(rec->deltas[1], (Vec2{30, 0}));
    EXPECT_EQ(InputSystem::Current().PendingEvents(), 0u);
}

TEST(InputTest, FingersAreIndependentAndKeepTheirIds) {
    Harness h;
    InputDriver input(h);
    input.TouchDown(10, 10, 0);
    input.TouchDown(300, 400, 1);
    h.Step();
    // The reference is kept across steps and shows the state of the latest one.
    const Input& in = InputSystem::Current();
    ASSERT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    EXPECT_EQ(in.GetTouch(1).fingerId, 1);
    EXPECT_EQ(in.GetTouch(1).startPosition, (Vec2{300, 400}));

    // Finger 0 ends while finger 1 moves in the same frame: events of different fingers don't
    // delay each other.
    input.TouchUp(10, 10, 0);
    input.TouchMove(310, 400, 1);
    h.Step();
    EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(in.FindTouch(1)->phase, TouchPhase::Moved);
    h.Step();
    // The ended touch has left the list, and finger 1 keeps its id although it is now the sole
    // entry.
    EXPECT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.FindTouch(1)->phase, TouchPhase::Stationary);
    EXPECT_FALSE(in.PointerHeld());  // finger 0 is the primary pointer
}

TEST(InputTest, CancelledTouchIsNotARelease) {
    Harness h;
    InputDriver input(h);
    input.TouchDown(50, 50);
    h.Step();
    // Losing focus cancels the touch without any release event from the driver.
    h.GetEngine().SendApplicationFocus(false);
    h.Step();
    const Input& in = InputSystem::Current();
    ASSERT_NE(in.FindTouch(0), nullptr);
    EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Cancelled);
    // A cancelled press must not act as a click, so neither pointer flag is set while the phase is
    // still reported.
    EXPECT_FALSE(in.PointerUp());
    EXPECT_FALSE(in.PointerHeld());
    h.Step();
    EXPECT_EQ(in.TouchCount(), 0);
}

TEST(InputTest, KeysDownHeldUpAndTheBackKey) {
    Harness h;
    InputDriver input(h);
    const Input& in = InputSystem::Current();

    // Press and release arrive together; the release is held back a frame, so the key reads as
    // down first and as up on the next step.
    input.PressKey(KeyCode::Escape);
    h.Step();
    EXPECT_TRUE(in.BackKeyDown());
    EXPECT_TRUE(in.GetKey(KeyCode::Escape));
    EXPECT_FALSE(in.GetKeyUp(KeyCode::Escape));
    h.Step();
    EXPECT_FALSE(in.BackKeyDown());
    EXPECT_FALSE(in.GetKey(KeyCode::Escape));
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Escape));
    h.Step();
    EXPECT_FALSE(in.GetKeyUp(KeyCode::Escape));

    input.KeyDown(KeyCode::Space);
    h.Step();
    input.KeyDown(KeyCode::Space);  // a repeat is no new press
    h.Step();
    // The key remains held, but its down edge belonged to the earlier frame.
    EXPECT_TRUE(in.GetKey(KeyCode::Space));
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Space));
    h.GetEngine().SendApplicationFocus(false);  // focus loss releases keys
    h.Step();
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(in.GetKey(KeyCode::Space));
}

TEST(InputTest, TypedTextLastsOneFrame) {
    Harness h;
    InputDriver input(h);
    input.TypeText("4");
    input.TypeText("2");
    // Both pieces arrive before this step and are joined in the order typed.
    h.Step();
    EXPECT_EQ(InputSystem::Current().InputString(), "42");
    h.Step();
    EXPECT_EQ(InputSystem::Current().InputString(), "");
}

TEST(InputTest, SdlEventsBecomeTouchesKeysAndText) {
    Harness h;
    Input& in = InputSystem::Of(h.GetEngine()).GetInput();
    // Finger positions from SDL are fractions of the window, so its size must be known to turn
    // them into pixels.
    in.SetWindowSize(640, 960);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 160;  // top-left origin
    EXPECT_TRUE(in.HandleSdlEvent(e));
    // Same click, marked as coming from touch; were it accepted, the count of two touches below
    // would be off.
    SDL_Event synthetic = e;
    synthetic.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a finger: dropped
    in.HandleSdlEvent(synthetic);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL's finger ids are arbitrary numbers; the input system hands out small ids of its own,
    // here 1.
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    in.HandleSdlEvent(finger);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_AC_BACK;  // the platform's back button
    in.HandleSdlEvent(key);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "ab");
    in.HandleSdlEvent(text);

    h.Step();
    ASSERT_EQ(in.TouchCount(), 2);
    // The y axis is flipped to a bottom-left origin: 960 - 160 = 800.
    EXPECT_EQ(in.FindTouch(0)->position, (Vec2{100, 800}));
    ASSERT_NE(in.FindTouch(1), nullptr);  // the lowest id free after the mouse
    // 0.5 * 640 = 320, and 960 - 0.25 * 960 = 720.
    EXPECT_EQ(in.FindTouch(1)->position, (Vec2{320, 720}));
    EXPECT_TRUE(in.BackKeyDown());
    EXPECT_EQ(in.InputString(), "ab");

    // Reuses the event with its type changed, so button and position match the press.
    e.type = SDL_MOUSEBUTTONUP;
    in.HandleSdlEvent(e);
    finger.type = SDL_FINGERUP;
    in.HandleSdlEvent(finger);
    h.Step();
    EXPECT_TRUE(in.PointerUp());
    EXPECT_EQ(in.FindTouch(1)->phase, TouchPhase::Ended);
}

TEST(InputTest, WindowLetterboxMapsToTheFrame) {
    Harness h;
    Input& in = InputSystem::Of(h.GetEngine()).GetInput();
    // A window twice as wide as the 640 x 960 frame needs: bars left and right.
    in.SetWindowSize(1280 * 2, 960 * 2);
    // The window is 2560 x 1920. Height limits the scale to 1920 / 960 = 2, so the frame covers
    // 1280 x 1920 and each side bar is (2560 - 1280) / 2 = 640 wide.
    in.SetFrameSize(640, 960);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 640 + 1280 / 2;  // the frame's centre
    e.button.y = 960;
    in.HandleSdlEvent(e);
    h.Step();
    ASSERT_EQ(in.TouchCount(), 1);
    // Taking off the bar and the scale gives (1280 - 640) / 2 = 320 and (1920 - 960) / 2 = 480.
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{320, 480}));
}

}  // namespace
