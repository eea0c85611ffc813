/*
 * Builds the pooled rows of the friends lists and gives the lists what they need to place, fill,
 * measure and return them. RegisterTemplates has to run before the first SpawnAt, because the pool
 * makes rows by template name. A list then spawns a row, fills it by child name through SetText,
 * SetActive and PictureInto, and hands it back with Despawn, so the child names are the contract
 * between templates and lists. Templates are laid out in design pixels while spawning and
 * scrolling speak world units; kUnit converts between the two.
 */
#include "store/social/SocialKit.h"

#include <SDL.h>

#include "app/popups/PopupTemplateKit.h"
#include "app/settings/PoolUtils.h"
#include "engine/core/Engine.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollArea.h"

namespace FZ2::Social {

namespace SocialKit {

namespace {

// Multiply by this to go from world units to design pixels and divide to come back: 1.5 units are
// 150 pixels.
constexpr float kUnit = PopupTemplateKit::kPixelsPerUnit;

engine::UIText* Label(engine::GameObject& parent, std::string_view name, std::string_view text, engine::Vec2 at,
                      engine::Vec2 size, int font) {
    return PopupTemplateKit::BodyText(parent, name, text, at, size, font);
}

// The 70-pixel frame leaves a 5-pixel rim around the 60-pixel slot that PictureInto spawns at its
// origin.
void PicturePlace(engine::GameObject& parent, std::string_view name, engine::Vec2 at) {
    auto* place = Element(parent, name, at, {70.0f, 70.0f});
    place->AddComponent<engine::UIImage>(PopupTemplateKit::kInnerPanelSprite)->SetRaycastTarget(false);
}

engine::GameObject* CheckBox(engine::GameObject& parent, std::string_view name, engine::Vec2 at) {
    auto* box = Element(parent, name, at, {56.0f, 56.0f});
    box->AddComponent<engine::UIImage>(PopupTemplateKit::kCheckBoxSprite)->SetRaycastTarget(true);
    box->AddComponent<engine::Button>();
    // The box takes the tap and the mark lets it through, so a ticked box can be tapped again. The
    // name must match the one Check_Box::Set and Check_Box_All::Set look up.
    auto* mark = Element(*box, "Img_Check_Mark", {0.0f, 0.0f}, {48.0f, 48.0f});
    mark->AddComponent<engine::UIImage>(PopupTemplateKit::kCheckMarkSprite)->SetRaycastTarget(false);
    return box;
}

void Row(engine::GameObject& root, engine::Vec2 size) {
    auto* rect = root.GetComponent<engine::RectTransform>();
    // Uses a rectangle the root already has, so that a second one is not added.
    if (!rect) rect = root.AddComponent<engine::RectTransform>();
    rect->SetSize(size);
    auto* back = root.AddComponent<engine::UIImage>(PopupTemplateKit::kInnerPanelSprite);
    back->SetDrawMode(engine::SpriteDrawMode::Sliced);
    // A tap or drag on the bare row goes through to the list's background, which does take them
    // (see ScrollList).
    back->SetRaycastTarget(false);
}

}  // namespace

engine::GameObject* Element(engine::GameObject& parent, std::string_view name, engine::Vec2 position,
                            engine::Vec2 size) {
    auto* object = parent.CreateChild(std::string(name));
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSize(size);
    return object;
}

void RegisterTemplates() {
    engine::Pool& pool = PoolUtils::GetGeneralPool();
    // A bare rectangle: the image inside is made by ShowPicture for the friend at hand.
    pool.RegisterTemplate(kPictureSlot, [](engine::GameObject& root) {
        auto* rect = root.AddComponent<engine::RectTransform>();
        rect->SetSize({60.0f, 60.0f});
    });
    pool.RegisterTemplate(kMessageBox, [](engine::GameObject& root) {
        Row(root, {500.0f, 160.0f});
        Label(root, "Text_name", "", {-40.0f, 45.0f}, {380.0f, 60.0f}, 22);
        // The three icons lie on one spot, so a row has to leave one visible, picked by its name.
        auto* icons = Element(root, "Img_", {-215.0f, 45.0f}, {56.0f, 56.0f});
        for (auto [name, sprite] : {std::pair{"Img_Accept", "Icon_Heart"}, std::pair{"Img_Key", "Icon_Key"},
                                    std::pair{"Img_Token", "Icon_Token"}})
            Element(*icons, name, {0.0f, 0.0f}, {52.0f, 52.0f})->AddComponent<engine::UIImage>(sprite);
        auto* friends = Element(root, "Friendbox", {-60.0f, -30.0f}, {380.0f, 80.0f});
        // Five places, 75 pixels apart and centred: x runs from -150 for the first, through 0 for
        // the third, to 150 for the fifth.
        for (int i = 1; i <= 5; ++i)
            PicturePlace(*friends, "Friendbox_0" + std::to_string(i), {-150.0f + 75.0f * static_cast<float>(i - 1), 0.0f});
        // Accept and Send share one position; the row must show one and hide the other.
        PopupTemplateKit::TextButton(root, "Btn_Accept", PopupTemplateKit::kGreenButton, "Accept", {180.0f, -30.0f},
                                     {120.0f, 64.0f});
        PopupTemplateKit::TextButton(root, "Btn_Send", PopupTemplateKit::kBlueButton, "Send", {180.0f, -30.0f},
                                     {120.0f, 64.0f});
    });
    // One layout under three names, so a change here alters the life, token and plain friend rows
    // together.
    auto friendRow = [](engine::GameObject& root) {
        Row(root, {480.0f, 88.0f});
        PicturePlace(root, "Friendbox", {-190.0f, 0.0f});
        Label(root, "Text_name", "", {-20.0f, 0.0f}, {240.0f, 60.0f}, 26);
        CheckBox(root, "Check_Box", {180.0f, 0.0f})->AddComponent<Check_Box>();
    };
    pool.RegisterTemplate(kFriendBoxLife, friendRow);
    pool.RegisterTemplate(kFriendBoxToken, friendRow);
    pool.RegisterTemplate(kFriendBox, friendRow);
    pool.RegisterTemplate(kRankBox, [](engine::GameObject& root) {
        Row(root, {160.0f, 170.0f});
        Label(root, "Text_Rank", "", {-55.0f, 60.0f}, {50.0f, 40.0f}, 24);
        PicturePlace(root, "Friendbox", {0.0f, 20.0f});
        Label(root, "Text_Name", "", {0.0f, -35.0f}, {150.0f, 36.0f}, 20);
        Label(root, "Text_Score", "", {0.0f, -65.0f}, {150.0f, 32.0f}, 20);
    });
    pool.RegisterTemplate(kRankBoxVertical, [](engine::GameObject& root) {
        Row(root, {460.0f, 110.0f});
        Label(root, "Text_Rank", "", {-195.0f, 0.0f}, {50.0f, 44.0f}, 28);
        PicturePlace(root, "Friendbox", {-125.0f, 0.0f});
        Label(root, "Text_Name", "", {10.0f, 0.0f}, {180.0f, 44.0f}, 24);
        Label(root, "Text_Score", "", {160.0f, 0.0f}, {130.0f, 40.0f}, 22);
    });
    // Returns the builder for a line of the given length. The length is captured by value because
    // the pool keeps the builder after this call has ended.
    auto partition = [](float length) {
        return [length](engine::GameObject& root) {
            auto* rect = root.AddComponent<engine::RectTransform>();
            rect->SetSize({4.0f, length});
            root.AddComponent<engine::UIImage>(PopupTemplateKit::kInnerPanelSprite)->SetColor({0.6f, 0.45f, 0.3f, 1.0f});
        };
    };
    pool.RegisterTemplate(kPartition, partition(140.0f));
    // Placed turned by 90 degrees: a line across the list.
    pool.RegisterTemplate(kPartitionVertical, partition(360.0f));
}

engine::GameObject* SpawnAt(std::string_view name, engine::GameObject* parent, engine::Vec3 units) {
    engine::GameObject* object = PoolUtils::GetGeneralPool().Spawn(name, parent);
    if (!object) return nullptr;
    // A piece from the pool may still carry the scale of its last use.
    object->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* rect = object->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({units.x * kUnit, units.y * kUnit});
    // Reads x and y back after the anchored position is set, so that this step changes the depth
    // alone.
    object->SetLocalPosition({object->LocalPosition().x, object->LocalPosition().y, units.z});
    return object;
}

// The inverse of SpawnAt's placing. Null gives zeros; an object without a rectangle gives zero x
// and y with its own depth.
engine::Vec3 PositionOf(const engine::GameObject* object) {
    if (!object) return {};
    const auto* rect = object->GetComponent<engine::RectTransform>();
    const engine::Vec2 at = rect ? rect->AnchoredPosition() : engine::Vec2{};
    return {at.x / kUnit, at.y / kUnit, object->LocalPosition().z};
}

void Despawn(engine::GameObject* object) {
    // The IsSpawned test makes a second return of the same piece do nothing.
    if (object && PoolUtils::GetGeneralPool().IsSpawned(object)) PoolUtils::GetGeneralPool().Despawn(object);
}

void ShowPicture(engine::GameObject* slot, const FZ2::Picture& picture, float scale) {
    if (!slot) return;
    std::vector<engine::GameObject*> old;
    // The children are copied to a list first, so the loop below does not depend on how Destroy
    // changes the slot's own list.
    for (size_t i = 0; i < slot->ChildCount(); ++i) old.push_back(slot->Child(i));
    for (auto* child : old) {
        // Hidden at once, so the old picture is out of sight whenever the destruction takes
        // effect.
        child->SetActive(false);
        child->Destroy();
    }
    // Comes after the clearing: a reused slot whose friend has no picture must not keep the
    // previous friend's face.
    if (!picture) return;
    // The conversion makes a new surface, which the image takes over; the friend's own picture
    // stays as it was.
    auto image = engine::Image::Adopt(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!image) return;
    auto sprite = std::make_shared<engine::Sprite>("ProfilePicture", image, engine::Vec2{0.5f, 0.5f});
    // With the default scale of 1.3 the side is 59.8 pixels, which just fills the 60-pixel slot.
    const float side = 46.0f * scale;
    auto* shown = Element(*slot, "ProfilePicture", {0.0f, 0.0f}, {side, side});
    auto* ui = shown->AddComponent<engine::UIImage>();
    ui->SetSprite(sprite);
    ui->SetRaycastTarget(false);
}

// The slot comes from the pool, so whoever gets it gives it back with Despawn.
engine::GameObject* PictureInto(engine::GameObject* place, const FZ2::Picture& picture, float scale) {
    if (!place) return nullptr;
    engine::GameObject* slot = SpawnAt(kPictureSlot, place, {0.0f, 0.0f, 0.0f});
    ShowPicture(slot, picture, scale);
    return slot;
}

engine::ScrollArea* ScrollList(engine::GameObject& parent, engine::Vec2 position, engine::Vec2 size, bool horizontal) {
    auto* list = Element(parent, "List", position, size);
    list->AddComponent<engine::UIImage>(PopupTemplateKit::kInnerPanelSprite)->SetRaycastTarget(true);
    // Templates are built outside the canvas: the rows' clip is added here.
    list->AddComponent<engine::RectMask>();
    auto* area = list->AddComponent<engine::ScrollArea>();
    if (horizontal) area->SetAxis(engine::ScrollAxis::Horizontal);
    // The rows' origin: the top-left corner for a list, the left edge's
    // middle for a strip; rows hang from it by their world positions.
    auto* content = Element(*list, "content", horizontal ? engine::Vec2{-size.x / 2 + 90.0f, 0.0f}
                                                          : engine::Vec2{-138.0f, size.y / 2},
                            {0.0f, 0.0f});
    area->SetContent(content);
    return area;
}

void SetContentLength(engine::ScrollArea* area, float units) {
    if (area) area->SetContentLength(units * kUnit);
}
float ContentLength(const engine::ScrollArea* area) { return area ? area->ContentLength() / kUnit : 0.0f; }
float VisibleLength(const engine::ScrollArea* area) { return area ? area->VisibleAreaLength() / kUnit : 0.0f; }
// The scroll value is a share of the scrollable length: 0.5 of 400 pixels is 200 pixels, or 2
// units.
float ScrolledDistance(const engine::ScrollArea* area) {
    return area ? area->Value() * area->ScrollableLength() / kUnit : 0.0f;
}

// A child that is not found is passed over silently, so the spelling matters: message and friend
// rows have "Text_name", rank rows "Text_Name".
void SetText(engine::GameObject* root, std::string_view child, const std::string& text) {
    if (!root) return;
    if (auto* object = root->FindInDescendants(child))
        if (auto* label = object->GetComponent<engine::UIText>()) label->SetText(text);
}

void SetActive(engine::GameObject* root, std::string_view child, bool active) {
    if (!root) return;
    // The search has to reach switched-off children too, or a mark once hidden could not come
    // back.
    if (auto* object = root->FindInDescendants(child)) object->SetActive(active);
}

}  // namespace SocialKit

// Changes the state and the mark together, and does not run afterClick, so a list can tick its
// rows from code without setting off the tap's step.
void Check_Box::Set(bool on) {
    isLived = on;
    SocialKit::SetActive(GetGameObject(), "Img_Check_Mark", on);
}

// Touches this box alone; ticking the rows is left to the list.
void Check_Box_All::Set(bool on) {
    isLived = on;
    SocialKit::SetActive(GetGameObject(), "Img_Check_Mark", on);
}

}  // namespace FZ2::Social
