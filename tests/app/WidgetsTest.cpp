/*
 * Checks sliders, a grid layout, a button animation and a list resizer by building small scenes in
 * a headless harness and reading the resulting sprite sizes, positions and triggers. Each test
 * gets a fresh fixture with its own harness, so no scene objects carry over between tests.
 * Components get their collaborators as weak references or find them on their own object, so those
 * are created first. Sliders and button events take effect within the call, while the grid layout
 * is checked after harness steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ui/Widgets.h"
#include "engine/core/Harness.h"
#include "engine/render/Sprite.h"

namespace {

class WidgetsTest : public ::testing::Test {
protected:
    // The 1.0 by 0.3 size is a baseline: a slider should rewrite the x and leave the 0.3 height
    // alone. The returned pointer is not owning; the object belongs to the scene in `h`.
    engine::SpriteRenderer* MakeBar(const std::string& name) {
        auto* bar = h.CreateObject(name);
        auto* sprite = bar->AddComponent<engine::SpriteRenderer>(
            std::make_shared<engine::Sprite>(name, engine::Image::Solid(4, 4, engine::Color32{9, 9, 9, 255})));
        sprite->SetDrawMode(engine::SpriteDrawMode::Sliced);
        sprite->SetSize({1.0f, 0.3f});
        return sprite;
    }
    engine::Harness h;
};

}  // namespace

TEST_F(WidgetsTest, SpriteSliderClampsAndHidesItsBarAtZero) {
    auto* bar = MakeBar("Gauge");
    // The settings give a full width of 3 and an empty width of 1, so the width is 1 + (3 - 1) *
    // value. A value of 0.25 gives 1.5, while -0.5 and 7 are clamped to 0 and 1 and give 1 and 3.
    auto* slider = h.CreateObject("Slider")->AddComponent<SpriteSlider>(
        SpriteSlider::Settings{engine::WeakRef<engine::SpriteRenderer>(bar), 3.0f, 1.0f, true});
    slider->SetValue(-0.5f);
    EXPECT_FLOAT_EQ(bar->Size().x, 1.0f);
    EXPECT_FLOAT_EQ(bar->Size().y, 0.3f);
    EXPECT_FALSE(bar->GetGameObject()->ActiveSelf());
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(bar->Size().x, 1.5f);
    EXPECT_TRUE(bar->GetGameObject()->ActiveSelf());
    slider->SetValue(7.0f);
    EXPECT_FLOAT_EQ(bar->Size().x, 3.0f);
    // Without disableOnZero the bar stays shown at 0.
    auto* other = MakeBar("Other");
    auto* keep = h.CreateObject("Keep")->AddComponent<tk2dSlider>(
        SpriteSlider::Settings{engine::WeakRef<engine::SpriteRenderer>(other), 3.0f, 1.0f, false});
    keep->SetValue(0.0f);
    EXPECT_TRUE(other->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(other->Size().x, 1.0f);
}

TEST_F(WidgetsTest, StepSliderMovesBetweenTheWidthsOfItsSteps) {
    auto* bar = MakeBar("Steps");
    const float a = 10, b = 50, c = 90;
    auto* slider = h.CreateObject("StepSlider")->AddComponent<tk2dStepSlider>(
        SpriteSlider::Settings{engine::WeakRef<engine::SpriteRenderer>(bar), 100.0f, 0.0f, false},
        std::vector<float>{a, b, c});
    // The counts are the values at which each step is reached, not increments: 30 stays 30 instead
    // of becoming 40. A leading 0 is added, which pairs the three counts with the three widths.
    slider->SetUpSlider({10, 30});
    EXPECT_EQ(slider->countBySteps(), (std::vector<int>{0, 10, 30}));
    // Between two counts the width is interpolated: 5 is halfway from 0 to 10, so it gives (10 +
    // 50) / 2 = 30, and 20 gives 70. The ends are special: 0 yields the empty width 0 instead of
    // the first step's 10, and 30 or more yields the full 100 instead of the last step's 90.
    const struct {
        int value;
        float width;
    } cases[] = {{5, (a + b) / 2}, {10, b}, {20, (b + c) / 2}, {30, 100}, {45, 100}, {0, 0}};
    // This `c` hides the float `c` above, which was already used to fill in the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        slider->SetValue(c.value);
        EXPECT_NEAR(bar->Size().x, c.width, 1e-4);
    }
}

TEST_F(WidgetsTest, StepSliderWithoutStepsShowsNothing) {
    auto* bar = MakeBar("Empty");
    auto* slider = h.CreateObject("StepSlider")->AddComponent<tk2dStepSlider>(
        SpriteSlider::Settings{engine::WeakRef<engine::SpriteRenderer>(bar), 100.0f, 0.0f, true}, std::vector<float>{});
    // The value is above zero, yet with no widths to choose from the bar falls back to the empty
    // width and is hidden.
    slider->SetValue(4);
    EXPECT_FLOAT_EQ(bar->Size().x, 0.0f);
    EXPECT_FALSE(bar->GetGameObject()->ActiveSelf());
}

namespace {

// Stands in for a real layout container. It hands out its item list by reference, so the grid
// layout edits `items` directly, and it counts the refreshes to tell a rebuild from an idle frame.
class FakeContainer : public engine::Component, public ILayoutContainer {
public:
    std::vector<std::shared_ptr<LayoutItem>>& LayoutItems() override { return items; }
    void RefreshLayout() override { ++refreshes; }
    std::vector<std::shared_ptr<LayoutItem>> items;
    int refreshes = 0;
};

}  // namespace

TEST_F(WidgetsTest, GridLayoutAppendsNewChildrenAndRebuildsWhenOneGoes) {
    auto* grid = h.CreateObject("Grid");
    auto* container = grid->AddComponent<FakeContainer>();
    grid->CreateChild("A");
    auto* b = grid->CreateChild("B");
    b->CreateChild("B1");  // collected: B has no layout of its own
    auto* c = grid->CreateChild("C");
    c->AddComponent<FakeContainer>();
    c->CreateChild("C1");  // not collected: C lays out its own children
    auto* layout = grid->AddComponent<CompGridLayout>();
    // The container on the same object is found as soon as the layout is added, before any step
    // has run.
    EXPECT_EQ(layout->layoutSizer(), container);
    h.Step();
    ASSERT_EQ(container->items.size(), 4u);
    std::vector<std::string> names;
    for (const auto& item : container->items) names.push_back(item->gameObj->Name());
    // Items come depth first, a parent ahead of its children, so B1 sits between B and C.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "B1", "C"}));
    EXPECT_TRUE(container->items[0]->fixedSize);
    EXPECT_FLOAT_EQ(container->items[0]->sizeProportion, 1.0f);
    // C carries a container of its own, so its item points to that layout.
    EXPECT_NE(container->items[3]->layout, nullptr);
    EXPECT_EQ(container->refreshes, 1);
    // Copying the shared pointers keeps the old items alive. A new item therefore cannot reuse an
    // old address, and the pointer comparisons below stay meaningful.
    auto before = container->items;

    h.Step();  // same children: nothing rebuilt
    EXPECT_EQ(container->refreshes, 1);

    grid->CreateChild("D");
    h.Step();
    ASSERT_EQ(container->items.size(), 5u);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(container->items[i], before[i]);  // reused
    EXPECT_EQ(container->items[4]->gameObj->Name(), "D");
    EXPECT_EQ(container->refreshes, 2);

    b->Destroy();
    h.Step();  // gone at the end of this frame
    h.Step();
    // B takes its child B1 along, so five items drop to A, C and D.
    ASSERT_EQ(container->items.size(), 3u);
    for (const auto& item : container->items)
        for (const auto& old : before) EXPECT_NE(item, old);  // every item rebuilt
    EXPECT_EQ(layout->itemCnt(), 3);
}

TEST_F(WidgetsTest, ButtonAnimationPlaysTriggersOnPressAndRelease) {
    auto* object = h.CreateObject("Btn_Play");
    auto* animator = object->AddComponent<engine::Animator>();
    animator->AddState("Idle").AddState("Click").AddTransition("Idle", "Idle").AddTransition("Click", "Click");
    auto* button = object->AddComponent<engine::Button>();
    using Info = tk2dButtonAnimation::AnimationInfo;
    using State = tk2dButtonAnimation::ButtonState;
    // The list names the states that may play: Click answers a press, Idle answers a release and
    // the enabling.
    object->AddComponent<tk2dButtonAnimation>(engine::WeakRef<engine::Animator>(animator),
                                              engine::WeakRef<engine::Button>(button),
                                              std::vector<Info>{{State::Click}, {State::Idle}});
    EXPECT_EQ(animator->LastTrigger(), "Idle");  // played when enabled
    button->OnPress().Raise();
    EXPECT_EQ(animator->LastTrigger(), "Click");
    button->OnRelease().Raise();
    EXPECT_EQ(animator->LastTrigger(), "Idle");
    // Switching the object off and on must leave the button events connected. The last trigger
    // before this was Idle, so the Click checked below can only come from the new press.
    object->SetActive(false);
    object->SetActive(true);
    button->OnPress().Raise();
    EXPECT_EQ(animator->LastTrigger(), "Click");

    // Without a Click entry a press plays nothing.
    auto* plain = h.CreateObject("Btn_Close");
    auto* plainAnimator = plain->AddComponent<engine::Animator>();
    // Both states exist here as well, so the only difference from the first button is the empty
    // list.
    plainAnimator->AddState("Idle").AddState("Click").AddTransition("Click", "Click").AddTransition("Idle", "Idle");
    auto* plainButton = plain->AddComponent<engine::Button>();
    plain->AddComponent<tk2dButtonAnimation>(engine::WeakRef<engine::Animator>(plainAnimator),
                                             engine::WeakRef<engine::Button>(plainButton), std::vector<Info>{});
    plainButton->OnPress().Raise();
    plainButton->OnRelease().Raise();
    EXPECT_EQ(plainAnimator->LastTrigger(), "");
}

TEST_F(WidgetsTest, ListResizerStacksEntriesAndSizesTheScrollArea) {
    auto* list = h.CreateObject("List");
    auto* area = h.CreateObject("Area")->AddComponent<engine::ScrollArea>();
    auto* first = list->CreateChild("First");
    // The resizer sets x and y only; this depth of -2 has to survive.
    first->SetLocalPosition({0, 0, -2});
    first->AddComponent<tk2dListItem>(2.0f);
    auto* second = list->CreateChild("Second");
    second->AddComponent<tk2dListItem>(2.0f);
    auto* hidden = list->CreateChild("Hidden");
    hidden->AddComponent<tk2dListItem>(5.0f);
    hidden->SetActive(false);
    tk2dListResizer::Settings settings;
    settings.scrollableArea = engine::WeakRef<engine::ScrollArea>(area);
    settings.isHorizontal = true;
    settings.startPosition = {5, 1};
    settings.spacing = 1.0f;
    auto* resizer = list->AddComponent<tk2dListResizer>(settings);
    // The row runs towards smaller x: First sits at the start position 5, and Second at 5 - 2 - 1
    // = 2. The scroll length is 2 + 1 + 2 + 1 = 6, so spacing follows each entry, while the start
    // position and the inactive 5-long entry do not count.
    h.Step();
    EXPECT_FLOAT_EQ(first->LocalPosition().x, 5);
    EXPECT_FLOAT_EQ(first->LocalPosition().y, 1);
    EXPECT_FLOAT_EQ(first->LocalPosition().z, -2);
    EXPECT_FLOAT_EQ(second->LocalPosition().x, 2);
    EXPECT_FLOAT_EQ(resizer->ScrollLength(), 6);
    EXPECT_FLOAT_EQ(area->ContentLength(), 6);
}

TEST_F(WidgetsTest, VerticalListAppliesTheEntryOffsets) {
    auto* list = h.CreateObject("List");
    auto* a = list->CreateChild("A");
    // The first offset shifts the entry itself and the second adds room after it.
    a->AddComponent<tk2dListItem>(1.0f, engine::Vec3{0, 0.5f, 0}, engine::Vec3{0, 0.25f, 0});
    auto* b = list->CreateChild("B");
    b->AddComponent<tk2dListItem>(1.0f);
    tk2dListResizer::Settings settings;
    settings.resizeOnActive = true;
    auto* resizer = list->AddComponent<tk2dListResizer>(settings);
    // Placed at once when enabled.
    EXPECT_FLOAT_EQ(a->LocalPosition().y, -0.5f);
    // After A: -0.5 - 0.25 - 1 = -1.75.
    EXPECT_FLOAT_EQ(b->LocalPosition().y, -1.75f);
    // Offsets count towards the scroll length: 0.5 + 1 + 0.25 for A, plus 1 for B.
    EXPECT_FLOAT_EQ(resizer->ScrollLength(), 2.75f);
}
