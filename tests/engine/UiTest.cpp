/*
 * Feeds simulated touches, typed text and key presses to buttons, scroll areas, toggles and an
 * input field, and checks the state and events that come out. The fixture builds a harness with an
 * event system and one canvas for each test; a test hangs its elements under that canvas, queues
 * input through the driver and steps the harness before it looks at the result. Positions are
 * written as canvas pixels from the centre and converted to screen pixels on their way to the
 * driver. Events are counted or logged in order through subscriptions, so a missing event shows up
 * as well as a doubled one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Harness.h"
#include "engine/input/InputDriver.h"
#include "engine/render/Canvas.h"
#include "engine/render/Host.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollArea.h"

using namespace engine;

namespace {

// A harness with input and the event system, and a full-screen canvas on
// the 640 x 960 screen: canvas pixel (x, y) from the centre is screen pixel
// (320 + x, 480 + y).
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen is static state shared by the tests of this program, so it is put back before
        // a canvas is laid out on it.
        Screen::Reset();
        // Called for its effect, the result is dropped: the engine has an event system before the
        // first element exists, also in a test such as PointerOverUi that adds no button.
        EventSystem::Of(h.GetEngine());
        canvas = h.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // An image of `size` centred at canvas point `center`.
    GameObject* Panel(GameObject* parent, const std::string& name, Vec2 center, Vec2 size) {
        auto* obj = parent->CreateChild(name);
        obj->AddComponent<UIImage>();
        // The rect transform is fetched here, not added, so it has to be there once the image is
        // on the object; keep the two lines in this order. An object without an image, such as
        // Btn_OK below, adds its own.
        obj->GetComponent<RectTransform>()->Place(AnchorPoint::MiddleCenter, center, size);
        return obj;
    }
    // A pure shift by half of 640 x 960, with y growing upward on both sides: canvas (50, -190)
    // becomes screen (370, 290). Another screen size would need other constants.
    static Vec2 ScreenOf(Vec2 canvasPoint) { return {320.0f + canvasPoint.x, 480.0f + canvasPoint.y}; }

    void Tap(Vec2 canvasPoint) {
        Vec2 s = ScreenOf(canvasPoint);
        input.Tap(s.x, s.y);
        // Two frames, so that both the press and the release of the tap have been handled when
        // this returns.
        h.Step(2);
    }

    Harness h;
    // Built from `h`, so it must stay declared after it: members are initialised in the order of
    // declaration and destroyed in reverse.
    InputDriver input{h};
    GameObject* canvas = nullptr;
};

// Counts a button's three events separately, so a test can tell a press that was let go from one
// that became a click.
struct ButtonLog {
    int press = 0, release = 0, click = 0;
    // The callbacks keep `this`, so the log must stay at its address for as long as the button can
    // fire; it is not to be copied or moved once attached.
    void Attach(Button& b) {
        b.OnPress().Subscribe([this] { ++press; });
        b.OnRelease().Subscribe([this] { ++release; });
        b.OnClick().Subscribe([this] { ++click; });
    }
};

TEST_F(UiTest, ButtonClicksOnPressAndReleaseInside) {
    auto* play = Panel(canvas, "Btn_Play", {0, -200}, {200, 80});
    auto* button = play->AddComponent<Button>();
    ButtonLog log;
    log.Attach(*button);

    // The button spans x -100 to 100 and y -240 to -160, so (50, -190) lies inside it, off its
    // centre.
    Vec2 inside = ScreenOf({50, -190});
    input.TouchDown(inside.x, inside.y);
    h.Step();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(log.press, 1);
    // The click belongs to the release: with the finger still down just the press may have been
    // counted.
    EXPECT_EQ(log.click, 0);
    input.TouchMove(inside.x + 5, inside.y);  // a small move stays a tap
    h.Step();
    input.TouchUp(inside.x + 5, inside.y);
    h.Step();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(log.release, 1);
    EXPECT_EQ(log.click, 1);
}

TEST_F(UiTest, ButtonDoesNotClickWhenReleasedOutsideOrNotInteractable) {
    auto* play = Panel(canvas, "Btn_Play", {0, 0}, {200, 80});
    auto* button = play->AddComponent<Button>();
    ButtonLog log;
    log.Attach(*button);

    // Pressed inside, released outside: pressed and released, no click.
    Vec2 inside = ScreenOf({0, 0}), outside = ScreenOf({0, 300});
    // The button reaches 40 px up from the centre, so the release point 300 px up is well clear of
    // it.
    input.TouchDown(inside.x, inside.y);
    h.Step();
    input.TouchMove(outside.x, outside.y);
    h.Step();
    input.TouchUp(outside.x, outside.y);
    h.Step();
    EXPECT_EQ(log.press, 1);
    EXPECT_EQ(log.release, 1);
    EXPECT_EQ(log.click, 0);

    // Pressed outside and released inside: nothing at all.
    input.TouchDown(outside.x, outside.y);
    h.Step();
    input.TouchMove(inside.x, inside.y);
    h.Step();
    input.TouchUp(inside.x, inside.y);
    h.Step();
    // The counts run on through the whole test: 1 is still the press of the first part, so this
    // touch added none.
    EXPECT_EQ(log.press, 1);
    EXPECT_EQ(log.click, 0);

    // Not interactable: no press, no click; from code neither.
    button->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(log.press, 1);
    EXPECT_EQ(log.click, 0);
    // A click from code reports whether it took effect, and obeys the same switch as a touch.
    EXPECT_FALSE(button->Click());

    // Made non-interactable while held: let go without a click.
    button->SetInteractable(true);
    input.TouchDown(inside.x, inside.y);
    h.Step();
    button->SetInteractable(false);
    // Read without a step in between: the release is fired within SetInteractable itself. It is
    // the second one, so neither the touch begun outside nor the tap on the disabled button added
    // a release.
    EXPECT_EQ(log.release, 2);
    input.TouchUp(inside.x, inside.y);
    h.Step();
    EXPECT_EQ(log.click, 0);

    // A cancelled touch (focus loss) never clicks.
    button->SetInteractable(true);
    input.TouchDown(inside.x, inside.y);
    h.Step();
    h.GetEngine().SendApplicationFocus(false);
    h.Step();
    // No touch up was sent after the focus was lost, so the third release comes from the cancelled
    // touch.
    EXPECT_EQ(log.release, 3);
    EXPECT_EQ(log.click, 0);
}

TEST_F(UiTest, TopmostElementTakesTheTouchAndChildrenBubbleToTheirButton) {
    auto* behind = Panel(canvas, "Btn_Behind", {0, 0}, {300, 300});
    ButtonLog behindLog;
    behindLog.Attach(*behind->AddComponent<Button>());
    // A popup drawn later covers it; its blind layer has no button.
    auto* popup = Panel(canvas, "Popup", {0, 0}, {640, 960});
    auto* ok = popup->CreateChild("Btn_OK");  // the button object shows nothing itself
    ok->AddComponent<RectTransform>()->Place(AnchorPoint::MiddleCenter, {0, -100}, {160, 60});
    // The label is the image that receives the touch, as its parent has none. The click can reach
    // the button only by passing from the label up to Btn_OK.
    Panel(ok, "Label", {0, 0}, {160, 60});
    ButtonLog okLog;
    okLog.Attach(*ok->AddComponent<Button>());

    // This point is inside Btn_Behind (150 px to each side of the centre) and above Btn_OK, which
    // spans y -130 to -70.
    Tap({0, 50});  // on the blind layer
    EXPECT_EQ(behindLog.click, 0);
    Tap({0, -100});  // on the label of OK: the click bubbles to the button
    EXPECT_EQ(okLog.click, 1);

    popup->SetActive(false);
    Tap({0, 50});
    // A total of exactly 1 also shows that the earlier tap on the label, which lay over this
    // button too, did not get through.
    EXPECT_EQ(behindLog.click, 1);
}

TEST_F(UiTest, PointerOverUi) {
    auto* panel = Panel(canvas, "Panel", {-100, 200}, {200, 100});
    auto* overlay = Panel(canvas, "Overlay", {200, -300}, {100, 100});
    // The image stays active and in place, so the case at its centre fails to register for this
    // flag alone.
    overlay->GetComponent<UIImage>()->SetRaycastTarget(false);

    struct Case {
        Vec2 canvasPoint;
        bool over;
    } cases[] = {
        {{-100, 200}, true},   // panel centre
        {{-199, 151}, true},   // just inside its corner
        {{-100, 260}, false},  // above it
        {{200, -300}, false},  // an element that is no raycast target
        {{0, 0}, false},
    };
    // The panel covers x -200 to 0 and y 150 to 250: (-199, 151) is one pixel inside its corner,
    // (-100, 260) ten pixels above its edge.
    for (const auto& c : cases) {
        Vec2 s = ScreenOf(c.canvasPoint);
        EXPECT_EQ(EventSystem::IsPointerOverUI(s), c.over) << c.canvasPoint.x << "," << c.canvasPoint.y;
    }

    // The primary pointer's position.
    Vec2 s = ScreenOf({-100, 200});
    input.TouchDown(s.x, s.y);
    h.Step();
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    // 300 px down puts the finger at canvas (-100, -100), below the panel, while it is still
    // touching.
    input.TouchMove(s.x, s.y - 300);
    h.Step();
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    panel->SetActive(false);
    // There is no step after the panel is switched off, so the answer must follow the current
    // state of the objects and not that of the last frame.
    EXPECT_FALSE(EventSystem::IsPointerOverUI(ScreenOf({-100, 200})));
}

TEST_F(UiTest, ScrollAreaClampsAndScrollsToTop) {
    auto* list = Panel(canvas, "List", {0, 0}, {400, 300});
    auto* area = list->AddComponent<ScrollArea>();
    auto* content = list->CreateChild("Content");
    area->SetContent(content);
    // The area takes its visible length from the height of the list's rect.
    EXPECT_FLOAT_EQ(area->VisibleAreaLength(), 300.0f);
    EXPECT_NE(list->GetComponent<RectMask>(), nullptr);  // rows are drawn clipped

    std::vector<float> changes;
    area->OnValueChanged().Subscribe([&](float v) { changes.push_back(v); });

    area->SetContentLength(200.0f);  // fits: no scrolling
    area->SetValue(0.5f);
    // Content of 200 in a window of 300 leaves nothing to scroll, so any value falls back to 0.
    // This call also fires no change event: the list checked below starts with 0.25.
    EXPECT_FLOAT_EQ(area->Value(), 0.0f);

    area->SetContentLength(700.0f);  // 400 to scroll
    struct Case {
        float set, value, contentY;
    } cases[] = {{0.25f, 0.25f, 100.0f}, {1.5f, 1.0f, 400.0f}, {-2.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 200.0f}};
    // The content's y is the clamped value times the scroll range of 700 - 300 = 400: 0.25 gives
    // 100, while 1.5 is cut to 1 and gives 400.
    for (const auto& c : cases) {
        area->SetValue(c.set);
        EXPECT_FLOAT_EQ(area->Value(), c.value);
        EXPECT_FLOAT_EQ(content->LocalPosition().y, c.contentY);
    }
    area->ScrollToTop();
    EXPECT_FLOAT_EQ(area->Value(), 0.0f);
    EXPECT_FLOAT_EQ(content->LocalPosition().y, 0.0f);
    // The events carry the clamped values, 1 and 0 where 1.5 and -2 were set, and the last entry
    // comes from ScrollToTop.
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f, 0.0f, 0.5f, 0.0f}));

    // Shrinking the content keeps the position inside the new range.
    area->SetValue(1.0f);
    // The content stands at 400, but the new range is 500 - 300 = 200, so it has to be pulled back
    // without a call to SetValue.
    area->SetContentLength(500.0f);
    EXPECT_FLOAT_EQ(content->LocalPosition().y, 200.0f);
}

TEST_F(UiTest, ScrollAreaDragsWithClampingAndTakesOverFromARowButton) {
    auto* list = Panel(canvas, "List", {0, 0}, {400, 300});
    auto* area = list->AddComponent<ScrollArea>();
    auto* content = list->CreateChild("Content");
    content->AddComponent<RectTransform>()->Place(AnchorPoint::MiddleCenter, {0, 0}, {400, 300});
    area->SetContent(content);
    area->SetContentLength(500.0f);  // 200 to scroll
    auto* row = Panel(content, "Btn_Row", {0, 0}, {300, 60});
    ButtonLog rowLog;
    rowLog.Attach(*row->AddComponent<Button>());

    Vec2 start = ScreenOf({0, 0});  // on the row's button
    input.TouchDown(start.x, start.y);
    h.Step();
    EXPECT_EQ(rowLog.press, 1);
    // With a range of 200 a drag of 50 px is a value of 0.25, and the content moves pixel for
    // pixel with the finger.
    input.TouchMove(start.x, start.y + 50);  // finger up 50 px: the rows follow
    h.Step();
    EXPECT_TRUE(area->IsDragging());
    EXPECT_EQ(rowLog.release, 1);  // the drag took the touch over
    EXPECT_FLOAT_EQ(area->Value(), 0.25f);
    EXPECT_FLOAT_EQ(content->LocalPosition().y, 50.0f);
    input.TouchMove(start.x, start.y + 400);  // far past the end: clamped
    h.Step();
    EXPECT_FLOAT_EQ(area->Value(), 1.0f);
    EXPECT_FLOAT_EQ(content->LocalPosition().y, 200.0f);
    input.TouchUp(start.x, start.y + 400);
    h.Step();
    EXPECT_FALSE(area->IsDragging());
    // The finger went down on the row's button, yet no click may follow once the drag has taken
    // the touch away from it.
    EXPECT_EQ(rowLog.click, 0);

    // Disabled: dragging moves nothing.
    area->SetScrollEnabled(false);
    input.TouchDown(start.x, start.y);
    h.Step();
    // With scrolling on, this drag would take the content from 200 back to 100, a value of 0.5;
    // the value staying at 1 shows the switch works.
    input.TouchMove(start.x, start.y - 100);
    h.Step();
    input.TouchUp(start.x, start.y - 100);
    h.Step();
    EXPECT_FLOAT_EQ(area->Value(), 1.0f);
    area->SetScrollEnabled(true);
    area->ScrollToTop();
    EXPECT_FLOAT_EQ(content->LocalPosition().y, 0.0f);
}

TEST_F(UiTest, ScrollAreaDrawsItsRowsClipped) {
    HeadlessView view(h);
    auto* list = Panel(canvas, "List", {0, 0}, {400, 300});
    list->GetComponent<UIImage>()->SetColor({0, 0, 1, 1});
    auto* area = list->AddComponent<ScrollArea>();
    auto* content = list->CreateChild("Content");
    content->AddComponent<RectTransform>()->Place(AnchorPoint::MiddleCenter, {0, 0}, {400, 300});
    area->SetContent(content);
    area->SetContentLength(900.0f);
    // The row reaches 400 px up and down from the centre, the area just 150, so 250 px at each end
    // have to be cut off.
    auto* row = Panel(content, "Row", {0, 0}, {300, 800});  // taller than the area
    row->GetComponent<UIImage>()->SetColor({1, 0, 0, 1});
    h.Step();
    const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_EQ(view.PixelAt(ScreenOf({0, 0})), red);
    EXPECT_EQ(view.PixelAt(ScreenOf({0, 140})), red);     // inside the area
    // y 200 is inside the row and outside the area; without the mask this pixel would be red.
    EXPECT_NE(view.PixelAt(ScreenOf({0, 200})), red);     // the row goes on, clipped
    EXPECT_NE(view.PixelAt(ScreenOf({0, -200})), red);
    // x 180 is past the row's edge at 150 and still within the area's at 200.
    EXPECT_EQ(view.PixelAt(ScreenOf({180, 0})), blue);    // the area beside the row
}

TEST_F(UiTest, HorizontalScrollAreaMovesContentLeft) {
    auto* strip = Panel(canvas, "Rankbox", {0, 0}, {600, 200});
    auto* area = strip->AddComponent<ScrollArea>();
    area->SetAxis(ScrollAxis::Horizontal);
    auto* content = strip->CreateChild("Content");
    area->SetContent(content);
    area->SetContentLength(1200.0f);  // visible 600
    Vec2 start = ScreenOf({100, 0});
    input.TouchDown(start.x, start.y);
    h.Step();
    input.TouchMove(start.x - 150, start.y);
    h.Step();
    // The range is 1200 - 600 = 600, so 150 px are 0.25. The content goes towards negative x as
    // the value grows, whereas a vertical area moves it towards positive y.
    EXPECT_FLOAT_EQ(area->Value(), 0.25f);
    EXPECT_FLOAT_EQ(content->LocalPosition().x, -150.0f);
}

TEST_F(UiTest, TogglesFlipAndGroupsKeepOneOn) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        auto* obj = Panel(canvas, "Pet_" + std::to_string(i), {-200.0f + 200.0f * i, 0}, {100, 100});
        auto* tick = obj->CreateChild("Tick");
        auto* t = obj->AddComponent<Toggle>();
        t->SetCheckmark(tick);
        // `i` is captured by value because the loop variable is gone when the callback runs;
        // `changes` is shared by reference and records the order across all three toggles.
        t->OnValueChanged().Subscribe([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    // Alone, a toggle flips on every click.
    Tap({-200, 0});
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[0]->Checkmark()->ActiveSelf());
    Tap({-200, 0});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[0]->Checkmark()->ActiveSelf());

    for (auto* t : toggles) t->SetGroup(group);
    // The two taps on the lone toggle have logged entries too; they are dropped so that the list
    // holds the group's changes alone.
    changes.clear();
    Tap({0, 0});
    Tap({200, 0});
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);
    EXPECT_FALSE(toggles[1]->IsOn());
    Tap({200, 0});  // switching off is not allowed
    EXPECT_TRUE(toggles[2]->IsOn());
    group->SetAllowSwitchOff(true);
    Tap({200, 0});
    EXPECT_FALSE(group->AnyTogglesOn());
    // The toggle losing its place reports before the new one: "1-" stands ahead of "2+". The
    // refused tap on the active toggle left no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"1+", "1-", "2+", "2-"}));
}

TEST_F(UiTest, InputFieldTakesTypedTextWhileFocused) {
    auto* box = Panel(canvas, "Age_Input", {0, 100}, {300, 60});
    auto* label = box->CreateChild("Text");
    auto* text = label->AddComponent<UIText>();
    auto* hint = box->CreateChild("Placeholder");
    auto* field = box->AddComponent<InputField>();
    field->SetContentType(InputContentType::IntegerNumber);
    field->SetCharacterLimit(3);
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    std::vector<std::string> changes, ends;
    field->OnValueChanged().Subscribe([&](const std::string& s) { changes.push_back(s); });
    field->OnEndEdit().Subscribe([&](const std::string& s) { ends.push_back(s); });
    // The placeholder shows while the text is empty, and is hidden once something has been typed.
    EXPECT_TRUE(hint->ActiveSelf());

    input.TypeText("12");  // not focused yet: ignored
    h.Step();
    EXPECT_EQ(field->Text(), "");

    Tap({0, 100});
    EXPECT_TRUE(field->IsFocused());
    input.TypeText("4a2");  // the letter is filtered
    h.Step();
    EXPECT_EQ(field->Text(), "42");
    EXPECT_EQ(text->Text(), "42");
    EXPECT_FALSE(hint->ActiveSelf());
    // The text is "42" here: the minus is dropped as it would not come first, 7 makes "427", and 5
    // is over the limit of 3.
    input.TypeText("-75");  // no minus inside a number; the limit is 3
    h.Step();
    EXPECT_EQ(field->Text(), "427");
    input.PressKey(KeyCode::Backspace);
    h.Step(2);
    EXPECT_EQ(field->Text(), "42");

    Tap({0, -300});  // elsewhere: the edit ends
    EXPECT_FALSE(field->IsFocused());
    // Three entries for three changes: "4a2" arrives as a single change to "42", and the text
    // typed before the focus left nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"42", "427", "42"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"42"}));

    // Text set from code passes the same filter as typed text, so the x is lost and the three
    // digits fit the limit.
    field->SetText("x150");
    EXPECT_EQ(field->Text(), "150");
    // Focus can be given without a tap, and Return ends the edit just as a tap elsewhere does.
    field->Focus();
    input.PressKey(KeyCode::Return);
    h.Step();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends.back(), "150");
}

}  // namespace
