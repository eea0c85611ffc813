#pragma once
// The pieces the friends popups are built from: the pooled row templates
// ("Box_Messagebox", "Box_Friendbox_Life", "Box_Friendbox_Token",
// "Box_Friendbox", "Box_Rankbox", "Box_Rankbox_Vertical", "Popup_Partition",
// "Popup_Partition_Vertical", "PictureSlot"), placing a pooled piece at a position
// in world units (100 design pixels each) under a list's content, showing a
// friend's picture in a slot, and the check boxes of the friend lists.
#include <string>
#include <string_view>

#include "data/store/LocalDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class ScrollArea;
}

namespace FZ2::Social {

namespace SocialKit {

constexpr const char* kMessageBox = "Box_Messagebox";
constexpr const char* kFriendBoxLife = "Box_Friendbox_Life";
constexpr const char* kFriendBoxToken = "Box_Friendbox_Token";
constexpr const char* kFriendBox = "Box_Friendbox";
constexpr const char* kRankBox = "Box_Rankbox";
constexpr const char* kRankBoxVertical = "Box_Rankbox_Vertical";
constexpr const char* kPartition = "Popup_Partition";
constexpr const char* kPartitionVertical = "Popup_Partition_Vertical";
constexpr const char* kPictureSlot = "PictureSlot";

// Registers the row templates in the general pool.
void RegisterTemplates();

// A child element with a rectangle of `size` at `position` (design pixels).
engine::GameObject* Element(engine::GameObject& parent, std::string_view name, engine::Vec2 position,
                            engine::Vec2 size);
// Spawns a pooled piece under `parent` at (x, y) world units, scale 1.
engine::GameObject* SpawnAt(std::string_view name, engine::GameObject* parent, engine::Vec3 units);
// Its position in world units (as placed).
engine::Vec3 PositionOf(const engine::GameObject* object);
// Gives a pooled piece back (ignored when null or not pooled).
void Despawn(engine::GameObject* object);

// Empties a picture slot and shows the picture in it (nothing when the
// picture is absent). Scale and sorting order as the lists ask.
void ShowPicture(engine::GameObject* slot, const FZ2::Picture& picture, float scale);
// A picture slot from the pool with the friend's picture, under `place`.
engine::GameObject* PictureInto(engine::GameObject* place, const FZ2::Picture& picture, float scale = 1.3f);

// A scroll list: the area "List" of `size` at `position` with its content.
engine::ScrollArea* ScrollList(engine::GameObject& parent, engine::Vec2 position, engine::Vec2 size, bool horizontal);
// The content length in world units.
void SetContentLength(engine::ScrollArea* area, float units);
float ContentLength(const engine::ScrollArea* area);
float VisibleLength(const engine::ScrollArea* area);
// How far the content has been scrolled, in world units.
float ScrolledDistance(const engine::ScrollArea* area);

void SetText(engine::GameObject* root, std::string_view child, const std::string& text);
void SetActive(engine::GameObject* root, std::string_view child, bool active);

}  // namespace SocialKit

// A row's check box: ticked or not, its mark "Img_Check_Mark" shown exactly
// when ticked.
class Check_Box : public engine::Component {
public:
    bool isLived = false;
    void SetCheckBoxOn() { Set(true); }
    void SetCheckBoxOff() { Set(false); }
    void OnClick() { Set(!isLived); }
    void Set(bool on);
    // Set by the list that owns the row: what a tap does after toggling.
    std::function<void()> afterClick;
};

// The select-all box of a friend list.
class Check_Box_All : public engine::Component {
public:
    bool isLived = false;
    void Set(bool on);
};

}  // namespace FZ2::Social
