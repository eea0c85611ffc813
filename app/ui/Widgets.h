#pragma once
// Small scene components the popups and world-map screens put on their
// objects: a layout kept in step with its children, fill bars, a fill bar
// over uneven steps, animator triggers on a button's press and release, and
// a list that stacks its entries and sizes its scroll area to them.
//
// Their settings are scene data, handed to their constructors.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollArea.h"

class ILayoutContainer;

// One entry of a layout container.
struct LayoutItem {
    engine::WeakRef<engine::SpriteRenderer> sprite;
    engine::WeakRef<engine::RectMask> mask;
    ILayoutContainer* layout = nullptr;  // a nested layout on the entry's object (a component of it)
    engine::ObjectRef gameObj;
    bool inLayoutList = false;
    bool fixedSize = false;
    float sizeProportion = 1.0f;
};

// The layout container a CompGridLayout feeds: a list of layout items it
// arranges when refreshed. The engine has no layout toolkit, so this is the
// game's own small interface; a component implementing it sits on the same
// object as the CompGridLayout (and on entries that lay out their own
// children).
class ILayoutContainer {
public:
    virtual ~ILayoutContainer() = default;
    virtual std::vector<std::shared_ptr<LayoutItem>>& LayoutItems() = 0;
    virtual void RefreshLayout() = 0;
};

// Keeps a layout container's items in step with its object's children:
// rebuilt on the first frame and on every frame in which the number of
// direct children differs from the last refresh. Fewer children rebuild
// every item; more append only the new ones (existing items are reused).
class CompGridLayout : public engine::Component {
public:
    // `layoutSizer`: the container (by default the one on the same object).
    explicit CompGridLayout(ILayoutContainer* layoutSizer = nullptr) : layoutSizer_(layoutSizer) {}

    void Init();
    void Refresh();

    ILayoutContainer* layoutSizer() const { return layoutSizer_; }
    // The items collected on the last refresh.
    const std::vector<std::shared_ptr<LayoutItem>>& itemsList() const { return *itemsList_; }
    int itemCnt() const { return itemCnt_; }

protected:
    void Awake() override { Init(); }
    void Start() override { Refresh(); }
    void Update() override;

private:
    void Collect(engine::GameObject* object);

    ILayoutContainer* layoutSizer_ = nullptr;
    std::optional<std::vector<std::shared_ptr<LayoutItem>>> itemsList_;
    int itemCnt_ = 0;
    bool refreshed_ = false;
};

// A fill bar: a sliced sprite whose width runs from the minimum to the
// maximum width as the value runs from 0 to 1.
class SpriteSlider : public engine::Component {
public:
    struct Settings {
        engine::WeakRef<engine::SpriteRenderer> slicedSprite;
        float maxWidth = 1.0f;
        float minWidth = 0.0f;
        bool disableOnZero = false;  // hide the bar's object at a value of (about) 0
    };
    SpriteSlider();
    explicit SpriteSlider(Settings settings);

    // Clamps to 0..1; with disableOnZero shows the sprite's object unless
    // the value is about 0; width = min + value * (max - min), height kept.
    void SetValue(float value);

protected:
    Settings settings_;
};

// The same on the toolkit's sliced sprite.
class tk2dSlider : public SpriteSlider {
public:
    using SpriteSlider::SpriteSlider;
    virtual ~tk2dSlider() = default;
};

// A fill bar driven by a count over uneven steps: the widths at the step
// boundaries are set in the scene, the counts at them by SetUpSlider.
class tk2dStepSlider : public tk2dSlider {
public:
    tk2dStepSlider(Settings settings, std::vector<float> sliderPositionBySteps)
        : tk2dSlider(settings), _sliderPositionBySteps(std::move(sliderPositionBySteps)) {}

    // The counts at the boundaries after the first (one fewer than there are
    // positions): the steps become 0 followed by these counts.
    void SetUpSlider(const std::vector<int>& countBySteps);
    // The bar for a count: 0 at a count of 0 (or without two steps), full at
    // or above the last step's count, otherwise that far between the widths
    // of the step boundaries around the count.
    void SetValue(int value);
    using tk2dSlider::SetValue;

    const std::vector<int>& countBySteps() const { return _countBySteps; }

private:
    std::vector<float> _sliderPositionBySteps;
    std::vector<int> _countBySteps;
};

// Plays animator triggers on a button's press ("Click") and release
// ("Idle"), each only when the list has an entry for that state; the Idle
// entry also plays when the component is enabled.
class tk2dButtonAnimation : public engine::Component {
public:
    enum class ButtonState { Idle = 0, Click = 1 };
    struct AnimationInfo {
        ButtonState State = ButtonState::Idle;
    };

    tk2dButtonAnimation(engine::WeakRef<engine::Animator> animator, engine::WeakRef<engine::Button> targetButton,
                        std::vector<AnimationInfo> animationInfoList);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Play(ButtonState state);

    engine::WeakRef<engine::Animator> Animator_;
    engine::WeakRef<engine::Button> TargetButton_;
    std::vector<AnimationInfo> AnimationInfoList_;
    std::map<ButtonState, AnimationInfo> animationByState_;
    engine::Event<>::Id pressId_ = 0;
    engine::Event<>::Id releaseId_ = 0;
    engine::WeakRef<engine::Button> subscribed_;
};

// One entry of a resized list.
class tk2dListItem : public engine::Component {
public:
    tk2dListItem(float itemSize, engine::Vec3 startOffset = {}, engine::Vec3 endOffset = {})
        : itemSize_(itemSize), startOffset_(startOffset), endOffset_(endOffset) {}

    float ItemSize() const { return itemSize_; }
    engine::Vec3 StartOffset() const { return startOffset_; }
    engine::Vec3 EndOffset() const { return endOffset_; }
    engine::GameObject* ItemTransform();

private:
    float itemSize_;
    engine::Vec3 startOffset_;
    engine::Vec3 endOffset_;
    engine::ObjectRef transform_;
};

// Stacks the active list entries below it, one after another along the
// list (towards negative y, or negative x for a horizontal list), and sets
// its scroll area's content length to the distance they take. Runs every
// frame, and when enabled if resizeOnActive.
class tk2dListResizer : public engine::Component {
public:
    struct Settings {
        engine::WeakRef<engine::ScrollArea> scrollableArea;
        bool isHorizontal = false;
        engine::Vec2 startPosition{};
        float spacing = 0.0f;
        bool resizeOnActive = false;
    };
    tk2dListResizer();
    explicit tk2dListResizer(Settings settings);

    void Resize();
    // Tells the scroll area, if any, that its content is this long (its
    // visible length unchanged).
    void SetScrollLength(float length);
    float ScrollLength() const { return scrollLength_; }

protected:
    void OnEnable() override;
    void Update() override { Resize(); }

private:
    Settings settings_;
    float scrollLength_ = 0.0f;
};
