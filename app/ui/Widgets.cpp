/*
 * Keeps scene objects matched to changing content: layout items follow an object's children, bars
 * take widths from values, a button's events set animator triggers, and list entries are stacked
 * along one axis. The layout polls its direct child count in each Update and regathers items only
 * when that differs, while the list is restacked on each Update. The step bar turns a count into a
 * 0 to 1 value and leaves the width to the plain bar. The button animation depends on Awake
 * filling its state map before OnEnable reads it.
 */
#include "app/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <limits>

// ---- CompGridLayout ----------------------------------------------------------

void CompGridLayout::Init() {
    if (!layoutSizer_) layoutSizer_ = GetComponent<ILayoutContainer>();
    itemsList_.emplace();
    itemCnt_ = static_cast<int>(GetGameObject()->ChildCount());
}

void CompGridLayout::Update() {
    if (refreshed_ && static_cast<int>(GetGameObject()->ChildCount()) == itemCnt_) return;
    Refresh();
}

void CompGridLayout::Refresh() {
    refreshed_ = true;
    // Lets Refresh be called before Awake; Init then records the current child count, so the
    // shrink test below does not fire.
    if (!itemsList_) Init();
    itemsList_->clear();
    const int children = static_cast<int>(GetGameObject()->ChildCount());
    // Items are matched by object, so entries of removed children would otherwise stay in the
    // container. Must run before itemCnt_ takes the new count.
    if (layoutSizer_ && children < itemCnt_) layoutSizer_->LayoutItems().clear();  // rebuild every entry
    for (engine::GameObject* child : GetGameObject()->Children()) Collect(child);
    itemCnt_ = children;
    if (!layoutSizer_) return;
    auto& containerItems = layoutSizer_->LayoutItems();
    for (const auto& item : *itemsList_) {
        // Collect sets this flag on items it found in the container, so only newly made ones are
        // appended and none enters twice.
        if (item->inLayoutList) continue;
        item->inLayoutList = true;
        item->fixedSize = true;
        item->sizeProportion = 1.0f;
        containerItems.push_back(item);
    }
    layoutSizer_->RefreshLayout();
}

// Walks depth first, adding a parent before its descendants. An existing item is reused, keeping
// its identity in the container, but its component references are refreshed.
void CompGridLayout::Collect(engine::GameObject* object) {
    auto* sprite = object->GetComponent<engine::SpriteRenderer>();
    auto* mask = object->GetComponent<engine::RectMask>();
    auto* nested = object->GetComponent<ILayoutContainer>();
    std::shared_ptr<LayoutItem> item;
    if (layoutSizer_) {
        for (const auto& existing : layoutSizer_->LayoutItems())
            if (existing && existing->gameObj.Get() == object) {
                item = existing;
                item->inLayoutList = true;
                break;
            }
    }
    if (!item) item = std::make_shared<LayoutItem>();
    itemsList_->push_back(item);
    item->sprite = engine::WeakRef<engine::SpriteRenderer>(sprite);
    item->mask = engine::WeakRef<engine::RectMask>(mask);
    item->layout = nested;
    item->gameObj = engine::ObjectRef(object);
    // A nested container arranges its own children, so the walk stops there and it counts as a
    // single item.
    if (!nested)
        for (engine::GameObject* child : object->Children()) Collect(child);
}

// ---- Sliders -------------------------------------------------------------------

namespace {

// The usual float comparison: difference below the larger of 1e-6 times the
// magnitude and eight times the smallest positive float.
bool Approximately(float a, float b) {
    // The comparison is strict, so the tiny second term is what lets 0 equal 0. Against 0 the
    // relative term cannot win: 1e-7 still counts as different.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace

SpriteSlider::SpriteSlider() : settings_() {}

SpriteSlider::SpriteSlider(Settings settings) : settings_(settings) {}

void SpriteSlider::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    engine::SpriteRenderer* sprite = settings_.slicedSprite.Get();
    if (!sprite) return;
    if (settings_.disableOnZero) sprite->GetGameObject()->SetActive(!Approximately(value, 0.0f));
    // With widths 20 to 120, a value of 0.25 gives 20 + 0.25 * 100 = 45.
    const float width = settings_.minWidth + value * (settings_.maxWidth - settings_.minWidth);
    sprite->SetWidth(width);
}

void tk2dStepSlider::SetUpSlider(const std::vector<int>& countBySteps) {
    // Index 0 stays 0 as the start of the first step. With four positions, {10, 30, 60} becomes
    // {0, 10, 30, 60}; surplus counts are ignored.
    _countBySteps.assign(_sliderPositionBySteps.size(), 0);
    for (size_t i = 1; i < _countBySteps.size() && i - 1 < countBySteps.size(); ++i) _countBySteps[i] = countBySteps[i - 1];
}

void tk2dStepSlider::SetValue(int value) {
    // The size test also covers a call before SetUpSlider, when back() would read an empty vector.
    if (value == 0 || _countBySteps.size() < 2) {
        tk2dSlider::SetValue(0.0f);
        return;
    }
    if (value >= _countBySteps.back()) {
        tk2dSlider::SetValue(1.0f);
        return;
    }
    GetGameObject()->SetActive(true);
    // Finds the first boundary whose count reaches the value. The value is below the last count
    // here, so the search stops inside the vector.
    size_t i = 0;
    while (i < _countBySteps.size() && _countBySteps[i] < value) ++i;
    // Only a negative value leaves i at 0, because the first count is 0; span is then 0 and the
    // width stays at the minimum.
    float width = i == 0 ? settings_.minWidth : _sliderPositionBySteps[i - 1];
    const int previousCount = i == 0 ? 0 : _countBySteps[i - 1];
    const int span = _countBySteps[i] - previousCount;
    if (span >= 1) {
        // With counts {0, 10, 30, 60} and positions {20, 50, 80, 120}, a value of 20 stops at i =
        // 2: 50 + 30 * 10 / 20 = 65.
        const float target = _sliderPositionBySteps[i];
        width += (target - width) * static_cast<float>(value - previousCount) / static_cast<float>(span);
    }
    const float range = settings_.maxWidth - settings_.minWidth;
    // With disableOnZero the minimum is taken off because the base SetValue adds it back: for
    // widths 20 to 120, 65 becomes 0.45 and ends as 65 again.
    const float sliderValue = settings_.disableOnZero ? (width - settings_.minWidth) / range : width / range;
    tk2dSlider::SetValue(sliderValue);
}

// ---- tk2dButtonAnimation ---------------------------------------------------------

tk2dButtonAnimation::tk2dButtonAnimation(engine::WeakRef<engine::Animator> animator,
                                         engine::WeakRef<engine::Button> targetButton,
                                         std::vector<AnimationInfo> animationInfoList)
    : Animator_(animator), TargetButton_(targetButton), AnimationInfoList_(std::move(animationInfoList)) {}

void tk2dButtonAnimation::Awake() {
    for (const auto& info : AnimationInfoList_) animationByState_[info.State] = info;  // a later entry replaces
}

void tk2dButtonAnimation::OnEnable() {
    engine::Button* button = TargetButton_.Get();
    if (!button) return;
    // Remembers which button holds the handlers, so OnDisable detaches from that one. The handlers
    // capture this and must not outlive the component.
    subscribed_ = TargetButton_;
    if (animationByState_.count(ButtonState::Click))
        pressId_ = button->OnPress().Subscribe([this] { Play(ButtonState::Click); });
    releaseId_ = button->OnRelease().Subscribe([this] { Play(ButtonState::Idle); });
    if (animationByState_.count(ButtonState::Idle)) Play(ButtonState::Idle);
}

void tk2dButtonAnimation::OnDisable() {
    if (engine::Button* button = subscribed_.Get()) {
        // An id of 0 means no subscription, as for press when the list has no Click entry.
        if (pressId_) button->OnPress().Unsubscribe(pressId_);
        if (releaseId_) button->OnRelease().Unsubscribe(releaseId_);
    }
    pressId_ = releaseId_ = 0;
    subscribed_.Reset();
}

void tk2dButtonAnimation::Play(ButtonState state) {
    if (!animationByState_.count(state)) return;
    if (engine::Animator* animator = Animator_.Get()) animator->SetTrigger(state == ButtonState::Click ? "Click" : "Idle");
}

// ---- Lists -------------------------------------------------------------------------

engine::GameObject* tk2dListItem::ItemTransform() {
    if (!transform_) transform_ = engine::ObjectRef(GetGameObject());
    return transform_.Get();
}

tk2dListResizer::tk2dListResizer() : settings_() {}

tk2dListResizer::tk2dListResizer(Settings settings) : settings_(settings) {}

void tk2dListResizer::OnEnable() {
    if (settings_.resizeOnActive) Resize();
}

void tk2dListResizer::Resize() {
    engine::Vec2 position = settings_.startPosition;
    for (tk2dListItem* item : GetComponentsInChildren<tk2dListItem>(false)) {
        engine::GameObject* entry = item->ItemTransform();
        const engine::Vec3 start = item->StartOffset();
        const engine::Vec3 end = item->EndOffset();
        // Offsets are subtracted, so a positive start offset moves the entry further along the
        // list.
        const engine::Vec2 placed{position.x - start.x, position.y - start.y};
        entry->SetLocalPosition(engine::Vec3{placed.x, placed.y, entry->LocalPosition().z});
        position = engine::Vec2{placed.x - end.x, placed.y - end.y};
        const float step = item->ItemSize() + settings_.spacing;
        if (settings_.isHorizontal) {
            position.x -= step;
        } else {
            position.y -= step;
        }
    }
    // Spacing after the last entry is included: sizes 100 and 50 with spacing 10 and no offsets
    // sit at 0 and -110, and the length is 170. Without entries it is 0.
    const float moved = settings_.isHorizontal ? position.x - settings_.startPosition.x
                                               : position.y - settings_.startPosition.y;
    SetScrollLength(std::fabs(moved));
}

void tk2dListResizer::SetScrollLength(float length) {
    scrollLength_ = length;
    if (engine::ScrollArea* area = settings_.scrollableArea.Get()) area->SetContentLength(length);
}
